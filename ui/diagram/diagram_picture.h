#pragma once

// The diagram's files (see picture_format.h), drawn from the diagram alone:
// the window's «Сохранить…» and «Печать» and the command line's --diagram
// all come here, so that each writes what the others write.

#include "core/load_diagram.h"
#include "ui/diagram/picture_format.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

namespace rudder::ui {

// The PNG's pixels per pixel of the chart: 2700 × 1800, sharp when printed.
inline constexpr double pngPixelRatio = 3;

// "Момент на баллере руля по углу перекладки".
QString diagramHeading(DiagramQuantity shown);

// "Пример 1 — Момент на баллере руля по углу перекладки — 24.12.2026".
QString pictureTitle(const PictureFacts& facts);

// The file's bytes in the facts' format. Throws Failure.
QByteArray diagramPicture(const LoadDiagram& diagram, const PictureFacts& facts);

// The PDF's page onto a printer whose page layout is set. Throws Failure.
void paintDiagramPicturePage(QPagedPaintDevice& device, const LoadDiagram& diagram,
                             const PictureFacts& facts, const QString& printer);

} // namespace rudder::ui
