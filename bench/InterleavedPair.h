#pragma once

#include <benchmark/benchmark.h>

#include <functional>

/// Runs `tick` and then `bare` once for every iteration of state, timing each by this thread's
/// CPU time, and reports the microseconds of each a step and their ratio as counters. Taking
/// turns step by step puts a burst of load on the machine on both sides alike, and CPU time
/// leaves out the time the thread waited for a core.
void RunInterleaved(benchmark::State& state, const std::function<void()>& tick,
                    const std::function<void()>& bare);
