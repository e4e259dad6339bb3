#pragma once

// Child window frmX: the section position X̄ lies outside 0,25 - 0,30.

#include <QWidget>
#include <memory>

class QPushButton;

namespace Ui {
class frmX;
}

namespace rudder::ui {

class FrmX : public QWidget {
    Q_OBJECT

public:
    explicit FrmX(QWidget* parent = nullptr);
    ~FrmX() override;

    QPushButton* closeButton() const;

private:
    std::unique_ptr<Ui::frmX> ui_;
};

} // namespace rudder::ui
