#pragma once

// The «Файл» menu of the main window and what its design entries do: open a
// design file, save it, and keep the last inputs. The window lends two
// operations (read its inputs as a Design, show a Design in place of them);
// reading and writing the files is the files module's work.
//
// The last inputs live in the configuration folder (last.rudder). They are
// written after every successful calculation, so a crash loses at most what
// was typed since, and at the end. «Последние данные» puts back what the file
// held when this run started: the inputs of the run before.

#include "design.h"

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QPushButton;
class QWidget;

namespace rudder::ui {

// One entry of the «Файл» menu.
struct MenuEntry {
    QString text;
    QKeySequence shortcut;
    std::function<void()> run;
};

// A menu that pops up under the button when it is pressed; each entry's
// shortcut works anywhere in the window. The menu belongs to the button.
QMenu* attachMenu(QPushButton& button, QWidget& window, const std::vector<MenuEntry>& entries);

class DesignActions : public QObject {
    Q_OBJECT

public:
    using ReadDesign = std::function<Design()>;
    using ShowDesign = std::function<void(const Design&)>;
    // Asks the user for a file to open (save false) or to save to, starting
    // in `folder`; empty when the user cancels.
    using AskPath = std::function<QString(bool save, const QString& folder)>;

    // Also takes the files dropped on the window or on any of its fields.
    DesignActions(QWidget& window, ReadDesign read, ShowDesign show);

    // The entries «Открыть…», «Сохранить», «Сохранить как…», «Последние данные».
    std::vector<MenuEntry> menuEntries();

    void open();
    // An error box over the window when the file is refused; the window is
    // then left as it was.
    bool open(const QString& path);
    void save(); // as «Сохранить как…» while the design has no file
    void saveAs();
    void restoreLastInputs();

    // After a successful calculation.
    void keepLastInputs();
    // When the program ends: the untouched start state overwrites nothing.
    void keepLastInputsAtEnd();

    const QString& currentFile() const { return currentFile_; }
    static QString lastInputsPath();
    void setAskPath(AskPath ask) { askPath_ = std::move(ask); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void saveTo(const QString& path);
    void showError(const QString& text);
    QString startFolder() const;

    QWidget& window_;
    ReadDesign read_;
    ShowDesign show_;
    AskPath askPath_;
    QString currentFile_;
    QString lastFolder_;
    QByteArray lastInputsAtStart_;
    bool hadLastInputs_ = false;
    bool lastInputsFailureShown_ = false;
};

} // namespace rudder::ui
