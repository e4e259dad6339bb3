#include "variants.h"

#include "csv_reader.h"
#include "messages.h"
#include "text_match.h"

#include <algorithm>
#include <utility>

namespace rudder::cli {

namespace {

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
    bool placement = false;
    bool shipClass = false;
    bool aboveWater = false;
    std::array<bool, 15> inputs{};
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimmed(header[i]);
        if (const std::optional<Field> f = fieldFromKey(name)) {
            bool& seen = inputs[static_cast<std::size_t>(*f)];
            if (!seen) {
                roles_[i] = {Role::Input, *f};
                seen = true;
                namesAnyInput_ = true;
            }
        } else if (name == placementChoice.key && !std::exchange(placement, true)) {
            roles_[i].role = Role::Placement;
        } else if (name == shipClassChoice.key && !std::exchange(shipClass, true)) {
            roles_[i].role = Role::ShipClass;
        } else if (name == aboveWaterChoice.key && !std::exchange(aboveWater, true)) {
            roles_[i].role = Role::AboveWater;
        }
    }
}

// The cell's choice into the design, or why it is none.
template <typename T, std::size_t N>
std::string readChoice(const Choice<T, N>& choice, const std::string& text, T& into) {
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
    if (row.size() > roles_.size()) {
        return {std::nullopt,
                "Полей в строке больше, чем столбцов в заголовке: " + std::to_string(row.size())
                    + " вместо " + std::to_string(roles_.size()) + ".",
                {}};
    }
    Design design;
    if (std::string error = readDesign(row, design); !error.empty()) {
        return {std::nullopt, std::move(error), {}};
    }
    return rudder::cli::evaluate(design, decimalSeparator);
}

std::string tooLongRowMessage() {
    return "Строка длиннее " + std::to_string(CsvReader::maxRecordBytes / 1024 / 1024)
           + " МиБ (незакрытая кавычка?); она не прочитана.";
}

} // namespace rudder::cli
