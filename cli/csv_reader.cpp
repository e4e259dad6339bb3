#include "cli/csv_reader.h"

#include "cli/text_encoding.h"

#include <algorithm>
#include <cstring>

namespace rudder::cli {

namespace {

constexpr std::size_t chunk = std::size_t{64} * 1024;

bool endsRecord(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

CsvReader::CsvReader(std::istream& in) : CsvReader(in, judgeEncoding(in).verdict()) {}

CsvReader::CsvReader(std::istream& in, TextEncoding encoding)
    : in_(&in), encoding_(encoding == TextEncoding::Utf8 ? Encoding::Utf8 : Encoding::Windows1251) {
    buffer_.reserve(2 * chunk);
    findDelimiter();
    setDelimiter(delimiter_);
}

CsvReader::CsvReader(std::istream& in, TextEncoding encoding, char delimiter, std::size_t firstLine)
    : in_(&in), encoding_(encoding == TextEncoding::Utf8 ? Encoding::Utf8 : Encoding::Windows1251),
      line_(firstLine) {
    buffer_.reserve(2 * chunk);
    setDelimiter(delimiter);
}

CsvReader::CsvReader(std::string bytes, TextEncoding encoding, char delimiter,
                     std::size_t firstLine)
    : in_(nullptr),
      encoding_(encoding == TextEncoding::Utf8 ? Encoding::Utf8 : Encoding::Windows1251),
      line_(firstLine) {
    if (encoding_ == Encoding::Utf8) {
        buffer_ = std::move(bytes);
    } else {
        buffer_.reserve(2 * bytes.size());
        appendWindows1251AsUtf8(buffer_, bytes);
    }
    setDelimiter(delimiter);
}

void CsvReader::setDelimiter(char delimiter) {
    delimiter_ = delimiter;
    for (const char c : {delimiter_, '\n', '\r'}) {
        endsField_[static_cast<unsigned char>(c)] = true;
        endsPlain_[static_cast<unsigned char>(c)] = true;
    }
    endsPlain_['"'] = true;
}

std::size_t CsvReader::nextLine() {
    countLines(pos_);
    return line_;
}

// Reads one more chunk behind what is left unread; false at the end.
bool CsvReader::fill() {
    if (!in_) {
        return false; // all of it was there from the start
    }
    // The record being read stays in the buffer for raw().
    const bool keeping = recordStart_ != noRecord;
    const std::size_t keep = keeping ? std::min(pos_, recordStart_) : pos_;
    if (keep > 0) {
        countLines(keep);
        counted_ -= keep;
        buffer_.erase(0, keep);
        pos_ -= keep;
        if (keeping) {
            recordStart_ -= keep;
        }
        recordEnd_ -= std::min(recordEnd_, keep);
    }
    const std::size_t had = buffer_.size();
    if (encoding_ != Encoding::Windows1251) {
        buffer_.resize(had + chunk);
        in_->read(buffer_.data() + had, static_cast<std::streamsize>(chunk));
        buffer_.resize(had + static_cast<std::size_t>(in_->gcount()));
    } else {
        raw_.resize(chunk);
        in_->read(raw_.data(), static_cast<std::streamsize>(chunk));
        appendWindows1251AsUtf8(
            buffer_, std::string_view(raw_.data(), static_cast<std::size_t>(in_->gcount())));
    }
    return buffer_.size() > had;
}

int CsvReader::peek() {
    if (pos_ == buffer_.size() && !fill()) {
        return end;
    }
    return static_cast<unsigned char>(buffer_[pos_]);
}

// After a line break's first byte: a LF after a CR is the same break.
void CsvReader::finishBreak(int c) {
    if (c == '\r' && peek() == '\n') {
        ++pos_;
    }
}

void CsvReader::skipLine() {
    for (int c = peek(); c != end; c = peek()) {
        ++pos_;
        if (endsRecord(static_cast<char>(c))) {
            finishBreak(c);
            return;
        }
    }
}

// Moves reading to the line after the one that holds buffer_[from].
void CsvReader::resumeAfterLineOf(std::size_t from) {
    const std::size_t lineEnd = buffer_.find_first_of("\r\n", from);
    if (lineEnd != std::string::npos) {
        pos_ = lineEnd + 1;
        finishBreak(static_cast<unsigned char>(buffer_[lineEnd]));
    } else {
        pos_ = buffer_.size();
        recordStart_ = noRecord; // the rest of the line is not kept
        skipLine();
    }
}

void CsvReader::countLines(std::size_t upTo) {
    const char* const data = buffer_.data();
    for (; counted_ < upTo; ++counted_) {
        // Only CR and LF count, both below 0x0E.
        const char* plainEnd = firstNotPlain(data + counted_, data + upTo, 0x0E);
        if (plainEnd != data + counted_) {
            afterCr_ = false;
            counted_ = static_cast<std::size_t>(plainEnd - data);
        }
        if (counted_ == upTo) {
            break;
        }
        const char c = buffer_[counted_];
        if (c == '\r' || (c == '\n' && !afterCr_)) {
            ++line_;
        }
        afterCr_ = c == '\r';
    }
}

// Before the header, where the delimiter is not known yet: empty lines and
// lines of nothing but commas and semicolons, which are blank rows under
// either delimiter.
void CsvReader::skipBlankLines() {
    for (;;) {
        std::size_t i = pos_;
        for (;; ++i) {
            if (i == buffer_.size()) {
                const std::size_t offset = i - pos_;
                if (!fill()) {
                    break;
                }
                i = pos_ + offset;
            }
            if (buffer_[i] != ',' && buffer_[i] != ';') {
                break;
            }
        }
        if (i != buffer_.size() && !endsRecord(buffer_[i])) {
            return; // the header
        }
        pos_ = i;
        if (peek() == end) {
            return;
        }
        const int c = peek();
        ++pos_;
        finishBreak(c);
    }
}

// Looks ahead over the header without consuming it: the quotes toggle (a
// doubled quote toggles twice), and the line ends at a break outside them.
void CsvReader::findDelimiter() {
    fill();
    if (encoding_ == Encoding::Utf8 && buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        pos_ = 3;
        encoding_ = Encoding::Utf8WithMark;
    }
    skipBlankLines();
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    for (std::size_t i = pos_; i - pos_ < maxRecordBytes; ++i) {
        if (i == buffer_.size()) {
            const std::size_t offset = i - pos_;
            if (!fill()) {
                break;
            }
            i = pos_ + offset;
        }
        const char c = buffer_[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && endsRecord(c)) {
            break;
        } else if (!quoted && c == ',') {
            ++commas;
        } else if (!quoted && c == ';') {
            ++semicolons;
        }
    }
    delimiter_ = semicolons > commas ? ';' : ',';
}

// A record of delimiters alone, as a spreadsheet saves an empty row of its
// table; one that quotes its empty cells is written on purpose, and kept.
bool CsvReader::blankRecord() const {
    const std::string_view text = raw();
    return std::all_of(text.begin(), text.end(), [this](char c) { return c == delimiter_; });
}

// Reading goes on after the line of buffer_[from]: where a stray quote ran
// on, the lines it swallowed are records again.
bool CsvReader::dropRecord(std::vector<std::string>& fields, std::size_t from) {
    tooLong_ = true;
    fields.clear();
    resumeAfterLineOf(from);
    recordStart_ = recordEnd_ = pos_;
    return true;
}

// Most records are one line without a quote, all in the buffer: their
// fields are cut in one pass. Anything else is left to the general reading
// (false), from the record's start.
bool CsvReader::splitPlainLine(std::vector<std::string>& fields, std::size_t& count, int& c) {
    const char* const begin = buffer_.data() + pos_;
    const char* const last = buffer_.data() + buffer_.size();
    const char* at = begin;
    std::size_t n = 0;
    for (;;) {
        const char* const from = at;
        while (at != last && !endsPlain_[static_cast<unsigned char>(*at)]) {
            ++at;
        }
        if (at == last || *at == '"' || static_cast<std::size_t>(at - begin) > maxRecordBytes) {
            return false;
        }
        if (n == fields.size()) {
            fields.emplace_back();
        }
        fields[n++].assign(from, at);
        if (*at != delimiter_) {
            break;
        }
        ++at;
    }
    count = n;
    pos_ += static_cast<std::size_t>(at - begin);
    c = static_cast<unsigned char>(*at);
    return true;
}

bool CsvReader::next(std::vector<std::string>& fields) {
    for (;;) {
        tooLong_ = false;
        unclosedQuote_ = false;
        std::size_t count = 0;
        std::size_t bytes = 0;
        int c = peek();
        recordStart_ = pos_;
        countLines(pos_);
        recordLine_ = line_;
        if (c == end) {
            fields.clear();
            return false;
        }
        const bool plain = splitPlainLine(fields, count, c);
        for (; !plain;) {
            if (count == fields.size()) {
                fields.emplace_back();
            }
            std::string& field = fields[count++];
            field.clear();
            if (c == '"') {
                const std::size_t quoteOffset = pos_ - recordStart_;
                ++pos_;
                for (;;) { // inside the quotes
                    c = peek();
                    if (c == end) {
                        // The whole record is still in the buffer.
                        unclosedQuote_ = true;
                        fields.resize(count - 1);
                        resumeAfterLineOf(recordStart_ + quoteOffset);
                        recordStart_ = recordEnd_ = pos_;
                        return true;
                    }
                    const std::size_t quote = buffer_.find('"', pos_);
                    bool doubled = true; // or no quote yet: the text goes on
                    if (quote == std::string::npos) {
                        field.append(buffer_, pos_);
                        pos_ = buffer_.size();
                    } else {
                        field.append(buffer_, pos_, quote - pos_);
                        pos_ = quote + 1;
                        doubled = peek() == '"';
                        if (doubled) {
                            field.push_back('"'); // a doubled quote stands for one
                            ++pos_;
                        }
                    }
                    // Also where the quote closes, so that whether a record
                    // is too long never hangs on where the chunks fall.
                    if (bytes + field.size() > maxRecordBytes) {
                        return dropRecord(fields, recordStart_ + quoteOffset);
                    }
                    if (!doubled) {
                        break;
                    }
                }
            }
            // Unquoted text, or what follows a closing quote, up to the next
            // delimiter or line break.
            for (;;) {
                c = peek();
                if (c == end || c == delimiter_ || endsRecord(static_cast<char>(c))) {
                    break;
                }
                const char* from = buffer_.data() + pos_;
                const char* stop = from;
                const char* last = buffer_.data() + buffer_.size();
                while (stop != last && !endsField_[static_cast<unsigned char>(*stop)]) {
                    ++stop;
                }
                field.append(from, stop);
                pos_ += static_cast<std::size_t>(stop - from);
                if (bytes + field.size() > maxRecordBytes) {
                    return dropRecord(fields, recordStart_);
                }
            }
            bytes += field.size() + 1;
            if (c == delimiter_) {
                ++pos_;
                c = peek();
                continue;
            }
            break;
        }
        recordEnd_ = pos_;
        if (c == '\r') {
            ++pos_;
            c = peek();
        }
        if (c == '\n') {
            ++pos_;
        }
        fields.resize(count);
        if (fields[0].empty() && blankRecord()) {
            continue; // an empty line, or a spreadsheet's empty row
        }
        return true;
    }
}

} // namespace rudder::cli
