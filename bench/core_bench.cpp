// How long one press of "Вычислить" spends in the core: the fifteen parses
// (in their usual forms),
// the calculation and the nine formats, each measured alone; and the whole
// diagram over the rudder angle.

#include "core/load_diagram.h"
#include "core/number_text.h"
#include "core/rudder_loads.h"
#include "tests/example_inputs.h"

#include <benchmark/benchmark.h>

namespace {

void calculateLoads(benchmark::State& state) {
    const rudder::RudderInput input = rudder::testdata::firstExample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rudder::calculateLoads(input));
    }
}
BENCHMARK(calculateLoads);

// The whole diagram: the three cases at every angle, 95 points, with the
// largest moments and the balance angles.
void calculateLoadDiagram(benchmark::State& state) {
    const rudder::RudderInput input = rudder::testdata::firstExample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rudder::calculateLoadDiagram(input));
    }
}
BENCHMARK(calculateLoadDiagram);

// The forms a field or a table's cell holds: a plain decimal, a short
// fraction, and one with blanks and an exponent, which the fast path leaves
// to the general one.
void parseSingle(benchmark::State& state, const char* text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rudder::parseSingle(text, ','));
    }
}
BENCHMARK_CAPTURE(parseSingle, plain, "123027,6");
BENCHMARK_CAPTURE(parseSingle, short, "0,28");
BENCHMARK_CAPTURE(parseSingle, exponent, " -1,5e-3 ");

// An efficiency in per cent, read as a double.
void parsePercent(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rudder::parsePercent("97,5", ','));
    }
}
BENCHMARK(parsePercent);

void formatSingle(benchmark::State& state) {
    const float value = -0.002914891f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rudder::formatSingle(value, ','));
    }
}
BENCHMARK(formatSingle);

} // namespace

BENCHMARK_MAIN();
