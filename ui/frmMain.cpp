#include "frmMain.h"

#include "calculation_run.h"
#include "frmDiagram.h"
#include "run_time_error.h"
#include "toolkit.h"
#include "ui_frmMain.h"

#include <QCloseEvent>

namespace rudder::ui {

namespace {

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

// The window's controls as the calculation asks for them.
class FormInput : public InputSource {
public:
    explicit FormInput(const Ui::frmMain& ui) : ui_(ui) {}

    std::string text(Field which) override { return inputField(ui_, which)->text().toStdString(); }
    RudderPlacement placement() override {
        return ui_.optBort->isChecked() ? RudderPlacement::Side : RudderPlacement::CentrePlane;
    }
    ShipClass shipClass() override {
        if (ui_.optO->isChecked()) {
            return ShipClass::O;
        }
        if (ui_.optM->isChecked()) {
            return ShipClass::M;
        }
        return ui_.optP->isChecked() ? ShipClass::P : ShipClass::L;
    }
    bool aboveWater() override { return ui_.chkR->isChecked(); }

private:
    const Ui::frmMain& ui_;
};

} // namespace

FrmMain::FrmMain(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::frmMain>()), flow_(new WindowFlow(*this)) {
    ui_->setupUi(this);
    useClassicFrames(*this);
    makeFixedMainWindow(*this);
    centreOnScreen(*this);

    connect(ui_->cmdOk, &QPushButton::clicked, this, &FrmMain::calculate);
    connect(ui_->cmdPrint, &QPushButton::clicked, this, &FrmMain::print);
    connect(ui_->cmdO, &QPushButton::clicked, this,
            [this] { flow_->openChild(ChildWindow::About); });
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_->cmdDiagram, &QPushButton::clicked, this, &FrmMain::openDiagram);

    ui_->txtV->setFocus();
}

FrmMain::~FrmMain() {
    delete diagram_.data();
}

void FrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    if (diagram_) {
        diagram_->close();
    }
    flow_->end();
}

void FrmMain::calculate() {
    FormInput input(*ui_);
    try {
        const RunOutcome run = runCalculation(input, decimalSeparator());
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
        ui_->cmdDiagram->setEnabled(true);
        if (diagram_) {
            diagram_->showDiagram(run.input);
        }
    } catch (const FieldError& error) {
        QLineEdit* bad = inputField(*ui_, error.field());
        showRunTimeError(this, fieldErrorText(error.field(), error.fault()));
        activateWindow();
        bad->setFocus();
        bad->selectAll();
    } catch (const CalculationError& error) {
        showRunTimeError(this, calculationErrorText(error));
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
