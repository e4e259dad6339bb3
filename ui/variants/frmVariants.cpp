/*
 * Shows a table of variants with its results; opens, makes, checks and saves such tables and
 * writes notes for their rows. Calculating and note writing run on pool threads, and two future
 * watchers bring their progress and outcome back to the window's thread. A finished calculation
 * replaces the model's table in takeOutcome; a finished writing is summed up in takeNotes. Both
 * jobs share one progress bar, and showCounts sets which buttons may be pressed meanwhile. Closing
 * or destroying the window ends both jobs first and waits for them.
 */
#include "ui/variants/frmVariants.h"

#include "cli/answer_check.h"
#include "cli/calc_command.h"
#include "cli/variant_maker.h"
#include "files/failure.h"
#include "files/file_names.h"
#include "files/whole_file.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/look.h"
#include "ui/variants/row_notes.h"
#include "ui/variants/variants_model.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>

namespace rudder::ui {

namespace {

const QString windowCaption = QStringLiteral("Таблица вариантов");
const QString openTitle = QStringLiteral("Открыть таблицу вариантов");
const QString saveTitle = QStringLiteral("Сохранить результаты");
const QString makeTitle = QStringLiteral("Создать варианты");
const QString saveVariantsTitle = QStringLiteral("Сохранить таблицу вариантов");
const QString notesTitle = QStringLiteral("Записать записки");
const QString checkTitle = QStringLiteral("Проверить ответы");
const QString csvFilter = QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)");

// Rows calculated between two reports of progress and two questions
// whether to go on: small enough that closing the window waits for no one.
constexpr std::size_t rowsPerStep = 256;

// The rows without notes named in the summary at most: a box of a
// thousand lines would not fit on the screen.
constexpr qsizetype mostRowsNamed = 20;

// The widest a column opens, in average characters.
constexpr int widestColumnChars = 40;

// A button of the window: its face, its name for a screen reader, its keys
// and what it does, in words.
struct ButtonFacts {
    QString text;
    QString accessibleName;
    // Empty for a button without keys of its own; its tool tip then names none.
    QKeySequence keys;
    QString toolTip;
};

QPushButton* makeButton(QWidget& window, const ButtonFacts& facts) {
    auto* button = new QPushButton(facts.text, &window);
    button->setAccessibleName(facts.accessibleName);
    button->setShortcut(facts.keys);
    // The keys are written as the platform shows them, so Ctrl+O ends the tip as "… (Ctrl+O)".
    button->setToolTip(facts.keys.isEmpty()
                           ? facts.toolTip
                           : QStringLiteral("%1 (%2)").arg(
                               facts.toolTip, facts.keys.toString(QKeySequence::NativeText)));
    return button;
}

// A message of the batch ("в файле «…» нет строки заголовка") as a sentence.
QString sentence(const std::string& message) {
    QString text = QString::fromStdString(message);
    // An empty message has no first character to raise.
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text;
}

// The whole work on a table, on a thread of the pool: read, then the rows
// calculated a step at a time, each step told as progress.
using TableLoad = std::function<VariantsTable(const std::function<bool()>& goOn)>;

// Runs off the window's thread and so touches no widget: all it has to say goes through the
// promise. It ends with one result, holding either the table or an error in words, or with none
// when it was cancelled between two steps.
void readAndCalculate(QPromise<OpenedTable>& promise, const TableLoad& load) {
    OpenedTable opened;
    try {
        // The loader gets a question it can ask while reading, so that a long file can be given up
        // before its rows are even counted.
        auto table =
            std::make_shared<VariantsTable>(load([&promise] { return !promise.isCanceled(); }));
        const std::size_t rows = table->rows.size();
        // A progress bar counts in int, so a larger row count is cut to INT_MAX rather than
        // wrapped to a negative number.
        promise.setProgressRange(0, static_cast<int>(std::min<std::size_t>(rows, INT_MAX)));
        for (std::size_t from = 0; from < rows; from += rowsPerStep) {
            if (promise.isCanceled()) {
                // No result is added; takeOutcome takes the missing result, like the cancelled
                // future, as a table given up and keeps the one shown before.
                return;
            }
            // The end may lie beyond the last row, and calculateRows has to accept that. With 600
            // rows the steps are 0 to 256, 256 to 512 and 512 to 768, while the progress told is
            // 256, 512 and 600.
            calculateRows(*table, from, from + rowsPerStep);
            promise.setProgressValue(
                static_cast<int>(std::min<std::size_t>(from + rowsPerStep, rows)));
        }
        // Handed over only when every step is done, so the window never sees a table that is still
        // being filled.
        opened.table = std::move(table);
    } catch (const CommandFailure& failure) {
        opened.error = sentence(failure.message);
    } catch (const std::bad_alloc&) {
        opened.error = QStringLiteral("Таблице не хватило памяти; она не открыта.");
    }
    promise.addResult(std::move(opened));
}

// Every note of the table's rows with results into the folder, on a thread
// of the pool, a row at a time told as progress.
// A flag of its own rather than the future's cancelling, whose results
// Qt drops: the summary of a writing given up is still told.
void writeTableNotes(QPromise<WrittenNotes>& promise,
                     const std::shared_ptr<const VariantsTable>& table, const std::string& folder,
                     const QString& version, const std::shared_ptr<std::atomic<bool>>& stop) {
    WrittenNotes notes;
    bool made = false;
    // `made` comes back telling whether the folder was created for this writing; the cleanup at
    // the end depends on it.
    if (const std::optional<std::string> why = prepareNoteFolder(folder, made)) {
        notes.error = sentence(*why);
        promise.addResult(std::move(notes));
        return;
    }
    // The columns must be read the way the table itself was: one with answers has columns that a
    // plain table lacks.
    const cli::VariantColumns columns =
        table->answers() ? cli::VariantColumns(table->columns, cli::VariantColumns::Answers{})
                         : cli::VariantColumns(table->columns);
    const char separator = table->decimalSeparator();
    // A table made in the program has no file, so its notes are named after a stock word instead.
    const QString tableName = table->path.empty()
                                  ? QStringLiteral("варианты")
                                  : QFileInfo(files::pathText(table->path)).fileName();
    NoteWriter writer(folder, table->path, NoteFormat::Pdf);
    promise.setProgressRange(0,
                             static_cast<int>(std::min<std::size_t>(table->rows.size(), INT_MAX)));
    // Collects one line for each row that gets no note, with the row's line number in the table;
    // takeNotes shows these lines in its summary.
    const auto without = [&notes](std::size_t line, const std::string& why) {
        notes.without << QStringLiteral("строка %1: %2")
                             .arg(static_cast<qulonglong>(line))
                             .arg(QString::fromStdString(why));
    };
    try {
        std::size_t done = 0;
        for (const VariantRow& row : table->rows) {
            // Asked once a row, before any work on it, so a note already begun is finished and the
            // rows written so far are counted.
            if (*stop) {
                notes.cancelled = true;
                break;
            }
            // Tells the rows dealt with before this one. Three rows give 0, 1 and 2 here, and the
            // call after the loop gives the closing 3.
            promise.setProgressValue(static_cast<int>(std::min<std::size_t>(done++, INT_MAX)));
            if (!row.calculated()) {
                without(row.line, row.outcome.error);
                continue;
            }
            std::string error;
            // The design is built again from the row's cells, read with the table's own separator.
            const std::optional<Design> design = columns.rowDesign(row.cells, separator, error);
            RowNote note;
            if (design) {
                note = rowNote(*design, separator, rowNoteName(tableName, row.line), version);
            }
            if (!note.note) {
                // Two ways to have no note: the cells gave no design, and the reason is in
                // `error`, or the design gave no note, and the reason is in the note's own error.
                // Neither stops the rows that follow.
                without(row.line, design ? note.error : error);
                continue;
            }
            // A failure to write leaves the loop, unlike a row without a note: what stops one file
            // would as a rule stop the next. The count of notes written before it is kept and told
            // beside the error.
            writer.write(*note.note, design->titlePage, row.line);
            ++notes.written;
        }
        promise.setProgressValue(static_cast<int>(std::min<std::size_t>(done, INT_MAX)));
    } catch (const Failure& failure) {
        notes.error = failure.reason();
    } catch (const std::bad_alloc&) {
        notes.error = QStringLiteral("Запискам не хватило памяти.");
    }
    // A folder made for notes that none went into is not left behind.
    if (made && notes.written == 0) {
        // rmdir removes only an empty folder, so one that holds anything at all stays.
        QDir().rmdir(files::pathText(folder));
    }
    promise.addResult(std::move(notes));
}

QString askOpenWithDialog(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, openTitle, folder, csvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An empty path stands for a dialog given up; the callers test for it and do nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString askSaveWithDialog(QWidget* parent, const QString& suggested, const QString& title) {
    const QFileInfo file(suggested);
    QFileDialog dialog(parent, title, file.absolutePath(), csvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an ending gets .csv.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

// The count and the seed of the variants to make, in a small dialog.
bool askVariantsWithDialog(QWidget* parent, std::size_t& count, std::uint64_t& seed) {
    // `count` and `seed` go both ways: they fill the fields at first and are changed only when the
    // dialog is accepted, so giving it up leaves the caller's values as they were.
    QDialog dialog(parent);
    dialog.setWindowTitle(makeTitle);
    dialog.setAccessibleName(makeTitle);
    auto* number = new QSpinBox(&dialog);
    number->setRange(1, static_cast<int>(cli::mostMadeVariants));
    number->setValue(static_cast<int>(count));
    number->setAccessibleName(QStringLiteral("Число вариантов"));
    number->setToolTip(QStringLiteral("Сколько вариантов создать, от 1 до %L1")
                           .arg(static_cast<qulonglong>(cli::mostMadeVariants)));
    auto* seedField = new QSpinBox(&dialog);
    seedField->setRange(0, INT_MAX);
    // The spin box holds an int, so a larger seed is offered as INT_MAX instead of being wrapped.
    seedField->setValue(static_cast<int>(std::min<std::uint64_t>(seed, INT_MAX)));
    seedField->setAccessibleName(QStringLiteral("Зерно"));
    seedField->setToolTip(
        QStringLiteral("С одним зерном всегда выходит одна и та же таблица, как у "
                       "rudder-loads --make-variants N --seed S"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Число вариантов:"), number);
    form->addRow(QStringLiteral("&Зерно:"), seedField);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Создать"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* whole = new QVBoxLayout(&dialog);
    whole->addLayout(form);
    whole->addWidget(buttons);
    // The count is selected whole, so that typing replaces it at once.
    number->setFocus();
    number->selectAll();
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    count = static_cast<std::size_t>(number->value());
    seed = static_cast<std::uint64_t>(seedField->value());
    return true;
}

} // namespace

// Each question to the user is a function the window holds. The real dialogs are set here, and the
// set…Question methods put others in their place, so the window can be driven without a dialog on
// the screen.
FrmVariants::FrmVariants(QWidget* parent)
    : QWidget(parent), model_(new VariantsModel(this)), sorted_(new VariantsSortModel(this)),
      askOpenPath_([this](const QString& folder) { return askOpenWithDialog(this, folder); }),
      askSavePath_(
          [this](const QString& file) { return askSaveWithDialog(this, file, saveTitle); }),
      askSaveVariantsPath_(
          [this](const QString& file) { return askSaveWithDialog(this, file, saveVariantsTitle); }),
      askVariants_([this](std::size_t& count, std::uint64_t& seed) {
          return askVariantsWithDialog(this, count, seed);
      }),
      askFolder_([this](const QString& folder) {
          return QFileDialog::getExistingDirectory(this, notesTitle, folder);
      }) {
    setWindowFlag(Qt::Window);
    setWindowTitle(windowCaption);
    setAccessibleName(windowCaption);
    // The grid looks at the sorted model, which looks at model_. Sorting thus reorders only what
    // is shown; the table keeps its own order for saving and for notes.
    sorted_->setSourceModel(model_);
    buildControls();
    // Both watchers drive the same bar, which has room for one job at a time; showCounts disables
    // the buttons that would start one beside the other. The connections are made before any
    // future is set, so that no signal of a quick job is missed.
    connect(&watcher_, &QFutureWatcher<OpenedTable>::progressRangeChanged, progress_,
            &QProgressBar::setRange);
    connect(&watcher_, &QFutureWatcher<OpenedTable>::progressValueChanged, progress_,
            &QProgressBar::setValue);
    connect(&watcher_, &QFutureWatcher<OpenedTable>::finished, this, &FrmVariants::takeOutcome);
    connect(&notesWatcher_, &QFutureWatcher<WrittenNotes>::progressRangeChanged, progress_,
            &QProgressBar::setRange);
    connect(&notesWatcher_, &QFutureWatcher<WrittenNotes>::progressValueChanged, progress_,
            &QProgressBar::setValue);
    connect(&notesWatcher_, &QFutureWatcher<WrittenNotes>::finished, this, &FrmVariants::takeNotes);
    showCounts();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        // Leaves a margin on a small screen: a free area of 1024 by 600 gives 984 by 540, while
        // one of 1920 by 1040 gives the full 1180 by 560.
        resize(std::min(1180, free.width() - 40), std::min(560, free.height() - 60));
    }
    centreOnScreen(*this);
}

FrmVariants::~FrmVariants() {
    // A window can be destroyed without having been closed, so the jobs are ended here too. After
    // a close nothing is running and both calls return at once.
    stopNotes();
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
    cmdMake_ = makeButton(*this, {QStringLiteral("Создать варианты…"), makeTitle,
                                  QKeySequence(Qt::CTRL | Qt::Key_N),
                                  QStringLiteral("Новая таблица вариантов для группы, как её "
                                                 "создаёт rudder-loads --make-variants")});
    cmdSaveVariants_ = makeButton(
        *this, {QStringLiteral("Сохранить таблицу вариантов…"), saveVariantsTitle,
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                QStringLiteral("Созданные варианты без результатов — раздать студентам")});
    cmdCheck_ = makeButton(*this, {QStringLiteral("Проверить ответы…"), checkTitle,
                                   QKeySequence(Qt::CTRL | Qt::Key_K),
                                   QStringLiteral("Таблица с ответами студентов, проверенная, как "
                                                  "её проверяет rudder-loads --check")});
    cmdNotes_ = makeButton(*this, {QStringLiteral("Записать записки…"), notesTitle,
                                   QKeySequence(Qt::CTRL | Qt::Key_W),
                                   QStringLiteral("Записка PDF для каждой строки с результатами в "
                                                  "выбранную папку, как rudder-loads --note "
                                                  "ПАПКА/ ТАБЛИЦА")});
    cmdStopNotes_ = makeButton(*this, {QStringLiteral("Прервать"),
                                       QStringLiteral("Прервать запись записок"), QKeySequence(),
                                       QStringLiteral("Остановить запись; уже записанные "
                                                      "записки остаются")});
    // Shown by writeNotes and hidden again by takeNotes.
    cmdStopNotes_->setVisible(false);
    // Free text, read only when answers are to be checked; askAndCheck refuses what it cannot read
    // as a tolerance.
    txtTolerance_ = new QLineEdit(QStringLiteral("0,5 %"), this);
    txtTolerance_->setAccessibleName(QStringLiteral("Допуск проверки ответов"));
    txtTolerance_->setToolTip(QStringLiteral("Относительный допуск: в процентах (0,5 %) или долей "
                                             "(0,005)"));
    txtTolerance_->setMaximumWidth(txtTolerance_->fontMetrics().averageCharWidth() * 10);
    auto* lblTolerance = new QLabel(QStringLiteral("&Допуск:"), this);
    // The label's Alt key moves the focus to the field, since a label takes none itself.
    lblTolerance->setBuddy(txtTolerance_);
    lblTolerance->setAccessibleName(QStringLiteral("Допуск"));
    cmdClose_ = makeButton(*this, {QStringLiteral("Закрыть"),
                                   QStringLiteral("Закрыть окно таблицы вариантов"), QKeySequence(),
                                   QStringLiteral("Закрыть окно (Esc)")});

    grid_ = new QTableView(this);
    grid_->setModel(sorted_);
    grid_->setAccessibleName(QStringLiteral("Варианты и их результаты"));
    grid_->setSortingEnabled(true);
    // Has to follow setSortingEnabled, which sorts at once by the heading's current column; column
    // -1 takes that back.
    grid_->sortByColumn(-1, Qt::AscendingOrder); // the file's order until a heading is clicked
    // Tab moves on to the next control, as in the other windows; the arrow
    // keys move between the cells.
    grid_->setTabKeyNavigation(false);
    // Whole rows are selected, which selectedText counts on: it asks the selection for its
    // complete rows.
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    auto* copy = new QAction(QStringLiteral("Копировать"), grid_);
    copy->setShortcut(QKeySequence::Copy);
    // The keys work only while the focus is in the grid, so Ctrl+C in the tolerance field or the
    // status line still copies the text there.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &FrmVariants::copySelection);
    grid_->addAction(copy);
    // The grid's context menu is made of its own actions, here the copying alone.
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);

    progress_ = new QProgressBar(this);
    progress_->setAccessibleName(QStringLiteral("Ход расчёта таблицы"));
    // The count of rows done and the whole, as in "256 из 600", rather than a percentage.
    progress_->setFormat(QStringLiteral("%v из %m"));
    progress_->setVisible(false);
    lblStatus_ = new QLabel(this);
    lblStatus_->setAccessibleName(QStringLiteral("Строки таблицы"));
    lblStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpen_);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdMake_);
    buttons->addWidget(cmdSaveVariants_);
    buttons->addWidget(cmdNotes_);
    buttons->addWidget(cmdCheck_);
    buttons->addWidget(lblTolerance);
    buttons->addWidget(txtTolerance_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    auto* status = new QHBoxLayout;
    status->addWidget(lblStatus_, 1);
    status->addWidget(progress_);
    status->addWidget(cmdStopNotes_);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(buttons);
    whole->addWidget(grid_, 1);
    whole->addLayout(status);

    // Without these calls Tab would follow the order in which the controls were made, where the
    // grid comes after the closing button and the notes after the check.
    setTabOrder(cmdOpen_, cmdSave_);
    setTabOrder(cmdSave_, cmdMake_);
    setTabOrder(cmdMake_, cmdSaveVariants_);
    setTabOrder(cmdSaveVariants_, cmdNotes_);
    setTabOrder(cmdNotes_, cmdCheck_);
    setTabOrder(cmdCheck_, txtTolerance_);
    setTabOrder(txtTolerance_, grid_);
    setTabOrder(grid_, cmdStopNotes_);
    setTabOrder(cmdStopNotes_, cmdClose_);

    connect(cmdOpen_, &QPushButton::clicked, this, &FrmVariants::askAndOpen);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmVariants::askAndSave);
    connect(cmdMake_, &QPushButton::clicked, this, &FrmVariants::askAndMake);
    connect(cmdSaveVariants_, &QPushButton::clicked, this, &FrmVariants::askAndSaveVariants);
    connect(cmdCheck_, &QPushButton::clicked, this, &FrmVariants::askAndCheck);
    connect(cmdNotes_, &QPushButton::clicked, this, &FrmVariants::askAndWriteNotes);
    connect(cmdStopNotes_, &QPushButton::clicked, this, [this] {
        // The flag is looked up at each click, as every writing has a new one; before the first
        // there is none.
        if (notesStop_) {
            *notesStop_ = true;
        }
    });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // A plain window has no Esc of its own, unlike a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    cmdOpen_->setFocus();
}

void FrmVariants::setPathQuestions(AskPath open, AskPath save) {
    askOpenPath_ = std::move(open);
    // One question serves both kinds of saving. It is copied here before the next line moves it
    // away; the other way round this copy would be of a moved-from function.
    askSaveVariantsPath_ = save;
    askSavePath_ = std::move(save);
}

void FrmVariants::setFolderQuestion(AskPath ask) {
    askFolder_ = std::move(ask);
}

void FrmVariants::setVariantsQuestion(AskVariants ask) {
    askVariants_ = std::move(ask);
}

const VariantsTable* FrmVariants::table() const {
    return model_->table();
}

QString FrmVariants::offeredFolder() const {
    // The folder last opened from or saved to may have gone since; a dialog then starts in the
    // documents folder.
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
    // The running job is ended before the names that belong to it are changed.
    stopCalculation();
    // Made absolute now, so that a later change of the working folder cannot point the job
    // elsewhere.
    calculatingPath_ = QFileInfo(path).absoluteFilePath();
    lastFolder_ = QFileInfo(calculatingPath_).absolutePath();
    // The path is captured by value: the job runs on after this method has returned.
    calculate([file = files::pathBytes(calculatingPath_)](
                  const std::function<bool()>& goOn) { return readVariantsTable(file, goOn); },
              QFileInfo(calculatingPath_).fileName());
}

// The one way a table gets calculated, whether opened, made or checked: they differ only in
// `load`, which yields the rows. The table shown before stays until takeOutcome has another.
void FrmVariants::calculate(TableLoad load, const QString& name) {
    stopCalculation();
    calculatingName_ = name;
    progress_->setRange(0, 0); // until the rows are counted
    progress_->setVisible(true);
    watcher_.setFuture(QtConcurrent::run(readAndCalculate, std::move(load)));
    // Comes after the future is set, so that the buttons are set for a running job. The status
    // line is written afterwards, because showCounts leaves it alone only while busy.
    showCounts();
    lblStatus_->setText(QStringLiteral("Считается «%1»…").arg(name));
}

void FrmVariants::askAndMake() {
    // The values offered; the question may change both.
    std::size_t count = 30;
    std::uint64_t seed = cli::defaultVariantSeed;
    if (askVariants_(count, seed)) {
        makeVariants(count, seed);
    }
}

void FrmVariants::makeVariants(std::size_t count, std::uint64_t seed) {
    stopCalculation();
    // The table comes from no file, so there is no path to keep from an earlier one.
    calculatingPath_.clear();
    calculate(
        [count, seed](const std::function<bool()>&) { return makeVariantsTable(count, seed); },
        QStringLiteral("созданные варианты: %1, зерно %2")
            .arg(static_cast<qulonglong>(count))
            .arg(static_cast<qulonglong>(seed)));
}

void FrmVariants::askAndSaveVariants() {
    const VariantsTable* shown = table();
    // Only a table made here carries its variants as made; an opened one has nothing to save this
    // way.
    if (!shown || shown->made.empty()) {
        return;
    }
    const QString path =
        askSaveVariantsPath_(QDir(offeredFolder()).filePath(QStringLiteral("варианты.csv")));
    if (!path.isEmpty()) {
        saveVariantsTable(QFileInfo(path).absoluteFilePath());
    }
}

bool FrmVariants::saveVariantsTable(const QString& path) {
    const VariantsTable* shown = table();
    if (!shown || shown->made.empty()) {
        return false;
    }
    try {
        // Named with its namespace, since the method of the same name would otherwise hide the
        // free function.
        ui::saveVariantsTable(*shown, files::pathBytes(path));
        // Remembered only once the file is written, so a failed saving does not change the folder
        // offered next.
        lastFolder_ = QFileInfo(path).absolutePath();
        return true;
    } catch (const files::WholeFileError& error) {
        showMessage(saveVariantsTitle, sentence(error.what()));
    }
    return false;
}

void FrmVariants::askAndWriteNotes() {
    if (!table() || writingNotes()) {
        return;
    }
    // Notes keep a folder of their own; before the first writing they start where the tables are.
    const QString folder = askFolder_(notesFolder_.isEmpty() ? offeredFolder() : notesFolder_);
    if (!folder.isEmpty()) {
        // A trailing slash or a dot in the path is cleaned away, /a/./b/ becoming /a/b, as the
        // summary shows the folder by this name.
        writeNotes(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    }
}

void FrmVariants::writeNotes(const QString& folder) {
    const VariantsTable* shown = table();
    // Asked again here for a caller that comes without askAndWriteNotes. A calculation also bars
    // the way: it uses the same bar and is about to replace the table.
    if (!shown || writingNotes() || calculating()) {
        return;
    }
    notesFolder_ = folder;
    // A new flag for each writing, shared with its job: an earlier interruption does not carry
    // over, and the flag lives as long as either side holds it.
    notesStop_ = std::make_shared<std::atomic<bool>>(false);
    progress_->setRange(0, 0);
    progress_->setVisible(true);
    cmdStopNotes_->setVisible(true);
    // The job gets its own share of the table and copies of the rest, so nothing it reads depends
    // on the window staying as it is.
    notesWatcher_.setFuture(QtConcurrent::run(writeTableNotes, model_->sharedTable(),
                                              files::pathBytes(folder),
                                              QCoreApplication::applicationVersion(), notesStop_));
    showCounts();
    lblStatus_->setText(QStringLiteral("Пишутся записки в «%1»…").arg(folder));
}

// Closing the window gives the writing up after the note being written.
void FrmVariants::stopNotes() {
    if (notesWatcher_.isRunning()) {
        *notesStop_ = true;
        // The flag must be set first, or this would wait for all the notes instead of the one
        // being written.
        notesWatcher_.waitForFinished();
    }
}

// Called when the writing has ended in any way. Every path out of it emits notesEnded, after the
// message box where there is one.
void FrmVariants::takeNotes() {
    progress_->setVisible(false);
    cmdStopNotes_->setVisible(false);
    // Frees the buttons before a box is shown, and puts the counts back where the status line told
    // of the writing.
    showCounts();
    const QFuture<WrittenNotes> future = notesWatcher_.future();
    if (future.resultCount() == 0) {
        emit notesEnded();
        return;
    }
    const WrittenNotes notes = future.result();
    if (!isVisible()) {
        emit notesEnded(); // closed meanwhile: no one to tell
        return;
    }
    // With nothing written and no row refused, the error is all there is to tell, and a count of
    // zero notes would only hide it.
    if (!notes.error.isEmpty() && notes.written == 0 && notes.without.isEmpty()) {
        showMessage(notesTitle, notes.error);
        emit notesEnded();
        return;
    }
    // The folder is filled in last, so a per cent sign in its name is not taken for a place to
    // fill.
    QString text = QStringLiteral("Записок записано: %1 в папку «%2».")
                       .arg(static_cast<qulonglong>(notes.written))
                       .arg(notesFolder_);
    if (notes.cancelled) {
        text += QStringLiteral(" Запись прервана.");
    }
    if (!notes.without.isEmpty()) {
        // The rows' reasons are joined on after the count is filled in, for they may hold per cent
        // signs too. Of 25 such rows the first 20 are named and the last line says that 5 more
        // follow.
        text += QStringLiteral("\nСтрок без результатов: %1, записок для них нет:\n")
                    .arg(notes.without.size())
                + notes.without.mid(0, mostRowsNamed).join(QLatin1Char('\n'));
        if (notes.without.size() > mostRowsNamed) {
            text += QStringLiteral("\n… и ещё %1").arg(notes.without.size() - mostRowsNamed);
        }
    }
    if (!notes.error.isEmpty()) {
        text += QStringLiteral("\nЗапись остановлена: ") + notes.error;
    }
    // The plain box is for a writing without errors or skipped rows, even an interrupted one; the
    // rest get the warning.
    if (notes.error.isEmpty() && notes.without.isEmpty()) {
        QMessageBox::information(this, notesTitle, text);
    } else {
        showMessage(notesTitle, text);
    }
    emit notesEnded();
}

void FrmVariants::askAndCheck() {
    // Read before the file is asked for, so that no one picks a file only to be told that the
    // tolerance is wrong. checkAnswers reads it once more, as it can be called by itself.
    if (!cli::readTolerance(txtTolerance_->text().toStdString())) {
        showMessage(checkTitle,
                    sentence(cli::toleranceRefusal(txtTolerance_->text().toStdString())));
        txtTolerance_->setFocus();
        return;
    }
    const QString path = askOpenPath_(offeredFolder());
    if (!path.isEmpty()) {
        checkAnswers(path);
    }
}

void FrmVariants::checkAnswers(const QString& path) {
    const std::string typed = txtTolerance_->text().toStdString();
    const std::optional<double> tolerance = cli::readTolerance(typed);
    if (!tolerance) {
        showMessage(checkTitle, sentence(cli::toleranceRefusal(typed)));
        return;
    }
    stopCalculation();
    calculatingPath_ = QFileInfo(path).absoluteFilePath();
    lastFolder_ = QFileInfo(calculatingPath_).absolutePath();
    // The tolerance goes along as a value: the field may be edited while the job runs and must not
    // be read from its thread.
    calculate([file = files::pathBytes(calculatingPath_), t = *tolerance](
                  const std::function<bool()>& goOn) { return readAnswersTable(file, t, goOn); },
              QFileInfo(calculatingPath_).fileName());
}

// Closing the window, or another table, gives the running one up: it stops
// within one step of rows, and the window waits for that.
void FrmVariants::stopCalculation() {
    if (watcher_.isRunning()) {
        // Cancelling only raises a flag that readAndCalculate asks for between steps, so the wait
        // after it is what makes sure the job has ended.
        watcher_.cancel();
        watcher_.waitForFinished();
    }
}

void FrmVariants::takeOutcome() {
    progress_->setVisible(false);
    const QFuture<OpenedTable> future = watcher_.future();
    // A result may have been added just as the job was cancelled, so the cancelling is looked at
    // as well as the count.
    if (future.isCanceled() || future.resultCount() == 0) {
        showCounts();
        emit calculationEnded();
        return;
    }
    const OpenedTable opened = future.result();
    if (opened.table) {
        // Only a table that was read replaces the one shown; after an error the old table and its
        // title stay.
        model_->setTable(opened.table);
        grid_->resizeColumnsToContents();
        // A long reason does not push the results out of view: the whole of
        // it is in the tool tip of the row's every cell.
        const int widest = grid_->fontMetrics().averageCharWidth() * widestColumnChars;
        // Widths are cut, never raised: at 7 pixels a character the limit is 280, so a column of
        // 500 opens at 280 and one of 90 stays at 90.
        for (int column = 0; column < model_->columnCount(); ++column) {
            grid_->setColumnWidth(column, std::min(grid_->columnWidth(column), widest));
        }
        setWindowTitle(windowCaption + QStringLiteral(" — ") + calculatingName_);
    }
    // Before the message box, which holds this method until it is dismissed: the window behind it
    // already shows the right buttons and counts.
    showCounts();
    if (!opened.table) {
        showMessage(openTitle, opened.error);
    }
    emit calculationEnded();
}

// Sets every button that depends on the table or on a running job, then the status line. It has to
// be called after each change of either, or the buttons would go on showing the old state.
void FrmVariants::showCounts() {
    const VariantsTable* shown = table();
    const bool busy = calculating();
    // Saving is barred during a calculation, as the table on the screen is about to give way to
    // another.
    cmdSave_->setEnabled(shown != nullptr && !busy);
    cmdSaveVariants_->setEnabled(shown != nullptr && !shown->made.empty() && !busy);
    const bool notes = writingNotes();
    cmdNotes_->setEnabled(shown != nullptr && !busy && !notes);
    // A table opened, made or checked meanwhile would be another's notes.
    cmdOpen_->setEnabled(!notes);
    cmdMake_->setEnabled(!notes);
    cmdCheck_->setEnabled(!notes);
    if (busy || notes) {
        return; // the status line tells what is being calculated
    }
    if (!shown) {
        lblStatus_->setText(QStringLiteral("Откройте таблицу вариантов (CSV), как для rudder-loads "
                                           "--calc."));
        return;
    }
    const std::size_t rows = shown->rows.size();
    const std::size_t calculated = shown->calculatedRows();
    QString counts = QStringLiteral("Строк: %1, с результатами: %2, с ошибками: %3")
                         .arg(rows)
                         .arg(calculated)
                         .arg(rows - calculated);
    if (shown->answers()) {
        const auto wrong = static_cast<std::size_t>(
            std::count_if(shown->rows.begin(), shown->rows.end(),
                          [](const VariantRow& row) { return row.verdict.wrong; }));
        counts += QStringLiteral("; ответы верны: %1, неверны: %2").arg(rows - wrong).arg(wrong);
    }
    lblStatus_->setText(counts);
}

void FrmVariants::askAndSave() {
    const VariantsTable* shown = table();
    if (!shown) {
        return;
    }
    // A made table has no path, so a name for it is taken in the offered folder; an opened one has
    // its results offered beside it.
    const QFileInfo file(shown->path.empty()
                             ? QDir(offeredFolder()).filePath(QStringLiteral("варианты.csv"))
                             : files::pathText(shown->path));
    const QString suffix =
        shown->answers() ? QStringLiteral(".checked.csv") : QStringLiteral(".results.csv");
    // The table's name keeps all but its last ending: group.csv is offered as group.results.csv,
    // or as group.checked.csv when it holds answers, so the source file itself is not the one
    // offered.
    const QString path =
        askSavePath_(file.absoluteDir().filePath(file.completeBaseName() + suffix));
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
        // A table with answers is saved with its check, through another writer than plain results.
        if (shown->answers()) {
            saveCheckedTable(*shown, files::pathBytes(path));
        } else {
            ui::saveResults(*shown, files::pathBytes(path));
        }
        lastFolder_ = QFileInfo(path).absolutePath();
        // Both kinds of failure are told in a box and end in false, with the folder offered next
        // left as it was.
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
    // The selection lists its rows in no promised order, often the one they were clicked in.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    // The grid's own model, the sorted one: the selected row numbers belong to it and would name
    // other rows in model_.
    const QAbstractItemModel& shown = *grid_->model();
    // Builds one line from whatever gives the text of a column, so the headings and the rows are
    // put together alike and their columns stay in step.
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
        // The display text is taken, so the copy reads exactly as the cell does, rounding and
        // marks included.
        text += line([&shown, &row](int column) {
            return shown.index(row.row(), column).data(Qt::DisplayRole).toString();
        });
    }
    return text;
}

void FrmVariants::copySelection() const {
    const QString text = selectedText();
    // With nothing selected the clipboard keeps what it had.
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

void FrmVariants::showMessage(const QString& title, const QString& text) {
    QMessageBox::warning(this, title, text);
}

void FrmVariants::closeEvent(QCloseEvent* event) {
    // The window's thread stands still here until the jobs have stopped, at most for one note and
    // one step of rows or of reading. The reports they leave behind arrive after the close, when
    // takeNotes finds the window hidden and shows no box.
    stopNotes();
    stopCalculation();
    event->accept();
}

} // namespace rudder::ui
