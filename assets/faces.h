#pragma once

// The program's faces. The windows are laid out for Liberation Sans, which
// has the metrics of Arial, and the pictures are set in Liberation Serif,
// which has those of Times New Roman. Both (SIL Open Font Licence) come with
// the program, in a resource file beside it, so that every caption fits its
// box whatever faces the machine offers, and the windows ask for them by
// name on every platform.

#include <QFont>
#include <QString>
#include <QStringList>

namespace rudder::assets {

enum class Face { Serif, Sans };

// Registers with Qt's font database those of the program's faces that the
// system lacks. Called once, after the application exists and before any
// window is built; false when one of them could not be read.
bool registerFaces();

// The resource file of the faces, found from the running program's folder.
QString facesFilePath();

// The family name that asks for the face.
QString faceFamily(Face face);

// The face's family, then DejaVu's of the same kind for the few mathematical
// signs Liberation lacks (∇, ∛): a text that is to draw every character from
// a face the program knows of (DejaVu comes with fonts-dejavu-core, which the
// package depends on) rather than from whichever the system picks.
QStringList faceFamilies(Face face);

// The face at that size, hinted vertically only: glyphs keep their own
// advances, so a text's width does not depend on the machine's hinting
// settings (full hinting rounds every advance and widens a caption by
// several pixels).
QFont faceFont(Face face, qreal pointSize);

} // namespace rudder::assets
