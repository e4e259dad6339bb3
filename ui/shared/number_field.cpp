/*
 * Measures the room inside a line edit and sets program text into it, narrowing the font step by
 * step when the text is too wide.
 */
#include "ui/shared/number_field.h"

#include "core/number_text.h"
#include "ui/shared/user_locale.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>

namespace rudder::ui {

namespace {

// The narrowest a field's text is set, in per cent of its width: glyphs
// narrower than this would crowd one another.
constexpr int narrowest = 80;

} // namespace

qreal textRoom(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    return contents.marginsRemoved(field.textMargins()).width() - 4;
}

void showText(QLineEdit& field, const QString& text) {
    QFont font = field.font();
    // Starts at full width, so that a font narrowed for an earlier long text does not stay for a
    // short one.
    font.setStretch(QFont::Unstretched);
    const qreal room = textRoom(field);
    // One per cent less each turn until the text fits; the last turn, at 81, sets 80, and a text
    // still too wide stays so.
    for (int stretch = QFont::Unstretched;
         stretch > narrowest && QFontMetricsF(font).horizontalAdvance(text) > room; --stretch) {
        font.setStretch(stretch - 1);
    }
    if (font != field.font()) {
        field.setFont(font);
    }
    field.setText(text);
    field.setCursorPosition(0);
}

QString numberText(float value) {
    return QString::fromStdString(formatSingle(value, decimalSeparator()));
}

} // namespace rudder::ui
