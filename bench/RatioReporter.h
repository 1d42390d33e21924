#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

/// Prints the usual table, then the cost of each game tick over the bare step of its bodies.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    /// Pairs of benchmark names: the game's tick, then the bare step it is measured against.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs);

    void ReportRuns(const std::vector<Run>& runs) override;

    void PrintRatios() const;

  private:
    std::vector<std::pair<std::string, std::string>> _pairs;
    std::map<std::string, double> _times;
};

/// Runs the benchmarks named on the command line and prints the ratios of `pairs` after them.
int RunWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs);
