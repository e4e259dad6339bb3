#include "ui/print/frmPrint.h"

#include "core/number_text.h"
#include "core/rudder_loads.h"
#include "ui/shared/look.h"
#include "ui/shared/number_field.h"
#include "ui_frmPrint.h"

namespace rudder::ui {

namespace {

void write(QLineEdit* field, float value) {
    showText(*field, numberText(value));
}

} // namespace

FrmPrint::FrmPrint(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmPrint>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DontShowOnScreen);

    // Captions in 9.75 pt, the heading in 13.5 pt; form files hold whole points only.
    for (QLabel* label : findChildren<QLabel*>()) {
        setPointSize(*label, 9.75);
    }
    setPointSize(*ui_->Label22, 13.5);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    ensurePolished();
}

FrmPrint::~FrmPrint() = default;

void FrmPrint::fill(const RudderInput& in, const RudderLoads& loads) {
    const CaseLoads& ahead = loads[LoadCase::Ahead];
    const CaseLoads& astern = loads[LoadCase::Astern];
    const CaseLoads& emergency = loads[LoadCase::Emergency];

    write(ui_->txtJp, in.J);
    write(ui_->txtNp, in.N);
    write(ui_->txthvp, fractionToPercent(in.hv));
    write(ui_->txthvalp, fractionToPercent(in.hval));
    write(ui_->txtVp, in.V);
    write(ui_->txtLp, in.L);
    write(ui_->txtBp, in.B);
    write(ui_->txtTp, in.T);
    write(ui_->txtzp, in.z);
    if (in.placement == RudderPlacement::Side) {
        ui_->lblDP->hide();
        ui_->lblBort->show();
    } else {
        ui_->lblBort->hide();
        ui_->lblDP->show();
    }
    write(ui_->txtHp, in.H);
    write(ui_->txtDvp, in.Dv);
    write(ui_->txtFpp, in.Fp);
    write(ui_->txtxip, in.xi);
    write(ui_->txtKp, in.K);
    write(ui_->txtbrp, in.br);
    write(ui_->txtPPp, ahead.force);
    write(ui_->txtMPp, ahead.moment);
    write(ui_->txtPZp, astern.force);
    write(ui_->txtMZp, astern.moment);
    write(ui_->txtPZap, emergency.force);
    write(ui_->txtMZap, emergency.moment);
    write(ui_->txtY, ahead.arm);
    write(ui_->txtYz, astern.arm);
    write(ui_->txtYx, emergency.arm);
}

} // namespace rudder::ui
