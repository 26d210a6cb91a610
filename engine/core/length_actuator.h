#pragma once

#include "core/world_records.h"

#include <optional>

namespace vt {

/// Drives an actuator's rod for one sub-step of `h`: to `target` when given (a formula's value),
/// else by its rate; the limits apply, and the length never falls below 0.01.
void advance_length_actuator(LengthActuator& actuator, float h,
                             std::optional<float> target = std::nullopt);

} // namespace vt
