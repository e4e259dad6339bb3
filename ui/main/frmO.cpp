#include "ui/main/frmO.h"

#include "ui_frmO.h"

namespace rudder::ui {

FrmO::FrmO(QWidget* parent) : ChildFormOf(parent, "cmdCloseO") {
    // The version is the build's, which --version and the note also give;
    // the form holds only its word.
    form().Label3->setText(
        QStringLiteral("%1 %2").arg(form().Label3->text(), QStringLiteral(RUDDER_VERSION)));
}

FrmO::~FrmO() = default;

} // namespace rudder::ui
