#pragma once

// The «Файл» menu's entries that take results out of the window: the print
// sheet saved as a PDF file, and the last calculation copied as a table.
// The window tells when a calculation succeeded and when its results went.

#include "design_actions.h"
#include "rudder_input.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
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

    ResultsActions(QWidget& window, PrintSheet& sheet, DesignFile designFile);

    // «Сохранить отчёт в PDF…» and «Копировать результаты».
    std::vector<MenuEntry> menuEntries();
    // After the menu is built: the copy entry is enabled only while there are
    // results to copy.
    void attachedTo(const QMenu& menu);

    void calculated(const RudderInput& input);
    void resultsCleared();

    // The sheet as it stands: the last calculation, or the empty layout. A
    // file that cannot be written gives an error box, and nothing changes.
    void saveReport();
    void copyResults();

    // The path offered: the design file's name with .pdf, or a name of its
    // own in the user's documents folder.
    QString suggestedReportPath() const;
    void setAskPath(AskPath ask) { askPath_ = std::move(ask); }
    QAction* copyAction() const { return copyAction_; }

private:
    QWidget& window_;
    PrintSheet& sheet_;
    DesignFile designFile_;
    AskPath askPath_;
    std::optional<RudderInput> calculated_;
    QPointer<QAction> copyAction_;
};

} // namespace rudder::ui
