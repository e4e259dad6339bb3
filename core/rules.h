#pragma once

// The numbers the calculation takes from the rules and the handbook method
// it follows, each once, with where it comes from. The load chain, the
// stock's sizing and the calculation note read them here, so that a note
// cannot explain a factor other than the one the chain applied.
//
// The chain's types stay as they were written: a constant the chain compares
// or keeps in single precision is a float, one it multiplies in double is a
// double, so that every stored single keeps its last bit.

#include "core/rudder_input.h"

#include <string_view>

namespace rudder::rules {

// The design rudder angles in radians, held as singles: 35° (0,611 rad)
// ahead and astern, the main steering gear's hard over (SOLAS-74 II-1/29),
// and the method's 20° (0,349 rad) on the emergency drive.
inline constexpr float aheadAngle = 0.611f;
inline constexpr float emergencyAngle = 0.349f;

// The method's lift of a rudder of aspect ratio λ at the angle α:
// cy0 = λ · 5,7 · α / (λ + 2), 5,7 its lift slope per radian.
inline constexpr double liftSlope = 5.7;

// Gravity in the Froude number Fr = ϑ / √(L · g), м/с².
inline constexpr double gravity = 9.81;

// The method's wake of the hull at the rudder: ψ = δ^pf · (0,16 / pf) ·
// √(∛∇ / h) + 0,11 − Δψ, less by Δψ = (Fr − 0,2) · 0,3 · δ once Fr reaches
// 0,2. The threshold is compared as a single and subtracted as a double, as
// the formula was first written.
inline constexpr double wakeHullFactor = 0.16;
inline constexpr double wakeAddend = 0.11;
inline constexpr float froudeThreshold = 0.2f;
inline constexpr double froudeThresholdValue = 0.2;
inline constexpr double wakeCorrectionFactor = 0.3;

// The placement factor pf: a rudder at the side, out of the hull's wake in
// the centre plane, takes δ squared and half the 0,16; one in the centre
// plane takes δ and the whole of it.
inline constexpr int sidePlacementFactor = 2;
inline constexpr int centrePlanePlacementFactor = 1;

// The propeller's thrust loading σ = 8 · Pe / (ϑp² · Dv² · 3140), where
// 3140 is π · ρ with water of 1000 кг/м³ and π taken as 3,14.
inline constexpr double thrustLoadingFactor = 8;
inline constexpr double thrustLoadingDivisor = 3140;

// The method's rise of the flow on a rudder in the propeller's race:
// kσ = (Dv / h) · (0,25 · σ + 0,5 · √(σ + 1) − 0,5) + 1.
inline constexpr double raceLoadingFactor = 0.25;
inline constexpr double raceRootFactor = 0.5;
inline constexpr double raceRootLess = 0.5;

// The dynamic pressure ρ · ϑ² / 2 with water of 1000 кг/м³.
inline constexpr double waterDensity = 1000;

// The classification society's factor of the ship's class: a ship of the
// classes Р and Л whose rudder rises above the water takes 0,95 of the
// force; the classes О and М, and every rudder under the water, the whole.
constexpr bool classReducesTheForce(ShipClass c) {
    return c == ShipClass::P || c == ShipClass::L;
}
inline constexpr float reducedClassFactor = 0.95f;
inline constexpr float wholeClassFactor = 1.0f;

// The method's factor of the ship's length: a ship of 70 м or longer takes
// 1,25 of the force, a shorter one the whole.
inline constexpr float longShipLength = 70.0f; // м
inline constexpr float longShipFactor = 1.25f;
inline constexpr float shortShipFactor = 1.0f;

// The method's centre of pressure of the design section: x0 = (0,3 − X̄) ·
// 0,8 + 0,16 rudder lengths from the leading edge, moving aft with the
// angle by sin² α · 0,5 / cn.
inline constexpr double sectionReference = 0.3;
inline constexpr double sectionShift = 0.8;
inline constexpr double centreAtNoAngle = 0.16;
inline constexpr double centreRise = 0.5;

// The method's going astern: at 0,7 of the ship's speed, in half the wake.
inline constexpr double asternSpeedFactor = 0.7;
inline constexpr double asternWakeFactor = 0.5;

// The method's emergency drive: at 0,6 of the ship's speed, the diesel's
// power falling with the cube of the speed.
inline constexpr double emergencySpeedFactor = 0.6;

// SOLAS-74 regulation II-1/29: the main steering gear puts the rudder from
// 35° on one side to 30° on the other in 28 s at most; the auxiliary gear
// from 15° on one side to 15° on the other in 60 s at most.
inline constexpr double mainGearSweepDegrees = 35 + 30;
inline constexpr double mainGearSeconds = 28;
inline constexpr double auxiliaryGearSweepDegrees = 15 + 15;
inline constexpr double auxiliaryGearSeconds = 60;

// The stock in torsion alone, from the strength of a round shaft: d =
// ∛(16 · M · 10³ / (π · [τ])), M in Н·м taken to Н·мм, [τ] in Н/мм², d in мм.
inline constexpr double torsionFactor = 16;
inline constexpr double newtonMetreInNewtonMillimetres = 1000;

// Where the constants above come from, as the note's list of sources names
// them; a physical constant is named in a word and cites none.
enum class Source { None, Method, Solas, RiverRegister, Strength };
struct SourceFacts {
    Source source;
    std::string_view reference; // Russian, as the list of sources writes it
};
inline constexpr SourceFacts sources[] = {
    {Source::Method,
     "Методика расчета гидродинамических характеристик рулей: коэффициенты подъемной и "
     "нормальной силы руля, попутный поток, влияние гребного винта, положение центра "
     "давления, расчетные случаи переднего и заднего хода и запасного привода (формулы "
     "расчета программы «Расчет рулей»)"},
    {Source::Solas, "Международная конвенция по охране человеческой жизни на море 1974 года "
                    "(СОЛАС‑74). Глава II‑1, правило 29 «Рулевое устройство»"},
    {Source::RiverRegister,
     "Российский Речной Регистр. Правила классификации и постройки судов (классы судов О, М, "
     "Р, Л)"},
    {Source::Strength, "Феодосьев В. И. Сопротивление материалов: кручение вала круглого "
                       "сечения, τ = 16 · M / (π · d³)"},
};

// Every constant that a formula of the note names as {=name}, and every
// constant a rule of the chain applies, with what it is and where it comes
// from; the note explains each number it writes from here.
struct ConstantFacts {
    std::string_view name;
    double value;
    std::string_view meaning; // Russian: "наклон кривой подъемной силы руля, 1/рад"
    Source source;
};
inline constexpr ConstantFacts constants[] = {
    {"liftSlope", liftSlope, "наклон кривой подъемной силы руля, 1/рад", Source::Method},
    {"gravity", gravity, "ускорение свободного падения, м/с²", Source::None},
    {"froudeThreshold", froudeThresholdValue,
     "число Фруда, начиная с которого вводится поправка попутного потока", Source::Method},
    {"wakeCorrectionFactor", wakeCorrectionFactor, "множитель поправки попутного потока",
     Source::Method},
    {"wakeHullFactor", wakeHullFactor, "коэффициент попутного потока корпуса", Source::Method},
    {"wakeAddend", wakeAddend, "постоянная часть коэффициента попутного потока", Source::Method},
    {"thrustLoadingFactor", thrustLoadingFactor, "множитель коэффициента нагрузки винта по упору",
     Source::Method},
    {"thrustLoadingDivisor", thrustLoadingDivisor,
     "π · ρ при π = 3,14 и плотности воды ρ = 1000 кг/м³", Source::Method},
    {"raceLoadingFactor", raceLoadingFactor, "коэффициент при σ в формуле влияния винта",
     Source::Method},
    {"raceRootFactor", raceRootFactor, "коэффициент при корне в формуле влияния винта",
     Source::Method},
    {"raceRootLess", raceRootLess, "вычитаемое в формуле влияния винта", Source::Method},
    {"waterDensity", waterDensity, "плотность воды, кг/м³", Source::None},
    {"sectionReference", sectionReference, "опорное отстояние сечения в долях длины руля",
     Source::Method},
    {"sectionShift", sectionShift, "множитель смещения центра давления сечения", Source::Method},
    {"centreAtNoAngle", centreAtNoAngle, "положение центра давления при нулевом угле",
     Source::Method},
    {"centreRise", centreRise, "множитель смещения центра давления с углом перекладки",
     Source::Method},
    {"asternWakeFactor", asternWakeFactor, "доля попутного потока на заднем ходу", Source::Method},
    {"asternSpeedFactor", asternSpeedFactor, "доля скорости судна на заднем ходу", Source::Method},
    {"emergencySpeedFactor", emergencySpeedFactor, "доля скорости судна при запасном приводе",
     Source::Method},
    {"reducedClassFactor", reducedClassFactor,
     "коэффициент класса для судов классов Р и Л с рулем, выступающим над водой",
     Source::RiverRegister},
    {"longShipLength", longShipLength, "длина судна, м, начиная с которой сила увеличивается",
     Source::Method},
    {"longShipFactor", longShipFactor, "коэффициент длины судна 70 м и длиннее", Source::Method},
    {"torsionFactor", torsionFactor, "множитель формулы кручения вала круглого сечения",
     Source::Strength},
};

// Whether the table has it; a test the compiler can make under the
// sanitizers too, which cannot compare a pointer into the table with none.
constexpr bool knownConstant(std::string_view name) {
    for (const ConstantFacts& c : constants) {
        if (c.name == name) {
            return true;
        }
    }
    return false;
}

constexpr const ConstantFacts* constantFacts(std::string_view name) {
    for (const ConstantFacts& c : constants) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// Its number in the list of sources, from 1; 0 for none.
constexpr int sourceNumber(Source s) {
    int number = 0;
    for (const SourceFacts& f : sources) {
        ++number;
        if (f.source == s) {
            return number;
        }
    }
    return 0;
}

} // namespace rudder::rules
