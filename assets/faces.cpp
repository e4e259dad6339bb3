#include "faces.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

// The resource of the faces lives in a static library: naming its
// initialiser keeps the linker from dropping it. Outside any namespace, as
// the macro requires.
static void initialiseFaceResource() {
    Q_INIT_RESOURCE(faces);
}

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

bool registerFaces() {
    initialiseFaceResource();
    bool all = true;
    // Every face the build put into the resource; the list is kept in
    // assets/CMakeLists.txt alone.
    const QDir folder(QStringLiteral(":/faces"));
    const QStringList files = folder.entryList(QDir::Files);
    for (const QString& file : files) {
        // Where the system offers the same face, Qt draws with the system's
        // file whether or not ours is registered: reading ours as well would
        // only cost its pages and FreeType's tables.
        if (systemHasFace(file)) {
            continue;
        }
        const QByteArray data = QResource(folder.filePath(file)).uncompressedData();
        all = !data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0 && all;
    }
    all = all && !files.isEmpty();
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
