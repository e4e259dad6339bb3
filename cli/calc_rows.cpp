#include "cli/calc_rows.h"

#include "cli/ordered_pipeline.h"
#include "cli/variants.h"

#include <algorithm>

namespace rudder::cli {

std::string unreadRowMessage(const std::string& path, std::size_t line, bool unclosedQuote) {
    const std::string place = std::to_string(line) + " файла " + files::quoted(path);
    if (unclosedQuote) {
        return "В строке " + place + " кавычка не закрыта до конца файла; строка не прочитана.";
    }
    return "Строка " + place + " длиннее " + std::to_string(CsvReader::maxRecordBytes >> 20)
           + " МиБ (незакрытая кавычка?) и не прочитана.";
}

namespace {

// Threads past the processors only take turns with each other, and one
// reading thread cuts blocks for a few dozen at most; each thread more would
// only keep its blocks in memory.
constexpr unsigned mostThreads = 32;

// Whether a row has every figure the writer asked for.
bool gaveAll(const ResultWriter& writer, const VariantOutcome& outcome) {
    return outcome.loads && (!writer.withStock() || outcome.stock);
}

// One record of a table as its line of results: what every thread does
// with the records it is given. Touches nothing but out.
struct RowMaker {
    const Source& source;
    const VariantColumns& columns;
    const ResultWriter& writer;
    char decimalSeparator;
    // The cells are copied as they stand where the output has their
    // delimiter.
    bool sameDelimiter;

    // Whether the record gave results.
    bool make(std::string& out, const std::vector<std::string>& cells, std::size_t line,
              bool tooLong, bool unclosedQuote, std::string_view raw) const {
        VariantOutcome outcome;
        const bool unread = tooLong || unclosedQuote;
        if (unread) {
            outcome.error = unreadRowMessage(source.path, line, unclosedQuote);
        } else {
            outcome = columns.evaluate(cells, decimalSeparator);
        }
        if (writer.withStock()) {
            addStock(outcome);
        }
        writer.formatRow(out, source.columns, cells,
                         sameDelimiter && !unread ? raw : std::string_view(), outcome);
        return gaveAll(writer, outcome);
    }
};

// A stretch of the table on its way through the threads: its records, and
// the lines of results they made, one after another.
struct TableBlock {
    RecordBlock records;
    std::vector<std::string> cells;
    std::string text;
    std::vector<std::size_t> rowEnds; // in text
    std::size_t failed = 0;

    void make(const RowMaker& rows, TextEncoding encoding, char delimiter) {
        text.clear();
        rowEnds.clear();
        failed = 0;
        const auto row = [&](const std::vector<std::string>& cells, std::size_t line, bool tooLong,
                             bool unclosedQuote, std::string_view raw) {
            failed += rows.make(text, cells, line, tooLong, unclosedQuote, raw) ? 0 : 1;
            rowEnds.push_back(text.size());
        };
        if (records.read) {
            row(records.fields, records.line, records.tooLong, records.unclosedQuote, records.raw);
            return;
        }
        CsvReader reader(std::move(records.bytes), encoding, delimiter, records.firstLine);
        while (reader.next(cells)) {
            row(cells, reader.line(), reader.tooLong(), reader.unclosedQuote(), reader.raw());
        }
        records.bytes = reader.takeBytes();
    }

    void handOn(ResultWriter& writer) const { writer.writeRows(text, rowEnds); }
};

} // namespace

// Writes every design of one source; counts those without results.
std::size_t writeSource(const Source& source, const DesignLoader& loadDesign, ResultWriter& writer,
                        unsigned jobs, const BlockSizes& sizes) {
    if (source.design) {
        const DesignLoad load = loadDesign(source.path);
        VariantOutcome outcome;
        std::vector<std::string> values;
        if (load.design) {
            values = designValues(source.path, *load.design);
            outcome = evaluate(*load.design, '.');
        } else {
            values = {source.path};
            outcome.error = load.error;
        }
        if (writer.withStock()) {
            addStock(outcome);
        }
        writer.write(source.columns, values, {}, outcome);
        return gaveAll(writer, outcome) ? 0 : 1;
    }

    std::istream& in = *source.in;
    in.clear();
    in.seekg(0);
    CsvReader reader(in, source.text);
    const char delimiter = reader.delimiter();
    std::vector<std::string> row;
    reader.next(row); // the header, seen already
    const VariantColumns columns(source.columns);
    const auto* csv = dynamic_cast<const CsvResultWriter*>(&writer);
    const RowMaker rows{source, columns, writer, decimalAfter(delimiter),
                        csv && csv->delimiter() == delimiter};
    std::size_t failed = 0;
    if (jobs <= 1) {
        std::string text;
        while (reader.next(row)) {
            text.clear();
            failed += rows.make(text, row, reader.line(), reader.tooLong(), reader.unclosedQuote(),
                                reader.raw())
                          ? 0
                          : 1;
            writer.writeRow(text);
        }
    } else if (!reader.atEnd()) {
        // The rows are independent: this thread cuts the table into blocks
        // of whole records, which are read and calculated side by side and
        // written in turn.
        const std::size_t line = reader.nextLine();
        RecordBlocks blocks(in, source.text, delimiter, afterLines(in, 0, line - 1), line, sizes);
        OrderedPipeline<TableBlock> pipeline(
            std::min({jobs, availableProcessors(), mostThreads}), 1,
            [&](TableBlock& b) { b.make(rows, source.text, delimiter); },
            [&](TableBlock& b) {
                failed += b.failed;
                b.handOn(writer);
            });
        for (;;) {
            // A block that went through before: its storage taken up again.
            // Where the output has failed, this throws, and reading stops.
            TableBlock& b = pipeline.next();
            if (!blocks.next(b.records)) {
                break; // an empty block, which makes no rows
            }
        }
        pipeline.finish();
    }
    if (in.bad()) {
        throw UsageFailure{"файл " + files::quoted(source.path) + " не удалось дочитать"};
    }
    return failed;
}

} // namespace rudder::cli
