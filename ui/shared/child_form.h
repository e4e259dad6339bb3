#pragma once

// What the three child windows (the two range messages and About) have in
// common: a Designer form set up on a plain widget, the look of a child
// window, and one button that closes it.

#include <QPushButton>
#include <QWidget>
#include <memory>

namespace rudder::ui {

class ChildForm : public QWidget {
public:
    QPushButton* closeButton() const { return closeButton_; }

protected:
    explicit ChildForm(QWidget* parent);
    // Once the form is set up: the look, and the close button by its name.
    void prepare(const char* closeButtonName);

private:
    QPushButton* closeButton_ = nullptr;
};

// Form is the class uic makes of a .ui file; its header is needed only where
// the window's constructor and destructor are defined.
template <typename Form> class ChildFormOf : public ChildForm {
protected:
    ChildFormOf(QWidget* parent, const char* closeButtonName)
        : ChildForm(parent), form_(std::make_unique<Form>()) {
        form_->setupUi(this);
        prepare(closeButtonName);
    }
    ~ChildFormOf() override = default;
    Form& form() { return *form_; }

private:
    std::unique_ptr<Form> form_;
};

} // namespace rudder::ui
