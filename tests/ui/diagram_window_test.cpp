// The diagram window: opened from the main window after a calculation, it
// follows the later ones, shows the right points, copies its table and
// writes its pictures and its page.

#include "cli/calc_command.h"
#include "cli/csv_reader.h"
#include "cli/variants.h"
#include "core/design.h"
#include "core/number_text.h"
#include "files/design_file.h"
#include "tests/example_inputs.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "ui/diagram/diagram_chart.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/diagram_page.h"
#include "ui/diagram/diagram_points.h"
#include "ui/diagram/frmDiagram.h"
#include "ui/diagram/picture_format.h"
#include "ui/main/frmMain.h"
#include "ui/shared/number_field.h"
#include "ui/shared/run_time_error.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <initializer_list>
#include <memory>
#include <sstream>

using namespace rudder;
using namespace rudder::testdata;
using ui::FrmDiagram;
using ui::FrmMain;

class DiagramWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmMain> window;

    // Looks the control up by its object name, at any depth. An unknown name gives null, and the
    // callers use the result without asking, so a control renamed in the window must be renamed
    // here too.
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
    QString text(const char* field) { return window->findChild<QLineEdit*>(field)->text(); }

    // Goes through the fields and a click on cmdOk, as a user would, and does not check the
    // outcome. Where the texts are out of range, the caller has to close the message itself with
    // flow().closeChild().
    void calculate(const FieldTexts& texts) {
        setTexts(*window, texts);
        QTest::mouseClick(button("cmdOk"), Qt::LeftButton);
    }

    // At the size it opens with, or at a fixed one for the tests of its
    // contents.
    FrmDiagram* openDiagramAsItOpens() {
        QTest::mouseClick(button("cmdDiagram"), Qt::LeftButton);
        FrmDiagram* diagram = window->diagramWindow();
        // The wait's result is dropped on purpose: QVERIFY returns without a value, so it cannot
        // stand in a function that returns a pointer. Null is passed on to the caller where no
        // window opened.
        if (diagram) {
            (void)QTest::qWaitForWindowExposed(diagram);
        }
        return diagram;
    }

    FrmDiagram* openDiagram() {
        FrmDiagram* diagram = openDiagramAsItOpens();
        if (diagram) {
            // The fixed size makes label places and chart sizes independent of the room the window
            // found beside the main one. The events are processed so that the layout has run
            // before a test reads any geometry.
            diagram->resize(900, 700);
            QCoreApplication::processEvents();
        }
        return diagram;
    }

    // Keeps the chart's own series order, on which the tests rely: 0 is compared with the main
    // window's ahead results, 1 with the astern ones, and 2 is the emergency drive's shorter
    // curve. Scatter series are no QLineSeries, so the cast drops the marks.
    static QList<QLineSeries*> curves(FrmDiagram& d) {
        QList<QLineSeries*> out;
        for (QAbstractSeries* s : d.chartView()->chart()->series()) {
            auto* line = qobject_cast<QLineSeries*>(s);
            // The balance angles' dashed lines have two points and no legend entry.
            if (line && line->count() > 2) {
                out << line;
            }
        }
        return out;
    }

    // A point's value as the main window would write it.
    static QString shown(const QPointF& p) { return ui::numberText(static_cast<float>(p.y())); }

    static QString cell(FrmDiagram& d, int row, int column) {
        return d.table()->model()->index(row, column).data().toString();
    }

    // Every text of the chart's scene that Qt Charts cut short for want of
    // room: tick labels, axis titles, legend entries.
    static QStringList elidedTexts(QChartView& view) {
        QStringList out;
        // The scene's list also holds items nested deep inside the axes and the legend. Graphics
        // items need not be QObjects, hence dynamic_cast; an item of neither text kind leaves the
        // text empty and so never matches.
        for (QGraphicsItem* item : view.scene()->items()) {
            QString text;
            if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item)) {
                text = rich->toPlainText();
            } else if (auto* plain = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
                text = plain->text();
            }
            // Hidden items are passed over, since a text that nobody sees cannot look cut. Both
            // spellings of the ellipsis count, three full stops and the single character.
            if (item->isVisible()
                && (text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)))) {
                out << text;
            }
        }
        return out;
    }

    // The items of one kind, in their order.
    template <typename T, typename Items> static QList<T*> only(const Items& items) {
        // Serves lists of graphics items and of series alike; an item of another kind is skipped.
        // The order is kept because tests compare the results by index.
        QList<T*> out;
        for (auto* item : items) {
            if (auto* kept = dynamic_cast<T*>(item)) {
                out << kept;
            }
        }
        return out;
    }

    // The value labels that the chart places itself, in chart coordinates.
    static QList<QGraphicsSimpleTextItem*> valueLabels(QChart& chart) {
        // childItems() gives direct children and not their descendants, so the texts inside the
        // axes and the legend stay out. A value label given another parent would drop out of the
        // checks unnoticed, save where the texts are listed.
        return only<QGraphicsSimpleTextItem>(chart.childItems());
    }

    // The marks on the chart, without the legend's entries, which have no
    // point.
    static QList<QScatterSeries*> marks(QChart& chart) {
        QList<QScatterSeries*> found;
        for (QScatterSeries* series : only<QScatterSeries>(chart.series())) {
            if (series->count() > 0) {
                found << series;
            }
        }
        return found;
    }

    // The parts lie inside their parent and off each other.
    static void keepApartInside(const QWidget& parent,
                                std::initializer_list<const QWidget*> parts) {
        // geometry() is in the parent's coordinates, so the rectangles can be compared only
        // between direct children of one parent; that is why the parent is checked first. A failed
        // QVERIFY2 leaves this helper alone: the test is marked as failed, but its next lines
        // still run.
        for (const QWidget* a : parts) {
            QVERIFY2(a->parentWidget() == &parent && parent.rect().contains(a->geometry()),
                     qPrintable(a->objectName() + " outside " + parent.objectName()));
            // The inner loop meets the part itself as well, which a == b lets through; without
            // that a part would count as lying over itself.
            for (const QWidget* b : parts) {
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " over " + b->objectName()));
            }
        }
    }

    // The labels lie in the plot area, off every mark and off each other.
    static void checkLabelsClear(QChart& chart) {
        // Everything below is in the chart's coordinates: the plot area, the mapped points, and
        // the labels, which are the chart's direct children.
        const QRectF plot = chart.plotArea();
        QList<QRectF> taken;
        for (QScatterSeries* m : marks(chart)) {
            // A mark is taken as the square around its point: size 10 at (100, 50) covers 95 to
            // 105 across and 45 to 55 down. The series is passed along so that the point is mapped
            // by that series' axes.
            const QPointF at = chart.mapToPosition(m->at(0), m);
            const double half = m->markerSize() / 2;
            taken << QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half);
        }
        const QList<QGraphicsSimpleTextItem*> labels = valueLabels(chart);
        // Without this an unlabelled chart would pass, as the loop would have nothing to check.
        QVERIFY(!labels.isEmpty());
        for (const QGraphicsSimpleTextItem* label : labels) {
            const QRectF r = label->mapRectToParent(label->boundingRect());
            QVERIFY2(plot.contains(r), qPrintable(label->text()));
            for (const QRectF& t : taken) {
                QVERIFY2(!t.intersects(r), qPrintable(label->text()));
            }
            // Added after its own check, so that a label is held against the marks and the labels
            // before it but never against itself. Each pair of labels is thus compared once.
            taken << r;
        }
    }

    // «Сохранить…» pressed and its dialog answered with `name`, or cancelled
    // where that is empty; the path the dialog offered.
    static QString saveAs(FrmDiagram& d, const QString& name) {
        // Pressing the button does not return until the dialog is closed, so the answer has to
        // come from a timer that fires inside the dialog's own event loop. The lambda may hold
        // references to locals because the timer dies with this function.
        QString offered;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&name, &offered] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                // Read before anything is selected, since selectFile() would replace the offered
                // path with the test's own. value(0) gives an empty string where nothing is
                // offered.
                offered = dialog->selectedFiles().value(0);
                if (name.isEmpty()) {
                    QMetaObject::invokeMethod(dialog, "reject");
                } else {
                    dialog->selectFile(name);
                    // Called by name through the meta-object because QFileDialog's accept() is
                    // protected.
                    QMetaObject::invokeMethod(dialog, "accept");
                }
            }
        });
        // Must be running before the click, or nothing would ever answer the dialog and the test
        // would hang.
        poll.start();
        d.findChild<QPushButton*>("cmdSave")->click();
        return offered;
    }

private slots:
    void initTestCase() { prepareGui(); }

    // Runs before every test and every data row. Waiting until the window is exposed gives it its
    // real place and frame, which the placement test measures.
    void init() {
        window = std::make_unique<FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The window goes first and the pending events after it, so that a diagram still open is gone
    // before the next test counts or looks for one.
    void cleanup() {
        window.reset();
        settle();
    }

    // [τ] of the design shows the stock's figures; a text that is no positive
    // number shows none and is told once the field is left; what is typed
    // goes into the design, to be saved with it.
    void theStockSectionFollowsTheAllowableStress() {
        // No design file is opened here, so the 68 in the field is what the window starts with;
        // the 134,3 mm below follows from it and the first example.
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        auto* field = d.findChild<QLineEdit*>("txtAllowable");
        auto* figures = d.findChild<QLabel*>("lblStock");
        QVERIFY(field && figures);
        QCOMPARE(field->accessibleName(), QStringLiteral("Допускаемое напряжение кручения [τ] ="));
        QCOMPARE(field->text(), QStringLiteral("68"));
        QVERIFY2(figures->text().contains(QStringLiteral("= 134,3 мм")),
                 qPrintable(figures->text()));
        QVERIFY(d.stock());

        // With the old text selected, the typed 0 replaces it. The stock has to vanish while the
        // focus is still in the field; the message box comes only with Return below.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("0"));
        QVERIFY(!d.stock());
        QVERIFY(figures->text().contains(QStringLiteral("напряжение должно быть больше нуля")));
        QCOMPARE(window->fileDesign().allowableShearStress, std::string("0"));
        const MessageBoxSeen box =
            answerMessageBox([&] { QTest::keyClick(field, Qt::Key_Return); });
        QVERIFY(box.shown);
        QVERIFY(box.text.contains(QStringLiteral("[τ]")));
        // The curves stay.
        QVERIFY(d.diagram());

        // Typed with a comma, the value reaches the design with a point, 100.5, and the figures
        // come back without Return being pressed.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("100,5"));
        QVERIFY(d.stock());
        QCOMPARE(d.stock()->allowableShearStress, 100.5);
        QCOMPARE(window->fileDesign().allowableShearStress, std::string("100.5"));
    }

    // An opened design brings its [τ] to the window it opens next.
    void anOpenedDesignBringsItsAllowableStress() {
        // The design holds its numbers with a decimal point, whatever the example is written with,
        // so a comma is turned into a point before the window is given the design.
        Design design = firstExampleDesign();
        for (const Field f : recordOrder) {
            design.text(f) = withDecimalSeparator(design.text(f), ',', '.');
        }
        // Differs from the 68 that a window without a design shows, so the test cannot pass on the
        // default. It is to appear as 90,5 in the field and as 90.5 in the calculated stock.
        design.allowableShearStress = "90.5";
        window->showFileDesign(design);
        QTest::mouseClick(button("cmdOk"), Qt::LeftButton);
        FrmDiagram& d = *openDiagram();
        QCOMPARE(d.findChild<QLineEdit*>("txtAllowable")->text(), QStringLiteral("90,5"));
        QCOMPARE(d.stock()->allowableShearStress, 90.5);
    }

    // A design file's [τ] gives one verdict whatever the locale of the
    // window, as the main window's fields do: a comma in the file is no
    // number under a decimal comma either, and it is saved back as it was.
    void aFilesAllowableStressHasOneVerdictInEveryLocale_data() {
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<float>("value"); // 0 for none
        QTest::addColumn<QString>("says");
        QTest::newRow("point") << "90.5" << 90.5f << "";
        QTest::newRow("not dyadic") << "68.1" << 68.1f << "";
        QTest::newRow("comma") << "68,1" << 0.0f << "текст не является числом";
        QTest::newRow("zero") << "0" << 0.0f << "напряжение должно быть больше нуля";
        QTest::newRow("words") << "много" << 0.0f << "текст не является числом";
    }

    void aFilesAllowableStressHasOneVerdictInEveryLocale() {
        QFETCH(QString, inFile);
        QFETCH(float, value);
        QFETCH(QString, says);
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        for (const QLocale& locale : {russian, QLocale(QLocale::English, QLocale::UnitedStates)}) {
            QLocale::setDefault(locale);
            window = std::make_unique<FrmMain>();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            Design design = firstExampleDesign();
            for (const Field f : recordOrder) {
                design.text(f) = withDecimalSeparator(design.text(f), ',', '.');
            }
            design.allowableShearStress = inFile.toStdString();
            window->showFileDesign(design);
            QTest::mouseClick(button("cmdOk"), Qt::LeftButton);
            FrmDiagram* d = openDiagram();
            QVERIFY(d);
            const QString where = locale.name() + ": " + d->findChild<QLabel*>("lblStock")->text();
            if (value > 0) {
                QVERIFY2(d->stock() && d->stock()->allowableShearStress == value,
                         qPrintable(where));
            } else {
                QVERIFY2(!d->stock(), qPrintable(where));
                QVERIFY2(where.contains(says), qPrintable(where));
            }
            QCOMPARE(window->fileDesign().allowableShearStress, inFile.toStdString());
            // Typed anew, it is read as typed under the locale.
            auto* field = d->findChild<QLineEdit*>("txtAllowable");
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("12") + locale.decimalPoint() + "5");
            QVERIFY2(d->stock() && d->stock()->allowableShearStress == 12.5f, qPrintable(where));
            QCOMPARE(window->fileDesign().allowableShearStress, std::string("12.5"));
            d->close();
        }
        QLocale::setDefault(russian);
    }

    void theButtonWaitsForTheFirstCalculation() {
        QVERIFY(!button("cmdDiagram")->isEnabled());
        // A range message is no calculation.
        FieldTexts outOfRange = typedFirstExample;
        // Leaves the rest of the example valid, so this field alone brings up the message that
        // closeChild() then puts away.
        outOfRange["txtxi"] = "0,5";
        calculate(outOfRange);
        window->flow().closeChild();
        QVERIFY(!button("cmdDiagram")->isEnabled());
        calculate(typedFirstExample);
        QVERIFY(button("cmdDiagram")->isEnabled());
        // An enabled button is not yet a window: none exists until it is pressed.
        QCOMPARE(window->diagramWindow(), nullptr);

        // Its Tab place is the last one, after optM and «Файл».
        auto* optM = window->findChild<QRadioButton*>("optM");
        // Checked before it takes the focus, so that Tab starts from the selected button of its
        // group.
        optM->setChecked(true);
        optM->setFocus();
        QTest::keyClick(optM, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("cmdFile"));
        QTest::keyClick(button("cmdFile"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("cmdDiagram"));
        // From the last place Tab wraps round to the first field.
        QTest::keyClick(button("cmdDiagram"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtV"));
    }

    void opensBesideTheMainWindowOnceOnly_data() {
        // The wished left edge of the main window; -1 leaves it where it opened.
        QTest::addColumn<int>("mainLeft");
        QTest::newRow("centred: the right has room") << -1;
        QTest::newRow("at the right edge: to its left") << 1920 - 700;
        QTest::newRow("at the left edge: to its right") << 0;
    }

    void opensBesideTheMainWindowOnceOnly() {
        QFETCH(int, mainLeft);
        if (mainLeft >= 0) {
            // Limits the place so that the frame ends on the screen. With a frame 700 wide, 1220
            // stays as it is; with one 800 wide it becomes min(1220, 1120) = 1120, still flush
            // with the right edge.
            window->move(std::min(mainLeft, 1920 - window->frameGeometry().width()), 100);
        }
        calculate(typedFirstExample);
        QPointer<FrmDiagram> diagram = openDiagramAsItOpens();
        QVERIFY(diagram);
        const QRect screen = diagram->screen()->availableGeometry();
        // The rows' places are worked out for a screen 1920 wide; on another one the checks below
        // would say nothing about them, so the test stops here.
        QCOMPARE(screen.width(), 1920);
        QVERIFY2(!diagram->frameGeometry().intersects(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3 wide beside %4,%5 %6 wide")
                                .arg(diagram->x())
                                .arg(diagram->y())
                                .arg(diagram->frameGeometry().width())
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->frameGeometry().width())));
        QVERIFY(screen.contains(diagram->frameGeometry()));
        QVERIFY(diagram->width() >= diagram->minimumWidth());
        QVERIFY(diagram);
        QVERIFY(diagram->isVisible());
        QCOMPARE(diagram->windowTitle(), QStringLiteral("Диаграмма моментов"));
        QVERIFY(diagram->isWindow());
        QVERIFY(window->isEnabled());
        // A second press must give the same window and not a new one. This comes after the
        // placement checks because openDiagram() also resizes the window.
        QCOMPARE(openDiagram(), diagram.data());
        int diagrams = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            diagrams += qobject_cast<FrmDiagram*>(w) ? 1 : 0;
        }
        QCOMPARE(diagrams, 1);
    }

    void showsEveryPointAndEndsAtTheMainWindowsResults() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        const QList<QLineSeries*> lines = curves(d);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0]->count(), 37);
        QCOMPARE(lines[1]->count(), 37);
        QCOMPARE(lines[2]->count(), 21);
        QCOMPARE(lines[0]->at(36).x(), degrees(0.611f));
        QCOMPARE(lines[2]->at(20).x(), degrees(0.349f));
        QCOMPARE(shown(lines[0]->at(36)), text("txtMP"));

        // 0° to 35° and both design angles.
        QCOMPARE(d.table()->model()->rowCount(), 38);
        QCOMPARE(d.table()->model()->columnCount(), 10);
        QCOMPARE(cell(d, 37, 0), QStringLiteral("35,008"));
        QCOMPARE(cell(d, 37, 1), text("txtPP"));
        QCOMPARE(cell(d, 37, 2), text("txtY"));
        QCOMPARE(cell(d, 37, 3), text("txtMP"));
        QCOMPARE(cell(d, 37, 6), text("txtMZ"));
        QCOMPARE(cell(d, 37, 9), QString()); // no emergency point at 35°
        QCOMPARE(cell(d, 20, 0), QStringLiteral("19,996"));
        QCOMPARE(cell(d, 20, 7), text("txtPZa"));
        QCOMPARE(cell(d, 20, 8), text("txtYx"));
        QCOMPARE(cell(d, 20, 9), text("txtMZa"));
        QCOMPARE(cell(d, 20, 1), QString());

        const QString summary = d.findChild<QLabel*>("lblSummary")->text();
        QVERIFY2(summary.contains(QStringLiteral("передний ход при 20,623°")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("запасной привод -599,399 Н·м при 10°")),
                 qPrintable(summary));
    }

    void followsTheNextCalculation() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        // The choices are set before calculate(), which writes texts into fields and touches
        // neither the radio buttons nor the box. The diagram stays open meanwhile, so it has to
        // follow without being asked for again.
        window->findChild<QRadioButton*>("optDP")->setChecked(true);
        window->findChild<QRadioButton*>("optP")->setChecked(true);
        window->findChild<QCheckBox*>("chkR")->setChecked(true);
        calculate(typedSecondExample);
        QCOMPARE(text("txtMP"), QStringLiteral("-3272,647"));
        QCOMPARE(cell(d, 37, 3), text("txtMP"));
        QCOMPARE(cell(d, 20, 9), text("txtMZa"));
        // The curves are fetched anew, since series taken before the calculation may have been
        // replaced by it.
        QCOMPARE(shown(curves(d)[1]->at(36)), text("txtMZ"));
        // A later range message leaves the diagram of the last calculation.
        FieldTexts outOfRange = typedFirstExample;
        outOfRange["txtJ"] = "5";
        calculate(outOfRange);
        window->flow().closeChild();
        QCOMPARE(cell(d, 37, 3), QStringLiteral("-3272,647"));
    }

    void showsTheForceOrTheArmInstead() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        // Looks the axis up at every call, so the title read is that of the axis the chart has
        // now, also after a change of quantity.
        auto axisTitle = [&d] {
            return d.chartView()->chart()->axes(Qt::Vertical).front()->titleText();
        };
        QCOMPARE(axisTitle(), QStringLiteral("Момент на баллере руля, Н·м"));
        d.findChild<QRadioButton*>("optForce")->click();
        QCOMPARE(axisTitle(), QStringLiteral("Нормальная составляющая силы давления воды, Н"));
        QCOMPARE(shown(curves(d)[0]->at(36)), text("txtPP"));
        d.findChild<QRadioButton*>("optArm")->click();
        QCOMPARE(axisTitle(), QStringLiteral("Плечо силы давления воды, м"));
        QCOMPARE(shown(curves(d)[1]->at(36)), text("txtYz"));
        QCOMPARE(curves(d)[2]->count(), 21);
    }

    void tickLabelsUseTheDecimalComma() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        // The arm runs from about -0.861 to 0.048 m here, so its ticks need decimals; whole
        // numbers would not show which separator is used.
        d.showQuantity(ui::DiagramQuantity::Arm);
        QChart* chart = d.chartView()->chart();
        QVERIFY(chart->localizeNumbers());
        QCOMPARE(chart->locale().decimalPoint(), QStringLiteral(","));
        auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
        QVERIFY(y->labelFormat().contains(QLatin1Char('f')));
        // Both ends of the arm's values must lie on the axis, or a curve would leave the plot.
        QVERIFY(y->min() <= -0.861 && y->max() >= 0.048);
    }

    void theChartGrowsWithTheWindow() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QVERIFY(d.minimumSize() != d.maximumSize());
        const QSizeF before = d.chartView()->chart()->size();
        d.resize(1200, 900);
        QCoreApplication::processEvents();
        const QSizeF after = d.chartView()->chart()->size();
        // The window grows by 300 pixels, from 900 to 1200; 200 are asked of the chart, which
        // leaves slack for how the layout shares the width out.
        QVERIFY2(after.width() > before.width() + 200, qPrintable(QString::number(after.width())));
        QVERIFY(after.height() > before.height());
    }

    // A fault of the calculation is told as the main window tells it, and
    // leaves no diagram of other inputs on view.
    void aFaultIsToldAndLeavesTheWindowEmpty() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        RudderInput standing = firstExample();
        standing.V = 0;
        const MessageBoxSeen box = answerMessageBox([&] { d.showDiagram(standing); });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QCOMPARE(box.text, QStringLiteral("Деление на ноль при вычислении упора гребного винта.\n\n"
                                          "Проверьте исходные данные."));
        QVERIFY(!d.diagram());
        QCOMPARE(d.table()->model()->rowCount(), 0);
        QVERIFY(d.chartView()->chart()->series().isEmpty());
        QVERIFY(d.findChild<QLabel*>("lblSummary")->text().isEmpty());
        QVERIFY(d.isVisible());
    }

    void closingTheMainWindowClosesIt() {
        calculate(typedFirstExample);
        // A QPointer turns null when its object is destroyed, so the check below tells a deleted
        // window from one merely hidden.
        QPointer<FrmDiagram> diagram = openDiagram();
        window->close();
        settle();
        QVERIFY(diagram.isNull());
    }

    void copiesTheSelectedCellsAsTabSeparatedText() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QTableView& table = *d.table();
        const QAbstractItemModel& points = *table.model();
        table.selectionModel()->select(QItemSelection(points.index(0, 0), points.index(1, 3)),
                                       QItemSelectionModel::Select);
        const QString expected =
            QStringLiteral("Угол, °\tПередний ход сила, Н\tПередний ход плечо, "
                           "м\tПередний ход момент, Н·м\n"
                           "0\t0\t-0,111\t0\n1\t3154,535\t-0,1052508\t-332,0172\n");
        QCOMPARE(d.selectedText(), expected);
        table.setFocus();
        QTest::keySequence(&table, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Cells cannot be edited.
        QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // One model holds the table: the view shows it, and the page and the
    // copy read it. Its headings come whole for the view, and in their two
    // parts for the page, which names each case once over its columns.
    void theTableIsOneModelOfThePoints() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        auto* points = qobject_cast<ui::DiagramPoints*>(d.table()->model());
        QVERIFY(points);
        struct Heading {
            int column;
            const char* shown;
            const char* loadCase;
            const char* own;
        };
        const Heading headings[] = {
            {0, "Угол,\n°", "", "Угол, °"},
            {1, "Передний ход\nсила, Н", "Передний ход", "сила, Н"},
            {3, "Передний ход\nмомент, Н·м", "Передний ход", "момент, Н·м"},
            {5, "Задний ход\nплечо, м", "Задний ход", "плечо, м"},
            {7, "Запасной привод\nсила, Н", "Запасной привод", "сила, Н"},
            {9, "Запасной привод\nмомент, Н·м", "Запасной привод", "момент, Н·м"},
        };
        for (const Heading& h : headings) {
            QCOMPARE(points->headerData(h.column, Qt::Horizontal).toString(),
                     QString::fromUtf8(h.shown));
            QCOMPARE(
                points->headerData(h.column, Qt::Horizontal, ui::DiagramPoints::CaseHeadingRole)
                    .toString(),
                QString::fromUtf8(h.loadCase));
            QCOMPARE(points->headerData(h.column, Qt::Horizontal, ui::DiagramPoints::OwnHeadingRole)
                         .toString(),
                     QString::fromUtf8(h.own));
        }
        for (const int beyond : {-1, 10}) {
            QVERIFY(!points->headerData(beyond, Qt::Horizontal).isValid());
        }
        QVERIFY(!points->headerData(0, Qt::Vertical).isValid()); // the rows go unnumbered

        // The cells stand to the right, are selected and never edited.
        const QModelIndex angle = points->index(37, 0);
        QCOMPARE(angle.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(points->flags(angle).testFlag(Qt::ItemIsSelectable));
        QVERIFY(!points->flags(angle).testFlag(Qt::ItemIsEditable));
        QVERIFY(!points->index(38, 0).isValid());
        QCOMPARE(points->rowCount(angle), 0); // a table, not a tree
        QCOMPARE(points->columnCount(angle), 0);

        // Each diagram resets it, which the view and its selection follow;
        // a fault leaves it without rows, its headed columns still there.
        QSignalSpy resets(points, &QAbstractItemModel::modelReset);
        d.table()->selectAll();
        RudderInput standing = firstExample();
        standing.V = 0;
        QVERIFY(answerMessageBox([&] { d.showDiagram(standing); }).shown);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(points->rowCount(), 0);
        QCOMPARE(points->columnCount(), 10);
        QVERIFY(!d.table()->selectionModel()->hasSelection());
        QCOMPARE(d.selectedText(), QString());
        d.showDiagram(firstExample());
        QCOMPARE(resets.count(), 2);
        QCOMPARE(points->rowCount(), 38);
        QCOMPARE(cell(d, 37, 3), text("txtMP"));
    }

    void theKeyboardReachesAndLeavesEverything() {
        calculate(typedFirstExample);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Ctrl+D opens it as the button does; a button's shortcut clicks it
        // a moment later, as it shows the button pressed.
        auto* field = window->findChild<QLineEdit*>("txtV");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_D, Qt::ControlModifier);
        QTRY_VERIFY(window->diagramWindow());
        QPointer<FrmDiagram> d = window->diagramWindow();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->findChild<QChartView*>()->accessibleName(),
                 QStringLiteral("Диаграмма по углу перекладки"));
        QCOMPARE(d->table()->accessibleName(), QStringLiteral("Таблица точек диаграммы"));

        // Tab leaves the table for the next control, not the next cell.
        QTableView& table = *d->table();
        table.setFocus();
        table.setCurrentIndex(table.model()->index(0, 0));
        QTest::keyClick(&table, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != &table);
        QCOMPARE(table.currentIndex().column(), 0);

        // Esc closes it from the table too.
        table.setFocus();
        QTest::keyClick(&table, Qt::Key_Escape);
        settle();
        QVERIFY(d.isNull());
    }

    // Centred on the screen as a window manager puts it, the main window
    // keeps its results in view and the diagram is wide enough to read: on
    // a wide screen at the width it opens with, on a laptop's
    // (diagram_window_low_screen) in all the width beside the main window.
    void besideTheMainWindowItsResultsStayInView() {
        const QRect free = window->screen()->availableGeometry();
        window->move(free.center() - window->rect().center());
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagramAsItOpens();
        const auto* results = window->findChild<QGroupBox*>("Frame1");
        const QRect resultsOnScreen(results->mapToGlobal(QPoint(0, 0)), results->size());
        QVERIFY2(!d.frameGeometry().intersects(resultsOnScreen),
                 qPrintable(QStringLiteral("%1,%2 %3×%4")
                                .arg(d.x())
                                .arg(d.y())
                                .arg(d.width())
                                .arg(d.height())));
        QVERIFY(free.contains(d.frameGeometry()) && free.contains(window->frameGeometry()));
        QVERIFY(d.width() >= d.minimumWidth() && d.height() >= d.minimumHeight());
        // All the width that the main window, the gap between and the
        // frames leave, or the width it opens with.
        const int frame = window->frameGeometry().width() - window->width();
        QVERIFY2(d.width()
                     >= std::min(1100, free.width() - window->frameGeometry().width() - 8 - frame),
                 qPrintable(QStringLiteral("%1 wide, the frame %2").arg(d.width()).arg(frame)));
        QCOMPARE(window->size(), QSize(721, 457)); // moved aside at most, never resized
    }

    // Where the two windows stand, for the screens and places that matter.
    void sideBySideGivesWayOnlyAsFarAsNeeded_data() {
        QTest::addColumn<QRect>("free");
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<int>("least");
        QTest::addColumn<QPoint>("mainThen");
        QTest::addColumn<QRect>("window"); // its frame's left and top, and its width
        QTest::addColumn<bool>("beside");
        const QRect wide(0, 0, 1920, 1080), low(0, 0, 1366, 768);
        // A frame of 4 each side and a title of 20: 729 × 481 outside.
        QTest::newRow("wide, centred: the main window moves left")
            << wide << QPoint(595, 299) << 600 << QPoint(55, 299) << QRect(792, 299, 1120, 0)
            << true;
        QTest::newRow("wide, at the left edge: it stays")
            << wide << QPoint(0, 100) << 600 << QPoint(0, 100) << QRect(737, 100, 1120, 0) << true;
        QTest::newRow("wide, at the right edge: to its left")
            << wide << QPoint(1191, 40) << 600 << QPoint(1191, 40) << QRect(55, 40, 1120, 0)
            << true;
        QTest::newRow("low, centred: all the room beside it")
            << low << QPoint(318, 143) << 600 << QPoint(0, 143) << QRect(737, 143, 621, 0) << true;
        QTest::newRow("too narrow for its least width: over it at the edge")
            << QRect(0, 0, 1024, 768) << QPoint(100, 100) << 600 << QPoint(100, 100)
            << QRect(0, 100, 1120, 0) << false;
    }

    void sideBySideGivesWayOnlyAsFarAsNeeded() {
        QFETCH(QRect, free);
        QFETCH(QPoint, mainAt);
        QFETCH(int, least);
        QFETCH(QPoint, mainThen);
        QFETCH(QRect, window);
        QFETCH(bool, beside);
        const QSize frame(8, 24);
        const ui::SideBySide place =
            ui::placeSideBySide(free, QRect(mainAt, QSize(729, 481)), frame, 1120, least);
        QCOMPARE(place.main, mainThen);
        QCOMPARE(place.window, window);
        QCOMPARE(place.beside, beside);
        if (beside) {
            const QRect mainFrame(place.main, QSize(729, 481));
            const QRect diagramFrame(place.window.topLeft(),
                                     QSize(place.window.width() + frame.width(), 481));
            QVERIFY(!mainFrame.intersects(diagramFrame));
            QVERIFY(free.contains(mainFrame) && free.contains(diagramFrame));
        }
    }

    // The summary wraps onto as many lines as it needs and shows them all.
    void theSummaryIsWholeAsTheWindowOpens() {
        calculate(typedFirstExample);
        // Not resized, because a resize lays the window out again and could hide a label that was
        // too low at first.
        FrmDiagram& d = *openDiagramAsItOpens();
        auto* summary = d.findChild<QLabel*>("lblSummary");
        QVERIFY(summary->wordWrap());
        const QString text = summary->text();
        QVERIFY2(text.endsWith(QStringLiteral("передний ход при 20,623°.")), qPrintable(text));
        // heightForWidth() is the height the wrapped text needs at the label's present width;
        // anything lower would cut its last lines.
        QVERIFY2(summary->height() >= summary->heightForWidth(summary->width()),
                 qPrintable(QStringLiteral("%1 high, %2 needed")
                                .arg(summary->height())
                                .arg(summary->heightForWidth(summary->width()))));
    }

    // At its smallest, under the main window's quantities, every text of the
    // chart is whole and the parts of the window keep apart.
    // Whole on the screen it opens on, also on a laptop's 768 pixels
    // (diagram_window_low_screen), a frame's height to spare.
    void opensWholeOnItsScreen() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagramAsItOpens();
        const QRect free = d.screen()->availableGeometry();
        // With 768 pixels free, the least height may be 708 at most, which leaves the 60 for the
        // frame.
        QVERIFY2(d.minimumHeight() + 60 <= free.height(),
                 qPrintable(QStringLiteral("%1 high at least").arg(d.minimumHeight())));
        QVERIFY2(free.contains(d.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                                  .arg(d.x())
                                                                  .arg(d.y())
                                                                  .arg(d.width())
                                                                  .arg(d.height())));
    }

    void atItsMinimumSizeNothingIsCutOrOverlaps() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagramAsItOpens();
        QVERIFY(d.minimumWidth() > 320 && d.minimumHeight() > 300);
        // The hardest case for the layout; the comparison below makes sure that the window really
        // took this size.
        d.resize(d.minimumSize());
        QCoreApplication::processEvents();
        QCOMPARE(d.size(), d.minimumSize());
        // Each quantity brings its own axis title, tick labels and value labels, so one that fits
        // does not vouch for the others. Events are processed after the change, so that the new
        // chart is laid out before it is measured.
        for (const ui::DiagramQuantity q :
             {ui::DiagramQuantity::Moment, ui::DiagramQuantity::Force, ui::DiagramQuantity::Arm}) {
            d.showQuantity(q);
            QCoreApplication::processEvents();
            const QStringList cut = elidedTexts(*d.chartView());
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
            checkLabelsClear(*d.chartView()->chart());
        }
        auto* summary = d.findChild<QLabel*>("lblSummary");
        QVERIFY(summary->height() >= summary->heightForWidth(summary->width()));
        // The stock's lines wrap inside their box and show them all.
        auto* stock = d.findChild<QLabel*>("lblStock");
        QVERIFY(stock->wordWrap());
        QVERIFY2(stock->text().contains(QStringLiteral("134,3 мм")), qPrintable(stock->text()));
        QVERIFY2(stock->height() >= stock->heightForWidth(stock->width()),
                 qPrintable(QStringLiteral("%1 high, %2 needed")
                                .arg(stock->height())
                                .arg(stock->heightForWidth(stock->width()))));
        auto* box = d.findChild<QGroupBox*>("grpStock");
        // The stock's box is checked here as one part of the window; what lies in it has the box
        // as parent and is checked against it by the next call.
        keepApartInside(
            d, {d.chartView(), summary, box, d.table(), d.findChild<QPushButton*>("cmdClose")});
        keepApartInside(*box, {d.findChild<QLabel*>("lblAllowable"),
                               d.findChild<QLineEdit*>("txtAllowable"),
                               d.findChild<QLabel*>("lblAllowableUnit"), stock});
    }

    // --calc --stock writes this window's own figures, to the last digit, for
    // the start [τ] and for one typed here: the moment and the powers as the
    // window writes them, the diameter as the window rounds it.
    void theBatchsStockColumnsAreThisWindowsFigures() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        auto* field = d.findChild<QLineEdit*>("txtAllowable");
        auto* figures = d.findChild<QLabel*>("lblStock");
        QTemporaryDir dir;
        for (const QString& allowable : {QStringLiteral("68"), QStringLiteral("90,5")}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, allowable);
            QVERIFY(d.stock());
            std::string header = "allowableShearStress";
            std::string row = allowable.toStdString();
            for (const testdata::ExampleField& f : testdata::firstWorkedExample.fields) {
                (header += ';') += fieldKey(f.field);
                (row += ';') += f.typed;
            }
            const QString path = dir.filePath(QStringLiteral("t.csv"));
            {
                QFile table(path);
                QVERIFY(table.open(QIODevice::WriteOnly));
                header += "\n";
                header += row;
                header += "\n";
                table.write(QByteArray::fromStdString(header));
            }
            cli::CalcRequest request;
            request.files = {path.toStdString()};
            request.stock = true;
            std::ostringstream out;
            std::ostringstream err;
            QCOMPARE(cli::runCalc(
                         request, [](const std::string&) { return cli::DesignLoad{}; }, out, err),
                     cli::allCalculated);
            std::istringstream written(out.str());
            cli::CsvReader reader(written, cli::TextEncoding::Utf8);
            std::vector<std::string> names;
            std::vector<std::string> cells;
            QVERIFY(reader.next(names) && reader.next(cells));
            const std::array<double, 4> window = cli::stockValues(*d.stock());
            const QString shown = figures->text();
            for (std::size_t i = 0; i < cli::stockColumns.size(); ++i) {
                const auto at = std::find(names.begin(), names.end(), cli::stockColumns[i].key);
                QVERIFY(at != names.end());
                const std::string cell = cells[static_cast<std::size_t>(at - names.begin())];
                QCOMPARE(cell, formatSingle(static_cast<float>(window[i]), ','));
                // The window writes the diameter to a tenth of a millimetre,
                // moments and powers in kN·m and kW to four digits.
                const double value = parseDouble(cell, ',');
                const QString inWindow =
                    cli::stockColumns[i].key == "stockDiameter"
                        ? QString::number(value, 'f', 1).replace('.', ',') + " мм"
                        : QString::number(value / 1000, 'g', 4).replace('.', ',') + " к";
                QVERIFY2(shown.contains(inWindow), qPrintable(inWindow + " | " + shown));
            }
        }
    }

    void theLegendShowsTheMarksShapes() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QChart& chart = *d.chartView()->chart();
        QCOMPARE(chart.legend()->markerShape(), QLegend::MarkerShapeFromSeries);
        std::map<QString, QScatterSeries::MarkerShape> shapes;
        for (QLegendMarker* marker : chart.legend()->markers()) {
            auto* series = qobject_cast<QScatterSeries*>(marker->series());
            if (marker->isVisible() && series) {
                // Several marks share a name, but only one visible legend entry may carry it; a
                // second one would otherwise overwrite the first in the map unnoticed.
                QVERIFY2(!shapes.count(marker->label()), qPrintable(marker->label()));
                shapes[marker->label()] = series->markerShape();
                QCOMPARE(marker->shape(), QLegend::MarkerShapeDefault); // the legend's: the series'
            }
        }
        const std::map<QString, QScatterSeries::MarkerShape> expected = {
            {ui::designPointsName, QScatterSeries::MarkerShapeCircle},
            {ui::largestMomentsName, QScatterSeries::MarkerShapeRectangle},
            {ui::balanceAnglesName, QScatterSeries::MarkerShapeTriangle},
        };
        QCOMPARE(shapes, expected);
        // and every mark of a kind has the kind's shape
        for (QScatterSeries* m : marks(chart)) {
            // at() throws for a name that is not among the three kinds, so a mark of an unknown
            // kind fails the test as well.
            QCOMPARE(m->markerShape(), expected.at(m->name()));
        }
    }

    void valueLabelsKeepOffTheMarksAndInsideThePlot() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        for (const QSize size : {QSize(900, 700), QSize(1400, 900)}) {
            d.resize(size);
            QCoreApplication::processEvents();
            checkLabelsClear(*d.chartView()->chart());
        }
        QStringList texts;
        for (const QGraphicsSimpleTextItem* label : valueLabels(*d.chartView()->chart())) {
            texts << label->text();
        }
        // The design points, the emergency drive's largest moment apart from
        // its design point, and the balance angle.
        // Each on a white ground over the curves and the grid, so that no
        // line runs through its minus sign.
        QList<QGraphicsRectItem*> grounds =
            only<QGraphicsRectItem>(d.chartView()->chart()->childItems());
        for (const QGraphicsSimpleTextItem* label : valueLabels(*d.chartView()->chart())) {
            const QRectF r = label->mapRectToParent(label->boundingRect());
            QVERIFY2(std::any_of(grounds.begin(), grounds.end(),
                                 [&](const QGraphicsRectItem* g) {
                                     return g->rect().contains(r) && g->brush().color() == Qt::white
                                            && g->zValue() < label->zValue() && g->zValue() > 0;
                                 }),
                     qPrintable(label->text()));
        }
        // Written as a printed figure: the minus sign, not a hyphen, and the
        // thousands of a five-digit number set apart by a narrow space.
        const QString minus(QChar(0x2212)), narrow(QChar(0x202F));
        QCOMPARE(texts, (QStringList{"5940,756", minus + "32" + narrow + "341,24",
                                     minus + "65,61401", minus + "599,399", "20,623°"}));
    }

    // The angle axis ends where the points do, at the design angle.
    void theAngleAxisEndsAtTheLastAngle() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        auto* x = qobject_cast<QValueAxis*>(d.chartView()->chart()->axes(Qt::Horizontal).front());
        QCOMPARE(x->min(), 0.0);
        // The axis ends at 35,008° exactly and is not rounded up to a handier tick.
        QCOMPARE(x->max(), degrees(0.611f));
        QCOMPARE(ui::degreesText(0.611f), QStringLiteral("35,008°"));
    }

    // Two cases that change sign at the same angle: two marks that both
    // show, and two labels one under the other.
    void coincidingBalanceAnglesAreBothShown() {
        const float balance = 0.3f;
        LoadDiagram diagram;
        for (const LoadCase c : loadCases) {
            CaseDiagram& d = diagram[c];
            const float sign = c == LoadCase::Emergency ? 1.0f : -1.0f;
            for (const float angle : {0.0f, 0.2f, 0.4f, 0.611f}) {
                const float moment =
                    c == LoadCase::Emergency ? 100 * angle : 1000 * (angle - balance);
                d.points.push_back({angle, {sign * 1000 * angle, 0.1f, moment}});
            }
            d.largestMoment = d.points.size() - 1;
            if (c != LoadCase::Emergency) {
                d.balanceAngles = {balance};
            }
        }
        QChartView view(ui::buildDiagramChart(diagram, ui::DiagramQuantity::Moment));
        view.resize(800, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QChart& chart = *view.chart();

        QList<QScatterSeries*> triangles;
        for (QScatterSeries* m : marks(chart)) {
            if (m->name() == ui::balanceAnglesName) {
                triangles << m;
            }
        }
        QCOMPARE(triangles.size(), 2);
        QCOMPARE(triangles[0]->at(0), triangles[1]->at(0));
        // The second rings the first, hollow, so both show.
        QVERIFY(triangles[1]->markerSize() > triangles[0]->markerSize());
        QCOMPARE(triangles[1]->color().alpha(), 0);
        QVERIFY(triangles[0]->pen().color() != triangles[1]->pen().color());

        QList<QGraphicsSimpleTextItem*> labels;
        for (QGraphicsSimpleTextItem* label : valueLabels(chart)) {
            if (label->text() == QStringLiteral("17,189°")) {
                labels << label;
            }
        }
        QCOMPARE(labels.size(), 2);
        QVERIFY(labels[0]->brush().color() != labels[1]->brush().color());
        checkLabelsClear(chart);
    }

    void savesAPngAnSvgAndAOnePagePdf() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QTemporaryDir dir;
        const QString png = dir.filePath("d.png"), svg = dir.filePath("d.svg"),
                      pdf = dir.filePath("d.pdf");
        d.exportTo(png, ui::ExportFormat::Png);
        d.exportTo(svg, ui::ExportFormat::Svg);
        d.exportTo(pdf, ui::ExportFormat::Pdf);

        // 3:2 whatever the window's shape, three pixels to each of the
        // screen's, under a title line naming the design, what is shown and
        // the day.
        QImage image;
        QVERIFY(image.load(png, "PNG"));
        QCOMPARE(image.size(), QSize(2700, 1800));
        const QSize before = d.chartView()->size();
        d.resize(d.width() + 50, d.height());
        d.exportTo(png, ui::ExportFormat::Png);
        QVERIFY(image.load(png, "PNG"));
        QCOMPARE(image.size(), QSize(2700, 1800));
        QVERIFY(d.chartView()->size() != before);

        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox().size(), QSize(900, 600));
        QFile svgFile(svg);
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QByteArray svgText = svgFile.readAll();
        QVERIFY(svgText.contains("<path") || svgText.contains("<polyline"));
        const QString title = QStringLiteral("Проект без имени — Момент на баллере руля по углу "
                                             "перекладки — ")
                              + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY2(QString::fromUtf8(svgText).contains(title.toHtmlEscaped()), qPrintable(title));
        QVERIFY(!svgText.contains("<image")); // drawn, not a picture of a picture

        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY(!pdfFonts(pdf).isEmpty()); // text stays text
        // The page carries the stock and steering gear under the summary.
        const QString pageText = pdfText(pdf).simplified();
        QVERIFY2(pageText.contains(QStringLiteral("Баллер и рулевая машина"))
                     && pageText.contains(QStringLiteral("134,3 мм")),
                 qPrintable(pageText.left(400)));
        // and the chart stays lines: pdfimages lists its two heading lines only
        QCOMPARE(runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).size(), 2);
        const QString page = pdfText(pdf);
        QVERIFY2(page.contains(QStringLiteral("Наибольший момент")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("20,623")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("-32341,24")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Угол перекладки руля, градусы")), qPrintable(page));
        // Under it, the window's table, row by row, each case named once
        // over its three columns.
        const QAbstractItemModel& points = *d.table()->model();
        for (int row = 0; row < points.rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < points.columnCount(); ++col) {
                cells << points.index(row, col).data().toString();
            }
            const QString line = cells.join(QLatin1Char(' ')).simplified();
            QVERIFY2(pageText.contains(line), qPrintable(line));
        }
        QVERIFY2(pageText.contains(QStringLiteral("Передний ход Задний ход Запасной привод")),
                 qPrintable(pageText.right(3000)));
        QCOMPARE(pageText.count(QStringLiteral("сила, Н")), 3);
    }

    // «Сохранить…» and --diagram --output draw alike: the same picture's
    // bytes, and a page with the same text, for the same design file.
    void theWindowSavesWhatTheCommandWrites() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Пример.rudder");
        Design design = firstExampleDesign();
        for (const Field f : recordOrder) {
            design.text(f) = withDecimalSeparator(design.text(f), ',', '.');
        }
        files::writeDesign(file, design, '.');
        window->showFileDesign(design);
        QTest::mouseClick(button("cmdOk"), Qt::LeftButton);
        FrmDiagram& d = *openDiagramAsItOpens();
        d.setProperty(ui::diagramDesignFileProperty, file);
        for (const char* suffix : {"png", "svg", "pdf"}) {
            const QString fromWindow = dir.filePath(QStringLiteral("window.") + suffix);
            const QString fromCommand = dir.filePath(QStringLiteral("command.") + suffix);
            d.exportTo(fromWindow, *ui::pictureFormatOf(fromWindow));
            QProcess command;
            // In the tests' own Russian locale, as the window writes.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
            command.setProcessEnvironment(env);
            command.start(
                QStringLiteral(RUDDER_PROGRAM),
                {QStringLiteral("--diagram"), file, QStringLiteral("--output"), fromCommand});
            QVERIFY(command.waitForFinished(60000));
            QCOMPARE(command.exitCode(), 0);
            if (QByteArray(suffix) == "pdf") {
                QCOMPARE(pdfPages(fromCommand), 1);
                QCOMPARE(pdfText(fromWindow), pdfText(fromCommand));
                continue;
            }
            QFile a(fromWindow), b(fromCommand);
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QVERIFY2(a.readAll() == b.readAll(), suffix);
        }
    }

    // Printed in black, the cases part by their lines' patterns: solid,
    // dashed, dotted; and the legend's entry of a case is drawn with its
    // curve's own pen.
    void theCasesPartByTheirLinesPatterns() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        const QList<QLineSeries*> lines = curves(d);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0]->pen().style(), Qt::SolidLine);
        QList<QList<qreal>> patterns;
        for (const LoadCase c : loadCases) {
            const QPen pen = lines[static_cast<int>(c)]->pen();
            QCOMPARE(lines[static_cast<int>(c)]->name(), ui::caseName(c));
            const QList<qreal> pattern =
                pen.style() == Qt::SolidLine ? QList<qreal>{} : pen.dashPattern();
            QVERIFY2(!patterns.contains(pattern), qPrintable(ui::caseName(c)));
            patterns << pattern;
        }
        // The dashes are longer than the dots.
        QVERIFY(patterns[1].value(0) > patterns[2].value(0));
        QVERIFY(ui::caseLineStyle(LoadCase::Ahead) != ui::caseLineStyle(LoadCase::Astern)
                && ui::caseLineStyle(LoadCase::Astern) != ui::caseLineStyle(LoadCase::Emergency));
        for (QLineSeries* line : lines) {
            const QList<QLegendMarker*> entry = d.chartView()->chart()->legend()->markers(line);
            QCOMPARE(entry.size(), 1);
            QVERIFY(entry[0]->isVisible());
        }
    }

    // The page draws the table it is handed, whatever that holds: it keeps
    // none of its own.
    void thePageDrawsTheTableItIsHanded() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QStandardItemModel points(2, 3);
        const char* const heads[][2] = {{"", "Шаг"}, {"Опыт", "левый"}, {"Опыт", "правый"}};
        const char* const cells[][3] = {{"7", "12,5", "-3,25"}, {"8", "", "4,5"}};
        for (int col = 0; col < 3; ++col) {
            points.setHeaderData(col, Qt::Horizontal, QString::fromUtf8(heads[col][0]),
                                 ui::DiagramPoints::CaseHeadingRole);
            points.setHeaderData(col, Qt::Horizontal, QString::fromUtf8(heads[col][1]),
                                 ui::DiagramPoints::OwnHeadingRole);
            for (int row = 0; row < 2; ++row) {
                points.setItem(row, col, new QStandardItem(QString::fromUtf8(cells[row][col])));
            }
        }
        QTemporaryDir dir;
        QFile pdf(dir.filePath("page.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        const ui::ChartPicture chart(ui::buildDiagramChart(*d.diagram(), d.shownQuantity()));
        pdf.write(ui::diagramPdf(chart, {QStringLiteral("Заголовок"), QString(),
                                         QStringLiteral("Итог."), QString(), points}));
        pdf.close();
        const QString page = pdfText(pdf.fileName()).simplified();
        QVERIFY2(page.contains(QStringLiteral("7 12,5 -3,25 8 4,5")), qPrintable(page.right(500)));
        QCOMPARE(page.count(QStringLiteral("Опыт")), 1);
        QVERIFY2(page.contains(QStringLiteral("левый правый")), qPrintable(page.right(500)));
        QVERIFY(page.contains(QStringLiteral("Шаг")));
        QVERIFY(!page.contains(QStringLiteral("сила, Н")));
    }

    // «Сохранить…»: the name's suffix picks the format; without one, the
    // chosen filter's (PDF first) is added.
    void saveAsTakesTheFormatFromTheName() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QTemporaryDir dir;
        saveAs(d, dir.filePath("plain"));
        QCOMPARE(pdfPages(dir.filePath("plain.pdf")), 1);
        saveAs(d, dir.filePath("chart.SVG"));
        // Upper case counts as the suffix too, and the name is kept as typed, without .pdf added.
        QVERIFY(QSvgRenderer(dir.filePath("chart.SVG")).isValid());
        QVERIFY(!QFile::exists(dir.filePath("chart.SVG.pdf")));
    }

    // As the report's: the design's name, beside the design until a diagram
    // was saved elsewhere, then in that folder, in this run and the next;
    // with no design, the program's own name there. The design's name stands
    // above a picture of the chart.
    void saveOffersTheDesignsNameAndFolder() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
        const QString design = dir.filePath("Вариант 7.rudder");
        const QString besideIt = dir.filePath("Вариант 7 — диаграмма моментов.pdf");
        const QString elsewhere = dir.filePath("elsewhere/chart.pdf");
        d.setProperty(ui::diagramDesignFileProperty, design);
        QCOMPARE(saveAs(d, elsewhere), besideIt);
        QCOMPARE(pdfPages(elsewhere), 1);
        QCOMPARE(saveAs(d, QString()),
                 dir.filePath("elsewhere/Вариант 7 — диаграмма моментов.pdf"));
        d.setProperty(ui::diagramDesignFileProperty, QString());
        QCOMPARE(saveAs(d, QString()), dir.filePath("elsewhere/Диаграмма моментов.pdf"));

        d.setProperty(ui::diagramDesignFileProperty, design);
        const QString svg = dir.filePath("d.svg");
        d.exportTo(svg, ui::ExportFormat::Svg);
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Вариант 7 — ")));
    }

    void aFileThatCannotBeWrittenIsAnErrorAndNothingElse() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QTemporaryDir dir;
        // The folder does not exist, so the file cannot be created. The export must throw a
        // Failure that gives the reason and must not create the folder to make it work.
        const QString path = dir.filePath("no-such-folder/d.pdf");
        try {
            d.exportTo(path, ui::ExportFormat::Pdf);
            QFAIL("no error");
        } catch (const Failure& e) {
            QVERIFY2(e.reason().contains(QStringLiteral("не удаётся записать: папки")),
                     qPrintable(e.reason()));
        }
        QVERIFY(!QFile::exists(path));
        QVERIFY(d.isVisible());
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The generated .moc is included below because the Q_OBJECT class stands in a source file and not
// in a header.
QTEST_MAIN(DiagramWindowTest)
#include "diagram_window_test.moc"
