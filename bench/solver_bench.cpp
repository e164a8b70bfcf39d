// Per-call cost of the solver and the plot layout, beside the floor that the
// solver cannot go below: the libm calls one solution still makes.
#include "bench/ratio_reporter.h"
#include "plot/plot_layout.h"
#include "solver/intercept.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

using namespace wakefin;

namespace {

constexpr std::size_t kCases = 64;

// Varied inputs so nothing is folded at compile time or hoisted out of the loop.
// A closing target without lead on a heading that is no axis: the solver
// then makes one arctangent and its square roots.
std::array<SolverInputs, kCases> MakeInputs() {
    std::array<SolverInputs, kCases> inputs{};
    for (std::size_t i = 0; i < kCases; ++i) {
        const int n = static_cast<int>(i);
        inputs[i] = {30 + n,      1000 + 37 * n,
                     200 + n,     10 + n % 7,
                     30 + n % 11, 0,
                     50,          n % 2 ? RangeUnit::Yards : RangeUnit::Meters};
    }
    return inputs;
}

// Called through a pointer the optimiser cannot see through, as the window
// calls it once per Enter: never fused with the loop around it.
Solution (*volatile g_solve)(const SolverInputs&) = SolveIntercept;

void BM_SolveIntercept(benchmark::State& state) {
    const auto inputs = MakeInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_solve(inputs[i++ % kCases]));
    }
}
BENCHMARK(BM_SolveIntercept);

std::array<double, kCases> FloorArguments() {
    std::array<double, kCases> arguments{};
    for (std::size_t i = 0; i < kCases; ++i) {
        arguments[i] = 0.1 + 0.013 * static_cast<double>(i);
    }
    return arguments;
}

// The solver's floor: the libm calls one solution still makes (the sines of
// whole degrees come from a table), the square roots of the discriminant, of
// the run and in the bearing, then the arctangent, each waiting for the one
// before, compiled with the solver's own floating-point flags.
void BM_LibmCallsLeft(benchmark::State& state) {
    const auto arguments = FloorArguments();
    std::size_t i = 0;
    for (auto _ : state) {
        double x = arguments[i++ % kCases];
        x = std::sqrt(x + 4.0);
        x = std::sqrt(x + 5.0);
        x = std::sqrt(x + 6.0);
        x = std::atan(x);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_LibmCallsLeft);

void BM_ComputePlotLayout(benchmark::State& state) {
    const auto inputs = MakeInputs();
    std::array<Solution, kCases> solutions{};
    for (std::size_t k = 0; k < kCases; ++k) {
        solutions[k] = SolveIntercept(inputs[k]);
    }
    const PixelRect frame{220, 14, 410, 195};
    std::size_t i = 0;
    for (auto _ : state) {
        const Solution& s = solutions[i++ % kCases];
        benchmark::DoNotOptimize(
            ComputePlotLayout(frame, s.targetNow, s.interceptPoint, s.targetAtIntercept));
    }
}
BENCHMARK(BM_ComputePlotLayout);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_SolveIntercept", "BM_LibmCallsLeft", 4.0);
    benchmark::Shutdown();
    return 0;
}
