#pragma once

#include "core/world_records.h"

#include <optional>

namespace vt {

/// Drives an actuator's rod for one sub-step of `h`: to `target` when given (a formula's value),
/// else by its rate; the limits apply, and the length never falls below 0.01. A target that is
/// not a finite number is ignored as an unreadable formula is, and the rate drives: a formula
/// that reads a body no longer there leaves the rod to its rate instead of snapping it short.
void advance_length_actuator(LengthActuator& actuator, float h,
                             std::optional<float> target = std::nullopt);

} // namespace vt
