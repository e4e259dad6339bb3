#pragma once

// The «Файл» menu of the main window and what its design entries do: open a
// design file, save it, and keep the last inputs. The window lends two
// operations (read its inputs as a Design, show a Design in place of them),
// both in the files' convention (numbers with a decimal point); reading and
// writing the files is the files module's work.
//
// The last inputs are the ten latest distinct sets, in the configuration
// folder: each calculated set, and what is typed and not yet calculated, a
// moment after the typing stops (so that the X server or the machine going
// away loses no more than that moment) and when the program ends. While
// one typing goes on, each state of it takes the place of the one before,
// and does not push the older sets out. The submenu «Последние данные»
// lists them as they stand on disk, with those of another copy of the
// program running beside this one.
//
// Typing since the last open or save is not replaced by another design
// without the question whether to save it first.

#include "core/design.h"
#include "files/input_history.h"
#include "ui/main/button_menu.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

namespace rudder::ui {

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

    // The entries «Открыть…», «Сохранить», «Сохранить как…», and the
    // submenu «Последние данные».
    std::vector<MenuEntry> menuEntries();

    void open();
    // Without the question about typed inputs (the command line's design).
    // An error box over the window when the file is refused; the window is
    // then left as it was.
    bool open(const QString& path);
    // The same after the question, as for a dropped file.
    bool openAsking(const QString& path);
    // False when nothing was saved (cancelled, or the write failed).
    bool save(); // as «Сохранить как…» while the design has no file
    bool saveAs();
    // The newest of the last inputs, after the question.
    void restoreLastInputs();
    void restoreLastInputs(const files::KeptInputs& set);

    // The user changed a text of the design: one of the window's inputs, or
    // [τ] in the diagram window. A choice made by hand is seen here.
    void inputsEdited();

    // After a successful calculation.
    void keepLastInputs();
    // What stands in the fields, not calculated: when the typing pauses,
    // and when the program ends. The untouched start state, and the set
    // kept last, add nothing. A problem is told in a box, or with
    // `quietly` (the program ending from outside, where a box would hold
    // it up) on the standard error.
    void keepTypedInputs(bool quietly = false);
    // How long the typing rests before its inputs are kept.
    static constexpr int typingPauseMs = 1500;

    // The title page typed last, of the newest set of the last inputs that
    // has one: what a design without its own is offered, so that a student
    // types it once. Empty when none has.
    TitlePage lastTitlePage();

    const QString& currentFile() const { return currentFile_; }
    // The earlier versions' single set, read while there is no list yet.
    static QString lastInputsPath();
    static QString inputHistoryPath();
    void setAskPath(AskPath ask) { askPath_ = std::move(ask); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool saveTo(const QString& path);
    // False when the user keeps the typed inputs (cancelled, or the save failed).
    bool mayReplaceInputs();
    std::optional<Design> readFile(const QString& path);
    void opened(const QString& path, const Design& design);
    void fillLastInputs(QMenu& menu);
    void keep(const files::KeptInputs& set, bool quietly = false);
    // What is typed is kept before another design takes its place.
    void beforeReplacing();
    // Each problem with the last inputs once a run; `later`: after what is
    // under way (the window's start, a submenu opening).
    void report(const QString& problem, bool later);
    void showError(const QString& text);
    QString startFolder() const;
    // A design file was opened or saved there.
    void chosen(const QString& path);

    QWidget& window_;
    ReadDesign read_;
    ShowDesign show_;
    AskPath askPath_;
    QString currentFile_;
    QString lastFolder_;
    files::InputHistory history_;
    std::optional<Design> lastKept_;
    // The state of the typing under way kept last, until a calculation or
    // another design ends it.
    std::optional<Design> typing_;
    QTimer* typingPause_;
    bool edited_ = false; // typed into since the last open or save
    QStringList problemsReported_;
};

} // namespace rudder::ui
