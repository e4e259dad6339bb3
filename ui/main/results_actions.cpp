/*
 * Offers three menu entries that save the print sheet as PDF, write the calculation note and copy
 * the results as a table. The object holds no results itself: it asks the window through callbacks
 * each time an entry is used. Each action first has current_() confirm that the results may go
 * out, and the two saves then ask for a path, remember its folder and write. The note and the copy
 * also need a last calculation, and their entries are enabled and disabled with it once
 * attachedTo() has received the actions.
 */
#include "ui/main/results_actions.h"

#include "core/plausibility.h"
#include "core/rudder_loads.h"
#include "ui/main/results_table.h"
#include "ui/note/note_document.h"
#include "ui/print/pdf_report.h"
#include "ui/print/print_sheet.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/user_locale.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

namespace rudder::ui {

namespace {

const QString saveText = QStringLiteral("Сохранить отчёт в PDF…");
const QString noteText = QStringLiteral("Сохранить расчётную записку…");
const QString copyText = QStringLiteral("Копировать результаты");
// The entries' places in menuEntries.
enum Entry : std::size_t { reportEntry, noteEntry, copyEntry };

const QString odtFilter = QStringLiteral("Документ ODF (*.odt)");
const QString pdfFilter = QStringLiteral("PDF (*.pdf)");

// In the suggested file's folder, or the home folder where that is gone.
QString askWithDialog(QWidget* parent, const QString& suggested) {
    const QFileInfo file(suggested);
    const QString folder =
        QDir(file.absolutePath()).exists() ? file.absolutePath() : QDir::homePath();
    QFileDialog dialog(parent, QStringLiteral("Сохранить отчёт в PDF"), folder,
                       QStringLiteral("Документы PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Only the name goes in, since the folder was settled above and may differ from the suggested
    // one.
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

// The note's file: its format follows the extension typed, or else the
// filter chosen, whose extension is then added.
QString askNoteWithDialog(QWidget* parent, const QString& suggested) {
    const QFileInfo file(suggested);
    const QString folder =
        QDir(file.absolutePath()).exists() ? file.absolutePath() : QDir::homePath();
    QFileDialog dialog(parent, QStringLiteral("Сохранить расчётную записку"), folder,
                       odtFilter + QStringLiteral(";;") + pdfFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(file.fileName());
    // The dialog adds its default suffix to a name typed without one, so the suffix has to change
    // with the filter. The signal comes only when a filter is chosen, hence the odt set below for
    // the filter shown first.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        dialog.setDefaultSuffix(f == pdfFilter ? QStringLiteral("pdf") : QStringLiteral("odt"));
    });
    dialog.setDefaultSuffix(QStringLiteral("odt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    QString path = dialog.selectedFiles().constFirst();
    // A name with a dot of its own gets no default suffix from the dialog: "hull.v2" under the PDF
    // filter comes back as typed and becomes "hull.v2.pdf" here.
    if (!noteFormatOf(path)) {
        path += dialog.selectedNameFilter() == pdfFilter ? QStringLiteral(".pdf")
                                                         : QStringLiteral(".odt");
    }
    return path;
}

} // namespace

// The callbacks are called when needed and without a check for emptiness, so each must hold a
// function, and the sheet must exist as long as reports can be saved. The two path dialogs are
// defaults that setAskPath() and setAskNotePath() replace.
ResultsActions::ResultsActions(QWidget& window, PrintSheet& sheet, DesignFile designFile,
                               LastCalculation last, CurrentDesign design, ResultsCurrent current)
    : QObject(&window), window_(window), sheet_(sheet), designFile_(std::move(designFile)),
      last_(std::move(last)), design_(std::move(design)), current_(std::move(current)),
      askPath_([this](const QString& suggested) { return askWithDialog(&window_, suggested); }),
      askNotePath_(
          [this](const QString& suggested) { return askNoteWithDialog(&window_, suggested); }) {}

std::vector<MenuEntry> ResultsActions::menuEntries() {
    // One slot for each Entry value. attachedTo() relies on the same order, so a new entry changes
    // both the enum and this size.
    std::vector<MenuEntry> entries(3);
    entries[reportEntry] = {saveText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                            [this] { saveReport(); }};
    entries[noteEntry] = {noteText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
                          [this] { saveNote(); }};
    entries[copyEntry] = {copyText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                          [this] { copyResults(); }};
    return entries;
}

void ResultsActions::attachedTo(std::span<QAction* const> actions) {
    // Indexed by Entry, so the span must reach at least to copyEntry. The report's action is not
    // kept, because an empty sheet can be saved too and its entry is not switched here.
    noteAction_ = actions[noteEntry];
    copyAction_ = actions[copyEntry];
    enableResultEntries();
}

void ResultsActions::enableResultEntries() {
    for (QAction* action : {copyAction_.data(), noteAction_.data()}) {
        // Null before attachedTo(), and again once the action is deleted, which QPointer notices.
        if (action) {
            action->setEnabled(last_() != nullptr);
        }
    }
}

void ResultsActions::resultsChanged() {
    enableResultEntries();
}

// The report and the note of one design under names of their own, so that
// neither is written over the other whichever format the note takes.
QString ResultsActions::suggestedReportPath() const {
    return inRememberedFolder(
        SavedKind::Report, offeredSavePath(designFile_(), QStringLiteral(" — отчет.pdf"),
                                           documentsFolder(), QStringLiteral("Расчет рулей.pdf")));
}

QString ResultsActions::suggestedNotePath(const QString& suffix) const {
    return inRememberedFolder(SavedKind::Note,
                              offeredSavePath(designFile_(), QStringLiteral(" — записка") + suffix,
                                              documentsFolder(),
                                              QStringLiteral("Расчетная записка") + suffix));
}

void ResultsActions::saveReport() {
    if (!current_()) {
        return;
    }
    const QString path = askPath_(suggestedReportPath());
    if (path.isEmpty()) {
        return;
    }
    // Remembered before the write, so the folder is offered next time even when saving fails.
    rememberFolder(SavedKind::Report, path);
    try {
        sheet_.saveAsPdf(path);
    } catch (const Failure& error) {
        QMessageBox::critical(&window_, QStringLiteral("Отчёт в PDF"),
                              QStringLiteral("Отчёт не сохранён: %1.").arg(error.reason()));
    }
}

void ResultsActions::saveNote() {
    // last_() is tested first, so that with nothing calculated the user is not asked about stale
    // results.
    if (!last_() || !current_()) {
        return;
    }
    const RunOutcome* last = last_(); // perhaps calculated again
    if (!last) {
        return;
    }
    const QString path = askNotePath_(suggestedNotePath(QStringLiteral(".odt")));
    const std::optional<NoteFormat> format = noteFormatOf(path);
    // A replaced askNotePath_ may return a name of neither format; nothing is written then, and no
    // box appears.
    if (path.isEmpty() || !format) {
        return;
    }
    rememberFolder(SavedKind::Note, path);
    const QString design = designFile_();
    try {
        // The title page and the allowable stress come from the window's design, the input and the
        // steps from the calculation.
        const Design inputs = design_();
        NoteContent note = noteContent(
            last->input, last->steps, design.isEmpty() ? QString() : QFileInfo(design).fileName(),
            QCoreApplication::applicationVersion(), inputs.allowableShearStress);
        note.titlePage = inputs.titlePage;
        note.warnings = plausibilityWarnings(last->input, decimalSeparator());
        // Qualified, since the member saveNote() hides the free function.
        ui::saveNote(note, *format, path);
    } catch (const Failure& error) {
        QMessageBox::critical(&window_, QStringLiteral("Расчётная записка"),
                              QStringLiteral("Записка не сохранена: %1.").arg(error.reason()));
    }
}

void ResultsActions::copyResults() {
    if (!last_() || !current_()) {
        return;
    }
    // Fetched again, as current_() may have led to a new calculation. The clipboard takes
    // ownership of the mime data.
    if (const RunOutcome* last = last_()) {
        QGuiApplication::clipboard()->setMimeData(resultsMimeData(last->input, last->loads()));
    }
}

} // namespace rudder::ui
