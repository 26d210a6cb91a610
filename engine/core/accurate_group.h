#pragma once

#include "core/dormand_prince.h"
#include "core/plane_vector.h"
#include "document/field_region.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace vt {

/// A periodic force A·sin(2π·f·t + φ) along a fixed direction.
struct AccurateDriving {
    double amplitude = 0; ///< force units
    double frequency = 0; ///< 1/time units
    double angle = 0;     ///< rad, direction of the force
    double phase = 0;     ///< rad
};

/// One body of a group as the derivative sees it; all values in internal units unless noted.
struct AccurateBody {
    double mass = 0;    ///< mass units; ≤ 0 takes no linear acceleration
    double inertia = 0; ///< mass·length², about the centre of mass; ≤ 0 takes no torque
    bool fixed_rotation = false;
    PlaneVector local_center;  ///< length, the centre of mass in the body's frame
    PlaneVector gravity;       ///< length/time², world gravity × the body's gravity scale
    PlaneVector other_force;   ///< force units, the sub-step's remaining engine forces, constant
    double other_torque = 0;   ///< force·length, likewise
    double drag_linear = 0;    ///< force·time/length; negative counts as 0
    double drag_quadratic = 0; ///< force·time²/length²; negative counts as 0
    std::optional<AccurateDriving> driving;
    double charge = 0;             ///< C (SI); 0 takes no part in Coulomb forces
    double gravitational_mass = 0; ///< kg (SI); ≤ 0 takes no part in gravitation
    bool is_probe = false;         ///< feels fields but exerts none
    /// Unit vector of the axis guide the body slides on, if any: its linear acceleration is
    /// projected on the axis and it takes no angular acceleration (the guide holds its angle).
    std::optional<PlaneVector> guide_axis;
};

/// An explicit spring between two bodies of the group (indices into the group's bodies), or
/// between a body of the group and a fixed point.
struct AccurateSpring {
    /// The end index of an end fixed in the world: its anchor is then a world point.
    static constexpr std::size_t fixed_end = static_cast<std::size_t>(-1);

    std::size_t body_a = 0;
    std::size_t body_b = 0;
    PlaneVector local_anchor_a; ///< length, in body A's frame (from its origin), or world
    PlaneVector local_anchor_b; ///< length, in body B's frame (from its origin), or world
    double stiffness = 0;       ///< force/length
    double damping = 0;         ///< force·time/length
    double rest_length = 0;     ///< length
    bool push_only = false;     ///< a separator: pushes while shorter than its rest length only
};

/// A field body outside the group (static, or left to the world), fixed during the sub-step.
struct FieldSource {
    PlaneVector position;          ///< length, internal units
    double charge = 0;             ///< C
    double gravitational_mass = 0; ///< kg
};

/// Constants of the body-to-body fields. Positions are turned into metres before the SI laws
/// apply, and the forces back into internal force units.
struct FieldSettings {
    bool coulomb = false;              ///< charges act on each other
    double gravitational_constant = 0; ///< N·m²/kg²; 0: no universal gravitation
    double length_unit_m = 1;          ///< metres per internal length unit
    double force_unit_n = 1;           ///< newtons per internal force unit
    double speed_unit_ms = 1;          ///< metres per second per internal speed unit
};

/// Everything the derivative of a group needs, held constant over one sub-step.
struct AccurateGroupModel {
    std::vector<AccurateBody> bodies;
    std::vector<AccurateSpring> springs;
    std::vector<FieldSource> field_sources;
    FieldSettings fields;
    /// The field regions (SI, metres), which push the group's charges at their stage positions
    /// and velocities; they must outlive the model's use.
    std::span<const doc::FieldRegion> regions;
};

/// Values per body in a group state: x, y of the centre of mass, angle, vx, vy, ω.
inline constexpr std::size_t accurate_state_size = 6;

/// A body as the world holds it, with the world's velocity half a step behind the position.
struct WorldBodyState {
    PlaneVector center;          ///< length, centre of mass
    double angle = 0;            ///< rad
    PlaneVector velocity;        ///< length/time
    double angular_velocity = 0; ///< rad/time
};

/// What the world is given back for a body after an accurate sub-step.
struct WorldBodyWrite {
    PlaneVector origin;          ///< length, the body's origin (from the centre of mass and angle)
    double angle = 0;            ///< rad
    PlaneVector velocity;        ///< length/time, half a step behind the position again
    double angular_velocity = 0; ///< rad/time
};

/// Writes d(state)/dt of the group at time t into `derivative`. Both spans hold
/// `accurate_state_size` values per body, in the order of `model.bodies`.
void accurate_derivative(const AccurateGroupModel& model, double t, std::span<const double> state,
                         std::span<double> derivative);

/// Makes the group's state from the world at time t, turning each half-step-behind velocity
/// into the velocity at the position's time: v + (h/2)·a and ω + (h/2)·α, with a, α the
/// group's derivative at the world state; a guided body's velocity is projected on its axis.
void prepare_accurate_state(const AccurateGroupModel& model, double t, double h,
                            std::span<const WorldBodyState> world, std::span<double> state);

/// The outcome of integrating a group over one sub-step.
struct AccurateStepResult {
    DormandPrinceResult integration;
    std::vector<double> final_derivative; ///< the derivative at the final state
};

/// Advances the group's `state` from t0 over h, starting from the carried step size (≤ 0: none).
/// When `integration.completed` is false the state fell short of h and should not be written.
AccurateStepResult advance_accurate_group(const AccurateGroupModel& model, double t0, double h,
                                          std::span<double> state, double carried_step,
                                          DormandPrinceWorkspace& workspace);

/// The world values of body `index` after a sub-step of h: pose from the state, velocities
/// state − (h/2) × the final acceleration, so that the world again runs half a step behind.
WorldBodyWrite accurate_write_back(const AccurateGroupModel& model, std::size_t index, double h,
                                   std::span<const double> state,
                                   std::span<const double> final_derivative);

} // namespace vt
