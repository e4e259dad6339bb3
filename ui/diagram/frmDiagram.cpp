#include "ui/diagram/frmDiagram.h"

#include "core/design.h"
#include "core/messages.h"
#include "files/file_names.h"
#include "ui/diagram/diagram_chart.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/diagram_page.h"
#include "ui/diagram/diagram_points.h"
#include "ui/print/default_printer.h"
#include "ui/print/print_sheet.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/run_time_error.h"
#include "ui/shared/user_locale.h"
#include "ui_frmDiagram.h"

#include <QAction>
#include <QChart>
#include <QClipboard>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

namespace rudder::ui {

namespace {

// The least the chart's height (the form's) may shrink to where the screen
// is low, its tick labels and axis titles still whole.
constexpr int leastChartHeight = 250;
// What a window manager's frame and a panel take of the screen's height.
constexpr int frameRoom = 60;

// The width the window opens with: the summary on one line, where the
// screen allows.
int openingWidth(const QRect& free) {
    return std::min(1120, free.width() - 40);
}

// The PNG's pixels per pixel of the window: sharp when printed or zoomed.
constexpr double pngPixelRatio = 3;

struct FormatFilter {
    ExportFormat format;
    const char* filter;
    const char* suffix;
};

constexpr FormatFilter formatFilters[] = {
    {ExportFormat::Pdf, "Диаграмма и таблица, PDF (*.pdf)", "pdf"},
    {ExportFormat::Png, "Диаграмма, рисунок PNG (*.png)", "png"},
    {ExportFormat::Svg, "Диаграмма, рисунок SVG (*.svg)", "svg"},
};

} // namespace

FrmDiagram::FrmDiagram(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::frmDiagram>()), points_(new DiagramPoints(this)) {
    ui_->setupUi(this);
    formChartHeight_ = ui_->chartView->minimumHeight();
    setWindowFlag(Qt::Window);
    ui_->chartView->setRenderHint(QPainter::Antialiasing);

    ui_->chartView->setAccessibleName(QStringLiteral("Диаграмма по углу перекладки"));
    QTableView& table = *ui_->tblPoints;
    table.setModel(points_);
    table.setAccessibleName(QStringLiteral("Таблица точек диаграммы"));
    // Tab moves on to the next control, as in the main window; the arrow
    // keys move between the cells.
    table.setTabKeyNavigation(false);
    table.verticalHeader()->setVisible(false);
    table.verticalHeader()->setMinimumSectionSize(table.fontMetrics().height() + 2);
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 4);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table.horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Every heading whole: a narrow window scrolls the table sideways instead.
    int widest = 0;
    for (int col = 0; col < points_->columnCount(); ++col) {
        const QString head = points_->headerData(col, Qt::Horizontal).toString();
        for (const QString& line : head.split(QLatin1Char('\n'))) {
            widest =
                std::max(widest, table.horizontalHeader()->fontMetrics().horizontalAdvance(line));
        }
    }
    table.horizontalHeader()->setMinimumSectionSize(widest + 12);
    // A few rows at least under the headings.
    table.setMinimumHeight(table.horizontalHeader()->sizeHint().height()
                           + 4 * table.verticalHeader()->defaultSectionSize()
                           + table.horizontalScrollBar()->sizeHint().height()
                           + 2 * table.frameWidth());

    auto* copy = new QAction(QStringLiteral("Копировать"), &table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &FrmDiagram::copySelection);
    table.addAction(copy);
    table.setContextMenuPolicy(Qt::ActionsContextMenu);

    for (QRadioButton* choice : {ui_->optMoment, ui_->optForce, ui_->optArm}) {
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                redrawChart();
            }
        });
    }
    connect(ui_->cmdSave, &QPushButton::clicked, this, &FrmDiagram::saveAs);
    connect(ui_->cmdPrint, &QPushButton::clicked, this, &FrmDiagram::print);
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // A plain window has no Esc of its own, unlike a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    // The summary runs to three cases and their balance angles: on as many
    // lines as the window's width asks for, whole.
    ui_->lblSummary->setWordWrap(true);
    const FieldFacts& allowable = facts(Field::allowableShearStress);
    ui_->txtAllowable->setText(
        QString::fromUtf8(allowable.start.data(), static_cast<qsizetype>(allowable.start.size())));
    ui_->txtAllowable->setToolTip(
        QString::fromStdString(fieldToolTip(Field::allowableShearStress, decimalSeparator())));
    connect(ui_->txtAllowable, &QLineEdit::textEdited, this, [this](const QString& text) {
        allowableNoNumberInFile_ = false;
        showStock();
        emit allowableShearStressEdited(text);
    });
    connect(ui_->txtAllowable, &QLineEdit::editingFinished, this,
            &FrmDiagram::checkAllowableShearStress);
    redrawChart();
    fitMinimumSize();

    // Wide enough for the summary line, where the screen allows.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        resize(openingWidth(free), std::min(height(), free.height() - frameRoom));
    }
}

FrmDiagram::~FrmDiagram() = default;

void FrmDiagram::showDiagram(const RudderInput& input) {
    try {
        diagram_ = calculateLoadDiagram(input);
    } catch (const CalculationError& error) {
        diagram_.reset();
        redrawChart();
        fillTable();
        showRunTimeError(this, calculationErrorText(error));
        return;
    }
    redrawChart();
    fillTable();
    showStock();
}

void FrmDiagram::setAllowableShearStress(const QString& text, bool noNumberInFile) {
    allowableNoNumberInFile_ = noNumberInFile;
    ui_->txtAllowable->setText(text);
    showStock();
}

QString FrmDiagram::stockText() const {
    return ui_->grpStock->title() + QLatin1Char('\n') + ui_->lblStock->text();
}

QString FrmDiagram::allowableShearStress() const {
    return ui_->txtAllowable->text();
}

void FrmDiagram::showStock() {
    stock_.reset();
    if (!diagram_) {
        ui_->lblStock->clear();
        fitMinimumSize();
        return;
    }
    const FieldReading allowable = readAllowableShearStress();
    QStringList lines;
    if (allowable.value) {
        stock_ = sizeStock(*diagram_, *allowable.value);
        for (const std::string& line : stockLines(*stock_, decimalSeparator())) {
            lines << QString::fromStdString(line);
        }
    } else {
        lines << QStringLiteral("Не рассчитаны: %1").arg(QString::fromStdString(allowable.error));
    }
    ui_->lblStock->setText(lines.join(QLatin1Char('\n')));
    fitMinimumSize();
}

FieldReading FrmDiagram::readAllowableShearStress() const {
    return readField(Field::allowableShearStress, ui_->txtAllowable->text().toStdString(),
                     allowableNoNumberInFile_ ? '.' : decimalSeparator());
}

// Told once the user leaves the field, as «Вычислить» tells a bad field.
void FrmDiagram::checkAllowableShearStress() {
    const FieldReading allowable = readAllowableShearStress();
    if (!allowable.value) {
        showRunTimeError(this, QString::fromStdString(allowable.error));
        ui_->txtAllowable->setFocus();
        ui_->txtAllowable->selectAll();
    }
}

DiagramQuantity FrmDiagram::shownQuantity() const {
    if (ui_->optForce->isChecked()) {
        return DiagramQuantity::Force;
    }
    return ui_->optArm->isChecked() ? DiagramQuantity::Arm : DiagramQuantity::Moment;
}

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

void FrmDiagram::placeBeside(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    constexpr int gap = 8;
    const QRect free = screen->availableGeometry();
    const QRect taken = window.frameGeometry();
    // This window's frame is not known before it is shown: the other's
    // stands for it.
    const QSize frame = taken.size() - window.size();
    const int roomRight = free.right() - taken.right() - gap - frame.width();
    const int roomLeft = taken.left() - free.left() - gap - frame.width();
    const bool right = roomRight >= roomLeft;
    // Without room even for its narrowest, it keeps its width: covering the
    // main window anyway, it may as well be readable.
    const int room = std::max(roomRight, roomLeft);
    if (room >= minimumWidth()) {
        resize(std::min(room, width()), height());
    }
    const int x = right ? taken.right() + 1 + gap : taken.left() - gap - frame.width() - width();
    const int y = taken.top();
    move(std::clamp(x, free.left(),
                    std::max(free.left(), free.right() + 1 - frame.width() - width())),
         std::clamp(y, free.top(),
                    std::max(free.top(), free.bottom() + 1 - frame.height() - height())));
}

QChartView* FrmDiagram::chartView() const {
    return ui_->chartView;
}

QTableView* FrmDiagram::table() const {
    return ui_->tblPoints;
}

void FrmDiagram::redrawChart() {
    QChart* old = ui_->chartView->chart();
    ui_->chartView->setChart(diagram_ ? buildDiagramChart(*diagram_, shownQuantity()) : new QChart);
    delete old;
}

void FrmDiagram::fillTable() {
    points_->show(diagram_ ? &*diagram_ : nullptr);
    if (!diagram_) {
        ui_->lblSummary->clear();
        return;
    }
    const QString summary = diagramSummary(*diagram_);
    ui_->lblSummary->setText(summary);
    ui_->lblSummary->setToolTip(summary);
    fitMinimumSize();
}

void FrmDiagram::fitMinimumSize() {
    // The layout alone leaves the height free where a label wraps: the
    // summary's lines at the narrowest width are counted here.
    // Measured as the window will be drawn: its style sets the group box's
    // frame and the faces' sizes.
    ensurePolished();
    for (QWidget* child : findChildren<QWidget*>()) {
        child->ensurePolished();
    }
    ui_->chartView->setMinimumHeight(formChartHeight_);
    layout()->invalidate();
    layout()->activate();
    int width = layout()->minimumSize().width();
    const auto leastHeight = [this](int atWidth) {
        return std::max(layout()->minimumSize().height(), layout()->minimumHeightForWidth(atWidth));
    };
    int height = leastHeight(width);
    // On a screen too low for that (a laptop's 768 pixels), the window keeps
    // the width it opens with, where its texts wrap on fewer lines, and the
    // chart gives up height, down to what its labels need to read whole.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        const int room = free.height() - frameRoom;
        if (height > room) {
            width = std::max(width, openingWidth(free));
            const int over = leastHeight(width) - room;
            ui_->chartView->setMinimumHeight(
                std::max(leastChartHeight, formChartHeight_ - std::max(over, 0)));
            layout()->invalidate();
            layout()->activate();
            height = leastHeight(width);
        }
    }
    setMinimumSize(width, height);
}

DiagramPage FrmDiagram::pageContent() const {
    return {pageHeading(), diagramSummary(*diagram_), stockText(), *points_};
}

QString FrmDiagram::pageHeading() const {
    return QStringLiteral("%1 по углу перекладки")
        .arg(quantityTitle(shownQuantity()).section(QLatin1Char(','), 0, 0));
}

// "Пример 1 — Момент на баллере руля по углу перекладки — 24.12.2026".
QString FrmDiagram::pictureTitle() const {
    const QString design = property(diagramDesignFileProperty).toString();
    const QString name = design.isEmpty() ? QStringLiteral("Проект без имени")
                                          : QFileInfo(design).completeBaseName();
    return QStringLiteral("%1 — %2 — %3")
        .arg(name, pageHeading(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void FrmDiagram::exportTo(const QString& path, ExportFormat format) {
    if (!diagram_) {
        throw Failure(QStringLiteral("диаграмма ещё не построена"));
    }
    QByteArray bytes;
    switch (format) {
    case ExportFormat::Png: {
        // Drawn in a view of its own, so that the window keeps its shape.
        QChartView picture(buildDiagramChart(*diagram_, shownQuantity()));
        picture.setRenderHint(QPainter::Antialiasing);
        bytes = chartPng(picture, pngPixelRatio, pictureTitle());
        break;
    }
    case ExportFormat::Svg:
        bytes = chartSvg(*ui_->chartView, pictureTitle());
        break;
    case ExportFormat::Pdf:
        try {
            bytes = diagramPdf(*ui_->chartView, pageContent());
        } catch (const Failure& error) {
            throw Failure(error.reason());
        }
        break;
    }
    files::saveWholeFile(path, bytes);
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
    // As the report is offered, beside the open design; its name followed by
    // what the file holds, which keeps the report's file from being replaced.
    if (saveFolder_.isEmpty()) {
        saveFolder_ = documentsFolder();
    }
    const QString offered = offeredSavePath(property(diagramDesignFileProperty).toString(),
                                            QStringLiteral(" — диаграмма моментов.pdf"),
                                            saveFolder_, QStringLiteral("Диаграмма моментов.pdf"));
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить диаграмму"), offered,
                                     filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) {
        return;
    }
    // The name's own suffix decides; without one, the chosen filter's.
    const FormatFilter* format = nullptr;
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatFilter& f : formatFilters) {
        if (suffix == QLatin1String(f.suffix)) {
            format = &f;
        }
    }
    if (!format) {
        format = &formatFilters[std::max<qsizetype>(filters.indexOf(chosen), 0)];
        path += QLatin1Char('.') + QLatin1String(format->suffix);
    }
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
        paintDiagramPage(printer, *ui_->chartView, pageContent(), printer.printerName());
    } catch (const Failure& error) {
        showRunTimeError(this, printFailedText(error));
    }
}

QString FrmDiagram::selectedText() const {
    const QItemSelectionModel& selected = *ui_->tblPoints->selectionModel();
    const QItemSelection ranges = selected.selection();
    if (ranges.isEmpty()) {
        return {};
    }
    int top = ranges.front().top(), bottom = ranges.front().bottom();
    int left = ranges.front().left(), right = ranges.front().right();
    for (const QItemSelectionRange& r : ranges) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
        left = std::min(left, r.left());
        right = std::max(right, r.right());
    }
    // The headings first, on one line each, so that a pasted column still
    // says what it holds.
    QStringList heads;
    for (int col = left; col <= right; ++col) {
        heads << points_->headerData(col, Qt::Horizontal)
                     .toString()
                     .replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    QStringList lines{heads.join(QLatin1Char('\t'))};
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int col = left; col <= right; ++col) {
            const QModelIndex cell = points_->index(row, col);
            cells << (selected.isSelected(cell) ? cell.data().toString() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void FrmDiagram::copySelection() const {
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

} // namespace rudder::ui
