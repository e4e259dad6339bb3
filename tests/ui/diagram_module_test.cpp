// The diagram's and the printing code as the program takes them, from their
// modules on first use: a start maps neither Qt Charts nor Qt Print Support;
// «Диаграмма» and the calculation note load the one, «Печать» the other.
// Built three times: beside the build's modules; in a folder with none beside
// it, where each says in an error box which file is missing, and nothing is
// shown, written or printed; and beside each module's file holding the
// other, which is said the same way.

#include "tests/ui/gui_support.h"
#include "tests/ui/typed_examples.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/frmDiagram.h"
#include "ui/main/frmMain.h"
#include "ui/print/print_module.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rudder;
using namespace rudder::testdata;

namespace {

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool chartsMapped() {
    return mapped("libQt6Charts");
}

#ifndef RUDDER_MODULES_SWAPPED
#define RUDDER_MODULES_SWAPPED 0
#endif
// The print module's file was the diagram's, which brought Qt Charts with it.
constexpr bool chartsMayBeMapped = RUDDER_MODULES_SWAPPED;

// Where an installed program looks for a module: in its own lib folder
// beside bin, whatever folder it was started from.
QString moduleFile(const char* name) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../lib/rudder-loads/modules/")
                           + QString::fromUtf8(name));
}

} // namespace

class DiagramModuleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::FrmMain> window; // one for both: the second finds the module loaded

    void calculate() {
        setTexts(*window, typedFirstExample);
        window->findChild<QPushButton*>("cmdOk")->click();
    }

private slots:
    void initTestCase() {
        prepareGui();
        window = std::make_unique<ui::FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanupTestCase() { window.reset(); }

    // Only loaded, never printed with: the machine's own default printer is
    // not the tests' to print on.
    void printingComesFromItsModule() {
        QVERIFY(!mapped("libQt6PrintSupport"));
#if RUDDER_MODULE_BESIDE
        QVERIFY(ui::printModule());
        QVERIFY(mapped("libQt6PrintSupport"));
#else
        calculate();
        auto* print = window->findChild<QPushButton*>("cmdPrint");
        const MessageBoxSeen seen = answerMessageBox([print] { print->click(); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("Печать не выполнена: не загружается модуль печати «")
                                + moduleFile("librudder_print.so") + QStringLiteral("»."));
        QCOMPARE(seen.text, QStringLiteral("Печать не выполнена: %1.").arg(ui::printModuleFault()));
        QVERIFY(!ui::printModule());
#endif
    }

    void theDiagramWindowComesFromTheModule() {
        QVERIFY(chartsMayBeMapped || !chartsMapped());
        calculate();
        QVERIFY(chartsMayBeMapped || !chartsMapped()); // a calculation alone needs no chart
        auto* diagram = window->findChild<QPushButton*>("cmdDiagram");
#if RUDDER_MODULE_BESIDE
        diagram->click();
        QVERIFY(chartsMapped());
        QWidget* shown = window->diagramWindow();
        QVERIFY(shown);
        QCOMPARE(shown->metaObject()->className(), "rudder::ui::FrmDiagram");
        QVERIFY(QTest::qWaitForWindowExposed(shown));
#else
        const QString says =
            QStringLiteral("Диаграмма недоступна: не загружается модуль диаграммы «")
            + moduleFile("librudder_diagram.so") + QStringLiteral("».");
        QCOMPARE(says, QStringLiteral("Диаграмма недоступна: %1.").arg(ui::diagramModuleFault()));
        for (int press = 0; press < 2; ++press) { // the next press asks again, as politely
            const MessageBoxSeen seen = answerMessageBox([diagram] { diagram->click(); });
            QVERIFY(seen.shown);
            QCOMPARE(seen.title, QStringLiteral("Ошибка выполнения"));
            QCOMPARE(seen.text, says);
            QVERIFY(!window->diagramWindow());
        }
        QVERIFY(!ui::diagramModule());
#endif
    }

    void theNoteDrawsItsChartWithTheModule() {
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("записка.odt"));
        window->results().setAskNotePath([&](const QString&) { return path; });
        calculate();
        QAction* note = window->results().noteAction();
        const MessageBoxSeen seen = answerMessageBox([note] { note->trigger(); });
#if RUDDER_MODULE_BESIDE
        QVERIFY(!seen.shown);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4), QByteArray("PK\x03\x04"));
#else
        QVERIFY(seen.shown);
        QCOMPARE(seen.text,
                 QStringLiteral("Записка не сохранена: не загружается модуль диаграммы «")
                     + moduleFile("librudder_diagram.so") + QStringLiteral("»."));
        QVERIFY(!QFile::exists(path));
#endif
    }
};

QTEST_MAIN(DiagramModuleTest)
#include "diagram_module_test.moc"
