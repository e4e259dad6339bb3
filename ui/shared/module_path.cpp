#include "ui/shared/module_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace rudder::ui {

QString modulePath(const char* fromBin) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QString::fromUtf8(fromBin));
}

QString moduleFault(const char* what, const QString& path) {
    return QStringLiteral("не загружается модуль %1 «%2»")
        .arg(QString::fromUtf8(what), QDir::toNativeSeparators(path));
}

namespace detail {

QObject* linkedModule(const char* iid) {
    for (QObject* linked : QPluginLoader::staticInstances()) {
        if (linked->qt_metacast(iid)) {
            return linked;
        }
    }
    return nullptr;
}

QObject* moduleFile(const char* iid, const QString& path) {
    // The loader going out of scope leaves the plugin loaded: the windows it
    // made live on until the program ends.
    QPluginLoader loader(path);
    QObject* found = loader.instance();
    if (found && !found->qt_metacast(iid)) {
        loader.unload();
        return nullptr;
    }
    return found;
}

} // namespace detail

} // namespace rudder::ui
