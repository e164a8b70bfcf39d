#pragma once

// The benchmarks' reporter: each run's time kept by name, so a run can be printed as a ratio
// against its floor.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Console output as usual, plus the CPU time per iteration of every run kept
// by name, so a benchmark main can print how one run compares with another.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations > 0) {
                nanoseconds_[run.benchmark_name()] =
                    run.GetAdjustedCPUTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The build the figures come from, before them.
    bool ReportContext(const Context& context) override {
        std::printf("build: %s\n", WAKEFIN_BENCHMARK_BUILD);
        return ConsoleReporter::ReportContext(context);
    }

    // Whether a run of that name was reported (a filter may leave it out).
    bool Ran(const std::string& name) const { return nanoseconds_.count(name) != 0; }

    // Prints `name / floor` and the goal (none when `goal` is 0, for a ratio
    // kept as a diagnostic); silent when either run is missing.
    void PrintRatio(const std::string& name, const std::string& floor, double goal) const {
        const auto a = nanoseconds_.find(name);
        const auto b = nanoseconds_.find(floor);
        if (a == nanoseconds_.end() || b == nanoseconds_.end() || b->second <= 0.0) {
            return;
        }
        const double ratio = a->second / b->second;
        std::printf("%s: %.1f ns, floor %s: %.1f ns, ratio %.2f", name.c_str(), a->second,
                    floor.c_str(), b->second, ratio);
        if (goal > 0.0) {
            std::printf(" (goal <= %.2f)%s", goal, ratio <= goal ? "" : "  -- above goal");
        }
        std::printf("\n");
    }

private:
    std::map<std::string, double> nanoseconds_;
};
