// Linked into a program that carries the diagram's code itself (the window
// tests): the main window and the note use it, and no module is loaded.

#include "ui/diagram/diagram_module.h"

namespace {

const rudder::ui::DiagramCode code{rudder_diagram_new_window, rudder_diagram_show,
                                   rudder_diagram_place_beside, rudder_diagram_set_allowable_stress,
                                   rudder_diagram_new_moment_chart};
const bool handedOver = (rudder::ui::useLinkedDiagram(code), true);

} // namespace
