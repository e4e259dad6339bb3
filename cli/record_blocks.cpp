#include "cli/record_blocks.h"

#include <algorithm>
#include <array>

namespace rudder::cli {

namespace {

// Where the scan has to look: a quote and the line breaks. The delimiter
// only matters just before a quote, and is looked at there.
constexpr std::array<bool, 256> stops = [] {
    std::array<bool, 256> s{};
    for (const char c : {'"', '\r', '\n'}) {
        s[static_cast<unsigned char>(c)] = true;
    }
    return s;
}();

std::size_t nextStop(const char* data, std::size_t from, std::size_t size) {
    while (from != size && !stops[static_cast<unsigned char>(data[from])]) {
        ++from;
    }
    return from;
}

// Puts in at `to`: clears the end of the input, not a failure to read it,
// which the caller is to report.
void rewind(std::istream& in, std::streamoff to) {
    in.clear(in.rdstate() & std::ios::badbit);
    in.seekg(to);
}

} // namespace

std::streamoff afterLines(std::istream& in, std::streamoff from, std::size_t lines) {
    rewind(in, from);
    if (lines == 0) {
        return from;
    }
    std::size_t seen = 0;
    bool afterCr = false;
    std::streamoff at = from;
    std::string piece(std::size_t{64} * 1024, '\0');
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        for (std::size_t i = 0; i < got; ++i, ++at) {
            const char c = piece[i];
            if (afterCr) {
                // A CR's break takes the LF after it as well.
                afterCr = false;
                if (seen == lines) {
                    return c == '\n' ? at + 1 : at;
                }
                if (c == '\n') {
                    continue;
                }
            }
            if (c == '\r') {
                ++seen;
                afterCr = true;
            } else if (c == '\n' && ++seen == lines) {
                return at + 1;
            }
        }
    }
    return at;
}

RecordBlocks::RecordBlocks(std::istream& in, TextEncoding encoding, char delimiter,
                           std::streamoff start, std::size_t line, BlockSizes sizes)
    : in_(in), encoding_(encoding), delimiter_(delimiter), sizes_(sizes), base_(start),
      line_(line) {
    sizes_.block = std::max<std::size_t>(sizes_.block, 1);
    sizes_.trusted = std::min(sizes_.trusted, BlockSizes{}.trusted);
    restartAt(start, line);
}

void RecordBlocks::restartAt(std::streamoff offset, std::size_t line) {
    rewind(in_, offset);
    base_ = offset;
    line_ = line;
    carry_.clear();
    ended_ = false;
    at_ = recordStart_ = breaks_ = recordBreaks_ = 0;
    quoted_ = false;
}

// Moves at_ over the rest of one record, quote-aware as CsvReader reads: a
// quote opens a quoted text only where it begins a field, and a doubled one
// inside stands for itself.
RecordBlocks::Scan RecordBlocks::scan(const std::string& bytes, bool atEnd) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    while (at_ != size) {
        const std::size_t stop = nextStop(data, at_, size);
        if (stop - recordStart_ > sizes_.trusted) {
            return Scan::Long;
        }
        at_ = stop;
        if (stop == size) {
            break;
        }
        const char c = data[stop];
        // Whether the byte after this one is known, or the input ends here.
        const bool last = stop + 1 == size;
        if (last && !atEnd) {
            return Scan::NeedMore; // a CRLF, or a doubled quote, may go on
        }
        const char after = last ? '\0' : data[stop + 1];
        if (c == '"') {
            if (quoted_) {
                at_ += after == '"' ? 2 : 1;
                quoted_ = after == '"';
            } else {
                quoted_ = stop == recordStart_ || data[stop - 1] == delimiter_;
                ++at_;
            }
            continue;
        }
        at_ += c == '\r' && after == '\n' ? 2 : 1;
        ++breaks_;
        if (!quoted_) {
            return Scan::Record;
        }
    }
    return Scan::NeedMore;
}

void RecordBlocks::readOne(RecordBlock& block) {
    rewind(in_, base_);
    CsvReader reader(in_, encoding_, delimiter_, line_);
    readNext_ = false;
    if (!reader.next(block.fields)) {
        finished_ = true;
        return;
    }
    block.read = true;
    block.line = reader.line();
    block.tooLong = reader.tooLong();
    block.unclosedQuote = reader.unclosedQuote();
    block.raw.assign(reader.raw());
    if (reader.atEnd()) {
        finished_ = true;
        return;
    }
    const std::size_t line = reader.nextLine();
    restartAt(afterLines(in_, base_, line - line_), line);
}

bool RecordBlocks::next(RecordBlock& block) {
    block.read = false;
    block.bytes.clear();
    finished_ = finished_ || in_.bad();
    if (!finished_ && !readNext_) {
        block.bytes.swap(carry_);
        block.firstLine = line_;
        for (;;) {
            const Scan found = scan(block.bytes, ended_);
            if (found == Scan::Record) {
                recordStart_ = at_;
                recordBreaks_ = breaks_;
                if (recordStart_ >= sizes_.block) {
                    break;
                }
                continue;
            }
            if (found == Scan::Long) {
                readNext_ = true;
                break;
            }
            if (ended_) {
                // The last record ends with the input. Where its quote is
                // still open, CsvReader goes on at the line after the quote,
                // and the block holds all that follows.
                recordStart_ = at_;
                finished_ = true;
                break;
            }
            if (recordStart_ > 0 && block.bytes.size() >= sizes_.block) {
                break;
            }
            const std::size_t had = block.bytes.size();
            block.bytes.resize(had + sizes_.block);
            in_.read(block.bytes.data() + had, static_cast<std::streamsize>(sizes_.block));
            block.bytes.resize(had + static_cast<std::size_t>(in_.gcount()));
            ended_ = block.bytes.size() == had;
        }
        // The records scanned to their end go; the rest waits for the next.
        carry_.assign(block.bytes, recordStart_);
        block.bytes.resize(recordStart_);
        base_ += static_cast<std::streamoff>(recordStart_);
        line_ += recordBreaks_;
        at_ -= recordStart_;
        breaks_ -= recordBreaks_;
        recordStart_ = recordBreaks_ = 0;
        if (!block.bytes.empty()) {
            return true;
        }
    }
    if (readNext_) {
        readOne(block);
        return block.read;
    }
    return false;
}

} // namespace rudder::cli
