/*
 * Opens, saves and restores designs through menu entries, shortcuts and files dropped on the
 * window. The design itself stays outside: read_ fetches it for writing and show_ takes one that
 * was read, while this code keeps the current file, the last folder and the inputs found at the
 * start. Paths from the dialog or a drop end in open(path) or saveTo(path), which change the
 * current file and folder only after success. Errors from the file functions are caught here and
 * shown in a box.
 */
#include "design_actions.h"

#include "design_file.h"
#include "toolkit.h"

#include <QAction>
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
    // A name typed without an extension gets this one: "hull" becomes "hull.rudder".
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

// What the configuration folder held when the run started; empty when there
// was no such file.
QByteArray readLastInputs(const QString& path, bool& found) {
    QFile file(path);
    found = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
    // The extra byte keeps an oversize file longer than the limit, instead of cutting it to a
    // length that looks allowed, while the read stays bounded.
    return found ? file.read(files::maxDesignFileSize + 1) : QByteArray();
}

} // namespace

QMenu* attachMenu(QPushButton& button, QWidget& window, const std::vector<MenuEntry>& entries) {
    // The button owns the menu, and the menu owns its actions.
    auto* menu = new QMenu(&button);
    for (const MenuEntry& entry : entries) {
        QAction* action = menu->addAction(entry.text);
        action->setShortcut(entry.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        // The connection keeps its own copy of entry.run, so the entries may be temporary. With
        // the window as context it ends when the window is destroyed.
        QObject::connect(action, &QAction::triggered, &window, entry.run);
        window.addAction(action); // the shortcut also while the menu is closed
    }
    // Popped up rather than set as the button's menu, so that the button
    // keeps the face of the others (no menu arrow).
    QObject::connect(&button, &QPushButton::clicked, menu, [&button, menu] {
        // The menu opens at the button's lower left corner; popup returns at once instead of
        // waiting for a choice.
        menu->popup(button.mapToGlobal(QPoint(0, button.height())));
    });
    return menu;
}

DesignActions::DesignActions(QWidget& window, ReadDesign read, ShowDesign show)
    : QObject(&window), window_(window), read_(std::move(read)), show_(std::move(show)),
      askPath_([this](bool save, const QString& folder) {
          return askWithDialog(&window_, save, folder);
      }) {
    // Read now because keepLastInputs later overwrites the same file; reading it on request would
    // return this run's inputs instead.
    lastInputsAtStart_ = readLastInputs(lastInputsPath(), hadLastInputs_);
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // A field takes a dropped text itself; a dropped file is ours.
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        field->installEventFilter(this);
    }
}

std::vector<MenuEntry> DesignActions::menuEntries() {
    return {
        {QStringLiteral("Открыть…"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { open(); }},
        {QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); }},
        {QStringLiteral("Сохранить как…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [this] { saveAs(); }},
        {QStringLiteral("Последние данные"), QKeySequence(), [this] { restoreLastInputs(); }},
    };
}

QString DesignActions::lastInputsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/last.rudder");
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
        open(path);
    }
}

bool DesignActions::open(const QString& path) {
    // Made absolute so that a later save still reaches the same file if the working directory
    // changes.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    try {
        // When reading throws, show_ is not called and the design on screen stays as it was.
        show_(files::readDesign(absolute, decimalSeparator()));
    } catch (const files::DesignFileError& error) {
        showError(error.message());
        return false;
    }
    currentFile_ = absolute;
    lastFolder_ = QFileInfo(absolute).absolutePath();
    return true;
}

void DesignActions::save() {
    if (currentFile_.isEmpty()) {
        saveAs();
    } else {
        saveTo(currentFile_);
    }
}

void DesignActions::saveAs() {
    // With a current file its whole path is passed, so the dialog starts in that folder with the
    // name filled in.
    const QString folder = currentFile_.isEmpty() ? startFolder() : currentFile_;
    const QString path = askPath_(true, folder);
    if (!path.isEmpty()) {
        saveTo(QFileInfo(path).absoluteFilePath());
    }
}

void DesignActions::saveTo(const QString& path) {
    try {
        files::writeDesign(path, read_(), decimalSeparator());
    } catch (const files::DesignFileError& error) {
        showError(error.message());
        return;
    }
    // Reached only after a successful write: a failed "save as" leaves the next plain save on the
    // earlier file.
    currentFile_ = path;
    lastFolder_ = QFileInfo(path).absolutePath();
}

void DesignActions::restoreLastInputs() {
    if (!hadLastInputs_) {
        QMessageBox::information(&window_, QStringLiteral("Последние данные"),
                                 QStringLiteral("Последних данных пока нет: они сохраняются после "
                                                "каждого расчета и при выходе из программы."));
        return;
    }
    try {
        // Parses the bytes kept from the start, so repeated calls restore the same inputs however
        // often the file has been rewritten since.
        show_(files::parseDesign(lastInputsAtStart_, decimalSeparator()));
    } catch (const files::DesignFormatError& error) {
        showError(QStringLiteral("Последние данные повреждены и не восстановлены (файл %1: %2).")
                      .arg(QStringLiteral("«%1»").arg(QDir::toNativeSeparators(lastInputsPath())),
                           error.reason()));
        return;
    }
    // The next save therefore asks for a name instead of overwriting the file opened before.
    currentFile_.clear(); // they belong to no file of the user's
}

void DesignActions::keepLastInputs() {
    const QString path = lastInputsPath();
    // The configuration folder may not exist yet on a first run.
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        files::writeDesign(path, read_(), decimalSeparator());
    } catch (const files::DesignFileError& error) {
        if (!lastInputsFailureShown_) { // once a run, not after every calculation
            lastInputsFailureShown_ = true;
            showError(QStringLiteral("Последние данные не сохранены.\n\n") + error.message());
        }
    }
}

void DesignActions::keepLastInputsAtEnd() {
    // A run that ends with nothing typed keeps the inputs of the run before.
    if (read_() != Design{}) {
        keepLastInputs();
    }
}

void DesignActions::showError(const QString& text) {
    QMessageBox::critical(&window_, boxTitle, text);
}

// Serves the window and its fields alike. Returning true consumes the event, so a field does not
// insert a dropped file's address as text; without a local file the event goes on to its usual
// receiver.
bool DesignActions::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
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
            this, [this, path] { open(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rudder::ui
