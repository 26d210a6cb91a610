#pragma once

// The forces the engine applies itself before each world step, beyond springs: air drag, field
// forces, periodic driving, formula forces and force objects, formula-driven motors and length
// actuators, with the forces each source applied last.

#include "core/unit_conversion.h"
#include "core/world_records.h"

#include <box2d/box2d.h>

#include <cstddef>

namespace vt {

/// Builds the force sources of a freshly built world from its scene (internal units), after every
/// body and connection exists: drag, field, driven, formula and formula-motor records, the force
/// objects and the actuators' length formulas. Formulas read the world through scopes that see
/// `physics_time`, which must outlive `world`. Blank or unreadable formula text compiles to an
/// empty program, which acts as 0 (an actuator without a readable formula keeps its rate).
void build_force_sources(WorldRecords& world, const InternalUnits& units,
                         const double& physics_time);

/// Applies the sources of one sub-step at time `t` (internal), in this order: air drag, fluid
/// forces, field forces, driving forces, formula forces, force objects, formula motors and length
/// actuators; records what each applied in `world.last_forces`.
void apply_force_sources(WorldRecords& world, const InternalUnits& units, double t);

/// The periodic force A·sin(2π·f·t + φ)·(cos θ, sin θ) of `driving` at time `t`, all internal.
b2Vec2 driving_force_at(const doc::DrivingForce& driving, double t);

/// The air drag −(max(b, 0) + max(c, 0)·|v|)·v of `drag` on a body moving with `velocity`.
b2Vec2 air_drag_force(const DragBody& drag, b2Vec2 velocity);

/// The velocity body `index` (document order) is expected to have half-way through the coming
/// sub-step: v + (h/2)·(g·s + ΣF/m), ΣF its driving force (already that of the coming sub-step
/// once the sources have begun applying) and its last formula, drag and fluid forces, plus its
/// last field force when `with_field`. The present velocity for a body without mass.
b2Vec2 mid_step_velocity(const WorldRecords& world, std::size_t index, bool with_field);

/// The engine's forces of the last sub-step that act at body `index`'s centre of mass and need no
/// contact or connection to know: its driving force and own formula force and its last drag,
/// fluid and field forces, internal units; zero before the first sub-step or for an index out of
/// range. Pushes, the hand and force objects (which act at points) are not in it. This is the
/// force the stop-at-impact test and the accurate integrator take as known.
b2Vec2 known_engine_force(const WorldRecords& world, std::size_t index);

} // namespace vt
