#pragma once

// Every quantity the load calculation stores on its way, for tests and
// benchmarks; the windows need only calculateLoads.

#include "rudder_loads.h"

namespace rudder {

struct LoadSteps {
    // Coefficient for going ahead and astern
    float cy0, cn;
    // Propeller and hull, going ahead
    float thrust, froude, wakeCorrection, volume;
    double wakeRoot; // the one quantity kept in double
    float wake, advanceSpeed, sigma, kSigma, kWake;
    // Factors common to all three forces
    float kClass, kLength;
    // Going ahead
    float x0, xCp;
    // Going astern
    float halfWake, kWakeAstern, speedAstern;
    // Emergency drive
    float cy0E, cnE, speedEmergency, powerEmergency, thrustE, froudeE, wakeCorrectionE, wakeE,
        advanceSpeedE, sigmaE, kSigmaE, kWakeE, xCpE;

    RudderLoads loads;
};

LoadSteps calculateLoadSteps(const RudderInput& input);

} // namespace rudder
