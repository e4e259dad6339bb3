#include "cli/variants.h"

#include "core/messages.h"
#include "core/text_match.h"

#include <algorithm>
#include <utility>

namespace rudder::cli {

namespace {

// "ячейка", "ячейки" or "ячеек", as the number before it asks.
std::string_view cellsWord(std::size_t n) {
    if (n % 10 == 1 && n % 100 != 11) {
        return "ячейка";
    }
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) {
        return "ячейки";
    }
    return "ячеек";
}

std::string choiceError(std::string_view column, std::string_view text, std::string_view accepted) {
    return "Столбец «" + std::string(column) + "»: значение «" + std::string(text)
           + "» не распознано; допустимы " + std::string(accepted) + ".";
}

} // namespace

std::array<float, 9> resultValues(const RudderLoads& loads) {
    std::array<float, 9> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = resultValue(loads, resultFields[i]);
    }
    return values;
}

// The outcome of one run of the calculation, its errors in words.
VariantOutcome evaluate(const Design& design, char decimalSeparator, RunOutcome* whole) {
    VariantOutcome out;
    try {
        const RunOutcome run = runCalculation(design, decimalSeparator);
        if (whole) {
            *whole = run;
        }
        if (run.check == InputCheck::Ok) {
            // A batch takes the design whole: its stock's [τ] is read as
            // every field, and a bad one fails the design as any would.
            const Field stock = Field::allowableShearStress;
            out.allowableShearStress = readFieldValue(stock, design.text(stock), decimalSeparator);
            out.loads = run.loads();
            out.input = run.input;
        } else {
            out.error = rangeMessage(run.check);
        }
    } catch (const FieldError& e) {
        out.error = fieldErrorMessage(e.field(), e.fault());
    } catch (const CalculationError& e) {
        out.error = calculationErrorMessage(e);
    }
    return out;
}

VariantColumns::VariantColumns(const std::vector<std::string>& header) : roles_(header.size()) {
    // The known names folded, each with the role it gives.
    static const std::vector<std::pair<std::string, Column>> known = [] {
        std::vector<std::pair<std::string, Column>> names;
        names.reserve(allFields.size() + 3);
        for (const FieldFacts& f : allFields) {
            names.emplace_back(foldedCase(f.key), Column{Role::Input, f.field});
        }
        names.emplace_back(foldedCase(placementChoice.key), Column{Role::Placement});
        names.emplace_back(foldedCase(shipClassChoice.key), Column{Role::ShipClass});
        names.emplace_back(foldedCase(aboveWaterChoice.key), Column{Role::AboveWater});
        return names;
    }();
    std::vector<bool> seen(known.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = foldedCase(trimmed(header[i]));
        const auto match = std::find_if(known.begin(), known.end(),
                                        [&name](const auto& k) { return k.first == name; });
        if (match == known.end()) {
            continue;
        }
        const auto k = static_cast<std::size_t>(match - known.begin());
        if (seen[k]) {
            if (repeated_.empty()) {
                repeated_ = trimmed(header[i]);
            }
            continue;
        }
        seen[k] = true;
        roles_[i] = match->second;
        // [τ] alone makes no design to calculate.
        if (match->second.role == Role::Input
            && facts(match->second.field).window == FieldWindow::Main) {
            namesAnyInput_ = true;
        }
    }
}

// A cell that is one of the spellings exactly, as nearly every cell of a
// table is: found without folding the case of every spelling for it.
template <typename T, std::size_t N>
std::optional<T> exactChoice(const Choice<T, N>& choice, std::string_view text) {
    for (const ChoiceSpelling<T>& s : choice.spellings) {
        if (s.word == text
            || std::find(s.aliases.begin(), s.aliases.end(), text) != s.aliases.end()) {
            return s.value;
        }
    }
    return std::nullopt;
}

// The cell's choice into the design, or why it is none.
template <typename T, std::size_t N>
std::string readChoice(const Choice<T, N>& choice, const std::string& text, T& into) {
    if (!text.empty()) {
        if (const std::optional<T> value = exactChoice(choice, text)) {
            into = *value;
            return {};
        }
    }
    if (const std::optional<T> value = choiceFromText(choice, text)) {
        into = *value;
        return {};
    }
    return choiceError(choice.key, text, acceptedSpellings(choice));
}

std::string VariantColumns::readDesign(const std::vector<std::string>& row, Design& design) const {
    const std::size_t n = std::min(row.size(), roles_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& text = row[i];
        std::string error;
        switch (roles_[i].role) {
        case Role::PassThrough:
            break;
        case Role::Input:
            design.text(roles_[i].field) = text;
            break;
        case Role::Placement:
            error = readChoice(placementChoice, text, design.placement);
            break;
        case Role::ShipClass:
            error = readChoice(shipClassChoice, text, design.shipClass);
            break;
        case Role::AboveWater:
            error = readChoice(aboveWaterChoice, text, design.aboveWater);
            break;
        }
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

VariantOutcome VariantColumns::evaluate(const std::vector<std::string>& row,
                                        char decimalSeparator) const {
    // Cells that do not line up with the header would be read under other
    // columns' names, or a missing choice taken for the start one.
    if (row.size() != roles_.size()) {
        return {std::nullopt,
                "В строке " + std::to_string(row.size()) + " " + std::string(cellsWord(row.size()))
                    + ", в заголовке " + std::to_string(roles_.size()) + ".",
                {}};
    }
    // One design to a thread, made afresh for each row but for the storage
    // of its texts, which a row's cells fit.
    thread_local Design design;
    for (const FieldFacts& f : allFields) {
        design.text(f.field) = f.start;
    }
    design.placement = placementChoice.start;
    design.shipClass = shipClassChoice.start;
    design.aboveWater = aboveWaterChoice.start;
    if (std::string error = readDesign(row, design); !error.empty()) {
        return {std::nullopt, std::move(error), {}};
    }
    return rudder::cli::evaluate(design, decimalSeparator);
}

} // namespace rudder::cli
