#include "ui/main/frmMain.h"

#include "core/calculation_run.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/plausibility.h"
#include "files/design_file.h"
#include "files/qt_text.h"
#include "ui/diagram/diagram_module.h"
#include "ui/main/stale_results.h"
#include "ui/main/title_page_dialog.h"
#include "ui/shared/look.h"
#include "ui/shared/number_field.h"
#include "ui/shared/run_time_error.h"
#include "ui/shared/user_locale.h"
#include "ui_frmMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QRadioButton>
#include <array>

namespace rudder::ui {

namespace {

// What the results follow: the texts and the choices. [τ] and the title
// page go into the note as they stand when it is made.
bool sameCalculation(const Design& a, const Design& b) {
    return a.texts == b.texts && a.placement == b.placement && a.shipClass == b.shipClass
           && a.aboveWater == b.aboveWater;
}

} // namespace

// The field of each input is named for its key: txtV, txthval.
QLineEdit* FrmMain::inputField(Field which) const {
    return findChild<QLineEdit*>(QStringLiteral("txt") + qtText(fieldKey(which)));
}

// A result's field is named in the table of its names: txtPP, txtYz.
QLineEdit* FrmMain::resultField(const ResultFacts& result) const {
    return findChild<QLineEdit*>(qtText(formNames(result).window));
}

// A choice's option is named for its value: optBort, optO.
template <typename T, std::size_t N>
QRadioButton* FrmMain::option(const Choice<T, N>& choice, T value) const {
    return findChild<QRadioButton*>(QStringLiteral("opt") + qtText(spellingOf(choice, value).form));
}

template <typename T, std::size_t N> T FrmMain::chosen(const Choice<T, N>& choice) const {
    for (const ChoiceSpelling<T>& s : choice.spellings) {
        if (option(choice, s.value)->isChecked()) {
            return s.value;
        }
    }
    return choice.start;
}

// The yes of a yes-or-no choice is its check box: chkR.
QCheckBox* FrmMain::checkBox(const Choice<bool, 2>& choice) const {
    return findChild<QCheckBox*>(QStringLiteral("chk") + qtText(spellingOf(choice, true).form));
}

FrmMain::FrmMain(QWidget* parent)
    : QWidget(parent, mainWindowKind()), ui_(std::make_unique<Ui::frmMain>()),
      flow_(new WindowFlow(*this)) {
    ui_->setupUi(this);
    fixAtFormSize(*this);
    centreOnScreen(*this);
    for (const Field f : recordOrder) {
        QLineEdit* field = inputField(f);
        field->setAccessibleName(qtText(fieldCaption(f)));
        field->setMaxLength(static_cast<int>(files::maxFieldTextLength)); // as a file holds it
        field->setToolTip(QString::fromStdString(fieldToolTip(f, decimalSeparator())));
        connect(field, &QLineEdit::textEdited, this, [this, f, field] {
            noNumberInFile_[static_cast<std::size_t>(f)] = false;
            slips_.clear(*field);
            designs_->inputsEdited();
        });
    }
    for (const ResultFacts& r : resultFields) {
        resultField(r)->setAccessibleName(qtText(resultName(r)));
    }

    designs_ = new DesignActions(
        *this, [this] { return fileDesign(); }, [this](const Design& d) { showFileDesign(d); });
    results_ = new ResultsActions(
        *this, printSheet_, [this] { return designs_->currentFile(); },
        [this] { return calculated_ ? &*calculated_ : nullptr; }, [this] { return fileDesign(); },
        [this] { return resultsCurrentOrAsk(); });
    std::vector<MenuEntry> entries = designs_->menuEntries();
    entries.push_back(
        {QStringLiteral("Титульный лист…"), QKeySequence(), [this] { editTitlePage(); }});
    const auto designEntries = static_cast<std::ptrdiff_t>(entries.size());
    for (MenuEntry& entry : results_->menuEntries()) {
        entries.push_back(std::move(entry));
    }
    const auto resultEntries = static_cast<std::ptrdiff_t>(entries.size()) - designEntries;
    entries.push_back({QStringLiteral("Таблица вариантов…"), QKeySequence(Qt::CTRL | Qt::Key_T),
                       [this] { openVariants(); }});
    const std::vector<QAction*> actions = attachMenu(*ui_->cmdFile, *this, entries);
    results_->attachedTo(
        {actions.begin() + designEntries, actions.begin() + designEntries + resultEntries});

    connect(ui_->cmdOk, &QPushButton::clicked, this, &FrmMain::calculate);
    connect(ui_->cmdPrint, &QPushButton::clicked, this, &FrmMain::print);
    connect(ui_->cmdO, &QPushButton::clicked, this,
            [this] { flow_->openChild(ChildWindow::About); });
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_->cmdDiagram, &QPushButton::clicked, this, &FrmMain::openDiagram);
    // On the button itself, so that the key does nothing while the button
    // waits for the first calculation.
    ui_->cmdDiagram->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));

    ui_->txtV->setFocus();
}

FrmMain::~FrmMain() {
    delete diagram_.data();
    delete variants_.data();
}

void FrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    if (diagram_) {
        diagram_->close();
    }
    if (variants_) {
        variants_->close(); // a table being calculated is given up
    }
    designs_->keepTypedInputs();
    flow_->end();
}

bool FrmMain::calculate() {
    try {
        // As the command line reads the same design from its file.
        const Design design = fileDesign();
        const RunOutcome run = runCalculation(design, '.');
        switch (run.check) {
        case InputCheck::XiOutOfRange:
            flow_->openChild(ChildWindow::SectionPositionMessage);
            return false;
        case InputCheck::LambdaOutOfRange:
            flow_->openChild(ChildWindow::AspectRatioMessage);
            return false;
        case InputCheck::Ok:
            break;
        }
        showResults(run.loads());
        printSheet_.fillPrintSheet(run.input, run.loads(), titlePage_); // after all nine fields
        markSlips(run.input);
        calculated_ = run;
        calculatedDesign_ = design;
        results_->resultsChanged();
        ui_->cmdDiagram->setEnabled(true);
        if (diagram_) {
            diagram_->setProperty(diagramDesignFileProperty, designs_->currentFile());
            diagramModule()->show(*diagram_, run.input); // loaded when the window was made
        }
        designs_->keepLastInputs();
        return true;
    } catch (const FieldError& error) {
        QLineEdit* bad = inputField(error.field());
        showRunTimeError(this, fieldErrorText(error.field(), error.fault()));
        activateWindow();
        bad->setFocus();
        bad->selectAll();
    } catch (const CalculationError& error) {
        showRunTimeError(this, calculationErrorText(error));
    }
    return false;
}

void FrmMain::markSlips(const RudderInput& input) {
    const std::vector<InputWarning> slips = plausibilityWarnings(input, decimalSeparator());
    for (const Field f : recordOrder) {
        QLineEdit& field = *inputField(f);
        std::vector<InputWarning> own;
        for (const InputWarning& w : slips) {
            if (w.field == f) {
                own.push_back(w);
            }
        }
        if (own.empty()) {
            slips_.clear(field);
        } else {
            slips_.mark(field, QString::fromStdString(warningRemark(own)));
        }
    }
}

bool FrmMain::resultsCurrentOrAsk() {
    if (!calculated_ || sameCalculation(fileDesign(), *calculatedDesign_)) {
        return true;
    }
    return askToRecalculate(*this) && calculate();
}

Design FrmMain::design() const {
    Design d;
    for (const Field f : recordOrder) {
        d.text(f) = inputField(f)->text().toStdString();
    }
    d.placement = chosen(placementChoice);
    d.shipClass = chosen(shipClassChoice);
    d.aboveWater = checkBox(aboveWaterChoice)->isChecked();
    d.allowableShearStress = allowableShearStress_;
    d.titlePage = titlePage_;
    return d;
}

Design FrmMain::fileDesign() const {
    Design d = design();
    for (const FieldFacts& f : allFields) {
        if (!noNumberInFile_[static_cast<std::size_t>(f.field)]) {
            d.text(f.field) = withDecimalSeparator(d.text(f.field), decimalSeparator(), '.');
        }
    }
    return d;
}

void FrmMain::showFileDesign(const Design& design) {
    Design shown = design;
    for (const FieldFacts& f : allFields) {
        shown.text(f.field) = withDecimalSeparator(design.text(f.field), '.', decimalSeparator());
    }
    showDesign(shown);
    for (const FieldFacts& f : allFields) {
        noNumberInFile_[static_cast<std::size_t>(f.field)] =
            !readsAsNumber(design.text(f.field), '.');
    }
}

void FrmMain::showDesign(const Design& d) {
    noNumberInFile_ = {};
    allowableShearStress_ = d.allowableShearStress;
    titlePage_ = d.titlePage;
    for (const Field f : recordOrder) {
        showText(*inputField(f), QString::fromStdString(d.text(f)));
    }
    option(placementChoice, d.placement)->setChecked(true);
    option(shipClassChoice, d.shipClass)->setChecked(true);
    checkBox(aboveWaterChoice)->setChecked(d.aboveWater);
    // Results of another design never stand beside these inputs: not in the
    // result fields, on the print sheet or in the diagram.
    for (const ResultFacts& r : resultFields) {
        resultField(r)->clear();
    }
    printSheet_.clear();
    calculated_.reset();
    calculatedDesign_.reset();
    slips_.clearAll();
    results_->resultsChanged();
    ui_->cmdDiagram->setEnabled(false);
    if (diagram_) {
        diagram_->close();
    }
}

void FrmMain::print() {
    if (!resultsCurrentOrAsk()) {
        return;
    }
    try {
        printSheet_.printSheet();
    } catch (const Failure& error) {
        showRunTimeError(this, printFailedText(error));
    }
}

void FrmMain::editTitlePage() {
    TitlePage shown = titlePage_;
    if (shown.empty()) {
        // A new design's page, of the student's last one: in this year.
        shown = designs_->lastTitlePage();
        shown[TitleField::year].clear();
    }
    const std::optional<TitlePage> page = askTitlePage(shown, this);
    if (page && *page != titlePage_) {
        titlePage_ = *page;
        printSheet_.nameStudent(titlePage_);
        designs_->inputsEdited(); // saved with the design, and asked about as typing is
    }
}

FrmDiagram* FrmMain::diagramWindow() const {
    // The module makes no other window, and FrmDiagram's one base is
    // QWidget, at the same address. Not a checked downcast: its check would
    // want the window's type here, where only the module has it.
    return static_cast<FrmDiagram*>(static_cast<void*>(diagram_.data()));
}

void FrmMain::openDiagram() {
    if (!calculated_) {
        return;
    }
    if (!diagram_) {
        const DiagramModule* code = diagramModule();
        diagram_ = code ? code->newWindow() : nullptr;
        if (!diagram_) {
            showRunTimeError(this,
                             QStringLiteral("Диаграмма недоступна: %1.").arg(diagramModuleFault()));
            return;
        }
        diagram_->setAttribute(Qt::WA_DeleteOnClose);
        const QString allowable = QString::fromStdString(allowableShearStress_);
        code->setAllowableStress(
            *diagram_, allowable,
            noNumberInFile_[static_cast<std::size_t>(Field::allowableShearStress)],
            [this](const QString& text) {
                allowableShearStress_ = text.toStdString();
                noNumberInFile_[static_cast<std::size_t>(Field::allowableShearStress)] = false;
                designs_->inputsEdited();
            });
        diagram_->setProperty(diagramDesignFileProperty, designs_->currentFile());
        code->show(*diagram_, calculated_->input);
        // Placed once its contents have set its least size.
        code->placeBeside(*diagram_, *this); // both in view at once
    }
    diagram_->show();
    diagram_->raise();
    diagram_->activateWindow();
}

// One window for the tables, apart from the design in this one: it has
// its own taskbar button and stays open whatever this window shows.
void FrmMain::openVariants() {
    if (!variants_) {
        variants_ = new FrmVariants;
        variants_->setAttribute(Qt::WA_DeleteOnClose);
    }
    variants_->show();
    variants_->raise();
    variants_->activateWindow();
}

void FrmMain::showResults(const RudderLoads& loads) {
    for (const ResultFacts& r : resultFields) {
        showText(*resultField(r), numberText(resultValue(loads, r)));
    }
}

} // namespace rudder::ui
