/*
 * Builds each sentence from fixed Russian phrases and a field's caption, unit and facts, or from
 * the fault and quantity a CalculationError carries. The functions keep no state between calls.
 * readField alone runs a conversion: it turns the FieldError thrown by readFieldValue into the
 * text of fieldErrorMessage, so its caller gets a value or a message.
 */
#include "core/messages.h"

#include "core/number_text.h"

namespace rudder {

namespace {

// Capitalised, since calculationErrorMessage opens its sentence with these words.
std::string_view faultWords(ArithmeticFault fault) {
    switch (fault) {
    case ArithmeticFault::DivisionByZero:
        return "Деление на ноль";
    case ArithmeticFault::InvalidOperation:
        return "Недопустимая операция";
    case ArithmeticFault::Overflow:
        return "Переполнение";
    case ArithmeticFault::NegativeRoot:
        return "Корень из отрицательного числа";
    }
    return "Арифметическая ошибка";
}

// What the calculation was computing, in the genitive: "при вычислении ...".
#define RUDDER_QUANTITY_WORDS(name, words) words,
// quantityWords indexes this by Quantity without a bounds check, so the enum must keep the order
// of this expansion and leave out the kind given to RUDDER_SKIP_QUANTITY.
constexpr std::string_view quantityWordList[] = {RUDDER_QUANTITIES(
    RUDDER_QUANTITY_WORDS, RUDDER_QUANTITY_WORDS, RUDDER_SKIP_QUANTITY, RUDDER_QUANTITY_WORDS)};
#undef RUDDER_QUANTITY_WORDS

std::string_view quantityWords(Quantity q) {
    return quantityWordList[static_cast<std::size_t>(q)];
}

// A checked limit with the two decimals the range messages write: "0,30".
std::string limitText(float value, char decimalSeparator) {
    // fixedDecimals writes a point whatever the locale, hence '.' as the separator to replace. Two
    // decimals also hide the widening of a single: 0.3f, held as about 0.300000012, gives 0.30.
    return withDecimalSeparator(fixedDecimals(value, 2), '.', decimalSeparator);
}

} // namespace

std::string fieldToolTip(Field f, char decimalSeparator) {
    std::string tip(fieldCaption(f));
    if (const std::string_view unit = fieldUnit(f); !unit.empty()) {
        tip += ", ";
        tip += unit;
    }
    // The two fields whose caption alone would mislead the typing: a per cent
    // that is typed as a fraction, and fractions typed as per cents.
    if (facts(f).percent) {
        tip += "; вводится в процентах: 98, а не 0" + std::string(1, decimalSeparator) + "98";
    }
    // Stays null for fields other than X̄ and λ, whose tips then end without a range.
    const SingleBounds* bounds = nullptr;
    if (f == Field::xi) {
        tip += "; вводится доля длины руля, например 0" + std::string(1, decimalSeparator)
               + "28, а не 28";
        bounds = &sectionPositionBounds;
    } else if (f == Field::J) {
        bounds = &aspectRatioBounds;
    }
    if (bounds) {
        tip += "; принимается от " + limitText(bounds->low, decimalSeparator) + " до "
               + limitText(bounds->high, decimalSeparator);
    }
    return tip;
}

std::string fieldErrorMessage(Field f, ConversionFault fault) {
    // Stands for OutOfRange, and for NotPositive where the field has no wording of its own.
    std::string_view what = "число вне допустимого диапазона";
    if (fault == ConversionFault::NotANumber) {
        what = "текст не является числом";
    } else if (fault == ConversionFault::NotPositive && !facts(f).notPositive.empty()) {
        what = facts(f).notPositive;
    }
    return "Поле «" + std::string(fieldCaption(f)) + "»: " + std::string(what) + ".";
}

FieldReading readField(Field f, std::string_view text, char decimalSeparator) {
    try {
        return {readFieldValue(f, text, decimalSeparator), {}};
    } catch (const FieldError& e) {
        return {std::nullopt, fieldErrorMessage(f, e.fault())};
    }
}

std::string calculationErrorMessage(const CalculationError& error) {
    return std::string(faultWords(error.fault())) + " при вычислении "
           + std::string(quantityWords(error.quantity())) + ".";
}

std::string rangeMessage(InputCheck check) {
    switch (check) {
    case InputCheck::Ok:
        return {};
    case InputCheck::XiOutOfRange:
        // The limits are spelt out in this text, while fieldToolTip formats them from
        // sectionPositionBounds; a changed bound has to be changed here too.
        return "Величина отстояния сечения от передней кромки профиля в % от длины руля X̄ "
               "не попадает в предусмотренные расчетом пределы : 0,25 - 0,30";
    case InputCheck::LambdaOutOfRange:
        return "Относительное удлинение λ не попадает в предусмотренные расчетом пределы : "
               "0,85 – 3,00";
    }
    return {};
}

} // namespace rudder
