/*
 * Marks a field by changing its palette, tool tip and description, with the field's own texts held
 * in marked_ until clear puts them back.
 */
#include "ui/main/field_marks.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>

namespace rudder::ui {

QColor FieldMarks::ground() {
    return {0xFF, 0xF3, 0x80}; // light enough for the black text on it
}

void FieldMarks::mark(QLineEdit& field, const QString& reason) {
    // Only the first mark stores the texts; a second would otherwise store the earlier reason as
    // the field's own.
    if (!marked_.contains(&field)) {
        marked_.insert(&field, {&field, field.toolTip(), field.accessibleDescription()});
    }
    const Own& own = marked_[&field];
    QPalette yellow = field.palette();
    yellow.setColor(QPalette::Base, ground());
    field.setPalette(yellow);
    field.setToolTip(own.toolTip.isEmpty() ? reason
                                           : reason + QStringLiteral("\n\n") + own.toolTip);
    field.setAccessibleDescription(reason);
}

void FieldMarks::clear(QLineEdit& field) {
    const auto own = marked_.constFind(&field);
    if (own == marked_.constEnd()) {
        return;
    }
    // A palette of no roles of its own: the field takes the window's again.
    field.setPalette(QPalette());
    field.setToolTip(own->toolTip);
    field.setAccessibleDescription(own->description);
    marked_.erase(own);
}

void FieldMarks::clearAll() {
    // A copy, since clear erases from marked_ during the loop.
    const QList<Own> all = marked_.values();
    for (const Own& own : all) {
        if (own.field) {
            clear(*own.field);
        }
    }
    // Drops the entries whose field was destroyed, which the loop skipped.
    marked_.clear();
}

bool FieldMarks::isMarked(const QLineEdit& field) const {
    return marked_.contains(&field);
}

} // namespace rudder::ui
