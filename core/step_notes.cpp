#include "core/step_notes.h"

#include "core/choices.h"
#include "core/number_text.h"
#include "core/rules.h"
#include "core/step_note_rows.h"

#include <charconv>
#include <cstddef>
#include <optional>

namespace rudder {

namespace {

// The stored value of every quantity, by name.
struct StoredValue {
    std::string_view name;
    double (*of)(const LoadSteps&);
};
#define RUDDER_STEP_VALUE(name, ...) {#name, [](const LoadSteps& s) { return double(s.name); }},
#define RUDDER_LOAD_VALUE(name, ...) {#name, nullptr},
constexpr StoredValue storedValues[] = {
    RUDDER_QUANTITIES(RUDDER_STEP_VALUE, RUDDER_STEP_VALUE, RUDDER_STEP_VALUE, RUDDER_LOAD_VALUE)};
#undef RUDDER_STEP_VALUE
#undef RUDDER_LOAD_VALUE

const Symbol alphaSymbol{"α", ""};
const Symbol alphaESymbol{"α", "зап"};

class Writer {
public:
    Writer(const RudderInput& input, const LoadSteps& steps, char separator)
        : input_(input), steps_(steps), separator_(separator) {}

    std::string number(double value) const {
        return formatSingle(static_cast<float>(value), separator_);
    }

    // A rule's constant as a formula writes it: its shortest decimal.
    std::string constant(double value) const {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
        return constant(std::string_view(buffer, static_cast<std::size_t>(end.ptr - buffer)));
    }

    // A constant of a formula, with the locale's separator.
    std::string constant(std::string_view text) const {
        std::string out(text);
        for (char& c : out) {
            if (c == '.') {
                c = separator_;
            }
        }
        return out;
    }

    // The symbol and the value of an operand of a formula.
    std::optional<std::pair<Symbol, double>> operand(std::string_view name) const {
        if (name == "alpha") {
            return std::pair{alphaSymbol, double(designAngles.ahead)};
        }
        if (name == "alphaE") {
            return std::pair{alphaESymbol, double(designAngles.emergency)};
        }
        if (const std::optional<Field> f = fieldFromKey(name)) {
            return std::pair{facts(*f).symbol, double(fieldMember(input_, *f))};
        }
        for (const ResultFacts& r : resultFields) {
            if (r.key == name) {
                return std::pair{r.symbol, double(resultValue(steps_.loads, r))};
            }
        }
        for (const StoredValue& v : storedValues) {
            if (v.name == name && v.of) {
                return std::pair{stepNote(name)->symbol, v.of(steps_)};
            }
        }
        return std::nullopt;
    }

    double value(std::string_view name) const { return operand(name)->second; }

    int placementFactor() const {
        return input_.placement == RudderPlacement::Side ? rules::sidePlacementFactor
                                                         : rules::centrePlanePlacementFactor;
    }

    // The formula in symbols (numbers false) or with the numbers put in.
    DisplayLine line(std::string_view formula, bool numbers) const {
        DisplayLine out;
        const auto add = [&out](TextRun::Kind kind, std::string_view text) {
            if (!out.empty() && out.back().kind == kind) {
                out.back().text += text;
            } else {
                out.push_back({kind, std::string(text)});
            }
        };
        const auto plain = [&add](std::string_view text) { add(TextRun::Kind::Plain, text); };
        std::size_t i = 0;
        while (i < formula.size()) {
            const char c = formula[i];
            if (c == '{') {
                const std::size_t close = formula.find('}', i);
                const std::string_view name = formula.substr(i + 1, close - i - 1);
                i = close + 1;
                if (name == "pf") {
                    plain(std::to_string(placementFactor()));
                    continue;
                }
                if (name.front() == '=') {
                    plain(constant(ruleConstantValue(name.substr(1))));
                    continue;
                }
                const auto [symbol, value] = *operand(name);
                if (!numbers) {
                    plain(symbol.letter);
                    if (!symbol.subscript.empty()) {
                        add(TextRun::Kind::Subscript, symbol.subscript);
                    }
                } else if (value < 0) {
                    // Appended, not "(" + text: GCC 12 warns falsely of an
                    // overlapping copy in operator+ of a literal and a string.
                    std::string bracketed(1, '(');
                    bracketed += number(value);
                    bracketed += ')';
                    plain(bracketed);
                } else {
                    plain(number(value));
                }
            } else if (c == '^') {
                // A power: its exponent is a digit, {pf} or a bracket.
                std::size_t end = i + 2;
                std::string exponent(formula.substr(i + 1, 1));
                if (formula[i + 1] == '(') {
                    end = formula.find(')', i) + 1;
                    exponent = formula.substr(i + 2, end - i - 3);
                } else if (formula[i + 1] == '{') {
                    end = formula.find('}', i) + 1;
                    exponent = std::to_string(placementFactor());
                }
                add(TextRun::Kind::Superscript, exponent);
                i = end;
            } else if (formula.compare(i, 5, "sqrt(") == 0) {
                plain("√(");
                i += 5;
            } else if (c == '*') {
                plain("·");
                ++i;
            } else if (c == '-') {
                plain("−");
                ++i;
            } else if ((c >= '0' && c <= '9') || c == '.') {
                std::size_t end = i;
                while (end < formula.size()
                       && ((formula[end] >= '0' && formula[end] <= '9') || formula[end] == '.')) {
                    ++end;
                }
                plain(constant(formula.substr(i, end - i)));
                i = end;
            } else {
                plain(formula.substr(i, 1));
                ++i;
            }
        }
        return out;
    }

    static bool isCorrection(std::string_view name) {
        return name == "wakeCorrection" || name == "wakeCorrectionE";
    }
    float froudeFor(std::string_view correction) const {
        return correction == "wakeCorrection" ? steps_.froude : steps_.froudeE;
    }
    // A wake correction below the threshold is 0 by its rule, not by its
    // formula; the threshold compared is the single, as in the chain.
    bool computed(const StepNote& s) const {
        return !s.formula.empty()
               && !(isCorrection(s.name) && froudeFor(s.name) < rules::froudeThreshold);
    }

    // Which rule chose a step's value, and why; empty for a computed step.
    std::string rule(std::string_view name) const {
        if (isCorrection(name)) {
            const float froude = froudeFor(name);
            const std::string fr =
                (name == "wakeCorrection" ? "Fr = " : "Frзап = ") + number(froude);
            const std::string threshold = constant(rules::froudeThresholdValue);
            return froude < rules::froudeThreshold
                       ? fr + " < " + threshold + ": поправка не вводится"
                       : fr + " ≥ " + threshold + ": поправка вводится";
        }
        if (name == "kClass") {
            const std::string shipClass(spellingOf(shipClassChoice, input_.shipClass).russian);
            const std::string surface =
                input_.aboveWater ? "руль выступает над водой" : "руль не выступает над водой";
            return "класс " + shipClass + ", " + surface
                   + (steps_.kClass != rules::wholeClassFactor
                          ? ": сила уменьшается"
                          : ": сила не уменьшается; уменьшается она только для классов Р и Л "
                            "с рулем, выступающим над водой");
        }
        if (name == "wake") {
            // The power of δ and the divisor of 0.16 are the placement factor.
            const std::string placement(spellingOf(placementChoice, input_.placement).russian);
            const std::string delta(facts(Field::z).symbol.letter);
            const std::string divisor = constant(rules::wakeHullFactor) + " делится на "
                                        + std::to_string(placementFactor());
            return input_.placement == RudderPlacement::Side
                       ? "руль " + placement + ": у борта попутный поток слабее, чем в ДП, поэтому "
                             + delta + " берется во второй степени, а " + divisor
                       : "руль " + placement
                             + ": в ДП попутный поток сильнее, чем у борта, поэтому " + delta
                             + " берется в первой степени, а " + divisor;
        }
        if (name == "kLength") {
            const std::string metres(fieldUnit(Field::L));
            const std::string length = std::string(facts(Field::L).symbol.letter) + " = "
                                       + number(input_.L) + " " + metres;
            const std::string limit = number(rules::longShipLength) + " " + metres;
            return input_.L >= rules::longShipLength ? length + " ≥ " + limit
                                                     : length + " < " + limit;
        }
        return {};
    }

private:
    const RudderInput& input_;
    const LoadSteps& steps_;
    char separator_;
};

} // namespace

const std::array<NoteStage, 5> noteStages = {{
    {"cy0", "Коэффициенты руля на переднем и заднем ходу"},
    {"thrust", "Гребной винт и корпус на переднем ходу"},
    {"forceAhead", "Передний ход"},
    {"halfWake", "Задний ход"},
    {"cy0E", "Запасной привод"},
}};

std::vector<NoteStep> noteSteps(const RudderInput& input, const LoadSteps& steps,
                                char decimalSeparator) {
    const Writer write(input, steps, decimalSeparator);
    std::vector<NoteStep> out;
    out.reserve(stepNoteRows().size());
    int number = 0;
    for (const StepNote& s : stepNoteRows()) {
        NoteStep step;
        step.number = ++number;
        step.name = s.name;
        step.title = s.title;
        step.symbol = {{TextRun::Kind::Plain, std::string(s.symbol.letter)}};
        if (!s.symbol.subscript.empty()) {
            step.symbol.push_back({TextRun::Kind::Subscript, std::string(s.symbol.subscript)});
        }
        step.rule = write.rule(s.name);
        const double value = write.value(s.name);
        if (write.computed(s)) {
            step.formula = write.line(s.formula, false);
            step.numbers = write.line(s.formula, true);
        }
        step.result = {{TextRun::Kind::Plain, write.number(value)}};
        if (!s.unit.empty()) {
            // Appended a piece at a time: GCC 12 warns falsely of an
            // overlapping copy in operator+ of a literal and a string.
            step.result.front().text += ' ';
            step.result.front().text += s.unit;
        }
        out.push_back(std::move(step));
    }
    return out;
}

std::string plainText(const DisplayLine& line) {
    std::string out;
    for (const TextRun& run : line) {
        out += run.kind == TextRun::Kind::Superscript ? "^" + run.text : run.text;
    }
    return out;
}

} // namespace rudder
