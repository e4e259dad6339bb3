#pragma once

// frmPrint, the print sheet: the last successful calculation as a report of
// one page, built like a window (frmPrint.ui) but never put on the screen.
// What its controls show is all it keeps, and a remark on the inputs.

#include "core/choices.h"
#include "core/title_page.h"

#include <QWidget>
#include <cstddef>
#include <memory>
#include <string_view>

class QLabel;
class QLineEdit;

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

    // Puts one calculation on the sheet. Every input's and result's field
    // and the three choices' lines are rewritten, so no trace of the
    // previous calculation is left.
    void fill(const RudderInput& input, const RudderLoads& loads);
    // The student and the variant of the title page, in a line of their own
    // under the heading; no line when the page names neither.
    void nameStudent(const TitlePage& page);

    // The inputs' likely slips as a remark, "Замечание: …", which the PDF
    // report sets below the sheet; empty for sound inputs and an empty sheet.
    const QString& remark() const { return remark_; }

private:
    QLineEdit* sheetField(std::string_view name) const;
    // The choice's line, "lbl" and its key: its caption and the value's words.
    template <typename T, std::size_t N> void writeChoice(const Choice<T, N>& choice, T value);

    std::unique_ptr<Ui::frmPrint> ui_;
    QLabel* student_; // in the free space under the heading, which no control of the form takes
    QString remark_;
};

} // namespace rudder::ui
