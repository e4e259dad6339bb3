// The diagram window: opened from the main window after a calculation, it
// follows the later ones, shows the right points, copies its table and
// writes its pictures and its page.

#include "example_inputs.h"
#include "frmDiagram.h"
#include "frmMain.h"
#include "gui_support.h"
#include "number_field.h"
#include "pdf_reading.h"
#include "run_time_error.h"
#include "typed_examples.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;
using ui::FrmDiagram;
using ui::FrmMain;

class DiagramWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmMain> window;

    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
    QString text(const char* field) { return window->findChild<QLineEdit*>(field)->text(); }

    void calculate(const FieldTexts& texts) {
        setTexts(*window, texts);
        QTest::mouseClick(button("cmdOk"), Qt::LeftButton);
    }

    FrmDiagram* openDiagram() {
        QTest::mouseClick(button("cmdDiagram"), Qt::LeftButton);
        FrmDiagram* diagram = window->diagramWindow();
        if (diagram) {
            diagram->resize(900, 700);
            (void)QTest::qWaitForWindowExposed(diagram);
        }
        return diagram;
    }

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
        return d.table()->item(row, column)->text();
    }

private slots:
    void initTestCase() { prepareGui(); }

    void init() {
        window = std::make_unique<FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        window.reset();
        settle();
    }

    void theButtonWaitsForTheFirstCalculation() {
        QVERIFY(!button("cmdDiagram")->isEnabled());
        // A range message is no calculation.
        FieldTexts outOfRange = typedFirstExample;
        outOfRange["txtxi"] = "0,5";
        calculate(outOfRange);
        window->flow().closeChild();
        QVERIFY(!button("cmdDiagram")->isEnabled());
        calculate(typedFirstExample);
        QVERIFY(button("cmdDiagram")->isEnabled());
        QCOMPARE(window->diagramWindow(), nullptr);

        // Its Tab place is the last one, after optM and «Файл».
        auto* optM = window->findChild<QRadioButton*>("optM");
        optM->setChecked(true);
        optM->setFocus();
        QTest::keyClick(optM, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("cmdFile"));
        QTest::keyClick(button("cmdFile"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("cmdDiagram"));
        QTest::keyClick(button("cmdDiagram"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtV"));
    }

    void opensBesideTheMainWindowOnceOnly() {
        calculate(typedFirstExample);
        QPointer<FrmDiagram> diagram = openDiagram();
        QVERIFY(diagram);
        QVERIFY(diagram->isVisible());
        QCOMPARE(diagram->windowTitle(), QStringLiteral("Диаграмма моментов"));
        QVERIFY(diagram->isWindow());
        QVERIFY(window->isEnabled());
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
        QCOMPARE(d.table()->rowCount(), 38);
        QCOMPARE(d.table()->columnCount(), 10);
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
        window->findChild<QRadioButton*>("optDP")->setChecked(true);
        window->findChild<QRadioButton*>("optP")->setChecked(true);
        window->findChild<QCheckBox*>("chkR")->setChecked(true);
        calculate(typedSecondExample);
        QCOMPARE(text("txtMP"), QStringLiteral("-3272,647"));
        QCOMPARE(cell(d, 37, 3), text("txtMP"));
        QCOMPARE(cell(d, 20, 9), text("txtMZa"));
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
        d.showQuantity(ui::DiagramQuantity::Arm);
        QChart* chart = d.chartView()->chart();
        QVERIFY(chart->localizeNumbers());
        QCOMPARE(chart->locale().decimalPoint(), QStringLiteral(","));
        auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
        QVERIFY(y->labelFormat().contains(QLatin1Char('f')));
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
        QString expected;
        try {
            calculateLoads(standing);
        } catch (const CalculationError& e) {
            expected = ui::calculationErrorText(e);
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(box.text, expected);
        QVERIFY(!d.diagram());
        QCOMPARE(d.table()->rowCount(), 0);
        QVERIFY(d.chartView()->chart()->series().isEmpty());
        QVERIFY(d.findChild<QLabel*>("lblSummary")->text().isEmpty());
        QVERIFY(d.isVisible());
    }

    void closingTheMainWindowClosesIt() {
        calculate(typedFirstExample);
        QPointer<FrmDiagram> diagram = openDiagram();
        window->close();
        settle();
        QVERIFY(diagram.isNull());
    }

    void copiesTheSelectedCellsAsTabSeparatedText() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QTableWidget& table = *d.table();
        table.setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 3), true);
        const QString expected = QStringLiteral("0\t0\t-0,111\t0\n1\t%1\t%2\t%3\n")
                                     .arg(cell(d, 1, 1), cell(d, 1, 2), cell(d, 1, 3));
        QCOMPARE(d.selectedText(), expected);
        table.setFocus();
        QTest::keySequence(&table, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Cells cannot be edited.
        QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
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

        QImage image;
        QVERIFY(image.load(png, "PNG"));
        QCOMPARE(image.size(), d.chartView()->size() * 3); // sharp beyond the screen's pixels

        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox().size(), d.chartView()->size());
        QFile svgFile(svg);
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QByteArray svgText = svgFile.readAll();
        QVERIFY(svgText.contains("<path") || svgText.contains("<polyline"));
        QVERIFY(!svgText.contains("<image")); // drawn, not a picture of a picture

        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY(!pdfFonts(pdf).isEmpty()); // text stays text
        // and the chart stays lines: pdfimages lists its two heading lines only
        QCOMPARE(runTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).size(), 2);
        const QString page = pdfText(pdf);
        QVERIFY2(page.contains(QStringLiteral("Наибольший момент")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("20,623")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("-32341,24")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Угол перекладки руля, градусы")), qPrintable(page));
    }

    // «Сохранить…»: the name's suffix picks the format; without one, the
    // chosen filter's (PDF first) is added.
    void saveAsTakesTheFormatFromTheName() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QTemporaryDir dir;
        auto saveAs = [&d](const QString& name) {
            QTimer poll;
            poll.setInterval(5);
            QObject::connect(&poll, &QTimer::timeout, [&name] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    dialog->selectFile(name);
                    QMetaObject::invokeMethod(dialog, "accept");
                }
            });
            poll.start();
            d.findChild<QPushButton*>("cmdSave")->click();
        };
        saveAs(dir.filePath("plain"));
        QCOMPARE(pdfPages(dir.filePath("plain.pdf")), 1);
        saveAs(dir.filePath("chart.SVG"));
        QVERIFY(QSvgRenderer(dir.filePath("chart.SVG")).isValid());
        QVERIFY(!QFile::exists(dir.filePath("chart.SVG.pdf")));
    }

    void aFileThatCannotBeWrittenIsAnErrorAndNothingElse() {
        calculate(typedFirstExample);
        FrmDiagram& d = *openDiagram();
        QTemporaryDir dir;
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

QTEST_MAIN(DiagramWindowTest)
#include "diagram_window_test.moc"
