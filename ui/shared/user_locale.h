#pragma once

// The user's locale, as far as the program's numbers need it.

namespace rudder::ui {

// The mark between whole and fractional digits, asked anew at every call.
char decimalSeparator();

} // namespace rudder::ui
