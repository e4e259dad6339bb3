/*
 * Chooses the paths that file dialogs start from and offer, and keeps one folder per kind of file
 * between runs. The folders lie in an INI file opened anew on each call, so this code holds no
 * state of its own. rememberFolder writes an entry, rememberedFolder reads it back and checks that
 * the folder is still there, and inRememberedFolder builds on that answer.
 */
#include "ui/shared/file_locations.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace rudder::ui {

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString settingsFolder() {
#ifdef Q_OS_WIN
    // Qt's configuration location there is the local, not the roaming, one.
    constexpr auto location = QStandardPaths::AppDataLocation;
#else
    constexpr auto location = QStandardPaths::AppConfigLocation;
#endif
    return QStandardPaths::writableLocation(location);
}

QString offeredSavePath(const QString& design, const QString& designEnding, const QString& folder,
                        const QString& ownName) {
    if (!design.isEmpty()) {
        const QFileInfo info(design);
        // Only the last suffix goes: wing.v2.dat with the ending .pdf gives wing.v2.pdf.
        return info.dir().filePath(info.completeBaseName() + designEnding);
    }
    return QDir(folder).filePath(ownName);
}

namespace {

QString settingsKey(SavedKind kind) {
    switch (kind) {
    case SavedKind::Design:
        return QStringLiteral("folders/design");
    case SavedKind::Report:
        return QStringLiteral("folders/report");
    case SavedKind::Note:
        return QStringLiteral("folders/note");
    case SavedKind::Diagram:
        return QStringLiteral("folders/diagram");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QString settingsPath() {
    return settingsFolder() + QStringLiteral("/folders.ini");
}

} // namespace

QString rememberedFolder(SavedKind kind) {
    const QSettings kept(settingsPath(), QSettings::IniFormat);
    const QString folder = kept.value(settingsKey(kind)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void rememberFolder(SavedKind kind, const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    QSettings kept(settingsPath(), QSettings::IniFormat);
    // An unchanged folder is not written again.
    if (kept.value(settingsKey(kind)).toString() != folder) {
        kept.setValue(settingsKey(kind), folder);
    }
}

QString inRememberedFolder(SavedKind kind, const QString& offered) {
    const QString folder = rememberedFolder(kind);
    // With /b remembered, /a/x.pdf is offered as /b/x.pdf.
    return folder.isEmpty() ? offered : QDir(folder).filePath(QFileInfo(offered).fileName());
}

} // namespace rudder::ui
