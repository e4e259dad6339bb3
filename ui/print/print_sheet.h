#pragma once

// The print sheet's two operations, fill and print. The sheet is made,
// hidden, when either is first asked for, and goes with the main window
// that owns it. A print sends a single page to the default printer, with no
// dialog: the whole sheet at the size frmPrint.ui gives it in twips (7.23 ×
// 8.00 inches), from the corner of the printable area, its text kept as text.

#include "core/title_page.h"
#include "ui/print/print_service.h"

#include <QString>
#include <memory>

class QPagedPaintDevice;

namespace rudder {
struct RudderInput;
struct RudderLoads;
} // namespace rudder

namespace rudder::ui {

class FrmPrint;

class PrintSheet {
public:
    PrintSheet();
    ~PrintSheet();

    // The page names its student and variant (FrmPrint::nameStudent).
    void fillPrintSheet(const RudderInput& input, const RudderLoads& loads,
                        const TitlePage& page = {});
    // The title page changed after the fill: the sheet names the new one.
    void nameStudent(const TitlePage& page);

    // Throws Failure when there is no default printer, it refuses jobs,
    // or the job cannot be made.
    void printSheet();

    // Back to the empty layout: the next fill or print builds the sheet afresh.
    void clear();

    // The sheet as it stands, as one page of a PDF file; throws Failure
    // when the file cannot be written (an earlier file stays as it was).
    void saveAsPdf(const QString& path);

    // The sheet, if it has been built.
    FrmPrint* built() const { return sheet_.get(); }

private:
    FrmPrint& sheet();

    std::unique_ptr<FrmPrint> sheet_;
};

// Draws the sheet as one page on a printer or a PDF writer, 15 twips to a
// logical pixel, its corner at that of the printable area (the paper's
// corner in a PDF). The device's margins become its minimum ones. With
// `withRemark`, the sheet's remark on its inputs stands below it.
void renderSheet(FrmPrint& sheet, QPagedPaintDevice& device, const QString& printer = {},
                 bool withRemark = false);

} // namespace rudder::ui
