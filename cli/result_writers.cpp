#include "result_writers.h"

#include "number_text.h"
#include "text_encoding.h"

#include <algorithm>
#include <charconv>

namespace rudder::cli {

namespace {

constexpr std::size_t flushAt = std::size_t{64} * 1024;

const std::string& valueAt(const std::vector<std::string>& values, std::size_t i) {
    static const std::string empty;
    return i < values.size() ? values[i] : empty;
}

std::string asText(std::string_view cell) {
    std::string text(1, '\'');
    text.append(cell);
    return text;
}

} // namespace

bool opensFormula(std::string_view cell, char decimalSeparator) {
    if (cell.empty() || std::string_view("=+-@\t\r").find(cell.front()) == std::string_view::npos) {
        return false;
    }
    try {
        parseDouble(cell, decimalSeparator);
        return false;
    } catch (const ConversionError& error) {
        return error.fault() == ConversionFault::NotANumber;
    }
}

ResultWriter::ResultWriter(std::ostream& out) : out_(out) {
    text_.reserve(flushAt + 4096);
}

ResultWriter::~ResultWriter() = default;

void ResultWriter::flushIfFull() {
    if (text_.size() >= flushAt) {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
}

void ResultWriter::finish() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
    out_.flush();
}

CsvResultWriter::CsvResultWriter(std::ostream& out, char delimiter,
                                 const std::vector<std::string>& columns, bool byteOrderMark)
    : ResultWriter(out), delimiter_(delimiter), decimalSeparator_(delimiter == ';' ? ',' : '.') {
    for (const char c : {delimiter, '"', '\n', '\r'}) {
        needsQuotes_[static_cast<unsigned char>(c)] = true;
    }
    if (byteOrderMark) {
        text().append("\xEF\xBB\xBF");
    }
    header(columns);
}

// A spreadsheet would run such a text as a formula; the apostrophe makes it
// show the text instead, and is not shown itself.
void CsvResultWriter::passedField(std::string_view value) {
    if (opensFormula(value, decimalSeparator_)) {
        field(asText(value));
    } else {
        field(value);
    }
}

// Quoted only where the text needs it, so that plain cells stay as read.
void CsvResultWriter::field(std::string_view value) {
    std::string& out = text();
    const bool plain = std::none_of(value.begin(), value.end(), [this](char c) {
        return needsQuotes_[static_cast<unsigned char>(c)];
    });
    if (plain) {
        out.append(value);
        return;
    }
    out.push_back('"');
    for (const char c : value) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

// A name with either delimiter in it is quoted, so that the header, read
// again, gives this file's delimiter back.
void CsvResultWriter::header(const std::vector<std::string>& columns) {
    for (const std::string& read : columns) {
        const std::string name = opensFormula(read, decimalSeparator_) ? asText(read) : read;
        if (name.find_first_of(",;") != std::string::npos && name.find('"') == std::string::npos
            && name.find_first_of(std::string{delimiter_, '\n', '\r'}) == std::string::npos) {
            text().append("\"" + name + "\"");
        } else {
            field(name);
        }
        text().push_back(delimiter_);
    }
    for (const std::string_view name : resultColumns) {
        field(name);
        text().push_back(delimiter_);
    }
    field(errorColumn);
    text().push_back('\n');
}

void CsvResultWriter::write(const std::vector<std::string>& columns,
                            const std::vector<std::string>& values, std::string_view raw,
                            const VariantOutcome& outcome) {
    const auto guarded = [this](const std::string& v) {
        return opensFormula(v, decimalSeparator_);
    };
    if (!raw.empty() && values.size() == columns.size()
        && std::none_of(values.begin(), values.end(), guarded)) {
        text().append(raw);
        text().push_back(delimiter_);
    } else {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            passedField(valueAt(values, i));
            text().push_back(delimiter_);
        }
    }
    if (outcome.loads) {
        char number[formattedSingleRoom];
        for (const float value : resultValues(*outcome.loads)) {
            text().append(number, formatSingle(value, decimalSeparator_, number));
            text().push_back(delimiter_);
        }
    } else {
        text().append(resultColumns.size(), delimiter_);
    }
    field(outcome.error);
    text().push_back('\n');
    flushIfFull();
}

JsonResultWriter::JsonResultWriter(std::ostream& out) : ResultWriter(out) {
    text().push_back('[');
}

void JsonResultWriter::string(std::string_view value) {
    appendJsonString(text(), value);
}

void JsonResultWriter::write(const std::vector<std::string>& columns,
                             const std::vector<std::string>& values, std::string_view /*raw*/,
                             const VariantOutcome& outcome) {
    std::string& out = text();
    out.append(started_ ? ",\n  {" : "\n  {");
    started_ = true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        string(columns[i]);
        out.append(": ");
        string(valueAt(values, i));
        out.append(", ");
    }
    std::array<float, 9> numbers{};
    if (outcome.loads) {
        numbers = resultValues(*outcome.loads);
    }
    for (std::size_t i = 0; i < resultColumns.size(); ++i) {
        string(resultColumns[i]);
        out.append(": ");
        if (outcome.loads) {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, numbers[i]);
            out.append(buffer, result.ptr);
        } else {
            out.append("null");
        }
        out.append(", ");
    }
    string(errorColumn);
    out.append(": ");
    if (outcome.loads) {
        out.append("null");
    } else {
        string(outcome.error);
    }
    out.push_back('}');
    flushIfFull();
}

void JsonResultWriter::finish() {
    text().append(started_ ? "\n]\n" : "]\n");
    ResultWriter::finish();
}

} // namespace rudder::cli
