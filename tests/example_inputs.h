#pragma once

// The two worked examples of the calculation, as the student types them:
// both efficiencies in per cent, turned into fractions the way the window
// does it.

#include "number_text.h"
#include "rudder_input.h"

namespace rudder::testdata {

// Side rudder, class O, below the water, L under 70: Froude correction only ahead.
inline RudderInput firstExample() {
    RudderInput in;
    in.V = 7;
    in.N = 600000;
    in.hval = parsePercent("98", ',');
    in.hv = parsePercent("65", ',');
    in.Dv = 1.5f;
    in.L = 60;
    in.B = 10;
    in.T = 3;
    in.Fp = 3;
    in.H = 2;
    in.br = 1.5f;
    in.J = 1.33f;
    in.K = 0.25f;
    in.z = 0.7f;
    in.xi = 0.28f;
    in.shipClass = ShipClass::O;
    in.placement = RudderPlacement::Side;
    in.aboveWater = false;
    return in;
}

// Centre-plane rudder, class P above the water, L from 70: the other branches.
inline RudderInput secondExample() {
    RudderInput in;
    in.V = 10;
    in.N = 1500000;
    in.hval = parsePercent("97", ',');
    in.hv = parsePercent("60", ',');
    in.Dv = 2.2f;
    in.L = 80;
    in.B = 12;
    in.T = 4;
    in.Fp = 5;
    in.H = 2.5f;
    in.br = 2;
    in.J = 1.25f;
    in.K = 0.3f;
    in.z = 0.65f;
    in.xi = 0.27f;
    in.shipClass = ShipClass::P;
    in.placement = RudderPlacement::CentrePlane;
    in.aboveWater = true;
    return in;
}

} // namespace rudder::testdata
