/*
 * Sets the application's style, font and palette, and prepares individual windows and fields.
 * installLook works on the whole application and the other window functions on the one widget they
 * are given. prepareChildWindow fixes the size before it centres, because centring uses the
 * window's current frame. Numbers become text through numberText, which asks for the locale's
 * separator at each call.
 */
#include "toolkit.h"

#include "number_text.h"
#include "pictures.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>

namespace rudder::ui {

namespace {

const QColor face(0xE0, 0xE0, 0xE0);

// Title bar with the caption only: no system menu, close, minimise or
// maximise button.
constexpr Qt::WindowFlags bareTitleBar =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// Fusion with the label spacing of classic option buttons and check boxes,
// which the design's captions were measured for.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // Only the two label gaps are replaced, with 4 pixels; other metrics come from Fusion.
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) {
            return 4;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void installLook() {
    // The application takes ownership of the style. It is set before the palette is read below, so
    // that the changes start from this style's colours.
    QApplication::setStyle(new ClassicStyle);

    QFont font(assets::faceFamily(assets::Face::Sans));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);

    QPalette palette = QApplication::palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
        palette.setColor(role, face);
    }
    palette.setColor(QPalette::Base, Qt::white);
    // The Disabled group is left out, so disabled text keeps the colour it had and does not turn
    // black like the rest.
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

void makeFixedMainWindow(QWidget& window) {
    // Changing the flags hides a window that is already shown, so this belongs before show(). The
    // size is frozen as it is now, so the layout or form size must already be applied.
    window.setWindowFlags(Qt::Window | bareTitleBar);
    window.setFixedSize(window.size());
}

void prepareChildWindow(QWidget& window) {
    window.setWindowFlags(Qt::Tool | bareTitleBar);
    window.setFixedSize(window.size());
    centreOnScreen(window);
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // move() places a top-level window by its frame, so the frame's corner is passed. A 400 by 300
    // frame on a free area of 1920 by 1040 at 0,0 goes to 760,370.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void focusFirstControl(QWidget& window) {
    // The focus chain is a ring, so coming back to the window ends the search; another window met
    // on the way ends it too.
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if (w->isWindow()) {
            break;
        }
        // isVisibleTo asks whether the control would show once the window does, so this also works
        // before show().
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

void showText(QLineEdit& field, const QString& text) {
    field.setText(text);
    field.setCursorPosition(0);
}

char decimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // Any separator other than a point is given as a comma, since the result is a single char.
    return point == QStringLiteral(".") ? '.' : ',';
}

QString numberText(float value) {
    return QString::fromStdString(formatSingle(value, decimalSeparator()));
}

} // namespace rudder::ui
