#include "calculation_run.h"

namespace rudder {

namespace {

class Reader {
public:
    Reader(InputSource& source, char separator) : source_(source), separator_(separator) {}

    float single(Field field) {
        try {
            return parseSingle(source_.text(field), separator_);
        } catch (const ConversionError& e) {
            throw FieldError(field, e.fault());
        }
    }

    float percent(Field field) {
        try {
            return parsePercent(source_.text(field), separator_);
        } catch (const ConversionError& e) {
            throw FieldError(field, e.fault());
        }
    }

private:
    InputSource& source_;
    char separator_;
};

} // namespace

RunOutcome runCalculation(InputSource& source, char decimalSeparator) {
    Reader read(source, decimalSeparator);
    RunOutcome out;
    RudderInput& in = out.input;

    in.J = read.single(Field::J);
    in.N = read.single(Field::N);
    in.hv = read.percent(Field::hv);
    in.hval = read.percent(Field::hval);
    in.V = read.single(Field::V);
    in.L = read.single(Field::L);
    in.B = read.single(Field::B);
    in.T = read.single(Field::T);
    in.z = read.single(Field::z);
    in.placement = source.placement();
    in.H = read.single(Field::H);
    in.Dv = read.single(Field::Dv);
    in.Fp = read.single(Field::Fp);
    in.xi = read.single(Field::xi);

    out.check = checkSectionPosition(in.xi);
    if (out.check != InputCheck::Ok) {
        return out;
    }

    in.K = read.single(Field::K);
    in.br = read.single(Field::br);
    baseCoefficient(in.J); // J = -2 faults here, before the λ test could name it

    out.check = checkAspectRatio(in.J);
    if (out.check != InputCheck::Ok) {
        return out;
    }

    in.aboveWater = source.aboveWater();
    in.shipClass = source.shipClass();
    out.loads = calculateLoads(in);
    return out;
}

} // namespace rudder
