// Any seven 32-bit values, either unit: a valid solution is one the weapon
// reaches, with an angle, a time text and a finite point.
#include "fuzz/solver_checks.h"

using namespace wakefin;
using namespace solver_checks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const SolverInputs inputs = TakeInputs(in);
    CheckSolution(inputs, SolveIntercept(inputs));
    return 0;
}
