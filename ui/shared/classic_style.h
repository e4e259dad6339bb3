#pragma once

// The style the program's windows are drawn in: the classic controls the
// forms were designed with, over Fusion, in the classic grey.

#include <QPalette>

class QStyle;

namespace rudder::ui {

// A new style for the application to own: Fusion, but with the classic label
// spacing of option buttons and check boxes, classic push buttons and etched
// group boxes.
QStyle* newClassicStyle();

// The given palette in the style's colours: windows and buttons in the grey
// the style's edges are drawn around, the text fields white, and the text
// black in an active window and an inactive one alike.
QPalette classicPalette(QPalette palette);

} // namespace rudder::ui
