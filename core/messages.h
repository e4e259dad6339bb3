#pragma once

// The program's Russian sentences about its fields and about what can go
// wrong, in UTF-8. The window's boxes and the command line's error column say the
// same things with them.

#include "core/calculation_run.h"

#include <optional>
#include <string>
#include <string_view>

namespace rudder {

// The field's tool tip: the quantity and its unit, and for X̄ and λ the
// range the calculation accepts, with the given decimal separator:
// "Относительное удлинение руля; принимается от 0,85 до 3".
std::string fieldToolTip(Field f, char decimalSeparator);

// One sentence each, without advice on what to do next:
// "Поле «Скорость судна»: текст не является числом."
std::string fieldErrorMessage(Field f, ConversionFault fault);

// A field's text read by readFieldValue: its value, or none and the
// field's message.
struct FieldReading {
    std::optional<float> value;
    std::string error;
};
FieldReading readField(Field f, std::string_view text, char decimalSeparator);

// "Деление на ноль при вычислении числа Фруда."
std::string calculationErrorMessage(const CalculationError& error);
// The X̄ or λ message window's text in one line; empty for InputCheck::Ok.
std::string rangeMessage(InputCheck check);

} // namespace rudder
