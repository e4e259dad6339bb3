/*
 * Words two kinds of failure, a field whose text cannot be converted and an arithmetic fault in a
 * step of the calculation, and shows a text in an error box. fieldErrorText and
 * calculationErrorText only build strings; the latter joins a phrase from faultWords with one from
 * quantityWords into a single sentence, so the grammar of the two has to fit. showRunTimeError
 * takes the finished text and knows nothing of its source.
 */
#include "run_time_error.h"

#include <QMessageBox>

namespace rudder::ui {

namespace {

// The phrases are in the nominative and lower case, since calculationErrorText puts them first in
// its sentence and raises the first letter itself. None may be empty, because that letter is
// reached by index.
QString faultWords(ArithmeticFault fault) {
    switch (fault) {
    case ArithmeticFault::DivisionByZero:
        return QStringLiteral("деление на ноль");
    case ArithmeticFault::InvalidOperation:
        return QStringLiteral("недопустимая операция");
    case ArithmeticFault::Overflow:
        return QStringLiteral("переполнение");
    case ArithmeticFault::NegativeRoot:
        return QStringLiteral("корень из отрицательного числа");
    }
    return QStringLiteral("арифметическая ошибка");
}

// What the calculation was computing, in the genitive: "при вычислении ...".
QString quantityWords(Quantity q) {
    // The same kind of quantity is computed for more than one run, so the phrase alone must tell
    // the user which run failed. Quantities ending in E or Emergency name the reserve drive, those
    // ending in Astern the astern run.
    switch (q) {
    case Quantity::cy0:
        // Shared by the ahead and astern runs, so the phrase names both; the reserve drive has its
        // own in cy0E.
        return QStringLiteral("коэффициента подъемной силы руля (передний и задний ход)");
    case Quantity::cn:
        return QStringLiteral("коэффициента нормальной силы (передний и задний ход)");
    case Quantity::thrust:
        return QStringLiteral("упора гребного винта");
    case Quantity::froude:
        return QStringLiteral("числа Фруда");
    case Quantity::wakeCorrection:
        return QStringLiteral("поправки попутного потока на число Фруда");
    case Quantity::volume:
        return QStringLiteral("объемного водоизмещения");
    case Quantity::wakeRoot:
        return QStringLiteral("корня из отношения водоизмещения к высоте руля");
    case Quantity::wake:
        return QStringLiteral("коэффициента попутного потока");
    case Quantity::advanceSpeed:
        return QStringLiteral("скорости набегающего на винт потока");
    case Quantity::sigma:
        return QStringLiteral("коэффициента нагрузки гребного винта по упору");
    case Quantity::kSigma:
        return QStringLiteral("коэффициента влияния гребного винта");
    case Quantity::kWake:
        return QStringLiteral("коэффициента влияния попутного потока");
    case Quantity::forceAhead:
        return QStringLiteral("нормальной силы на пере руля на переднем ходу");
    case Quantity::x0:
        return QStringLiteral("положения центра давления расчетного сечения");
    case Quantity::xCp:
        return QStringLiteral("положения центра давления на переднем ходу");
    case Quantity::armAhead:
        return QStringLiteral("плеча силы давления воды на переднем ходу");
    case Quantity::momentAhead:
        return QStringLiteral("момента на баллере руля на переднем ходу");
    case Quantity::halfWake:
        return QStringLiteral("попутного потока на заднем ходу");
    case Quantity::kWakeAstern:
        return QStringLiteral("коэффициента влияния попутного потока на заднем ходу");
    case Quantity::speedAstern:
        return QStringLiteral("скорости заднего хода");
    case Quantity::forceAstern:
        return QStringLiteral("нормальной силы на пере руля на заднем ходу");
    case Quantity::armAstern:
        return QStringLiteral("плеча силы давления воды на заднем ходу");
    case Quantity::momentAstern:
        return QStringLiteral("момента на баллере руля на заднем ходу");
    case Quantity::cy0E:
        return QStringLiteral("коэффициента подъемной силы руля (запасной привод)");
    case Quantity::cnE:
        return QStringLiteral("коэффициента нормальной силы (запасной привод)");
    case Quantity::speedEmergency:
        return QStringLiteral("скорости при запасном приводе");
    case Quantity::powerEmergency:
        return QStringLiteral("мощности при запасном приводе");
    case Quantity::thrustE:
        return QStringLiteral("упора гребного винта при запасном приводе");
    case Quantity::froudeE:
        return QStringLiteral("числа Фруда при запасном приводе");
    case Quantity::wakeCorrectionE:
        return QStringLiteral("поправки попутного потока при запасном приводе");
    case Quantity::wakeE:
        return QStringLiteral("коэффициента попутного потока при запасном приводе");
    case Quantity::advanceSpeedE:
        return QStringLiteral("скорости набегающего на винт потока при запасном приводе");
    case Quantity::sigmaE:
        return QStringLiteral("коэффициента нагрузки гребного винта при запасном приводе");
    case Quantity::kSigmaE:
        return QStringLiteral("коэффициента влияния гребного винта при запасном приводе");
    case Quantity::kWakeE:
        return QStringLiteral("коэффициента влияния попутного потока при запасном приводе");
    case Quantity::forceEmergency:
        return QStringLiteral("нормальной силы на пере руля при запасном приводе");
    case Quantity::xCpE:
        return QStringLiteral("положения центра давления при запасном приводе");
    case Quantity::armEmergency:
        return QStringLiteral("плеча силы давления воды при запасном приводе");
    case Quantity::momentEmergency:
        return QStringLiteral("момента на баллере руля при запасном приводе");
    }
    // For a value without a phrase above, the quantity's own name is shown. The length is passed
    // with the pointer, so no closing zero byte is needed.
    return QString::fromUtf8(quantityName(q).data(), qsizetype(quantityName(q).size()));
}

} // namespace

QString fieldErrorText(const QString& caption, ConversionFault fault) {
    // Any fault other than NotANumber is reported as out of range.
    const QString what = fault == ConversionFault::NotANumber
                             ? QStringLiteral("текст не является числом")
                             : QStringLiteral("число вне допустимого диапазона");
    // Both texts go in by one arg call, which fills the markers in a single pass: a caption that
    // itself contained %2 would stay as it is, where a second chained call would replace it.
    return QStringLiteral("Поле «%1»: %2.\n\nИсправьте значение и нажмите «Вычислить» снова.")
        .arg(caption, what);
}

QString calculationErrorText(const CalculationError& error) {
    QString fault = faultWords(error.fault());
    fault[0] = fault[0].toUpper();
    // DivisionByZero in thrust, for example, gives «Деление на ноль при вычислении упора гребного
    // винта.» and then the advice to check the input.
    return QStringLiteral("%1 при вычислении %2.\n\nПроверьте исходные данные.")
        .arg(fault, quantityWords(error.quantity()));
}

void showRunTimeError(QWidget* parent, const QString& text) {
    // Modal: the call returns only when the box has been closed, and events go on being handled
    // meanwhile.
    QMessageBox::critical(parent, QStringLiteral("Ошибка выполнения"), text);
}

} // namespace rudder::ui
