/*
 * Joins the core's message for a fault, taken as UTF-8, to a closing line that tells the user what
 * to do, and shows such a text in a box that holds the caller until dismissed.
 */
#include "ui/shared/run_time_error.h"

#include "core/messages.h"

#include <QMessageBox>

namespace rudder::ui {

QString fieldErrorText(Field field, ConversionFault fault) {
    return QString::fromStdString(fieldErrorMessage(field, fault))
           + QStringLiteral("\n\nИсправьте значение и нажмите «Вычислить» снова.");
}

QString calculationErrorText(const CalculationError& error) {
    return QString::fromStdString(calculationErrorMessage(error))
           + QStringLiteral("\n\nПроверьте исходные данные.");
}

void showRunTimeError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Ошибка выполнения"), text);
}

} // namespace rudder::ui
