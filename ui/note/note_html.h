#pragma once

// The calculation note's text as HTML (noteHtml, in note_document.h), from
// which both its documents are made: the inputs and their checks, every
// step, the loads, the diagram's place and summary, the stock.

#include "ui/note/note_document.h"

#include <QString>

namespace rudder::ui {

// What stands in the HTML, a paragraph of its own, where the diagram goes.
QString noteChartMarker();
// And where the sketch of the rudder goes.
QString noteSketchMarker();

} // namespace rudder::ui
