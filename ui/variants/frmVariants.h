#pragma once

// «Таблица вариантов»: a whole class's variants at once. A CSV table is
// read and calculated by the batch's own code, on a thread of its own, with
// a progress bar while it runs; the grid shows every row with its results,
// sorts by any column and marks the rows without results. The results are
// saved as the command line's --calc writes them for the same table.
//
// Each button is a small slot of its own over the table the window holds
// (table()), so that what else the batch learns to do with a table is one
// more button and one more slot.

#include "ui/variants/variants_table.h"

#include <QFutureWatcher>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace rudder::ui {

class VariantsModel;
class VariantsSortModel;

// What writing a table's notes came to.
struct WrittenNotes {
    std::size_t written = 0;
    // The rows that got none, each with its line and why, in the batch's words.
    QStringList without;
    QString error; // where the writing stopped, why
    bool cancelled = false;
};

// A table read and calculated, or the reason it could not be.
struct OpenedTable {
    std::shared_ptr<const VariantsTable> table;
    QString error;
};

class FrmVariants : public QWidget {
    Q_OBJECT

public:
    // The file dialogs: given the folder or the file offered, the path chosen
    // or an empty one.
    using AskPath = std::function<QString(const QString& offered)>;

    explicit FrmVariants(QWidget* parent = nullptr);
    ~FrmVariants() override;

    // The save question is asked for the results and the made variants both.
    void setPathQuestions(AskPath open, AskPath save);
    // How many variants to make and from which seed; false where the user
    // gave it up.
    using AskVariants = std::function<bool(std::size_t& count, std::uint64_t& seed)>;
    void setVariantsQuestion(AskVariants ask);

    // Reads and calculates the table at path, away from the window's
    // thread; a table being calculated is given up. The grid keeps the
    // table it shows until the new one is ready; where the new one cannot
    // be read, a message box says why and the old one stays.
    void openTable(const QString& path);
    // The results of the table shown, written as --calc writes them; a
    // message box where that fails. Whether they were written.
    bool saveResults(const QString& path);
    // N variants made for the seed as --make-variants makes them, calculated
    // and shown as an opened table.
    void makeVariants(std::size_t count, std::uint64_t seed);
    // The made variants' table as --make-variants writes it, to hand out.
    bool saveVariantsTable(const QString& path);
    // A table of answers, checked with the tolerance the window's field
    // gives (a message box where it gives none) and shown with its verdict;
    // saving it then writes what --check writes.
    void checkAnswers(const QString& path);
    QLineEdit& toleranceField() const { return *txtTolerance_; }
    // Every note of the rows with results into folder, as --note FOLDER/
    // TABLE writes them, away from the window's thread; the summary in a
    // message box at the end.
    void writeNotes(const QString& folder);
    bool writingNotes() const { return notesWatcher_.isRunning(); }
    void setFolderQuestion(AskPath ask);

    bool calculating() const { return watcher_.isRunning(); }
    const VariantsTable* table() const;
    const VariantsModel& model() const { return *model_; }
    // The rows selected, under the headings, as Ctrl+C copies them; empty
    // without a selection.
    QString selectedText() const;

signals:
    // A table opened, refused or given up: the calculation is over.
    void calculationEnded();
    // The notes written, or their writing given up or refused.
    void notesEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void askAndOpen();
    void askAndSave();
    void askAndMake();
    void askAndSaveVariants();
    void askAndCheck();
    void askAndWriteNotes();
    void takeNotes();
    void stopNotes();
    using TableLoad = std::function<VariantsTable(const std::function<bool()>& goOn)>;
    void calculate(TableLoad load, const QString& name);
    void stopCalculation();
    void copySelection() const;
    void takeOutcome();
    void showCounts();
    void showMessage(const QString& title, const QString& text);
    QString offeredFolder() const;

    VariantsModel* model_;
    VariantsSortModel* sorted_;
    QPushButton* cmdOpen_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdMake_ = nullptr;
    QPushButton* cmdSaveVariants_ = nullptr;
    QPushButton* cmdCheck_ = nullptr;
    QPushButton* cmdNotes_ = nullptr;
    QPushButton* cmdStopNotes_ = nullptr;
    QLineEdit* txtTolerance_ = nullptr;
    QTableView* grid_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QFutureWatcher<OpenedTable> watcher_;
    QFutureWatcher<WrittenNotes> notesWatcher_;
    QString notesFolder_;
    std::shared_ptr<std::atomic<bool>> notesStop_;
    QString calculatingPath_;
    QString calculatingName_; // the table's name in the title
    QString lastFolder_;
    AskPath askOpenPath_;
    AskPath askSavePath_;
    AskPath askSaveVariantsPath_;
    AskVariants askVariants_;
    AskPath askFolder_;
};

} // namespace rudder::ui
