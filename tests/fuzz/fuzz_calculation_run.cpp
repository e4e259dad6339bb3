// One press of "Вычислить" on any fifteen field texts and choices: a field
// error naming the first field, in the reading order, whose text does not
// convert; a calculation error; a failed range check; or nine finite loads.

#include "core/calculation_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using rudder::Field;

// Written out apart from the program's table, as the tests hold it.
constexpr std::array<Field, 15> readingOrder = {
    Field::J, Field::N, Field::hv, Field::hval, Field::V,  Field::L, Field::B,  Field::T,
    Field::z, Field::H, Field::Dv, Field::Fp,   Field::xi, Field::K, Field::br,
};

bool converts(const rudder::Design& design, Field f) {
    try {
        const std::string& text = design.text(f);
        if (rudder::facts(f).percent) {
            rudder::parsePercent(text, ',');
        } else {
            rudder::parseSingle(text, ',');
        }
        return true;
    } catch (const rudder::ConversionError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte holds the choices, the rest the fields, split at '\n'.
    rudder::Design design;
    const std::uint8_t choices = data[0];
    design.placement =
        (choices & 4) ? rudder::RudderPlacement::Side : rudder::RudderPlacement::CentrePlane;
    design.shipClass = static_cast<rudder::ShipClass>(choices & 3);
    design.aboveWater = (choices & 8) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::string& text : design.texts) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        text = std::string(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }

    try {
        const rudder::RunOutcome run = rudder::runCalculation(design, ',');
        if (run.check == rudder::InputCheck::Ok) {
            for (const rudder::CaseLoads& c : run.loads().cases) {
                if (!std::isfinite(c.force) || !std::isfinite(c.arm) || !std::isfinite(c.moment)) {
                    std::abort();
                }
            }
        }
    } catch (const rudder::FieldError& e) {
        for (const Field f : readingOrder) {
            if (f == e.field()) {
                break;
            }
            if (!converts(design, f)) {
                std::abort(); // an earlier field was bad and went unnamed
            }
        }
        if (converts(design, e.field())) {
            std::abort();
        }
    } catch (const rudder::CalculationError&) {
    }
    return 0;
}
