#pragma once

// A correctly rounded arctangent, the same to the bit on every platform.

#include "solver/sine.h"

namespace wakefin {

// atan(x) rounded to the nearest double, for every double (NaN for NaN), in
// plain double and integer arithmetic: the same bits from every compiler, C
// library and processor. The C libraries' own arctangents differ in the last
// bit from one another, and the compass bearing of every solution is one.
double RoundedArctangent(double x);

// lo <= RoundedArctangent(x) <= hi, for 0 <= x < kBoundedBelow, in a few
// dozen instructions where the rounded arctangent takes hundreds, and hi - lo
// about 2^-39 of it: for a caller that rounds the arctangent far more coarsely
// than a double's last place, and takes RoundedArctangent only where a
// rounding boundary lies between the two.
struct ArctangentBounds {
    double lo = 0.0;
    double hi = 0.0;
};
inline constexpr double kBoundedBelow = 0x1.08p+0; // 1 + 1/32
ArctangentBounds BoundRoundedArctangent(double x);

namespace arctangent_detail {

using sine_detail::DoubleDouble;

// Where the estimate below is used: outside, x itself or pi / 2 is the
// nearest double to atan(x).
inline constexpr double kSmallestEstimated = 0x1p-27;
inline constexpr double kLargestEstimated = 0x1p60;

// atan(x) as hi + lo (hi the sum rounded), for kSmallestEstimated <= x <
// kLargestEstimated: within 2^-83 of the exact value (the budget in the
// source), so within kEstimateError * hi.
DoubleDouble Estimate(double x);
inline constexpr double kEstimateError = 0x1p-80;

// atan(x) in plain doubles, for 0 <= x < kBoundedBelow: within kQuickError *
// atan(x) of it (the budget in the source).
double QuickArctangent(double x);
inline constexpr double kQuickError = 0x1p-43;

// Half the distance from a positive normal double to its neighbour above or
// below (a quarter of its last place below a power of two): how far the
// estimate may lie from `hi` on lo's side and still round to it.
double HalfSpacing(double value, bool upward);

// atan(k / 128) for k = 0..128, as the estimate reduces by it, to within
// 2^-103 of the value.
DoubleDouble TableEntry(int k);

// The nearest double to atan(x), for kSmallestEstimated <= x <
// kLargestEstimated, when it is `candidate` or its neighbour across the
// midpoint above it (`midpointAbove`) or below it: decided exactly, in
// integers, by which side of that midpoint atan(x) lies on.
double RoundAcrossMidpoint(double x, double candidate, bool midpointAbove);

// Which side of that midpoint (below pi / 2) atan(x) lies on, worked out with
// `fractionBits` bits (a multiple of 32): +1 above, -1 below, 0 when they do
// not tell.
int SideOfMidpoint(double x, double candidate, bool midpointAbove, int fractionBits);

} // namespace arctangent_detail

} // namespace wakefin
