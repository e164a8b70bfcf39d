// Per-call cost of the solver and the plot layout, beside the floors that the
// solver cannot go below: the libm calls one solution still makes, and the
// whole chain of operations one solution is made of, written straight.
#include "bench/ratio_reporter.h"
#include "plot/plot_layout.h"
#include "solver/arctangent.h"
#include "solver/intercept.h"
#include "solver/sine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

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

// The solver's floor: the calls one solution still makes (the sines of
// whole degrees come from a table), libm's square roots of the discriminant,
// of the run and in the bearing, then the arctangent (our own: no C library's
// is rounded to the nearest everywhere), each waiting for the one before,
// compiled with the solver's own floating-point flags.
void BM_LibmCallsLeft(benchmark::State& state) {
    const auto arguments = FloorArguments();
    std::size_t i = 0;
    for (auto _ : state) {
        double x = arguments[i++ % kCases];
        x = std::sqrt(x + 4.0);
        x = std::sqrt(x + 5.0);
        x = std::sqrt(x + 6.0);
        x = RoundedArctangent(x);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_LibmCallsLeft);

// The arithmetic of one solution as one straight chain: the same operations
// in the same order, each rounded on its own, for the ordinary case the
// inputs above take (bearings and headings off the axes, a closing target,
// no lead), without the solver's checks, structures or string. Its answers
// are checked against the solver's before it is timed: the least the solver
// can cost while it computes what it computes, operation by operation.
struct ChainAnswer {
    std::int32_t angle;
    std::int32_t run;
    char time[16];
    std::size_t timeLength;
};

struct Sines {
    double east[360];
    double north[360];
    Sines() {
        const double q = RoundedSine(kQuarterTurn);
        for (int degrees = 0; degrees < 360; ++degrees) {
            east[degrees] = RoundedSine(degrees * kDegreesToRadians) / q;
            north[degrees] = RoundedSine((90 - degrees) * kDegreesToRadians) / q;
        }
    }
};

std::int32_t Round(double value) {
    return static_cast<std::int32_t>(value < 0.0 ? value - 0.5 : value + 0.5);
}

ChainAnswer ArithmeticChain(const SolverInputs& in, const Sines& sines) {
    const bool yards = in.unit == RangeUnit::Yards;
    const std::int32_t range =
        yards ? static_cast<std::int32_t>(in.distance * kYardsToMeters + 0.5) : in.distance;
    const double px = Round(range * sines.east[in.bearing]);
    const double py = Round(range * sines.north[in.bearing]);
    const auto speed = static_cast<std::int32_t>((in.targetSpeed * kKilometersPerNauticalMile) *
                                                 kMetersPerMinutePerKmh);
    const double vx = Round(speed * sines.east[in.heading]);
    const double vy = Round(speed * sines.north[in.heading]);
    const double w = (in.weaponSpeed * kKilometersPerNauticalMile) * kMetersPerMinutePerKmh;
    const double a = (vy * vy + vx * vx) - w * w;
    const double b = (py * vy + px * vx) * 2.0;
    const double c = py * py + px * px;
    const double s = std::sqrt(b * b - (c * a) * 4.0);
    const double t1 = (-b + s) / (a + a);
    const double t2 = (-b - s) / (a + a);
    const double t = t1 >= 0.0 ? ((t2 < 0.0 || t1 < t2) ? t1 : t2) : t2;
    const double x = px + vx * t;
    const double y = py + vy * t;
    const double h = std::sqrt(x * x + y * y);
    const double legX = std::fabs(x);
    const double legY = std::fabs(y);
    const double half = ((h + legY) + legX) * 0.5;
    const double r = std::sqrt((((half - h) * (half - legY)) * (half - legX)) / half);
    const double angle = 2.0 * RoundedArctangent(r / (half - legX)) * kRadiansToDegrees;
    const double bearing = x > 0.0   ? (y > 0.0 ? angle : (90.0 - angle) + 90.0)
                           : y < 0.0 ? angle + 180.0
                                     : (90.0 - angle) + 270.0;
    ChainAnswer answer{};
    answer.angle = static_cast<std::int32_t>(bearing + 0.5) % 360;
    const double whole = std::floor(t);
    const auto seconds = static_cast<std::int32_t>((t - whole) * 60.0);
    char* end = std::to_chars(answer.time, answer.time + 11, static_cast<std::int32_t>(whole)).ptr;
    *end++ = ':';
    *end++ = static_cast<char>('0' + seconds / 10);
    *end++ = static_cast<char>('0' + seconds % 10);
    answer.timeLength = static_cast<std::size_t>(end - answer.time);
    const double meters = (h * in.enablePercent) * 0.01;
    answer.run = yards ? static_cast<std::int32_t>(meters * kMetersToYards + 0.5)
                       : static_cast<std::int32_t>(meters);
    return answer;
}

ChainAnswer (*volatile g_chain)(const SolverInputs&, const Sines&) = ArithmeticChain;

void BM_ArithmeticChain(benchmark::State& state) {
    const auto inputs = MakeInputs();
    const Sines sines;
    for (const SolverInputs& in : inputs) {
        const Solution solution = SolveIntercept(in);
        const ChainAnswer answer = ArithmeticChain(in, sines);
        if (!solution.valid || answer.angle != solution.interceptAngle ||
            answer.run != solution.runToEnable ||
            std::string(answer.time, answer.timeLength) != solution.timeText) {
            state.SkipWithError("the chain does not give the solver's answers");
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_chain(inputs[i++ % kCases], sines));
    }
}
BENCHMARK(BM_ArithmeticChain);

// The latency of each kind of operation on the chain, each waiting for the
// one before (with one addition each, to keep the values in range): what
// the chain above is made of, operation by operation.
template <class Step> void OperationLatency(benchmark::State& state, Step step) {
    double x = 0.5;
    for (auto _ : state) {
        x = step(x);
        benchmark::DoNotOptimize(x);
    }
}
void BM_LatencySquareRoot(benchmark::State& state) {
    OperationLatency(state, [](double x) { return std::sqrt(x + 1.0); });
}
void BM_LatencyDivision(benchmark::State& state) {
    OperationLatency(state, [](double x) { return 1.0 / (x + 1.0); });
}
void BM_LatencyArctangent(benchmark::State& state) {
    OperationLatency(state, [](double x) { return std::atan(x + 0.5); });
}
// The solver's own, rounded to the nearest.
void BM_LatencyRoundedArctangent(benchmark::State& state) {
    OperationLatency(state, [](double x) { return RoundedArctangent(x + 0.5); });
}
void BM_LatencyMultiplyAdd(benchmark::State& state) {
    OperationLatency(state, [](double x) { return x * 0.5 + 0.25; });
}
void BM_LatencyTruncation(benchmark::State& state) {
    OperationLatency(
        state, [](double x) { return static_cast<double>(static_cast<int>(x + 3.0)) * 0.25; });
}
BENCHMARK(BM_LatencySquareRoot);
BENCHMARK(BM_LatencyDivision);
BENCHMARK(BM_LatencyArctangent);
BENCHMARK(BM_LatencyRoundedArctangent);
BENCHMARK(BM_LatencyMultiplyAdd);
BENCHMARK(BM_LatencyTruncation);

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
    // What the solution's arithmetic costs by itself, and the solver beside it.
    reporter.PrintRatio("BM_ArithmeticChain", "BM_LibmCallsLeft", 0.0);
    reporter.PrintRatio("BM_SolveIntercept", "BM_ArithmeticChain", 0.0);
    benchmark::Shutdown();
    return 0;
}
