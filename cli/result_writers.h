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
    explicit ResultWriter(std::ostream& out);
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

protected:
    std::string& text() { return text_; }
    void flushIfFull();
    void put(std::string_view bytes);

private:
    std::ostream& out_;
    std::string text_;
    std::string row_;
};

// CSV with the input's delimiter; the numbers as the window writes them, with
// a decimal point after a comma delimiter and a decimal comma after a
// semicolon. One header for the whole file, of the input columns given here:
// every design written must have these columns. With byteOrderMark the file
// starts with one, by which Excel knows UTF-8. A text of the input that
// would open a formula (opensFormula) gets a leading apostrophe.
class CsvResultWriter : public ResultWriter {
public:
    CsvResultWriter(std::ostream& out, char delimiter, const std::vector<std::string>& columns,
                    bool byteOrderMark);
    char delimiter() const { return delimiter_; }
    void formatRow(std::string& out, const std::vector<std::string>& columns,
                   const std::vector<std::string>& values, std::string_view raw,
                   const VariantOutcome& outcome) const override;

private:
    void field(std::string& out, std::string_view value) const;
    void passedField(std::string& out, std::string_view value) const;
    void header(const std::vector<std::string>& columns);

    char delimiter_;
    char decimalSeparator_;
    std::array<bool, 256> needsQuotes_{}; // by byte
};

// A JSON array of one object per design, one object to a line: inputs as
// strings, results as numbers (the shortest decimal that reads back as the
// same single), error as a string or null.
class JsonResultWriter : public ResultWriter {
public:
    explicit JsonResultWriter(std::ostream& out);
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
