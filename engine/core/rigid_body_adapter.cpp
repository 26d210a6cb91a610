#include "core/rigid_body_adapter.h"

#include "core/body_builder.h"
#include "core/connection_builder.h"
#include "core/contact_rules.h"
#include "core/curved_slot.h"
#include "core/energy_correction.h"
#include "core/extra_forces.h"
#include "core/field_forces.h"
#include "core/impact_modes.h"
#include "core/live_update.h"
#include "core/spring_forces.h"
#include "core/world_energy.h"
#include "core/world_records.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace vt {

namespace {

using doc::JointType;

// Owed time within this fraction of a sub-step still pays for it, so that frames whose
// duration is a whole number of sub-steps never drift by rounding.
constexpr double step_tolerance = 0.000001;
// More moving bodies than this step at 1/480 instead of 1/960.
constexpr std::size_t many_bodies = 20;
// The most solver iterations a document may ask for per sub-step.
constexpr int max_iterations = 1000;
// The most bodies one mechanism's collision group walks through.
constexpr std::size_t max_group_walk = 400;

Error load_error(std::string message) {
    return Error{ErrorCode::WorldNotBuilt, std::move(message)};
}

// Every record that joins or marks bodies must name bodies of the document; gears must name
// connections of it. The first reference that leads nowhere stops the load.
Status check_references(const doc::SceneModel& scene) {
    std::unordered_set<std::string_view> bodies;
    for (const doc::BodyModel& b : scene.bodies) {
        bodies.insert(b.id);
    }
    std::unordered_set<std::string_view> joints;
    for (const doc::JointModel& j : scene.joints) {
        joints.insert(j.id);
    }
    auto body = [&](const std::string& id) -> Status {
        if (!bodies.contains(id)) {
            return load_error("Body not found: " + id);
        }
        return {};
    };
    for (const doc::JointModel& j : scene.joints) {
        if (auto s = body(j.body_a); !s) {
            return s;
        }
        if (auto s = body(j.body_b); !s) {
            return s;
        }
        if (j.type == JointType::Gear) {
            for (const auto& other : {j.gear_joint_a, j.gear_joint_b}) {
                if (!other || !joints.contains(*other)) {
                    return load_error("Joint not found: " + other.value_or(""));
                }
            }
        }
    }
    for (const doc::ForceModel& f : scene.forces) {
        if (auto s = body(f.body); !s) {
            return s;
        }
    }
    for (const doc::BodyPoint& p : scene.points) {
        if (auto s = body(p.body); !s) {
            return s;
        }
    }
    for (const doc::ContactPair& c : scene.contact_pairs) {
        if (auto s = body(c.body_a); !s) {
            return s;
        }
        if (auto s = body(c.body_b); !s) {
            return s;
        }
    }
    return {};
}

bool holds_rotation(JointType t) {
    return t == JointType::Revolute || t == JointType::Motor || t == JointType::Slot ||
           t == JointType::Gear || t == JointType::Weld || t == JointType::TorsionSpring;
}

} // namespace

// School physics turns simple moving shapes into particles that slide and keep their
// orientation on a slope; circles roll, and bodies held by a turning connection must turn.
std::vector<bool> school_points_of(const doc::SceneModel& scene) {
    std::vector<bool> points(scene.bodies.size(), false);
    if (!scene.world_settings.school_physics.value_or(false)) {
        return points;
    }
    std::unordered_set<std::string_view> turning;
    for (const doc::JointModel& j : scene.joints) {
        if (holds_rotation(j.type)) {
            turning.insert(j.body_a);
            turning.insert(j.body_b);
        }
    }
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const doc::BodyModel& b = scene.bodies[i];
        points[i] = b.type == doc::BodyType::Dynamic &&
                    !std::holds_alternative<doc::CircleShape>(b.shape) &&
                    !(b.parts && !b.parts->empty()) && !b.strip && !turning.contains(b.id);
    }
    return points;
}

namespace {

// A pin of a drawn mechanism is named after the two links it joins, "Crank–Rod1": the last
// part ends in a digit. The links of one such mechanism pass through each other.
bool is_mechanism_pin(const doc::JointModel& j) {
    if (j.type != JointType::Revolute && j.type != JointType::Motor) {
        return false;
    }
    constexpr std::string_view en_dash = "\xE2\x80\x93";
    const std::size_t dash = j.name.rfind(en_dash);
    return dash != std::string::npos && dash > 0 && dash + en_dash.size() < j.name.size() &&
           std::isdigit(static_cast<unsigned char>(j.name.back())) != 0;
}

void form_collision_groups(WorldRecords& w) {
    const doc::SceneModel& scene = w.scene;
    std::vector<std::vector<std::size_t>> links(scene.bodies.size());
    for (const doc::JointModel& j : scene.joints) {
        if (!is_mechanism_pin(j)) {
            continue;
        }
        auto a = w.body_index.find(j.body_a);
        auto b = w.body_index.find(j.body_b);
        if (a == w.body_index.end() || b == w.body_index.end()) {
            continue;
        }
        links[a->second].push_back(b->second);
        links[b->second].push_back(a->second);
    }
    std::vector<BodyContactInfo>& info = w.rules->bodies();
    int next_group = 1;
    std::vector<bool> seen(scene.bodies.size(), false);
    for (std::size_t start = 0; start < scene.bodies.size(); ++start) {
        if (seen[start] || scene.bodies[start].type != doc::BodyType::Dynamic) {
            continue;
        }
        std::vector<std::size_t> walk{start};
        seen[start] = true;
        for (std::size_t i = 0; i < walk.size() && walk.size() < max_group_walk; ++i) {
            for (std::size_t next : links[walk[i]]) {
                if (!seen[next] && scene.bodies[next].type == doc::BodyType::Dynamic &&
                    walk.size() < max_group_walk) {
                    seen[next] = true;
                    walk.push_back(next);
                }
            }
        }
        if (walk.size() >= 2) {
            for (std::size_t body : walk) {
                info[body].group = next_group;
            }
            ++next_group;
        }
    }
}

bool finite(const doc::Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Vector2 to_doc(b2Vec2 v) {
    return {v.x, v.y};
}

// Whether a fixture of some moving body may touch another body in the first sub-step. Box2D
// pairs fixtures whose fattened boxes overlap when the step starts, and only those pairs can
// touch in it; a box grown by the fattening is compared with the others' fattened boxes, so
// this errs towards "may".
bool may_touch_at_start(const b2World& world) {
    struct Query final : b2QueryCallback {
        const b2Body* own = nullptr;
        bool found = false;

        bool ReportFixture(b2Fixture* fixture) override {
            found = fixture->GetBody() != own;
            return !found;
        }
    };

    const b2Vec2 fattening(2 * b2_aabbExtension, 2 * b2_aabbExtension);
    for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody) {
            continue;
        }
        for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                Query query;
                query.own = body;
                b2AABB box = f->GetAABB(child);
                box.lowerBound -= fattening;
                box.upperBound += fattening;
                world.QueryAABB(&query, box);
                if (query.found) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Whether the first sub-step of `w` is more than gravity and damping on bodies in free flight:
// a connection, a force the engine applies, an integrator or a condition of its own, or a body
// that may touch another. Only a solved sub-step tells the start state of such a world.
bool start_needs_a_sub_step(const WorldRecords& w, bool has_body_conditions) {
    const bool engine_forces = !w.springs.empty() || !w.torsion_springs.empty() ||
                               !w.drag_bodies.empty() || !w.field_bodies.empty() ||
                               !w.driven_bodies.empty() || !w.formula_bodies.empty() ||
                               !w.point_forces.empty() || !w.formula_motors.empty() ||
                               !w.length_actuators.empty() || !w.actuator_formulas.empty();
    const bool guided = !w.scene.joints.empty() || w.world->GetJointCount() > 0 ||
                        !w.curved_slots.empty() || !w.school_points.empty() ||
                        !w.accurate.groups.empty();
    return engine_forces || guided || has_body_conditions || may_touch_at_start(*w.world);
}

} // namespace

RigidBodyAdapter::RigidBodyAdapter() = default;

RigidBodyAdapter::~RigidBodyAdapter() = default;

WorldCoupling* RigidBodyAdapter::coupling(LaboratoryKind kind) {
    if (world_) {
        for (const auto& c : world_->couplings) {
            if (c->kind() == kind) {
                return c.get();
            }
        }
    }
    return nullptr;
}

const WorldCoupling* RigidBodyAdapter::coupling(LaboratoryKind kind) const {
    return const_cast<RigidBodyAdapter*>(this)->coupling(kind);
}

Status RigidBodyAdapter::load(const doc::SceneModel& document, StartStep start) {
    world_.reset();
    snapshot_.reset();
    solved_start_.reset();
    if (Status s = check_references(document); !s) {
        return s;
    }
    auto units = internal_units_of(document);
    if (!units) {
        return units.error();
    }
    const std::vector<bool> school = school_points_of(document);

    auto w = std::make_unique<WorldRecords>();
    w->scene = to_internal_units(document, *units);
    const doc::SceneModel& scene = w->scene;
    const doc::WorldSettings& settings = scene.world_settings;

    const auto moving = std::count_if(scene.bodies.begin(), scene.bodies.end(), [](const auto& b) {
        return b.type == doc::BodyType::Dynamic;
    });
    w->step = static_cast<std::size_t>(moving) > many_bodies ? 1.0 / 480 : 1.0 / 960;

    if (!finite(settings.gravity)) {
        return load_error("Invalid parameter: gravity");
    }
    const b2Vec2 gravity(settings.gravity.x, settings.gravity.y);
    w->world = std::make_unique<b2World>(gravity);
    ++worlds_built_;
    if (!w->world) {
        return load_error("Failed to create Box2D world");
    }
    w->world->SetGravity(gravity);
    w->world->SetAllowSleeping(settings.allow_sleep);
    w->world->SetWarmStarting(settings.warm_starting);
    w->world->SetContinuousPhysics(settings.continuous_physics);
    w->world->SetSubStepping(settings.sub_stepping);
    w->rules = std::make_unique<ContactRules>();
    w->world->SetContactFilter(w->rules.get());
    w->world->SetContactListener(w->rules.get());

    std::vector<BodyContactInfo>& info = w->rules->bodies();
    info.resize(scene.bodies.size());
    w->bodies.reserve(scene.bodies.size());
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const doc::BodyModel& model = scene.bodies[i];
        BodyBuildOptions options;
        options.school_point = school[i];
        auto built = build_body(*w->world, model, i, settings, options);
        if (!built) {
            return built.error();
        }
        w->bodies.push_back(built->body);
        w->body_index.emplace(model.id, i);
        BodyContactInfo& body = info[i];
        body.extent = built->extent;
        const doc::Material& m = model.material;
        if (m.static_friction && *m.static_friction > m.friction) {
            body.static_friction = *m.static_friction;
        }
        body.point_contact = model.point_contact.value_or(false) || school[i];
        if (school[i]) {
            w->school_points.push_back(i);
        }
        body.collides_with_moving = model.collides_with_moving.value_or(true);
        if (model.impact && model.type == doc::BodyType::Dynamic) {
            ImpactBody impact;
            impact.body = i;
            impact.mode = *model.impact;
            impact.last_centre = built->body->GetWorldCenter();
            w->impact_bodies.push_back(std::move(impact));
        }
    }

    w->connections.resize(scene.joints.size());
    for (std::size_t i = 0; i < scene.joints.size(); ++i) {
        if (Status s = build_connection(*w, i); !s) {
            return s;
        }
    }
    // Box2D's gear holds its two member joints, so gears come after every other connection,
    // whatever their place in the document.
    for (std::size_t i = 0; i < scene.joints.size(); ++i) {
        if (scene.joints[i].type == JointType::Gear) {
            build_gear(*w, i);
        }
    }
    for (const doc::ContactPair& pair : scene.contact_pairs) {
        // Both ids were found when the references were checked.
        const std::size_t a = w->body_index.find(pair.body_a)->second;
        const std::size_t b = w->body_index.find(pair.body_b)->second;
        if (pair.collides && !*pair.collides) {
            w->rules->disable_pair(a, b);
        }
        if (pair.friction || pair.static_friction || pair.restitution) {
            w->rules->set_pair_material(a, b,
                                        {pair.friction, pair.static_friction, pair.restitution});
        }
    }
    // Formulas read the adapter's clock, which outlives the world.
    build_force_sources(*w, *units, physics_time_);
    for (const WorldCouplingSource* source : coupling_sources_) {
        if (std::unique_ptr<WorldCoupling> coupling = source->couple(*w, *units)) {
            w->couplings.push_back(std::move(coupling));
        }
    }
    form_collision_groups(*w);
    w->accurate.groups = form_accurate_groups(*w, *units);

    units_ = *units;
    // A negative count means none; an absurd one would stall every frame.
    velocity_iterations_ = std::clamp(settings.velocity_iterations, 0, max_iterations);
    position_iterations_ = std::clamp(settings.position_iterations, 0, max_iterations);
    physics_time_ = 0;
    accumulated_time_ = 0;
    sub_steps_ = 0;
    stop_requested_ = false;
    broken_joints_.clear();
    removed_bodies_.clear();
    impact_buffer_.clear();
    world_ = std::move(w);
    frame_velocities_.clear();
    frame_time_ = 0;
    prepare_conditions();
    // The energy bookkeeping reads the document itself: what it holds decides whether energy
    // can be lost or gained for real.
    is_conservative_ = is_conservative(document);
    reference_energy_.reset();
    // Nothing has been solved at the start, so the world knows no contact force yet, and with
    // no earlier frame there is no velocity change to read an acceleration from. Both come from
    // the first sub-step: what the supports push with, so that the start frame already shows a
    // resting block's normal force, and how each body starts to speed up, so that a ball let go
    // reads g at t = 0 rather than 0. In free flight they are worked out without stepping.
    start_contacts_.clear();
    const bool solved_by_stepping =
        start_needs_a_sub_step(*world_, !remove_conditions_.empty() || !freeze_conditions_.empty());
    if (!solved_by_stepping) {
        start_in_free_flight();
    }
    read_snapshot(snapshot_.emplace());
    if (solved_by_stepping && start == StartStep::Solved) {
        solve_start();
    }
    return {};
}

// The run's own first sub-step, taken at once: the start frame, read before it, gets its
// contacts and accelerations, and what else it produced (collision events, a stop request)
// waits for the first frame, which then runs one sub-step less.
void RigidBodyAdapter::solve_start() {
    if (!world_ || sub_steps_ > 0) {
        return;
    }
    WorldRecords& w = *world_;
    std::vector<bool> moving(w.bodies.size());
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        moving[i] = w.bodies[i]->GetType() == b2_dynamicBody;
    }
    // The start frame's velocities stay the base of the first frame's accelerations.
    const std::vector<Vector2> start_velocities = frame_velocities_;
    const double start_time = frame_time_;
    begin_frame_tensions();
    sub_step();
    PhysicsSnapshot solved;
    read_snapshot(solved);
    frame_velocities_ = start_velocities;
    frame_time_ = start_time;

    start_contacts_.clear();
    start_contacts_.reserve(solved.bodies.size());
    for (BodySnapshot& b : solved.bodies) {
        start_contacts_.push_back({std::move(b.contacts), b.support_normal_force,
                                   b.support_traction_force, b.acceleration});
    }
    show_start_contacts(*snapshot_, moving);
    solved_start_ = SolvedStart{};
    solved_start_->events.swap(impact_buffer_);
    solved_start_->stop_requested = stop_requested_;
    stop_requested_ = false;
}

void RigidBodyAdapter::show_start_contacts(PhysicsSnapshot& snap,
                                           const std::vector<bool>& moving) const {
    if (start_contacts_.size() != snap.bodies.size()) {
        return;
    }
    for (std::size_t i = 0; i < snap.bodies.size(); ++i) {
        BodySnapshot& b = snap.bodies[i];
        b.contacts = start_contacts_[i].contacts;
        b.support_normal_force = start_contacts_[i].support_normal_force;
        b.support_traction_force = start_contacts_[i].support_traction_force;
        if (moving[i]) {
            b.acceleration = start_contacts_[i].acceleration;
        }
    }
}

// Nothing touches, pulls or guides any body in the first sub-step: each moving body's velocity
// changes by gravity and damping alone, worked out here as Box2D's island solver does it, so the
// start frame reads what the first sub-step would give without running it.
void RigidBodyAdapter::start_in_free_flight() {
    const WorldRecords& w = *world_;
    const auto h = static_cast<float>(w.step);
    const b2Vec2 gravity = w.world->GetGravity();
    PhysicsSnapshot start;
    start.bodies.resize(w.bodies.size());
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        const b2Body* body = w.bodies[i];
        if (body->GetType() != b2_dynamicBody || !body->IsAwake() || !body->IsEnabled()) {
            continue;
        }
        const b2Vec2 v0 = body->GetLinearVelocity();
        const float mass = body->GetMass();
        const float inv_mass = mass > 0 ? 1.0f / mass : 0.0f;
        b2Vec2 v = v0;
        v += h * inv_mass * (body->GetGravityScale() * mass * gravity);
        v *= 1.0f / (1.0f + h * body->GetLinearDamping());
        const b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            v *= b2_maxTranslation / translation.Length();
        }
        // As the snapshot reads an acceleration: the velocity change over the time stepped.
        const Vector2 before = to_doc(v0);
        const Vector2 after = to_doc(v);
        start.bodies[i].acceleration = {static_cast<float>((after.x - before.x) / w.step),
                                        static_cast<float>((after.y - before.y) / w.step)};
    }
    to_document_units(start, units_);
    start_contacts_.reserve(start.bodies.size());
    for (const BodySnapshot& b : start.bodies) {
        start_contacts_.push_back({{}, {}, {}, b.acceleration});
    }
}

void RigidBodyAdapter::prepare_conditions() {
    const WorldRecords& w = *world_;
    const doc::SceneModel& scene = w.scene;
    stop_condition_ = prepare_condition(scene.world_settings.stop_condition, w, units_,
                                        physics_time_, FormulaPlace{}, 0);
    break_conditions_.clear();
    remove_conditions_.clear();
    freeze_conditions_.clear();
    frozen_bodies_.clear();
    for (std::size_t i = 0; i < scene.joints.size(); ++i) {
        if (auto c = prepare_condition(scene.joints[i].break_condition, w, units_, physics_time_,
                                       FormulaPlace{.own_body = {}, .connection = i}, i)) {
            break_conditions_.push_back(std::move(*c));
        }
    }
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const doc::BodyModel& body = scene.bodies[i];
        if (auto c = prepare_condition(body.remove_condition, w, units_, physics_time_,
                                       FormulaPlace{.own_body = i, .connection = {}}, i)) {
            remove_conditions_.push_back(std::move(*c));
        }
        // Only a moving body can be stopped for good.
        if (body.type != doc::BodyType::Dynamic) {
            continue;
        }
        if (auto c = prepare_condition(body.freeze_condition, w, units_, physics_time_,
                                       FormulaPlace{.own_body = i, .connection = {}}, i)) {
            freeze_conditions_.push_back(std::move(*c));
        }
    }
    // A stop condition that already holds at the start waits until it has been false.
    stop_was_true_ = stop_condition_ && stop_condition_->holds();
}

void RigidBodyAdapter::lend_laboratories(std::vector<const LaboratoryRun*> runs) {
    if (!world_) {
        return;
    }
    world_->laboratories = std::move(runs);
    if (sub_steps_ == 0 || start_solved_ahead()) {
        stop_was_true_ = stop_condition_ && stop_condition_->holds();
    }
}

double RigidBodyAdapter::step_size() const {
    return world_ ? world_->step : 0.0;
}

bool RigidBodyAdapter::take_stop_request() {
    const bool requested = stop_requested_;
    stop_requested_ = false;
    return requested;
}

void RigidBodyAdapter::step(double frame_duration_s) {
    if (!world_) {
        return;
    }
    const double h = world_->step;
    // The events of one frame wait for its readers; older ones are gone.
    impact_buffer_.clear();
    accumulated_time_ += frame_duration_s / units_.time_s;
    const double k = std::floor(accumulated_time_ / h + step_tolerance);
    if (!(k > 0)) {
        return;
    }
    accumulated_time_ = std::max(0.0, accumulated_time_ - k * h);
    std::size_t run = 0;
    if (solved_start_) {
        // The first sub-step ran at load; this frame reports it as its own.
        impact_buffer_.swap(solved_start_->events);
        if (solved_start_->stop_requested) {
            stop_requested_ = true;
            accumulated_time_ = 0;
        }
        solved_start_.reset();
        run = 1;
    } else {
        begin_frame_tensions();
    }
    const auto count = static_cast<std::size_t>(k);
    while (run < count && !stop_requested_) {
        sub_step();
        ++run;
    }
    finish_pulley_tension(run);
    run_energy_correction();
    // The last frame's snapshot is overwritten in place: its lists and texts are reused.
    read_snapshot(*snapshot_);
}

void RigidBodyAdapter::sub_step() {
    WorldRecords& w = *world_;
    // A held body moves as the hand pulls it, not as the integrator would.
    if (hand_) {
        w.kicked_bodies.insert(hand_->body);
    }
    prepare_accurate_groups();
    apply_engine_forces();
    apply_hand();
    for (const auto& coupling : w.couplings) {
        coupling->sub_step(w, physics_time_);
    }
    const std::vector<std::size_t> ended_pushes = apply_pushes();
    acted_this_sub_step_ = hand_.has_value() || !pushes_.empty() || !ended_pushes.empty();
    capture_pre_step();

    // The velocities before the step serve the impact reports; the centres with them place
    // each new contact within the sub-step.
    w.pre_step_velocities.resize(w.bodies.size());
    auto& start = w.rules->step_start();
    start.resize(w.bodies.size());
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        const b2Body* body = w.bodies[i];
        w.pre_step_velocities[i] = body->GetLinearVelocity();
        start[i] = {body->GetWorldCenter(), body->GetLinearVelocity()};
    }
    note_step_start(w);
    const auto h = static_cast<float>(w.step);
    w.rules->set_step(h);
    w.world->Step(h, velocity_iterations_, position_iterations_);
    w.solved = true;
    physics_time_ += w.step;
    ++sub_steps_;

    update_curved_slots(w.curved_slots);
    turn_school_points();
    apply_impact_modes();
    evaluate_conditions();
    if (!w.stop_capture.bodies.empty()) {
        find_contacts_begun(w);
    }
    complete_impacts(w);
    std::vector<ImpactEvent> events = w.rules->take_impacts();
    record_impacts(w, events, physics_time_ - w.step);
    impact_buffer_.insert(impact_buffer_.end(), events.begin(), events.end());
    evaluate_stop_condition();
    collect_pulley_tension();
    integrate_accurate_groups();
    finish_pushes(ended_pushes);
    if (acted_this_sub_step_) {
        reference_energy_.reset();
    }
}

namespace {

bool is_dynamic(const WorldRecords& w, std::size_t index) {
    return index < w.bodies.size() && w.bodies[index]->GetType() == b2_dynamicBody &&
           w.bodies[index]->IsEnabled();
}

b2Vec2 to_internal(Vector2 v, double scale) {
    return {static_cast<float>(v.x / scale), static_cast<float>(v.y / scale)};
}

} // namespace

void RigidBodyAdapter::forget_for_action(std::size_t index) {
    WorldRecords& w = *world_;
    start_contacts_.clear();
    reference_energy_.reset();
    w.kicked_bodies.insert(index);
    w.spring_memory.clear();
}

bool RigidBodyAdapter::take_with_hand(std::size_t index, Vector2 local_point, Vector2 target,
                                      double max_force) {
    if (!world_ || !is_dynamic(*world_, index)) {
        let_go();
        return false;
    }
    if (!hand_ || hand_->body != index) {
        forget_for_action(index);
        world_->bodies[index]->SetAwake(true);
    }
    const double force_unit = units_.mass_kg * units_.length_m / (units_.time_s * units_.time_s);
    hand_ = HandGrab{index, to_internal(local_point, units_.length_m),
                     to_internal(target, units_.length_m),
                     static_cast<float>(std::max(0.0, max_force) / force_unit)};
    return true;
}

void RigidBodyAdapter::let_go() {
    hand_.reset();
    last_hand_.reset();
}

// A critically damped pull (5 Hz, damping ratio 0.7) towards the target, whatever the mass.
void RigidBodyAdapter::apply_hand() {
    if (!hand_) {
        return;
    }
    WorldRecords& w = *world_;
    const doc::UniqueID& id = w.scene.bodies[hand_->body].id;
    if (!is_dynamic(w, hand_->body) || removed_bodies_.contains(id)) {
        let_go();
        return;
    }
    constexpr float omega = 31.415924f;
    b2Body* body = w.bodies[hand_->body];
    const b2Vec2 p = body->GetWorldPoint(hand_->local_point);
    const b2Vec2 v = body->GetLinearVelocityFromWorldPoint(p);
    const float m = std::max(body->GetMass(), 0.000001f);
    const float k = m * omega * omega;
    const float c = 1.4f * m * omega;
    b2Vec2 f = k * (hand_->target - p) - c * v;
    const float size = f.Length();
    if (size > hand_->max_force) {
        f *= size > 0 ? hand_->max_force / size : 0.0f;
    }
    body->ApplyForce(f, p, true);
    last_hand_ = HandReading{id, {p.x, p.y}, {hand_->target.x, hand_->target.y}, {f.x, f.y}};
}

void RigidBodyAdapter::push(std::size_t index, Vector2 force, double duration) {
    if (!world_ || index >= world_->bodies.size()) {
        return;
    }
    WorldRecords& w = *world_;
    forget_for_action(index);
    const double force_unit = units_.mass_kg * units_.length_m / (units_.time_s * units_.time_s);
    const b2Vec2 f = to_internal(force, force_unit);
    const double h = w.step;
    std::optional<int> steps;
    if (duration > 0) {
        steps = std::max(1, static_cast<int>(std::lround(duration / units_.time_s / h)));
    }
    b2Vec2 old{0, 0};
    if (auto it = pushes_.find(index); it != pushes_.end()) {
        old = it->second.force;
    }
    b2Body* body = w.bodies[index];
    const bool moves = body->GetType() == b2_dynamicBody && body->GetMass() > 0;
    const float half_step = moves ? static_cast<float>(h * 0.5 / body->GetMass()) : 0.0f;
    // Box2D's velocity runs half a step behind the positions: a push that starts (or changes)
    // now gives back the half step its first sub-step would count too much.
    if (f.x != 0 || f.y != 0) {
        pushes_[index] = Push{f, steps};
        body->SetLinearVelocity(body->GetLinearVelocity() - half_step * (f - old));
    } else {
        pushes_.erase(index);
        body->SetLinearVelocity(body->GetLinearVelocity() + half_step * old);
    }
    body->SetAwake(true);
}

std::vector<std::size_t> RigidBodyAdapter::apply_pushes() {
    std::vector<std::size_t> ended;
    WorldRecords& w = *world_;
    for (auto it = pushes_.begin(); it != pushes_.end();) {
        b2Body* body = w.bodies[it->first];
        body->ApplyForceToCenter(it->second.force, true);
        if (it->second.remaining_steps && *it->second.remaining_steps <= 1) {
            ended.push_back(it->first);
            ended_forces_.push_back(it->second.force);
            it = pushes_.erase(it);
            continue;
        }
        if (it->second.remaining_steps) {
            --*it->second.remaining_steps;
        }
        ++it;
    }
    return ended;
}

// A push that ended in this sub-step adds the half step its last sub-step counted too little.
void RigidBodyAdapter::finish_pushes(const std::vector<std::size_t>& ended) {
    WorldRecords& w = *world_;
    for (std::size_t i = 0; i < ended.size(); ++i) {
        b2Body* body = w.bodies[ended[i]];
        if (body->GetType() == b2_dynamicBody && body->GetMass() > 0) {
            const auto half_step = static_cast<float>(w.step * 0.5 / body->GetMass());
            body->SetLinearVelocity(body->GetLinearVelocity() + half_step * ended_forces_[i]);
        }
    }
    ended_forces_.clear();
}

void RigidBodyAdapter::kick(std::size_t index, Vector2 impulse) {
    if (!world_ || index >= world_->bodies.size()) {
        return;
    }
    const double impulse_unit = units_.mass_kg * units_.length_m / units_.time_s;
    b2Body* body = world_->bodies[index];
    body->SetAwake(true);
    body->ApplyLinearImpulseToCenter(to_internal(impulse, impulse_unit), true);
    forget_for_action(index);
}

void RigidBodyAdapter::apply_engine_forces() {
    WorldRecords& w = *world_;
    apply_spring_forces(w.springs, w.spring_memory);
    apply_torsion_springs(w.torsion_springs);
    apply_force_sources(w, units_, physics_time_);
}

void RigidBodyAdapter::turn_school_points() {
    WorldRecords& w = *world_;
    constexpr float min_support_force = 0.000001f;
    constexpr float min_turn = 0.00001f;
    constexpr float quarter = std::numbers::pi_v<float> / 2;
    for (std::size_t index : w.school_points) {
        b2Body* body = w.bodies[index];
        float strongest = min_support_force;
        std::optional<b2Vec2> support;
        for (b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching() || !c->IsEnabled() || e->other->GetType() == b2_dynamicBody) {
                continue;
            }
            const b2Manifold* m = c->GetManifold();
            float impulse = 0;
            for (int i = 0; i < m->pointCount; ++i) {
                impulse += m->points[i].normalImpulse;
            }
            const auto force = static_cast<float>(impulse / w.step);
            if (force <= strongest) {
                continue;
            }
            strongest = force;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // The support's normal points from the surface towards this body.
            support = c->GetFixtureB()->GetBody() == body ? wm.normal : -wm.normal;
        }
        if (!support) {
            continue;
        }
        const float present = body->GetAngle();
        const float target = std::atan2(support->y, support->x) - quarter;
        const float turn = std::remainder(target - present, quarter);
        if (std::fabs(turn) > min_turn) {
            body->SetTransform(body->GetPosition(), present + turn);
        }
    }
}

void RigidBodyAdapter::begin_frame_tensions() {
    for (JointRecord& r : world_->joints) {
        if (r.pulley) {
            r.pulley->tension_sum = 0;
        }
    }
}

void RigidBodyAdapter::collect_pulley_tension() {
    if (!world_->solved) {
        return;
    }
    const auto inv_h = static_cast<float>(1 / world_->step);
    for (JointRecord& r : world_->joints) {
        if (r.pulley) {
            r.pulley->tension_sum += r.joint->GetReactionForce(inv_h).Length();
        }
    }
}

void RigidBodyAdapter::finish_pulley_tension(std::size_t run) {
    if (run == 0) {
        return;
    }
    for (JointRecord& r : world_->joints) {
        if (r.pulley) {
            r.pulley->tension = static_cast<float>(r.pulley->tension_sum / double(run));
        }
    }
}

// The accurate integrator replaces Box2D's result for the groups it prepares here.
void RigidBodyAdapter::prepare_accurate_groups() {
    sub_step_start_ = physics_time_;
    if (!world_->accurate.groups.empty()) {
        vt::prepare_accurate_groups(*world_, units_, physics_time_);
    }
}

// The stop-at-impact test moves bodies back along the state captured here.
void RigidBodyAdapter::capture_pre_step() {
    WorldRecords& w = *world_;
    w.moved_back.clear();
    w.stop_capture.bodies.clear();
    if (stop_condition_ && !stop_was_true_) {
        w.stop_capture = capture_moving_bodies(w, physics_time_);
    }
}

// Stick and pass-through impacts act on the bodies right after the world step.
void RigidBodyAdapter::apply_impact_modes() {
    apply_modes_after_step(*world_, units_);
}

// Break, remove and freeze conditions, in that order, each once it holds.
void RigidBodyAdapter::evaluate_conditions() {
    for (const WorldCondition& c : break_conditions_) {
        if (!world_->connections[c.index].broken && c.holds()) {
            break_connection(c.index);
        }
    }
    for (const WorldCondition& c : remove_conditions_) {
        if (!removed_bodies_.contains(world_->scene.bodies[c.index].id) && c.holds()) {
            remove_body(c.index);
        }
    }
    for (const WorldCondition& c : freeze_conditions_) {
        if (!frozen_bodies_.contains(c.index) && c.holds()) {
            freeze_body(c.index);
            frozen_bodies_.insert(c.index);
        }
    }
}

// The run stops on each rising edge of its condition: the rest of the frame is not run and no
// owed time is carried over.
void RigidBodyAdapter::evaluate_stop_condition() {
    if (!stop_condition_) {
        return;
    }
    WorldRecords& w = *world_;
    bool holds = false;
    // A collision that makes the condition true stops the run at the moment of the impact.
    if (!stop_was_true_) {
        if (auto moved = move_back_to_impact(w, w.stop_capture, physics_time_)) {
            holds = stop_condition_->holds();
            if (holds) {
                keep_move_back(w, *moved);
            } else {
                undo_move_back(w, *moved, w.stop_capture.t0 + w.step, physics_time_);
            }
        }
    }
    if (!holds) {
        holds = stop_condition_->holds();
    }
    if (holds && !stop_was_true_) {
        stop_requested_ = true;
        accumulated_time_ = 0;
    }
    stop_was_true_ = holds;
}

void RigidBodyAdapter::integrate_accurate_groups() {
    if (!world_->accurate.groups.empty()) {
        vt::integrate_accurate_groups(*world_, units_, sub_step_start_);
    }
}

// Once per frame, for conservative scenes: a small drift of the total energy from its reference
// is given back to (or taken from) the motion, so that a frictionless pendulum keeps swinging as
// high as it started.
void RigidBodyAdapter::run_energy_correction() {
    if (!is_conservative_ || acted_on()) {
        return;
    }
    WorldRecords& w = *world_;
    WorldEnergy energy = world_energy(w);
    // Charges and masses store energy between them, which the motion draws on for real.
    energy.potential += field_potential_energy(w, units_);
    if (has_lossy_contact(w) || !reference_energy_) {
        reference_energy_ = energy.total();
        return;
    }
    std::vector<CorrectionBody> bodies(w.bodies.size());
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        const b2Body* body = w.bodies[i];
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) {
            continue;
        }
        const b2Vec2 v = body->GetLinearVelocity();
        bodies[i] = {body->GetMass(), v.x, v.y, body->GetAngularVelocity()};
    }
    // Bodies joined by a connection move as one group; a connection to a body that does not
    // move holds its group.
    std::vector<EnergyLink> links;
    for (const ConnectionState& c : w.connections) {
        if (c.broken || c.a == nullptr || c.b == nullptr) {
            continue;
        }
        const bool a_moves = c.a->GetType() == b2_dynamicBody;
        const bool b_moves = c.b->GetType() == b2_dynamicBody;
        // Every body carries its document index; a body without one is out of range below and
        // the groups ignore the link.
        const std::size_t none = bodies.size();
        const std::size_t a = ContactRules::index_of(c.a).value_or(none);
        const std::size_t b = ContactRules::index_of(c.b).value_or(none);
        if (a_moves && b_moves) {
            links.push_back({a, b});
        } else if (a_moves || b_moves) {
            links.push_back({a_moves ? a : b, std::nullopt});
        }
    }
    const EnergyGroups groups = form_energy_groups(bodies.size(), links);
    const EnergyCorrection correction =
        correct_energy(bodies, groups, energy.total(), energy.kinetic, *reference_energy_);
    if (correction.outcome != EnergyCorrectionOutcome::Applied) {
        return;
    }
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        b2Body* body = w.bodies[i];
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) {
            continue;
        }
        const CorrectionBody& c = correction.bodies[i];
        body->SetLinearVelocity(b2Vec2(static_cast<float>(c.vx), static_cast<float>(c.vy)));
        body->SetAngularVelocity(static_cast<float>(c.angular_velocity));
    }
}

bool RigidBodyAdapter::apply_live(const doc::SceneModel& document) {
    if (!world_ || solved_start_) {
        return false;
    }
    const Result<InternalUnits> units = internal_units_of(document);
    if (!units || units->length_m != units_.length_m || units->time_s != units_.time_s ||
        units->mass_kg != units_.mass_kg) {
        return false;
    }
    if (!apply_live_changes(*world_, to_internal_units(document, *units))) {
        return false;
    }
    // The energy changed for real; the start's contact forces no longer hold.
    is_conservative_ = is_conservative(document);
    reference_energy_.reset();
    start_contacts_.clear();
    return true;
}

bool RigidBodyAdapter::break_connection(std::size_t index) {
    if (!world_ || index >= world_->connections.size() || world_->connections[index].broken) {
        return false;
    }
    WorldRecords& w = *world_;
    // A gear holds raw pointers to its member joints: it goes before either of them.
    for (std::size_t i = 0; i < w.joints.size(); ++i) {
        const JointRecord& r = w.joints[i];
        if (r.is_gear && r.connection != index &&
            (r.gear_members[0] == index || r.gear_members[1] == index)) {
            break_connection(r.connection);
            i = static_cast<std::size_t>(-1);
        }
    }
    auto& joints = w.joints;
    for (const JointRecord& r : joints) {
        if (r.connection == index) {
            w.world->DestroyJoint(r.joint);
        }
    }
    auto mine = [index](const auto& record) {
        return record.connection == index;
    };
    std::erase_if(joints, mine);
    std::erase_if(w.springs, mine);
    std::erase_if(w.torsion_springs, mine);
    std::erase_if(w.curved_slots, mine);
    std::erase_if(w.length_actuators, mine);
    w.connections[index].joint = nullptr;
    w.connections[index].broken = true;
    broken_joints_.insert(w.scene.joints[index].id);
    return true;
}

bool RigidBodyAdapter::remove_body(std::size_t index) {
    if (!world_ || index >= world_->bodies.size()) {
        return false;
    }
    WorldRecords& w = *world_;
    const doc::UniqueID& id = w.scene.bodies[index].id;
    if (removed_bodies_.contains(id)) {
        return false;
    }
    b2Body* body = w.bodies[index];
    for (std::size_t i = 0; i < w.connections.size(); ++i) {
        const ConnectionState& c = w.connections[i];
        if (!c.broken && (c.a == body || c.b == body)) {
            break_connection(i);
        }
    }
    body->SetEnabled(false);
    removed_bodies_.insert(id);
    return true;
}

bool RigidBodyAdapter::freeze_body(std::size_t index) {
    if (!world_ || index >= world_->bodies.size()) {
        return false;
    }
    b2Body* body = world_->bodies[index];
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    body->SetType(b2_staticBody);
    return true;
}

std::vector<ImpactEvent> RigidBodyAdapter::take_impact_events() {
    std::vector<ImpactEvent> out;
    out.swap(impact_buffer_);
    return out;
}

namespace {

// The entry an earlier body of this frame holds for contact `c`, found through the contacts it
// was read from (`sources`), or null when that body was read later or kept no entry for it.
const ContactForce* read_before(const b2Contact* c, std::size_t other, std::size_t self,
                                const std::vector<std::vector<const b2Contact*>>& sources,
                                const std::vector<BodySnapshot>& bodies) {
    if (other >= self) {
        return nullptr;
    }
    const std::vector<const b2Contact*>& list = sources[other];
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k] == c) {
            return &bodies[other].contacts[k];
        }
    }
    return nullptr;
}

// Fills the contacts of body `self` from the world, overwriting the entries it already holds so
// that their texts keep their storage from frame to frame, and notes in `sources[self]` the
// contact behind each entry. A contact the other body has read already is not worked out again:
// its forces on this body are exactly the negated ones (only the sign of the impulses differs)
// and its point is the same.
void read_contacts(const b2Body* body, std::size_t self, const std::vector<b2Body*>& bodies,
                   const doc::SceneModel& scene, float h,
                   std::vector<std::vector<const b2Contact*>>& sources,
                   std::vector<BodySnapshot>& frame) {
    BodySnapshot& out = frame[self];
    std::vector<const b2Contact*>& own = sources[self];
    own.clear();
    std::size_t count = 0;
    for (const b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() ||
            c->GetFixtureB()->IsSensor()) {
            continue;
        }
        auto other = ContactRules::index_of(e->other);
        if (!other || *other >= bodies.size()) {
            continue;
        }
        if (count == out.contacts.size()) {
            out.contacts.emplace_back();
        }
        ContactForce& f = out.contacts[count++];
        own.push_back(c);
        f.other = scene.bodies[*other].id;
        if (const ContactForce* seen = read_before(c, *other, self, sources, frame)) {
            f.normal_force = {-seen->normal_force.x, -seen->normal_force.y};
            f.friction_force = {-seen->friction_force.x, -seen->friction_force.y};
            f.point = seen->point;
        } else {
            const b2Manifold* m = c->GetManifold();
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Box2D's normal runs from A to B and its tangent is the normal turned clockwise;
            // both impulses act positively on B and negatively on A.
            const bool is_b = c->GetFixtureB()->GetBody() == body;
            const float sign = is_b ? 1.0f : -1.0f;
            const b2Vec2 tangent(wm.normal.y, -wm.normal.x);
            float normal = 0;
            float friction = 0;
            for (int i = 0; i < m->pointCount; ++i) {
                normal += m->points[i].normalImpulse;
                friction += m->points[i].tangentImpulse;
            }
            f.normal_force = to_doc((sign * normal / h) * wm.normal);
            f.friction_force = to_doc((sign * friction / h) * tangent);
            f.point.reset();
            if (m->pointCount > 0) {
                f.point = to_doc(wm.points[0]);
            }
        }
        out.support_normal_force.x += f.normal_force.x;
        out.support_normal_force.y += f.normal_force.y;
        out.support_traction_force.x += f.friction_force.x;
        out.support_traction_force.y += f.friction_force.y;
    }
    out.contacts.resize(count);
}

// The engine's records that give a connection its readings; where one connection has several of
// a kind, the last one counts.
struct ConnectionRecords {
    const JointRecord* pulley = nullptr;
    const SpringElement* spring = nullptr;
    const TorsionSpring* torsion = nullptr;
    const CurvedSlot* curved_slot = nullptr;
    const LengthActuator* actuator = nullptr;
};

// One pass over each list of records, so that reading every connection stays linear in their
// number.
std::vector<ConnectionRecords> records_by_connection(const WorldRecords& w) {
    std::vector<ConnectionRecords> out(w.scene.joints.size());
    auto slot = [&out](std::size_t connection) -> ConnectionRecords* {
        return connection < out.size() ? &out[connection] : nullptr;
    };
    for (const JointRecord& r : w.joints) {
        if (ConnectionRecords* c = slot(r.connection); c != nullptr && r.pulley) {
            c->pulley = &r;
        }
    }
    for (const SpringElement& s : w.springs) {
        if (ConnectionRecords* c = slot(s.connection)) {
            c->spring = &s;
        }
    }
    for (const TorsionSpring& t : w.torsion_springs) {
        if (ConnectionRecords* c = slot(t.connection)) {
            c->torsion = &t;
        }
    }
    for (const CurvedSlot& s : w.curved_slots) {
        if (ConnectionRecords* c = slot(s.connection)) {
            c->curved_slot = &s;
        }
    }
    for (const LengthActuator& a : w.length_actuators) {
        if (ConnectionRecords* c = slot(a.connection)) {
            c->actuator = &a;
        }
    }
    return out;
}

void read_joint(const WorldRecords& w, std::size_t index, float inv_h,
                const std::vector<ConnectionRecords>& records, JointSnapshot& out) {
    const doc::JointModel& model = w.scene.joints[index];
    const ConnectionState& c = w.connections[index];
    // The readings start over each frame; the id keeps its storage.
    std::string id = std::move(out.id);
    out = JointSnapshot{};
    id = model.id;
    out.id = std::move(id);
    if (c.a != nullptr && c.b != nullptr) {
        out.anchor_a = to_doc(c.a->GetWorldPoint(c.local_anchor_a));
        out.anchor_b = to_doc(c.b->GetWorldPoint(c.local_anchor_b));
    } else {
        out.anchor_a = model.anchor_a;
        out.anchor_b = model.anchor_b;
    }
    if (c.broken) {
        return;
    }
    if (const b2Joint* j = c.joint) {
        const b2Vec2 reaction = w.solved ? j->GetReactionForce(inv_h) : b2Vec2_zero;
        out.reaction_force = to_doc(reaction);
        out.reaction_torque = w.solved ? j->GetReactionTorque(inv_h) : 0.0f;
        switch (j->GetType()) {
        case e_distanceJoint: {
            const b2Vec2 d = j->GetAnchorB() - j->GetAnchorA();
            const float length = d.Length();
            // The force on B points back towards A while the rod pulls.
            out.tension = length > 0 ? -b2Dot(reaction, (1 / length) * d) : reaction.Length();
            break;
        }
        case e_revoluteJoint: {
            const auto* pin = static_cast<const b2RevoluteJoint*>(j);
            out.angle = pin->GetJointAngle();
            if (pin->IsMotorEnabled()) {
                out.motor_torque = pin->GetMotorTorque(inv_h);
            }
            break;
        }
        case e_wheelJoint: {
            const auto* wheel = static_cast<const b2WheelJoint*>(j);
            out.translation = wheel->GetJointTranslation();
            out.slide_speed = wheel->GetJointLinearSpeed();
            out.angle = wheel->GetJointAngle();
            if (wheel->IsMotorEnabled()) {
                out.motor_torque = wheel->GetMotorTorque(inv_h);
            }
            break;
        }
        case e_prismaticJoint: {
            const auto* slide = static_cast<const b2PrismaticJoint*>(j);
            out.translation = slide->GetJointTranslation();
            out.slide_speed = slide->GetJointSpeed();
            if (slide->IsMotorEnabled()) {
                out.motor_force = slide->GetMotorForce(inv_h);
            }
            break;
        }
        default:
            break;
        }
    }
    const ConnectionRecords& r = records[index];
    if (r.pulley != nullptr) {
        out.tension = r.pulley->pulley->tension;
    }
    if (const SpringElement* s = r.spring) {
        const b2Vec2 d =
            s->b->GetWorldPoint(s->local_anchor_b) - s->a->GetWorldPoint(s->local_anchor_a);
        const float length = d.Length();
        out.tension = s->last_force;
        out.force_on_a = length > 0 ? to_doc((s->last_force / length) * d) : Vector2{};
    }
    if (const TorsionSpring* t = r.torsion) {
        out.angle = t->a->GetAngle() - t->b->GetAngle();
        out.reaction_torque = t->last_torque;
    }
    if (r.curved_slot != nullptr) {
        out.translation = arc_length(*r.curved_slot);
    }
    if (r.actuator != nullptr) {
        out.slide_speed = r.actuator->extension_speed;
    }
}

// A body of the last frame made ready to hold the next one: every reading back at its default,
// with its id and contact list keeping their storage (the frame is read once a display frame, and
// reallocating those texts was much of its cost).
void clear_keeping_storage(BodySnapshot& b) {
    std::string id = std::move(b.id);
    std::vector<ContactForce> contacts = std::move(b.contacts);
    b = BodySnapshot{};
    b.id = std::move(id);
    b.contacts = std::move(contacts);
}

// Force objects under their own ids, and bodies' own formula forces (at the centre of mass)
// under the body's id. The points are where the frame shows them, so that an arrow stays on its
// body.
void read_applied_forces(const WorldRecords& w, PhysicsSnapshot& snap) {
    const LastForces& last = w.last_forces;
    for (const FormulaBody& f : w.formula_bodies) {
        snap.forces[w.scene.bodies[f.body].id] = {to_doc(f.handle->GetWorldCenter()),
                                                  to_doc(last.formula[f.body])};
    }
    for (std::size_t i = 0; i < w.point_forces.size(); ++i) {
        const PointForce& p = w.point_forces[i];
        snap.forces[w.scene.forces[p.force].id] = {to_doc(p.handle->GetWorldPoint(p.local_point)),
                                                   to_doc(last.point_forces[i].force)};
    }
}

} // namespace

void RigidBodyAdapter::read_snapshot(PhysicsSnapshot& snap) {
    const WorldRecords& w = *world_;
    snap.timestamp = physics_time_;
    snap.physics_time = physics_time_;
    const double elapsed = physics_time_ - frame_time_;
    const bool first = frame_velocities_.size() != w.bodies.size();
    frame_velocities_.resize(w.bodies.size());
    snap.bodies.resize(w.bodies.size());
    contact_sources_.resize(w.bodies.size());
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        const b2Body* body = w.bodies[i];
        BodySnapshot& b = snap.bodies[i];
        clear_keeping_storage(b);
        b.id = w.scene.bodies[i].id;
        b.transform.position = to_doc(body->GetPosition());
        b.transform.angle = body->GetAngle();
        b.velocity = to_doc(body->GetLinearVelocity());
        b.angular_velocity = body->GetAngularVelocity();
        b.is_awake = body->IsAwake();
        if (body->GetType() == b2_dynamicBody) {
            b.inertia =
                body->GetInertia() - body->GetMass() * body->GetLocalCenter().LengthSquared();
            if (!first && elapsed > 0) {
                b.acceleration = {
                    static_cast<float>((b.velocity.x - frame_velocities_[i].x) / elapsed),
                    static_cast<float>((b.velocity.y - frame_velocities_[i].y) / elapsed)};
            }
        }
        frame_velocities_[i] = b.velocity;
        b.world_center = to_doc(body->GetWorldCenter());
        b.solver_velocity = b.velocity;
        if (auto push = pushes_.find(i); push != pushes_.end()) {
            b.applied_force = to_doc(push->second.force);
        }
        read_contacts(body, i, w.bodies, w.scene, static_cast<float>(w.step), contact_sources_,
                      snap.bodies);
        if (i < w.last_forces.drag.size()) {
            b.drag_force = to_doc(w.last_forces.drag[i]);
            b.field_force = to_doc(w.last_forces.field[i]);
            b.buoyancy = to_doc(w.last_forces.buoyancy[i]);
        }
    }
    for (const FieldBody& f : w.field_bodies) {
        if (f.conductor) {
            const InductionState& s = f.induction;
            snap.bodies[f.body].induction = InductionReadout{
                s.emf, s.current, s.flux,
                Vector2{static_cast<float>(s.force.x), static_cast<float>(s.force.y)},
                f.induction_heat};
        }
    }
    frame_time_ = physics_time_;
    const auto inv_h = static_cast<float>(1 / w.step);
    snap.joints.resize(w.scene.joints.size());
    if (!w.scene.joints.empty()) {
        const std::vector<ConnectionRecords> records = records_by_connection(w);
        for (std::size_t i = 0; i < w.scene.joints.size(); ++i) {
            read_joint(w, i, inv_h, records, snap.joints[i]);
        }
    }
    snap.forces.clear();
    read_applied_forces(w, snap);
    snap.broken_joints = broken_joints_;
    snap.removed_bodies = removed_bodies_;
    snap.hand = last_hand_;
    snap.liquid.reset();
    to_document_units(snap, units_);
    for (const auto& coupling : w.couplings) {
        coupling->read_frame(snap);
    }
    if (sub_steps_ == 0 && !start_contacts_.empty()) {
        std::vector<bool> moving(w.bodies.size());
        for (std::size_t i = 0; i < w.bodies.size(); ++i) {
            moving[i] = w.bodies[i]->GetType() == b2_dynamicBody;
        }
        show_start_contacts(snap, moving);
    }
    write_last_impacts(w, units_, snap);
}

} // namespace vt
