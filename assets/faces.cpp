#include "assets/faces.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace rudder::assets {

namespace {

// "LiberationSans-Bold.ttf": the family "Liberation Sans", the style "Bold".
bool systemHasFace(const QString& file) {
    const QString name = file.section(QLatin1Char('.'), 0, 0);
    QString family = name.section(QLatin1Char('-'), 0, 0);
    for (qsizetype i = family.size() - 1; i > 0; --i) {
        if (family[i].isUpper()) {
            family.insert(i, QLatin1Char(' '));
        }
    }
    return QFontDatabase::styles(family).contains(name.section(QLatin1Char('-'), 1));
}

} // namespace

QString facesFilePath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QStringLiteral(RUDDER_FACES_FROM_BIN));
}

bool registerFaces() {
    // The faces the build put into the file; the list is kept in
    // assets/CMakeLists.txt alone.
    const QStringList files = QStringLiteral(RUDDER_FACE_FILES).split(QLatin1Char(','));
    QStringList lacking;
    for (const QString& file : files) {
        // Where the system offers the same face, Qt draws with the system's
        // file whether or not ours is registered: reading ours as well would
        // only cost its pages and FreeType's tables.
        if (!systemHasFace(file)) {
            lacking.append(file);
        }
    }
    if (lacking.isEmpty()) {
        return true;
    }
    // Registered once and kept: the font database holds copies of the faces.
    static const bool opened = QResource::registerResource(facesFilePath());
    bool all = opened;
    for (const QString& file : lacking) {
        const QByteArray data = QResource(QStringLiteral(":/faces/") + file).uncompressedData();
        all = !data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0 && all;
    }
    return all;
}

QString faceFamily(Face face) {
    return face == Face::Serif ? QStringLiteral("Liberation Serif")
                               : QStringLiteral("Liberation Sans");
}

QStringList faceFamilies(Face face) {
    return {faceFamily(face),
            face == Face::Serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans")};
}

QFont faceFont(Face face, qreal pointSize) {
    QFont font(faceFamily(face));
    font.setPointSizeF(pointSize);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace rudder::assets
