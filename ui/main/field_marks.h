#pragma once

// The main window's marks on fields whose inputs were calculated but look
// like a slip: a yellow ground, and the reason in the field's tool tip and
// in its description for screen readers. Nothing is laid out anew, so no
// control moves, and nothing waits for an answer. A field's own tool tip
// and description come back when its mark goes.

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QString>

class QLineEdit;

namespace rudder::ui {

class FieldMarks {
public:
    // `reason` as a sentence, "Замечание: …".
    void mark(QLineEdit& field, const QString& reason);
    void clear(QLineEdit& field);
    void clearAll();
    bool isMarked(const QLineEdit& field) const;

    // The ground of a marked field.
    static QColor ground();

private:
    struct Own {
        QPointer<QLineEdit> field;
        QString toolTip;
        QString description;
    };
    QHash<const QLineEdit*, Own> marked_;
};

} // namespace rudder::ui
