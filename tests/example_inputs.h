#pragma once

// The two worked examples of the calculation, written once: each field with
// the text a student types into it (decimal commas, efficiencies in per
// cent) and the single the input record holds for that text. The record
// side lets a test of the reading compare against numbers that do not come
// from the reading itself.

#include "core/design.h"
#include "core/rudder_input.h"

#include <array>
#include <ostream>

namespace rudder::testdata {

struct ExampleField {
    Field field;
    const char* typed;
    float held;
};

struct WorkedExample {
    std::array<ExampleField, 15> fields; // in recordOrder
    ShipClass shipClass;
    RudderPlacement placement;
    bool aboveWater;
};

// Side rudder, class O, below the water, L under 70: Froude correction only ahead.
inline const WorkedExample firstWorkedExample = {
    {{
        {Field::V, "7", 7},
        {Field::N, "600000", 600000},
        {Field::L, "60", 60},
        {Field::B, "10", 10},
        {Field::T, "3", 3},
        {Field::hval, "98", 0.98f},
        {Field::hv, "65", 0.65f},
        {Field::Dv, "1,5", 1.5f},
        {Field::Fp, "3", 3},
        {Field::H, "2", 2},
        {Field::br, "1,5", 1.5f},
        {Field::J, "1,33", 1.33f},
        {Field::K, "0,25", 0.25f},
        {Field::z, "0,7", 0.7f},
        {Field::xi, "0,28", 0.28f},
    }},
    ShipClass::O,
    RudderPlacement::Side,
    false,
};

// A rudder in the centre plane breaking the surface, class P, L of 70 or
// more: the branches that the first example leaves out.
inline const WorkedExample secondWorkedExample = {
    {{
        {Field::V, "10", 10},
        {Field::N, "1500000", 1500000},
        {Field::L, "80", 80},
        {Field::B, "12", 12},
        {Field::T, "4", 4},
        {Field::hval, "97", 0.97f},
        {Field::hv, "60", 0.6f},
        {Field::Dv, "2,2", 2.2f},
        {Field::Fp, "5", 5},
        {Field::H, "2,5", 2.5f},
        {Field::br, "2", 2},
        {Field::J, "1,25", 1.25f},
        {Field::K, "0,3", 0.3f},
        {Field::z, "0,65", 0.65f},
        {Field::xi, "0,27", 0.27f},
    }},
    ShipClass::P,
    RudderPlacement::CentrePlane,
    true,
};

inline RudderInput record(const WorkedExample& example) {
    RudderInput in;
    for (const ExampleField& f : example.fields) {
        fieldMember(in, f.field) = f.held;
    }
    in.shipClass = example.shipClass;
    in.placement = example.placement;
    in.aboveWater = example.aboveWater;
    return in;
}

inline Design typed(const WorkedExample& example) {
    Design d;
    for (const ExampleField& f : example.fields) {
        d.text(f.field) = f.typed;
    }
    d.shipClass = example.shipClass;
    d.placement = example.placement;
    d.aboveWater = example.aboveWater;
    return d;
}

inline RudderInput firstExample() {
    return record(firstWorkedExample);
}

inline RudderInput secondExample() {
    return record(secondWorkedExample);
}

// A worked example as the parameter of a test, named in the test's name.
struct NamedExample {
    const char* name;
    RudderInput (*input)();
    friend void PrintTo(const NamedExample& e, std::ostream* out) { *out << e.name; }
};
inline const NamedExample bothExamples[] = {{"First", firstExample}, {"Second", secondExample}};

inline Design firstExampleDesign() {
    return typed(firstWorkedExample);
}

inline Design secondExampleDesign() {
    return typed(secondWorkedExample);
}

} // namespace rudder::testdata
