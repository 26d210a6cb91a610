#pragma once

#include "core/world_records.h"

#include <box2d/box2d.h>

namespace vt {

/// Applies every explicit spring, damper and separator as forces at its anchors, and records
/// each one's force; replaces `memory` with this sub-step's velocities.
void apply_spring_forces(std::vector<SpringElement>& springs, SpringVelocityMemory& memory);

/// Applies every rotational spring's torque: τ = −k·((θA − θB) − θ₀) − c·(ωA − ωB) on A, −τ on B.
void apply_torsion_springs(std::vector<TorsionSpring>& springs);

} // namespace vt
