/*
 * Recalculates a table of variants that carries answers, compares the two, and writes the table
 * back with a verdict as its last column. runCheckCommand takes the tolerance out of the arguments
 * and leaves the others to the shared file parser. runCheck then reads the header, settles the
 * dialect, and goes through the table again from its start inside writeOutput, which handles the
 * target and failures. The status is 0 when no verdict is wrong, 1 when one is, and 2 when the run
 * could not be done.
 */
#include "cli/check_command.h"

#include "cli/answer_check.h"
#include "cli/calc_output.h"
#include "cli/calc_sources.h"
#include "cli/commands.h"
#include "cli/result_writers.h"
#include "core/text_match.h"
#include "files/command_failure.h"
#include "files/standard_streams.h"

#include <algorithm>
#include <cerrno>

namespace rudder::cli {

namespace {

// The cells of a table written back: quoted where they need it, and a text
// that a spreadsheet would run as a formula kept as text, as --calc does.
class TableText {
public:
    // The closing '\0' lets cell read the array as a string of four characters, with the delimiter
    // first.
    explicit TableText(CsvDialect dialect)
        : dialect_(dialect), quoted_{dialect.delimiter, '"', '\n', '\r', '\0'} {}

    // The apostrophe needs both readings, the output's decimal separator and the input's, to find
    // a formula; one that finds none leaves the cell alone. Quotes inside a quoted cell are
    // doubled: with ';' as delimiter, a;"b" becomes "a;""b""".
    void cell(std::string& out, std::string_view value, bool guard) const {
        const bool apostrophe = guard && opensFormula(value, dialect_.decimalSeparator)
                                && opensFormula(value, dialect_.cellsDecimal);
        const bool plain = value.find_first_of(std::string_view(quoted_)) == std::string::npos;
        if (plain) {
            if (apostrophe) {
                out.push_back('\'');
            }
            out.append(value);
            return;
        }
        out.push_back('"');
        // Placed inside the quotes, the apostrophe is part of the cell's text.
        if (apostrophe) {
            out.push_back('\'');
        }
        for (const char c : value) {
            if (c == '"') {
                out.push_back('"');
            }
            out.push_back(c);
        }
        out.push_back('"');
    }

    char delimiter() const { return dialect_.delimiter; }

private:
    CsvDialect dialect_;
    char quoted_[5]; // the characters that make a cell quoted
};

// Clearing errno first makes the number thrown belong to this write. On an output file the stream
// itself throws before the test, and writeOutput takes either exception. The text is emptied only
// once written, ready for more rows.
void put(std::ostream& out, std::string& text) {
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out.bad()) {
        throw OutputRefused{errno};
    }
    text.clear();
}

// The place of a verdict column the table has already, where it is checked
// again; none when it has not.
std::size_t oldVerdict(const std::vector<std::string>& columns) {
    // Case and surrounding blanks do not matter. Without a match the result is columns.size(), an
    // index the row loop does not reach, so no column is left out.
    const auto at = std::find_if(columns.begin(), columns.end(), [](const std::string& c) {
        return foldedCase(trimmed(c)) == verdictColumn;
    });
    return static_cast<std::size_t>(at - columns.begin());
}

} // namespace

Source readAnswersSource(const std::string& path) {
    Source source = inspectAnswers(path);
    if (source.design) {
        throw UsageFailure{"--check читает таблицу вариантов с ответами, а "
                           + files::quoted(source.path) + " — файл проекта"};
    }
    const VariantColumns header(source.columns, VariantColumns::Answers{});
    // Negative entries stand for no answer, so a header that gives nothing else leaves nothing to
    // compare.
    if (std::all_of(header.answerIndex().begin(), header.answerIndex().end(),
                    [](int a) { return a < 0; })) {
        throw UsageFailure{"в заголовке файла " + files::quoted(source.path)
                           + " нет ни одного столбца ответов (forceAhead … momentEmergency, "
                             "largestMoment, stockDiameter, mainGearPower, "
                             "auxiliaryGearPower): проверять нечего"};
    }
    return source;
}

int runCheck(const CheckRequest& request, std::ostream& out, std::ostream& err) {
    const CalcRequest& calc = request.table;
    Source source;
    CsvDialect dialect;
    try {
        source = readAnswersSource(calc.files.front());
        dialect = resultDialect(calc, source.delimiter);
        checkOutputCanBeWritten(calc);
    } catch (const CommandFailure& failure) {
        return files::report(failure, err);
    }

    const VariantColumns columns(source.columns, VariantColumns::Answers{});
    const std::vector<int>& answers = columns.answerIndex();
    // Answer numbers from resultColumns.size() on lie past the plain results and need addStock;
    // without one, that work is spared for each row.
    const bool stock = std::any_of(answers.begin(), answers.end(), [](int a) {
        return a >= static_cast<int>(resultColumns.size());
    });
    const std::size_t skipped = oldVerdict(source.columns);
    // Cells are read by the input's convention, whatever the output uses. From a semicolon table
    // written with commas, 3,5 is still read as a decimal comma and goes out unchanged, but
    // quoted.
    const char readDecimal = decimalAfter(source.delimiter);
    const TableText table(dialect);
    std::size_t wrong = 0;
    const int status = writeOutput(calc, out, err, [&](std::ostream& target) {
        std::string text;
        if (source.encoding != CsvReader::Encoding::Utf8) {
            text = "\xEF\xBB\xBF";
        }
        // The header's width rules: under four columns, a row of two cells gets two empty ones and
        // a row of six loses its last two, so the verdict stays in its column. An old verdict is
        // dropped, not kept beside the new one.
        const auto row = [&](const std::vector<std::string>& cells, std::string_view verdict,
                             bool guard) {
            for (std::size_t i = 0; i < source.columns.size(); ++i) {
                if (i != skipped) {
                    table.cell(text, i < cells.size() ? cells[i] : std::string_view(), guard);
                    text.push_back(table.delimiter());
                }
            }
            table.cell(text, verdict, true);
            text.push_back('\n');
            // Rows gather to 64 KiB before a write, so memory does not grow with the table's
            // length.
            if (text.size() >= std::size_t{64} * 1024) {
                put(target, text);
            }
        };
        row(source.columns, verdictColumn, true);
        std::istream& in = *source.in;
        // The first look may have left the stream at its end with failbit set, and seekg would
        // then do nothing.
        in.clear();
        in.seekg(0);
        CsvReader reader(in, source.text);
        std::vector<std::string> cells;
        reader.next(cells); // the header, seen already
        while (reader.next(cells)) {
            VariantOutcome outcome;
            // An unread record still gets its line, with this error handed to checkAnswers in
            // place of results.
            if (reader.tooLong() || reader.unclosedQuote()) {
                outcome.error = "Строка " + std::to_string(reader.line())
                                + " не прочитана: кавычка не закрыта или строка слишком длинная.";
            } else {
                outcome = columns.evaluate(cells, readDecimal);
                if (stock) {
                    addStock(outcome);
                }
            }
            const AnswerVerdict verdict = checkAnswers(answers, cells, outcome, request.tolerance,
                                                       readDecimal, dialect.decimalSeparator);
            wrong += verdict.wrong ? 1 : 0;
            row(cells, verdict.text, true);
        }
        // The loop ends on a read error just as at the end of the table; throwing here keeps a
        // shortened table from being committed.
        if (in.bad()) {
            throw UsageFailure{"файл " + files::quoted(source.path) + " не удалось дочитать"};
        }
        // Writes what is left below the 64 KiB mark, which for a short table is all of it.
        put(target, text);
    });
    if (status != allCalculated) {
        return status;
    }
    return wrong == 0 ? allCalculated : someFailed;
}

int runCheckCommand(const std::vector<std::string>& arguments) {
    CheckRequest request;
    std::vector<std::string> rest;
    bool toleranceGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        std::optional<std::string> value;
        if (arg.starts_with("--tolerance=")) {
            value = arg.substr(std::string_view("--tolerance=").size());
        } else if (arg == "--tolerance") {
            if (i + 1 >= arguments.size() || toleranceGiven) {
                return commandLineError("параметр --tolerance задан без значения или дважды");
            }
            // The value is the next argument, so the index moves past it and it is not taken for a
            // file name.
            value = arguments[++i];
        } else {
            rest.push_back(arg);
            continue;
        }
        if (toleranceGiven) {
            return commandLineError("параметр --tolerance задан дважды");
        }
        const std::optional<double> tolerance = readTolerance(*value);
        if (!tolerance) {
            return commandLineError(toleranceRefusal(*value));
        }
        request.tolerance = *tolerance;
        toleranceGiven = true;
    }
    if (const std::optional<int> wrong = readFileArguments(rest, request.table)) {
        return *wrong;
    }
    // The parser shared with --calc also accepts settings that have no use here. An explicit
    // single job or CSV format equals the default and passes. The test for one file also covers
    // runCheck, which takes the first without looking.
    if (request.table.files.size() != 1 || request.table.stock || request.table.jobs != 1
        || request.table.format != ResultFormat::Csv) {
        return commandLineError("нужно: rudder-loads --check ОТВЕТЫ.csv [--tolerance 0,5%] "
                                "[--output ВЫХОД] [--delimiter ;|,|tab] [--decimal ,|.]");
    }
    if (const std::optional<int> wrong = checkDialectArguments(request.table)) {
        return *wrong;
    }
    // Has to come before the first input or output on the standard streams to take effect
    // reliably.
    std::ios::sync_with_stdio(false);
    return runCheck(request, files::standardOutput(), files::standardError());
}

} // namespace rudder::cli
