#include "ui/shared/classic_style.h"

#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace rudder::ui {

namespace {

// The grey of windows and buttons.
const QColor face(0xE0, 0xE0, 0xE0);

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

} // namespace

QStyle* newClassicStyle() {
    return new ClassicStyle;
}

QPalette classicPalette(QPalette palette) {
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
        palette.setColor(role, face);
    }
    palette.setColor(QPalette::Base, Qt::white);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, Qt::black);
        palette.setColor(QPalette::Inactive, role, Qt::black);
    }
    return palette;
}

} // namespace rudder::ui
