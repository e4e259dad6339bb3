/*
 * Resolves a UTF-8 path, given relative to the executable's directory, and normalises its dots and
 * separators.
 */
#include "module_path.h"

#include <QCoreApplication>
#include <QDir>

namespace rudder::ui {

QString modulePath(const char* fromBin) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QString::fromUtf8(fromBin));
}

} // namespace rudder::ui
