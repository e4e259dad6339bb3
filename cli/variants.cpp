#include "variants.h"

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
    // The known names folded, each with the role it gives.
    static const std::vector<std::pair<std::string, Column>> known = [] {
        std::vector<std::pair<std::string, Column>> names;
        for (const Field f : recordOrder) {
            names.emplace_back(folded(fieldKey(f)), Column{Role::Input, f});
        }
        names.emplace_back("placement", Column{Role::Placement});
        names.emplace_back("shipclass", Column{Role::ShipClass});
        names.emplace_back("abovewater", Column{Role::AboveWater});
        return names;
    }();
    std::vector<bool> seen(known.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = folded(trimmed(header[i]));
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
        if (match->second.role == Role::Input) {
            cells_[static_cast<std::size_t>(match->second.field)] = static_cast<int>(i);
            namesAnyInput_ = true;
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
    // Cells that do not line up with the header would be read under other
    // columns' names, or a missing choice taken for the start one.
    if (row.size() != roles_.size()) {
        return {std::nullopt,
                "В строке " + std::to_string(row.size()) + " " + std::string(cellsWord(row.size()))
                    + ", в заголовке " + std::to_string(roles_.size()) + ".",
                {}};
    }
    Design choices; // only its choices: the texts are read from the row itself
    if (std::string error = readChoices(row, choices); !error.empty()) {
        return {std::nullopt, std::move(error), {}};
    }
    RowSource source(row, cells_, choices);
    return evaluateRun([&] { return runCalculation(source, decimalSeparator); });
}

} // namespace rudder::cli
