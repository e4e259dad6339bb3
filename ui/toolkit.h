#pragma once

// What every window needs from Qt: the program's faces, style and colours
// (as the .ui files ask for them), the kinds of window (a fixed main window,
// fixed tool windows, each with a title bar that holds only its caption),
// centring, and the locale's mark between whole and fractional digits.

#include <QString>

class QLineEdit;
class QWidget;

namespace rudder::ui {

// Before any widget is built: the program's own faces registered, the
// application font, style and colours.
void installLook();

// Qt's own dialogs (the file dialogs, the buttons of message boxes) speak
// Russian like the rest of the program, whatever the user's locale: Debian's
// qtbase_ru and the program's own words for what it lacks; and the file
// dialog's dates read whole. Once, after the application exists.
void installQtTexts();

// Group boxes drawn as classic etched frames with the caption set into the
// top edge, and the inside in the window's own colour (Fusion would tint it).
void useClassicFrames(QWidget& window);

// A window that cannot be resized, with a title bar that holds only its
// caption; it has a taskbar button.
void makeFixedMainWindow(QWidget& window);

// The window's frame, title bar included, centred on the screen's free
// area: now, and again once a window manager has framed it.
void centreOnScreen(QWidget& window);

// A child window: a fixed tool window (no taskbar button, the same bare
// title bar) centred on the screen.
void prepareChildWindow(QWidget& window);

// Gives the focus to the first control in the window's tab order that takes it.
void focusFirstControl(QWidget& window);

// A widget's font at a point size that a form file cannot hold (8.25, 9.75).
void setPointSize(QWidget& widget, double points);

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

// The user's locale's mark between whole and fractional digits, asked anew
// at every call.
char decimalSeparator();

// Where a file dialog starts before the user has chosen a folder: the
// documents folder, or the home folder where there is none (a dialog would
// offer the missing folder's name as the file's).
QString documentsFolder();

// A single as the windows show it, with the locale's separator.
QString numberText(float value);

} // namespace rudder::ui
