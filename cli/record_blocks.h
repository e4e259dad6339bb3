#pragma once

// A variants table cut into blocks of whole records, so that several
// threads can read their cells at once. Cutting needs no cells: a scan for
// the line breaks outside quotes, which is a small share of what reading the
// cells costs, so that one thread cuts for many. The rare record whose end
// the scan cannot judge alone, one so long that CsvReader may drop it and go
// on inside it, is read here by CsvReader itself, which says where reading
// goes on; so a table reads the same in blocks as straight through. A quote
// that the end of the file leaves open needs nothing of the kind: the last
// block holds all that follows it, where its reader goes on as one would.

#include "cli/csv_reader.h"
#include "cli/text_encoding.h"

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace rudder::cli {

struct BlockSizes {
    // About this many bytes to a block: one or more whole records.
    std::size_t block = std::size_t{128} * 1024;
    // A record longer than this is handed to CsvReader whole. Up to this
    // length, a record cannot reach CsvReader::maxRecordBytes even in
    // Windows-1251, where a byte becomes at most three in UTF-8.
    std::size_t trusted = CsvReader::maxRecordBytes / 4;
};

// Either whole records as they stand in the file, the first of them on
// firstLine; or one record that CsvReader has read already.
struct RecordBlock {
    std::string bytes;
    std::size_t firstLine = 0;

    bool read = false; // then the record below, not bytes
    std::vector<std::string> fields;
    std::size_t line = 0;
    bool tooLong = false;
    bool unclosedQuote = false;
    std::string raw;
};

// The position in `in` after `lines` line breaks (CR, LF or CRLF) counted
// from `from`; the end of the input when it has fewer.
std::streamoff afterLines(std::istream& in, std::streamoff from, std::size_t lines);

class RecordBlocks {
public:
    // in from `start`, the start of a record on line `line`, to its end;
    // in must be able to seek.
    RecordBlocks(std::istream& in, TextEncoding encoding, char delimiter, std::streamoff start,
                 std::size_t line, BlockSizes sizes = {});

    // The next block, its storage reused; false after the last, and once
    // in has failed.
    bool next(RecordBlock& block);

private:
    enum class Scan { Record, NeedMore, Long };
    Scan scan(const std::string& bytes, bool atEnd);
    void readOne(RecordBlock& block);
    void restartAt(std::streamoff offset, std::size_t line);

    std::istream& in_;
    TextEncoding encoding_;
    char delimiter_;
    BlockSizes sizes_;
    std::streamoff base_;   // where the next block begins in the file
    std::size_t line_;      // and its line
    std::string carry_;     // the start of a record read with the last block
    bool ended_ = false;    // in has nothing after carry_
    bool readNext_ = false; // the record at base_ is for CsvReader
    bool finished_ = false;
    // The scan within the block being made: where it stands, in quotes or
    // not, the record it is in and the line breaks before it.
    std::size_t at_ = 0;
    bool quoted_ = false;
    std::size_t recordStart_ = 0;
    std::size_t breaks_ = 0;
    std::size_t recordBreaks_ = 0;
};

} // namespace rudder::cli
