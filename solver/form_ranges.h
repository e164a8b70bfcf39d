#pragma once

// The form: its typed values in the order the window shows them, the range
// each is taken in and what it holds at start-up. The dialog refuses a value
// outside its range; within them every answer is held to the exact meeting by
// the tests and the fuzzers, which draw their forms from here too.

#include "solver/intercept.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace wakefin {

struct ValueRange {
    std::int32_t low;
    std::int32_t high;
    constexpr bool Holds(std::int32_t value) const { return low <= value && value <= high; }
};

struct FormRanges {
    ValueRange bearing;       // degrees
    ValueRange distance;      // in the form's unit
    ValueRange heading;       // degrees
    ValueRange targetSpeed;   // knots
    ValueRange weaponSpeed;   // knots
    ValueRange leadDistance;  // in the form's unit
    ValueRange enablePercent; // of the run
};

inline constexpr FormRanges kFormRanges{
    .bearing = {0, 359},
    .distance = {100, 99999},
    .heading = {0, 359},
    .targetSpeed = {0, 999},
    .weaponSpeed = {0, 999},
    .leadDistance = {-99999, 99999},
    .enablePercent = {0, 100},
};

// One typed value of the form: the solver's input it becomes, the range the
// form takes it in, and what the window shows in it when it opens.
struct FormField {
    std::int32_t SolverInputs::*input;
    ValueRange range;
    std::int32_t startup;
};

// The typed values in the order of the form.
inline constexpr FormField kFormFields[] = {
    {&SolverInputs::bearing, kFormRanges.bearing, 0},
    {&SolverInputs::distance, kFormRanges.distance, 1000},
    {&SolverInputs::heading, kFormRanges.heading, 0},
    {&SolverInputs::targetSpeed, kFormRanges.targetSpeed, 0},
    {&SolverInputs::weaponSpeed, kFormRanges.weaponSpeed, 0},
    {&SolverInputs::leadDistance, kFormRanges.leadDistance, 0},
    {&SolverInputs::enablePercent, kFormRanges.enablePercent, 50},
};
inline constexpr std::size_t kFormFieldCount = std::size(kFormFields);

// The unit the window opens in.
inline constexpr RangeUnit kStartupUnit = RangeUnit::Yards;

} // namespace wakefin
