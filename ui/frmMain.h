#pragma once

// The main window: fifteen particulars, placement, class and the check box
// in; the nine loads out; and the four buttons of the program.
//
// The road of one calculation ("Вычислить"): the fields are read in the
// core's reading order as far as each test lets them be read (parse), X̄ and
// then λ are tested (a failure opens its message window and writes nothing),
// the loads are calculated, and only then are the nine result fields written
// and the print sheet filled. A field that does not convert or a fault of the
// calculation stops the handler at that point with a Russian error box;
// nothing is written and every input stays as typed.

#include "print_sheet.h"
#include "rudder_input.h"
#include "window_flow.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class frmMain;
}

namespace rudder {
struct RudderLoads;
} // namespace rudder

namespace rudder::ui {

class FrmDiagram;

class FrmMain : public QWidget {
    Q_OBJECT

public:
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    WindowFlow& flow() { return *flow_; }
    PrintSheet& printSheet() { return printSheet_; }
    // The diagram window, while it is open.
    FrmDiagram* diagramWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void calculate();
    void print();
    void showResults(const RudderLoads& loads);
    void openDiagram();

    std::unique_ptr<Ui::frmMain> ui_;
    WindowFlow* flow_;
    PrintSheet printSheet_;
    std::optional<RudderInput> calculated_; // the last successful calculation's input
    QPointer<FrmDiagram> diagram_;
};

} // namespace rudder::ui
