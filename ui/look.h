#pragma once

// How the program's windows look and behave as windows: the program's faces,
// style and colours (as the .ui files ask for them), and the kinds of window
// (a fixed main window, fixed tool windows, each with a title bar that holds
// only its caption), centred on the screen.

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

} // namespace rudder::ui
