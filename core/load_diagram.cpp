#include "core/load_diagram.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

namespace rudder {

namespace {

float designAngle(LoadCase c) {
    return c == LoadCase::Emergency ? designAngles.emergency : designAngles.ahead;
}

float wholeDegree(int degree) {
    return static_cast<float>(degree * std::numbers::pi / 180);
}

// Whole degrees strictly below the design angle: 36 ahead and astern, 20 on
// the emergency drive.
std::size_t wholeDegreesBelow(float design) {
    std::size_t n = 0;
    while (wholeDegree(static_cast<int>(n)) < design) {
        ++n;
    }
    return n;
}

int sign(float moment) {
    return moment > 0 ? 1 : -1;
}

} // namespace

std::vector<float> diagramAngles(LoadCase c) {
    const float design = designAngle(c);
    const std::size_t n = wholeDegreesBelow(design);
    std::vector<float> angles;
    angles.reserve(n + 1);
    for (std::size_t degree = 0; degree < n; ++degree) {
        angles.push_back(wholeDegree(static_cast<int>(degree)));
    }
    angles.push_back(design);
    return angles;
}

LoadDiagram calculateLoadDiagram(const RudderInput& input) {
    // First the main calculation itself: its fault, if any, is the one told.
    const RudderLoads atDesign = calculateLoads(input, designAngles);

    LoadDiagram diagram;
    const std::vector<float> ahead = diagramAngles(LoadCase::Ahead);
    const std::vector<float> emergency = diagramAngles(LoadCase::Emergency);
    for (const LoadCase c : loadCases) {
        diagram[c].points.reserve(c == LoadCase::Emergency ? emergency.size() : ahead.size());
    }

    // One run of the chain gives ahead and astern at one angle and the
    // emergency drive at another; the emergency drive's range is the shorter.
    const std::size_t below = std::max(ahead.size(), emergency.size()) - 1;
    for (std::size_t i = 0; i < below; ++i) {
        const bool aheadHere = i + 1 < ahead.size();
        const bool emergencyHere = i + 1 < emergency.size();
        const RudderAngles angles{aheadHere ? ahead[i] : designAngles.ahead,
                                  emergencyHere ? emergency[i] : designAngles.emergency};
        const RudderLoads loads = calculateLoads(input, angles);
        if (aheadHere) {
            diagram[LoadCase::Ahead].points.push_back({angles.ahead, loads[LoadCase::Ahead]});
            diagram[LoadCase::Astern].points.push_back({angles.ahead, loads[LoadCase::Astern]});
        }
        if (emergencyHere) {
            diagram[LoadCase::Emergency].points.push_back(
                {angles.emergency, loads[LoadCase::Emergency]});
        }
    }

    for (const LoadCase c : loadCases) {
        CaseDiagram& d = diagram[c];
        d.points.push_back({designAngle(c), atDesign[c]});
        d.largestMoment = largestMomentIndex(d.points);
        d.balanceAngles = findBalanceAngles(d.points);
    }
    return diagram;
}

std::size_t largestMomentIndex(std::span<const DiagramPoint> points) {
    std::size_t largest = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (std::fabs(points[i].loads.moment) > std::fabs(points[largest].loads.moment)) {
            largest = i;
        }
    }
    return largest;
}

std::vector<float> findBalanceAngles(std::span<const DiagramPoint> points) {
    std::vector<float> found;
    bool seenNonZero = false;
    std::size_t last = 0; // the last point with a moment other than 0
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float m = points[i].loads.moment;
        if (m == 0) {
            continue;
        }
        if (seenNonZero && sign(m) != sign(points[last].loads.moment)) {
            if (i == last + 1) {
                const double a0 = points[last].angle;
                const double a1 = points[i].angle;
                const double m0 = points[last].loads.moment;
                found.push_back(static_cast<float>(a0 + (a1 - a0) * m0 / (m0 - m)));
            } else {
                // Exactly 0 in between: there, or amid a run of such points.
                const double a0 = points[last + 1].angle;
                const double a1 = points[i - 1].angle;
                found.push_back(static_cast<float>((a0 + a1) / 2));
            }
        }
        seenNonZero = true;
        last = i;
    }
    return found;
}

double degrees(float radians) {
    return static_cast<double>(radians) * 180 / std::numbers::pi;
}

std::string formatDegrees(float radians, char decimalSeparator) {
    // to_chars, unlike printf, ignores the C locale that Qt sets.
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, degrees(radians), std::chars_format::fixed, 3)
            .ptr;
    // Trailing zeros go while the text is still in the buffer: assigning a
    // literal to the std::string afterwards sets off GCC 12's false -Wrestrict
    // (its bug 105329) in builds with the sanitizers.
    std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
    while (digits.back() == '0') {
        digits.remove_suffix(1);
    }
    if (digits.back() == '.') {
        digits.remove_suffix(1);
    }
    if (digits == "-0") {
        digits.remove_prefix(1);
    }
    std::string text(digits);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

} // namespace rudder
