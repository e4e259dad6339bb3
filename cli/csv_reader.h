#pragma once

// Records of a CSV file as spreadsheets and people write them (RFC 4180):
// fields separated by a comma or a semicolon, a field in double quotes may
// hold the delimiter, line breaks and doubled quotes. The reader streams: it
// holds one buffer and one record, never the file.

#include "cli/text_encoding.h"

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace rudder::cli {

class CsvReader {
public:
    // A record longer than this is not kept: next() reports it as too long
    // and goes on at the line after its first one (after its open quote's,
    // where a quote ran on), so that one runaway quote cannot fill memory or
    // swallow the rows after it.
    static constexpr std::size_t maxRecordBytes = std::size_t{1} << 20;

    // The delimiter is found from the first record, the header: a semicolon
    // when it holds more semicolons outside quotes than commas, else a comma.
    // A UTF-8 byte order mark at the very start of the input is skipped;
    // anywhere else it is a character of the text. The text is in the
    // encoding given; text that is neither is read as Windows-1251, in which
    // every byte stands for a character.
    CsvReader(std::istream& in, TextEncoding encoding);
    // The encoding judged over the whole of in, which must be able to seek.
    explicit CsvReader(std::istream& in);
    // Goes on in the middle of a table, at the start of a record on line
    // firstLine, with the delimiter found in its header: no byte order mark
    // and no header is looked for.
    CsvReader(std::istream& in, TextEncoding encoding, char delimiter, std::size_t firstLine);
    // The same over bytes held whole, which it takes rather than copies.
    CsvReader(std::string bytes, TextEncoding encoding, char delimiter, std::size_t firstLine);

    // The storage of the bytes held, to be filled again; the reader reads
    // nothing more.
    std::string takeBytes() { return std::move(buffer_); }

    char delimiter() const { return delimiter_; }

    // UTF-8, with or without a byte order mark, or Windows-1251. Whatever it
    // is, the fields come in UTF-8.
    enum class Encoding { Utf8, Utf8WithMark, Windows1251 };
    Encoding encoding() const { return encoding_; }

    // The next record's fields; false at the end of the input. Empty lines are
    // skipped, and so are lines of delimiters alone (";;;;"), as spreadsheets
    // save an empty row; before the header, lines of commas and semicolons. Lenient where the
    // format is broken: a quote inside an unquoted field is kept and text after a closing quote is
    // appended.
    bool next(std::vector<std::string>& fields);

    // Whether the record last returned was over maxRecordBytes (its fields
    // are then empty).
    bool tooLong() const { return tooLong_; }

    // Whether the record last returned has a quote that the end of the input
    // left open. Its fields are those before the quote; reading goes on at
    // the line after the quote's, so that one stray quote costs one row.
    bool unclosedQuote() const { return unclosedQuote_; }

    // The line (from 1) on which the record last returned begins; CR, LF and
    // CRLF each end a line.
    std::size_t line() const { return recordLine_; }

    // The line on which the next record would begin, and whether the input
    // has nothing after the record last returned. Reading always goes on at
    // the start of a line.
    std::size_t nextLine();
    bool atEnd() { return peek() == end; }

    // The text of the record last returned as it stands in the file, quotes
    // and all, without its line break; valid until the next call of next().
    std::string_view raw() const {
        return {buffer_.data() + recordStart_, recordEnd_ - recordStart_};
    }

private:
    static constexpr int end = -1;

    void setDelimiter(char delimiter);
    bool fill();
    int peek();
    void finishBreak(int c);
    void skipLine();
    void resumeAfterLineOf(std::size_t from);
    void countLines(std::size_t upTo);
    bool dropRecord(std::vector<std::string>& fields, std::size_t from);
    bool splitPlainLine(std::vector<std::string>& fields, std::size_t& count, int& c);
    void findDelimiter();
    void skipBlankLines();
    bool blankRecord() const;

    std::istream* in_; // none where the bytes are held whole
    std::string buffer_;
    std::string raw_; // a chunk as read, before it is turned into UTF-8
    Encoding encoding_ = Encoding::Utf8;
    std::size_t pos_ = 0;
    static constexpr std::size_t noRecord = static_cast<std::size_t>(-1);
    std::size_t recordStart_ = noRecord;
    std::size_t recordEnd_ = 0;
    char delimiter_ = ',';
    std::array<bool, 256> endsField_{}; // by byte, outside quotes
    std::array<bool, 256> endsPlain_{}; // the same and the quote
    bool tooLong_ = false;
    bool unclosedQuote_ = false;
    // Lines are counted lazily: line_ is the line at buffer_[counted_].
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
    bool afterCr_ = false;
    std::size_t recordLine_ = 0;
};

} // namespace rudder::cli
