#pragma once

// Child window frmX: the section position X̄ lies outside 0,25 - 0,30.

#include "ui/shared/child_form.h"

namespace Ui {
class frmX;
}

namespace rudder::ui {

class FrmX : public ChildFormOf<Ui::frmX> {
public:
    explicit FrmX(QWidget* parent = nullptr);
    ~FrmX() override;
};

} // namespace rudder::ui
