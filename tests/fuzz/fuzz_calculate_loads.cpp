// calculateLoads on any fifteen singles and three choices: nine finite
// singles, or a CalculationError.

#include "core/rudder_loads.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t numbers = 15;
    // Fifteen four-byte singles and one byte of choices make 61 bytes; shorter input is passed
    // over, and bytes beyond the 61st are not read.
    if (size < numbers * sizeof(float) + 1) {
        return 0;
    }
    float v[numbers];
    // Copying the raw bytes needs no alignment and lets NaN, infinities and denormals through as
    // inputs.
    std::memcpy(v, data, sizeof v);
    const std::uint8_t choices = data[sizeof v];

    rudder::RudderInput in;
    in.V = v[0], in.N = v[1], in.L = v[2], in.B = v[3], in.T = v[4];
    in.hval = v[5], in.hv = v[6], in.Dv = v[7], in.Fp = v[8], in.H = v[9];
    in.br = v[10], in.J = v[11], in.K = v[12], in.z = v[13], in.xi = v[14];
    // The low two bits pick the class, the next two the placement and the water flag: 13 gives
    // class value 1, Side and true.
    in.shipClass = static_cast<rudder::ShipClass>(choices & 3);
    in.placement =
        (choices & 4) ? rudder::RudderPlacement::Side : rudder::RudderPlacement::CentrePlane;
    in.aboveWater = (choices & 8) != 0;

    try {
        const rudder::RudderLoads loads = rudder::calculateLoads(in);
        for (const rudder::CaseLoads& c : loads.cases) {
            if (!std::isfinite(c.force) || !std::isfinite(c.arm) || !std::isfinite(c.moment)) {
                std::abort();
            }
        }
    } catch (const rudder::CalculationError&) {
    }
    return 0;
}
