#pragma once

// Qt writes an OpenDocument text with its contents only; the page itself (A4,
// its margins, the page number in the footer) is a style that a word
// processor reads from styles.xml. This adds that part to Qt's package.

#include <QByteArray>

namespace rudder::ui {

// The package with an A4 page of 2 cm margins and the page number centred at
// its foot; empty where the bytes are no package this understands.
QByteArray withNumberedA4Pages(const QByteArray& odt);

} // namespace rudder::ui
