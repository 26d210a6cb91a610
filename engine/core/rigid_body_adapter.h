#pragma once

#include "base/result.h"
#include "core/physics_snapshot.h"
#include "core/unit_conversion.h"
#include "core/world_coupling.h"
#include "core/world_formula.h"
#include "document/scene_model.h"

#include <box2d/b2_math.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class b2Contact;

namespace vt {

class LaboratoryRun;
struct WorldRecords;
struct ImpactEvent;

/// Which bodies of `scene` school physics runs as material points (not turning, touching at one
/// point): moving bodies other than circles, built-up or strip bodies, and bodies that a
/// turning connection holds. All false when school physics is off.
std::vector<bool> school_points_of(const doc::SceneModel& scene);

/// What a load does with the run's first sub-step.
enum class StartStep {
    /// Runs it at once in the world itself, so that the start frame shows the contact forces,
    /// support forces and accelerations it solves; the first frame goes on from there.
    Solved,
    /// Leaves it to the first frame: until then the world itself stays in its start state, for
    /// readers of the world rather than of its frames, and the start frame shows no contact
    /// forces (bodies in free flight still show their accelerations).
    Deferred,
};

/// The simulation of one installed document: a Box2D world built from it, the engine's own
/// records beside it, and the clock that pays each display frame in fixed sub-steps. A fresh
/// adapter is made for every install; until a load succeeds there is no world, no snapshot, and
/// stepping does nothing.
class RigidBodyAdapter {
public:
    /// Frames a time unit is shown in; a frame's duration is the time unit over this number
    /// times the frame divisor.
    static constexpr double frame_rate = 120;

    RigidBodyAdapter();
    ~RigidBodyAdapter();
    RigidBodyAdapter(const RigidBodyAdapter&) = delete;
    RigidBodyAdapter& operator=(const RigidBodyAdapter&) = delete;

    /// Lets the laboratories that move with the world (`WorldCouplingSource`) couple into every
    /// world later loads build. The sources must outlive the adapter's worlds.
    void lend_coupling_sources(std::vector<const WorldCouplingSource*> sources) {
        coupling_sources_ = std::move(sources);
    }

    /// The coupling of kind `kind` in the present world; null without one.
    WorldCoupling* coupling(LaboratoryKind kind);
    const WorldCoupling* coupling(LaboratoryKind kind) const;

    /// Builds the world of `scene`. Fails (ErrorCode::WorldNotBuilt) with the load error text,
    /// e.g. "Body not found: " and the id a connection names, "Invalid shape configuration",
    /// "A pulley needs a wheel"; on failure the adapter holds no world. The start frame is read
    /// before the first sub-step, which `start` runs at once or leaves to the first frame.
    Status load(const doc::SceneModel& scene, StartStep start = StartStep::Solved);

    /// Runs the first sub-step of a load that deferred it, as a solved load does, and shows its
    /// contact forces in the start frame. Does nothing once a sub-step has run.
    void solve_start();

    /// Whether the first sub-step was run at load and no frame has run since: the world is one
    /// sub-step ahead of the start frame, and the first frame owes it one sub-step less.
    bool start_solved_ahead() const { return solved_start_.has_value(); }

    /// Advances the world by one display frame of `frame_duration_s` document seconds, in whole
    /// sub-steps; time short of a sub-step stays owed to the next frame. Does nothing without a
    /// world.
    void step(double frame_duration_s);

    /// The current frame in document units; empty before a successful load.
    const std::optional<PhysicsSnapshot>& snapshot() const { return snapshot_; }

    bool loaded() const { return snapshot_.has_value(); }

    /// Whether the run reached its stop condition since the last call; clears the request.
    bool take_stop_request();

    /// The sub-step length in internal time units: 1/960, or 1/480 with more than 20 moving
    /// bodies; 0 without a world.
    double step_size() const;

    /// Simulated time in internal units: that of the world itself, one sub-step past the start
    /// frame while the start is solved ahead.
    double physics_time() const { return physics_time_; }

    /// Time owed to the world but not yet stepped, internal units.
    double owed_time() const { return accumulated_time_; }

    /// Sub-steps run since the load, a start solved ahead included.
    std::size_t sub_steps() const { return sub_steps_; }

    /// Box2D worlds this adapter has built: one for each load that got as far as a world.
    std::size_t worlds_built() const { return worlds_built_; }

    /// Destroys connection `index` of the document (a gear coupling it first) and drops its
    /// records. False when there is no such connection or it is already broken.
    bool break_connection(std::size_t index);

    /// Takes body `index` out of the simulation with every connection attached to it. False
    /// when there is no such body or it is already removed.
    bool remove_body(std::size_t index);

    /// Stops body `index` and fixes it where it stands. False when there is no such body.
    bool freeze_body(std::size_t index);

    /// Gives the running world the values of `document` that controls set (masses, frictions,
    /// elasticities, gravity, variables, springs and motors), keeping the run. False, with the
    /// world untouched, when `document` differs from the loaded one in anything else, or while
    /// the start is solved ahead (the sub-step already run would not have seen the change).
    bool apply_live(const doc::SceneModel& document);

    /// The hand takes body `index` by the point `local_point` (m, in the body's frame) and pulls
    /// it towards `target` (m, world) with at most `max_force` (N) in every sub-step. False, and
    /// the hand lets go, when `index` is not a dynamic body.
    bool take_with_hand(std::size_t index, Vector2 local_point, Vector2 target, double max_force);

    /// The hand lets go of whatever it holds.
    void let_go();

    /// Pushes body `index` steadily with `force` (N); for `duration` s when it is above 0, else
    /// until changed. A zero force removes the push. The velocity is corrected by half a step at
    /// either end, so that the body's momentum follows the impulse force × duration exactly.
    /// Nothing happens for an index that is not a body.
    void push(std::size_t index, Vector2 force, double duration);

    /// Gives body `index` the impulse `impulse` (N·s) at its centre of mass. Nothing happens
    /// for an index that is not a body.
    void kick(std::size_t index, Vector2 impulse);

    /// Whether the hand or a push acts on the world.
    bool acted_on() const { return hand_.has_value() || !pushes_.empty(); }

    /// Collision events of the last frame not yet taken, in the order they happened.
    std::vector<ImpactEvent> take_impact_events();

    /// The world and the engine's records, for the parts of the engine that read or drive it;
    /// null without a world.
    WorldRecords* records() { return world_.get(); }

    const WorldRecords* records() const { return world_.get(); }

    /// The units the world is simulated in.
    const InternalUnits& units() const { return units_; }

    /// Lets the world's formulas read the values of `runs` (a circuit part's "V", "I", "P"),
    /// which must outlive the world or be lent again. The lab lends its runs after every load,
    /// once they stand at the start frame; before any frame has run, the stop condition's start
    /// state is read again with them, so that one already true at the start waits until it has
    /// been false, as one on bodies does. Does nothing without a world.
    void lend_laboratories(std::vector<const LaboratoryRun*> runs);

private:
    void sub_step();
    void apply_hand();
    std::vector<std::size_t> apply_pushes();
    void finish_pushes(const std::vector<std::size_t>& ended);
    /// What taking, pushing or kicking a body drops: the start contacts, the energy reference,
    /// the body's accurate state and the springs' velocity memory.
    void forget_for_action(std::size_t index);
    void apply_engine_forces();
    void turn_school_points();
    void begin_frame_tensions();
    void collect_pulley_tension();
    void finish_pulley_tension(std::size_t sub_steps_run);
    /// Reads the current frame into `snap`, reusing the storage of the frame it held.
    void read_snapshot(PhysicsSnapshot& snap);

    // Where the accurate integrator, the impact modes, the conditions, the stop-at-impact test
    // and the energy correction join the sub-step; each is one call in the pipeline's order.
    void prepare_accurate_groups();
    void capture_pre_step();
    void apply_impact_modes();
    void evaluate_conditions();
    void evaluate_stop_condition();
    void integrate_accurate_groups();
    void run_energy_correction();

    std::unique_ptr<WorldRecords> world_;
    std::vector<const WorldCouplingSource*> coupling_sources_;
    InternalUnits units_;
    double physics_time_ = 0;
    double accumulated_time_ = 0;
    double sub_step_start_ = 0; ///< physics time at the start of the present sub-step
    std::size_t sub_steps_ = 0;
    std::size_t worlds_built_ = 0;
    bool stop_requested_ = false;
    int velocity_iterations_ = 8;
    int position_iterations_ = 3;
    std::vector<ImpactEvent> impact_buffer_;
    std::set<doc::UniqueID> broken_joints_;
    std::set<doc::UniqueID> removed_bodies_;
    std::vector<Vector2> frame_velocities_; ///< internal units, at the last snapshot
    double frame_time_ = 0;                 ///< physics time of the last snapshot
    /// Per body, the Box2D contact behind each entry of its contact list in the last snapshot.
    std::vector<std::vector<const b2Contact*>> contact_sources_;
    std::optional<PhysicsSnapshot> snapshot_;

    // Conditions, compiled at load in document order.
    std::optional<WorldCondition> stop_condition_;
    bool stop_was_true_ = false;
    std::vector<WorldCondition> break_conditions_;
    std::vector<WorldCondition> remove_conditions_;
    std::vector<WorldCondition> freeze_conditions_;
    std::set<std::size_t> frozen_bodies_;
    void prepare_conditions();

    // Contact forces and accelerations of the start state, read from the run's first sub-step
    // (or worked out when every body starts in free flight); the start frame shows them.
    struct StartContacts {
        std::vector<ContactForce> contacts;
        Vector2 support_normal_force;
        Vector2 support_traction_force;
        Vector2 acceleration; ///< over the first sub-step
    };

    void start_in_free_flight();
    void show_start_contacts(PhysicsSnapshot& snap, const std::vector<bool>& moving) const;
    std::vector<StartContacts> start_contacts_;

    // What the first sub-step, run at load, left for the first frame to report.
    struct SolvedStart {
        std::vector<ImpactEvent> events;
        bool stop_requested = false;
    };

    std::optional<SolvedStart> solved_start_;

    // The hand and the pushes, internal units; both vanish with the adapter.
    struct HandGrab {
        std::size_t body = 0;
        b2Vec2 local_point{0, 0};
        b2Vec2 target{0, 0};
        float max_force = 0;
    };

    struct Push {
        b2Vec2 force{0, 0};
        std::optional<int> remaining_steps; ///< none: until changed
    };

    std::optional<HandGrab> hand_;
    std::optional<HandReading> last_hand_; ///< internal units
    std::map<std::size_t, Push> pushes_;   ///< by body index
    std::vector<b2Vec2> ended_forces_;     ///< of the pushes that end in the present sub-step
    bool acted_this_sub_step_ = false;

    // Energy bookkeeping of conservative scenes.
    bool is_conservative_ = false;
    std::optional<double> reference_energy_; ///< internal units
};

} // namespace vt
