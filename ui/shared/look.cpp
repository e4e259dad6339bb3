#include "ui/shared/look.h"

#include "assets/faces.h"
#include "assets/qt_texts.h"
#include "ui/shared/file_sizes.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

namespace rudder::ui {

namespace {

const QColor face(0xE0, 0xE0, 0xE0);

// Title bar with the caption only: no system menu, close, minimise or
// maximise button.
constexpr Qt::WindowFlags bareTitleBar =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// The classic three-dimensional edges around a face of #E0E0E0.
const QColor edgeLight(0xFF, 0xFF, 0xFF);
const QColor edgeShadow(0x80, 0x80, 0x80);
const QColor edgeDark(0x00, 0x00, 0x00);

// A group box's etched frame: two grooves of one grey and its light, the
// frame 6 pixels below the box's top, where the middle of its caption
// stands; the caption 6 pixels from the left with 2 of space on each side.
const QColor grooveDark(0xA8, 0xA8, 0xA8);
const QColor grooveLight(0xFC, 0xFC, 0xFC);
constexpr int frameDrop = 6;
constexpr int captionLeft = 6;
constexpr int captionSpace = 2;

// One pixel wide lines along a rectangle's edges: top and left in one
// colour, bottom and right in another.
void drawEdges(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// A push button's face: flat, in the button colour, inside a raised frame
// of two edges. The focused button gets a black line around that frame;
// a pressed one loses its relief, a black line outside a grey one.
void drawButtonPanel(QPainter& p, const QStyleOption& option) {
    QRect r = option.rect;
    p.save();
    p.fillRect(r, option.palette.button());
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    if (pressed || (option.state & QStyle::State_HasFocus)) {
        drawEdges(p, r, edgeDark, edgeDark);
        r.adjust(1, 1, -1, -1);
    }
    if (pressed) {
        drawEdges(p, r, edgeShadow, edgeShadow);
    } else {
        drawEdges(p, r, edgeLight, edgeDark);
        drawEdges(p, r.adjusted(1, 1, -1, -1), face, edgeShadow);
    }
    p.restore();
}

// As drawEdges, but the left line has the bottom left corner, as the
// windows' etched frames were drawn from the first.
void drawGrooveEdges(QPainter& p, const QRect& r, const QColor& topLeft,
                     const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

QRect groupBoxCaption(const QStyleOptionGroupBox& box) {
    const QFontMetrics& metrics = box.fontMetrics;
    return {box.rect.left() + captionLeft, box.rect.top() - 1,
            metrics.horizontalAdvance(box.text) + 2 * captionSpace, metrics.height()};
}

void drawGroupBox(QPainter& p, const QStyleOptionGroupBox& box, const QStyle& style) {
    const QRect frame = box.rect.adjusted(0, frameDrop, 0, 0);
    const QRect caption = groupBoxCaption(box);
    p.save();
    if (!box.text.isEmpty()) {
        p.setClipRegion(QRegion(frame).subtracted(caption));
    }
    drawGrooveEdges(p, frame, grooveDark, grooveLight);
    drawGrooveEdges(p, frame.adjusted(1, 1, -1, -1), grooveLight, grooveDark);
    p.restore();
    if (!box.text.isEmpty()) {
        style.drawItemText(&p, caption.adjusted(captionSpace, 0, -captionSpace, 0),
                           Qt::AlignLeft | Qt::TextShowMnemonic, box.palette,
                           box.state & QStyle::State_Enabled, box.text, QPalette::WindowText);
    }
}

// A dotted line around the caption of the focused push button.
void drawButtonFocus(QPainter& p, const QRect& around) {
    p.save();
    QPen dots(edgeDark, 1, Qt::CustomDashLine);
    dots.setDashPattern({1, 1});
    p.setPen(dots);
    p.drawRect(around.adjusted(0, 0, -1, -1));
    p.restore();
}

// Fusion with the label spacing of classic option buttons and check boxes,
// which the captions were measured for; classic push buttons: a flat face
// in a raised frame, the caption moving a pixel when pressed; and group
// boxes as classic etched frames with the caption set into the top edge,
// the inside in the window's own colour (Fusion would tint it from a
// picture). Drawn here rather than by a style sheet, which would make Qt
// style every control of the window through its rules, at a start that
// costs more time and memory than the whole of this style.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 4;
        case PM_ButtonShiftHorizontal:
        case PM_ButtonShiftVertical:
            return 1;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const bool pushButton = qobject_cast<const QPushButton*>(widget) != nullptr;
        if (element == PE_PanelButtonCommand && pushButton) {
            drawButtonPanel(*painter, *option);
        } else if (element == PE_FrameDefaultButton && pushButton) {
            return; // no window has a default button
        } else {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control == CC_GroupBox && box) {
            drawGroupBox(*painter, *box, *this);
        } else {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        switch (part) {
        case SC_GroupBoxFrame:
            return option->rect.adjusted(0, frameDrop, 0, 0);
        case SC_GroupBoxLabel:
            return groupBoxCaption(*box);
        case SC_GroupBoxContents: {
            // Inside the frame and below the caption.
            QRect inside = option->rect.adjusted(2, frameDrop + 2, -2, -2);
            inside.setTop(std::max(inside.top(), groupBoxCaption(*box).bottom() + 1));
            return inside;
        }
        default:
            return {};
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus)
            && qobject_cast<const QPushButton*>(widget)) {
            drawButtonFocus(*painter, option->rect.adjusted(4, 3, -4, -2));
        }
    }
};

// Centres the window's frame, title bar included, on the screen's free area.
void moveFrameToCentre(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

// Until a window manager has framed the window, Qt knows no frame and the
// window is centred as if it had none: its title bar would push it half a
// title bar below the centre.
bool frameKnown(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

const QLatin1String recentreName("rudder-recentre-when-framed");

// Centres the window once more when its frame becomes known (at the move
// that follows the window manager's framing), then goes.
class RecentreWhenFramed : public QObject {
public:
    explicit RecentreWhenFramed(QWidget& window) : QObject(&window) { setObjectName(recentreName); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            if (frameKnown(*window)) {
                window->removeEventFilter(this);
                deleteLater();
                moveFrameToCentre(*window);
            }
        }
        return false;
    }
};

// Qt's own file dialog gives its columns widths of its own, too narrow for a
// name such as «Вариант 7 — диаграмма моментов.pdf», a type such as
// «Изображение PNG» or a date and time in the Russian short format; and Qt
// 6.4 writes its sizes in English units. Mended as each dialog is shown,
// wherever in the program it is opened: the sizes in Russian, each column as
// wide as its longest text, and the dialog as wide as its columns where the
// screen allows.
class FileDialogColumns : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                showSizesInRussian(*dialog);
                fitColumns(*dialog);
            }
        }
        return false;
    }

private:
    static int widthFor(const QFontMetrics& metrics, const QStringList& samples) {
        int widest = 0;
        for (const QString& sample : samples) {
            widest = std::max(widest, metrics.horizontalAdvance(sample));
        }
        return widest + 3 * metrics.averageCharWidth();
    }

    // Four whole digits in every unit up to the gigabytes.
    static QStringList sizeSamples() {
        QStringList samples{fileSizeText(1023, QLocale())};
        for (int power = 1; power <= 3; ++power) {
            const qint64 unit = qint64(1) << (10 * power);
            samples << fileSizeText(1024 * unit - unit / 64, QLocale());
        }
        return samples;
    }

    // A folder's type and the types of the files the dialog's filters name,
    // by their extensions, as the model words them.
    static QStringList typeSamples(const QFileDialog& dialog) {
        QStringList samples;
        if (const QAbstractFileIconProvider* types = dialog.iconProvider()) {
            samples << types->type(QFileInfo(QDir::homePath()));
        }
        static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
        const QMimeDatabase mime;
        for (const QString& filter : dialog.nameFilters()) {
            for (const QRegularExpressionMatch& m : extension.globalMatch(filter)) {
                samples << mime.mimeTypeForFile(QStringLiteral("x.") + m.captured(1),
                                                QMimeDatabase::MatchExtension)
                               .comment();
            }
        }
        return samples;
    }

    // Two digits in every place of the date and the time.
    static QString dateSample() {
        return QLocale::system().toString(QDateTime(QDate(2028, 12, 28), QTime(20, 48)),
                                          QLocale::ShortFormat);
    }

    static void fitColumns(QFileDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list) {
            return; // a native dialog
        }
        QHeaderView& header = *list->header();
        const QFontMetrics metrics(list->font());
        // The name the dialog offers, beside its icon, is read whole too.
        const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
        const QString offered = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        const int wanted[fileColumnCount] = {
            widthFor(metrics, {offered}) + icon, widthFor(metrics, sizeSamples()),
            widthFor(metrics, typeSamples(dialog)), widthFor(metrics, {dateSample()})};
        int total = 0;
        for (int column = 0; column < fileColumnCount; ++column) {
            if (header.sectionSize(column) < wanted[column]) {
                header.resizeSection(column, wanted[column]);
            }
            // The last column stretches to the list's edge: its own text is
            // what it needs.
            total += column + 1 < fileColumnCount ? header.sectionSize(column) : wanted[column];
        }
        // The list's children have not had their sizes yet: its room is what
        // its own size leaves beside a vertical scroll bar.
        const int room = list->maximumViewportSize().width()
                         - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        const QScreen* screen = dialog.screen();
        if (total > room && screen) {
            const int widest = screen->availableGeometry().width()
                               - (dialog.frameGeometry().width() - dialog.width());
            dialog.resize(std::min(dialog.width() + total - room, widest), dialog.height());
        }
    }
};

} // namespace

void installQtTexts() {
    static QTranslator qtbase;
    if (qtbase.load(QStringLiteral("qtbase_ru"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtbase);
    }
    // Installed last, so looked at first.
    static QTranslator missing;
    if (assets::loadMissingQtTexts(missing)) {
        QApplication::installTranslator(&missing);
    }
    qApp->installEventFilter(new FileDialogColumns(qApp));
}

void installLook() {
    if (!assets::registerFaces()) {
        qWarning("the program's own faces could not be loaded from %s: captions may not fit "
                 "their boxes",
                 qUtf8Printable(assets::facesFilePath()));
    }
    QApplication::setStyle(new ClassicStyle);

    QApplication::setFont(assets::faceFont(assets::Face::Sans, 8.25));

    QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
        palette.setColor(role, face);
    }
    palette.setColor(QPalette::Base, Qt::white);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, Qt::black);
        palette.setColor(QPalette::Inactive, role, Qt::black);
    }
    QApplication::setPalette(palette);
}

Qt::WindowFlags mainWindowKind() {
    return Qt::Window | bareTitleBar;
}

Qt::WindowFlags childWindowKind() {
    return Qt::Tool | bareTitleBar;
}

void fixAtFormSize(QWidget& window) {
    window.setFixedSize(window.size());
}

void prepareChildWindow(QWidget& window) {
    fixAtFormSize(window);
    centreOnScreen(window);
}

void centreOnScreen(QWidget& window) {
    moveFrameToCentre(window);
    if (!frameKnown(window) && !window.findChild<QObject*>(recentreName)) {
        window.installEventFilter(new RecentreWhenFramed(window));
    }
}

void focusFirstControl(QWidget& window) {
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if (w->isWindow()) {
            break;
        }
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void setPointSize(QWidget& widget, double points) {
    QFont font = widget.font();
    font.setPointSizeF(points);
    widget.setFont(font);
}

} // namespace rudder::ui
