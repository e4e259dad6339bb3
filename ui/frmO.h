#pragma once

// Child window frmO: the About window: what the program calculates, its version and credit.

#include <QWidget>
#include <memory>

class QPushButton;

namespace Ui {
class frmO;
}

namespace rudder::ui {

class FrmO : public QWidget {
    Q_OBJECT

public:
    explicit FrmO(QWidget* parent = nullptr);
    ~FrmO() override;

    QPushButton* closeButton() const;

private:
    std::unique_ptr<Ui::frmO> ui_;
};

} // namespace rudder::ui
