#pragma once

#include "document/values.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vt {

using doc::UniqueID;
using doc::Vector2;

/// A body's latest impact: when it hit, how fast, what, and its velocity either side.
struct ImpactRecord {
    double time = 0;                        ///< s, run time of the impact
    float speed = 0;                        ///< m/s, relative normal speed at the impact
    UniqueID other_body;                    ///< the body it hit
    std::optional<Vector2> velocity_before; ///< m/s, at the impact time
    std::optional<Vector2> velocity_after;  ///< m/s, after the sub-step following the impact
};

/// Electromagnetic induction in a conductor moving through a magnetic region.
struct InductionReadout {
    double emf = 0;             ///< V
    double current = 0;         ///< A
    std::optional<double> flux; ///< Wb
    Vector2 force;              ///< N
    double heat = 0;            ///< J, accumulated
};

/// A contact between a body and another, with the forces the other exerts on it.
struct ContactForce {
    UniqueID other;
    Vector2 normal_force;         ///< N
    Vector2 friction_force;       ///< N
    std::optional<Vector2> point; ///< m
};

/// One simulated body in one frame.
struct BodySnapshot {
    UniqueID id;
    doc::Transform transform;   ///< m, rad
    Vector2 velocity;           ///< m/s
    float angular_velocity = 0; ///< rad/s
    bool is_awake = true;
    double inertia = 0;             ///< kg·m² about the centre of mass
    Vector2 support_normal_force;   ///< N, summed over the supports
    Vector2 support_traction_force; ///< N, friction summed over the supports
    Vector2 acceleration;           ///< m/s²
    Vector2 world_center;           ///< m, centre of mass
    Vector2 solver_velocity;        ///< m/s, as the solver left it
    Vector2 applied_force;          ///< N, pushes
    std::optional<ImpactRecord> last_impact;
    Vector2 drag_force;  ///< N
    Vector2 field_force; ///< N
    std::optional<InductionReadout> induction;
    Vector2 buoyancy; ///< N
    std::vector<ContactForce> contacts;
};

/// One connection in one frame; the optional readings exist for the kinds that have them.
struct JointSnapshot {
    UniqueID id;
    Vector2 anchor_a;                   ///< m, world
    Vector2 anchor_b;                   ///< m, world
    Vector2 reaction_force;             ///< N
    double reaction_torque = 0;         ///< N·m
    std::optional<Vector2> force_on_a;  ///< N
    std::optional<double> motor_torque; ///< N·m
    std::optional<double> angle;        ///< rad
    std::optional<double> tension;      ///< N
    std::optional<double> translation;  ///< m
    std::optional<double> slide_speed;  ///< m/s
    std::optional<double> motor_force;  ///< N
};

/// Where the hand holds a body and how hard it pulls.
struct HandReading {
    UniqueID body;
    Vector2 grab_point; ///< m
    Vector2 target;     ///< m
    Vector2 force;      ///< N
};

/// A formula or point force applied in the last step, with its point of application.
struct AppliedPointForce {
    Vector2 point; ///< m
    Vector2 force; ///< N
};

/// The particle liquid in one frame.
struct LiquidFrame {
    std::vector<float> positions;        ///< m, x and y of each particle in turn
    std::vector<std::uint8_t> kinds;     ///< material index of each particle
    float spacing = 0;                   ///< m, S of the resolution
    std::vector<UniqueID> open_taps;     ///< ids of the taps pouring
    std::map<UniqueID, float> submerged; ///< body id to the fraction of it under the liquid
    /// Per material index: the fastest rightward speed among its particles (m/s, 0 for none) and
    /// how many of them are wet.
    std::array<float, 4> fastest_x{};
    std::array<std::uint32_t, 4> wet{};
};

struct PhysicsSnapshot;

/// The memory a snapshot holds, bytes, counting its lists and its heap-held texts; used to keep
/// the recorded history within its budget.
std::size_t approximate_bytes(const PhysicsSnapshot& snapshot);

/// A copy of `snapshot` as the recorded history keeps it: without the bodies' lists of contacts
/// (their summed support forces stay) and without the liquid frame.
PhysicsSnapshot recorded_copy(const PhysicsSnapshot& snapshot);

/// One frame of the rigid-body world: what every reader of the run uses.
struct PhysicsSnapshot {
    double timestamp = 0;              ///< s, run time of the frame
    std::vector<BodySnapshot> bodies;  ///< one per simulated body, in document order
    std::vector<JointSnapshot> joints; ///< one per simulated connection
    double physics_time = 0;           ///< s, time integrated by the world
    std::map<UniqueID, AppliedPointForce> forces;
    std::set<UniqueID> broken_joints;
    std::set<UniqueID> removed_bodies;
    std::optional<HandReading> hand;
    std::optional<LiquidFrame> liquid;
};

} // namespace vt
