/*
 * Reads the design from the form, runs the calculation on it and passes the outcome to the result
 * fields, the print sheet, the results menu and an open diagram window. The fields hold numbers
 * with the locale's decimal separator, while design files and the calculation use a point;
 * fileDesign and showFileDesign convert between the two. calculated_ holds the input of the last
 * successful run, with which openDiagram fills a new window, until showDesign clears it together
 * with the results.
 */
#include "frmMain.h"

#include "calculation_run.h"
#include "frmDiagram.h"
#include "messages.h"
#include "number_text.h"
#include "run_time_error.h"
#include "toolkit.h"
#include "ui_frmMain.h"

#include <QCloseEvent>

namespace rudder::ui {

namespace {

// Callers dereference the result without a test, so each Field in recordOrder needs its case here.
QLineEdit* inputField(const Ui::frmMain& ui, Field which) {
    switch (which) {
    case Field::V:
        return ui.txtV;
    case Field::N:
        return ui.txtN;
    case Field::L:
        return ui.txtL;
    case Field::B:
        return ui.txtB;
    case Field::T:
        return ui.txtT;
    case Field::hval:
        return ui.txthval;
    case Field::hv:
        return ui.txthv;
    case Field::Dv:
        return ui.txtDv;
    case Field::Fp:
        return ui.txtFp;
    case Field::H:
        return ui.txtH;
    case Field::br:
        return ui.txtbr;
    case Field::J:
        return ui.txtJ;
    case Field::K:
        return ui.txtK;
    case Field::z:
        return ui.txtz;
    case Field::xi:
        return ui.txtxi;
    }
    return nullptr;
}

ShipClass checkedClass(const Ui::frmMain& ui) {
    if (ui.optO->isChecked()) {
        return ShipClass::O;
    }
    if (ui.optM->isChecked()) {
        return ShipClass::M;
    }
    return ui.optP->isChecked() ? ShipClass::P : ShipClass::L;
}

QRadioButton* classOption(const Ui::frmMain& ui, ShipClass shipClass) {
    switch (shipClass) {
    case ShipClass::O:
        return ui.optO;
    case ShipClass::M:
        return ui.optM;
    case ShipClass::P:
        return ui.optP;
    case ShipClass::L:
        return ui.optL;
    }
    return ui.optO;
}

} // namespace

FrmMain::FrmMain(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::frmMain>()), flow_(new WindowFlow(*this)) {
    ui_->setupUi(this);
    useClassicFrames(*this);
    makeFixedMainWindow(*this);
    centreOnScreen(*this);
    for (const Field f : recordOrder) {
        QLineEdit* field = inputField(*ui_, f);
        field->setToolTip(QString::fromStdString(fieldToolTip(f, decimalSeparator())));
        // textEdited fires for the user's typing and not for setText, so a mark set by
        // showFileDesign lasts until the user edits that field.
        connect(field, &QLineEdit::textEdited, this,
                [this, f] { noNumberInFile_[static_cast<std::size_t>(f)] = false; });
    }

    designs_ = new DesignActions(
        *this, [this] { return fileDesign(); }, [this](const Design& d) { showFileDesign(d); });
    results_ = new ResultsActions(*this, printSheet_, [this] { return designs_->currentFile(); });
    std::vector<MenuEntry> entries = designs_->menuEntries();
    for (MenuEntry& entry : results_->menuEntries()) {
        entries.push_back(std::move(entry));
    }
    results_->attachedTo(*attachMenu(*ui_->cmdFile, *this, entries));

    connect(ui_->cmdOk, &QPushButton::clicked, this, &FrmMain::calculate);
    connect(ui_->cmdPrint, &QPushButton::clicked, this, &FrmMain::print);
    connect(ui_->cmdO, &QPushButton::clicked, this,
            [this] { flow_->openChild(ChildWindow::About); });
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_->cmdDiagram, &QPushButton::clicked, this, &FrmMain::openDiagram);

    ui_->txtV->setFocus();
}

// The diagram window is created without a parent, so Qt does not delete it with this one. It may
// be open or still waiting for its deferred deletion after close(); for a null pointer delete does
// nothing.
FrmMain::~FrmMain() {
    delete diagram_.data();
}

void FrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    if (diagram_) {
        diagram_->close();
    }
    designs_->keepLastInputsAtEnd();
    flow_->end();
}

void FrmMain::calculate() {
    try {
        // As the command line reads the same design from its file.
        const RunOutcome run = runDesign(fileDesign(), '.');
        // Both range checks end the run before anything is written, so the result fields, the
        // sheet and the diagram keep the last successful results.
        switch (run.check) {
        case InputCheck::XiOutOfRange:
            flow_->openChild(ChildWindow::SectionPositionMessage);
            return;
        case InputCheck::LambdaOutOfRange:
            flow_->openChild(ChildWindow::AspectRatioMessage);
            return;
        case InputCheck::Ok:
            break;
        }
        showResults(run.loads);
        printSheet_.fillPrintSheet(run.input, run.loads); // after all nine fields
        calculated_ = run.input;
        results_->calculated(run.input);
        ui_->cmdDiagram->setEnabled(true);
        if (diagram_) {
            diagram_->showDiagram(run.input);
        }
        // Comes last, so this call does not keep inputs that failed a check or threw.
        designs_->keepLastInputs();
    } catch (const FieldError& error) {
        QLineEdit* bad = inputField(*ui_, error.field());
        showRunTimeError(this, fieldErrorText(error.field(), error.fault()));
        // Once the box is closed, the faulty field gets the focus with its text selected, so that
        // typing replaces it.
        activateWindow();
        bad->setFocus();
        bad->selectAll();
    } catch (const CalculationError& error) {
        showRunTimeError(this, calculationErrorText(error));
    }
}

// Takes the texts as the fields show them, with the locale's separator; fileDesign turns them to
// points.
Design FrmMain::design() const {
    Design d;
    for (const Field f : recordOrder) {
        d.text(f) = inputField(*ui_, f)->text().toStdString();
    }
    d.placement = ui_->optBort->isChecked() ? RudderPlacement::Side : RudderPlacement::CentrePlane;
    d.shipClass = checkedClass(*ui_);
    d.aboveWater = ui_->chkR->isChecked();
    return d;
}

// In a comma locale "7,5" from the user becomes "7.5". A text that was no number in its file goes
// back unchanged: converted, "68,1" would turn into the number 68.1, and the calculation would
// accept what the file's own reading refuses.
Design FrmMain::fileDesign() const {
    Design d = design();
    for (const Field f : recordOrder) {
        if (!noNumberInFile_[static_cast<std::size_t>(f)]) {
            d.text(f) = withDecimalSeparator(d.text(f), decimalSeparator(), '.');
        }
    }
    return d;
}

void FrmMain::showFileDesign(const Design& file) {
    Design shown = file;
    for (const Field f : recordOrder) {
        shown.text(f) = withDecimalSeparator(file.text(f), '.', decimalSeparator());
    }
    showDesign(shown);
    // Has to follow showDesign, which clears the marks. The test reads the file's text with a
    // point, not the shown one, so "68,1" is marked even where the locale's separator is a comma.
    for (const Field f : recordOrder) {
        noNumberInFile_[static_cast<std::size_t>(f)] = !readsAsNumber(file.text(f), '.');
    }
}

void FrmMain::showDesign(const Design& d) {
    noNumberInFile_ = {};
    for (const Field f : recordOrder) {
        showText(*inputField(*ui_, f), QString::fromStdString(d.text(f)));
    }
    (d.placement == RudderPlacement::Side ? ui_->optBort : ui_->optDP)->setChecked(true);
    classOption(*ui_, d.shipClass)->setChecked(true);
    ui_->chkR->setChecked(d.aboveWater);
    // Results of another design never stand beside these inputs: not in the
    // result fields, on the print sheet or in the diagram.
    for (QLineEdit* result : {ui_->txtPP, ui_->txtMP, ui_->txtPZ, ui_->txtMZ, ui_->txtPZa,
                              ui_->txtMZa, ui_->txtY, ui_->txtYz, ui_->txtYx}) {
        result->clear();
    }
    printSheet_.clear();
    calculated_.reset();
    results_->resultsCleared();
    ui_->cmdDiagram->setEnabled(false);
    if (diagram_) {
        diagram_->close();
    }
}

void FrmMain::print() {
    try {
        printSheet_.printSheet();
    } catch (const PrintError& error) {
        showRunTimeError(this, printFailedText(error));
    }
}

FrmDiagram* FrmMain::diagramWindow() const {
    return diagram_;
}

// The window deletes itself on closing, so the next opening builds it anew from calculated_, the
// input of the last run and not the fields' present texts. One already open is merely brought to
// the front, since calculate refreshes it.
void FrmMain::openDiagram() {
    if (!calculated_) {
        return;
    }
    if (!diagram_) {
        diagram_ = new FrmDiagram;
        diagram_->setAttribute(Qt::WA_DeleteOnClose);
        diagram_->showDiagram(*calculated_);
    }
    diagram_->show();
    diagram_->raise();
    diagram_->activateWindow();
}

// The field names do not line up by letter: ahead has PP, MP and Y, astern PZ, MZ and Yz,
// emergency PZa, MZa and Yx.
void FrmMain::showResults(const RudderLoads& loads) {
    const CaseLoads& ahead = loads[LoadCase::Ahead];
    const CaseLoads& astern = loads[LoadCase::Astern];
    const CaseLoads& emergency = loads[LoadCase::Emergency];
    showText(*ui_->txtPP, numberText(ahead.force));
    showText(*ui_->txtMP, numberText(ahead.moment));
    showText(*ui_->txtPZ, numberText(astern.force));
    showText(*ui_->txtMZ, numberText(astern.moment));
    showText(*ui_->txtPZa, numberText(emergency.force));
    showText(*ui_->txtMZa, numberText(emergency.moment));
    showText(*ui_->txtY, numberText(ahead.arm));
    showText(*ui_->txtYz, numberText(astern.arm));
    showText(*ui_->txtYx, numberText(emergency.arm));
}

} // namespace rudder::ui
