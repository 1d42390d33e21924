/*
 * Collects each benchmark's time as the console table is printed, then divides the paired times.
 * RunWithRatios prints the ratios only after all runs have reported, since PrintRatios reads what
 * ReportRuns stored.
 */
#include "RatioReporter.h"

#include <cstdio>

RatioReporter::RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
    : _pairs(std::move(pairs)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Times are in each run's own unit, so both halves of a pair must share one. A repeated
        // name keeps its last time.
        _times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
}

void RatioReporter::PrintRatios() const {
    std::printf("\ngame tick / bare step of the same bodies\n");
    for (const auto& [tick, bare] : _pairs) {
        auto t = _times.find(tick);
        auto b = _times.find(bare);
        // A pair with a half filtered out on the command line is left out. Times of 30 and 12
        // print 2.50 x.
        if (t != _times.end() && b != _times.end() && b->second > 0.0) {
            std::printf("  %-18s %6.2f x\n", tick.c_str(), t->second / b->second);
        }
    }
}

int RunWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
