#pragma once

// The window "Диаграмма моментов": the force, arm and moment over the rudder
// angle for the three load cases, as a chart, a table of the points and one
// summary line. It stands beside the main window, which stays usable, and
// shows the diagram of the last successful calculation; the main window
// hands it each new one.

#include "core/messages.h"
#include "core/stock_sizing.h"
#include "ui/diagram/diagram_text.h"
#include "ui/diagram/picture_format.h"

#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>

class QChartView;
class QTableView;

namespace Ui {
class frmDiagram;
}

namespace rudder {
struct RudderInput;
} // namespace rudder

namespace rudder::ui {

class DiagramPoints;

using ExportFormat = PictureFormat;

// Where two windows stand side by side: the main window's frame's corner,
// moved or not, and this window's left, top and width (its frame's left
// and top), for a screen's free area, the main window's frame, a window
// frame's size beyond its contents and this window's wanted and least
// widths.
struct SideBySide {
    QPoint main;
    QRect window;
    bool beside = true; // false: over the main window, the screen being too narrow
};
SideBySide placeSideBySide(const QRect& free, const QRect& mainFrame, const QSize& frame,
                           int wanted, int least);

class FrmDiagram : public QWidget {
    Q_OBJECT

public:
    explicit FrmDiagram(QWidget* parent = nullptr);
    ~FrmDiagram() override;

    // Computes the diagram of a checked input and shows it. A fault of the
    // calculation is told in the run-time error box and leaves the window
    // empty.
    void showDiagram(const RudderInput& input);

    // [τ] of the stock as the field shows it, with the locale's separator;
    // the design's, which the main window keeps. The section's figures
    // follow it, or say why there are none. A text that a design file held
    // as no number is read as the file holds it, with a point, as the main
    // window reads its fields, until the user edits it: "68,1" from a file
    // is no number in a comma locale either.
    void setAllowableShearStress(const QString& text, bool noNumberInFile = false);
    QString allowableShearStress() const;
    // The section's figures, where [τ] is a positive number.
    const std::optional<StockSizing>& stock() const { return stock_; }

signals:
    // The user changed [τ]: the design's text, for the main window to keep.
    void allowableShearStressEdited(const QString& text);

public:
    const std::optional<LoadDiagram>& diagram() const { return diagram_; }
    DiagramQuantity shownQuantity() const;
    void showQuantity(DiagramQuantity q);

    // Beside the window, on the side with more room, at the width it opens
    // with; the window gives way towards the screen's edge where that side
    // is too narrow, and this one is narrower only where the screen is. Over
    // the window, at the screen's edge, only where the screen leaves no room
    // even for its minimum width.
    void placeBeside(QWidget& window);

    QChartView* chartView() const;
    // The table of the points, over a DiagramPoints.
    QTableView* table() const;

    // The chart (PNG, SVG) or the page of chart and table (PDF) into a file,
    // replaced whole or not at all. Throws Failure.
    void exportTo(const QString& path, ExportFormat format);

    // The page on the default printer; failures are told in an error box.
    void print();

    // The selected cells as tab-separated lines under their columns'
    // headings, a blank for each cell inside the selection's bounds that is
    // not selected.
    QString selectedText() const;

private:
    void redrawChart();
    void showStock();
    void checkAllowableShearStress();
    FieldReading readAllowableShearStress() const;
    void fillTable();
    void fitMinimumSize();
    void saveAs();
    void copySelection() const;
    // What the files say besides the diagram.
    PictureFacts pictureFacts(PictureFormat format) const;
    // The section as the page carries it: its title, then its lines.
    QString stockText() const;

    std::unique_ptr<Ui::frmDiagram> ui_;
    std::optional<LoadDiagram> diagram_;
    std::optional<StockSizing> stock_;
    bool allowableNoNumberInFile_ = false;
    DiagramPoints* points_;   // the table's, the page's and the copy's
    int formChartHeight_ = 0; // the chart's least height as the form gives it
    // The width beside the main window on a screen too low for the window's
    // texts at its narrowest; 0 elsewhere.
    int besideWidth_ = 0;
};

} // namespace rudder::ui
