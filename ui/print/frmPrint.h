#pragma once

// frmPrint, the print sheet: the last successful calculation as a report of
// one page, built like a window (frmPrint.ui) but never put on the screen.
// What its controls show is all it keeps.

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

    // Puts one calculation on the sheet. All 24 fields and the placement
    // line are rewritten, so no trace of the previous calculation is left.
    void fill(const RudderInput& input, const RudderLoads& loads);

private:
    std::unique_ptr<Ui::frmPrint> ui_;
};

} // namespace rudder::ui
