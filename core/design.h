#pragma once

// A design as the user keeps it: the texts of its sixteen fields exactly as
// they stand, kept as text so that a bad entry survives as the user typed
// it, and the three choices. Design files, the last inputs, the command
// line's variants and the main window all meet in this record.

#include "core/choices.h"
#include "core/fields.h"
#include "core/title_page.h"

#include <array>
#include <string>

namespace rudder {

struct Design {
    std::array<std::string, recordFieldCount> texts; // the main window's, by Field
    RudderPlacement placement = placementChoice.start;
    ShipClass shipClass = shipClassChoice.start;
    bool aboveWater = aboveWaterChoice.start;
    // The diagram window's field, [τ]; a design that never set it has the
    // table's start text.
    std::string allowableShearStress{facts(Field::allowableShearStress).start};
    // Who hands the note in; empty for a design that has none.
    TitlePage titlePage;

    // Any field's text.
    std::string& text(Field f) {
        return f == Field::allowableShearStress ? allowableShearStress
                                                : texts[static_cast<std::size_t>(f)];
    }
    const std::string& text(Field f) const {
        return f == Field::allowableShearStress ? allowableShearStress
                                                : texts[static_cast<std::size_t>(f)];
    }

    friend bool operator==(const Design&, const Design&) = default;
};

} // namespace rudder
