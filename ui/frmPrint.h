#pragma once

// The print sheet frmPrint: a one-page report of the last successful
// calculation, laid out as a window that is never shown on screen. It holds
// nothing but what its controls show.

#include <QWidget>
#include <memory>

namespace Ui {
class frmPrint;
}

namespace rudder {
struct RudderInput;
struct RudderLoads;
} // namespace rudder

namespace rudder::ui {

class FrmPrint : public QWidget {
    Q_OBJECT

public:
    explicit FrmPrint(QWidget* parent = nullptr);
    ~FrmPrint() override;

    // Writes one calculation onto the sheet: all 24 fields and the
    // placement line, so that nothing of an earlier fill remains.
    void fill(const RudderInput& input, const RudderLoads& loads);

private:
    std::unique_ptr<Ui::frmPrint> ui_;
};

} // namespace rudder::ui
