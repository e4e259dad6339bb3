#include "core/step_notes.h"

#include "core/choices.h"
#include "core/number_text.h"
#include "core/rules.h"

#include <charconv>
#include <cstddef>
#include <optional>

namespace rudder {

namespace {

// The rows of the nine results leave their symbol and unit, and their title
// where the note words it as the window does, to resultFields, so that the
// note cannot call a result otherwise than the window; the note's force is
// named more briefly.
constexpr std::array<StepNote, 41> withResultFacts(std::array<StepNote, 41> notes) {
    for (StepNote& n : notes) {
        for (const ResultFacts& r : resultFields) {
            if (n.name == r.key) {
                n.title = n.title.empty() ? r.caption : n.title;
                n.symbol = r.symbol;
                n.unit = r.unit;
            }
        }
    }
    return notes;
}

// The speeds and the power of the other cases are the ship's speed and the
// diesel's power, under their letters and in their units; a thrust is a force.
constexpr std::string_view speed = facts(Field::V).symbol.letter;
constexpr std::string_view speedUnit = facts(Field::V).unit;
constexpr std::string_view power = facts(Field::N).symbol.letter;
constexpr std::string_view powerUnit = facts(Field::N).unit;

// clang-format off
constexpr std::array<StepNote, 41> stepNotes = withResultFacts({{
    {"cy0", "Коэффициент подъемной силы руля", {"C", "y0"}, "",
     "{J} * {=liftSlope} * {alpha} / ({J} + 2)"},
    {"cn", "Коэффициент нормальной силы", {"C", "n"}, "", "({alpha}^3 / 2 + 1) * {cy0}"},
    {"thrust", "Упор гребного винта", {"P", "e"}, forceUnit, "{N} * {hv} * {hval} / {V}"},
    {"froude", "Число Фруда", {"Fr", ""}, "", "{V} / sqrt({L} * {=gravity})"},
    {"wakeCorrection", "Поправка попутного потока на число Фруда", {"Δψ", ""}, "",
     "({froude} - {=froudeThreshold}) * ({z} * {=wakeCorrectionFactor})"},
    {"volume", "Объемное водоизмещение", {"∇", ""}, "м³", "{L} * {z} * {B} * {T}"},
    {"wakeRoot", "Корень из отношения водоизмещения к высоте руля", {"R", "∇"}, "",
     "sqrt({volume}^(1/3) / {H})"},
    {"wake", "Коэффициент попутного потока", {"ψ", ""}, "",
     "{z}^{pf} * ({=wakeHullFactor} / {pf}) * {wakeRoot} + {=wakeAddend} - {wakeCorrection}"},
    {"advanceSpeed", "Скорость набегающего на винт потока", {speed, "p"}, speedUnit,
     "(1 - {wake}) * {V}"},
    {"sigma", "Коэффициент нагрузки гребного винта по упору", {"σ", "p"}, "",
     "({thrust} * {=thrustLoadingFactor}) / ({advanceSpeed}^2 * ({Dv}^2 * {=thrustLoadingDivisor}))"},
    {"kSigma", "Коэффициент влияния гребного винта", {"k", "σ"}, "",
     "({Dv} / {H}) * ({sigma} * {=raceLoadingFactor} + sqrt({sigma} + 1) * {=raceRootFactor} - {=raceRootLess}) + 1"},
    {"kWake", "Коэффициент влияния попутного потока", {"k", "ψ"}, "", "(1 - {wake})^2"},
    {"kClass", "Коэффициент класса судна", {"k", "кл"}, "", ""},
    {"kLength", "Коэффициент длины судна", {"k", "L"}, "", ""},
    {"forceAhead", "Нормальная сила на пере руля", {}, {},
     "{V}^2 * {=waterDensity} / 2 * {cn} * {Fp} * {kSigma} * {kWake} * {kClass} * {kLength}"},
    {"x0", "Положение центра давления расчетного сечения", {"x", "0"}, "",
     "({=sectionReference} - {xi}) * {=sectionShift} + {=centreAtNoAngle}"},
    {"xCp", "Положение центра давления", {"x", "цд"}, "", "sin({alpha})^2 * {=centreRise} / {cn} + {x0}"},
    {"armAhead", {}, {}, {}, "({xCp} - {K}) * {br}"},
    {"momentAhead", {}, {}, {}, "{forceAhead} * {armAhead}"},
    {"halfWake", "Попутный поток на заднем ходу", {"ψ", "з"}, "", "{wake} * {=asternWakeFactor}"},
    {"kWakeAstern", "Коэффициент влияния попутного потока", {"k", "ψз"}, "",
     "(1 - {halfWake})^2"},
    {"speedAstern", "Скорость заднего хода", {speed, "з"}, speedUnit, "{V} * {=asternSpeedFactor}"},
    {"forceAstern", "Нормальная сила на пере руля", {}, {},
     "{speedAstern}^2 * {=waterDensity} / 2 * {cn} * {Fp} * {kWakeAstern} * {kClass} * {kLength}"},
    {"armAstern", {}, {}, {}, "({xCp} + {K} - 1) * {br}"},
    {"momentAstern", {}, {}, {},
     "{armAstern} * {forceAstern}"},
    {"cy0E", "Коэффициент подъемной силы руля", {"C", "y0зап"}, "",
     "{J} * {=liftSlope} * {alphaE} / ({J} + 2)"},
    {"cnE", "Коэффициент нормальной силы", {"C", "nзап"}, "", "({alphaE}^3 / 2 + 1) * {cy0E}"},
    {"speedEmergency", "Скорость при запасном приводе", {speed, "зап"}, speedUnit, "{V} * {=emergencySpeedFactor}"},
    {"powerEmergency", "Мощность при запасном приводе", {power, "зап"}, powerUnit,
     "({speedEmergency} / {V})^3 * {N}"},
    {"thrustE", "Упор гребного винта", {"P", "eзап"}, forceUnit,
     "{hv} * {powerEmergency} * {hval} / {speedEmergency}"},
    {"froudeE", "Число Фруда", {"Fr", "зап"}, "", "{speedEmergency} / sqrt({L} * {=gravity})"},
    {"wakeCorrectionE", "Поправка попутного потока на число Фруда", {"Δψ", "зап"}, "",
     "({froudeE} - {=froudeThreshold}) * ({z} * {=wakeCorrectionFactor})"},
    {"wakeE", "Коэффициент попутного потока", {"ψ", "зап"}, "",
     "{wakeCorrection} + {wake} + {wakeCorrectionE}"},
    {"advanceSpeedE", "Скорость набегающего на винт потока", {speed, "pзап"}, speedUnit,
     "(1 - {wakeE}) * {speedEmergency}"},
    {"sigmaE", "Коэффициент нагрузки гребного винта по упору", {"σ", "pзап"}, "",
     "({thrustE} * {=thrustLoadingFactor}) / ({advanceSpeedE}^2 * ({Dv}^2 * {=thrustLoadingDivisor}))"},
    {"kSigmaE", "Коэффициент влияния гребного винта", {"k", "σзап"}, "",
     "({Dv} / {H}) * ({sigmaE} * {=raceLoadingFactor} + sqrt({sigmaE} + 1) * {=raceRootFactor} - {=raceRootLess}) + 1"},
    {"kWakeE", "Коэффициент влияния попутного потока", {"k", "ψзап"}, "", "(1 - {wakeE})^2"},
    {"forceEmergency", "Нормальная сила на пере руля", {}, {},
     "{speedEmergency}^2 * {=waterDensity} / 2 * {cnE} * {Fp} * {kSigmaE} * {kWakeE} * {kClass} * {kLength}"},
    {"xCpE", "Положение центра давления", {"x", "цдзап"}, "",
     "sin({alphaE})^2 * {=centreRise} / {cnE} + {x0}"},
    {"armEmergency", {}, {}, {}, "({xCpE} - {K}) * {br}"},
    {"momentEmergency", {}, {}, {},
     "{armEmergency} * {forceEmergency}"},
}});
// clang-format on

// The rules' constants that a formula names as {=name}, with the values the
// chain computes with.
struct RuleConstant {
    std::string_view name;
    double value;
};
constexpr RuleConstant ruleConstants[] = {
    {"liftSlope", rules::liftSlope},
    {"gravity", rules::gravity},
    {"froudeThreshold", rules::froudeThresholdValue},
    {"wakeCorrectionFactor", rules::wakeCorrectionFactor},
    {"wakeHullFactor", rules::wakeHullFactor},
    {"wakeAddend", rules::wakeAddend},
    {"thrustLoadingFactor", rules::thrustLoadingFactor},
    {"thrustLoadingDivisor", rules::thrustLoadingDivisor},
    {"raceLoadingFactor", rules::raceLoadingFactor},
    {"raceRootFactor", rules::raceRootFactor},
    {"raceRootLess", rules::raceRootLess},
    {"waterDensity", rules::waterDensity},
    {"sectionReference", rules::sectionReference},
    {"sectionShift", rules::sectionShift},
    {"centreAtNoAngle", rules::centreAtNoAngle},
    {"centreRise", rules::centreRise},
    {"asternWakeFactor", rules::asternWakeFactor},
    {"asternSpeedFactor", rules::asternSpeedFactor},
    {"emergencySpeedFactor", rules::emergencySpeedFactor},
};

constexpr const RuleConstant* ruleConstant(std::string_view name) {
    for (const RuleConstant& c : ruleConstants) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

constexpr bool everyConstantKnown = [] {
    for (const StepNote& s : stepNotes) {
        for (std::size_t at = s.formula.find("{="); at != std::string_view::npos;
             at = s.formula.find("{=", at + 1)) {
            const std::size_t close = s.formula.find('}', at);
            if (!ruleConstant(s.formula.substr(at + 2, close - at - 2))) {
                return false;
            }
        }
    }
    return true;
}();
static_assert(everyConstantKnown, "a formula names a constant that the rules do not give");

// Every row of the quantity list, the factors too, in its order.
#define RUDDER_ROW_NAME(name, ...) #name,
constexpr std::string_view listedNames[] = {
    RUDDER_QUANTITIES(RUDDER_ROW_NAME, RUDDER_ROW_NAME, RUDDER_ROW_NAME, RUDDER_ROW_NAME)};
#undef RUDDER_ROW_NAME

constexpr bool sameRows = [] {
    if (std::size(listedNames) != stepNotes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < stepNotes.size(); ++i) {
        if (listedNames[i] != stepNotes[i].name) {
            return false;
        }
    }
    return true;
}();
static_assert(sameRows, "every quantity of the calculation needs its row in the note");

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

const StepNote* stepNote(std::string_view name) {
    for (const StepNote& s : stepNotes) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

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
                    plain(constant(ruleConstant(name.substr(1))->value));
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
    out.reserve(stepNotes.size());
    int number = 0;
    for (const StepNote& s : stepNotes) {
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
            step.result.front().text += " " + std::string(s.unit);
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
