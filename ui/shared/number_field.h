#pragma once

// The fields that show the program's numbers: a number as the windows write
// it, and how a text the program made is set into a field.

#include <QString>

class QLineEdit;

namespace rudder::ui {

// Writes a text the program made into a field and shows it from its first
// character: a line edit would otherwise keep its cursor after the last one
// and, when the text is wider than the field, hide the sign or the leading
// digits. A text a little too wide for the field (a number in the exponent
// form in the program's face) is set a little narrower, down to 80 % of its
// width, so that its last digits are not cut off either. Every field text
// that the program writes goes through here; what the user types is left
// alone.
void showText(QLineEdit& field, const QString& text);

// The width a line edit has for its text: inside its frame and its text
// margins, less the two pixels it keeps free on either side.
qreal textRoom(const QLineEdit& field);

// A single as the windows show it, with the locale's separator.
QString numberText(float value);

} // namespace rudder::ui
