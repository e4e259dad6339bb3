/*
 * Gives a child window its kind and look, and finds its close button after setupUi has made it.
 */
#include "ui/shared/child_form.h"

#include "ui/shared/look.h"

namespace rudder::ui {

ChildForm::ChildForm(QWidget* parent) : QWidget(parent, childWindowKind()) {}

void ChildForm::prepare(const char* closeButtonName) {
    closeButton_ = findChild<QPushButton*>(QString::fromLatin1(closeButtonName));
    prepareChildWindow(*this);
}

} // namespace rudder::ui
