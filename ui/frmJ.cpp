/*
 * Builds the child window from its form and gives callers its close button to work with.
 */
#include "frmJ.h"

#include "toolkit.h"
#include "ui_frmJ.h"

namespace rudder::ui {

FrmJ::FrmJ(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmJ>()) {
    ui_->setupUi(this);
    prepareChildWindow(*this);
}

FrmJ::~FrmJ() = default;

QPushButton* FrmJ::closeButton() const {
    return ui_->cmdCloseJ;
}

} // namespace rudder::ui
