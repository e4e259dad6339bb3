/*
 * Connects a Design to the calculation and maps a Field to its key and to its member of the input
 * record. runDesign wraps the design in an InputSource, which hands runCalculation the texts and
 * choices through one interface. The key and the member come from separate switches, so a new
 * field needs a case in both.
 */
#include "design.h"

namespace rudder {

namespace {

class DesignSource : public InputSource {
public:
    explicit DesignSource(const Design& design) : design_(design) {}

    std::string text(Field field) override { return design_.text(field); }
    RudderPlacement placement() override { return design_.placement; }
    ShipClass shipClass() override { return design_.shipClass; }
    bool aboveWater() override { return design_.aboveWater; }

private:
    // A reference, not a copy: the design must outlive this object, which runDesign keeps within
    // its own call.
    const Design& design_;
};

} // namespace

std::string_view fieldKey(Field f) {
    switch (f) {
    case Field::V:
        return "V";
    case Field::N:
        return "N";
    case Field::L:
        return "L";
    case Field::B:
        return "B";
    case Field::T:
        return "T";
    case Field::hval:
        return "hval";
    case Field::hv:
        return "hv";
    case Field::Dv:
        return "Dv";
    case Field::Fp:
        return "Fp";
    case Field::H:
        return "H";
    case Field::br:
        return "br";
    case Field::J:
        return "J";
    case Field::K:
        return "K";
    case Field::z:
        return "z";
    case Field::xi:
        return "xi";
    }
    return {};
}

// The comparison is exact, so "Hval" finds nothing. Going through fieldKey keeps both directions
// in agreement.
std::optional<Field> fieldFromKey(std::string_view key) {
    for (const Field f : recordOrder) {
        if (fieldKey(f) == key) {
            return f;
        }
    }
    return std::nullopt;
}

namespace {

// For the record and for a const record alike.
template <typename Record> auto& memberOf(Record& in, Field f) {
    switch (f) {
    case Field::V:
        return in.V;
    case Field::N:
        return in.N;
    case Field::L:
        return in.L;
    case Field::B:
        return in.B;
    case Field::T:
        return in.T;
    case Field::hval:
        return in.hval;
    case Field::hv:
        return in.hv;
    case Field::Dv:
        return in.Dv;
    case Field::Fp:
        return in.Fp;
    case Field::H:
        return in.H;
    case Field::br:
        return in.br;
    case Field::J:
        return in.J;
    case Field::K:
        return in.K;
    case Field::z:
        return in.z;
    case Field::xi:
        return in.xi;
    }
    // Reached only by a value that is no enumerator; a reference has to be returned even then.
    return in.V;
}

} // namespace

float& fieldMember(RudderInput& in, Field f) {
    return memberOf(in, f);
}

float fieldMember(const RudderInput& in, Field f) {
    return memberOf(in, f);
}

RunOutcome runDesign(const Design& design, char decimalSeparator) {
    DesignSource source(design);
    return runCalculation(source, decimalSeparator);
}

} // namespace rudder
