#pragma once

// The «Файл» menu's entries that take results out of the window: the print
// sheet saved as a PDF file, the calculation note, and the last calculation
// copied as a table. The window lends its last successful calculation and
// tells when one succeeded and when its results went.

#include "core/calculation_run.h"
#include "core/design.h"
#include "ui/main/button_menu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <span>
#include <vector>

class QAction;
class QWidget;

namespace rudder::ui {

class PrintSheet;

class ResultsActions : public QObject {
    Q_OBJECT

public:
    // Asks for the PDF file's path, offering `suggested`; empty when the user
    // cancels.
    using AskPath = std::function<QString(const QString& suggested)>;
    // The design file the window's inputs came from or went to, if any.
    using DesignFile = std::function<QString()>;
    // The window's last successful calculation, or none since its inputs
    // last changed by a design.
    using LastCalculation = std::function<const RunOutcome*()>;

    // The window's design as files hold it, [τ] of the stock among it.
    using CurrentDesign = std::function<Design()>;
    // Whether the results may go out: they belong to the inputs, or the
    // user had them calculated again. False when the user declined, or the
    // new calculation failed (the window has told why).
    using ResultsCurrent = std::function<bool()>;

    ResultsActions(QWidget& window, PrintSheet& sheet, DesignFile designFile, LastCalculation last,
                   CurrentDesign design, ResultsCurrent current);

    // «Сохранить отчёт в PDF…», «Сохранить расчётную записку…» and
    // «Копировать результаты».
    std::vector<MenuEntry> menuEntries();
    // After the menu is built, the actions of those entries in their order:
    // the note and the copy are enabled only while there are results.
    void attachedTo(std::span<QAction* const> actions);

    // The window's results came or went: the entries follow.
    void resultsChanged();

    // The sheet as it stands: the last calculation, or the empty layout. A
    // file that cannot be written gives an error box, and nothing changes.
    // Results older than the inputs are asked about first, before any
    // dialog. Each save dialog starts in the folder chosen last for its kind.
    void saveReport();
    void saveNote();
    void copyResults();

    // The path offered: the design file's name with " — отчет.pdf", or a
    // name of its own; beside the design, or in the user's documents
    // folder, until a report has been saved somewhere.
    QString suggestedReportPath() const;
    // The same for the note, " — записка" and the extension given.
    QString suggestedNotePath(const QString& suffix) const;
    void setAskPath(AskPath ask) { askPath_ = std::move(ask); }
    void setAskNotePath(AskPath ask) { askNotePath_ = std::move(ask); }
    QAction* noteAction() const { return noteAction_; }

private:
    void enableResultEntries();

    QWidget& window_;
    PrintSheet& sheet_;
    DesignFile designFile_;
    LastCalculation last_;
    CurrentDesign design_;
    ResultsCurrent current_;
    AskPath askPath_;
    AskPath askNotePath_;
    QPointer<QAction> copyAction_;
    QPointer<QAction> noteAction_;
};

} // namespace rudder::ui
