#pragma once

// The run-time error box: a field that did not convert, or a fault of the
// calculation, told in Russian. The handler that met the error has stopped;
// the program goes on once the box is dismissed.

#include "core/calculation_run.h"

#include <QString>

class QWidget;

namespace rudder::ui {

QString fieldErrorText(Field field, ConversionFault fault);

QString calculationErrorText(const CalculationError& error);

// A modal critical message box over parent, captioned "Ошибка выполнения".
void showRunTimeError(QWidget* parent, const QString& text);

} // namespace rudder::ui
