#pragma once

// Child window frmJ: the aspect ratio λ lies outside 0,85 – 3,00.

#include <QWidget>
#include <memory>

class QPushButton;

namespace Ui {
class frmJ;
}

namespace rudder::ui {

class FrmJ : public QWidget {
    Q_OBJECT

public:
    explicit FrmJ(QWidget* parent = nullptr);
    ~FrmJ() override;

    QPushButton* closeButton() const;

private:
    std::unique_ptr<Ui::frmJ> ui_;
};

} // namespace rudder::ui
