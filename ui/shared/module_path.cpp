#include "ui/shared/module_path.h"

#include <QCoreApplication>
#include <QDir>

namespace rudder::ui {

QString modulePath(const char* fromBin) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QString::fromUtf8(fromBin));
}

QString moduleFault(const char* what, const QString& path) {
    return QStringLiteral("не загружается модуль %1 «%2»")
        .arg(QString::fromUtf8(what), QDir::toNativeSeparators(path));
}

} // namespace rudder::ui
