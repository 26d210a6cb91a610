#pragma once

#include "base/result.h"
#include "core/world_records.h"

#include <cstddef>

namespace vt {

/// Builds document connection `index` of `world.scene` into the world and its records, after
/// all bodies exist. Gears are left to `build_gear`. Fails (WorldNotBuilt) with "Body not
/// found: " and the id, or the kind's own text ("Failed to create pin joint", "A pulley needs a
/// wheel", ...).
Status build_connection(WorldRecords& world, std::size_t index);

/// Builds gear connection `index` once every other connection exists. A gear whose members
/// cannot be paired (two sliding joints, a slot, a curved member, a member that was not built,
/// a member body that does not move) is skipped without an error.
void build_gear(WorldRecords& world, std::size_t index);

/// Where the rope of a pulley leaves its wheel towards each anchor.
struct PulleyGround {
    b2Vec2 a;
    b2Vec2 b;
};

/// The tangent points of a rope from `anchor_a` and `anchor_b` over a wheel of `radius` at
/// `centre`, each on the outer side of the wheel.
PulleyGround pulley_ground(b2Vec2 centre, float radius, b2Vec2 anchor_a, b2Vec2 anchor_b);

/// A motor as Box2D runs it: the speed it holds and the most torque (or force) it may use.
struct MotorSetting {
    float speed = 0; ///< rad/s, or length/s for a sliding motor
    float limit = 0; ///< N·m, or N for a sliding motor
};

/// The setting of a motor, actuator or slot motor of the document: in speed mode its speed and
/// the size of its effort; in torque mode a speed it never reaches, in the direction the effort
/// pushes. On a curved slot both turn about the arc's centre.
MotorSetting motor_setting(const doc::JointModel& j);

/// Whether a spring between bodies of these inverse masses (summed over the moving ones) is
/// integrated stably by explicit forces at step `h`.
bool explicit_spring_is_stable(float stiffness, float damping, float inverse_mass, float h);

} // namespace vt
