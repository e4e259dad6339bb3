#pragma once

// How the main window and its child windows take turns. A child (one of the
// two range messages, or the About window) opens without a modal loop and
// keeps the main window disabled while it is up; when it closes, by its
// button or through the window manager, the main window is enabled again.
// There is never more than one child: each opening builds a new one, which
// its closing destroys.

#include <QObject>
#include <QPointer>

class QWidget;

namespace rudder::ui {

enum class FlowState { MainActive, ChildOpen, Ended };

enum class ChildWindow { SectionPositionMessage, AspectRatioMessage, About };

class WindowFlow : public QObject {
    Q_OBJECT

public:
    explicit WindowFlow(QWidget& mainWindow);
    ~WindowFlow() override; // a child still open goes with the flow

    FlowState state() const { return state_; }
    QWidget* child() const { return child_; }

    // Shows the child, then disables the main window; returns at once.
    void openChild(ChildWindow which);

    // Enables the main window, then closes and destroys the child.
    void closeChild();

    // The main window has closed: any child goes with it, and the
    // application ends.
    void end();

signals:
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void returnToMain();

    QWidget& main_;
    QPointer<QWidget> child_;
    FlowState state_ = FlowState::MainActive;
};

} // namespace rudder::ui
