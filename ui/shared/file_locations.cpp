#include "ui/shared/file_locations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rudder::ui {

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString offeredSavePath(const QString& design, const QString& designEnding, const QString& folder,
                        const QString& ownName) {
    if (!design.isEmpty()) {
        const QFileInfo info(design);
        return info.dir().filePath(info.completeBaseName() + designEnding);
    }
    return QDir(folder).filePath(ownName);
}

} // namespace rudder::ui
