// Per-call cost of the solver and the plot layout, beside the floor that the
// solver cannot go below: the libm calls one solution needs.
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
// then makes four sines, one arctangent and four square roots.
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

// The libm calls the formulas name for one solution, in their order: two
// sines for the target's position, two for its velocity, the square root of
// the discriminant, two in the bearing with its arctangent, one for the run.
// Each call waits for the one before. This is the floor the goal is set
// against; the solver now takes the sines of whole degrees from a table.
void BM_LibmFloor(benchmark::State& state) {
    const auto arguments = FloorArguments();
    std::size_t i = 0;
    for (auto _ : state) {
        double x = arguments[i++ % kCases];
        x = std::sin(x) + std::sin(x + 1.0);
        x = std::sin(x + 2.0) + std::sin(x + 3.0);
        x = std::sqrt(x + 4.0);
        x = std::sqrt(x + 5.0);
        x = std::sqrt(x + 6.0);
        x = std::atan(x);
        x = std::sqrt(x + 7.0);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_LibmFloor);

// What one solution still calls: the square roots of the discriminant, of
// the run and in the bearing, then the arctangent, each waiting for the one
// before. A diagnostic: the sines that left the solver are not in it.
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

// The same nine calls with nothing waiting for anything: what the CPU reaches when
// it overlaps them, a floor no serial computation can reach.
void BM_LibmFloorIndependent(benchmark::State& state) {
    const auto arguments = FloorArguments();
    std::size_t i = 0;
    for (auto _ : state) {
        const double x = arguments[i++ % kCases];
        double sum = std::sin(x) + std::sin(x + 1.0) + std::sin(x + 2.0) + std::sin(x + 3.0);
        sum += std::atan(x);
        sum += std::sqrt(x + 4.0) + std::sqrt(x + 5.0) + std::sqrt(x + 6.0) + std::sqrt(x + 7.0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LibmFloorIndependent);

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
    reporter.PrintRatio("BM_SolveIntercept", "BM_LibmFloor", 1.6);
    reporter.PrintRatio("BM_SolveIntercept", "BM_LibmFloorIndependent", 0.0);
    reporter.PrintRatio("BM_SolveIntercept", "BM_LibmCallsLeft", 0.0);
    benchmark::Shutdown();
    return 0;
}
