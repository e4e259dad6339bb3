// How long one press of "Вычислить" spends in the core: the fifteen parses,
// the calculation and the nine formats, each measured alone; and the whole
// diagram over the rudder angle.

#include "example_inputs.h"
#include "load_diagram.h"
#include "number_text.h"
#include "rudder_loads.h"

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

void parseSingle(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rudder::parseSingle("123027,6", ','));
    }
}
BENCHMARK(parseSingle);

void formatSingle(benchmark::State& state) {
    const float value = -0.002914891f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rudder::formatSingle(value, ','));
    }
}
BENCHMARK(formatSingle);

} // namespace

BENCHMARK_MAIN();
