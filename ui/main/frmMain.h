#pragma once

// The main window: fifteen particulars, placement, class and the check box
// in; the nine loads out; and the four buttons of the program.
//
// What "Вычислить" does: it reads the fields in the core's order, only as
// far as the checks let it (parse); tests X̄, then λ (a value out of its
// range opens that message window, and nothing is written); calculates the
// loads; and only then writes the nine results and puts them on the sheet.
// A field that is no number, or a fault in the calculation, ends the press
// there with an error box in Russian: nothing is written, and the inputs
// stay as the user typed them. Inputs calculated but looking like a slip
// are marked in their fields until edited or found sound.

#include "core/calculation_run.h"
#include "core/choices.h"
#include "core/design.h"
#include "core/fields.h"
#include "core/rudder_input.h"
#include "ui/main/design_actions.h"
#include "ui/main/field_marks.h"
#include "ui/main/results_actions.h"
#include "ui/main/window_flow.h"
#include "ui/print/print_sheet.h"
#include "ui/variants/frmVariants.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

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
    // The variants table's window, while it is open.
    FrmVariants* variantsWindow() const { return variants_; }
    DesignActions& designs() { return *designs_; }
    ResultsActions& results() { return *results_; }

    // The fifteen field texts as they stand and the three choices.
    Design design() const;
    // Fills the fields and the choices, and empties the results and the
    // print sheet; the diagram waits for the next calculation.
    void showDesign(const Design& design);

    // The design in the files' convention (numbers with a decimal point),
    // as files, the last inputs and the calculation take it. A text that
    // came from a file where it was no number stays no number, even where
    // the locale would read it ("600,000" under a decimal comma), until
    // the user edits that field: the window then means what the command
    // line means by the same file.
    Design fileDesign() const;
    // Shows a design in the files' convention, numbers with the locale's
    // separator, as showDesign does.
    void showFileDesign(const Design& design);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* inputField(Field which) const;
    QLineEdit* resultField(const ResultFacts& result) const;
    template <typename T, std::size_t N>
    QRadioButton* option(const Choice<T, N>& choice, T value) const;
    // The choice whose option is checked.
    template <typename T, std::size_t N> T chosen(const Choice<T, N>& choice) const;
    QCheckBox* checkBox(const Choice<bool, 2>& choice) const;
    // True when the loads were calculated and shown.
    bool calculate();
    void print();
    // The results belong to the inputs as they stand, or, asked, the user
    // had them calculated again.
    bool resultsCurrentOrAsk();
    void markSlips(const RudderInput& input);
    void showResults(const RudderLoads& loads);
    void openDiagram();
    void editTitlePage();
    void openVariants();

    std::unique_ptr<Ui::frmMain> ui_;
    WindowFlow* flow_;
    PrintSheet printSheet_;
    std::optional<RunOutcome> calculated_;   // the last successful calculation
    std::optional<Design> calculatedDesign_; // its inputs, as fileDesign gave them
    FieldMarks slips_;
    std::array<bool, allFields.size()> noNumberInFile_{}; // by Field; see fileDesign
    // [τ] as the diagram window's field holds it, with the locale's separator.
    std::string allowableShearStress_ = Design().allowableShearStress;
    TitlePage titlePage_;       // the design's, which no field of the window shows
    QPointer<QWidget> diagram_; // made by the diagram module, on first use
    QPointer<FrmVariants> variants_;
    DesignActions* designs_ = nullptr;
    ResultsActions* results_ = nullptr;
};

} // namespace rudder::ui
