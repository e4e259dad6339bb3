// Linked into a program that carries the printing code itself (the window
// tests): the print sheet uses it, and no module is loaded.

#include "ui/print/print_module.h"

namespace {

const rudder::ui::PrintCode code{rudder_print_sheet};
const bool handedOver = (rudder::ui::useLinkedPrinting(code), true);

} // namespace
