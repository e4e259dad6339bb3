/*
 * Finds the form's close button by object name, null if absent, before preparing the window.
 */
#include "child_form.h"

#include "look.h"

namespace rudder::ui {

void ChildForm::prepare(const char* closeButtonName) {
    closeButton_ = findChild<QPushButton*>(QString::fromLatin1(closeButtonName));
    prepareChildWindow(*this);
}

} // namespace rudder::ui
