#pragma once

// A variants table: one design per row, its columns named by a header. The
// input keys of the design file (V, N ... xi, allowableShearStress) and
// placement, shipClass, aboveWater are read, and so are the title page's
// (institution, student ... year) for the row's note; every other column is
// carried along untouched. The title page's columns go into the results as
// carried columns do. Each row is calculated exactly as "Вычислить" calculates the
// same texts in the window.

#include "core/calculation_run.h"
#include "core/stock_sizing.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rudder::cli {

// The nine results in the order they are written, after the input columns,
// and the column of the reason a row has none.
inline constexpr std::array<std::string_view, 9> resultColumns = [] {
    std::array<std::string_view, 9> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = resultFields[i].key;
    }
    return keys;
}();
inline constexpr std::string_view errorColumn = "error";
// The slips of a row's inputs (plausibilityWarnings), after the results;
// empty for a sound row, which keeps its results and its status.
inline constexpr std::string_view warningColumn = "warning";

// What --stock adds after the nine results: the stock and the steering gear
// as the diagram window sizes them.
struct StockColumn {
    std::string_view key;
    std::string_view unit;
};
inline constexpr std::array<StockColumn, 4> stockColumns = {{
    {"largestMoment", "Н·м"}, // over going ahead and astern
    {"stockDiameter", "мм"},
    {"mainGearPower", "Вт"},
    {"auxiliaryGearPower", "Вт"},
}};

// The four figures in the order of stockColumns, as sizeStock gives them.
std::array<double, 4> stockValues(const StockSizing& stock);

// The nine values in the order of resultColumns.
std::array<float, 9> resultValues(const RudderLoads& loads);

// What one design gave: the loads, or one line of Russian saying why not.
struct VariantOutcome {
    std::optional<RudderLoads> loads;
    std::string error;
    RudderInput input;              // as read, when there are loads
    float allowableShearStress = 0; // [τ], read as well, when there are loads
    // The separator the row's numbers were read with, for the numbers of
    // its warnings.
    char decimalSeparator = '.';
    // Only where the stock was asked for (addStock) and could be sized.
    std::optional<StockSizing> stock;
};

// The stock and the gear of an outcome with loads, by the diagram window's
// own code; a fault on the way over the angles leaves the loads, no stock,
// and the fault in error.
void addStock(VariantOutcome& outcome);

// The warnings of an outcome with loads in one line; empty for none.
std::string warningText(const VariantOutcome& outcome, char decimalSeparator);

// With `whole`, the run itself as well, every quantity it stored.
VariantOutcome evaluate(const Design& design, char decimalSeparator, RunOutcome* whole = nullptr);

class VariantColumns {
public:
    // The known names (the input keys, placement, shipClass, aboveWater)
    // are matched in any case, after spaces of any kind around them are
    // dropped: no two of them differ in case alone. Every other column is
    // carried along, unless it looks like a known name misspelt.
    explicit VariantColumns(const std::vector<std::string>& header);

    // A table of answers: the same, but a column named as one of the nine
    // results or of stockColumns is an answer, and answerIndex tells which.
    struct Answers {};
    VariantColumns(const std::vector<std::string>& header, Answers);
    // For each column, which answer it holds: 0 to 8 in resultColumns, 9 to
    // 12 in stockColumns; -1 for none.
    const std::vector<int>& answerIndex() const { return answers_; }

    std::size_t size() const { return roles_.size(); }
    bool namesAnyInput() const { return namesAnyInput_; }
    // A name that the header gives twice, as the second one is written;
    // empty when none is.
    const std::string& repeated() const { return repeated_; }
    // Why the header cannot be read, in words that follow "в заголовке
    // файла …"; empty when it can. A known name given twice; a name that is
    // a known one but for case, '_', '-' and spaces, or but for one slip
    // (a letter changed, added or dropped, two neighbours swapped) where the
    // known one has five letters or more ("Ship_Class", "placment"), which
    // would leave the column it means missing; a carried name that a
    // result has, or that another carried column has, which would stand
    // twice in a row of the results; a byte order mark, which belongs at
    // the start of the file alone.
    const std::string& fault() const { return fault_; }

    // One row: the design its columns give, calculated. A missing column is
    // an empty text; a row with another number of cells than the header, a
    // choice that is none of the accepted words, or a number with the
    // other decimal separator or grouped digits ("600.000", "600 000" under
    // decimal commas), has no results. Spaces of any kind around a number
    // are dropped.
    VariantOutcome evaluate(const std::vector<std::string>& row, char decimalSeparator) const;

    // The design a row gives, its title page too, not yet calculated; or
    // none, and error says why, in the words evaluate() has.
    std::optional<Design> rowDesign(const std::vector<std::string>& row, char decimalSeparator,
                                    std::string& error) const;

private:
    enum class Role { PassThrough, Input, Placement, ShipClass, AboveWater, Title };
    struct Column {
        Role role = Role::PassThrough;
        Field field = Field::V;
        TitleField title = TitleField::institution;
    };

    // The row into design, every field from its start; why it cannot be.
    std::string fill(const std::vector<std::string>& row, Design& design,
                     char decimalSeparator) const;

    // The row's texts and choices into design; the message of a choice that
    // is none of its spellings.
    std::string readDesign(const std::vector<std::string>& row, Design& design,
                           char decimalSeparator) const;

    void readHeader(const std::vector<std::string>& header, bool answers);

    std::vector<Column> roles_;
    std::vector<int> answers_;
    bool namesAnyInput_ = false;
    std::string repeated_;
    std::string fault_;
};

} // namespace rudder::cli
