#pragma once

#include "document/exercise.h"

namespace vt {
class Lab;
}

namespace vt::teaching {

/// The number `exercise` measures in the recorded run of `lab`: its quantity (a name outside the
/// catalogue counts as "Time") over the body's trace, made one number by its statistic; NaN when
/// there is no such body, no trace, or the statistic has no result.
double measure_exercise(const Lab& lab, const doc::Exercise& exercise);

} // namespace vt::teaching
