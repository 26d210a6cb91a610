/*
 * Turns the scene's drag, driving, formula, point-force and motor settings into source lists, then
 * applies those lists to the Box2D bodies and joints at each sub-step. build_force_sources must
 * run first: it compiles the formulas, caches body and joint handles and sizes the arrays of
 * `last_forces`, which the apply functions index without a check. apply_force_sources works
 * through the lists in a fixed order and notes the forces on bodies in `last_forces`.
 * mid_step_velocity reads these notes back to estimate the velocity that drag depends on, so the
 * order of the calls affects the result.
 */
#include "core/extra_forces.h"

#include "core/field_forces.h"
#include "core/fluid_forces.h"
#include "core/length_actuator.h"
#include "formula/formula.h"

#include <cmath>
#include <numbers>

namespace vt {

namespace {

// A body slower than this (squared speed, internal units) that touches something is at rest,
// and the air leaves it be: drag on a resting body would only make it creep.
constexpr float resting_speed_squared = 0.00000001f;
// Motors in torque mode chase a speed they never reach, so that they always push with the
// formula's full torque or force.
constexpr float unreachable_speed = 1000000.0f;
// A slot radius at most this is a straight slot.
constexpr float straight_slot_radius = 0.0001f;

// Multipliers that take a formula's SI value into internal units.
struct FromSi {
    double force;  // N
    double torque; // N·m
    double speed;  // m/s
    double rate;   // 1/s
    double length; // m
};

// One newton is 1 kg·m/s², hence T²/(M·L) internal units of force. With L = 2 m, T = 1 s and M = 4
// kg, 1 N becomes 0.125, 1 N·m becomes 0.0625 and 1 m/s becomes 0.5.
FromSi from_si(const InternalUnits& u) {
    const double L = u.length_m;
    const double T = u.time_s;
    const double M = u.mass_kg;
    return {T * T / (M * L), T * T / (M * L * L), T / L, T, 1 / L};
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Blank or unreadable text gives the empty program, which reads as 0.
formula::FormulaProgram compile(const std::string& text, WorldFormulaScope& scope) {
    if (blank(text)) {
        return {};
    }
    const formula::FormulaResult parsed = formula::parse_formula(text);
    if (!parsed) {
        return {};
    }
    return formula::FormulaProgram(parsed.value(), scope);
}

// A force formula's value: what is not a finite number (1/0, a name the scene lacks) acts as 0.
double value_of(const formula::FormulaProgram& program, const WorldFormulaScope& scope) {
    if (program.empty()) {
        return 0;
    }
    const double v = program.evaluate(scope);
    return std::isfinite(v) ? v : 0;
}

// Asked again at each sub-step, because driven bodies, formula bodies and point forces are listed
// without regard to body type; this test is what keeps their forces off static, kinematic and
// disabled bodies.
bool moves(const b2Body* body) {
    return body->IsEnabled() && body->GetType() == b2_dynamicBody;
}

// Box2D lists a contact as soon as the bounding boxes overlap, so IsTouching is needed to tell
// real contact. Sensors are passed over because they hold nothing up.
bool touches_something(const b2Body* body) {
    for (const b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        if (c->IsTouching() && c->IsEnabled() && !c->GetFixtureA()->IsSensor() &&
            !c->GetFixtureB()->IsSensor()) {
            return true;
        }
    }
    return false;
}

// An index past the end reads as no force, so the sums below also work on lists that have not been
// sized yet.
b2Vec2 at(const std::vector<b2Vec2>& list, std::size_t i) {
    return i < list.size() ? list[i] : b2Vec2(0, 0);
}

// The scope lives on the heap so that its address stays the same when the record owning it is
// moved into a list; the program compiled against it is later evaluated with that same object.
std::unique_ptr<WorldFormulaScope> scope_of(const WorldRecords& w, const InternalUnits& units,
                                            const double& physics_time, std::size_t own_body) {
    return std::make_unique<WorldFormulaScope>(
        w, units, physics_time, FormulaPlace{.own_body = own_body, .connection = {}});
}

// Changes `g` in place, so it must run once per geometry: with 0.5 m per unit, a half-length of 4
// becomes 2 m.
void scale_geometry(InductionGeometry& g, double metres) {
    g.half_length *= metres;
    for (PlaneVector& p : g.outline) {
        p.x *= metres;
        p.y *= metres;
    }
}

// One body can enter several lists. Its index `i` is shared by `scene.bodies`, `w.bodies` and the
// per-body arrays of `last_forces`, so these must keep the same order.
void build_body_sources(WorldRecords& w, const InternalUnits& units, const double& physics_time) {
    const doc::SceneModel& scene = w.scene;
    const bool gravitation = scene.world_settings.universal_gravitation;
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const doc::BodyModel& model = scene.bodies[i];
        b2Body* handle = w.bodies[i];
        const bool dynamic = handle->GetType() == b2_dynamicBody;
        if (dynamic && model.air_drag) {
            w.drag_bodies.push_back({i, handle, model.air_drag->linear, model.air_drag->quadratic});
        }
        const double charge = model.charge.value_or(0.0f);
        const double mass = gravitation ? gravitational_mass_of(w, i, units) : 0.0;
        // A charge of either sign counts, while mass counts only under universal gravitation. An
        // uncharged conductor or wire is still listed, as it can take part in the fields without a
        // charge.
        if (charge != 0 || mass > 0 || model.conductor || model.wire) {
            FieldBody f;
            f.body = i;
            f.handle = handle;
            f.is_dynamic = dynamic;
            f.charge = charge;
            f.gravitational_mass = mass;
            f.is_probe = model.is_probe.value_or(false);
            if (model.conductor) {
                // The regions are kept in metres, and so is the conductor's geometry.
                const b2Vec2 c = handle->GetLocalCenter();
                f.conductor = induction_geometry(model.conductor->kind, model.shape, {c.x, c.y});
                scale_geometry(*f.conductor, units.length_m);
                f.resistance = model.conductor->resistance;
            }
            f.wire = model.wire;
            w.field_bodies.push_back(std::move(f));
        }
        if (model.driving_force) {
            w.driven_bodies.push_back({i, handle, *model.driving_force});
        }
        if (model.formula_force) {
            FormulaBody f;
            f.body = i;
            f.handle = handle;
            f.scope = scope_of(w, units, physics_time, i);
            f.x = compile(model.formula_force->x, *f.scope);
            f.y = compile(model.formula_force->y, *f.scope);
            f.torque = compile(model.formula_force->torque, *f.scope);
            // A body whose three formulas are all blank or unreadable is dropped; its entries in
            // `last_forces` then keep the zeros set at build time.
            if (!(f.x.empty() && f.y.empty() && f.torque.empty())) {
                w.formula_bodies.push_back(std::move(f));
            }
        }
    }
}

void build_connection_sources(WorldRecords& w, const InternalUnits& units,
                              const double& physics_time) {
    const doc::SceneModel& scene = w.scene;
    for (std::size_t c = 0; c < scene.joints.size(); ++c) {
        const doc::JointModel& j = scene.joints[c];
        const bool motor = j.type == doc::JointType::Motor || j.type == doc::JointType::Actuator;
        if (!j.motor_formula || (!motor && j.type != doc::JointType::LengthActuator)) {
            continue;
        }
        // Every connection names bodies of the scene: the load checked them first.
        const std::size_t own = w.body_index.find(j.body_a)->second;
        auto scope = scope_of(w, units, physics_time, own);
        formula::FormulaProgram program = compile(*j.motor_formula, *scope);
        if (program.empty()) {
            continue;
        }
        // Handled before the joint lookup, since a length actuator's formula is stored by
        // connection index and matched to its actuator in drive_length_actuators.
        if (j.type == doc::JointType::LengthActuator) {
            w.actuator_formulas.push_back({c, std::move(scope), std::move(program)});
            continue;
        }
        b2Joint* joint = w.connections[c].joint;
        if (joint == nullptr) {
            continue;
        }
        FormulaMotor m;
        m.connection = c;
        m.body = own;
        m.joint = joint;
        m.scope = std::move(scope);
        m.formula = std::move(program);
        m.mode = j.motor_mode_or_default();
        m.is_linear = j.type == doc::JointType::Actuator;
        // The size of the radius is tested but its sign is kept, because a negative radius
        // reverses the drive. A radius of 0.00005 leaves `curve_radius` unset, and the slot is
        // driven as a straight one.
        if (m.is_linear && j.slot_radius && std::fabs(*j.slot_radius) > straight_slot_radius) {
            m.curve_radius = *j.slot_radius;
        }
        if (joint->GetType() == e_revoluteJoint) {
            // The limit is saved now because drive_formula_motors overwrites the joint's own
            // value; in speed mode it is written back from here at each sub-step.
            m.limit = static_cast<b2RevoluteJoint*>(joint)->GetMaxMotorTorque();
        } else if (joint->GetType() == e_prismaticJoint) {
            m.limit = static_cast<b2PrismaticJoint*>(joint)->GetMaxMotorForce();
        } else {
            // Other joint types must stay out of the list: drive_formula_motors casts whatever is
            // not prismatic to a revolute joint.
            continue;
        }
        w.formula_motors.push_back(std::move(m));
    }
}

void apply_air_drag(WorldRecords& w) {
    for (const DragBody& d : w.drag_bodies) {
        // Cleared before anything else, so that a skipped body reports no drag and the estimate
        // from mid_step_velocity below does not count the previous sub-step's drag.
        w.last_forces.drag[d.body].SetZero();
        b2Body* body = d.handle;
        if (!moves(body) || !body->IsAwake() || !(body->GetMass() > 0)) {
            continue;
        }
        // Both conditions are needed: a body at the top of its flight is just as slow but touches
        // nothing, and it keeps its drag. The squared limit of 1e-8 is a speed of 0.0001.
        if (body->GetLinearVelocity().LengthSquared() < resting_speed_squared &&
            touches_something(body)) {
            continue;
        }
        const b2Vec2 f = air_drag_force(d, mid_step_velocity(w, d.body, false));
        body->ApplyForceToCenter(f, false);
        w.last_forces.drag[d.body] = f;
    }
}

void apply_driving_forces(WorldRecords& w) {
    for (const DrivenBody& d : w.driven_bodies) {
        const b2Vec2 f = w.last_forces.driving[d.body];
        // Bodies that cannot move were given a zero force in apply_force_sources, so no further
        // test is needed. Skipping zero also matters because the call wakes the body, and a force
        // of nothing must not keep it from sleeping.
        if (f.x != 0 || f.y != 0) {
            d.handle->ApplyForceToCenter(f, true);
        }
    }
}

void apply_formula_forces(WorldRecords& w, const FromSi& si) {
    LastForces& last = w.last_forces;
    for (const FormulaBody& f : w.formula_bodies) {
        last.formula[f.body].SetZero();
        last.formula_torque[f.body] = 0;
        if (!moves(f.handle)) {
            continue;
        }
        const b2Vec2 force(static_cast<float>(value_of(f.x, *f.scope) * si.force),
                           static_cast<float>(value_of(f.y, *f.scope) * si.force));
        const auto torque = static_cast<float>(value_of(f.torque, *f.scope) * si.torque);
        if (force.x != 0 || force.y != 0) {
            f.handle->ApplyForceToCenter(force, true);
        }
        if (torque != 0) {
            f.handle->ApplyTorque(torque, true);
        }
        last.formula[f.body] = force;
        last.formula_torque[f.body] = torque;
    }
}

void apply_point_forces(WorldRecords& w, const FromSi& si) {
    for (std::size_t i = 0; i < w.point_forces.size(); ++i) {
        const PointForce& p = w.point_forces[i];
        const b2Vec2 point = p.handle->GetWorldPoint(p.local_point);
        // The point is recorded before the test, so it follows the body even while the force on it
        // is zero.
        w.last_forces.point_forces[i] = {point, b2Vec2(0, 0)};
        if (!moves(p.handle)) {
            continue;
        }
        b2Vec2 force(static_cast<float>(value_of(p.x, *p.scope) * si.force),
                     static_cast<float>(value_of(p.y, *p.scope) * si.force));
        if (p.turns_with_body) {
            // The formula's axes are fixed in the body here: at an angle of 90°, a force of (1, 0)
            // acts as (0, 1) in the world.
            force = b2Mul(b2Rot(p.handle->GetAngle()), force);
        }
        const auto torque = static_cast<float>(value_of(p.torque, *p.scope) * si.torque);
        if (force.x != 0 || force.y != 0) {
            p.handle->ApplyForce(force, point, true);
        }
        if (torque != 0) {
            p.handle->ApplyTorque(torque, true);
        }
        w.last_forces.point_forces[i].force = force;
    }
}

void drive_formula_motors(WorldRecords& w, const FromSi& si) {
    for (const FormulaMotor& m : w.formula_motors) {
        // A broken motor's joint is gone.
        if (w.connections[m.connection].broken) {
            continue;
        }
        const double value = value_of(m.formula, *m.scope);
        float speed = 0;
        float limit = 0;
        if (m.mode == doc::MotorMode::Speed) {
            double s = value * (m.is_linear ? si.speed : si.rate);
            // A curved slot is driven as a rotation about its centre, so a speed along the slot is
            // divided by the radius and a force is multiplied by it. With radius 3, a speed of 6
            // becomes a rate of 2 and a force of 6 a torque of 18.
            if (m.curve_radius) {
                s /= *m.curve_radius;
            }
            speed = static_cast<float>(s);
            limit = m.limit;
        } else {
            double effort = value * (m.is_linear ? si.force : si.torque);
            if (m.curve_radius) {
                effort *= *m.curve_radius;
            }
            // The sign of the effort picks the direction and its size becomes the motor's limit.
            // An effort of 0 still sets a huge speed, but with a limit of 0 the motor cannot push.
            speed = std::copysign(unreachable_speed, static_cast<float>(effort));
            limit = static_cast<float>(std::fabs(effort));
        }
        if (m.joint->GetType() == e_prismaticJoint) {
            auto* slide = static_cast<b2PrismaticJoint*>(m.joint);
            slide->SetMotorSpeed(speed);
            slide->SetMaxMotorForce(limit);
        } else {
            auto* pin = static_cast<b2RevoluteJoint*>(m.joint);
            pin->SetMotorSpeed(speed);
            pin->SetMaxMotorTorque(limit);
        }
    }
}

void drive_length_actuators(WorldRecords& w, const FromSi& si) {
    const auto h = static_cast<float>(w.step);
    for (LengthActuator& act : w.length_actuators) {
        std::optional<float> target;
        for (const ActuatorFormula& f : w.actuator_formulas) {
            if (f.connection == act.connection) {
                // Evaluated directly and not through value_of: a result that is not finite is
                // passed on as it is, since 0 would be read as a target length. Without a formula,
                // `target` stays empty.
                target = static_cast<float>(f.formula.evaluate(*f.scope) * si.length);
            }
        }
        advance_length_actuator(act, h, target);
    }
}

} // namespace

// Needs the bodies, the body index and the connections of `w` to be in place. It appends to the
// source lists without clearing them, so it is meant for records whose lists are still empty.
void build_force_sources(WorldRecords& w, const InternalUnits& units, const double& physics_time) {
    build_body_sources(w, units, physics_time);
    const doc::SceneModel& scene = w.scene;
    for (std::size_t i = 0; i < scene.forces.size(); ++i) {
        const doc::ForceModel& model = scene.forces[i];
        // The load checked that every force names a body of the scene.
        const std::size_t body = w.body_index.find(model.body)->second;
        PointForce p;
        p.force = i;
        p.body = body;
        p.handle = w.bodies[body];
        // Kept in the body's own frame, taken from its pose at build time, so that the point of
        // attack travels and turns with the body.
        p.local_point = p.handle->GetLocalPoint(b2Vec2(model.point.x, model.point.y));
        p.scope = scope_of(w, units, physics_time, body);
        p.x = compile(model.x, *p.scope);
        p.y = compile(model.y, *p.scope);
        p.torque = compile(model.torque, *p.scope);
        p.turns_with_body = model.turns_with_body;
        // Listed even when all its formulas are empty, so that the index here stays equal to the
        // one in `scene.forces` and in `last_forces.point_forces`.
        w.point_forces.push_back(std::move(p));
    }
    build_connection_sources(w, units, physics_time);
    LastForces& last = w.last_forces;
    const std::size_t n = w.bodies.size();
    build_fluid_bodies(w, units);
    for (auto* list :
         {&last.drag, &last.fluid, &last.buoyancy, &last.field, &last.driving, &last.formula}) {
        list->assign(n, b2Vec2(0, 0));
    }
    last.formula_torque.assign(n, 0.0f);
    last.point_forces.assign(w.point_forces.size(), {});
}

// Box2D adds up the forces it is given, so this belongs once before each world step. When drag is
// worked out, the formula and fluid entries still hold the previous sub-step's values; the driving
// entries are already those of time `t`.
void apply_force_sources(WorldRecords& w, const InternalUnits& units, double t) {
    const FromSi si = from_si(units);
    // The driving forces are known for the whole sub-step at its start, and the mid-step
    // estimates of drag and fields read them before they are applied.
    for (const DrivenBody& d : w.driven_bodies) {
        w.last_forces.driving[d.body] =
            moves(d.handle) ? driving_force_at(d.force, t) : b2Vec2(0, 0);
    }
    apply_air_drag(w);
    apply_fluid_forces(w, units);
    apply_field_forces(w, units);
    apply_driving_forces(w);
    apply_formula_forces(w, si);
    apply_point_forces(w, si);
    drive_formula_motors(w, si);
    drive_length_actuators(w, si);
}

// A sine along a fixed direction, with no conversion from SI. Amplitude 2, frequency 0.25, phase 0
// and angle 0 give (2, 0) at t = 1, a quarter of the period.
b2Vec2 driving_force_at(const doc::DrivingForce& d, double t) {
    const double size = d.amplitude * std::sin(2 * std::numbers::pi * d.frequency * t +
                                               static_cast<double>(d.phase));
    return {static_cast<float>(size * std::cos(d.angle)),
            static_cast<float>(size * std::sin(d.angle))};
}

// Negative coefficients count as 0, so drag cannot speed a body up. With b = 0.5, c = 0.1 and a
// velocity of (3, 4), the speed is 5, the factor 1 and the force (−3, −4).
b2Vec2 air_drag_force(const DragBody& drag, b2Vec2 velocity) {
    const float b = std::max(drag.linear, 0.0f);
    const float c = std::max(drag.quadratic, 0.0f);
    return -(b + c * velocity.Length()) * velocity;
}

// Estimates the velocity half a sub-step ahead as v + h/2·(g + F/m), with F taken from the
// recorded forces; point forces and contacts are not in it. From rest with h = 0.01, gravity (0,
// −10), gravity scale 1, mass 2 and F = (4, 0), it gives (0.01, −0.05). A body without mass
// returns its present velocity, which avoids dividing by zero.
b2Vec2 mid_step_velocity(const WorldRecords& w, std::size_t i, bool with_field) {
    const b2Body* body = w.bodies[i];
    const b2Vec2 v = body->GetLinearVelocity();
    const float m = body->GetMass();
    if (!(m > 0)) {
        return v;
    }
    const LastForces& last = w.last_forces;
    b2Vec2 sum = at(last.driving, i) + at(last.formula, i) + at(last.drag, i) + at(last.fluid, i);
    if (with_field) {
        sum += at(last.field, i);
    }
    const auto half_step = static_cast<float>(w.step / 2);
    return v + half_step * (body->GetGravityScale() * w.world->GetGravity() + (1 / m) * sum);
}

// Sums what is recorded at the time of the call, so entries not yet refreshed in this sub-step are
// still the previous ones. Point forces are not included.
b2Vec2 known_engine_force(const WorldRecords& w, std::size_t i) {
    const LastForces& last = w.last_forces;
    return at(last.driving, i) + at(last.formula, i) + at(last.drag, i) + at(last.fluid, i) +
           at(last.field, i);
}

} // namespace vt
