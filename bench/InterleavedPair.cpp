/*
 * Times two callables in turn within one benchmark loop, summing each side's CPU time separately
 * and publishing the means per iteration once the loop ends.
 */
#include "InterleavedPair.h"

#include "BenchGame.h"

void RunInterleaved(benchmark::State& state, const std::function<void()>& tick,
                    const std::function<void()>& bare) {
    double tickSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        tick();
        // One reading ends the first side and starts the second, so no gap goes uncounted.
        const double between = CpuSeconds();
        bare();
        const double end = CpuSeconds();
        tickSeconds += between - start;
        bareSeconds += end - between;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["tick_us"] = tickSeconds * 1e6 / steps;
    state.counters["bare_us"] = bareSeconds * 1e6 / steps;
    state.counters["tick/bare"] = bareSeconds > 0 ? tickSeconds / bareSeconds : 0;
    state.SetLabel(MachineLoad());
}
