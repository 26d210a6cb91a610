#pragma once

// The engine's own records kept beside the Box2D objects of one world: what Box2D does not do by
// itself (explicit springs, torsion springs, curved slots, length actuators, the other force
// sources and what each applied last) and what the adapter needs to read, break or remove a
// connection later.

#include "core/accurate_integration.h"
#include "core/contact_rules.h"
#include "core/field_regions.h"
#include "core/impact_records.h"
#include "core/stop_at_impact.h"
#include "core/world_coupling.h"
#include "core/world_formula.h"
#include "document/scene_model.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vt {

class LaboratoryRun;

/// A spring, damper or separator whose force the engine applies each sub-step.
struct SpringElement {
    std::size_t connection = 0; ///< document index
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    b2Vec2 local_anchor_a;  ///< in A's frame
    b2Vec2 local_anchor_b;  ///< in B's frame
    float rest_length = 0;  ///< L₀
    float stiffness = 0;    ///< k
    float damping = 0;      ///< c
    bool push_only = false; ///< a separator: pushes when compressed, nothing when stretched
    float last_force = 0;   ///< f of the last sub-step, positive when it pulls the ends together
};

/// A rotational spring whose torque the engine applies each sub-step.
struct TorsionSpring {
    std::size_t connection = 0;
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    b2Vec2 local_anchor_a;
    float stiffness = 0;   ///< k, per radian
    float damping = 0;     ///< c, per radian per time
    float rest_angle = 0;  ///< θA − θB at which no torque acts
    float last_torque = 0; ///< on A
};

/// The rope ends of a pulley and its ratio.
struct PulleyRecord {
    b2Vec2 ground_a;
    b2Vec2 ground_b;
    float ratio = 1;
    double tension_sum = 0; ///< rope tension summed over the sub-steps of the frame
    float tension = 0;      ///< mean over the last frame
};

/// One Box2D joint made for a connection.
struct JointRecord {
    b2Joint* joint = nullptr;
    std::size_t connection = 0;
    bool is_gear = false;
    bool is_axis_guide = false;
    std::optional<PulleyRecord> pulley;
    std::size_t gear_members[2] = {0, 0}; ///< the connections a gear couples
};

/// A pin running on a circular arc of the holder, kept by a rod (free slot) or a pin about the
/// arc's centre (keyed slot); the engine enforces a free slot's end stops.
struct CurvedSlot {
    std::size_t connection = 0;
    b2Body* holder = nullptr;
    b2Body* slider = nullptr;
    b2Vec2 local_centre; ///< in the holder's frame
    b2Vec2 local_pin;    ///< in the slider's frame
    float radius = 0;    ///< signed: positive with the centre to the left of the axis
    float start_angle = 0;
    std::optional<float> lower; ///< arc length from the start position
    std::optional<float> upper;
    bool keyed = false;
    float turn = 0; ///< angle run along the arc since the start, unwrapped
};

/// A rod whose length the engine drives.
struct LengthActuator {
    std::size_t connection = 0;
    b2DistanceJoint* rod = nullptr;
    float length = 0; ///< current
    float rate = 0;   ///< length per time
    std::optional<float> lower;
    std::optional<float> upper;
    float extension_speed = 0;
};

/// The length a formula gives an actuator, in place of its rate.
struct ActuatorFormula {
    std::size_t connection = 0;               ///< the actuator's document index
    std::unique_ptr<WorldFormulaScope> scope; ///< the formula's names, bodyA its own body
    formula::FormulaProgram formula;          ///< m
};

/// A moving body that the air slows: F = −(b + c·|v̂|)·v̂ at its centre of mass.
struct DragBody {
    std::size_t body = 0; ///< document index
    b2Body* handle = nullptr;
    float linear = 0;    ///< b, internal force·time/length; a negative value counts as 0
    float quadratic = 0; ///< c, internal force·time²/length²; a negative value counts as 0
};

/// A moving body the fluid regions may hold up and slow down.
struct FluidBody {
    std::size_t body = 0; ///< document index
    b2Body* handle = nullptr;
    std::vector<std::vector<PlaneVector>> pieces; ///< m, convex, in the body's own frame
};

/// A body of the fields: a charge, a gravitating mass, a conductor or a wire.
struct FieldBody {
    std::size_t body = 0; ///< document index
    b2Body* handle = nullptr;
    bool is_dynamic = false;
    double charge = 0;                          ///< C
    double gravitational_mass = 0;              ///< kg; 0 while universal gravitation is off
    bool is_probe = false;                      ///< feels the fields of others but makes none
    std::optional<InductionGeometry> conductor; ///< SI, about the centre of mass
    double resistance = 0;                      ///< Ω
    std::optional<doc::Wire> wire;
    InductionState induction;  ///< of the last sub-step, SI
    double induction_heat = 0; ///< J, the conductor's Joule heat since the run began
};

/// A body pushed by A·sin(2π·f·t + φ) along a fixed direction.
struct DrivenBody {
    std::size_t body = 0; ///< document index
    b2Body* handle = nullptr;
    doc::DrivingForce force; ///< internal units
};

/// A body's own formula force, at its centre of mass. An empty program (blank or unreadable
/// text) and a value that is not finite both act as 0.
struct FormulaBody {
    std::size_t body = 0; ///< document index, the formulas' own body
    b2Body* handle = nullptr;
    std::unique_ptr<WorldFormulaScope> scope;
    formula::FormulaProgram x;      ///< N
    formula::FormulaProgram y;      ///< N
    formula::FormulaProgram torque; ///< N·m
};

/// A force object of the document: formulas acting at a point fixed on a body.
struct PointForce {
    std::size_t force = 0; ///< index in the document's forces
    std::size_t body = 0;  ///< document index, the formulas' own body
    b2Body* handle = nullptr;
    b2Vec2 local_point; ///< in the body's frame
    std::unique_ptr<WorldFormulaScope> scope;
    formula::FormulaProgram x;      ///< N, along the scene's axes or the body's own
    formula::FormulaProgram y;      ///< N
    formula::FormulaProgram torque; ///< N·m
    bool turns_with_body = false;
};

/// A motor or linear motor whose speed (speed mode) or torque or force (torque mode) a formula
/// gives in place of its fixed value.
struct FormulaMotor {
    std::size_t connection = 0; ///< document index
    std::size_t body = 0;       ///< bodyA, the formula's own body
    b2Joint* joint = nullptr;   ///< revolute, or prismatic for a linear motor on a straight slot
    std::unique_ptr<WorldFormulaScope> scope;
    formula::FormulaProgram formula; ///< rad/s or m/s, N·m or N
    doc::MotorMode mode = doc::MotorMode::Speed;
    bool is_linear = false;
    float limit = 0; ///< largest torque (or force) in speed mode, internal units, as built
    std::optional<float> curve_radius; ///< internal length, signed, of a linear motor on an arc
};

/// A force applied at a point in the last sub-step; zero until one is applied (b2Vec2's own
/// constructor leaves its numbers unset).
struct AppliedForceAt {
    b2Vec2 point{0, 0}; ///< world
    b2Vec2 force{0, 0};
};

/// What the engine's own sources applied in the last sub-step, internal units. The per-body
/// lists hold one entry per document body, zero where a source does not act; they are empty
/// before the first sub-step.
struct LastForces {
    std::vector<b2Vec2> drag;
    std::vector<b2Vec2> fluid;    ///< buoyancy and drag of the fluid regions
    std::vector<b2Vec2> buoyancy; ///< the buoyancy alone
    std::vector<b2Vec2> field;
    std::vector<b2Vec2> driving;
    std::vector<b2Vec2> formula;              ///< the body's own formula force
    std::vector<float> formula_torque;        ///< the body's own formula torque
    std::vector<AppliedForceAt> point_forces; ///< one per `PointForce`, in the same order
};

/// A moving body with an impact mode: it sticks to, or passes through, what it hits.
struct ImpactBody {
    std::size_t body = 0; ///< document index
    doc::ImpactMode mode;
    std::set<const b2Body*> stuck_to;
    b2Vec2 last_centre;
    const b2Body* inside = nullptr; ///< the body it is passing through, if any
    b2Vec2 last_in_inside{0, 0};    ///< `last_centre` in the frame of `inside`
};

/// Where a connection is fixed on its two bodies, and what became of it.
struct ConnectionState {
    b2Body* a = nullptr; ///< the document's bodyA
    b2Body* b = nullptr; ///< the document's bodyB
    b2Vec2 local_anchor_a;
    b2Vec2 local_anchor_b;
    b2Joint* joint = nullptr; ///< its main Box2D joint, if it has one
    bool broken = false;
};

/// Velocities of the bodies of damped springs in the previous sub-step, from which the damping
/// term extrapolates half a step ahead.
using SpringVelocityMemory = std::unordered_map<const b2Body*, std::pair<b2Vec2, float>>;

/// A Box2D world with everything the engine keeps beside it, in internal units.
struct WorldRecords {
    doc::SceneModel scene; ///< in internal units
    // The rules outlive the world that calls them.
    std::unique_ptr<ContactRules> rules;
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> bodies; ///< one per document body
    std::unordered_map<doc::UniqueID, std::size_t> body_index;
    std::vector<ConnectionState> connections; ///< one per document connection
    std::vector<JointRecord> joints;
    std::vector<SpringElement> springs;
    std::vector<TorsionSpring> torsion_springs;
    std::vector<CurvedSlot> curved_slots;
    std::vector<LengthActuator> length_actuators;
    std::vector<ActuatorFormula> actuator_formulas;
    std::vector<DragBody> drag_bodies;
    std::vector<FluidBody> fluid_bodies;
    std::vector<FieldBody> field_bodies;
    std::vector<DrivenBody> driven_bodies;
    std::vector<FormulaBody> formula_bodies;
    std::vector<PointForce> point_forces;
    std::vector<FormulaMotor> formula_motors;
    LastForces last_forces;
    std::vector<std::size_t> school_points; ///< bodies that keep their orientation on a support
    std::vector<ImpactBody> impact_bodies;
    std::vector<b2Vec2> pre_step_velocities; ///< per body, before the last world step
    ImpactLog impacts;                       ///< each moving body's last impact
    StopCapture stop_capture; ///< moving bodies before the sub-step, for the stop-at-impact test
    /// Bodies the stop-at-impact test moved back to the impact in the present sub-step: the run
    /// stops there, so the accurate integrator keeps them where the test put them.
    std::set<std::size_t> moved_back;
    SpringVelocityMemory spring_memory;
    AccurateIntegration accurate;
    /// Bodies whose velocity or place the engine changed outside the accurate integrator since
    /// it last prepared: their groups restart from the world.
    std::set<std::size_t> kicked_bodies;
    double step = 1.0 / 960; ///< h, internal time
    /// Whether Box2D has solved the world once. Until then a joint's reaction reads its
    /// constraint directions, which Box2D sets only when it first solves them: the reactions read
    /// nothing before (every impulse is still zero).
    bool solved = false;
    /// The special laboratories' runs the simulation's formulas read ("[R].I > 0.5" in a stop
    /// condition), lent by the lab that owns them (`RigidBodyAdapter::lend_laboratories`). The
    /// lab advances them only when it records a frame, so the sub-steps of a frame read them as
    /// they stood at the last frame. Empty for an adapter no lab lent them to: the names read NaN.
    std::vector<const LaboratoryRun*> laboratories;
    /// The laboratories that move with this world (the particle liquid), made at load; dropped
    /// before the world they hold bodies of.
    std::vector<std::unique_ptr<WorldCoupling>> couplings;
};

} // namespace vt
