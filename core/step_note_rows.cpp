/*
 * Holds the constant table from which the calculation note takes the wording, symbol, unit and
 * formula of each quantity, and looks rows up in it by name. The table is built at compile time:
 * the rows are written out once, then passed through withResultFacts, which fills in what the
 * results share with the window. Two compile-time tests tie the table to its neighbours, one to
 * the constants of core/rules.h and one to the list of core/quantity_list.h. The accessors at the
 * end search finished constant data and change nothing, so no call has to come before another.
 */
#include "core/step_note_rows.h"

#include "core/quantity_list.h"
#include "core/rules.h"

#include <array>
#include <cstddef>

namespace rudder {

namespace {

// The rows of the nine results leave their symbol and unit, and their title
// where the note words it as the window does, to resultFields, so that the
// note cannot call a result otherwise than the window; the note's force is
// named more briefly.
constexpr std::array<StepNote, 41> withResultFacts(std::array<StepNote, 41> notes) {
    // A row is a result when its name equals a key of resultFields. Its symbol and unit are then
    // overwritten whatever the row holds, but its title only where it is empty: armAhead, written
    // with {}, takes the window's caption, while forceAhead keeps its own title. Rows that match
    // no key pass through as written.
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
// The table sets its own subscript beside this letter, so a new letter for the field reaches the
// symbol of powerEmergency by itself.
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
// chain computes with and where each comes from (core/rules.h).
constexpr const rules::ConstantFacts* ruleConstant(std::string_view name) {
    // Null for a name the rules' table lacks. The accessors below dereference the result, which
    // the test that follows allows for the names the formulas use.
    return rules::constantFacts(name);
}

// Runs at compile time over the {=name} marks of the formulas, so a misspelt constant stops the
// build and never reaches ruleConstantValue as a null pointer.
constexpr bool everyConstantKnown = [] {
    for (const StepNote& s : stepNotes) {
        for (std::size_t at = s.formula.find("{="); at != std::string_view::npos;
             at = s.formula.find("{=", at + 1)) {
            // The name lies between the two opening characters and the closing brace. For
            // {=gravity} at position 0 the brace is at 9, so the 9 - 0 - 2 = 7 characters from
            // position 2 are looked up.
            const std::size_t close = s.formula.find('}', at);
            if (!rules::knownConstant(s.formula.substr(at + 2, close - at - 2))) {
                return false;
            }
        }
    }
    return true;
}();
static_assert(everyConstantKnown, "a formula names a constant that the rules do not give");

// Every row of the quantity list, the factors too, in its order.
#define RUDDER_ROW_NAME(name, ...) #name,
// The same macro is passed for all four kinds of entry, so no quantity is skipped here, unlike in
// the enumeration of core/rudder_loads.h, which leaves one kind out.
constexpr std::string_view listedNames[] = {
    RUDDER_QUANTITIES(RUDDER_ROW_NAME, RUDDER_ROW_NAME, RUDDER_ROW_NAME, RUDDER_ROW_NAME)};
#undef RUDDER_ROW_NAME

constexpr bool sameRows = [] {
    // The sizes are compared first so that one index serves both arrays. A quantity added to the
    // list alone fails here; raising the array's size without writing the row leaves a last row
    // with an empty name, which fails in the loop.
    if (std::size(listedNames) != stepNotes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < stepNotes.size(); ++i) {
        // Order counts as well as spelling, because the note numbers its steps by walking these
        // rows.
        if (listedNames[i] != stepNotes[i].name) {
            return false;
        }
    }
    return true;
}();
static_assert(sameRows, "every quantity of the calculation needs its row in the note");

} // namespace

// The span views the constant table itself, so it, the pointers stepNote gives and the texts in
// the rows stay valid for the whole run.
std::span<const StepNote> stepNoteRows() {
    return stepNotes;
}

// Null is an ordinary answer here: stepOperands in core/step_notes.cpp uses it to tell quantities
// from the inputs, angles and constants of a formula.
const StepNote* stepNote(std::string_view name) {
    for (const StepNote& s : stepNotes) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// Precondition: the rules' table has the name. Names cut from a formula of stepNotes meet it by
// the static assertion above; a name from elsewhere has to pass rules::knownConstant first.
double ruleConstantValue(std::string_view name) {
    return ruleConstant(name)->value;
}

// The reference points into the constant table of core/rules.h, so a caller may keep it. The name
// has the same precondition as in ruleConstantValue.
const rules::ConstantFacts& ruleConstantFacts(std::string_view name) {
    return *ruleConstant(name);
}

} // namespace rudder
