/*
 * Sets up the print sheet as an off-screen widget and writes a calculation into its controls,
 * which are found by object name. The constructor settles fonts, white background and the student
 * line. After that, fill walks the tables of inputs, results and choices, while nameStudent is a
 * separate call because fill leaves that line as it was.
 */
#include "ui/print/frmPrint.h"

#include "core/choices.h"
#include "core/fields.h"
#include "core/number_text.h"
#include "core/plausibility.h"
#include "core/rudder_loads.h"
#include "files/qt_text.h"
#include "ui/shared/look.h"
#include "ui/shared/number_field.h"
#include "ui/shared/user_locale.h"
#include "ui_frmPrint.h"

namespace rudder::ui {

namespace {

void write(QLineEdit* field, float value) {
    showText(*field, numberText(value));
}

// Between the heading's text and «Исходные данные :», in the captions' column.
const QRect studentLine(152, 39, 449, 16);
constexpr double studentPoints = 9;

} // namespace

FrmPrint::FrmPrint(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmPrint>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DontShowOnScreen);

    // Captions in 9.75 pt, the heading in 13.5 pt; form files hold whole points only.
    for (QLabel* label : findChildren<QLabel*>()) {
        // Runs before student_ is made, so that label keeps its own 9 pt; the heading is caught
        // here too and enlarged just below.
        setPointSize(*label, 9.75);
    }
    setPointSize(*ui_->Label22, 13.5);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    student_ = new QLabel(this);
    student_->setObjectName(QStringLiteral("lblStudent"));
    student_->setGeometry(studentLine);
    student_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPointSize(*student_, studentPoints);
    student_->hide();
    // Qt polishes a widget when it is first shown; this one stays off the screen, so its style is
    // applied here.
    ensurePolished();
}

// Defined here because unique_ptr needs the complete Ui::frmPrint to delete it.
FrmPrint::~FrmPrint() = default;

void FrmPrint::fill(const RudderInput& in, const RudderLoads& loads) {
    for (const FieldFacts& f : inputFields) {
        const float value = fieldMember(in, f.field);
        // Percent fields are held as fractions, so 0.25 goes onto the sheet as 25.
        write(sheetField(sheetFieldName(f.field)), f.percent ? fractionToPercent(value) : value);
    }
    for (const ResultFacts& r : resultFields) {
        write(sheetField(formNames(r).sheet), resultValue(loads, r));
    }
    // The placement is a line of its own for each value; only the chosen one shows.
    for (const ChoiceSpelling<RudderPlacement>& s : placementChoice.spellings) {
        findChild<QLabel*>(QStringLiteral("lbl") + qtText(s.form))
            ->setVisible(s.value == in.placement);
    }
    writeChoice(shipClassChoice, in.shipClass);
    writeChoice(aboveWaterChoice, in.aboveWater);
    remark_ = QString::fromStdString(warningRemark(plausibilityWarnings(in, decimalSeparator())));
}

// With both texts set the line reads "Студент: A    Вариант: B"; with one, that part stands
// without the separator; with neither, the label is emptied and hidden.
void FrmPrint::nameStudent(const TitlePage& page) {
    QStringList parts;
    if (!page[TitleField::student].empty()) {
        parts << QStringLiteral("Студент: ") + qtText(page[TitleField::student]);
    }
    if (!page[TitleField::variant].empty()) {
        parts << QStringLiteral("Вариант: ") + qtText(page[TitleField::variant]);
    }
    // The whole line, however long the texts: a cut name would be another's.
    student_->setText(parts.join(QStringLiteral("    ")));
    student_->setVisible(!parts.isEmpty());
}

// Null when the form has no line edit of that name. fill dereferences the result at once, so the
// names in the field tables must match the form's.
QLineEdit* FrmPrint::sheetField(std::string_view name) const {
    return findChild<QLineEdit*>(qtText(name));
}

template <typename T, std::size_t N>
void FrmPrint::writeChoice(const Choice<T, N>& choice, T value) {
    auto* line = findChild<QLabel*>(QStringLiteral("lbl") + qtText(choice.key));
    line->setText(QString::fromStdString(choiceLine(choice, value)));
    line->show();
}

} // namespace rudder::ui
