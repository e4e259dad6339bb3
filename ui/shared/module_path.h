#pragma once

// The program's own modules (lib/rudder-loads/modules, the same way from the
// bin folder in the install as in the build tree): code that needs a large Qt
// library of its own, loaded the first time it is asked for, so that a start
// maps none of it. Each module is a Qt plugin with one interface of the
// program's; a program that links a module's code itself (the window tests)
// carries it as a static plugin of the same interface, and no file is loaded.

#include <QObject>
#include <QString>

namespace rudder::ui {

// The module's file, from the running program's folder; fromBin is the
// file's path relative to the bin folder, as the build sets it.
QString modulePath(const char* fromBin);

// "не загружается модуль диаграммы «…»": what a window says of a module
// that cannot be loaded; `what` names the module («диаграммы», «печати»).
QString moduleFault(const char* what, const QString& path);

namespace detail {
QObject* linkedModule(const char* iid);
QObject* moduleFile(const char* iid, const QString& path);
} // namespace detail

// The plugin linked into the program whose object casts to Interface, else
// the file at path, loaded and never unloaded. Null where neither is there,
// or where the file is a plugin of another interface (which is let go).
template <typename Interface> Interface* loadModule(const QString& path) {
    const char* iid = qobject_interface_iid<Interface*>();
    QObject* found = detail::linkedModule(iid);
    return qobject_cast<Interface*>(found ? found : detail::moduleFile(iid, path));
}

} // namespace rudder::ui
