/*
 * Holds the input of the last successful calculation and offers the two menu actions that take
 * results out. menuEntries supplies captions, shortcuts and callbacks; attachedTo then finds the
 * built copy action, whose enabled state calculated and resultsCleared keep in step with
 * calculated_. Copying works the loads out from that input, while saving uses the shared sheet and
 * takes its path from askPath_, so the held input plays no part in it.
 */
#include "results_actions.h"

#include "pdf_report.h"
#include "print_sheet.h"
#include "results_table.h"
#include "rudder_loads.h"
#include "toolkit.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>

namespace rudder::ui {

namespace {

const QString saveText = QStringLiteral("Сохранить отчёт в PDF…");
// Also the key by which attachedTo finds the copy action, so the menu must show this caption
// unchanged, or the action is not enabled or disabled from here.
const QString copyText = QStringLiteral("Копировать результаты");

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
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        // Tells saveReport to stop without touching the sheet.
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The window is the QObject parent and so deletes this object; the sheet is only borrowed and must
// still exist at each save.
ResultsActions::ResultsActions(QWidget& window, PrintSheet& sheet, DesignFile designFile)
    : QObject(&window), window_(window), sheet_(sheet), designFile_(std::move(designFile)),
      askPath_([this](const QString& suggested) { return askWithDialog(&window_, suggested); }) {}

std::vector<MenuEntry> ResultsActions::menuEntries() {
    return {
        {saveText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [this] { saveReport(); }},
        {copyText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { copyResults(); }},
    };
}

void ResultsActions::attachedTo(const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->text() == copyText) {
            copyAction_ = action;
        }
    }
    // A calculation may come before the menu, so the state is taken from calculated_ rather than
    // assumed empty.
    if (copyAction_) {
        copyAction_->setEnabled(calculated_.has_value());
    }
}

void ResultsActions::calculated(const RudderInput& input) {
    calculated_ = input;
    if (copyAction_) {
        copyAction_->setEnabled(true);
    }
}

void ResultsActions::resultsCleared() {
    calculated_.reset();
    if (copyAction_) {
        copyAction_->setEnabled(false);
    }
}

QString ResultsActions::suggestedReportPath() const {
    const QString design = designFile_();
    if (!design.isEmpty()) {
        const QFileInfo info(design);
        // Only the last suffix is dropped: hull.v2.txt becomes hull.v2.pdf, in the design's own
        // folder.
        return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    return QDir(documentsFolder()).filePath(QStringLiteral("Расчет рулей.pdf"));
}

void ResultsActions::saveReport() {
    const QString path = askPath_(suggestedReportPath());
    if (path.isEmpty()) {
        return;
    }
    try {
        sheet_.saveAsPdf(path);
    } catch (const PrintError& error) {
        QMessageBox::critical(&window_, QStringLiteral("Отчёт в PDF"),
                              QStringLiteral("Отчёт не сохранён: %1.").arg(error.reason()));
    }
}

// The loads are calculated again from the input: the same steps give the
// same bits, and the window keeps no second copy of its results.
void ResultsActions::copyResults() {
    if (!calculated_) {
        return;
    }
    // The clipboard takes ownership of the new data, so nothing here deletes it.
    QGuiApplication::clipboard()->setMimeData(
        resultsMimeData(*calculated_, calculateLoads(*calculated_)));
}

} // namespace rudder::ui
