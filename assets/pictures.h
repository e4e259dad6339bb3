#pragma once

// Every picture the windows show: the symbols and units next to the fields,
// the wording of the X̄ and λ messages and the About window's logo. They are
// painted, the text in a serif face and the logo in vector strokes, so they
// stay sharp on screen and on paper alike.
//
// Coordinates are logical pixels of the picture (15 twips each); the
// painter's font sizes are points, so the same picture prints at its size.

#include "assets/faces.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

class QPainter;

namespace rudder::assets {

// A piece of a row set in one way.
struct Run {
    QString text;
    qreal dy = 0;    // shift of the baseline, down positive (subscripts)
    qreal scale = 1; // of the point size (a small superscript 2)
    bool overbar = false;
    Face face = Face::Serif;
};

// One line of glyphs: its baseline, and where it starts (Left) or ends (Right).
struct Row {
    qreal baseline;
    qreal x;
    Qt::AlignmentFlag align;
    QList<Run> runs;
};

struct Picture {
    QSize size;
    qreal pointSize = 12;
    QList<Row> rows;
    void (*paintArt)(QPainter&) = nullptr; // vector art, for the logo
};

// The picture of that name, as the forms name them ("frmMain.Image1");
// an empty picture for a name it does not know.
const Picture& picture(QStringView name);

// The names of every picture there is.
QStringList pictureNames();

// Paints the picture with its top-left corner at the painter's origin.
void paint(QPainter& painter, const Picture& picture);

} // namespace rudder::assets
