#include "ui/variants/frmVariants.h"

#include "cli/calc_command.h"
#include "files/whole_file.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/look.h"
#include "ui/variants/variants_model.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace rudder::ui {

namespace {

const QString windowCaption = QStringLiteral("Таблица вариантов");
const QString openTitle = QStringLiteral("Открыть таблицу вариантов");
const QString saveTitle = QStringLiteral("Сохранить результаты");
const QString csvFilter = QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)");

// Rows calculated between two reports of progress and two questions
// whether to go on: small enough that closing the window waits for no one.
constexpr std::size_t rowsPerStep = 256;

// The widest a column opens, in average characters.
constexpr int widestColumnChars = 40;

// A button of the window: its face, its name for a screen reader, its keys
// and what it does, in words.
struct ButtonFacts {
    QString text;
    QString accessibleName;
    QKeySequence keys;
    QString toolTip;
};

QPushButton* makeButton(QWidget& window, const ButtonFacts& facts) {
    auto* button = new QPushButton(facts.text, &window);
    button->setAccessibleName(facts.accessibleName);
    button->setShortcut(facts.keys);
    button->setToolTip(facts.keys.isEmpty()
                           ? facts.toolTip
                           : QStringLiteral("%1 (%2)").arg(
                               facts.toolTip, facts.keys.toString(QKeySequence::NativeText)));
    return button;
}

// A message of the batch ("в файле «…» нет строки заголовка") as a sentence.
QString sentence(const std::string& message) {
    QString text = QString::fromStdString(message);
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text;
}

std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The whole work on a table, on a thread of the pool: read, then the rows
// calculated a step at a time, each step told as progress.
void readAndCalculate(QPromise<OpenedTable>& promise, const std::string& path) {
    OpenedTable opened;
    try {
        auto table = std::make_shared<VariantsTable>(
            readVariantsTable(path, [&promise] { return !promise.isCanceled(); }));
        const std::size_t rows = table->rows.size();
        promise.setProgressRange(0, static_cast<int>(std::min<std::size_t>(rows, INT_MAX)));
        for (std::size_t from = 0; from < rows; from += rowsPerStep) {
            if (promise.isCanceled()) {
                return;
            }
            calculateRows(*table, from, from + rowsPerStep);
            promise.setProgressValue(
                static_cast<int>(std::min<std::size_t>(from + rowsPerStep, rows)));
        }
        opened.table = std::move(table);
    } catch (const CommandFailure& failure) {
        opened.error = sentence(failure.message);
    } catch (const std::bad_alloc&) {
        opened.error = QStringLiteral("Таблице не хватило памяти; она не открыта.");
    }
    promise.addResult(std::move(opened));
}

QString askOpenWithDialog(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, openTitle, folder, csvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString askSaveWithDialog(QWidget* parent, const QString& suggested) {
    const QFileInfo file(suggested);
    QFileDialog dialog(parent, saveTitle, file.absolutePath(), csvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

FrmVariants::FrmVariants(QWidget* parent)
    : QWidget(parent), model_(new VariantsModel(this)), sorted_(new VariantsSortModel(this)),
      askOpenPath_([this](const QString& folder) { return askOpenWithDialog(this, folder); }),
      askSavePath_([this](const QString& file) { return askSaveWithDialog(this, file); }) {
    setWindowFlag(Qt::Window);
    setWindowTitle(windowCaption);
    setAccessibleName(windowCaption);
    sorted_->setSourceModel(model_);
    buildControls();
    connect(&watcher_, &QFutureWatcher<OpenedTable>::progressRangeChanged, progress_,
            &QProgressBar::setRange);
    connect(&watcher_, &QFutureWatcher<OpenedTable>::progressValueChanged, progress_,
            &QProgressBar::setValue);
    connect(&watcher_, &QFutureWatcher<OpenedTable>::finished, this, &FrmVariants::takeOutcome);
    showCounts();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        resize(std::min(1180, free.width() - 40), std::min(560, free.height() - 60));
    }
    centreOnScreen(*this);
}

FrmVariants::~FrmVariants() {
    stopCalculation();
}

void FrmVariants::buildControls() {
    cmdOpen_ = makeButton(*this, {QStringLiteral("Открыть таблицу…"), openTitle,
                                  QKeySequence(Qt::CTRL | Qt::Key_O),
                                  QStringLiteral("Таблица CSV с исходными данными вариантов")});
    cmdSave_ = makeButton(
        *this, {QStringLiteral("Сохранить результаты…"),
                QStringLiteral("Сохранить результаты таблицы"), QKeySequence(Qt::CTRL | Qt::Key_S),
                QStringLiteral("Таблица с результатами, как её пишет rudder-loads --calc")});
    cmdClose_ = makeButton(*this, {QStringLiteral("Закрыть"),
                                   QStringLiteral("Закрыть окно таблицы вариантов"), QKeySequence(),
                                   QStringLiteral("Закрыть окно (Esc)")});

    grid_ = new QTableView(this);
    grid_->setModel(sorted_);
    grid_->setAccessibleName(QStringLiteral("Варианты и их результаты"));
    grid_->setSortingEnabled(true);
    grid_->sortByColumn(-1, Qt::AscendingOrder); // the file's order until a heading is clicked
    // Tab moves on to the next control, as in the other windows; the arrow
    // keys move between the cells.
    grid_->setTabKeyNavigation(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    auto* copy = new QAction(QStringLiteral("Копировать"), grid_);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &FrmVariants::copySelection);
    grid_->addAction(copy);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);

    progress_ = new QProgressBar(this);
    progress_->setAccessibleName(QStringLiteral("Ход расчёта таблицы"));
    progress_->setFormat(QStringLiteral("%v из %m"));
    progress_->setVisible(false);
    lblStatus_ = new QLabel(this);
    lblStatus_->setAccessibleName(QStringLiteral("Строки таблицы"));
    lblStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpen_);
    buttons->addWidget(cmdSave_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    auto* status = new QHBoxLayout;
    status->addWidget(lblStatus_, 1);
    status->addWidget(progress_);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(buttons);
    whole->addWidget(grid_, 1);
    whole->addLayout(status);

    setTabOrder(cmdOpen_, cmdSave_);
    setTabOrder(cmdSave_, grid_);
    setTabOrder(grid_, cmdClose_);

    connect(cmdOpen_, &QPushButton::clicked, this, &FrmVariants::askAndOpen);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmVariants::askAndSave);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // A plain window has no Esc of its own, unlike a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    cmdOpen_->setFocus();
}

void FrmVariants::setPathQuestions(AskPath open, AskPath save) {
    askOpenPath_ = std::move(open);
    askSavePath_ = std::move(save);
}

const VariantsTable* FrmVariants::table() const {
    return model_->table();
}

QString FrmVariants::offeredFolder() const {
    if (!lastFolder_.isEmpty() && QDir(lastFolder_).exists()) {
        return lastFolder_;
    }
    return documentsFolder();
}

void FrmVariants::askAndOpen() {
    const QString path = askOpenPath_(offeredFolder());
    if (!path.isEmpty()) {
        openTable(path);
    }
}

void FrmVariants::openTable(const QString& path) {
    stopCalculation();
    calculatingPath_ = QFileInfo(path).absoluteFilePath();
    lastFolder_ = QFileInfo(calculatingPath_).absolutePath();
    progress_->setRange(0, 0); // until the rows are counted
    progress_->setVisible(true);
    lblStatus_->setText(
        QStringLiteral("Считается «%1»…").arg(QFileInfo(calculatingPath_).fileName()));
    watcher_.setFuture(QtConcurrent::run(readAndCalculate, pathBytes(calculatingPath_)));
}

// Closing the window, or another table, gives the running one up: it stops
// within one step of rows, and the window waits for that.
void FrmVariants::stopCalculation() {
    if (watcher_.isRunning()) {
        watcher_.cancel();
        watcher_.waitForFinished();
    }
}

void FrmVariants::takeOutcome() {
    progress_->setVisible(false);
    const QFuture<OpenedTable> future = watcher_.future();
    if (future.isCanceled() || future.resultCount() == 0) {
        showCounts();
        emit calculationEnded();
        return;
    }
    const OpenedTable opened = future.result();
    if (opened.table) {
        model_->setTable(opened.table);
        grid_->resizeColumnsToContents();
        // A long reason does not push the results out of view: the whole of
        // it is in the tool tip of the row's every cell.
        const int widest = grid_->fontMetrics().averageCharWidth() * widestColumnChars;
        for (int column = 0; column < model_->columnCount(); ++column) {
            grid_->setColumnWidth(column, std::min(grid_->columnWidth(column), widest));
        }
        setWindowTitle(windowCaption + QStringLiteral(" — ")
                       + QFileInfo(calculatingPath_).fileName());
    }
    showCounts();
    if (!opened.table) {
        showMessage(openTitle, opened.error);
    }
    emit calculationEnded();
}

void FrmVariants::showCounts() {
    const VariantsTable* shown = table();
    cmdSave_->setEnabled(shown != nullptr);
    if (!shown) {
        lblStatus_->setText(QStringLiteral("Откройте таблицу вариантов (CSV), как для rudder-loads "
                                           "--calc."));
        return;
    }
    const std::size_t rows = shown->rows.size();
    const std::size_t calculated = shown->calculatedRows();
    lblStatus_->setText(QStringLiteral("Строк: %1, с результатами: %2, с ошибками: %3")
                            .arg(rows)
                            .arg(calculated)
                            .arg(rows - calculated));
}

void FrmVariants::askAndSave() {
    const VariantsTable* shown = table();
    if (!shown) {
        return;
    }
    const QFileInfo file(QFile::decodeName(shown->path.c_str()));
    const QString path =
        askSavePath_(file.absoluteDir().filePath(file.completeBaseName() + ".results.csv"));
    if (!path.isEmpty()) {
        saveResults(QFileInfo(path).absoluteFilePath());
    }
}

bool FrmVariants::saveResults(const QString& path) {
    const VariantsTable* shown = table();
    if (!shown) {
        return false;
    }
    try {
        ui::saveResults(*shown, pathBytes(path));
        return true;
    } catch (const CommandFailure& failure) {
        showMessage(saveTitle, sentence(failure.message));
    } catch (const files::WholeFileError& error) {
        showMessage(saveTitle, sentence(error.what()));
    }
    return false;
}

// The rows as they stand in the grid, sorted as it shows them, under the
// headings: tab-separated, as a spreadsheet takes them from the clipboard.
QString FrmVariants::selectedText() const {
    QModelIndexList rows = grid_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return {};
    }
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const QAbstractItemModel& shown = *grid_->model();
    const auto line = [&shown](const std::function<QString(int)>& cell) {
        QStringList cells;
        for (int column = 0; column < shown.columnCount(); ++column) {
            // A tab or a line break inside a cell would break the table apart.
            cells << cell(column)
                         .replace(QLatin1Char('\t'), QLatin1Char(' '))
                         .replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QString text = line([&shown](int column) {
        return shown.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    });
    for (const QModelIndex& row : rows) {
        text += line([&shown, &row](int column) {
            return shown.index(row.row(), column).data(Qt::DisplayRole).toString();
        });
    }
    return text;
}

void FrmVariants::copySelection() const {
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

void FrmVariants::showMessage(const QString& title, const QString& text) {
    QMessageBox::warning(this, title, text);
}

void FrmVariants::closeEvent(QCloseEvent* event) {
    stopCalculation();
    event->accept();
}

} // namespace rudder::ui
