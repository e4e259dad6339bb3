#pragma once

// Qt's application for a command that draws (the print sheet, the note)
// without showing a window: on the offscreen platform it needs no display.

#include <QApplication>
#include <memory>

namespace rudder::cli {

// With the program's look and faces; Qt's notes to developers are kept off
// the error stream, where they would stand between the command's own
// one-line messages, and only its errors go through.
std::unique_ptr<QApplication> offscreenApplication(char* program);

} // namespace rudder::cli
