#include "look.h"

#include "faces.h"
#include "qt_texts.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <QTreeView>
#include <QWidget>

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
// which the captions were measured for, and classic push buttons: a flat
// face in a raised frame, the caption moving a pixel when pressed.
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

// Qt's own file dialog gives its date column a width of its own, too narrow
// for a date and time in the Russian short format: widened as each dialog is
// shown, wherever in the program it is opened.
class FileDialogColumns : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                widenDateColumn(*dialog);
            }
        }
        return false;
    }

private:
    static void widenDateColumn(QFileDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list) {
            return; // a native dialog
        }
        constexpr int dateColumn = 3; // the file system model's: name, size, type, date
        QHeaderView& header = *list->header();
        const QFontMetrics metrics(list->font());
        // Two digits in every place of the date and the time.
        const QString sample = QLocale::system().toString(
            QDateTime(QDate(2028, 12, 28), QTime(20, 48)), QLocale::ShortFormat);
        const int wanted = metrics.horizontalAdvance(sample) + 3 * metrics.averageCharWidth();
        if (header.sectionSize(dateColumn) < wanted) {
            header.resizeSection(dateColumn, wanted);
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

void useClassicFrames(QWidget& window) {
    // Set on the window, not the application: under an application style
    // sheet no widget inherits its parent's palette (the white print sheet).
    window.setStyleSheet(QStringLiteral(
        "QGroupBox { border: 2px groove #A8A8A8; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; top: -1px; padding: 0px 2px; }"));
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
