#pragma once

// The particulars of one calculation, as read from the main window, and the
// two range checks that stand between reading and calculating.

namespace rudder {

enum class ShipClass { O, M, P, L };

enum class RudderPlacement { Side, CentrePlane };

enum class InputCheck { Ok, XiOutOfRange, LambdaOutOfRange };

// Held in metres, seconds, watts and square metres, so that no formula needs
// a conversion factor. The formulas multiply by the two efficiencies hval
// and hv, so they are kept as fractions, although the user types them in per
// cent (parsePercent divides once, on reading). K and xi are lengths along
// the rudder, measured from its leading edge and divided by br, which makes
// them pure numbers.
struct RudderInput {
    float V = 0;    // ship speed, m/s
    float N = 0;    // diesel power, W
    float L = 0;    // design length, m
    float B = 0;    // design breadth, m
    float T = 0;    // greatest draught, m
    float hval = 0; // shaft-line efficiency, fraction
    float hv = 0;   // propeller efficiency, fraction
    float Dv = 0;   // propeller diameter, m
    float Fp = 0;   // rudder blade area, m²
    float H = 0;    // rudder height, m
    float br = 0;   // rudder length, m
    float J = 0;    // relative aspect ratio λ
    float K = 0;    // balance coefficient
    float z = 0;    // block coefficient δ
    float xi = 0;   // relative position X̄ of the design section
    ShipClass shipClass = ShipClass::O;
    RudderPlacement placement = RudderPlacement::Side;
    bool aboveWater = false;
};

// A range of accepted singles, both ends included.
struct SingleBounds {
    float low;
    float high;
};

// Where the formulas hold, compared in single precision: 0.25 <= xi <= 0.30
// and 0.85 <= J <= 3.00. The tool tips show the same bounds.
inline constexpr SingleBounds sectionPositionBounds{0.25f, 0.30f};
inline constexpr SingleBounds aspectRatioBounds{0.85f, 3.00f};

// The window reads K and br only after the first test passes, so the two
// tests are offered apart as well.
InputCheck checkSectionPosition(float xi);
InputCheck checkAspectRatio(float J);

// Both tests, section position first: the first failure, or Ok.
InputCheck checkInput(const RudderInput& input);

} // namespace rudder
