#pragma once

// The print sheet as a PDF file: the same page «Печать» puts on paper, with
// text as text and its fonts embedded, and no printer involved; below the
// sheet, a remark on inputs that look like a slip.

#include <QByteArray>
#include <QString>
#include <string>

namespace rudder::ui {

class FrmPrint;

// The PDF's bytes, made in memory.
QByteArray sheetPdf(FrmPrint& sheet);

// Replaced whole or not at all, so that a failure leaves an earlier file of
// that name as it was. The path as the system's bytes ("-": standard
// output), or as a window's name. Throws Failure with the reason in
// Russian, naming the file.
void savePdfReport(FrmPrint& sheet, const std::string& path);
void savePdfReport(FrmPrint& sheet, const QString& path);

} // namespace rudder::ui
