#pragma once

// Child window frmO: the About window: what the program calculates, its version and credit.

#include "ui/shared/child_form.h"

namespace Ui {
class frmO;
}

namespace rudder::ui {

class FrmO : public ChildFormOf<Ui::frmO> {
public:
    explicit FrmO(QWidget* parent = nullptr);
    ~FrmO() override;
};

} // namespace rudder::ui
