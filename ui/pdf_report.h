#pragma once

// The print sheet as a PDF file: the same page «Печать» puts on paper, with
// text as text and its fonts embedded, and no printer involved.

#include <QString>

namespace rudder::ui {

class FrmPrint;

// Written beside its final name and renamed into place, so that a failure
// leaves an earlier file of that name whole. Throws PrintError with the
// reason in Russian.
void savePdfReport(FrmPrint& sheet, const QString& path);

} // namespace rudder::ui
