/*
 * Passes the close button name cmdCloseJ to ChildFormOf and sets three labels to 9.75 points.
 */
#include "ui/main/frmX.h"

#include "ui/shared/look.h"
#include "ui_frmX.h"

namespace rudder::ui {

FrmX::FrmX(QWidget* parent) : ChildFormOf(parent, "cmdCloseJ") {
    for (QWidget* label : {form().Label28, form().Label1, form().Label2}) {
        setPointSize(*label, 9.75);
    }
}

FrmX::~FrmX() = default;

} // namespace rudder::ui
