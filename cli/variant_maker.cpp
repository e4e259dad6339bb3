#include "cli/variant_maker.h"

#include "cli/variants.h"
#include "core/load_diagram.h"
#include "core/number_text.h"
#include "core/plausibility.h"

#include <array>
#include <cmath>
#include <random>
#include <stdexcept>

namespace rudder::cli {

namespace {

// Numbers drawn from mt19937_64 by plain arithmetic, the same everywhere.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}

    // In [0, 1): the top 53 bits of one number.
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double between(double low, double high) { return low + unit() * (high - low); }
    // In [0, n), n small: the bias of a 53-bit fraction is far below notice.
    std::size_t below(std::size_t n) {
        return std::min(n - 1, static_cast<std::size_t>(unit() * static_cast<double>(n)));
    }
    bool coin() { return (engine_() >> 63) != 0; }

private:
    std::mt19937_64 engine_;
};

// The small ships of each class, the largest in class М (lakes and river
// mouths, the highest waves), the smallest in Л: their lengths, and the
// breadth-to-draught ratios of ships that sail deeper (М, О) or shallower
// waters (Р, Л).
struct ClassRanges {
    ShipClass shipClass;
    double shortest, longest;                   // L, м
    double leastBreadthRatio, mostBreadthRatio; // B / T
};
constexpr std::array<ClassRanges, 4> classRanges = {{
    {ShipClass::M, 70, 110, 2.8, 3.6},
    {ShipClass::O, 50, 90, 2.8, 3.6},
    {ShipClass::P, 35, 70, 3.2, 4.5},
    {ShipClass::L, 25, 55, 3.2, 4.5},
}};

// To three significant digits.
double rounded(double x) {
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(x))));
    const double scale = std::pow(10.0, exponent - 2);
    return std::round(x / scale) * scale;
}

// A rounded number as its text, with a point; no exponent, no trailing zeros.
std::string numberText(double x) {
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(x))));
    return fixedText(x, std::max(0, 2 - exponent));
}

Design drawDesign(Draw& draw, const ClassRanges& ship, RudderPlacement placement) {
    const double L = rounded(draw.between(ship.shortest, ship.longest));
    const double B = rounded(L / draw.between(5.5, 7.5));
    const double T = rounded(B / draw.between(ship.leastBreadthRatio, ship.mostBreadthRatio));
    const double z = rounded(draw.between(0.62, 0.80));
    const double froude = draw.between(0.18, 0.32);
    const double V = rounded(froude * std::sqrt(9.81 * L));
    // The admiralty formula, N = Δ^⅔ · v³ / C (kW, v in knots), with the C
    // of such ships.
    const double displacement = z * L * B * T;
    const double knots = V * 3600 / 1852;
    const double N = rounded(std::pow(displacement, 2.0 / 3) * knots * knots * knots
                             / draw.between(300, 600) * 1000);
    const double hval = rounded(draw.between(96, 99));
    const double hv = rounded(draw.between(55, 70));
    const double Dv = rounded(T * draw.between(0.55, 0.75));
    const double H = rounded(T * draw.between(0.6, 0.85));
    const double br = rounded(H / draw.between(1.0, 2.0));
    const double K = rounded(draw.between(0.2, 0.3));
    const double xi = rounded(draw.between(0.26, 0.29));

    Design d;
    const std::array<std::pair<Field, double>, 15> values = {{
        {Field::V, V},
        {Field::N, N},
        {Field::L, L},
        {Field::B, B},
        {Field::T, T},
        {Field::hval, hval},
        {Field::hv, hv},
        {Field::Dv, Dv},
        {Field::Fp, rounded(H * br)},
        {Field::H, H},
        {Field::br, br},
        {Field::J, rounded(H / br)},
        {Field::K, K},
        {Field::z, z},
        {Field::xi, xi},
    }};
    for (const auto& [field, value] : values) {
        d.text(field) = numberText(value);
    }
    d.shipClass = ship.shipClass;
    d.placement = placement;
    d.aboveWater = draw.coin();
    return d;
}

// Whether the design calculates, over the whole diagram too, with no slip
// to warn of.
bool sound(const Design& d) {
    const VariantOutcome outcome = evaluate(d, '.');
    if (!outcome.loads || !plausibilityWarnings(outcome.input, '.').empty()) {
        return false;
    }
    try {
        calculateLoadDiagram(outcome.input);
    } catch (const CalculationError&) {
        return false;
    }
    return true;
}

// The Russian word of a choice that a table takes back: "бортовой", "ДП",
// "О", "да".
template <typename T, std::size_t N>
std::string_view tableWord(const Choice<T, N>& choice, T value) {
    const ChoiceSpelling<T>& s = spellingOf(choice, value);
    if (choiceFromText(choice, s.russian) == value) {
        return s.russian;
    }
    for (auto alias = s.aliases.rbegin(); alias != s.aliases.rend(); ++alias) {
        if (!alias->empty() && choiceFromText(choice, *alias) == value) {
            return *alias;
        }
    }
    return s.word;
}

} // namespace

std::vector<Design> makeVariants(std::size_t n, std::uint64_t seed) {
    Draw draw(seed);
    constexpr std::size_t pairs = classRanges.size() * 2;
    std::array<std::size_t, pairs> order{};
    std::vector<Design> designs;
    designs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i % pairs == 0) {
            for (std::size_t k = 0; k < pairs; ++k) {
                order[k] = k;
            }
            for (std::size_t k = pairs - 1; k > 0; --k) { // Fisher and Yates
                std::swap(order[k], order[draw.below(k + 1)]);
            }
        }
        const std::size_t pair = order[i % pairs];
        const ClassRanges& ship = classRanges[pair / 2];
        const RudderPlacement placement =
            pair % 2 == 0 ? RudderPlacement::Side : RudderPlacement::CentrePlane;
        // The ranges keep clear of every warning and fault; a draw that
        // met one all the same is drawn again rather than handed out.
        for (int attempt = 0;; ++attempt) {
            Design d = drawDesign(draw, ship, placement);
            if (sound(d)) {
                designs.push_back(std::move(d));
                break;
            }
            if (attempt == 1000) {
                throw std::logic_error("no sound variant drawn");
            }
        }
    }
    return designs;
}

void writeVariantsTable(std::ostream& out, const std::vector<Design>& designs, CsvDialect dialect) {
    const char d = dialect.delimiter;
    std::string text = "\xEF\xBB\xBF";
    text += "variant";
    for (const Field f : recordOrder) {
        text += d;
        text += fieldKey(f);
    }
    for (const std::string_view key :
         {placementChoice.key, shipClassChoice.key, aboveWaterChoice.key}) {
        text += d;
        text += key;
    }
    text += '\n';
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const Design& design = designs[i];
        text += std::to_string(i + 1);
        for (const Field f : recordOrder) {
            text += d;
            text += withDecimalSeparator(design.text(f), '.', dialect.decimalSeparator);
        }
        text += d;
        text += tableWord(placementChoice, design.placement);
        text += d;
        text += tableWord(shipClassChoice, design.shipClass);
        text += d;
        text += tableWord(aboveWaterChoice, design.aboveWater);
        text += '\n';
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace rudder::cli
