#include "ui/diagram/frmDiagram.h"

#include "core/design.h"
#include "core/messages.h"
#include "ui/diagram/diagram_chart.h"
#include "ui/diagram/diagram_points.h"
#include "ui/shared/run_time_error.h"
#include "ui/shared/user_locale.h"
#include "ui_frmDiagram.h"

#include <QAction>
#include <QChart>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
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

FrmDiagram::~FrmDiagram() {
    // Closing the window takes the focus off [τ], whose editingFinished would
    // reach this window after its own parts are gone.
    ui_->txtAllowable->disconnect(this);
}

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

SideBySide placeSideBySide(const QRect& free, const QRect& mainFrame, const QSize& frame,
                           int wanted, int least) {
    constexpr int gap = 8;
    SideBySide place{mainFrame.topLeft(), {}};
    const int roomRight = free.right() - mainFrame.right() - gap - frame.width();
    const int roomLeft = mainFrame.left() - free.left() - gap - frame.width();
    const bool right = roomRight >= roomLeft;
    // What the screen holds beside the main window once that stands at its
    // edge: the main window gives way as far as the diagram needs, never
    // less nor more, and its results stay in view.
    const int most = free.width() - mainFrame.width() - gap - frame.width();
    const int width = std::min(wanted, most);
    if (width < least) {
        // Not even its narrowest fits beside: it keeps the width it opens
        // with, at the screen's edge; covering the main window anyway, it may
        // as well be readable.
        const int x = right ? free.right() + 1 - frame.width() - wanted : free.left();
        place.window = QRect(std::max(free.left(), x), mainFrame.top(), wanted, 0);
        place.beside = false;
        return place;
    }
    const int room = std::max(roomRight, roomLeft);
    if (room < width) {
        const int shift = width - room;
        place.main.rx() += right ? -shift : shift;
    }
    const int x = right ? place.main.x() + mainFrame.width() + gap
                        : place.main.x() - gap - frame.width() - width;
    place.window = QRect(x, mainFrame.top(), width, 0);
    return place;
}

void FrmDiagram::placeBeside(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect free = screen->availableGeometry();
    const QRect taken = window.frameGeometry();
    // This window's frame is not known before it is shown: the other's
    // stands for it.
    const QSize frame = taken.size() - window.size();
    const int wanted = std::max(width(), openingWidth(free));
    SideBySide place = placeSideBySide(free, taken, frame, wanted, minimumWidth());
    // On a low screen the window keeps its opening width so that its texts
    // fit the height in fewer lines; beside the main window, whose results
    // it must not cover, it tries the narrower width with a lower chart.
    const int most = free.width() - taken.width() - frame.width() - 8;
    if (!place.beside && most > 0) {
        besideWidth_ = most;
        fitMinimumSize();
        if (minimumWidth() <= most && minimumHeight() + frameRoom <= free.height()) {
            place = placeSideBySide(free, taken, frame, wanted, minimumWidth());
        } else {
            besideWidth_ = 0;
            fitMinimumSize();
        }
    }
    if (place.main != taken.topLeft()) {
        window.move(place.main);
    }
    resize(place.window.width(),
           std::max(minimumHeight(), std::min(height(), free.height() - frameRoom)));
    move(std::clamp(place.window.x(), free.left(),
                    std::max(free.left(), free.right() + 1 - frame.width() - width())),
         std::clamp(place.window.y(), free.top(),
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
            width = std::max(width, besideWidth_ > 0 ? besideWidth_ : openingWidth(free));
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

QString FrmDiagram::selectedText() const {
    return selectedCellsText(*points_, *ui_->tblPoints->selectionModel());
}

void FrmDiagram::copySelection() const {
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

} // namespace rudder::ui
