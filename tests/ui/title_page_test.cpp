// The title page: its dialog, its place in the design and the last inputs,
// the note that opens with it, alone on its page, and the print sheet that
// names the student and the variant.

#include "core/calculation_run.h"
#include "files/design_file.h"
#include "files/qt_text.h"
#include "tests/example_inputs.h"
#include "tests/file_support.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "tests/ui/zip_member.h"
#include "ui/main/frmMain.h"
#include "ui/main/title_page_dialog.h"
#include "ui/note/note_document.h"
#include "ui/print/frmPrint.h"
#include "ui/print/pdf_report.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace rudder;
using namespace rudder::testdata;

namespace {

TitlePage studentsPage() {
    TitlePage page;
    page[TitleField::institution] = "Морской технический университет";
    page[TitleField::work] = "Курсовой проект «Рулевое устройство»";
    page[TitleField::student] = "Ершова А. В.";
    page[TitleField::group] = "СК-21";
    page[TitleField::variant] = "17";
    page[TitleField::teacher] = "доцент Петров П. П.";
    page[TitleField::city] = "Санкт-Петербург";
    page[TitleField::year] = "2026";
    return page;
}

QString text(const TitlePage& page, TitleField f) {
    return qtText(page[f]);
}

ui::NoteContent exampleNote(const TitlePage& page) {
    const Design design = firstExampleDesign();
    const RunOutcome run = runCalculation(design, ',');
    ui::NoteContent note = ui::noteContent(run.input, run.steps, QStringLiteral("пример.rudder"),
                                           QStringLiteral("1.1"), design.allowableShearStress);
    note.titlePage = page;
    return note;
}

// Runs the action and works the title page's dialog it opens with `use`.
bool useDialog(const std::function<void()>& action,
               const std::function<void(ui::TitlePageDialog&)>& use) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<ui::TitlePageDialog*>(QApplication::activeModalWidget());
            dialog && !seen) {
            seen = true;
            use(*dialog);
        }
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

QAction* titlePageEntry(ui::FrmMain& window) {
    for (QAction* action :
         window.findChild<QPushButton*>("cmdFile")->findChild<QMenu*>()->actions()) {
        if (action->text() == QStringLiteral("Титульный лист…")) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

class TitlePageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareGui();
        // The last inputs of this test's own, apart from the other window tests'.
        qputenv("XDG_CONFIG_HOME", RUDDER_TEST_CONFIG_HOME "/title_page_test");
        QDir(QStringLiteral(RUDDER_TEST_CONFIG_HOME "/title_page_test")).removeRecursively();
    }

    // A line for each text, in the table's order, its caption as its label
    // and its name for a screen reader; the year is this year unless given.
    void theDialogShowsTheTableAndReadsTheTextsBack() {
        ui::TitlePageDialog empty(TitlePage{});
        const QString thisYear = QString::number(QDate::currentDate().year());
        QCOMPARE(empty.field(TitleField::year)->text(), thisYear);
        QVERIFY(empty.field(TitleField::student)->text().isEmpty());
        // A year alone is no page: OK on the untouched dialog adds none.
        QVERIFY(empty.page().empty());

        const TitlePage page = studentsPage();
        ui::TitlePageDialog dialog(page);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.field(TitleField::institution));
        QWidget* previous = nullptr;
        for (const TitleFieldFacts& f : titleFields) {
            QLineEdit* line = dialog.field(f.field);
            QCOMPARE(line->accessibleName(), qtText(f.caption));
            QCOMPARE(line->text(), text(page, f.field));
            auto* label =
                qobject_cast<QLabel*>(dialog.findChild<QFormLayout*>()->labelForField(line));
            QVERIFY(label);
            QCOMPARE(label->text(), qtText(f.caption) + QLatin1Char(':'));
            QCOMPARE(label->buddy(), line);
            if (previous) { // Tab goes down the lines
                QTest::keyClick(previous, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), line);
            }
            previous = line;
        }
        QCOMPARE(dialog.page(), page);
        typeInto(dialog.field(TitleField::student), QStringLiteral("  Иванов И. И. "));
        TitlePage changed = page;
        changed[TitleField::student] = "Иванов И. И."; // trimmed
        QCOMPARE(dialog.page(), changed);
        // Every line emptied, the year too: no page.
        for (const TitleFieldFacts& f : titleFields) {
            dialog.field(f.field)->clear();
        }
        QVERIFY(dialog.page().empty());
    }

    void enterAcceptsAndEscapeCancels() {
        QWidget parent;
        const TitlePage page = studentsPage();
        std::optional<TitlePage> asked;
        QVERIFY(useDialog([&] { asked = ui::askTitlePage(page, &parent); },
                          [](ui::TitlePageDialog& d) {
                              typeInto(d.field(TitleField::variant), QStringLiteral("3"));
                              QTest::keyClick(d.field(TitleField::variant), Qt::Key_Return);
                          }));
        QVERIFY(asked);
        QCOMPARE(asked->texts[static_cast<std::size_t>(TitleField::variant)], std::string("3"));
        QVERIFY(useDialog([&] { asked = ui::askTitlePage(page, &parent); },
                          [](ui::TitlePageDialog& d) {
                              typeInto(d.field(TitleField::variant), QStringLiteral("5"));
                              QTest::keyClick(d.field(TitleField::variant), Qt::Key_Escape);
                          }));
        QVERIFY(!asked);
    }

    // «Файл → Титульный лист…» changes the design as typing does: it is
    // saved with it, asked about before another design replaces it, kept
    // in the last inputs, and offered to the next design that has none.
    void theWindowsEntryKeepsThePageWithTheDesignAndOffersItNextTime() {
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("с листом.rudder"));
        const TitlePage page = studentsPage();
        {
            ui::FrmMain window;
            window.designs().setAskPath([&](bool, const QString&) { return QString(saved); });
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QAction* entry = titlePageEntry(window);
            QVERIFY(entry);
            // Cancelled: nothing changes.
            QVERIFY(useDialog([&] { entry->trigger(); },
                              [](ui::TitlePageDialog& d) {
                                  typeInto(d.field(TitleField::student), QStringLiteral("Кто-то"));
                                  d.reject();
                              }));
            QVERIFY(window.design().titlePage.empty());
            QVERIFY(useDialog(
                [&] { entry->trigger(); },
                [&](ui::TitlePageDialog& d) {
                    for (const TitleFieldFacts& f : titleFields) {
                        d.field(f.field)->setText(text(page, f.field));
                    }
                    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                }));
            QCOMPARE(window.design().titlePage, page);
            // Changed since the last save: opening another design asks first.
            const QString other = dir.filePath(QStringLiteral("другой.rudder"));
            files::writeDesign(other, secondExampleDesign(), '.');
            const MessageBoxSeen asked = answerMessageBoxBy(
                [&] { window.designs().openAsking(other); },
                [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
            QVERIFY(asked.shown);
            QCOMPARE(asked.text, QStringLiteral("Сохранить изменения в проекте?"));
            QVERIFY(window.designs().save());
            QCOMPARE(files::readDesign(saved, '.').titlePage, page);
            window.close(); // the typed inputs kept in the last inputs
        }
        ui::FrmMain next;
        next.show();
        QVERIFY(QTest::qWaitForWindowActive(&next));
        QVERIFY(next.design().titlePage.empty()); // a new design: offered, not imposed
        TitlePage offered;
        QVERIFY(useDialog([&] { titlePageEntry(next)->trigger(); },
                          [&](ui::TitlePageDialog& d) {
                              offered = d.page();
                              d.accept();
                          }));
        TitlePage thisYears = page; // the year of the new design's own
        thisYears[TitleField::year] = QString::number(QDate::currentDate().year()).toStdString();
        QCOMPARE(offered, thisYears);
        QCOMPARE(next.design().titlePage, thisYears);
        // A design of its own keeps its own page.
        next.designs().open(saved);
        QCOMPARE(next.design().titlePage, page);
        next.close();
    }

    // The page alone on the first page, the note's own heading on the next,
    // which the page adds to the note and nothing else; the page bears no
    // number. A note without it is as it was.
    void theNoteOpensWithThePageAloneOnIt() {
        QTemporaryDir dir;
        const QString with = dir.filePath(QStringLiteral("с листом.pdf"));
        const QString without = dir.filePath(QStringLiteral("без листа.pdf"));
        const TitlePage page = studentsPage();
        ui::saveNote(exampleNote(page), ui::NoteFormat::Pdf, with);
        ui::saveNote(exampleNote({}), ui::NoteFormat::Pdf, without);
        QCOMPARE(pdfPages(with), pdfPages(without) + 1);
        const auto pageText = [](const QString& pdf, int number) {
            return runTool(QStringLiteral("pdftotext"),
                           {QStringLiteral("-f"), QString::number(number), QStringLiteral("-l"),
                            QString::number(number), QStringLiteral("-layout"), pdf,
                            QStringLiteral("-")});
        };
        const QString first = pageText(with, 1);
        const QStringList lines = first.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 7, qPrintable(first));
        // In the order of the page: the institution at the top, the city and
        // the year at the foot.
        QCOMPARE(lines.front().trimmed(), text(page, TitleField::institution));
        QCOMPARE(lines.back().simplified(), QStringLiteral("Санкт-Петербург 2026"));
        qsizetype at = 0;
        for (const QString& expected :
             {text(page, TitleField::work), QStringLiteral("Вариант 17"),
              QStringLiteral("Выполнил: студент группы СК-21"), text(page, TitleField::student),
              QStringLiteral("Проверил: доцент Петров П. П.")}) {
            const qsizetype found = first.indexOf(expected, at);
            QVERIFY2(found > at, qPrintable(expected + QStringLiteral("\n") + first));
            at = found;
        }
        QVERIFY2(!first.contains(QStringLiteral("Исходные данные")), qPrintable(first));
        // Counted, not numbered.
        for (const QString& line : lines) {
            QVERIFY2(line.simplified() != QStringLiteral("1"), qPrintable(first));
        }
        const auto withoutNumber = [](QString page) {
            return page.remove(QRegularExpression(QStringLiteral("\\n *\\d+\\s*$")));
        };
        QCOMPARE(withoutNumber(pageText(with, 2)), withoutNumber(pageText(without, 1)));
        QVERIFY(pageText(without, 1)
                    .trimmed()
                    .startsWith(QStringLiteral("Расчет гидродинамических характеристик рулей")));

        // The lower half of the first page: who did the work, who checks it
        // and where, under the middle with the work's name.
        const QImage image = pdfPageImage(with, 1, 30);
        const auto inkRows = [&image](int from, int to) {
            int rows = 0;
            for (int y = from; y < to; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 160) {
                        ++rows;
                        break;
                    }
                }
            }
            return rows;
        };
        const int h = image.height();
        QVERIFY(inkRows(0, h / 6) > 0);      // the institution
        QVERIFY(inkRows(h / 3, h / 2) > 0);  // the work's name
        QVERIFY(inkRows(h / 8, h / 3) == 0); // nothing between
        QVERIFY(inkRows(h * 5 / 6, h) > 0);  // the city and the year
    }

    // A page with a few texts keeps its places: the subject in the middle,
    // who did it below, nothing at the top for the missing institution.
    void aPageOfAFewTextsKeepsItsPlaces() {
        TitlePage page = studentsPage();
        for (const TitleField f : {TitleField::institution, TitleField::work, TitleField::group,
                                   TitleField::teacher, TitleField::city, TitleField::year}) {
            page[f].clear();
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("лист.pdf"));
        ui::saveNote(exampleNote(page), ui::NoteFormat::Pdf, pdf);
        const QString first =
            runTool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")})
                .simplified();
        QCOMPARE(first, QStringLiteral("Расчет гидродинамических характеристик рулей Вариант 17 "
                                       "Выполнил: Ершова А. В."));
        const QImage image = pdfPageImage(pdf, 1, 30);
        const auto inkIn = [&image](double from, double to) {
            for (int y = int(from * image.height()); y < int(to * image.height()); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 160) {
                        return true;
                    }
                }
            }
            return false;
        };
        // In shares of the paper's height, its margins in them.
        QVERIFY(!inkIn(0, 0.3));
        QVERIFY(inkIn(0.3, 0.45)); // the subject and the variant
        QVERIFY(!inkIn(0.45, 0.55));
        QVERIFY(inkIn(0.55, 0.7)); // Выполнил
        QVERIFY(!inkIn(0.7, 1.0)); // no city or year, no number
    }

    void theOdtBreaksThePageAfterIt() {
        const QByteArray with = zipMember(ui::noteOdt(exampleNote(studentsPage())), "content.xml");
        const QByteArray without = zipMember(ui::noteOdt(exampleNote({})), "content.xml");
        QVERIFY(!with.isEmpty());
        QVERIFY(!without.isEmpty());
        const qsizetype body = with.indexOf("<office:body>");
        const qsizetype city = with.indexOf("Санкт-Петербург 2026", body);
        const qsizetype heading = with.indexOf("<text:h", body);
        QVERIFY(body > 0 && city > body && heading > city);
        QVERIFY(with.indexOf("Морской технический университет", body) > body);
        // A line of its own, no line break, after which Qt's writer puts a
        // tab that shifts a centred or right-aligned line in Writer.
        QVERIFY(!with.mid(body, heading - body).contains("text:tab"));
        // The foot's paragraph ends the page: its style breaks after it.
        const QByteArray paragraph = "<text:p text:style-name=\"";
        const qsizetype style = with.lastIndexOf(paragraph, city) + paragraph.size();
        const QByteArray name = with.mid(style, with.indexOf('"', style) - style);
        const qsizetype definition = with.indexOf("style:name=\"" + name + "\"");
        QVERIFY(definition > 0);
        QVERIFY(with.mid(definition, with.indexOf("</style:style>", definition) - definition)
                    .contains("fo:break-after=\"page\""));
        QVERIFY(!without.contains("break-after"));
        QVERIFY(!without.contains("Выполнил"));
        QVERIFY(
            without.mid(without.indexOf("<office:body>")).contains("<office:text>\n      <text:h"));
    }

    // Word processors leave the title page without its number the way the
    // PDF does: its first paragraph starts the title page's own master
    // page, which has no footer and is followed by the plain one. Only that
    // paragraph: its automatic style, which other paragraphs share, stays.
    // The page's lines keep their sizes and places, not the text's.
    void theOdtsTitlePageBearsNoNumber() {
        const QByteArray odt = ui::noteOdt(exampleNote(studentsPage()));
        const QByteArray content = zipMember(odt, "content.xml");
        const QByteArray styles = zipMember(odt, "styles.xml");
        const QByteArray body = content.mid(content.indexOf("<office:text>"));
        const QByteArray paragraph = "<text:p text:style-name=\"";
        const qsizetype at = body.indexOf(paragraph) + paragraph.size();
        QVERIFY(at > paragraph.size());
        const QByteArray first = body.mid(at, body.indexOf('"', at) - at);
        QCOMPARE(body.count("text:style-name=\"" + first + '"'), 1);
        const auto definition = [&content](const QByteArray& name) {
            const qsizetype from = content.indexOf("<style:style style:name=\"" + name + '"');
            return from < 0 ? QByteArray()
                            : content.mid(from, content.indexOf("</style:style>", from) - from);
        };
        const QByteArray own = definition(first);
        QVERIFY2(own.contains("style:master-page-name=\"Титульный_20_лист\""), own.constData());
        QVERIFY(own.contains("style:parent-style-name=\"Основной_20_текст\""));
        QVERIFY(own.contains("fo:text-align=\"center\""));
        QCOMPARE(content.count("style:master-page-name="), 1);
        // The page keeps its look there: the work's name in its size, the
        // city and year far down the page by the space above them.
        const auto styleBefore = [&body](const QByteArray& text, const QByteArray& element) {
            const QByteArray attribute = element + " text:style-name=\"";
            const qsizetype from =
                body.lastIndexOf(attribute, body.indexOf(text)) + attribute.size();
            return body.mid(from, body.indexOf('"', from) - from);
        };
        const QByteArray work = QStringLiteral("Курсовой проект «Рулевое устройство»").toUtf8();
        QVERIFY(definition(styleBefore(work, "<text:span")).contains("fo:font-size=\"16pt\""));
        const QByteArray foot = definition(styleBefore("Санкт-Петербург", "<text:p"));
        const QRegularExpression above(QStringLiteral("fo:margin-top=\"([0-9.]+)pt\""));
        QVERIFY2(above.match(QString::fromUtf8(foot)).captured(1).toDouble() > 100,
                 foot.constData());

        const qsizetype master =
            styles.indexOf("<style:master-page style:name=\"Титульный_20_лист\"");
        QVERIFY(master > 0);
        const QByteArray page = styles.mid(master, styles.indexOf('>', master) - master);
        QVERIFY(page.contains("style:display-name=\"Титульный лист\""));
        QVERIFY(page.contains("style:page-layout-name=\"A4\""));
        QVERIFY(page.contains("style:next-style-name=\"Standard\""));
        QVERIFY(page.endsWith('/')); // nothing in it: no footer, no number
        QCOMPARE(styles.count("<text:page-number"), 1);

        const QByteArray without = ui::noteOdt(exampleNote({}));
        QVERIFY(!zipMember(without, "content.xml").contains("master-page-name"));
        QVERIFY(!zipMember(without, "styles.xml").contains("Титульный"));
    }

    // Converted by LibreOffice Writer where it is installed: no number on
    // the title page, 2 at the foot of the next.
    void writerNumbersThePagesFromTwo() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) {
            QSKIP("LibreOffice Writer is not installed");
        }
        QTemporaryDir dir;
        const QString odt = dir.filePath(QStringLiteral("note.odt"));
        ui::saveNote(exampleNote(studentsPage()), ui::NoteFormat::Odt, odt);
        QByteArray said;
        const QString converted = writerPdf(soffice, odt, dir.path(), said);
        QVERIFY2(!converted.isEmpty(), said.constData());
        const auto lastLine = [&converted](int page) {
            const QStringList lines =
                runTool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                         QStringLiteral("-l"), QString::number(page), converted,
                         QStringLiteral("-")})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (qsizetype i = lines.size(); i-- > 0;) {
                if (!lines[i].simplified().isEmpty()) {
                    return lines[i].simplified(); // past the page's end, a form feed
                }
            }
            return QString();
        };
        QCOMPARE(lastLine(1), QStringLiteral("Санкт-Петербург 2026"));
        QCOMPARE(lastLine(2), QStringLiteral("2"));
        QCOMPARE(lastLine(3), QStringLiteral("3"));
    }

    // «Студент: … Вариант: …» under the heading, in the report too; no
    // line for a page that names neither.
    void theSheetNamesTheStudentAndTheVariant() {
        ui::FrmPrint sheet;
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        auto* line = sheet.findChild<QLabel*>("lblStudent");
        QVERIFY(line);
        QVERIFY(line->isHidden());
        sheet.nameStudent(studentsPage());
        QVERIFY(!line->isHidden());
        QCOMPARE(line->text(), QStringLiteral("Студент: Ершова А. В.    Вариант: 17"));
        // In free space: over no control of the form.
        for (const QWidget* other : sheet.findChildren<QWidget*>()) {
            if (other != line && other->isVisible()) {
                QVERIFY2(!other->geometry().intersects(line->geometry()),
                         qPrintable(other->objectName()));
            }
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("отчёт.pdf"));
        ui::savePdfReport(sheet, pdf);
        QVERIFY(pdfText(pdf).simplified().contains(
            QStringLiteral("Студент: Ершова А. В. Вариант: 17")));
        TitlePage variantOnly;
        variantOnly[TitleField::variant] = "4";
        sheet.nameStudent(variantOnly);
        QCOMPARE(line->text(), QStringLiteral("Вариант: 4"));
        sheet.nameStudent({});
        QVERIFY(line->isHidden());
    }
};

QTEST_MAIN(TitlePageTest)
#include "title_page_test.moc"
