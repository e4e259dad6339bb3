#pragma once

// The results file of a run over designs and variants: each design's input
// columns as they were read, then the nine results and the error column.
// Writers buffer their text and hand it to the stream in large pieces; a
// piece the stream refuses ends the writing at once (OutputRefused, or the
// stream's own exception where it throws one), since whatever came after it
// could never reach the output.

#include "cli/variants.h"
#include "core/json_writer.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace rudder::cli {

// Whether a text cell would open a formula in a spreadsheet: it begins with
// =, +, -, @, a tab or a carriage return and is no number under the decimal
// separator given ("-5" and "+3e2" are numbers).
bool opensFormula(std::string_view cell, char decimalSeparator);

// The stream went bad on a write; error is the errno the write left (0 where
// the stream is no file).
struct OutputRefused {
    int error = 0;
};

class ResultWriter {
public:
    // With stock, each row that has results gets the stockColumns too.
    explicit ResultWriter(std::ostream& out, bool stock = false);
    virtual ~ResultWriter();
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    // One design: values[i] under columns[i]; values beyond the columns are
    // not written, missing ones are empty. raw, when not empty, is the same
    // values as a CSV record with the writer's delimiter, copied as it stands.
    void write(const std::vector<std::string>& columns, const std::vector<std::string>& values,
               std::string_view raw, const VariantOutcome& outcome);
    // The same in two halves, so that rows can be made on several threads:
    // the row's text, appended to out, touches nothing of the writer's
    // (any thread, at once); writeRow then writes such a text, in turn.
    virtual void formatRow(std::string& out, const std::vector<std::string>& columns,
                           const std::vector<std::string>& values, std::string_view raw,
                           const VariantOutcome& outcome) const = 0;
    virtual void writeRow(std::string_view row);
    // Rows that formatRow made one after another, each ending in rows at
    // its rowEnds; as writeRow would write them one by one.
    virtual void writeRows(std::string_view rows, const std::vector<std::size_t>& rowEnds);
    // Writes what is left; nothing may be written afterwards.
    virtual void finish();
    bool withStock() const { return stock_; }

protected:
    std::string& text() { return text_; }
    void flushIfFull();
    void put(std::string_view bytes);

private:
    std::ostream& out_;
    bool stock_;
    std::string text_;
    std::string row_;
};

// How a results table writes its cells: the delimiter, the decimal separator
// of the results, and the one the carried cells were read with (a number
// among them is no formula under either).
struct CsvDialect {
    char delimiter = ',';
    char decimalSeparator = '.';
    char cellsDecimal = '.';
};

// The separator that a table with this delimiter writes: a point after a
// comma, a comma after a semicolon.
constexpr char decimalAfter(char delimiter) {
    return delimiter == ';' ? ',' : '.';
}

// CSV with the input's delimiter; the numbers as the window writes them, with
// a decimal point after a comma delimiter and a decimal comma after a
// semicolon; or in the dialect given. One header for the whole file, of the input columns given
// here: every design written must have these columns. With byteOrderMark the file starts with one,
// by which Excel knows UTF-8. A text of the input that would open a formula (opensFormula) gets a
// leading apostrophe.
class CsvResultWriter : public ResultWriter {
public:
    CsvResultWriter(std::ostream& out, char delimiter, const std::vector<std::string>& columns,
                    bool byteOrderMark);
    CsvResultWriter(std::ostream& out, CsvDialect dialect, const std::vector<std::string>& columns,
                    bool byteOrderMark, bool stock);
    char delimiter() const { return delimiter_; }
    char decimalSeparator() const { return decimalSeparator_; }
    void formatRow(std::string& out, const std::vector<std::string>& columns,
                   const std::vector<std::string>& values, std::string_view raw,
                   const VariantOutcome& outcome) const override;

private:
    void field(std::string& out, std::string_view value) const;
    void passedField(std::string& out, std::string_view value) const;
    void header(const std::vector<std::string>& columns);

    bool guarded(std::string_view value) const;

    char delimiter_;
    char decimalSeparator_;
    char cellsDecimal_;
    std::array<bool, 256> needsQuotes_{}; // by byte
};

// A JSON array of one object per design, one object to a line: inputs as
// strings, results as numbers (the shortest decimal that reads back as the
// same single), warning as a string (empty when sound), error as a string or
// null.
class JsonResultWriter : public ResultWriter {
public:
    explicit JsonResultWriter(std::ostream& out, bool stock = false);
    void formatRow(std::string& out, const std::vector<std::string>& columns,
                   const std::vector<std::string>& values, std::string_view raw,
                   const VariantOutcome& outcome) const override;
    void writeRow(std::string_view row) override;
    void writeRows(std::string_view rows, const std::vector<std::size_t>& rowEnds) override;
    void finish() override;

private:
    JsonWriter json_; // the array of the rows, in text()
};

} // namespace rudder::cli
