#pragma once

// A design as the user keeps it: the fifteen field texts exactly as they
// stand, kept as text so that a bad entry survives as the user typed it,
// and the three choices. Design files, the last inputs, the command
// line's variants and the main window all meet in this record.

#include "core/choices.h"
#include "core/fields.h"

#include <array>
#include <string>

namespace rudder {

struct Design {
    std::array<std::string, inputFields.size()> texts; // by Field
    RudderPlacement placement = placementChoice.start;
    ShipClass shipClass = shipClassChoice.start;
    bool aboveWater = aboveWaterChoice.start;
    // The stock's allowable shear stress [τ] in Н/мм², as typed in the
    // diagram window; a design that never set it has the usual 68.
    std::string allowableShearStress = "68";

    std::string& text(Field f) { return texts[static_cast<std::size_t>(f)]; }
    const std::string& text(Field f) const { return texts[static_cast<std::size_t>(f)]; }

    friend bool operator==(const Design&, const Design&) = default;
};

} // namespace rudder
