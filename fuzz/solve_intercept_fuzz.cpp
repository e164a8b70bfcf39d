// Any seven 32-bit values, either unit: a valid solution has an angle, a time
// text and a finite point within the limits; within the form's ranges every
// answer is the exact earliest meeting as the form shows it.
#include "fuzz/solver_checks.h"

using namespace wakefin;
using namespace solver_checks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const SolverInputs inputs = TakeInputs(in);
    CheckAgainstTheExactMeeting(inputs, SolveIntercept(inputs));
    return 0;
}
