/*
 * Builds the frmX window from its form, gives three labels a fractional font size, fixes and
 * centres it, and exposes its close button.
 */
#include "frmX.h"

#include "toolkit.h"
#include "ui_frmX.h"

namespace rudder::ui {

FrmX::FrmX(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmX>()) {
    ui_->setupUi(this);
    for (QWidget* label : {ui_->Label28, ui_->Label1, ui_->Label2}) {
        setPointSize(*label, 9.75);
    }
    prepareChildWindow(*this);
}

FrmX::~FrmX() = default;

QPushButton* FrmX::closeButton() const {
    return ui_->cmdCloseJ;
}

} // namespace rudder::ui
