#include "faces.h"

#include <QFontDatabase>
#include <QStringList>

// The resource of the faces lives in a static library: naming its
// initialiser keeps the linker from dropping it. Outside any namespace, as
// the macro requires.
static void initialiseFaceResource() {
    Q_INIT_RESOURCE(faces);
}

namespace rudder::assets {

bool registerFaces() {
    initialiseFaceResource();
    bool all = true;
    for (const QString& file : {QStringLiteral(":/faces/LiberationSans-Regular.ttf"),
                                QStringLiteral(":/faces/LiberationSans-Bold.ttf"),
                                QStringLiteral(":/faces/LiberationSerif-Regular.ttf")}) {
        all = QFontDatabase::addApplicationFont(file) >= 0 && all;
    }
    return all;
}

QString faceFamily(Face face) {
    return face == Face::Serif ? QStringLiteral("Liberation Serif")
                               : QStringLiteral("Liberation Sans");
}

QFont faceFont(Face face, qreal pointSize) {
    QFont font(faceFamily(face));
    font.setPointSizeF(pointSize);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace rudder::assets
