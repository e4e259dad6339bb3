/*
 * Shows one LoadDiagram as chart, table and summary line, and turns it into files, a printed page
 * or copied text. showDiagram puts the calculated diagram into diagram_, which redrawChart and
 * fillTable then read, so both have to run after each change of it. While diagram_ is empty the
 * chart and table are empty too, saveAs and print return at once and exportTo throws. Faults of
 * drawing and writing travel as Failure up to saveAs and print, which tell them in a box.
 */
#include "frmDiagram.h"

#include "diagram_chart.h"
#include "diagram_page.h"
#include "file_locations.h"
#include "file_names.h"
#include "print_sheet.h"
#include "run_time_error.h"
#include "ui_frmDiagram.h"

#include <QAction>
#include <QChart>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace rudder::ui {

namespace {

// The PNG's pixels per pixel of the window: sharp when printed or zoomed.
constexpr double pngPixelRatio = 3;

struct FormatFilter {
    ExportFormat format;
    const char* filter;
    const char* suffix;
};

// The order matters: saveAs offers the filters in it, preselects the first and uses a filter's
// position in the dialog's list as the index here. The suffixes are lower case because the name's
// suffix is lowered before the comparison.
constexpr FormatFilter formatFilters[] = {
    {ExportFormat::Pdf, "Диаграмма и таблица, PDF (*.pdf)", "pdf"},
    {ExportFormat::Png, "Диаграмма, рисунок PNG (*.png)", "png"},
    {ExportFormat::Svg, "Диаграмма, рисунок SVG (*.svg)", "svg"},
};

} // namespace

FrmDiagram::FrmDiagram(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmDiagram>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::Window);
    ui_->chartView->setRenderHint(QPainter::Antialiasing);

    QTableWidget& table = *ui_->tblPoints;
    table.setColumnCount(tableColumns);
    // One heading for the angle, then one for each quantity within each load case. Their number
    // must agree with tableColumns and their order with the cells from rowTexts.
    QStringList heads{QStringLiteral("Угол,\n°")};
    for (const LoadCase c : loadCases) {
        for (const DiagramQuantity q : tableQuantities) {
            heads << caseName(c) + QLatin1Char('\n') + quantityColumn(q);
        }
    }
    table.setHorizontalHeaderLabels(heads);
    table.verticalHeader()->setVisible(false);
    // The least height comes down first, so that the style's own minimum does not keep the rows
    // taller than the default set next. A font 16 pixels high gives 18 and 20.
    table.verticalHeader()->setMinimumSectionSize(table.fontMetrics().height() + 2);
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 4);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // After the call for all columns, which would set this one to stretch as well.
    table.horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    auto* copy = new QAction(QStringLiteral("Копировать"), &table);
    copy->setShortcut(QKeySequence::Copy);
    // The copy key belongs to the table while the focus is in it, and stays free for other widgets
    // elsewhere.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &FrmDiagram::copySelection);
    table.addAction(copy);
    table.setContextMenuPolicy(Qt::ActionsContextMenu);

    for (QRadioButton* choice : {ui_->optMoment, ui_->optForce, ui_->optArm}) {
        // A change of choice toggles two buttons, one off and one on; the test keeps it to one
        // redraw.
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                redrawChart();
            }
        });
    }
    connect(ui_->cmdSave, &QPushButton::clicked, this, &FrmDiagram::saveAs);
    connect(ui_->cmdPrint, &QPushButton::clicked, this, &FrmDiagram::print);
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    redrawChart();

    // Wide enough for the summary line, where the screen allows.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // 1120 pixels, or 40 less than the free width where that is smaller: 984 on a screen 1024
        // wide.
        const QRect free = screen->availableGeometry();
        resize(std::min(1120, free.width() - 40), std::min(height(), free.height() - 60));
    }
}

FrmDiagram::~FrmDiagram() = default;

void FrmDiagram::showDiagram(const RudderInput& input) {
    try {
        diagram_ = calculateLoadDiagram(input);
    } catch (const CalculationError& error) {
        // The throw skipped the assignment, so the previous diagram may still be here. The window
        // is emptied before the box appears, so that old curves do not pass for the new input's.
        diagram_.reset();
        redrawChart();
        fillTable();
        showRunTimeError(this, calculationErrorText(error));
        return;
    }
    redrawChart();
    fillTable();
}

DiagramQuantity FrmDiagram::shownQuantity() const {
    if (ui_->optForce->isChecked()) {
        return DiagramQuantity::Force;
    }
    return ui_->optArm->isChecked() ? DiagramQuantity::Arm : DiagramQuantity::Moment;
}

// Checking a button that was off fires its toggled signal, which redraws the chart; choosing the
// quantity already shown redraws nothing.
void FrmDiagram::showQuantity(DiagramQuantity q) {
    switch (q) {
    case DiagramQuantity::Moment:
        ui_->optMoment->setChecked(true);
        break;
    case DiagramQuantity::Force:
        ui_->optForce->setChecked(true);
        break;
    case DiagramQuantity::Arm:
        ui_->optArm->setChecked(true);
        break;
    }
}

QChartView* FrmDiagram::chartView() const {
    return ui_->chartView;
}

QTableWidget* FrmDiagram::table() const {
    return ui_->tblPoints;
}

void FrmDiagram::redrawChart() {
    QChart* old = ui_->chartView->chart();
    // setChart takes ownership of the new chart and leaves the old one to the caller, hence the
    // delete once the view has let go of it.
    ui_->chartView->setChart(diagram_ ? buildDiagramChart(*diagram_, shownQuantity()) : new QChart);
    delete old;
}

void FrmDiagram::fillTable() {
    QTableWidget& table = *ui_->tblPoints;
    table.clearContents();
    if (!diagram_) {
        table.setRowCount(0);
        ui_->lblSummary->clear();
        return;
    }
    const std::vector<DiagramRow> rows = diagramRows(*diagram_);
    table.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table.rowCount(); ++r) {
        const QStringList cells = rowTexts(rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < tableColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table.setItem(r, c, item);
        }
    }
    const QString summary = diagramSummary(*diagram_);
    ui_->lblSummary->setText(summary);
    ui_->lblSummary->setToolTip(summary);
}

// Keeps the quantity's title up to its first comma: "X, unit" gives "X по углу перекладки".
QString FrmDiagram::pageHeading() const {
    return QStringLiteral("%1 по углу перекладки")
        .arg(quantityTitle(shownQuantity()).section(QLatin1Char(','), 0, 0));
}

void FrmDiagram::exportTo(const QString& path, ExportFormat format) {
    if (!diagram_) {
        throw Failure(QStringLiteral("диаграмма ещё не построена"));
    }
    // The whole content is made in memory first, so a fault while drawing leaves an existing file
    // at the path untouched.
    QByteArray bytes;
    switch (format) {
    case ExportFormat::Png:
        bytes = chartPng(*ui_->chartView, pngPixelRatio);
        break;
    case ExportFormat::Svg:
        bytes = chartSvg(*ui_->chartView, pageHeading());
        break;
    case ExportFormat::Pdf:
        try {
            bytes = diagramPdf(*ui_->chartView, *diagram_, pageHeading());
        } catch (const Failure& error) {
            throw Failure(error.reason());
        }
        break;
    }
    try {
        files::writeWholeFile(path, bytes);
    } catch (const files::WholeFileError& error) {
        throw Failure(files::failureText(error));
    }
}

void FrmDiagram::saveAs() {
    if (!diagram_) {
        return;
    }
    QStringList filters;
    for (const FormatFilter& f : formatFilters) {
        filters << QString::fromUtf8(f.filter);
    }
    QString chosen = filters.front();
    if (saveFolder_.isEmpty()) {
        saveFolder_ = documentsFolder();
    }
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить диаграмму"),
        QDir(saveFolder_).filePath(QStringLiteral("Диаграмма моментов.pdf")),
        filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) {
        return;
    }
    // The name's own suffix decides; without one, the chosen filter's.
    const FormatFilter* format = nullptr;
    // "A.PDF" gives "pdf" and so picks the PDF, whatever filter was chosen.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatFilter& f : formatFilters) {
        if (suffix == QLatin1String(f.suffix)) {
            format = &f;
        }
    }
    if (!format) {
        // indexOf gives -1 for a filter text that is not in the list, and max turns it into 0, the
        // PDF. The suffix is appended, not exchanged: "plan.v2" becomes "plan.v2.pdf".
        format = &formatFilters[std::max<qsizetype>(filters.indexOf(chosen), 0)];
        path += QLatin1Char('.') + QLatin1String(format->suffix);
    }
    // Kept before the export, so the next dialog starts in this folder even if the writing fails.
    saveFolder_ = QFileInfo(path).absolutePath();
    try {
        exportTo(path, format->format);
    } catch (const Failure& error) {
        showRunTimeError(this, QStringLiteral("Диаграмма не сохранена: %1.").arg(error.reason()));
    }
}

void FrmDiagram::print() {
    if (!diagram_) {
        return;
    }
    try {
        QPrinter printer(defaultPrinterTakingJobs(), QPrinter::HighResolution);
        printer.setFullPage(false);
        printer.setCopyCount(1);
        printer.setDocName(windowTitle());
        paintDiagramPage(printer, *ui_->chartView, *diagram_, pageHeading());
    } catch (const Failure& error) {
        showRunTimeError(this, printFailedText(error));
    }
}

// Spans the smallest rectangle around all selected ranges. Cells in row 2, column 1 and row 3,
// column 3 give two lines of three fields, the first filled at its start and the second at its
// end. The last line ends with a line feed too; no selection gives an empty string.
QString FrmDiagram::selectedText() const {
    const QList<QTableWidgetSelectionRange> ranges = ui_->tblPoints->selectedRanges();
    if (ranges.isEmpty()) {
        return {};
    }
    int top = ranges.front().topRow(), bottom = ranges.front().bottomRow();
    int left = ranges.front().leftColumn(), right = ranges.front().rightColumn();
    for (const QTableWidgetSelectionRange& r : ranges) {
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
        left = std::min(left, r.leftColumn());
        right = std::max(right, r.rightColumn());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int col = left; col <= right; ++col) {
            const QTableWidgetItem* item = ui_->tblPoints->item(row, col);
            cells << (item && item->isSelected() ? item->text() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// With nothing selected the clipboard keeps what it holds.
void FrmDiagram::copySelection() const {
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

} // namespace rudder::ui
