#include "print_sheet.h"

#include "frmPrint.h"

#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef RUDDER_WITH_CUPS
#include <QLibrary>
#include <cups/cups.h>
#endif

namespace rudder::ui {

namespace {

// One logical pixel of the sheet is 1/96 inch, 15 twips.
constexpr double sheetDpi = 96;

#ifdef RUDDER_WITH_CUPS
template <typename Function> Function* resolve(QLibrary& library, const char* name) {
    return reinterpret_cast<Function*>(library.resolve(name));
}

// A queue that rejects jobs still takes Qt's job and drops it silently, so
// ask the print service itself. libcups is loaded here, not linked: linked,
// it would bring its TLS, Kerberos and Avahi libraries into every start.
bool acceptsJobs(const QString& printer) {
    QLibrary cups(QStringLiteral("cups"), 2);
    auto* getNamedDest = resolve<decltype(cupsGetNamedDest)>(cups, "cupsGetNamedDest");
    auto* getOption = resolve<decltype(cupsGetOption)>(cups, "cupsGetOption");
    auto* freeDests = resolve<decltype(cupsFreeDests)>(cups, "cupsFreeDests");
    if (!getNamedDest || !getOption || !freeDests) {
        return true; // no libcups to ask: Qt's own print path will tell
    }
    cups_dest_t* dest = getNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr);
    if (!dest) {
        return false;
    }
    const char* accepting =
        getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || QByteArray(accepting) != "false";
    freeDests(1, dest);
    return accepts;
}
#else
bool acceptsJobs(const QString& /*printer*/) {
    return true;
}
#endif

// The page's origin at the top-left corner of the printable area: the
// printer's own minimum margins and none of the program's (Qt would add 10
// points of its own on every side). Where the printable area is the whole
// sheet of paper, as in a PDF file, that is the paper's corner.
void placeAtPrintableCorner(QPrinter& printer) {
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

} // namespace

PrintError::PrintError(const QString& reason)
    : std::runtime_error(reason.toStdString()), reason_(reason) {}

PrintSheet::PrintSheet() = default;
PrintSheet::~PrintSheet() = default;

FrmPrint& PrintSheet::sheet() {
    if (!sheet_) {
        sheet_ = std::make_unique<FrmPrint>();
    }
    return *sheet_;
}

void PrintSheet::fillPrintSheet(const RudderInput& input, const RudderLoads& loads) {
    sheet().fill(input, loads);
}

QString printFailedText(const PrintError& error) {
    return QStringLiteral("Печать не выполнена: %1.").arg(error.reason());
}

QPrinterInfo defaultPrinterTakingJobs() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        throw PrintError(QStringLiteral("в системе не настроен принтер по умолчанию "
                                        "или не работает служба печати"));
    }
    if (!acceptsJobs(info.printerName())) {
        throw PrintError(
            QStringLiteral("принтер «%1» не принимает задания").arg(info.printerName()));
    }
    return info;
}

void PrintSheet::printSheet() {
    FrmPrint& page = sheet();
    QPrinter printer(defaultPrinterTakingJobs(), QPrinter::HighResolution);
    printer.setCopyCount(1);
    printer.setDocName(QStringLiteral("Расчет рулей"));
    renderSheet(page, printer);
}

void renderSheet(FrmPrint& sheet, QPrinter& printer) {
    // Recorded first: rendering a widget straight onto a printer turns it
    // into one screen-resolution image, while a picture keeps text as text.
    QPicture picture;
    {
        QPainter recorder(&picture);
        sheet.render(&recorder, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    placeAtPrintableCorner(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw PrintError(QStringLiteral("не удалось начать задание печати на принтере «%1»")
                             .arg(printer.printerName()));
    }
    // drawPicture scales by the printer's resolution over the picture's;
    // what remains brings the sheet to its designed physical size.
    const double rest = picture.logicalDpiX() / sheetDpi;
    painter.scale(rest, picture.logicalDpiY() / sheetDpi);
    painter.drawPicture(0, 0, picture);
    if (!painter.end()) {
        throw PrintError(QStringLiteral("задание печати не удалось завершить"));
    }
}

} // namespace rudder::ui
