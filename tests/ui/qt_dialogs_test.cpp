// Qt's own dialogs as the program shows them: in Russian where Debian's
// translation leaves words in English or Qt's locale data has none (the file
// sizes' units), and with the file dialog's columns whole.

#include "tests/ui/gui_support.h"
#include "ui/shared/file_sizes.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <limits>
#include <utility>

using namespace rudder;

// A folder of one file of each kind the program writes or reads, with a
// folder in it, open in Qt's file dialog in its list of details; the dialog
// offers a file of its own, as the program's do.
struct FolderInDialog {
    QTemporaryDir dir;
    QFileDialog dialog{nullptr, QString(), dir.path()};
    QTreeView* list = nullptr;

    explicit FolderInDialog(const QString& filter, const QString& offered = QString()) {
        const std::pair<const char*, qint64> files[] = {
            {"a.pdf", 500},           {"b.svg", 200000},
            {"c.png", 1500000},       {"Вариант 7 — диаграмма моментов.pdf", 800},
            {"Вариант 7.odt", 30000}, {"Вариант 7.rudder", 700}};
        for (const auto& [name, size] : files) {
            QFile file(dir.filePath(QString::fromUtf8(name)));
            if (file.open(QIODevice::WriteOnly)) {
                file.resize(size);
            }
        }
        QDir(dir.path()).mkdir("folder");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setNameFilter(filter);
        dialog.selectFile(offered);
        dialog.show();
        if (QTest::qWaitForWindowExposed(&dialog)) {
            list = dialog.findChild<QTreeView*>("treeView");
        }
    }

    // Whether it lists that many rows.
    bool listed(int rows) const {
        return list && QTest::qWaitFor([&] {
                   return list->model()->rowCount(list->rootIndex()) == rows;
               });
    }

    // The named file's text in a column; one that names it where it is missing.
    QString cell(const QString& name, int column) const {
        const QAbstractItemModel& model = *list->model();
        const QModelIndexList found =
            model.match(model.index(0, 0, list->rootIndex()), Qt::DisplayRole, name);
        return found.isEmpty() ? QStringLiteral("(no %1)").arg(name)
                               : found[0].siblingAtColumn(column).data().toString();
    }
};

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        testdata::prepareGui();
        ui::installQtTexts();
    }

    // Each dialog starts with Qt's own widths: a dialog keeps its columns'
    // widths for the next one (in the build folder's settings).
    void init() { QSettings(QSettings::UserScope, "QtProject").remove("FileDialog"); }

    void theWordsDebianLeavesInEnglishAreRussian() {
        QTemporaryDir dir;
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("Папка"));
        // and Debian's own translation is there beside the program's
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

    void fileSizesAreInRussianUnits_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("empty") << qint64(0) << russian << QStringLiteral("0 байт");
        QTest::newRow("last byte") << qint64(1023) << russian << QStringLiteral("1\u00A0023 байт");
        QTest::newRow("kilobyte") << qint64(1024) << russian << QStringLiteral("1,00 КБ");
        QTest::newRow("kilobytes") << qint64(200000) << russian << QStringLiteral("195,31 КБ");
        QTest::newRow("megabytes") << qint64(1500000) << russian << QStringLiteral("1,43 МБ");
        QTest::newRow("gigabytes") << qint64(3000000000) << russian << QStringLiteral("2,79 ГБ");
        QTest::newRow("exabytes") << std::numeric_limits<qint64>::max() << russian
                                  << QStringLiteral("8,00 ЭБ");
        // The units stay Russian; the digits are the locale's.
        QTest::newRow("point locale") << qint64(200000) << english << QStringLiteral("195.31 КБ");
    }

    void fileSizesAreInRussianUnits() {
        QFETCH(qint64, bytes);
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QCOMPARE(ui::fileSizeText(bytes, locale), text);
    }

    // Files of known sizes as the dialog lists them, in Russian units, still
    // sorted by size when the column's heading is clicked.
    void theFileDialogWritesSizesInRussian() {
        FolderInDialog folder("Диаграммы (*.pdf *.png *.svg)");
        QVERIFY(folder.listed(5));
        QTRY_COMPARE(folder.cell("c.png", 1), QStringLiteral("1,43 МБ"));
        QCOMPARE(folder.cell("a.pdf", 1), QStringLiteral("500 байт"));
        QCOMPARE(folder.cell("b.svg", 1), QStringLiteral("195,31 КБ"));
        QCOMPARE(folder.cell("folder", 1), QString());

        QTreeView& list = *folder.list;
        QAbstractItemModel& model = *list.model();
        list.header()->setSortIndicator(1, Qt::DescendingOrder);
        QTRY_COMPARE(model.index(0, 0, list.rootIndex()).data().toString(),
                     QStringLiteral("c.png"));
        // A file chosen in the list is the dialog's file.
        list.setCurrentIndex(model.index(0, 0, list.rootIndex()));
        QCOMPARE(folder.dialog.selectedFiles(), QStringList{folder.dir.filePath("c.png")});
    }

    // The program's dialogs, each with the files it lists: at the size the
    // dialog opens with, every column is as wide as its texts and none is
    // out of sight.
    void theFileDialogsColumnsAreWhole_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("rows"); // the folder's and the files'
        QTest::newRow("diagram") << "Диаграммы (*.pdf *.png *.svg)"
                                 << "Вариант 7 — диаграмма моментов.pdf" << 5;
        QTest::newRow("note") << "Документ ODF (*.odt);;PDF (*.pdf)"
                              << "Вариант 7.odt" << 2;
        QTest::newRow("design") << "Проекты (*.rudder)"
                                << "Вариант 7.rudder" << 2;
    }

    void theFileDialogsColumnsAreWhole() {
        QFETCH(QString, filter);
        QFETCH(QString, offered);
        QFETCH(int, rows);
        FolderInDialog folder(filter, offered);
        QVERIFY(folder.listed(rows));
        QTreeView& list = *folder.list;
        // Each file's type is in: the dialog's types are not looked up at once.
        QAbstractItemModel& model = *list.model();
        for (int row = 0; row < rows; ++row) {
            QTRY_VERIFY(!model.index(row, 2, list.rootIndex()).data().toString().isEmpty());
        }
        QCoreApplication::processEvents();
        for (int column = 0; column < 4; ++column) {
            // As wide as the view itself asks for the column's texts.
            const int wanted = static_cast<QAbstractItemView&>(list).sizeHintForColumn(column);
            QVERIFY2(wanted <= list.header()->sectionSize(column),
                     qPrintable(QStringLiteral("column %1: %2 px wanted, %3 px given")
                                    .arg(column)
                                    .arg(wanted)
                                    .arg(list.header()->sectionSize(column))));
        }
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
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
