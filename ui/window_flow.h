#pragma once

// The flow between the main window and its child windows. A child (a range
// message or the About window) is shown without a modal loop while the main
// window is disabled; closing the child, by its button or by the window
// manager, enables the main window again. At most one child exists; it is
// built afresh on each opening and destroyed on closing.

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
