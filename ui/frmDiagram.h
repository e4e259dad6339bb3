#pragma once

// The window "Диаграмма моментов": the force, arm and moment over the rudder
// angle for the three load cases, as a chart, a table of the points and one
// summary line. It stands beside the main window, which stays usable, and
// shows the diagram of the last successful calculation; the main window
// hands it each new one.

#include "diagram_text.h"

#include <QWidget>
#include <memory>
#include <optional>

class QChartView;
class QTableWidget;

namespace Ui {
class frmDiagram;
}

namespace rudder {
struct RudderInput;
} // namespace rudder

namespace rudder::ui {

enum class ExportFormat { Png, Svg, Pdf };

class FrmDiagram : public QWidget {
    Q_OBJECT

public:
    explicit FrmDiagram(QWidget* parent = nullptr);
    ~FrmDiagram() override;

    // Computes the diagram of a checked input and shows it. A fault of the
    // calculation is told in the run-time error box and leaves the window
    // empty.
    void showDiagram(const RudderInput& input);

    const std::optional<LoadDiagram>& diagram() const { return diagram_; }
    DiagramQuantity shownQuantity() const;
    void showQuantity(DiagramQuantity q);

    QChartView* chartView() const;
    QTableWidget* table() const;

    // The chart (PNG, SVG) or the page of chart and table (PDF) into a file,
    // replaced whole or not at all. Throws Failure.
    void exportTo(const QString& path, ExportFormat format);

    // The page on the default printer; failures are told in an error box.
    void print();

    // The selected cells as tab-separated lines, a blank for each cell
    // inside the selection's bounds that is not selected.
    QString selectedText() const;

private:
    void redrawChart();
    void fillTable();
    void saveAs();
    void copySelection() const;
    QString pageHeading() const;

    std::unique_ptr<Ui::frmDiagram> ui_;
    std::optional<LoadDiagram> diagram_;
    QString saveFolder_; // where «Сохранить…» starts: the documents folder, then the last one
};

} // namespace rudder::ui
