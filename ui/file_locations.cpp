/*
 * Picks the documents folder where it exists as a folder on disk, and otherwise the home folder.
 */
#include "file_locations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rudder::ui {

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace rudder::ui
