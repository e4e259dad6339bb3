#pragma once

// A design as the user keeps it: the fifteen field texts exactly as they
// stand, kept as text so that a bad entry survives as the user typed it,
// and the three choices. Design files, the last inputs, the command
// line's variants and the main window all meet in this record.

#include "calculation_run.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rudder {

struct Design {
    std::array<std::string, 15> texts; // by Field
    RudderPlacement placement = RudderPlacement::Side;
    ShipClass shipClass = ShipClass::O;
    bool aboveWater = false;

    std::string& text(Field f) { return texts[static_cast<std::size_t>(f)]; }
    const std::string& text(Field f) const { return texts[static_cast<std::size_t>(f)]; }

    friend bool operator==(const Design&, const Design&) = default;
};

// The fields in the order of the input record (V, N, L ... xi): the order of
// files, tables and tool tips. The calculation reads them in readingOrder.
inline constexpr std::array<Field, 15> recordOrder = {
    Field::V,  Field::N, Field::L,  Field::B, Field::T, Field::hval, Field::hv, Field::Dv,
    Field::Fp, Field::H, Field::br, Field::J, Field::K, Field::z,    Field::xi,
};

// The member name of the input record that the field supplies: "V", "hval".
std::string_view fieldKey(Field f);
std::optional<Field> fieldFromKey(std::string_view key);

// The member of the input record that the field supplies (the two
// efficiencies as the fractions the record holds).
float& fieldMember(RudderInput& input, Field f);
float fieldMember(const RudderInput& input, Field f);

// The calculation over the design's texts, exactly as "Вычислить" runs it
// over the window's fields (the same reading order, the same exceptions).
RunOutcome runDesign(const Design& design, char decimalSeparator);

} // namespace rudder
