#pragma once

// How the program's windows look and behave as windows: the program's faces,
// style and colours (as the .ui files ask for them), and the kinds of window
// (a fixed main window, fixed tool windows, each with a title bar that holds
// only its caption), centred on the screen.

#include <Qt>

class QWidget;

namespace rudder::ui {

// Before any widget is built: the program's own faces registered, the
// application font, style and colours.
void installLook();

// Qt's own dialogs (the file dialogs, the buttons of message boxes) speak
// Russian like the rest of the program, whatever the user's locale: Debian's
// qtbase_ru and the program's own words for what it lacks; and the file
// dialog's columns read whole, its sizes in Russian units. Once, after the
// application exists.
void installQtTexts();

// The kinds of window, for the window's constructor: a kind given later
// makes Qt go over every control of the window once more. Each has a title
// bar that holds only its caption; the main window has a taskbar button,
// a child window (a tool window) has none.
Qt::WindowFlags mainWindowKind();
Qt::WindowFlags childWindowKind();

// Once its form is set up: the window fixed at the size the form gave it.
void fixAtFormSize(QWidget& window);

// The window's frame, title bar included, centred on the screen's free
// area: now, and again once a window manager has framed it.
void centreOnScreen(QWidget& window);

// A child window once its form is set up: fixed at its size and centred
// on the screen.
void prepareChildWindow(QWidget& window);

// Gives the focus to the first control in the window's tab order that takes it.
void focusFirstControl(QWidget& window);

// A widget's font at a point size that a form file cannot hold (8.25, 9.75).
void setPointSize(QWidget& widget, double points);

} // namespace rudder::ui
