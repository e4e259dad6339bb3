/*
 * Builds the About window from its form, fixes and centres it, and hands out its close button.
 */
#include "frmO.h"

#include "toolkit.h"
#include "ui_frmO.h"

namespace rudder::ui {

FrmO::FrmO(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmO>()) {
    ui_->setupUi(this);
    prepareChildWindow(*this);
}

FrmO::~FrmO() = default;

QPushButton* FrmO::closeButton() const {
    return ui_->cmdCloseO;
}

} // namespace rudder::ui
