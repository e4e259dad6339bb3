#include "ui/main/frmO.h"

#include "ui_frmO.h"

namespace rudder::ui {

FrmO::FrmO(QWidget* parent) : ChildFormOf(parent, "cmdCloseO") {}

FrmO::~FrmO() = default;

} // namespace rudder::ui
