/*
 * Turns one finished run of the load calculation into the numbered steps of a note, with formulas
 * in symbols and in numbers, sources, rules and results. noteSteps drives it: a Writer binds the
 * input and the stored values, settleDigits fixes how many digits each value is printed with, and
 * the lines are written after that, since they depend on those digits. Writer::line reads a
 * formula as text and Writer::evaluate reads it as arithmetic, so both have to understand the same
 * small language. Separately, typeset sets the numbers and units inside a given text, and
 * plainText flattens a set line.
 */
#include "core/step_notes.h"

#include "core/choices.h"
#include "core/number_text.h"
#include "core/rules.h"
#include "core/step_note_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>

namespace rudder {

namespace {

// The stored value of every quantity, by name.
struct StoredValue {
    std::string_view name;
    // Reads the member of that name, widened to double. Null for the loads, the list's fourth
    // kind, which Writer::operand finds through resultFields instead.
    double (*of)(const LoadSteps&);
};
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constant. A quantity of the first three kinds needs a LoadSteps member of the same name, or the
// build stops here.
#define RUDDER_STEP_VALUE(name, ...) {#name, [](const LoadSteps& s) { return double(s.name); }},
#define RUDDER_LOAD_VALUE(name, ...) {#name, nullptr},
constexpr StoredValue storedValues[] = {
    RUDDER_QUANTITIES(RUDDER_STEP_VALUE, RUDDER_STEP_VALUE, RUDDER_STEP_VALUE, RUDDER_LOAD_VALUE)};
#undef RUDDER_STEP_VALUE
#undef RUDDER_LOAD_VALUE

const Symbol alphaSymbol{"α", ""};
const Symbol alphaESymbol{"α", "зап"};

// Writes and works out formulas for one input and its steps. It keeps references to both, so they
// have to outlive it. Values of steps are written through operandText, so the formula lines, the
// results and the arithmetic of evaluate see the same digits.
class Writer {
public:
    Writer(const RudderInput& input, const LoadSteps& steps, char separator)
        : input_(input), steps_(steps), separator_(separator) {}

    std::string number(double value) const {
        return formatSingle(static_cast<float>(value), separator_);
    }

    // The significant digits each step's value is written with, as far as
    // the numbers of its formula bear them out (see noteSteps); seven, as
    // the window writes them, unless told otherwise.
    std::map<std::string_view, int> digits;

    // An operand or a result as the note writes it.
    std::string operandText(std::string_view name, double value) const {
        // Inputs and the two angles never get an entry, since settleDigits fills the map from the
        // step rows alone; they are written at the window's precision whatever the steps need.
        const auto d = digits.find(name);
        return d == digits.end() || d->second == 7
                   ? number(value)
                   : formatSignificant(value, d->second, separator_);
    }

    // The number a reader takes from that text.
    double printedValue(std::string_view name) const {
        // Going out to text and back drops what the page does not show: 0.201234512 written with 7
        // digits comes back as 0.2012345. Precondition: operand knows the name.
        const auto [symbol, value] = *operand(name);
        return parseDouble(operandText(name, value), separator_);
    }

    // A rule's constant as a formula writes it: its shortest decimal.
    std::string constant(double value) const {
        // to_chars without a precision gives the fewest digits that read back as the same double,
        // at most 24 characters, so the buffer holds them. A constant kept as a single would show
        // a tail once widened, 0.95f as 0.949999988079071, so rule() writes those with number().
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
        // The search goes from angles through inputs and results to stored quantities and stops at
        // the first match, so a quantity named like an input's key would be read as the input. The
        // angles come from designAngles and not from the steps, so the note agrees only with steps
        // computed at those angles.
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
            // stepNote gives a row here, because storedValues and the rows come from the one
            // quantity list, the rows held to it by the static assertion in
            // core/step_note_rows.cpp.
            if (v.name == name && v.of) {
                return std::pair{stepNote(name)->symbol, v.of(steps_)};
            }
        }
        return std::nullopt;
    }

    // Precondition: the name is an angle, an input's key or a quantity. pf and the {=name}
    // constants are no operands, and the formula readers handle them before asking.
    double value(std::string_view name) const { return operand(name)->second; }

    // Taken from the input at each use, so the written exponent, the written divisor and the
    // arithmetic of evaluate agree.
    int placementFactor() const {
        return input_.placement == RudderPlacement::Side ? rules::sidePlacementFactor
                                                         : rules::centrePlanePlacementFactor;
    }

    // The formula in symbols (numbers false) or with the numbers put in.
    DisplayLine line(std::string_view formula, bool numbers) const {
        // Walks the formula once from left to right; the character at i picks a branch, and each
        // branch moves i past what it has used.
        DisplayLine out;
        const auto add = [&out](TextRun::Kind kind, std::string_view text) {
            // Neighbouring pieces of one kind join into one run, so copying single characters
            // below does not leave a string of one-letter runs.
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
                // pf has no symbol and is written as 1 or 2 in both lines. The rules' constants
                // are numbers in both as well, so * {=asternSpeedFactor} reads · 0,7 even among
                // symbols, with a comma as separator.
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
                    // The brackets keep the sign from running into the operator before it, as in
                    // {xCp} - {K} when K is below 0.
                    bracketed += operandText(name, value);
                    bracketed += ')';
                    plain(bracketed);
                } else {
                    plain(operandText(name, value));
                }
            } else if (c == '^') {
                // A power: its exponent is a digit, {pf} or a bracket.
                std::size_t end = i + 2;
                // The default is one digit, and end = i + 2 steps over the caret and that digit.
                // For ^(1/3) at i = 0 the bracket closes at 5, so end is 6 and the exponent is the
                // 6 - 0 - 3 = 3 characters 1/3, without brackets. A brace after the caret is taken
                // as pf without reading the name.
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
                // Only the opening is replaced; the operands under the root and the closing
                // bracket are read by the next turns of the loop.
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
                // The number is taken whole so that the point inside it becomes the locale's
                // separator.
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

    // The formula worked out as a reader with a calculator would: from the
    // numbers the note writes for its operands, its constants as written.
    double evaluate(std::string_view formula) const {
        // Works in double from rounded operands, so the answer may differ a little from the stored
        // value; bornOut judges whether the difference shows in the printed digits.
        Evaluation e{*this, formula};
        return e.sum();
    }

    // What each constant of the formula is and where it comes from, as a
    // sentence: "где 5,7 — наклон ... [1]"; empty for a formula without one.
    std::string where(std::string_view formula) const {
        std::string out;
        std::vector<std::string_view> told;
        for (std::size_t at = formula.find("{="); at != std::string_view::npos;
             at = formula.find("{=", at + 1)) {
            const std::size_t close = formula.find('}', at);
            const std::string_view name = formula.substr(at + 2, close - at - 2);
            // A constant that occurs twice in a formula is explained once, at its first place.
            if (std::find(told.begin(), told.end(), name) != told.end()) {
                continue;
            }
            told.push_back(name);
            const rules::ConstantFacts& c = ruleConstantFacts(name);
            out += out.empty() ? "где " : "; ";
            out += constant(c.value) + " — " + std::string(c.meaning) + cited(c.source);
        }
        return out;
    }

    // " [n]" for a source of the list, nothing for none.
    static std::string cited(rules::Source source) {
        // Source::None is not in the list, so sourceNumber gives 0 and gravity is explained
        // without a citation. Method stands first and gives [1], RiverRegister third and gives
        // [3].
        const int n = rules::sourceNumber(source);
        return n > 0 ? " [" + std::to_string(n) + "]" : std::string();
    }

    static bool isCorrection(std::string_view name) {
        return name == "wakeCorrection" || name == "wakeCorrectionE";
    }
    float froudeFor(std::string_view correction) const {
        // Any name but wakeCorrection gets the emergency drive's number, so callers test the name
        // with isCorrection first.
        return correction == "wakeCorrection" ? steps_.froude : steps_.froudeE;
    }
    // A wake correction below the threshold is 0 by its rule, not by its
    // formula; the threshold compared is the single, as in the chain.
    bool computed(const StepNote& s) const {
        // kClass and kLength have no formula and so are never computed. A Froude number equal to
        // the threshold counts as having reached it, and the correction is worked out.
        return !s.formula.empty()
               && !(isCorrection(s.name) && froudeFor(s.name) < rules::froudeThreshold);
    }

    // Which rule chose a step's value, and why, with its source; empty for
    // a computed step.
    std::string rule(std::string_view name) const {
        // A text from here does not mean that the step lacks a formula: wake has both, and so does
        // a correction once its Froude number reaches the threshold.
        const std::string method = cited(rules::Source::Method);
        if (isCorrection(name)) {
            const float froude = froudeFor(name);
            const std::string fr =
                (name == "wakeCorrection" ? "Fr = " : "Frзап = ") + number(froude);
            // The single is compared but the double is written, since 0.2f widened would show as
            // 0.20000000298023224.
            const std::string threshold = constant(rules::froudeThresholdValue);
            return froude < rules::froudeThreshold
                       ? fr + " < " + threshold + ", поэтому поправка не вводится" + method
                       : fr + " ≥ " + threshold + ", поэтому поправка вводится" + method;
        }
        if (name == "kClass") {
            const std::string shipClass(spellingOf(shipClassChoice, input_.shipClass).russian);
            const std::string surface =
                input_.aboveWater ? "руль выступает над водой" : "руль не выступает над водой";
            const std::string source = cited(rules::Source::RiverRegister);
            // Decided from the stored kClass and not again from the class and the waterline, so
            // the sentence cannot contradict the factor in the steps.
            return "класс " + shipClass + ", " + surface
                   + (steps_.kClass != rules::wholeClassFactor
                          ? ", поэтому сила уменьшается" + source
                          : ", поэтому сила не уменьшается; уменьшается она (в "
                                + number(rules::reducedClassFactor)
                                + " раза) только для классов Р и Л с рулем, выступающим над водой"
                                + source);
        }
        if (name == "wake") {
            // The power of δ and the divisor of 0.16 are the placement factor.
            const std::string placement(spellingOf(placementChoice, input_.placement).russian);
            const std::string delta(facts(Field::z).symbol.letter);
            const std::string divisor = constant(rules::wakeHullFactor) + " делится на "
                                        + std::to_string(placementFactor()) + method;
            return input_.placement == RudderPlacement::Side
                       ? "руль " + placement + "; у борта попутный поток слабее, чем в ДП, поэтому "
                             + delta + " берется во второй степени, а " + divisor
                       : "руль " + placement
                             + "; в ДП попутный поток сильнее, чем у борта, поэтому " + delta
                             + " берется в первой степени, а " + divisor;
        }
        if (name == "kLength") {
            const std::string metres(fieldUnit(Field::L));
            const std::string length = std::string(facts(Field::L).symbol.letter) + " = "
                                       + number(input_.L) + " " + metres;
            const std::string limit = number(rules::longShipLength) + " " + metres;
            // A length of exactly 70 takes the larger factor. The choice is made from the input
            // again, so this comparison has to stay the same as the chain's.
            return input_.L >= rules::longShipLength
                       ? length + " ≥ " + limit + ", поэтому сила увеличивается в "
                             + number(rules::longShipFactor) + " раза" + method
                       : length + " < " + limit + ", поэтому сила не увеличивается" + method;
        }
        return {};
    }

private:
    // The formula language of core/step_note_rows.h, read as arithmetic.
    struct Evaluation {
        // A recursive descent: sum calls product, product calls power, power calls primary, and a
        // bracket returns to sum through closed. The nesting gives the precedence, so 1 + 2 * 3^2
        // is 19. They share one position, at. There is no error path: the text has to be a
        // well-formed formula, and sum returns at the first thing it cannot use.
        const Writer& writer;
        std::string_view text;
        std::size_t at = 0;

        bool take(std::string_view token) {
            // Spaces are skipped even when the token is not found; the readers of numbers and
            // exponents rely on this, as they skip none themselves. A failed match uses up nothing
            // else, so the caller can try another token.
            while (at < text.size() && text[at] == ' ') {
                ++at;
            }
            if (text.compare(at, token.size(), token) == 0) {
                at += token.size();
                return true;
            }
            return false;
        }
        double sum() {
            // A leading minus takes in the whole first product. Terms then go from left to right,
            // so a - b + c is (a - b) + c.
            double v = take("-") ? -product() : product();
            for (;;) {
                if (take("+")) {
                    v += product();
                } else if (take("-")) {
                    v -= product();
                } else {
                    return v;
                }
            }
        }
        double product() {
            // From left to right as well: in {=waterDensity} / 2 * {cn} only the 2 divides.
            double v = power();
            for (;;) {
                if (take("*")) {
                    v *= power();
                } else if (take("/")) {
                    v /= power();
                } else {
                    return v;
                }
            }
        }
        double power() {
            const double base = primary();
            if (!take("^")) {
                return base;
            }
            // Tried as a whole, before the single digit, which could not read a bracket. cbrt also
            // takes a negative base, for which pow with a broken exponent gives NaN.
            if (take("(1/3)")) {
                return std::cbrt(base);
            }
            if (take("{pf}")) {
                return std::pow(base, writer.placementFactor());
            }
            // An exponent is one digit here: ^2 gives '2' - '0' = 2.
            const int exponent = text[at++] - '0';
            return std::pow(base, exponent);
        }
        double primary() {
            // The function names carry their bracket in the token. In sin({alpha})^2 the sine is
            // returned first and power then squares it.
            if (take("sqrt(")) {
                return std::sqrt(closed());
            }
            if (take("sin(")) {
                return std::sin(closed());
            }
            if (take("(")) {
                return closed();
            }
            if (take("{")) {
                const std::size_t close = text.find('}', at);
                const std::string_view name = text.substr(at, close - at);
                at = close + 1;
                // pf and the constants go in exactly, the other operands as printed, which makes
                // this the reader's result and not the chain's.
                if (name == "pf") {
                    return writer.placementFactor();
                }
                if (name.front() == '=') {
                    return ruleConstantValue(name.substr(1));
                }
                return writer.printedValue(name);
            }
            const std::size_t begin = at;
            while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) {
                ++at;
            }
            // Formulas are written with a point whatever the locale, so the separator is fixed
            // here and not the writer's.
            return parseDouble(text.substr(begin, at - begin), '.');
        }
        double closed() {
            // sum stops at the closing bracket, which is neither a plus nor a minus; the bracket
            // is then stepped over so that the caller goes on behind it.
            const double v = sum();
            take(")");
            return v;
        }
    };

    const RudderInput& input_;
    const LoadSteps& steps_;
    char separator_;
};

} // namespace

// The names are quantities in the order of the rows, each the first row of its part of the
// calculation. A quantity renamed in the list has to be renamed here too.
const std::array<NoteStage, 5> noteStages = {{
    {"cy0", "Коэффициенты руля на переднем и заднем ходу"},
    {"thrust", "Гребной винт и корпус на переднем ходу"},
    {"forceAhead", "Передний ход"},
    {"halfWake", "Задний ход"},
    {"cy0E", "Запасной привод"},
}};

namespace {

// The quantities a formula takes from other steps.
std::vector<std::string_view> stepOperands(std::string_view formula) {
    std::vector<std::string_view> out;
    for (std::size_t at = formula.find('{'); at != std::string_view::npos;
         at = formula.find('{', at + 1)) {
        const std::size_t close = formula.find('}', at);
        const std::string_view name = formula.substr(at + 1, close - at - 1);
        // Inputs, angles, pf and constants have no row and drop out; for xCp this leaves cn and
        // x0. A step used twice is listed once.
        if (stepNote(name) && std::find(out.begin(), out.end(), name) == out.end()) {
            out.push_back(name);
        }
    }
    return out;
}

// Whether a result written with so many digits is what its formula gives
// from the numbers written for it, to one unit of its last digit.
bool bornOut(double stored, int digits, double worked, char separator) {
    const double written = parseDouble(formatSignificant(stored, digits, separator), separator);
    if (written == 0) {
        // Zero has no leading digit to count a unit from, as log10 gives minus infinity, so it is
        // judged apart.
        return worked == 0 || std::abs(stored) < 1e-30;
    }
    // The unit of the last written digit: for 123.4567 at 7 digits floor(log10) is 2, so the unit
    // is 10^(2 - 7 + 1) = 0.0001. The slight excess in the comparison keeps a difference of just
    // one unit from failing by rounding.
    const double unit = std::pow(10.0, std::floor(std::log10(std::abs(written))) - digits + 1);
    return std::abs(worked - written) <= unit * (1 + 1e-9);
}

constexpr int windowDigits = 7;
constexpr int mostDigits = 9; // a single's every digit
// Digits can go both up and down, so settling need not end by itself; after this many passes they
// stay as they stand.
constexpr int settlingPasses = 6;

// The digits of each step so that a reader who works a formula out from its
// printed numbers gets its printed result: seven as the window writes them;
// more for an operand whose own formula bears them out where a later
// difference cancels the leading digits; fewer for a result that its numbers
// give no further.
void settleDigits(Writer& write, const std::vector<const StepNote*>& computed, char separator) {
    // Each row has its entry before references are taken below. References into a std::map stay
    // valid, so digits and more can point at two entries at once.
    for (const StepNote& s : stepNoteRows()) {
        write.digits[s.name] = windowDigits;
    }
    const auto holds = [&](const StepNote& s, int digits) {
        // The trial count applies to the step's own result; its operands are read with the digits
        // they have at that moment.
        return bornOut(write.value(s.name), digits, write.evaluate(s.formula), separator);
    };
    const auto isComputed = [&](std::string_view name) {
        return std::find_if(computed.begin(), computed.end(),
                            [name](const StepNote* s) { return s->name == name; })
               != computed.end();
    };
    // A raised operand may also serve a step already passed in this walk, and a cut result feeds
    // later ones, so the walk repeats until a pass changes nothing.
    for (int pass = 0; pass < settlingPasses; ++pass) {
        bool changed = false;
        for (const StepNote* s : computed) {
            int& digits = write.digits[s->name];
            if (holds(*s, digits)) {
                continue;
            }
            // A difference loses leading digits: froude written 0.2012345 less 0.2 leaves
            // 0.0012345, five digits, too few for a correction written with seven. With froude as
            // 0.201234512 the difference has seven, so the operands are tried with more digits
            // before this result is cut.
            for (const std::string_view operand : stepOperands(s->formula)) {
                if (!isComputed(operand)) {
                    continue;
                }
                int& more = write.digits[operand];
                // Tried from the most digits down, so the first count that holds is the greatest
                // the operand's own formula bears out. If none does, the old count is put back.
                for (int d = mostDigits; d > more; --d) {
                    const int was = more;
                    more = d;
                    if (holds(*stepNote(operand), d)) {
                        changed = true;
                        break;
                    }
                    more = was;
                }
            }
            // What the operands could not mend is cut a digit at a time. One digit is the least,
            // and it stays even if it does not hold.
            while (digits > 1 && !holds(*s, digits)) {
                --digits;
                changed = true;
            }
        }
        if (!changed) {
            return;
        }
    }
}

} // namespace

std::vector<NoteStep> noteSteps(const RudderInput& input, const LoadSteps& steps,
                                char decimalSeparator) {
    Writer write(input, steps, decimalSeparator);
    std::vector<const StepNote*> computed;
    for (const StepNote& s : stepNoteRows()) {
        // Steps chosen by a rule, such as kClass or a correction that is not applied, stay out, so
        // settleDigits leaves them at seven digits. The pointers go into the constant rows and
        // remain valid.
        if (write.computed(s)) {
            computed.push_back(&s);
        }
    }
    settleDigits(write, computed, decimalSeparator);
    std::vector<NoteStep> out;
    out.reserve(stepNoteRows().size());
    int number = 0;
    for (const StepNote& s : stepNoteRows()) {
        NoteStep step;
        // Rows chosen by a rule are counted too, so a quantity has the same number whether or not
        // a correction applies.
        step.number = ++number;
        step.name = s.name;
        step.title = s.title;
        step.symbol = {{TextRun::Kind::Plain, std::string(s.symbol.letter)}};
        if (!s.symbol.subscript.empty()) {
            step.symbol.push_back({TextRun::Kind::Subscript, std::string(s.symbol.subscript)});
        }
        step.rule = write.rule(s.name);
        const double value = write.value(s.name);
        // Otherwise formula, numbers and where are not filled, and the rule alone explains the
        // value.
        if (write.computed(s)) {
            step.formula = write.line(s.formula, false);
            step.numbers = write.line(s.formula, true);
            step.where = write.where(s.formula);
        }
        step.result = {{TextRun::Kind::Plain, write.operandText(s.name, value)}};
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

namespace {

// The units a number of the note may have after it, the longer first where
// one begins another.
constexpr std::string_view noteUnits[] = {"кН·м",  "Н·м", "Н/мм²", "Н",     "кВт", "Вт",
                                          "м/с²",  "м/с", "м²",    "м³",    "мм",  "м",
                                          "рад/с", "рад", "°/с",   "кг/м³", "с",   "%"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the character that ends at `end` is a letter or a digit, after
// which a hyphen is a hyphen: Latin, Greek and Cyrillic, and the combining
// marks set over them (X̄).
bool letterOrDigitBefore(std::string_view text, std::size_t end) {
    if (end == 0) {
        return false;
    }
    std::size_t begin = end - 1;
    // Continuation bytes of UTF-8 begin with the bits 10; stepping back over them finds the first
    // byte of the character.
    while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) {
        --begin;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(begin);
    if (first < 0x80) {
        return isDigit(char(first)) || (first >= 'A' && first <= 'Z')
               || (first >= 'a' && first <= 'z') || first == '_';
    }
    // The letters asked for take two bytes in UTF-8, so longer signs such as − and √ do not count.
    if (end - begin != 2) {
        return false;
    }
    // Joins five bits of the first byte with six of the second: м is D0 BC, which gives 0x10 · 64
    // + 0x3C = 0x43C, inside the second range. The dot · is 0xB7, below both, so a number can
    // begin after it.
    const unsigned code = ((first & 0x1Fu) << 6) | (byte(begin + 1) & 0x3Fu);
    return (code >= 0xC0 && code <= 0x24F) || (code >= 0x300 && code <= 0x52F);
}

bool letterAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return false;
    }
    // Finds the end of the character that begins at `at`, so that the test for a letter before a
    // place serves for one after it too. `at` has to be the first byte of a character.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return letterOrDigitBefore(text, end) && !isDigit(text[at]);
}

constexpr std::string_view minusSign = "\u2212";
constexpr std::string_view thinNoBreakSpace = "\u202F";
constexpr std::string_view noBreakSpace = "\u00A0";

} // namespace

DisplayLine typeset(std::string_view text, char separator) {
    DisplayLine out;
    const auto add = [&out](TextRun::Kind kind, std::string_view piece) {
        if (!out.empty() && out.back().kind == kind) {
            out.back().text += piece;
        } else {
            out.push_back({kind, std::string(piece)});
        }
    };
    const auto plain = [&add](std::string_view piece) { add(TextRun::Kind::Plain, piece); };
    std::size_t i = 0;
    while (i < text.size()) {
        const bool negative = text[i] == '-' && i + 1 < text.size() && isDigit(text[i + 1]);
        // A number does not begin inside a word or another number, so the digits of A12345 stay
        // ungrouped and the hyphen of II-1 stays a hyphen. Nor does a digit right after the
        // separator begin one: in 1,2,3 the last 3 is copied as it stands.
        const bool starts = (negative || isDigit(text[i])) && !letterOrDigitBefore(text, i)
                            && !(i > 0 && text[i - 1] == separator);
        if (!starts) {
            // Other text is copied a whole character at a time, with its continuation bytes, so
            // the next turn starts at a first byte.
            std::size_t end = i + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                ++end;
            }
            plain(text.substr(i, end - i));
            i = end;
            continue;
        }
        std::size_t at = negative ? i + 1 : i;
        const std::size_t whole = at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
        }
        const std::string_view integer = text.substr(whole, at - whole);
        std::size_t end = at;
        // The separator belongs to the number only with a digit behind it, so a comma or full stop
        // that ends a clause is left alone.
        if (end + 1 < text.size() && text[end] == separator && isDigit(text[end + 1])) {
            ++end;
            while (end < text.size() && isDigit(text[end])) {
                ++end;
            }
        }
        const std::string_view fraction = text.substr(at, end - at);
        std::string exponent;
        if (end + 2 < text.size() && text[end] == 'E'
            && (text[end + 1] == '-' || text[end + 1] == '+') && isDigit(text[end + 2])) {
            // Leading zeros of the exponent and a plus are dropped: with a comma as separator
            // 1,5E-07 becomes 1,5×10 with −7 raised. An exponent of zeros alone leaves nothing
            // after the skip and is written as 0.
            std::size_t e = end + 2;
            while (e < text.size() && text[e] == '0') {
                ++e;
            }
            std::size_t last = e;
            while (last < text.size() && isDigit(text[last])) {
                ++last;
            }
            exponent = text[end + 1] == '-' ? std::string(minusSign) : std::string();
            exponent += last > e ? text.substr(e, last - e) : std::string_view("0");
            end = last;
        }
        if (negative) {
            plain(minusSign);
        }
        // Groups of three are counted from the right, from five digits up: in 12345 the space goes
        // before d = 2, where (5 - 2) % 3 is 0, giving 12 345, while 1234 stays whole.
        if (integer.size() >= 5) {
            for (std::size_t d = 0; d < integer.size(); ++d) {
                if (d > 0 && (integer.size() - d) % 3 == 0) {
                    plain(thinNoBreakSpace);
                }
                plain(integer.substr(d, 1));
            }
        } else {
            plain(integer);
        }
        plain(fraction);
        if (!exponent.empty()) {
            plain("×10");
            add(TextRun::Kind::Superscript, exponent);
        }
        i = end;
        if (i + 1 < text.size() && text[i] == ' ') {
            for (const std::string_view unit : noteUnits) {
                // The letter test keeps a word that merely begins like a unit from being taken for
                // one. Only the space is written here; the unit itself is copied by the next turns
                // of the loop.
                if (text.compare(i + 1, unit.size(), unit) == 0
                    && !letterAt(text, i + 1 + unit.size())) {
                    plain(noBreakSpace);
                    ++i;
                    break;
                }
            }
        }
    }
    return out;
}

std::string plainText(const DisplayLine& line) {
    std::string out;
    for (const TextRun& run : line) {
        // Subscripts run straight on, so C with the subscript y0 becomes Cy0, while a caret marks
        // a power, as in 10^6.
        out += run.kind == TextRun::Kind::Superscript ? "^" + run.text : run.text;
    }
    return out;
}

} // namespace rudder
