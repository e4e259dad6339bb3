#pragma once

// Child window frmJ: the aspect ratio λ lies outside 0,85 – 3,00.

#include "ui/shared/child_form.h"

namespace Ui {
class frmJ;
}

namespace rudder::ui {

class FrmJ : public ChildFormOf<Ui::frmJ> {
public:
    explicit FrmJ(QWidget* parent = nullptr);
    ~FrmJ() override;
};

} // namespace rudder::ui
