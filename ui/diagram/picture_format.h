#pragma once

// The diagram as a file of its own, the same whether the window saves it or
// the command line writes it: the chart alone as a picture (PNG, SVG) under
// a title line that names the design, what is shown and the day, or one A4
// page (PDF) with the chart, the summary, the stock's section and the table
// of the points. The chart is always drawn at one size of its own, never at
// the window's, so that every file of a diagram is alike.

#include "ui/diagram/diagram_text.h"

#include <QDate>
#include <QFileInfo>
#include <QString>
#include <optional>

namespace rudder::ui {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (.png, .svg, .pdf in
// any case), or none.
inline std::optional<PictureFormat> pictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return PictureFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return PictureFormat::Svg;
    }
    if (suffix == QLatin1String("pdf")) {
        return PictureFormat::Pdf;
    }
    return std::nullopt;
}

// What the picture says besides the diagram.
struct PictureFacts {
    PictureFormat format = PictureFormat::Png;
    DiagramQuantity shown = DiagramQuantity::Moment;
    QString designFile; // its path, or empty for a design never saved
    QDate date;
    // The page's section of the stock and steering gear, its title first;
    // empty for none. Pictures of the chart alone leave it out.
    QString stock;
};

// The section's title, as the window's group names it.
inline const QString stockSectionTitle = QStringLiteral("Баллер и рулевая машина");

} // namespace rudder::ui
