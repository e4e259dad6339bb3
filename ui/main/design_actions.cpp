/*
 * Opens and saves designs for one window, reaching its fields only through the two callbacks given
 * at construction. Menu entries and dropped files both lead to reading a file, asking about
 * unsaved work and then showing the design; saving runs the other way, from the read callback to
 * the file. The flag edited_ decides whether that question is asked, and currentFile_ whether
 * saving needs a path first. Beside this, a timer restarted by each edit keeps the typed inputs
 * once typing pauses.
 */
#include "ui/main/design_actions.h"

#include "files/design_file.h"
#include "ui/shared/file_locations.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>
#include <utility>

namespace rudder::ui {

namespace {

const QString boxTitle = QStringLiteral("Файл проекта");

// An empty result means the user cancelled, and callers then do nothing. The default suffix
// completes a name typed without one: "a" is saved as "a.rudder".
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
    // Links that are not local are passed over and later files ignored: a web link followed by two
    // local files gives the first of the two.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

} // namespace

// The window must already hold its controls, since findChildren sees only those that exist now; a
// field added later gets no drop handling.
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

// The entries capture this object, so they must not run after it is gone. The last one leaves run
// empty and sets fill, which is what makes attachMenu build a submenu.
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

// The folder of the last design opened or saved, in this run or, where
// it is still there, in an earlier one.
QString DesignActions::startFolder() const {
    if (!lastFolder_.isEmpty()) {
        return lastFolder_;
    }
    const QString remembered = rememberedFolder(SavedKind::Design);
    return remembered.isEmpty() ? documentsFolder() : remembered;
}

void DesignActions::chosen(const QString& path) {
    lastFolder_ = QFileInfo(path).absolutePath();
    rememberFolder(SavedKind::Design, path);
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

// A running timer means the latest edits have not been kept yet. They must be kept before the
// fields are overwritten, or the timer would later find the new contents instead.
void DesignActions::beforeReplacing() {
    if (typingPause_->isActive()) {
        keepTypedInputs();
    }
    typing_.reset(); // what comes next is other work
}

// Call this only with a design that has been read successfully. The old inputs are kept before
// show_ overwrites them, and edited_ is cleared last so that filling the fields leaves no mark of
// unsaved work.
void DesignActions::opened(const QString& path, const Design& design) {
    beforeReplacing();
    show_(design);
    currentFile_ = path;
    chosen(path);
    edited_ = false;
}

// Replaces the inputs without asking about unsaved changes; openAsking is the variant that asks.
// False means the file could not be read, which readFile has already told the user.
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

// True means the inputs may be overwritten. Choosing to save gives save()'s own result, so a
// cancelled path dialog or a failed write also keeps the present inputs.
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
    // Escape counts as Cancel and so ends in the default branch: nothing is replaced.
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
    // Despite its name, folder holds the full path of the current file once there is one.
    const QString folder = currentFile_.isEmpty() ? startFolder() : currentFile_;
    const QString path = askPath_(true, folder);
    return !path.isEmpty() && saveTo(QFileInfo(path).absoluteFilePath());
}

// State changes only after the write succeeds: on a Failure, currentFile_ and edited_ stay as they
// were, so the work still counts as unsaved.
bool DesignActions::saveTo(const QString& path) {
    try {
        files::writeDesign(path, read_(), '.');
    } catch (const Failure& error) {
        showError(error.reason());
        return false;
    }
    currentFile_ = path;
    chosen(path);
    edited_ = false;
    return true;
}

void DesignActions::inputsEdited() {
    edited_ = true;
    // Starting a running timer begins its interval again: edits at 0 and at half an interval give
    // one timeout, at one and a half.
    typingPause_->start();
}

void DesignActions::showError(const QString& text) {
    QMessageBox::critical(&window_, boxTitle, text);
}

// Watches the window and its line edits. Returning true keeps a file drag from the field under it,
// while a drag without a local file goes on to normal handling.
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
