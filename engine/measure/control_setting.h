#pragma once

#include "document/control_model.h"
#include "document/scene_model.h"

#include <optional>

namespace vt {

/// `scene` with the property of `control` set to `value` (in the control's unit), or empty when
/// nothing would change: a value that is not finite, a property that does not live on the
/// target, or a mass that cannot be set (the body's mass or the value not positive).
///
/// Mass scales the density by value / mass. Friction is at least 0 and raises a smaller static
/// friction with it. Elasticity is held within 0 … 1. Charge is stored in coulombs. Stiffness and
/// damping are at least 0, a natural length at least 0.01 m. Motor speed is stored as given; the
/// motor's effort is a linear motor's largest force, else the motor's torque. Gravity keeps its
/// direction (straight down when it has none) with a size of at least 0. A variable takes the
/// value.
std::optional<doc::SceneModel> set_control(const doc::SceneModel& scene,
                                           const doc::ControlModel& control, double value);

} // namespace vt
