#include "core/rudder_loads.h"

#include "core/checked_real.h"
#include "core/load_steps.h"
#include "core/rules.h"
#include "core/single_range.h"

#include <string>

// A given input must give the same bits on every machine and in every
// build, because the worked examples in tests/worked_examples_test.cpp pin
// every stored single. So a step is computed in double, on the singles
// widened and on double constants, grouped exactly as C++ groups the written
// formula (from the left), and only what the step keeps is rounded to single.
// Simplifying, reordering or fusing an expression would move a last digit,
// and those tests would show it. The formulas that the ahead and the
// emergency cases have in common stand once below, with their operands as
// parameters, so the two cases cannot drift apart in their order of
// evaluation.

namespace rudder {

using detail::Real;

namespace {

using namespace rules;

constexpr double oneThird = 1.0 / 3;

#define RUDDER_QUANTITY_NAME(name, words) #name,
constexpr std::string_view quantityNames[] = {RUDDER_QUANTITIES(
    RUDDER_QUANTITY_NAME, RUDDER_QUANTITY_NAME, RUDDER_SKIP_QUANTITY, RUDDER_QUANTITY_NAME)};
#undef RUDDER_QUANTITY_NAME

const char* faultName(ArithmeticFault fault) {
    switch (fault) {
    case ArithmeticFault::DivisionByZero:
        return "division by zero";
    case ArithmeticFault::InvalidOperation:
        return "invalid operation";
    case ArithmeticFault::Overflow:
        return "overflow";
    case ArithmeticFault::NegativeRoot:
        return "root of a negative number";
    }
    return "arithmetic fault";
}

// The formula's value rounded to the single it is stored in, or the fault
// that reached it; what goes on into later formulas is the stored single.
Real store(float& slot, Quantity q, Real value) {
    if (value.faulty()) {
        throw CalculationError(value.fault(), q);
    }
    if (!detail::fitsSingle(value.value())) {
        throw CalculationError(ArithmeticFault::Overflow, q);
    }
    slot = static_cast<float>(value.value());
    return Real::of(slot);
}

// For wakeRoot, which stays a double.
Real storeDouble(double& slot, Quantity q, Real value) {
    if (value.faulty()) {
        throw CalculationError(value.fault(), q);
    }
    slot = value.value();
    return value;
}

// z to the power of the placement factor, 2 or 1.
Real placementPower(Real z, int placementFactor) {
    return placementFactor == sidePlacementFactor ? z * z : z;
}

// The lift coefficient of the profile at the rudder angle alpha (cy0).
Real liftCoefficient(Real J, Real alpha) {
    return J * liftSlope * alpha / (J + 2);
}

// Its normal component (cn).
Real normalCoefficient(Real alpha, Real cy0) {
    return (cubed(alpha) / 2 + 1) * cy0;
}

Real froudeNumber(Real speed, Real L) {
    return speed / squareRoot(L * gravity);
}

// The wake falls by this much once the Froude number, compared as the stored
// single, reaches the threshold; the threshold subtracted is the double 0.2.
Real wakeCorrectionFor(float froude, Real z) {
    return froude < froudeThreshold
               ? Real(0.0)
               : (Real::of(froude) - froudeThresholdValue) * (z * wakeCorrectionFactor);
}

// The propeller's thrust loading coefficient (sigma).
Real thrustLoading(Real thrust, Real advanceSpeed, Real Dv) {
    return (thrust * thrustLoadingFactor)
           / (squared(advanceSpeed) * (squared(Dv) * thrustLoadingDivisor));
}

// The rise of the flow on the rudder in the propeller's race (kSigma).
Real raceFactor(Real Dv, Real H, Real sigma) {
    return (Dv / H)
               * (sigma * raceLoadingFactor + squareRoot(sigma + 1) * raceRootFactor - raceRootLess)
           + 1;
}

// The loss of speed in the wake (kWake, kWakeAstern, kWakeE).
Real wakeFactor(Real wake) {
    return squared(1 - wake);
}

// The normal force on the blade in the propeller's race, ahead and on the
// emergency drive; going astern has no race factor and is written out.
Real raceForce(Real speed, Real cn, Real Fp, Real kSigma, Real kWake, Real kClass, Real kLength) {
    return squared(speed) * waterDensity / 2 * cn * Fp * kSigma * kWake * kClass * kLength;
}

// The centre of pressure, in rudder lengths from the leading edge (xCp, xCpE).
// At a rudder angle of 0 it is its limit x0.
Real pressureCentre(float angle, Real cn, Real x0) {
    if (angle == 0) {
        return x0;
    }
    return squared(sine(Real::of(angle))) * centreRise / cn + x0;
}

} // namespace

std::string_view caseKey(LoadCase c) {
    switch (c) {
    case LoadCase::Ahead:
        return "ahead";
    case LoadCase::Astern:
        return "astern";
    case LoadCase::Emergency:
        return "emergency";
    }
    return {};
}

std::string_view quantityName(Quantity q) {
    return quantityNames[static_cast<std::size_t>(q)];
}

CalculationError::CalculationError(ArithmeticFault fault, Quantity quantity)
    : std::runtime_error(std::string(faultName(fault)) + " in "
                         + std::string(quantityName(quantity))),
      fault_(fault), quantity_(quantity) {}

float baseCoefficient(float J) {
    float cy0 = 0;
    store(cy0, Quantity::cy0, liftCoefficient(Real::of(J), Real::of(designAngles.ahead)));
    return cy0;
}

LoadSteps calculateLoadSteps(const RudderInput& in, RudderAngles angles) {
    const Real V = Real::of(in.V), N = Real::of(in.N), L = Real::of(in.L), B = Real::of(in.B),
               T = Real::of(in.T), hval = Real::of(in.hval), hv = Real::of(in.hv),
               Dv = Real::of(in.Dv), Fp = Real::of(in.Fp), H = Real::of(in.H), br = Real::of(in.br),
               J = Real::of(in.J), K = Real::of(in.K), z = Real::of(in.z), xi = Real::of(in.xi);
    const Real alpha = Real::of(angles.ahead);
    const Real alphaE = Real::of(angles.emergency);
    const int placementFactor =
        in.placement == RudderPlacement::Side ? sidePlacementFactor : centrePlanePlacementFactor;
    const Real pf = placementFactor;

    LoadSteps s{};
    CaseLoads& ahead = s.loads[LoadCase::Ahead];
    CaseLoads& astern = s.loads[LoadCase::Astern];
    CaseLoads& emergency = s.loads[LoadCase::Emergency];
    using Q = Quantity;

    // Coefficient for going ahead and astern
    const Real cy0 = store(s.cy0, Q::cy0, liftCoefficient(J, alpha));
    const Real cn = store(s.cn, Q::cn, normalCoefficient(alpha, cy0));

    // Propeller and hull, going ahead
    const Real thrust = store(s.thrust, Q::thrust, N * hv * hval / V);
    store(s.froude, Q::froude, froudeNumber(V, L));
    const Real wakeCorrection =
        store(s.wakeCorrection, Q::wakeCorrection, wakeCorrectionFor(s.froude, z));
    const Real volume = store(s.volume, Q::volume, L * z * B * T);
    const Real wakeRoot =
        storeDouble(s.wakeRoot, Q::wakeRoot, squareRoot(fractionalPower(volume, oneThird) / H));
    const Real wake = store(s.wake, Q::wake,
                            placementPower(z, placementFactor) * (wakeHullFactor / pf) * wakeRoot
                                + wakeAddend - wakeCorrection);
    const Real advanceSpeed = store(s.advanceSpeed, Q::advanceSpeed, (1 - wake) * V);
    const Real sigma = store(s.sigma, Q::sigma, thrustLoading(thrust, advanceSpeed, Dv));
    const Real kSigma = store(s.kSigma, Q::kSigma, raceFactor(Dv, H, sigma));
    const Real kWake = store(s.kWake, Q::kWake, wakeFactor(wake));

    // Factors common to all three forces
    const bool reduced = classReducesTheForce(in.shipClass) && in.aboveWater;
    s.kClass = reduced ? reducedClassFactor : wholeClassFactor;
    s.kLength = in.L >= longShipLength ? longShipFactor : shortShipFactor;
    const Real kClass = Real::of(s.kClass);
    const Real kLength = Real::of(s.kLength);

    // Going ahead
    const Real force =
        store(ahead.force, Q::forceAhead, raceForce(V, cn, Fp, kSigma, kWake, kClass, kLength));
    const Real x0 = store(s.x0, Q::x0, (sectionReference - xi) * sectionShift + centreAtNoAngle);
    const Real xCp = store(s.xCp, Q::xCp, pressureCentre(angles.ahead, cn, x0));
    const Real arm = store(ahead.arm, Q::armAhead, (xCp - K) * br);
    store(ahead.moment, Q::momentAhead, force * arm);

    // Going astern: 0.7 V, the same cn and xCp, half the wake, no kSigma
    const Real halfWake = store(s.halfWake, Q::halfWake, wake * asternWakeFactor);
    const Real kWakeAstern = store(s.kWakeAstern, Q::kWakeAstern, wakeFactor(halfWake));
    const Real speedAstern = store(s.speedAstern, Q::speedAstern, V * asternSpeedFactor);
    const Real forceAstern =
        store(astern.force, Q::forceAstern,
              squared(speedAstern) * waterDensity / 2 * cn * Fp * kWakeAstern * kClass * kLength);
    const Real armAstern = store(astern.arm, Q::armAstern, (xCp + K - 1) * br);
    store(astern.moment, Q::momentAstern, armAstern * forceAstern);

    // Emergency drive: 0.6 V at the smaller angle
    const Real cy0E = store(s.cy0E, Q::cy0E, liftCoefficient(J, alphaE));
    const Real cnE = store(s.cnE, Q::cnE, normalCoefficient(alphaE, cy0E));
    const Real speedE = store(s.speedEmergency, Q::speedEmergency, V * emergencySpeedFactor);
    const Real powerE = store(s.powerEmergency, Q::powerEmergency, cubed(speedE / V) * N);
    const Real thrustE = store(s.thrustE, Q::thrustE, hv * powerE * hval / speedE);
    store(s.froudeE, Q::froudeE, froudeNumber(speedE, L));
    const Real wakeCorrectionE =
        store(s.wakeCorrectionE, Q::wakeCorrectionE, wakeCorrectionFor(s.froudeE, z));
    // The ahead correction is added back and the emergency one added.
    const Real wakeE = store(s.wakeE, Q::wakeE, wakeCorrection + wake + wakeCorrectionE);
    const Real advanceSpeedE = store(s.advanceSpeedE, Q::advanceSpeedE, (1 - wakeE) * speedE);
    const Real sigmaE = store(s.sigmaE, Q::sigmaE, thrustLoading(thrustE, advanceSpeedE, Dv));
    const Real kSigmaE = store(s.kSigmaE, Q::kSigmaE, raceFactor(Dv, H, sigmaE));
    const Real kWakeE = store(s.kWakeE, Q::kWakeE, wakeFactor(wakeE));
    const Real forceE = store(emergency.force, Q::forceEmergency,
                              raceForce(speedE, cnE, Fp, kSigmaE, kWakeE, kClass, kLength));
    const Real xCpE = store(s.xCpE, Q::xCpE, pressureCentre(angles.emergency, cnE, x0));
    const Real armE = store(emergency.arm, Q::armEmergency, (xCpE - K) * br);
    store(emergency.moment, Q::momentEmergency, armE * forceE);

    return s;
}

RudderLoads calculateLoads(const RudderInput& input, RudderAngles angles) {
    return calculateLoadSteps(input, angles).loads;
}

} // namespace rudder
