#include "faces.h"

#include <QByteArray>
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

bool registerFaces() {
    initialiseFaceResource();
    bool all = true;
    for (const QString& file : {QStringLiteral(":/faces/LiberationSans-Regular.ttf"),
                                QStringLiteral(":/faces/LiberationSans-Bold.ttf"),
                                QStringLiteral(":/faces/LiberationSerif-Regular.ttf")}) {
        // Stored uncompressed, a face is read where it lies in the program
        // file, without a copy on the heap.
        const QResource face(file);
        const QByteArray data =
            face.compressionAlgorithm() == QResource::NoCompression ? QByteArray::fromRawData(
                reinterpret_cast<const char*>(face.data()), static_cast<qsizetype>(face.size()))
                                                                    : face.uncompressedData();
        all = !data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0 && all;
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
