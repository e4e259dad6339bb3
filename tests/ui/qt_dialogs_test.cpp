// Qt's own dialogs as the program shows them: in Russian where Debian's
// translation leaves words in English, and with the file dialog's dates whole.

#include "gui_support.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace rudder;

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        testdata::prepareGui();
        ui::installQtTexts();
    }

    void theWordsDebianLeavesInEnglishAreRussian() {
        QTemporaryDir dir;
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("Папка"));
        // and Debian's own translation is there beside the program's
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

    void theFileDialogShowsItsDatesWhole() {
        QTemporaryDir dir;
        for (const char* name : {"a", "b"}) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        }
        QFileDialog dialog(nullptr, QString(), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QTreeView*>("treeView");
        QVERIFY(list);
        QAbstractItemModel& model = *list->model();
        QTRY_COMPARE(model.rowCount(list->rootIndex()), 2);
        for (int row = 0; row < 2; ++row) {
            const QModelIndex type = model.index(row, 2, list->rootIndex());
            QCOMPARE(type.data().toString(), QStringLiteral("Папка"));
            const QString date = model.index(row, 3, list->rootIndex()).data().toString();
            QVERIFY2(date.contains(QLatin1Char('.')), qPrintable(date)); // the Russian format
        }
        // As wide as the view itself asks for its dates, margins and all
        // (QTreeView hides the question, its base class asks it).
        const int wanted = static_cast<QAbstractItemView*>(list)->sizeHintForColumn(3);
        QVERIFY2(wanted <= list->header()->sectionSize(3),
                 qPrintable(QStringLiteral("%1 px wanted, %2 px given")
                                .arg(wanted)
                                .arg(list->header()->sectionSize(3))));
    }
};

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
