#pragma once

// Every quantity the load calculation stores on its way, for tests and
// benchmarks; the windows need only calculateLoads.

#include "core/rudder_loads.h"

namespace rudder {

// One member for each quantity of quantity_list.h but the nine results,
// which are in loads.
#define RUDDER_SINGLE_STEP(name, ...) float name;
#define RUDDER_DOUBLE_STEP(name, words) double name;
struct LoadSteps {
    RUDDER_QUANTITIES(RUDDER_SINGLE_STEP, RUDDER_DOUBLE_STEP, RUDDER_SINGLE_STEP,
                      RUDDER_SKIP_QUANTITY)
    RudderLoads loads;
};
#undef RUDDER_SINGLE_STEP
#undef RUDDER_DOUBLE_STEP

LoadSteps calculateLoadSteps(const RudderInput& input, RudderAngles angles = designAngles);

} // namespace rudder
