#pragma once

// The box a run's motion covers, to frame the view on before and after a run.

#include "core/lab.h"

#include <array>
#include <optional>

namespace vt::teaching {

/// [minX, minY, maxX, maxY] (m) of the places the dynamic bodies of `lab` take, each widened by
/// half the larger side of the body's outline box, its start place included. The places are the
/// recorded run's once one has been recorded (a frame after time 0 and samples); before that, a
/// hidden run of `duration_s` supplies them, and when that cannot run, the start places alone.
/// Empty when no dynamic body contributes.
std::optional<std::array<double, 4>> motion_bounds(const Lab& lab, double duration_s);

} // namespace vt::teaching
