#pragma once

// The default printer, for the printing code alone: it needs Qt Print
// Support, which the program maps only when it prints.

#include "ui/print/print_service.h"

#include <QPrinterInfo>

namespace rudder::ui {

// The default printer, when there is one and it takes jobs; throws
// Failure otherwise.
QPrinterInfo defaultPrinterTakingJobs();

} // namespace rudder::ui
