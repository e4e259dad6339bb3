#pragma once

// Helpers for the window tests: the program's look, typing, message boxes.

#include "ui/shared/look.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace rudder::testdata {

// The main window's nine result fields, by object name.
inline const char* const resultWidgetNames[] = {"txtPP",  "txtMP", "txtPZ", "txtMZ", "txtPZa",
                                                "txtMZa", "txtY",  "txtYz", "txtYx"};

// Once per test program, before any window: the program's fonts and colours,
// and the Russian locale, whose decimal comma the windows' own texts use.
inline void prepareGui() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ui::installLook();
}

// Replaces a field's text as a user would: select all, then type. Qt's key
// clicks handle ASCII only, so other characters go as key events of their own.
inline void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

struct MessageBoxSeen {
    bool shown = false;
    QString title;
    QString text;
};

// Runs the action and answers the modal message box it opens, if any, as
// `answer` does; tells what the box said.
inline MessageBoxSeen answerMessageBoxBy(const std::function<void()>& action,
                                         const std::function<void(QMessageBox&)>& answer) {
    MessageBoxSeen seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&seen, &answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        seen = {true, box->windowTitle(), box->text()};
        answer(*box);
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// With its OK button, as the user would.
inline MessageBoxSeen answerMessageBox(const std::function<void()>& action) {
    return answerMessageBoxBy(action, [](QMessageBox& box) {
        if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box.reject();
        }
    });
}

// With the button of that caption, for a box with buttons of its own.
inline MessageBoxSeen answerMessageBox(const std::function<void()>& action, const QString& button) {
    return answerMessageBoxBy(action, [&button](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        qWarning("no button %s", qPrintable(button));
        box.reject();
    });
}

// Lets closed windows be deleted.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace rudder::testdata
