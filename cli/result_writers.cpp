/*
 * Builds result rows as CSV or JSON text and sends them to a stream through one buffer. write
 * makes a row with formatRow and passes it to writeRow; or several threads call formatRow on
 * strings of their own, and one thread then hands the texts over in order. The constructors
 * already put the opening of the output into the buffer, and finish must come last, since it alone
 * sends what is still waiting there.
 */
#include "cli/result_writers.h"

#include "cli/text_encoding.h"
#include "core/number_text.h"

#include <algorithm>
#include <cerrno>

namespace rudder::cli {

namespace {

// A threshold, not a limit: the buffer is tested after a row is added, so it can pass this size by
// that row.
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
    // Asked of every cell of every row: most begin with none of these.
    if (cell.empty()) {
        return false;
    }
    switch (cell.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        break;
    default:
        return false;
    }
    // A number may begin with a sign too, so the parser decides. Of its faults only NotANumber
    // makes the cell a formula.
    try {
        parseDouble(cell, decimalSeparator);
        return false;
    } catch (const ConversionError& error) {
        return error.fault() == ConversionFault::NotANumber;
    }
}

ResultWriter::ResultWriter(std::ostream& out, bool stock) : out_(out), stock_(stock) {
    // Room for a row of up to 4096 bytes added just below the threshold, without the buffer
    // growing.
    text_.reserve(flushAt + 4096);
}

// Writes nothing: text still in the buffer is lost unless finish has run.
ResultWriter::~ResultWriter() = default;

// errno is cleared before and read at once after, on this thread, so that it
// is the refused write's own or 0, never an older failure's.
void ResultWriter::put(std::string_view bytes) {
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out_.bad()) {
        throw OutputRefused{errno};
    }
}

void ResultWriter::flushIfFull() {
    if (text_.size() >= flushAt) {
        put(text_);
        text_.clear();
    }
}

void ResultWriter::write(const std::vector<std::string>& columns,
                         const std::vector<std::string>& values, std::string_view raw,
                         const VariantOutcome& outcome) {
    row_.clear(); // kept, so that a row costs no allocation
    formatRow(row_, columns, values, raw, outcome);
    writeRow(row_);
}

void ResultWriter::writeRow(std::string_view row) {
    text_.append(row);
    flushIfFull();
}

// A CSV file puts nothing between its rows: many of them go out at once.
void ResultWriter::writeRows(std::string_view rows, const std::vector<std::size_t>& /*rowEnds*/) {
    // A small batch joins the buffer. With 40 KiB waiting and 30 KiB in rows the sum passes 64
    // KiB, so the waiting text goes out first, to keep the order, and then rows directly, without
    // being copied. The row ends are not needed, as each CSV row brings its own line break.
    if (text_.size() + rows.size() < flushAt) {
        text_.append(rows);
        return;
    }
    put(text_);
    text_.clear();
    put(rows);
}

void ResultWriter::finish() {
    put(text_);
    text_.clear();
    errno = 0;
    // The stream may hold bytes in a buffer of its own, so a refusal can show only here; it is
    // reported as in put.
    out_.flush();
    if (out_.bad()) {
        throw OutputRefused{errno};
    }
}

CsvResultWriter::CsvResultWriter(std::ostream& out, char delimiter,
                                 const std::vector<std::string>& columns, bool byteOrderMark)
    : CsvResultWriter(out, {delimiter, decimalAfter(delimiter), decimalAfter(delimiter)}, columns,
                      byteOrderMark, false) {}

CsvResultWriter::CsvResultWriter(std::ostream& out, CsvDialect dialect,
                                 const std::vector<std::string>& columns, bool byteOrderMark,
                                 bool stock)
    : ResultWriter(out, stock), delimiter_(dialect.delimiter),
      decimalSeparator_(dialect.decimalSeparator), cellsDecimal_(dialect.cellsDecimal) {
    // Filled before header runs below, which already quotes through field. The index is taken as
    // unsigned char because bytes from 0x80 up are negative where char is signed.
    for (const char c : {delimiter_, '"', '\n', '\r'}) {
        needsQuotes_[static_cast<unsigned char>(c)] = true;
    }
    if (byteOrderMark) {
        text().append("\xEF\xBB\xBF");
    }
    header(columns);
}

bool CsvResultWriter::guarded(std::string_view value) const {
    // A formula only if it is one under both separators. With results in decimal commas and cells
    // read with points, "-1.5" is a number under the point and stays unmarked. Where the
    // separators are equal, one test is enough.
    return opensFormula(value, decimalSeparator_)
           && (cellsDecimal_ == decimalSeparator_ || opensFormula(value, cellsDecimal_));
}

// A spreadsheet would run such a text as a formula; the apostrophe makes it
// show the text instead, and is not shown itself.
void CsvResultWriter::passedField(std::string& out, std::string_view value) const {
    if (guarded(value)) {
        // The apostrophe is added before quoting, so it lands inside the quotes: with a semicolon
        // delimiter, =A1;B is written as "'=A1;B".
        field(out, asText(value));
    } else {
        field(out, value);
    }
}

// Quoted only where the text needs it, so that plain cells stay as read.
void CsvResultWriter::field(std::string& out, std::string_view value) const {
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
        const std::string name = guarded(read) ? asText(read) : read;
        // field would leave the other delimiter bare: in a semicolon file the name a,b needs no
        // quotes for its own sake, so it gets them here. A name with a quote mark, a line break or
        // this file's delimiter goes to field, which quotes it and doubles its quote marks.
        if (name.find_first_of(",;") != std::string::npos && name.find('"') == std::string::npos
            && name.find_first_of(std::string{delimiter_, '\n', '\r'}) == std::string::npos) {
            text().append("\"" + name + "\"");
        } else {
            field(text(), name);
        }
        text().push_back(delimiter_);
    }
    // From here on the order of columns must match formatRow: results, stock figures if asked for,
    // warning, error.
    for (const std::string_view name : resultColumns) {
        field(text(), name);
        text().push_back(delimiter_);
    }
    if (withStock()) {
        for (const StockColumn& c : stockColumns) {
            field(text(), c.key);
            text().push_back(delimiter_);
        }
    }
    field(text(), warningColumn);
    text().push_back(delimiter_);
    field(text(), errorColumn);
    text().push_back('\n');
}

void CsvResultWriter::formatRow(std::string& out, const std::vector<std::string>& columns,
                                const std::vector<std::string>& values, std::string_view raw,
                                const VariantOutcome& outcome) const {
    const auto isGuarded = [this](const std::string& v) { return guarded(v); };
    // The record is copied whole only if it has one value for each column and none needs an
    // apostrophe. Three values under five columns would otherwise shift the results two columns to
    // the left; cell by cell, the missing ones are written empty.
    if (!raw.empty() && values.size() == columns.size()
        && std::none_of(values.begin(), values.end(), isGuarded)) {
        out.append(raw);
        out.push_back(delimiter_);
    } else {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            passedField(out, valueAt(values, i));
            out.push_back(delimiter_);
        }
    }
    if (outcome.loads) {
        char number[formattedSingleRoom];
        for (const float value : resultValues(*outcome.loads)) {
            out.append(number, formatSingle(value, decimalSeparator_, number));
            out.push_back(delimiter_);
        }
    } else {
        // One delimiter for each missing result, so that the warning and the error stay under
        // their headers.
        out.append(resultColumns.size(), delimiter_);
    }
    if (withStock()) {
        if (outcome.stock) {
            char number[formattedSingleRoom];
            for (const double value : stockValues(*outcome.stock)) {
                out.append(number,
                           formatSingle(static_cast<float>(value), decimalSeparator_, number));
                out.push_back(delimiter_);
            }
        } else {
            out.append(stockColumns.size(), delimiter_);
        }
    }
    // Warning and error are the program's own texts, so they are quoted where needed but not
    // tested for formulas.
    field(out, warningText(outcome, decimalSeparator_));
    out.push_back(delimiter_);
    field(out, outcome.error);
    out.push_back('\n');
}

JsonResultWriter::JsonResultWriter(std::ostream& out, bool stock)
    : ResultWriter(out, stock), json_(text()) {
    json_.beginArray(jsonLines);
}

void JsonResultWriter::formatRow(std::string& out, const std::vector<std::string>& columns,
                                 const std::vector<std::string>& values, std::string_view /*raw*/,
                                 const VariantOutcome& outcome) const {
    // The row gets a JsonWriter of its own: json_ carries the state of the whole array, which
    // threads making rows at once must not touch.
    JsonWriter json(out);
    json.beginObject();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        json.key(columns[i]);
        json.string(valueAt(values, i));
    }
    // The zeros are never written: without loads each key below still appears, with null, so that
    // every object has the same keys.
    std::array<float, 9> numbers{};
    if (outcome.loads) {
        numbers = resultValues(*outcome.loads);
    }
    for (std::size_t i = 0; i < resultColumns.size(); ++i) {
        json.key(resultColumns[i]);
        if (outcome.loads) {
            json.number(numbers[i]);
        } else {
            json.null();
        }
    }
    if (withStock()) {
        const std::array<double, 4> figures =
            outcome.stock ? stockValues(*outcome.stock) : std::array<double, 4>{};
        for (std::size_t i = 0; i < stockColumns.size(); ++i) {
            json.key(stockColumns[i].key);
            if (outcome.stock) {
                json.number(static_cast<float>(figures[i]));
            } else {
                json.null();
            }
        }
    }
    json.key(warningColumn);
    json.string(warningText(outcome, outcome.decimalSeparator));
    json.key(errorColumn);
    if (outcome.error.empty()) {
        json.null();
    } else {
        json.string(outcome.error);
    }
    json.endObject();
}

// One object to a line, the array's commas between them.
void JsonResultWriter::writeRow(std::string_view row) {
    json_.json(row);
    flushIfFull();
}

void JsonResultWriter::writeRows(std::string_view rows, const std::vector<std::size_t>& rowEnds) {
    std::size_t from = 0;
    // The ends are offsets into rows, not lengths: ends of 120 and 300 give the pieces 0 to 120
    // and 120 to 300. The rows go in singly because the array must put its commas between them.
    for (const std::size_t to : rowEnds) {
        writeRow(rows.substr(from, to - from));
        from = to;
    }
}

void JsonResultWriter::finish() {
    // The array is closed in the buffer first, since the base class's finish sends the buffer for
    // the last time.
    json_.endArray();
    text().push_back('\n');
    ResultWriter::finish();
}

} // namespace rudder::cli
