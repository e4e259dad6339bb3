#include "variants.h"

#include "csv_reader.h"
#include "messages.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace rudder::cli {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Lower case for ASCII and the Russian alphabet in UTF-8 (А-Я, Ё); other
// bytes are left as they are.
std::string folded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0U;
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c + ('a' - 'A')));
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) { // А-П
            out.push_back('\xD0');
            out.push_back(static_cast<char>(next + 0x20));
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) { // Р-Я
            out.push_back('\xD1');
            out.push_back(static_cast<char>(next - 0x20));
            ++i;
        } else if (c == 0xD0 && next == 0x81) { // Ё
            out.append("\xD1\x91");
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

template <typename T, std::size_t N>
std::optional<T> lookUp(std::string_view text,
                        const std::array<std::pair<std::string_view, T>, N>& words, T empty) {
    const std::string_view bare = trimmed(text);
    if (bare.empty()) {
        return empty;
    }
    for (const auto& [word, value] : words) { // the usual spelling, at no cost
        if (bare == word) {
            return value;
        }
    }
    const std::string key = folded(bare);
    for (const auto& [word, value] : words) {
        if (key == word) {
            return value;
        }
    }
    return std::nullopt;
}

std::string choiceError(std::string_view column, std::string_view text, std::string_view accepted) {
    return "Столбец «" + std::string(column) + "»: значение «" + std::string(text)
           + "» не распознано; допустимы " + std::string(accepted) + ".";
}

} // namespace

std::array<float, 9> resultValues(const RudderLoads& loads) {
    const CaseLoads& a = loads[LoadCase::Ahead];
    const CaseLoads& s = loads[LoadCase::Astern];
    const CaseLoads& e = loads[LoadCase::Emergency];
    return {a.force, a.arm, a.moment, s.force, s.arm, s.moment, e.force, e.arm, e.moment};
}

VariantOutcome evaluateRun(const std::function<RunOutcome()>& calculation);

VariantOutcome evaluate(const Design& design, char decimalSeparator) {
    return evaluateRun([&] { return runDesign(design, decimalSeparator); });
}

// The outcome of one run of the calculation, its errors in words.
VariantOutcome evaluateRun(const std::function<RunOutcome()>& calculation) {
    VariantOutcome out;
    try {
        const RunOutcome run = calculation();
        if (run.check == InputCheck::Ok) {
            out.loads = run.loads;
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

// The words are kept folded to lower case.
std::optional<RudderPlacement> placementFromText(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, RudderPlacement>, 5> words = {{
        {"side", RudderPlacement::Side},
        {"бортовой", RudderPlacement::Side},
        {"centre-plane", RudderPlacement::CentrePlane},
        {"center-plane", RudderPlacement::CentrePlane},
        {"дп", RudderPlacement::CentrePlane},
    }};
    return lookUp(text, words, RudderPlacement::Side);
}

std::optional<ShipClass> shipClassFromText(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, ShipClass>, 8> words = {{
        {"o", ShipClass::O},
        {"о", ShipClass::O},
        {"m", ShipClass::M},
        {"м", ShipClass::M},
        {"p", ShipClass::P},
        {"р", ShipClass::P},
        {"l", ShipClass::L},
        {"л", ShipClass::L},
    }};
    return lookUp(text, words, ShipClass::O);
}

std::optional<bool> aboveWaterFromText(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, bool>, 6> words = {{
        {"1", true},
        {"true", true},
        {"да", true},
        {"0", false},
        {"false", false},
        {"нет", false},
    }};
    return lookUp(text, words, false);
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
                cells_[static_cast<std::size_t>(*f)] = static_cast<int>(i);
                seen = true;
                namesAnyInput_ = true;
            }
        } else if (name == "placement" && !std::exchange(placement, true)) {
            roles_[i].role = Role::Placement;
        } else if (name == "shipClass" && !std::exchange(shipClass, true)) {
            roles_[i].role = Role::ShipClass;
        } else if (name == "aboveWater" && !std::exchange(aboveWater, true)) {
            roles_[i].role = Role::AboveWater;
        }
    }
}

std::string VariantColumns::readChoices(const std::vector<std::string>& row, Design& design) const {
    const std::size_t n = std::min(row.size(), roles_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& text = row[i];
        switch (roles_[i].role) {
        case Role::PassThrough:
        case Role::Input:
            break;
        case Role::Placement:
            if (const auto p = placementFromText(text)) {
                design.placement = *p;
            } else {
                return choiceError("placement", text, "side, centre-plane, бортовой, ДП");
            }
            break;
        case Role::ShipClass:
            if (const auto c = shipClassFromText(text)) {
                design.shipClass = *c;
            } else {
                return choiceError("shipClass", text, "O, M, P, L");
            }
            break;
        case Role::AboveWater:
            if (const auto a = aboveWaterFromText(text)) {
                design.aboveWater = *a;
            } else {
                return choiceError("aboveWater", text, "1, 0, true, false, да, нет");
            }
            break;
        }
    }
    return {};
}

// The row's cells as the calculation asks for them, each when its turn comes.
class VariantColumns::RowSource : public InputSource {
public:
    RowSource(const std::vector<std::string>& row, const std::array<int, 15>& cells,
              const Design& choices)
        : row_(row), cells_(cells), choices_(choices) {}

    std::string text(Field f) override {
        const int cell = cells_[static_cast<std::size_t>(f)];
        return cell >= 0 && static_cast<std::size_t>(cell) < row_.size()
                   ? row_[static_cast<std::size_t>(cell)]
                   : std::string();
    }
    RudderPlacement placement() override { return choices_.placement; }
    ShipClass shipClass() override { return choices_.shipClass; }
    bool aboveWater() override { return choices_.aboveWater; }

private:
    const std::vector<std::string>& row_;
    const std::array<int, 15>& cells_;
    const Design& choices_;
};

VariantOutcome VariantColumns::evaluate(const std::vector<std::string>& row,
                                        char decimalSeparator) const {
    if (row.size() > roles_.size()) {
        return {std::nullopt,
                "Полей в строке больше, чем столбцов в заголовке: " + std::to_string(row.size())
                    + " вместо " + std::to_string(roles_.size()) + ".",
                {}};
    }
    Design choices; // only its choices: the texts are read from the row itself
    if (std::string error = readChoices(row, choices); !error.empty()) {
        return {std::nullopt, std::move(error), {}};
    }
    RowSource source(row, cells_, choices);
    return evaluateRun([&] { return runCalculation(source, decimalSeparator); });
}

std::string tooLongRowMessage() {
    return "Строка длиннее " + std::to_string(CsvReader::maxRecordBytes / 1024 / 1024)
           + " МиБ (незакрытая кавычка?); она не прочитана.";
}

} // namespace rudder::cli
