#pragma once

// Internal to the core: double arithmetic that notes its first fault.
//
// The calculation must stop at the step whose arithmetic faults and say
// why. The floating-point environment's flags are no help there (optimised
// code may move or drop the operations that raise them), so each operation
// tests its own operands and result. A Real without a fault always holds a
// finite double; a fault is carried through the rest of the formula and
// reported where the formula's value is stored.

#include "core/rudder_loads.h"

#include <cmath>

namespace rudder::detail {

class Real {
public:
    // A constant of the formulas: finite by construction.
    constexpr Real(double constant) : value_(constant) {}

    // A single of the record or one already stored, widened exactly.
    static Real of(float single) {
        return std::isfinite(single) ? Real(static_cast<double>(single))
                                     : faulted(ArithmeticFault::InvalidOperation);
    }

    static Real faulted(ArithmeticFault fault) {
        Real r(0.0);
        r.faulty_ = true;
        r.fault_ = fault;
        return r;
    }

    double value() const { return value_; }
    bool faulty() const { return faulty_; }
    ArithmeticFault fault() const { return fault_; }

    friend Real operator+(Real a, Real b) { return result(a, b, a.value_ + b.value_); }
    friend Real operator-(Real a, Real b) { return result(a, b, a.value_ - b.value_); }
    friend Real operator*(Real a, Real b) { return result(a, b, a.value_ * b.value_); }
    friend Real operator/(Real a, Real b) {
        if (!a.faulty_ && !b.faulty_ && b.value_ == 0) {
            return faulted(a.value_ == 0 ? ArithmeticFault::InvalidOperation
                                         : ArithmeticFault::DivisionByZero);
        }
        return result(a, b, a.value_ / b.value_);
    }

    // Finite operands give an infinite result only by overflow.
    static Real checked(double r) {
        return std::isfinite(r) ? Real(r) : faulted(ArithmeticFault::Overflow);
    }

private:
    static Real result(Real a, Real b, double r) {
        if (a.faulty_) {
            return a;
        }
        if (b.faulty_) {
            return b;
        }
        return checked(r);
    }

    double value_;
    bool faulty_ = false;
    ArithmeticFault fault_ = ArithmeticFault::Overflow;
};

inline Real squared(Real x) {
    return x * x;
}

inline Real cubed(Real x) {
    return x * x * x;
}

inline Real squareRoot(Real x) {
    if (x.faulty()) {
        return x;
    }
    if (x.value() < 0) {
        return Real::faulted(ArithmeticFault::NegativeRoot);
    }
    return {std::sqrt(x.value())};
}

// A general power with a fractional exponent: defined for a base of at least
// zero only, unlike a cube root function.
inline Real fractionalPower(Real base, double exponent) {
    if (base.faulty()) {
        return base;
    }
    if (base.value() < 0) {
        return Real::faulted(ArithmeticFault::NegativeRoot);
    }
    return Real::checked(std::pow(base.value(), exponent));
}

inline Real sine(Real x) {
    return x.faulty() ? x : Real(std::sin(x.value()));
}

} // namespace rudder::detail
