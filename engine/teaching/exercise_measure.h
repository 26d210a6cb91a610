#pragma once

#include "document/exercise.h"

namespace vt {
class Lab;
}

namespace vt::teaching {

/// The number `exercise` measures in the recorded run of `lab`: its quantity (a name outside the
/// catalogue counts as "Time") over the body's trace, made one number by its statistic; NaN when
/// there is no such body, no trace, or the statistic has no result. An id that is a circuit
/// part's (and no body's) is measured on the part's graph samples: "Voltage V", "Current I",
/// "Power P" and "Time"; any other quantity of a part is NaN, as is its first contact.
double measure_exercise(const Lab& lab, const doc::Exercise& exercise);

} // namespace vt::teaching
