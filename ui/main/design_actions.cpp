#include "ui/main/design_actions.h"

#include "core/number_text.h"
#include "files/command_failure.h"
#include "files/design_file.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/user_locale.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

namespace rudder::ui {

namespace {

const QString boxTitle = QStringLiteral("Файл проекта");

QString askWithDialog(QWidget* parent, bool save, const QString& folder) {
    QFileDialog dialog(parent,
                       save ? QStringLiteral("Сохранить проект") : QStringLiteral("Открыть проект"),
                       folder, QStringLiteral("Проекты руля (*.rudder);;Все файлы (*)"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("rudder"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

// The first local file among the dropped ones.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

// The submenu's line for a set: when, whether calculated, and the speed
// and the power to tell it from the others.
QString keptInputsText(const files::KeptInputs& set) {
    QStringList values;
    for (const Field f : {Field::V, Field::N}) {
        QString text = QString::fromStdString(
                           withDecimalSeparator(set.design.text(f), '.', decimalSeparator()))
                           .trimmed();
        constexpr qsizetype longest = 12;
        if (text.isEmpty()) {
            text = QStringLiteral("—");
        } else if (text.size() > longest) {
            text = text.left(longest - 1) + QStringLiteral("…");
        }
        values << QStringLiteral("%1 = %2").arg(
            QString::fromUtf8(fieldKey(f).data(), qsizetype(fieldKey(f).size())), text);
    }
    QString line =
        QStringLiteral("%1, %2: %3")
            .arg(set.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                 set.calculated ? QStringLiteral("рассчитано") : QStringLiteral("не рассчитано"),
                 values.join(QStringLiteral("; ")));
    return line.replace(QLatin1Char('&'), QStringLiteral("&&")); // no shortcut letter
}

QDateTime now() {
    // Whole seconds, as the list keeps them.
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
}

} // namespace

std::vector<QAction*> attachMenu(QPushButton& button, QWidget& window,
                                 const std::vector<MenuEntry>& entries) {
    auto* menu = new QMenu(&button);
    std::vector<QAction*> actions;
    for (const MenuEntry& entry : entries) {
        if (entry.fill) {
            QMenu* submenu = menu->addMenu(entry.text);
            QObject::connect(submenu, &QMenu::aboutToShow, &window, [submenu, fill = entry.fill] {
                submenu->clear();
                fill(*submenu);
            });
            actions.push_back(submenu->menuAction());
            continue;
        }
        QAction* action = menu->addAction(entry.text);
        actions.push_back(action);
        action->setShortcut(entry.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &window, entry.run);
        window.addAction(action); // the shortcut also while the menu is closed
    }
    // Popped up rather than set as the button's menu, so that the button
    // keeps the face of the others (no menu arrow).
    QObject::connect(&button, &QPushButton::clicked, menu, [&button, menu] {
        menu->popup(button.mapToGlobal(QPoint(0, button.height())));
    });
    return actions;
}

DesignActions::DesignActions(QWidget& window, ReadDesign read, ShowDesign show)
    : QObject(&window), window_(window), read_(std::move(read)), show_(std::move(show)),
      askPath_([this](bool save, const QString& folder) {
          return askWithDialog(&window_, save, folder);
      }),
      history_(inputHistoryPath(), lastInputsPath()), typingPause_(new QTimer(this)) {
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(typingPauseMs);
    connect(typingPause_, &QTimer::timeout, this, [this] { keepTypedInputs(); });
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // A field takes a dropped text itself; a dropped file is ours. Which
    // fields hold the design the window says (inputsEdited): the results
    // beside them can be typed into too, and are no one's work.
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        field->installEventFilter(this);
    }
    // A choice made by hand is work to keep as well; one set by a design is not.
    for (QAbstractButton* choice : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(choice) || qobject_cast<QCheckBox*>(choice)) {
            connect(choice, &QAbstractButton::clicked, this, [this] { inputsEdited(); });
        }
    }
    // A damaged list is told once the window is up, not before it shows.
    QMetaObject::invokeMethod(
        this, [this] { report(history_.read().problem, true); }, Qt::QueuedConnection);
}

std::vector<MenuEntry> DesignActions::menuEntries() {
    return {
        {QStringLiteral("Открыть…"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { open(); }},
        {QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); }},
        {QStringLiteral("Сохранить как…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [this] { saveAs(); }},
        {QStringLiteral("Последние данные"),
         QKeySequence(),
         {},
         [this](QMenu& menu) { fillLastInputs(menu); }},
    };
}

QString DesignActions::lastInputsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/last.rudder");
}

QString DesignActions::inputHistoryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/last-inputs.json");
}

QString DesignActions::startFolder() const {
    if (!lastFolder_.isEmpty()) {
        return lastFolder_;
    }
    return documentsFolder();
}

void DesignActions::open() {
    const QString path = askPath_(false, startFolder());
    if (!path.isEmpty()) {
        openAsking(path);
    }
}

std::optional<Design> DesignActions::readFile(const QString& path) {
    try {
        return files::readDesign(path, '.');
    } catch (const Failure& error) {
        showError(error.reason());
        return std::nullopt;
    }
}

void DesignActions::beforeReplacing() {
    if (typingPause_->isActive()) {
        keepTypedInputs();
    }
    typing_.reset(); // what comes next is other work
}

void DesignActions::opened(const QString& path, const Design& design) {
    beforeReplacing();
    show_(design);
    currentFile_ = path;
    lastFolder_ = QFileInfo(path).absolutePath();
    edited_ = false;
}

bool DesignActions::open(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::optional<Design> design = readFile(absolute);
    if (design) {
        opened(absolute, *design);
    }
    return design.has_value();
}

bool DesignActions::openAsking(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Read first: a refused file asks nothing and replaces nothing.
    const std::optional<Design> design = readFile(absolute);
    if (!design || !mayReplaceInputs()) {
        return false;
    }
    opened(absolute, *design);
    return true;
}

bool DesignActions::mayReplaceInputs() {
    if (!edited_) {
        return true;
    }
    QMessageBox box(QMessageBox::Question, boxTitle,
                    QStringLiteral("Сохранить изменения в проекте?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool DesignActions::save() {
    return currentFile_.isEmpty() ? saveAs() : saveTo(currentFile_);
}

bool DesignActions::saveAs() {
    const QString folder = currentFile_.isEmpty() ? startFolder() : currentFile_;
    const QString path = askPath_(true, folder);
    return !path.isEmpty() && saveTo(QFileInfo(path).absoluteFilePath());
}

bool DesignActions::saveTo(const QString& path) {
    try {
        files::writeDesign(path, read_(), '.');
    } catch (const Failure& error) {
        showError(error.reason());
        return false;
    }
    currentFile_ = path;
    lastFolder_ = QFileInfo(path).absolutePath();
    edited_ = false;
    return true;
}

void DesignActions::fillLastInputs(QMenu& menu) {
    const files::InputHistory::Reading reading = history_.read();
    report(reading.problem, true);
    if (reading.sets.empty()) {
        menu.addAction(QStringLiteral("Пока пусто: данные сохраняются после расчета и при выходе"))
            ->setEnabled(false);
    }
    for (const files::KeptInputs& set : reading.sets) {
        connect(menu.addAction(keptInputsText(set)), &QAction::triggered, this,
                [this, set] { restoreLastInputs(set); });
    }
}

void DesignActions::restoreLastInputs() {
    const files::InputHistory::Reading reading = history_.read();
    report(reading.problem, true);
    if (!reading.sets.empty()) {
        restoreLastInputs(reading.sets.front());
    }
}

void DesignActions::restoreLastInputs(const files::KeptInputs& set) {
    if (!mayReplaceInputs()) {
        return;
    }
    beforeReplacing();
    show_(set.design);
    currentFile_.clear(); // they belong to no file of the user's
    edited_ = false;
}

void DesignActions::inputsEdited() {
    edited_ = true;
    typingPause_->start();
}

void DesignActions::keep(const files::KeptInputs& set, bool quietly) {
    const auto tell = [this, quietly](const QString& problem) {
        if (!quietly) {
            report(problem, false);
        } else if (!problem.isEmpty() && !problemsReported_.contains(problem)) {
            problemsReported_ << problem;
            files::reportLine(problem.toStdString());
        }
    };
    try {
        tell(history_.add(set, typing_).problem);
        lastKept_ = set.design;
        typing_ = set.calculated ? std::nullopt : std::optional(set.design);
    } catch (const Failure& error) {
        tell(error.reason());
    }
}

void DesignActions::keepLastInputs() {
    typingPause_->stop();
    keep({read_(), now(), true});
}

void DesignActions::keepTypedInputs(bool quietly) {
    typingPause_->stop();
    const Design design = read_();
    if (design != Design{} && design != lastKept_) {
        keep({design, now(), false}, quietly);
    }
}

void DesignActions::report(const QString& problem, bool later) {
    if (problem.isEmpty() || problemsReported_.contains(problem)) {
        return;
    }
    problemsReported_ << problem;
    if (later) {
        QMetaObject::invokeMethod(
            this, [this, problem] { showError(problem); }, Qt::QueuedConnection);
    } else {
        showError(problem);
    }
}

void DesignActions::showError(const QString& text) {
    QMessageBox::critical(&window_, boxTitle, text);
}

bool DesignActions::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFile(drag->mimeData()).isEmpty()) {
            break;
        }
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty()) {
            break;
        }
        drop->acceptProposedAction();
        // After the drop has returned: a box shown inside it would hold the
        // file manager's drag.
        QMetaObject::invokeMethod(
            this, [this, path] { openAsking(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rudder::ui
