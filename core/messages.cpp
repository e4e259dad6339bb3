#include "messages.h"

namespace rudder {

namespace {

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
std::string_view quantityWords(Quantity q) {
    switch (q) {
    case Quantity::cy0:
        return "коэффициента подъемной силы руля (передний и задний ход)";
    case Quantity::cn:
        return "коэффициента нормальной силы (передний и задний ход)";
    case Quantity::thrust:
        return "упора гребного винта";
    case Quantity::froude:
        return "числа Фруда";
    case Quantity::wakeCorrection:
        return "поправки попутного потока на число Фруда";
    case Quantity::volume:
        return "объемного водоизмещения";
    case Quantity::wakeRoot:
        return "корня из отношения водоизмещения к высоте руля";
    case Quantity::wake:
        return "коэффициента попутного потока";
    case Quantity::advanceSpeed:
        return "скорости набегающего на винт потока";
    case Quantity::sigma:
        return "коэффициента нагрузки гребного винта по упору";
    case Quantity::kSigma:
        return "коэффициента влияния гребного винта";
    case Quantity::kWake:
        return "коэффициента влияния попутного потока";
    case Quantity::forceAhead:
        return "нормальной силы на пере руля на переднем ходу";
    case Quantity::x0:
        return "положения центра давления расчетного сечения";
    case Quantity::xCp:
        return "положения центра давления на переднем ходу";
    case Quantity::armAhead:
        return "плеча силы давления воды на переднем ходу";
    case Quantity::momentAhead:
        return "момента на баллере руля на переднем ходу";
    case Quantity::halfWake:
        return "попутного потока на заднем ходу";
    case Quantity::kWakeAstern:
        return "коэффициента влияния попутного потока на заднем ходу";
    case Quantity::speedAstern:
        return "скорости заднего хода";
    case Quantity::forceAstern:
        return "нормальной силы на пере руля на заднем ходу";
    case Quantity::armAstern:
        return "плеча силы давления воды на заднем ходу";
    case Quantity::momentAstern:
        return "момента на баллере руля на заднем ходу";
    case Quantity::cy0E:
        return "коэффициента подъемной силы руля (запасной привод)";
    case Quantity::cnE:
        return "коэффициента нормальной силы (запасной привод)";
    case Quantity::speedEmergency:
        return "скорости при запасном приводе";
    case Quantity::powerEmergency:
        return "мощности при запасном приводе";
    case Quantity::thrustE:
        return "упора гребного винта при запасном приводе";
    case Quantity::froudeE:
        return "числа Фруда при запасном приводе";
    case Quantity::wakeCorrectionE:
        return "поправки попутного потока при запасном приводе";
    case Quantity::wakeE:
        return "коэффициента попутного потока при запасном приводе";
    case Quantity::advanceSpeedE:
        return "скорости набегающего на винт потока при запасном приводе";
    case Quantity::sigmaE:
        return "коэффициента нагрузки гребного винта при запасном приводе";
    case Quantity::kSigmaE:
        return "коэффициента влияния гребного винта при запасном приводе";
    case Quantity::kWakeE:
        return "коэффициента влияния попутного потока при запасном приводе";
    case Quantity::forceEmergency:
        return "нормальной силы на пере руля при запасном приводе";
    case Quantity::xCpE:
        return "положения центра давления при запасном приводе";
    case Quantity::armEmergency:
        return "плеча силы давления воды при запасном приводе";
    case Quantity::momentEmergency:
        return "момента на баллере руля при запасном приводе";
    }
    return quantityName(q);
}

} // namespace

std::string_view fieldCaption(Field f) {
    switch (f) {
    case Field::V:
        return "Скорость судна";
    case Field::N:
        return "Мощность дизеля";
    case Field::L:
        return "Расчетная длина судна";
    case Field::B:
        return "Расчетная ширина судна";
    case Field::T:
        return "Наибольшая осадка";
    case Field::hval:
        return "КПД валопровода";
    case Field::hv:
        return "КПД гребного винта";
    case Field::Dv:
        return "Диаметр гребного винта";
    case Field::Fp:
        return "Площадь пера руля";
    case Field::H:
        return "Высота руля";
    case Field::br:
        return "Длина руля";
    case Field::J:
        return "Относительное удлинение руля";
    case Field::K:
        return "Коэффициент компенсации";
    case Field::z:
        return "Коэффициент полноты водоизмещения";
    case Field::xi:
        return "Отстояние сечения от передней кромки профиля в % от длины руля";
    }
    return {};
}

std::string_view fieldUnit(Field f) {
    switch (f) {
    case Field::V:
        return "м/с";
    case Field::N:
        return "Вт";
    case Field::L:
    case Field::B:
    case Field::T:
    case Field::Dv:
    case Field::H:
    case Field::br:
        return "м";
    case Field::hval:
    case Field::hv:
        return "%";
    case Field::Fp:
        return "м²";
    case Field::J:
    case Field::K:
    case Field::z:
    case Field::xi:
        return {};
    }
    return {};
}

std::string fieldErrorMessage(Field f, ConversionFault fault) {
    const std::string_view what = fault == ConversionFault::NotANumber
                                      ? "текст не является числом"
                                      : "число вне допустимого диапазона";
    return "Поле «" + std::string(fieldCaption(f)) + "»: " + std::string(what) + ".";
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
        return "Величина отстояния сечения от передней кромки профиля в % от длины руля X̄ "
               "не попадает в предусмотренные расчетом пределы : 0,25 - 0,30";
    case InputCheck::LambdaOutOfRange:
        return "Относительное удлинение λ не попадает в предусмотренные расчетом пределы : "
               "0,85 – 3,00";
    }
    return {};
}

} // namespace rudder
