// The picture of --diagram (an output named .png, .svg or .pdf): drawn by
// the diagram window's own code, offscreen, as the window saves it.

#include "app/command_line.h"
#include "app/offscreen_application.h"
#include "cli/commands.h"
#include "files/command_failure.h"
#include "files/file_names.h"
#include "files/qt_text.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/picture_format.h"
#include "ui/shared/user_locale.h"

#include <QDate>

namespace rudder::cli {

namespace {

// Gives one text: the section's title, then the lines of stockLines, joined by line breaks and
// written with the decimal separator that the user interface uses.
QString stockSection(const StockSizing& stock) {
    QStringList lines{ui::stockSectionTitle};
    for (const std::string& line : stockLines(stock, ui::decimalSeparator())) {
        lines << qtText(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

DiagramPicturer diagramPicturer(char* program) {
    return [program](const DiagramPictureRequest& request) {
        // The application is asked for only when a picture is wanted, and this local holds it
        // until the bytes are drawn and copied.
        const auto app = offscreenApplication(program);
        // The request gives a bare extension such as png, while pictureFormatOf is handed a file
        // name, so a made-up name is put in front of it.
        const std::optional<ui::PictureFormat> format = ui::pictureFormatOf(
            QStringLiteral("picture.") + QString::fromStdString(request.format));
        const ui::DiagramModule* code = ui::diagramModule();
        if (!format || !code) {
            throw UsageFailure{"рисунок не составлен: " + ui::diagramModuleFault().toStdString()};
        }
        const ui::PictureFacts facts{*format, ui::DiagramQuantity::Moment,
                                     files::pathText(request.design), QDate::currentDate(),
                                     stockSection(request.stock)};
        QString fault;
        const QByteArray bytes = code->picture(request.diagram, facts, fault);
        // Empty bytes are the sign of failure, and fault then supplies the reason for the message.
        if (bytes.isEmpty()) {
            throw UsageFailure{"рисунок не составлен: " + fault.toStdString()};
        }
        return bytes.toStdString();
    };
}

} // namespace rudder::cli
