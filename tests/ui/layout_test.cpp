// The stored layouts: every named control's place and size in twips, the
// captions, fonts and window kinds, and that no caption is clipped.

#include "assets/pictures.h"
#include "tests/ui/gui_support.h"
#include "ui/main/frmJ.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmO.h"
#include "ui/main/frmX.h"
#include "ui/print/frmPrint.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;

namespace {

// Gives the window its test row names, held through the base class so that one member can own any
// of the five. A name that matches no branch gets FrmO, so a misspelt window in a table does not
// fail here; it shows up later, when a control is not found or the object name differs.
std::unique_ptr<QWidget> buildWindow(const QString& name) {
    if (name == "frmMain") {
        return std::make_unique<ui::FrmMain>();
    }
    if (name == "frmX") {
        return std::make_unique<ui::FrmX>();
    }
    if (name == "frmJ") {
        return std::make_unique<ui::FrmJ>();
    }
    if (name == "frmPrint") {
        return std::make_unique<ui::FrmPrint>();
    }
    return std::make_unique<ui::FrmO>();
}

// Twips to logical pixels: 15 to one, to the nearest pixel.
int px(int twips) {
    // The added 7 turns truncating division into rounding: 410 gives 417 / 15 = 27, and 8230 gives
    // 8237 / 15 = 549. There is no tie to settle, since a remainder of 7 goes down and 8 goes up.
    // It holds for values from zero up; division truncates towards zero, so -10 would give 0 and
    // not -1.
    return (twips + 7) / 15;
}

// One expected position. The four numbers are rounded to pixels one by one, so a width is the
// rounded width and not the difference of two rounded edges.
struct Place {
    const char* window;
    const char* control;
    // The object name of the direct parent, which need not be the frame the control seems to lie
    // in. txtV and txtN are children of frmMain although they stand over FrameV. Their left of
    // 3360 is the column of txtL, whose 3240 counts from FrameV's own left of 120.
    const char* container;
    int left, top, width, height;
};

// The places that ui/*.ui gives the controls, written here in twips (15 to a
// pixel) relative to the container's client area: a .ui edit that moves a
// control fails here.
const Place places[] = {
    {"frmMain", "Label22", "frmMain", 960, 120, 9135, 375},
    {"frmMain", "FrameV", "frmMain", 120, 720, 10575, 3375},
    {"frmMain", "FrameR", "frmMain", 120, 4140, 2895, 735},
    {"frmMain", "FrameK", "frmMain", 3120, 4140, 3615, 735},
    {"frmMain", "Frame2", "frmMain", 6840, 4140, 3855, 735},
    {"frmMain", "Frame1", "frmMain", 120, 4920, 10575, 1455},
    {"frmMain", "txtV", "frmMain", 3360, 1080, 975, 285},
    {"frmMain", "txtN", "frmMain", 3360, 1440, 975, 285},
    {"frmMain", "txtL", "FrameV", 3240, 1080, 975, 285},
    {"frmMain", "txtB", "FrameV", 3240, 1440, 975, 285},
    {"frmMain", "txtT", "FrameV", 3240, 1800, 975, 285},
    {"frmMain", "txthval", "FrameV", 3240, 2160, 975, 285},
    {"frmMain", "txthv", "FrameV", 3240, 2520, 975, 285},
    {"frmMain", "txtDv", "FrameV", 3240, 2880, 975, 285},
    {"frmMain", "txtFp", "FrameV", 8880, 360, 975, 285},
    {"frmMain", "txtH", "FrameV", 8880, 720, 975, 285},
    {"frmMain", "txtbr", "FrameV", 8880, 1080, 975, 285},
    {"frmMain", "txtJ", "FrameV", 8880, 1440, 975, 285},
    {"frmMain", "txtK", "FrameV", 8880, 1800, 975, 285},
    {"frmMain", "txtz", "FrameV", 8880, 2325, 975, 285},
    {"frmMain", "txtxi", "FrameV", 8880, 2880, 975, 285},
    {"frmMain", "Label2", "FrameV", 120, 360, 1335, 255},
    {"frmMain", "Label5", "FrameV", 120, 720, 1695, 255},
    {"frmMain", "Label13", "FrameV", 120, 1080, 1935, 255},
    {"frmMain", "Label14", "FrameV", 120, 1440, 2175, 255},
    {"frmMain", "Label16", "FrameV", 120, 1800, 2055, 255},
    {"frmMain", "Label7", "FrameV", 120, 2160, 1695, 255},
    {"frmMain", "Label6", "FrameV", 120, 2520, 1935, 255},
    {"frmMain", "Label8", "FrameV", 120, 2880, 2175, 255},
    {"frmMain", "Label3", "FrameV", 5040, 360, 1695, 255},
    {"frmMain", "Label9", "FrameV", 5040, 720, 1335, 255},
    {"frmMain", "Label19", "FrameV", 5040, 1080, 1455, 255},
    {"frmMain", "Label1", "FrameV", 5040, 1440, 2655, 255},
    {"frmMain", "Label20", "FrameV", 5040, 1800, 2295, 255},
    {"frmMain", "Label12", "FrameV", 5040, 2160, 2535, 495},
    {"frmMain", "Label28", "FrameV", 5040, 2760, 2895, 495},
    {"frmMain", "Image1", "FrameV", 2400, 360, 840, 2790},
    {"frmMain", "Image2", "FrameV", 4230, 360, 480, 2835},
    {"frmMain", "Image3", "FrameV", 8230, 330, 630, 2865},
    {"frmMain", "Image4", "FrameV", 9840, 330, 330, 990},
    {"frmMain", "optBort", "FrameR", 120, 320, 1575, 255},
    {"frmMain", "optDP", "FrameR", 1680, 320, 1095, 255},
    {"frmMain", "optO", "FrameK", 240, 335, 735, 195},
    {"frmMain", "optM", "FrameK", 1080, 335, 735, 195},
    {"frmMain", "optP", "FrameK", 1920, 335, 735, 195},
    {"frmMain", "optL", "FrameK", 2760, 335, 615, 195},
    {"frmMain", "chkR", "Frame2", 240, 280, 3375, 255},
    {"frmMain", "Label25", "Frame1", 6000, 0, 1095, 255},
    {"frmMain", "Label26", "Frame1", 7380, 0, 915, 255},
    {"frmMain", "Label27", "Frame1", 8520, 0, 1335, 255},
    {"frmMain", "Label23", "Frame1", 120, 360, 4935, 255},
    {"frmMain", "Label15", "Frame1", 120, 720, 2415, 255},
    {"frmMain", "Label24", "Frame1", 120, 1080, 2775, 255},
    {"frmMain", "txtPP", "Frame1", 6000, 360, 1095, 285},
    {"frmMain", "txtPZ", "Frame1", 7320, 360, 1095, 285},
    {"frmMain", "txtPZa", "Frame1", 8640, 360, 1095, 285},
    {"frmMain", "txtY", "Frame1", 6000, 720, 1095, 285},
    {"frmMain", "txtYz", "Frame1", 7320, 720, 1095, 285},
    {"frmMain", "txtYx", "Frame1", 8640, 720, 1095, 285},
    {"frmMain", "txtMP", "Frame1", 6000, 1080, 1095, 285},
    {"frmMain", "txtMZ", "Frame1", 7320, 1080, 1095, 285},
    {"frmMain", "txtMZa", "Frame1", 8640, 1080, 1095, 285},
    {"frmMain", "Image5", "Frame1", 5400, 330, 615, 1065},
    {"frmMain", "Image6", "Frame1", 9700, 320, 690, 1035},
    {"frmMain", "cmdO", "frmMain", 120, 6480, 1215, 255},
    {"frmMain", "cmdDiagram", "frmMain", 2520, 6480, 1215, 255},
    {"frmMain", "cmdOk", "frmMain", 7560, 6480, 975, 255},
    {"frmMain", "cmdPrint", "frmMain", 8640, 6480, 975, 255},
    {"frmMain", "cmdClose", "frmMain", 9720, 6480, 975, 255},
    {"frmX", "cmdCloseJ", "frmX", 1800, 1320, 975, 255},
    {"frmX", "Label2", "frmX", 1200, 960, 1215, 375},
    {"frmX", "Label1", "frmX", 120, 720, 4455, 495},
    {"frmX", "Line1", "frmX", 3765, 480, 120, 15},
    {"frmX", "Equation26", "frmX", 3720, 480, 255, 240},
    {"frmX", "Label28", "frmX", 120, 240, 4215, 615},
    {"frmJ", "cmdCloseJ", "frmJ", 1800, 1320, 975, 255},
    {"frmJ", "к", "frmJ", 120, 120, 4335, 975},
    {"frmO", "cmdCloseO", "frmO", 3960, 1410, 975, 255},
    {"frmO", "Image1", "frmO", 410, 510, 705, 765},
    {"frmO", "Label4", "frmO", 240, 120, 4575, 375},
    {"frmO", "Label3", "frmO", 360, 1440, 855, 255},
    {"frmO", "Label2", "frmO", 1560, 480, 3855, 855},
    {"frmO", "Document1", "frmO", 1560, 1440, 2325, 225},
    {"frmPrint", "Label22", "frmPrint", 2160, 240, 6855, 375},
    {"frmPrint", "Label23_0", "frmPrint", 2280, 840, 2295, 255},
    {"frmPrint", "Label24_0", "frmPrint", 2280, 7680, 3015, 255},
    {"frmPrint", "Label2", "frmPrint", 2280, 1320, 1635, 240},
    {"frmPrint", "Label5", "frmPrint", 2280, 1680, 1815, 240},
    {"frmPrint", "Label13", "frmPrint", 2280, 2040, 2415, 240},
    {"frmPrint", "Label14", "frmPrint", 2280, 2400, 2550, 240},
    {"frmPrint", "Label16", "frmPrint", 2280, 2760, 2040, 240},
    {"frmPrint", "Label7", "frmPrint", 2280, 3120, 1860, 240},
    {"frmPrint", "Label6", "frmPrint", 2280, 3480, 2070, 240},
    {"frmPrint", "Label8", "frmPrint", 2280, 3840, 2520, 240},
    {"frmPrint", "Label3", "frmPrint", 2280, 4200, 1995, 240},
    {"frmPrint", "Label9", "frmPrint", 2280, 4560, 1320, 240},
    {"frmPrint", "Label19", "frmPrint", 2280, 4920, 1215, 240},
    {"frmPrint", "Label1", "frmPrint", 2280, 5280, 3255, 240},
    {"frmPrint", "Label20", "frmPrint", 2280, 5640, 2835, 240},
    {"frmPrint", "Label12", "frmPrint", 2280, 6000, 3015, 480},
    {"frmPrint", "Label28", "frmPrint", 2280, 6600, 3645, 480},
    {"frmPrint", "lblBort", "frmPrint", 2280, 7200, 1470, 240},
    {"frmPrint", "lblDP", "frmPrint", 2280, 7200, 975, 240},
    {"frmPrint", "Label23_1", "frmPrint", 2280, 8160, 3255, 615},
    {"frmPrint", "Label25", "frmPrint", 2280, 9240, 3135, 255},
    {"frmPrint", "Label24_1", "frmPrint", 2280, 10440, 2775, 375},
    {"frmPrint", "Label4", "frmPrint", 8235, 2040, 255, 255},
    {"frmPrint", "Label10", "frmPrint", 8235, 2400, 255, 255},
    {"frmPrint", "Label11", "frmPrint", 8235, 2760, 255, 255},
    {"frmPrint", "Label15", "frmPrint", 8235, 3840, 255, 255},
    {"frmPrint", "Label17", "frmPrint", 8235, 4560, 255, 255},
    {"frmPrint", "Label18", "frmPrint", 8235, 4920, 255, 255},
    {"frmPrint", "Label21", "frmPrint", 7530, 4920, 255, 255},
    {"frmPrint", "Image1", "frmPrint", 6120, 1180, 945, 5895},
    {"frmPrint", "Image2", "frmPrint", 7920, 1250, 495, 3975},
    {"frmPrint", "Image3", "frmPrint", 5920, 8040, 1035, 3405},
    {"frmPrint", "Image4", "frmPrint", 8040, 8070, 615, 3390},
    {"frmPrint", "txtVp", "frmPrint", 6960, 1320, 975, 285},
    {"frmPrint", "txtNp", "frmPrint", 6960, 1680, 975, 285},
    {"frmPrint", "txtLp", "frmPrint", 6960, 2040, 975, 285},
    {"frmPrint", "txtBp", "frmPrint", 6960, 2400, 975, 285},
    {"frmPrint", "txtTp", "frmPrint", 6960, 2760, 975, 285},
    {"frmPrint", "txthvalp", "frmPrint", 6960, 3120, 975, 285},
    {"frmPrint", "txthvp", "frmPrint", 6960, 3480, 975, 285},
    {"frmPrint", "txtDvp", "frmPrint", 6960, 3840, 975, 285},
    {"frmPrint", "txtFpp", "frmPrint", 6960, 4200, 975, 285},
    {"frmPrint", "txtHp", "frmPrint", 6960, 4560, 975, 285},
    {"frmPrint", "txtbrp", "frmPrint", 6960, 4920, 975, 285},
    {"frmPrint", "txtJp", "frmPrint", 6960, 5280, 975, 285},
    {"frmPrint", "txtKp", "frmPrint", 6960, 5640, 975, 285},
    {"frmPrint", "txtzp", "frmPrint", 6960, 6165, 975, 285},
    {"frmPrint", "txtxip", "frmPrint", 6960, 6720, 975, 285},
    {"frmPrint", "txtPPp", "frmPrint", 6960, 8160, 1095, 285},
    {"frmPrint", "txtPZp", "frmPrint", 6960, 8520, 1095, 285},
    {"frmPrint", "txtPZap", "frmPrint", 6960, 8880, 1095, 285},
    {"frmPrint", "txtY", "frmPrint", 6960, 9280, 1095, 285},
    {"frmPrint", "txtYz", "frmPrint", 6960, 9640, 1095, 285},
    {"frmPrint", "txtYx", "frmPrint", 6960, 10000, 1095, 285},
    {"frmPrint", "txtMPp", "frmPrint", 6960, 10440, 1095, 285},
    {"frmPrint", "txtMZp", "frmPrint", 6960, 10800, 1095, 285},
    {"frmPrint", "txtMZap", "frmPrint", 6960, 11160, 1095, 285},

};

// One expected caption, as UTF-8 text that must match to the character, including doubled, leading
// and trailing spaces.
struct Caption {
    const char* window;
    const char* control;
    const char* text;
};

// The spaces are part of what is tested: optO's text starts with one and optM's does not. An empty
// string, as for Frame2, means that the control must have an empty title. The version row joins
// the RUDDER_VERSION macro at compile time, so it follows the version this test was built with.
const Caption captions[] = {
    {"frmMain", "Label22", "Расчет гидродинамических характеристик рулей"},
    {"frmMain", "FrameV", "Исходные данные"},
    {"frmMain", "FrameR", "Расположение руля"},
    {"frmMain", "FrameK", "Класс судна"},
    {"frmMain", "Frame2", ""},
    {"frmMain", "Frame1", "Результаты вычислений"},
    {"frmMain", "Label2", "Скорость судна :"},
    {"frmMain", "Label5", "Мощность дизеля :"},
    {"frmMain", "Label13", "Расчетная длина судна :"},
    {"frmMain", "Label14", "Расчетная ширина судна :"},
    {"frmMain", "Label16", "Наибольшая осадка :"},
    {"frmMain", "Label7", "КПД валопровода :"},
    {"frmMain", "Label6", "КПД гребного винта :"},
    {"frmMain", "Label8", "Диаметр гребного винта :"},
    {"frmMain", "Label3", "Площадь пера руля :"},
    {"frmMain", "Label9", "Высота руля :"},
    {"frmMain", "Label19", "Длина руля :"},
    {"frmMain", "Label1", "Относительное удлинение руля :"},
    {"frmMain", "Label20", "Коэффициент компенсации :"},
    {"frmMain", "Label12", "Коэффициент полноты водоизмещения :"},
    {"frmMain", "Label28", "Отстояние сечения от передней кромки профиля в % от длины руля :"},
    {"frmMain", "optBort", "Руль бортовой"},
    {"frmMain", "optDP", "Руль в ДП"},
    {"frmMain", "optO", " \"О\""},
    {"frmMain", "optM", "\"М\""},
    {"frmMain", "optP", " \"Р\""},
    {"frmMain", "optL", " \"Л\""},
    {"frmMain", "chkR", "Руль выступает над поверхностью воды"},
    {"frmMain", "Label25", "Передний ход"},
    {"frmMain", "Label26", "Задний ход"},
    {"frmMain", "Label27", "Запасной привод"},
    {"frmMain", "Label23", "Нормальная составляющая силы давления воды на перо руля :"},
    {"frmMain", "Label15", "Плечо силы давления воды  :"},
    {"frmMain", "Label24", "Момент на баллере руля :"},
    {"frmMain", "cmdO", "О программе"},
    {"frmMain", "cmdDiagram", "Диаграмма"},
    {"frmMain", "cmdOk", "Вычислить"},
    {"frmMain", "cmdPrint", "Печать"},
    {"frmMain", "cmdClose", "Выход"},
    {"frmX", "Label28", "Величина отстояния сечения от передней кромки профиля в % от длины руля "},
    {"frmX", "Label1", "не попадает в предусмотренные расчетом пределы :"},
    {"frmX", "Label2", "0,25 - 0,30"},
    {"frmX", "cmdCloseJ", "Закрыть"},
    {"frmJ", "cmdCloseJ", "Закрыть"},
    {"frmO", "Label4", "Расчет гидродинамических характеристик рулей"},
    {"frmO", "Label3", "Версия " RUDDER_VERSION},
    {"frmO", "Label2",
     "Программа предназначена для расчета гидродинамических характеристик профилированных "
     "рулей, при выполнении курсового проекта по СУВМ"},
    {"frmO", "cmdCloseO", "Закрыть"},
};

// Reads the caption through whichever property the widget's class keeps it in. The three classes
// do not derive from one another, so the order of the casts does not matter.
QString captionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        return box->title();
    }
    // A text that no row expects. Returning an empty string instead would let a row with an empty
    // caption pass on a widget that cannot carry one.
    return "<no caption>";
}

// The lines a label's word wrap makes of its text.
QStringList wrappedLines(const QLabel* label) {
    // Lays the text out again with the label's own font and width, because QLabel does not tell
    // where it breaks its lines. The pieces keep the space at which they were broken, so callers
    // trim them before measuring.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    // Breaks fall between words only. A word wider than the label therefore sticks out of its
    // line, and the width check in noCaptionIsClipped catches it.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine(), as it decides how many characters
        // this line takes and so where the next one starts. The loop ends when the text is used up
        // and createLine() returns an invalid line.
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// The width of the text set on one line, without any wrapping, in fractions of a pixel so that a
// small overrun is not rounded away.
qreal textWidth(const QWidget* w, const QString& text) {
    return QFontMetricsF(w->font()).horizontalAdvance(text);
}

} // namespace

// Each test builds the windows it needs into the one member, looks controls up by object name and
// compares them with the tables. Tests with a _data partner run once per row, and every row starts
// from a freshly built window.
class LayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;

    // Replaces the window, so pointers got from control() before the call are no longer valid
    // after it. Polishing applies the style to the window and its children, which settles fonts
    // and palettes without showing anything; measuring earlier could use fonts that still change.
    void build(const QString& name) {
        window = buildWindow(name);
        window->ensurePolished();
    }

    // Searches all descendants, not just direct children, and returns null when the name is
    // absent. Names are read as UTF-8 because one of them, frmJ's "к", is Cyrillic.
    QWidget* control(const char* name) {
        return window->findChild<QWidget*>(QString::fromUtf8(name));
    }

private slots:
    void initTestCase() { prepareGui(); }
    // Runs after every row, also after a failed one. A failing QVERIFY or QCOMPARE returns from
    // the test at once, so the window is released here and not at the end of each test.
    void cleanup() { window.reset(); }

    void everyControlStandsWhereDesigned_data() {
        // Rows carry an index into the table, since an int needs no metatype registration as a
        // struct of our own would.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(places)); ++i) {
            // The tag, such as "frmMain.txtV", names the control in the failure report and can be
            // given on the command line to run that row alone. The QByteArray makes the + join
            // text; two plain char pointers cannot be added.
            QTest::newRow(QByteArray(places[i].window) + "." + places[i].control) << i;
        }
    }

    void everyControlStandsWhereDesigned() {
        QFETCH(int, index);
        const Place& p = places[index];
        build(p.window);
        QWidget* w = control(p.control);
        QVERIFY(w);
        // The parent is checked before the geometry because geometry() is relative to it: the same
        // four numbers under another parent would be another place in the window.
        QCOMPARE(w->parentWidget()->objectName(), QString::fromUtf8(p.container));
        // For Label22 of frmMain, 960, 120, 9135 and 375 twips become the rectangle at 64, 8 with
        // a size of 609 by 25 pixels.
        QCOMPARE(w->geometry(), QRect(px(p.left), px(p.top), px(p.width), px(p.height)));
    }

    void windowsHaveTheirClientAreaTitleAndKind_data() {
        QTest::addColumn<QString>("name");
        // The client area, without the frame. frmMain's 10815 by 6855 twips make 721 by 457
        // pixels.
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tool");
        QTest::newRow("frmMain") << "frmMain" << QSize(10815, 6855) << "Расчет  рулей" << false;
        QTest::newRow("frmX") << "frmX" << QSize(4500, 1680) << "Ошибка" << true;
        QTest::newRow("frmJ") << "frmJ" << QSize(4485, 1680) << "Ошибка" << true;
        QTest::newRow("frmO") << "frmO" << QSize(5055, 1785) << "О программе" << true;
    }

    void windowsHaveTheirClientAreaTitleAndKind() {
        QFETCH(QString, name);
        QFETCH(QSize, twips);
        QFETCH(QString, title);
        QFETCH(bool, tool);
        build(name);
        const QSize size(px(twips.width()), px(twips.height()));
        QCOMPARE(window->size(), size);
        QCOMPARE(window->minimumSize(), size); // cannot be resized
        QCOMPARE(window->maximumSize(), size);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->objectName(), name);

        const Qt::WindowFlags flags = window->windowFlags();
        // The kind is a number held in several bits and not a flag of its own: Qt::Tool includes
        // the bit of Qt::Window, so testFlag(Qt::Window) would be true for both kinds. The masked
        // value has to be compared whole.
        QCOMPARE(flags & Qt::WindowType_Mask, tool ? Qt::Tool : Qt::Window);
        // With this hint set, Qt adds no default title bar decorations, so the window has just the
        // ones asked for. The title must then be requested explicitly, and the buttons in the loop
        // below must be absent.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        for (const Qt::WindowType hint :
             {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
              Qt::WindowMaximizeButtonHint}) {
            QVERIFY(!flags.testFlag(hint));
        }

        // The frame's size and position are known only once the platform has put the window on the
        // screen, so the checks from here on need it shown and exposed.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The frame is centred, not the client area: on this platform the
        // frame is two pixels wide on every side.
        QCoreApplication::processEvents();
        const QPoint centre = window->screen()->availableGeometry().center();
        const QRect frame = window->frameGeometry();
        // Makes sure that there is a frame at all. Without one, frameGeometry() equals the client
        // area and the centre check below would tell nothing about the frame. Two pixels on every
        // side make frmMain's 721 by 457 into 725 by 461.
        QVERIFY(frame.size() != window->size());
        // QRect::center() works in whole pixels, so window and screen sizes of different parity
        // put the centres half a pixel apart. The Manhattan length adds both axes: a one-pixel
        // offset passes in one direction, but not in both at once.
        QVERIFY2((frame.center() - centre).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("frame centre %1,%2, screen centre %3,%4")
                                .arg(frame.center().x())
                                .arg(frame.center().y())
                                .arg(centre.x())
                                .arg(centre.y())));
        QCOMPARE(window->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    }

    void captionsReadAsDesigned_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(captions)); ++i) {
            QTest::newRow(QByteArray(captions[i].window) + "." + captions[i].control) << i;
        }
    }

    void captionsReadAsDesigned() {
        QFETCH(int, index);
        const Caption& c = captions[index];
        build(c.window);
        QWidget* w = control(c.control);
        QVERIFY(w);
        QCOMPARE(captionOf(w), QString::fromUtf8(c.text));
    }

    void noCaptionIsClipped_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"frmMain", "frmX", "frmJ", "frmO", "frmPrint"}) {
            // QTestLib stores a char pointer streamed into a row as a QString, which is why it
            // fits the column's declared type.
            QTest::newRow(name) << name;
        }
    }

    void noCaptionIsClipped() {
        QFETCH(QString, name);
        build(name);
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // The area left for text once the label's frame and margins are taken off.
            const QRect box = label->contentsRect();
            const QString what = name + "." + label->objectName();
            qreal widest = textWidth(label, label->text());
            if (label->wordWrap()) {
                // A wrapped label can be clipped in height as well as in width, so the height its
                // text needs at this width must fit. The width of the whole text then says
                // nothing, and widest restarts from zero to become that of the longest wrapped
                // line.
                QVERIFY2(label->heightForWidth(box.width()) <= box.height(), qPrintable(what));
                widest = 0;
                for (const QString& line : wrappedLines(label)) {
                    widest = std::max(widest, textWidth(label, line.trimmed()));
                }
            }
            // Fitting the box is not enough, hence the second check, which counts from the label's
            // left edge. frmO's Label2 starts at 104 pixels and is 257 wide, so its box ends at
            // 361 in a window of 337; its longest line may take at most 233.
            QVERIFY2(widest <= box.width(), qPrintable(what));
            // Boxes that reach past the window's edge keep their text inside it.
            QVERIFY2(label->x() + widest <= label->parentWidget()->width(), qPrintable(what));
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QString what = name + "." + button->objectName();
            if (qobject_cast<QPushButton*>(button)) {
                // The caption must leave six pixels of the button's width free. For cmdOk, 65
                // pixels wide, the text may take up to 59.
                QVERIFY2(textWidth(button, button->text()) + 6 <= button->width(),
                         qPrintable(what));
            } else {
                // A radio button or check box shares its width with the indicator, so the room for
                // text is asked of the style rather than taken from the button. initFrom()
                // supplies the rectangle and font that the style works from.
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                // Anything that is neither a push button nor a radio button is measured as a check
                // box, so a new kind of button in these windows would need a branch of its own.
                const auto contents = qobject_cast<QRadioButton*>(button)
                                          ? QStyle::SE_RadioButtonContents
                                          : QStyle::SE_CheckBoxContents;
                const QRect room = button->style()->subElementRect(contents, &option, button);
                QVERIFY2(textWidth(button, button->text()) <= room.width(), qPrintable(what));
            }
        }
        for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
            // Twelve pixels of the box's width must stay free of the title. An untitled box such
            // as Frame2 passes as soon as it is that wide.
            QVERIFY(textWidth(box, box->title()) + 12 <= box->width());
        }
    }

    // The faces are the program's own: under a fontconfig that offers only
    // DejaVu (layout_test_dejavu_only), the windows still get Liberation.
    void fontsAreTheProgramsOwnFaces() {
        // The variable marks the restricted run. First the restriction itself is proved, or the
        // checks below could pass on the machine's own fonts. Liberation Mono serves as the probe
        // because families() also lists faces the application has loaded, and Sans and Serif are
        // expected to be there.
        if (qEnvironmentVariableIsSet("FONTCONFIG_FILE")) {
            const QStringList families = QFontDatabase::families();
            QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
            QVERIFY2(!families.contains(QStringLiteral("Liberation Mono")),
                     "the machine's Liberation faces are offered: the restriction did not hold");
        }
        build("frmMain");
        // QFontInfo reports the face that was really matched, whereas QFont::family() merely
        // repeats the one requested and would hide a substitution.
        QCOMPARE(QFontInfo(control("Label2")->font()).family(), QStringLiteral("Liberation Sans"));
        // At 96 dots per inch 8.25 points are 11 pixels, 9.75 are 13 and 18 are 24. pointSizeF()
        // returns -1 for a font sized in pixels, so these checks also require sizes set in points.
        QCOMPARE(control("Label2")->font().pointSizeF(), 8.25);
        QCOMPARE(control("txtV")->font().pointSizeF(), 8.25);
        QCOMPARE(control("Label22")->font().pointSizeF(), 18.0);
        QVERIFY(!control("Label22")->font().bold());
        build("frmX");
        for (const char* label : {"Label28", "Label1", "Label2"}) {
            QCOMPARE(control(label)->font().pointSizeF(), 9.75);
        }
        QCOMPARE(control("cmdCloseJ")->font().pointSizeF(), 8.25);
        build("frmO");
        QVERIFY(control("Label4")->font().bold());
        QCOMPARE(control("Label4")->font().pointSizeF(), 8.25);
        const QFontInfo bold(control("Label4")->font());
        QCOMPARE(bold.family(), QStringLiteral("Liberation Sans"));
        // The request for bold is checked above; this asks whether the matched face is bold too.
        QVERIFY(bold.bold());
        // The serif face is asked for by the family name that assets gives, without going through
        // a control.
        QCOMPARE(QFontInfo(QFont(assets::faceFamily(assets::Face::Serif))).family(),
                 QStringLiteral("Liberation Serif"));
    }

    void wrappedCaptionsBreakAsDesigned() {
        build("frmMain");
        for (const char* name : {"Label12", "Label28"}) {
            // Both boxes are 33 pixels high and hold two lines. A different count would mean that
            // the font or the box width has changed, even if nothing is clipped yet.
            QCOMPARE(wrappedLines(qobject_cast<QLabel*>(control(name))).size(), 2);
        }
        build("frmX");
        // The X̄ message: two lines, the symbol after the end of the second.
        const QLabel* message = qobject_cast<QLabel*>(control("Label28"));
        const QStringList messageLines = wrappedLines(message);
        QCOMPARE(messageLines.size(), 2);
        // Where the text ends in the window's coordinates. It can be compared with Equation26's
        // x() because both are direct children of frmX.
        const qreal secondLineEnd = message->x() + textWidth(message, messageLines[1].trimmed());
        // Equation26 stands at 248 pixels, so the text has to end before 250; the two pixels allow
        // a slight overlap with the symbol's box.
        QVERIFY(secondLineEnd < control("Equation26")->x() + 2);
        // "пределы :" begins the second line of Label1, left of the range.
        const QLabel* limits = qobject_cast<QLabel*>(control("Label1"));
        const QStringList limitLines = wrappedLines(limits);
        QCOMPARE(limitLines.size(), 2);
        QCOMPARE(limitLines[1], QStringLiteral("пределы :"));
        // Label1 starts at 8 pixels and Label2 at 80, so this line must be narrower than 72 or it
        // would run into the range.
        QVERIFY(limits->x() + textWidth(limits, limitLines[1]) < control("Label2")->x());
    }

    // A push button's face is one flat colour, the window's own, inside a
    // raised frame: light top-left, dark bottom-right. Focused and pressed
    // buttons are drawn each in a look of its own.
    void buttonFaceIsFlatInARaisedFrame() {
        build("frmMain");
        auto* button = qobject_cast<QPushButton*>(control("cmdOk"));
        // Paints the button into an image through the style, without showing it. The calls differ
        // only in the state flags passed in, so any difference between two images comes from the
        // state.
        auto look = [button](QStyle::State extra) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // initFrom() copies the widget's current state. Focus is cleared first so that it
            // appears only when the caller asks for it.
            option.state = (option.state & ~QStyle::State_HasFocus) | extra;
            QImage image(button->size(), QImage::Format_RGB32);
            QPainter painter(&image);
            button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
            return image;
        };
        const QImage plain = look({});
        const QColor face(0xE0, 0xE0, 0xE0);
        // Down the face beside the caption, where a gradient would change.
        for (int y = 2; y < plain.height() - 2; ++y) {
            // The third column from either edge, just inside a frame up to two pixels thick. cmdOk
            // is 65 by 17 pixels, so columns 2 and 62 are read in rows 2 to 14.
            QCOMPARE(plain.pixelColor(2, y), face);
            QCOMPARE(plain.pixelColor(plain.width() - 3, y), face);
        }
        // The frame is sampled at three points: the light outer corner at 0, 0, the dark outer
        // corner at 64, 16, and the grey line one pixel in from the right edge at 63, 8.
        QCOMPARE(plain.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(plain.pixelColor(plain.width() - 1, plain.height() - 1), QColor(Qt::black));
        QCOMPARE(plain.pixelColor(plain.width() - 2, plain.height() / 2), QColor(0x80, 0x80, 0x80));

        const QImage focused = look(QStyle::State_HasFocus);
        const QImage pressed = look(QStyle::State_Sunken);
        const QImage both = look(QStyle::State_HasFocus | QStyle::State_Sunken);
        QVERIFY(focused != plain);
        QVERIFY(pressed != plain);
        QVERIFY(pressed != focused);
        // The focus mark must remain visible while the button is held down.
        QVERIFY(both != pressed);
    }

    void inputFieldsAreNamedByTheirCaptions() {
        build("frmMain");
        const std::pair<const char*, const char*> fields[] = {
            {"txtV", "Label2"},  {"txtN", "Label5"},    {"txtL", "Label13"},  {"txtB", "Label14"},
            {"txtT", "Label16"}, {"txthval", "Label7"}, {"txthv", "Label6"},  {"txtDv", "Label8"},
            {"txtFp", "Label3"}, {"txtH", "Label9"},    {"txtbr", "Label19"}, {"txtJ", "Label1"},
            {"txtK", "Label20"}, {"txtz", "Label12"},   {"txtxi", "Label28"}};
        for (const auto& [field, label] : fields) {
            QString caption = qobject_cast<QLabel*>(control(label))->text();
            // Turns "Скорость судна :" into "Скорость судна". It cuts exactly two characters, so
            // every label in the list must end in one space and a colon.
            caption.chop(2); // " :"
            QCOMPARE(control(field)->accessibleName(), caption);
        }
    }

    // The result fields have no label of their own: a screen reader names
    // each by its quantity and its case.
    void resultFieldsAreNamedByQuantityAndCase() {
        build("frmMain");
        // The quantities are written out rather than cut from the labels as in the test above:
        // Label15 has two spaces before its colon, so dropping two characters would leave a space
        // at the end. Three quantities by three cases make the nine fields.
        const QString force =
            QStringLiteral("Нормальная составляющая силы давления воды на перо руля");
        const QString arm = QStringLiteral("Плечо силы давления воды");
        const QString moment = QStringLiteral("Момент на баллере руля");
        const std::pair<const char*, QString> fields[] = {
            {"txtPP", force + QStringLiteral(", передний ход")},
            {"txtPZ", force + QStringLiteral(", задний ход")},
            {"txtPZa", force + QStringLiteral(", запасной привод")},
            {"txtY", arm + QStringLiteral(", передний ход")},
            {"txtYz", arm + QStringLiteral(", задний ход")},
            {"txtYx", arm + QStringLiteral(", запасной привод")},
            {"txtMP", moment + QStringLiteral(", передний ход")},
            {"txtMZ", moment + QStringLiteral(", задний ход")},
            {"txtMZa", moment + QStringLiteral(", запасной привод")}};
        for (const auto& [field, name] : fields) {
            QCOMPARE(control(field)->accessibleName(), name);
        }
    }
};

// Supplies main() with the QApplication that widgets need. The class is declared in a .cpp file,
// so the code moc generates for its Q_OBJECT has to be included after it.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
