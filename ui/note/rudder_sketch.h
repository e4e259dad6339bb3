#pragma once

// The sketch of the rudder in the calculation note: the blade seen from the
// side, its height and length to scale, the stock's axis at its distance
// from the leading edge, the centres of pressure ahead and astern with their
// arms about the stock, and dimension lines that carry the inputs' and the
// results' own symbols. Its geometry is a pure function of the calculation,
// apart from the drawing, so that it can be checked without pixels.

#include "core/load_steps.h"
#include "core/rudder_input.h"

#include <QRectF>

class QPainter;

namespace rudder::ui {

// Lengths in metres along the blade from its leading edge (x, towards the
// trailing edge) and up from its foot (y).
struct RudderSketch {
    double length; // b
    double height; // h
    double stock;  // the stock's axis: K·b
    // The centres of pressure, where the calculation's arms put them: the
    // stock plus the arm ahead, the stock less the arm astern (astern the
    // water comes from the trailing edge).
    double centreAhead;
    double centreAstern;
    double armAhead;
    double armAstern;
};

RudderSketch rudderSketch(const RudderInput& input, const RudderLoads& loads);

// The drawing's blade in the area's units: to scale, h:b kept, with room
// around it for the dimension lines.
QRectF sketchBlade(const RudderSketch& sketch, const QRectF& area);

// The sketch into the area, in any painter's units (the page's dots, a
// picture's pixels); its text is sized to the area.
void drawRudderSketch(QPainter& painter, const QRectF& area, const RudderSketch& sketch);

} // namespace rudder::ui
