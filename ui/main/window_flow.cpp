/*
 * Opens one child window at a time and keeps the main window disabled meanwhile, with state_
 * deciding which calls take effect. openChild() works only from MainActive, and both ways of
 * closing a child go through returnToMain(). The state changes before the child is closed, so the
 * event filter does not handle that same closing twice.
 */
#include "ui/main/window_flow.h"

#include "ui/main/frmJ.h"
#include "ui/main/frmO.h"
#include "ui/main/frmX.h"
#include "ui/shared/look.h"

#include <QEvent>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace rudder::ui {

namespace {

// The window is built without a parent, so until it is closed only the flow looks after it.
template <typename Window> std::unique_ptr<QWidget> build(WindowFlow& flow) {
    auto window = std::make_unique<Window>();
    QObject::connect(window->closeButton(), &QPushButton::clicked, &flow, &WindowFlow::closeChild);
    return window;
}

std::unique_ptr<QWidget> buildChild(ChildWindow which, WindowFlow& flow) {
    switch (which) {
    case ChildWindow::SectionPositionMessage:
        return build<FrmX>(flow);
    case ChildWindow::AspectRatioMessage:
        return build<FrmJ>(flow);
    case ChildWindow::About:
        return build<FrmO>(flow);
    }
    return nullptr;
}

} // namespace

WindowFlow::WindowFlow(QWidget& mainWindow) : QObject(&mainWindow), main_(mainWindow) {}

WindowFlow::~WindowFlow() {
    // A child already destroyed has set the QPointer to null, and deleting null does nothing.
    delete child_.data();
}

void WindowFlow::openChild(ChildWindow which) {
    if (state_ != FlowState::MainActive) {
        return; // the disabled main window cannot ask for a second child
    }
    // Ownership passes from the unique_ptr to WA_DeleteOnClose, set next: closing the child
    // destroys it.
    QWidget* child = buildChild(which, *this).release();
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->installEventFilter(this);
    child_ = child;
    state_ = FlowState::ChildOpen;

    child->show();
    child->activateWindow();
    focusFirstControl(*child);
    main_.setEnabled(false);
}

void WindowFlow::closeChild() {
    if (state_ != FlowState::ChildOpen) {
        return;
    }
    returnToMain();
    if (child_) {
        child_->close();
    }
}

void WindowFlow::returnToMain() {
    state_ = FlowState::MainActive;
    main_.setEnabled(true);
    main_.activateWindow();
}

void WindowFlow::end() {
    // Set before close(), so the filter does not enable and activate the main window again;
    // openChild() does nothing from here on.
    state_ = FlowState::Ended;
    if (child_) {
        child_->close();
    }
    emit ended();
}

bool WindowFlow::eventFilter(QObject* watched, QEvent* event) {
    // Closed other than by its button (Alt+F4, the window manager): the same
    // closeChild, so the main window is never left disabled with no child.
    if (event->type() == QEvent::Close && watched == child_ && state_ == FlowState::ChildOpen) {
        returnToMain();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rudder::ui
