#pragma once

// Start velocities set by dragging, rounded to values a class can read.

#include <array>

namespace vt::editing {

/// The velocity (vx, vy) of `speed` (m/s) rounded to the nearest 0.5 (negative speeds count as 0)
/// along `angle` (rad) snapped to a multiple of 15° or to one of 30°, 37°, 45°, 53°, 60° in any
/// quadrant when one lies within 3°, otherwise to the nearest whole degree.
std::array<double, 2> snapped_velocity(double speed, double angle);

} // namespace vt::editing
