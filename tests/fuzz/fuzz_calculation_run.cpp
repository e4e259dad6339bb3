// One press of "Вычислить" on any fifteen field texts and choices: a field
// error naming a field that was read, a calculation error, a failed range
// check, or nine finite loads.

#include "calculation_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Texts : public rudder::InputSource {
public:
    std::array<std::string, 15> texts;
    std::uint8_t choices = 0;
    std::vector<rudder::Field> reads;

    std::string text(rudder::Field field) override {
        reads.push_back(field);
        return texts[static_cast<std::size_t>(field)];
    }
    rudder::RudderPlacement placement() override {
        return (choices & 4) ? rudder::RudderPlacement::Side : rudder::RudderPlacement::CentrePlane;
    }
    rudder::ShipClass shipClass() override { return static_cast<rudder::ShipClass>(choices & 3); }
    bool aboveWater() override { return (choices & 8) != 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte holds the choices, the rest the fields, split at '\n'.
    Texts window;
    window.choices = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::string& text : window.texts) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        text = std::string(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }

    try {
        const rudder::RunOutcome run = rudder::runCalculation(window, ',');
        if (run.check == rudder::InputCheck::Ok) {
            for (const rudder::CaseLoads& c : run.loads.cases) {
                if (!std::isfinite(c.force) || !std::isfinite(c.arm) || !std::isfinite(c.moment)) {
                    std::abort();
                }
            }
        }
    } catch (const rudder::FieldError& e) {
        if (window.reads.empty() || window.reads.back() != e.field()) {
            std::abort(); // the error names the field read last
        }
    } catch (const rudder::CalculationError&) {
    }
    // Fields are read in their order and each at most once.
    for (std::size_t i = 0; i < window.reads.size(); ++i) {
        if (window.reads[i] != rudder::readingOrder[i]) {
            std::abort();
        }
    }
    return 0;
}
