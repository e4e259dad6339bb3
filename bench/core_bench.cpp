// How long one press of "Вычислить" spends in the core: the fifteen parses,
// the calculation and the nine formats, each measured alone.

#include "example_inputs.h"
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
