#pragma once

// The program's own modules (lib/rudder-loads/modules, the same way from the
// bin folder in the install as in the build tree): code that needs a large Qt
// library of its own, loaded the first time it is asked for, so that a start
// maps none of it. Each module's interface is a few C functions.

#include <QString>

namespace rudder::ui {

// The module's file, from the running program's folder; fromBin is the
// file's path relative to the bin folder, as the build sets it.
QString modulePath(const char* fromBin);

// "не загружается модуль диаграммы «…»": what a window says of a module
// that cannot be loaded; `what` names the module («диаграммы», «печати»).
QString moduleFault(const char* what, const QString& path);

} // namespace rudder::ui

// A function of a loaded QLibrary by its declared name and type.
#define RUDDER_RESOLVE(library, function)                                                          \
    reinterpret_cast<decltype(&(function))>((library).resolve(#function))

// Exported from a module whatever the build's default visibility.
#ifdef _WIN32
#define RUDDER_MODULE_EXPORT __declspec(dllexport)
#else
#define RUDDER_MODULE_EXPORT __attribute__((visibility("default")))
#endif
