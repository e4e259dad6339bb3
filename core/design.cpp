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

std::optional<Field> fieldFromKey(std::string_view key) {
    for (const Field f : recordOrder) {
        if (fieldKey(f) == key) {
            return f;
        }
    }
    return std::nullopt;
}

RunOutcome runDesign(const Design& design, char decimalSeparator) {
    DesignSource source(design);
    return runCalculation(source, decimalSeparator);
}

} // namespace rudder
