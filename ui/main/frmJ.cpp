/*
 * Defines FrmJ's constructor and destructor where Ui::frmJ is a complete type.
 */
#include "ui/main/frmJ.h"

#include "ui_frmJ.h"

namespace rudder::ui {

FrmJ::FrmJ(QWidget* parent) : ChildFormOf(parent, "cmdCloseJ") {}

FrmJ::~FrmJ() = default;

} // namespace rudder::ui
