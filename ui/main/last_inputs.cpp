// The part of the design actions that keeps the last inputs, lists them in
// the submenu «Последние данные» and brings them back.

#include "core/number_text.h"
#include "files/command_failure.h"
#include "files/failure.h"
#include "files/qt_text.h"
#include "ui/main/design_actions.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/user_locale.h"

#include <QAction>
#include <QMenu>

namespace rudder::ui {

namespace {

// The submenu's line for a set: when, whether calculated, and the speed
// and the power to tell it from the others.
QString keptInputsText(const files::KeptInputs& set) {
    QStringList values;
    for (const Field f : {Field::V, Field::N}) {
        QString text = QString::fromStdString(
                           withDecimalSeparator(set.design.text(f), '.', decimalSeparator()))
                           .trimmed();
        // A value takes at most 12 characters: one of 13 keeps its first 11 and gains the
        // ellipsis, 12 again.
        constexpr qsizetype longest = 12;
        if (text.isEmpty()) {
            text = QStringLiteral("—");
        } else if (text.size() > longest) {
            text = text.left(longest - 1) + QStringLiteral("…");
        }
        const Symbol& symbol = facts(f).symbol; // as the window's captions write it
        // The two-argument arg() fills both places in one pass, so a "%1" within a typed value
        // stays as typed; the line below is built the same way.
        values << QStringLiteral("%1 = %2").arg(qtText(symbol.letter) + qtText(symbol.subscript),
                                                text);
    }
    QString line =
        QStringLiteral("%1, %2: %3")
            .arg(set.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                 set.calculated ? QStringLiteral("рассчитано") : QStringLiteral("не рассчитано"),
                 values.join(QStringLiteral("; ")));
    return line.replace(QLatin1Char('&'), QStringLiteral("&&")); // no shortcut letter
}

// In UTC; keptInputsText() turns it into local time for the menu.
QDateTime now() {
    // Whole seconds, as the list keeps them.
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
}

} // namespace

QString DesignActions::lastInputsPath() {
    return settingsFolder() + QStringLiteral("/last.rudder");
}

QString DesignActions::inputHistoryPath() {
    return settingsFolder() + QStringLiteral("/last-inputs.json");
}

void DesignActions::fillLastInputs(QMenu& menu) {
    const files::InputHistory::Reading reading = history_.read();
    // A problem does not end the listing: whatever sets were read still follow. The box waits for
    // the event loop, so it does not open while the menu is being filled.
    report(reading.problem, true);
    if (reading.sets.empty()) {
        menu.addAction(QStringLiteral("Пока пусто: данные сохраняются после расчета и при выходе"))
            ->setEnabled(false);
    }
    for (const files::KeptInputs& set : reading.sets) {
        // The set is captured by copy, since `reading` is gone by the time an entry is chosen.
        connect(menu.addAction(keptInputsText(set)), &QAction::triggered, this,
                [this, set] { restoreLastInputs(set); });
    }
}

void DesignActions::restoreLastInputs() {
    const files::InputHistory::Reading reading = history_.read();
    report(reading.problem, true);
    if (!reading.sets.empty()) {
        restoreLastInputs(reading.sets.front());
    }
}

TitlePage DesignActions::lastTitlePage() {
    const files::InputHistory::Reading reading = history_.read();
    report(reading.problem, true);
    // Sets without a title page are passed over, so the page may come from further down the list
    // than the set restoreLastInputs() takes.
    for (const files::KeptInputs& set : reading.sets) {
        if (!set.design.titlePage.empty()) {
            return set.design.titlePage;
        }
    }
    return {};
}

void DesignActions::restoreLastInputs(const files::KeptInputs& set) {
    // Asked before anything changes: on a refusal the inputs, currentFile_ and edited_ stay as
    // they are.
    if (!mayReplaceInputs()) {
        return;
    }
    beforeReplacing();
    show_(set.design);
    currentFile_.clear(); // they belong to no file of the user's
    edited_ = false;
}

// Both ways of telling share problemsReported_, so a problem already written as a quiet line does
// not come up later as a box, nor the reverse.
void DesignActions::keep(const files::KeptInputs& set, bool quietly) {
    const auto tell = [this, quietly](const QString& problem) {
        if (!quietly) {
            report(problem, false);
        } else if (!problem.isEmpty() && !problemsReported_.contains(problem)) {
            problemsReported_ << problem;
            files::reportLine(problem.toStdString());
        }
    };
    try {
        tell(history_.add(set, typing_).problem);
        // Reached only when add() has not thrown: after a failure lastKept_ stays as it was, so
        // keepTypedInputs() can try the same design again.
        lastKept_ = set.design;
        // A typed design goes along with the next add(); a calculated one leaves nothing to pass.
        typing_ = set.calculated ? std::nullopt : std::optional(set.design);
    } catch (const Failure& error) {
        tell(error.reason());
    }
}

void DesignActions::keepLastInputs() {
    typingPause_->stop();
    keep({read_(), now(), true});
}

void DesignActions::keepTypedInputs(bool quietly) {
    typingPause_->stop();
    const Design design = read_();
    if (design != Design{} && design != lastKept_) {
        keep({design, now(), false}, quietly);
    }
}

void DesignActions::report(const QString& problem, bool later) {
    if (problem.isEmpty() || problemsReported_.contains(problem)) {
        return;
    }
    // Noted before the box opens, so the same problem raised meanwhile does not open a second one.
    problemsReported_ << problem;
    if (later) {
        // With `this` as the context, the queued call is dropped if the object is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, problem] { showError(problem); }, Qt::QueuedConnection);
    } else {
        showError(problem);
    }
}

} // namespace rudder::ui
