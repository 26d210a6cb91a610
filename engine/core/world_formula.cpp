/*
 * Lets formulas read the running world in two stages. Compiling a formula calls `bind`, which
 * turns each name into a slot number; evaluating it calls `value`, which turns the slot into a
 * number in SI units from the world's present state. What cannot be read becomes NaN, and a
 * condition that comes out as NaN does not hold. The scope refers to the world and its clock
 * without owning them, so both must outlive it.
 */
#include "core/world_formula.h"

#include "core/laboratory_run.h"
#include "core/world_records.h"
#include "formula/formula_condition.h"
#include "formula/formula_quantity.h"
#include "formula/formula_slot.h"
#include "formula/scene_names.h"

#include <cmath>
#include <limits>

namespace vt {

namespace {

// NaN passes through arithmetic, so one unreadable quantity spoils the result instead of posing as
// a real 0.
constexpr double no_value = std::numeric_limits<double>::quiet_NaN();

// What the index part of a slot means depends on its kind. A kind that `bind` hands out needs a
// matching case in `value`, or it reads as NaN.
enum class SlotKind : std::uint32_t { Time, Gravity, Variable, Body, Force, Length, Part };

using formula::slot;
using formula::slot_index;

constexpr SlotKind kind_of(std::uint32_t s) {
    return formula::slot_kind<SlotKind>(s);
}

// Packs body and quantity into a single index; `value` takes them apart again with `body_of_index`
// and `quantity_of_index`.
constexpr std::uint32_t body_slot(std::size_t body, formula::BodyQuantity q) {
    return slot(SlotKind::Body, formula::body_quantity_index(body, q));
}

} // namespace

// The time is kept by reference so that later evaluations see the clock advance. Passing a
// temporary would leave the scope with a dangling reference.
WorldFormulaScope::WorldFormulaScope(const WorldRecords& world, const InternalUnits& units,
                                     const double& physics_time, FormulaPlace place)
    : world_(world), units_(units), physics_time_(physics_time), place_(place) {}

// The order of the tests is the rule for names that clash. A bare name is tried as `t` or `g`,
// then the connection's `F` or `L`, then a scene variable, and last the own body's quantity. So a
// variable called x hides the body's x, but one called t is never reached.
std::optional<std::uint32_t> WorldFormulaScope::bind(const formula::FormulaVariable& v) {
    const doc::SceneModel& scene = world_.scene;
    if (v.body) {
        // Part quantities come first, and a match settles the matter: if no object has the name,
        // the search ends here without trying the bodies.
        if (auto pq = formula::part_quantity_named(v.name)) {
            // As for bodies, the first object of the name is the one a formula reads.
            const auto object = formula::object_number(scene, *v.body);
            if (!object || *object >= (1u << 16)) {
                return std::nullopt;
            }
            // The quantity takes the low 8 bits and the object number those above, hence the limit
            // of 1 << 16 on the object. Object 3 with quantity 2 gives 3·256 + 2 = 770, which
            // `value` splits with >> 8 and & 0xFF.
            return slot(SlotKind::Part,
                        static_cast<std::uint32_t>(*object) << 8 | static_cast<std::uint32_t>(*pq));
        }
        auto q = formula::body_quantity_named(v.name);
        if (!q) {
            return std::nullopt;
        }
        // Names need not be unique: the first body of the name is the one a formula reads.
        for (std::size_t i = 0; i < scene.bodies.size() && i < (1u << 16); ++i) {
            if (scene.bodies[i].name == *v.body) {
                return body_slot(i, *q);
            }
        }
        // "y" after a name no body has reads a wave object's displacement.
        if (const auto object = formula::object_number(scene, *v.body);
            object && *object < (1u << 16) && formula::object_quantity_named(v.name)) {
            return slot(SlotKind::Part,
                        static_cast<std::uint32_t>(*object) << 8 |
                            static_cast<std::uint32_t>(formula::PartQuantity::Displacement));
        }
        return std::nullopt;
    }
    if (v.name == "t") {
        return slot(SlotKind::Time);
    }
    if (v.name == "g") {
        return slot(SlotKind::Gravity);
    }
    // Outside a break condition `F` and `L` are not reserved and fall through to the scene's
    // variables.
    if (place_.connection && v.name == "F") {
        return slot(SlotKind::Force);
    }
    if (place_.connection && v.name == "L") {
        return slot(SlotKind::Length);
    }
    // The slot stores the variable's position, so the list must keep its order while compiled
    // formulas are in use. Of two variables with one name, the first is read.
    for (std::size_t i = 0; i < scene.variables.size(); ++i) {
        if (scene.variables[i].name == v.name) {
            return slot(SlotKind::Variable, static_cast<std::uint32_t>(i));
        }
    }
    if (place_.own_body) {
        if (auto q = formula::body_quantity_named(v.name)) {
            return body_slot(*place_.own_body, *q);
        }
    }
    return std::nullopt;
}

double WorldFormulaScope::value(std::uint32_t s) const {
    const double length = units_.length_m;
    const double time = units_.time_s;
    switch (kind_of(s)) {
    case SlotKind::Time:
        return physics_time_ * time;
    case SlotKind::Gravity: {
        const b2Vec2 g = world_.world->GetGravity();
        // The size of gravity without its direction, so never negative: (3, −4) reads as 5 before
        // conversion. With a length unit of 0.1 m and a time unit of 0.5 s, that 5 becomes 5·0.1 /
        // 0.25 = 2 m/s².
        return std::hypot(g.x, g.y) * length / (time * time);
    }
    case SlotKind::Variable: {
        const auto& variables = world_.scene.variables;
        std::uint32_t i = slot_index(s);
        return i < variables.size() ? variables[i].value : no_value;
    }
    case SlotKind::Body:
        return body_quantity(formula::body_of_index(slot_index(s)),
                             formula::quantity_of_index(slot_index(s)));
    case SlotKind::Force:
        return connection_force();
    case SlotKind::Length:
        return connection_length();
    case SlotKind::Part:
        return part_quantity(slot_index(s) >> 8,
                             static_cast<formula::PartQuantity>(slot_index(s) & 0xFF));
    }
    return no_value;
}

namespace {

// Pairs a document section with the kind of laboratory that runs it, so that `part_quantity` can
// find the run to ask.
LaboratoryKind kind_of(formula::ObjectSection section) {
    switch (section) {
    case formula::ObjectSection::Circuit:
        return LaboratoryKind::Circuit;
    case formula::ObjectSection::Gases:
        return LaboratoryKind::Gases;
    case formula::ObjectSection::Optics:
        return LaboratoryKind::Optics;
    case formula::ObjectSection::Waves:
        return LaboratoryKind::Waves;
    case formula::ObjectSection::Liquids:
        return LaboratoryKind::Liquids;
    }
    return LaboratoryKind::Circuit;
}

} // namespace

// The object number is resolved against the scene on each call, giving a section and an index
// within it. The first lent run of that section's kind answers; with none lent, the value is NaN.
double WorldFormulaScope::part_quantity(std::size_t part, formula::PartQuantity q) const {
    const std::optional<formula::ObjectRead> read = formula::object_read(world_.scene, part, q);
    if (!read) {
        return no_value;
    }
    for (const LaboratoryRun* run : world_.laboratories) {
        if (run->kind() == kind_of(read->section)) {
            return run->object_value(read->index, read->quantity);
        }
    }
    return no_value;
}

double WorldFormulaScope::body_quantity(std::size_t index, std::uint32_t quantity) const {
    if (index >= world_.bodies.size() || world_.bodies[index] == nullptr) {
        return no_value;
    }
    const b2Body* body = world_.bodies[index];
    // A body that has left the scene has no quantities any more.
    if (!body->IsEnabled()) {
        return no_value;
    }
    const double length = units_.length_m;
    const double time = units_.time_s;
    // This is the body's origin, whereas Box2D's linear velocity is that of the centre of mass.
    // The two points differ when the centre of mass is off the origin.
    const b2Vec2 p = body->GetPosition();
    const b2Vec2 v = body->GetLinearVelocity();
    // The acceleration of the last sub-step, from the velocity before it.
    b2Vec2 a(0, 0);
    // Without an earlier velocity or a positive step the acceleration stays 0 rather than NaN.
    // Otherwise it is the mean over the sub-step: a velocity going from 2 to 2.05 in a step of
    // 0.01 gives 5.
    if (index < world_.pre_step_velocities.size() && world_.step > 0 &&
        body->GetType() == b2_dynamicBody) {
        a = (1.0f / static_cast<float>(world_.step)) * (v - world_.pre_step_velocities[index]);
    }
    const double speed_unit = length / time;
    const double accel_unit = length / (time * time);
    const double vx = v.x * speed_unit;
    const double vy = v.y * speed_unit;
    const double ax = a.x * accel_unit;
    const double ay = a.y * accel_unit;
    const double speed = std::hypot(vx, vy);
    using formula::BodyQuantity;
    switch (static_cast<BodyQuantity>(quantity)) {
    case BodyQuantity::X:
        return p.x * length;
    case BodyQuantity::Y:
        return p.y * length;
    case BodyQuantity::Vx:
        return vx;
    case BodyQuantity::Vy:
        return vy;
    case BodyQuantity::V:
        return speed;
    case BodyQuantity::Angle:
        return body->GetAngle();
    case BodyQuantity::Omega:
        // Radians carry no length unit, so only time is converted: 2 rad per unit of 0.5 s is 4
        // rad/s.
        return body->GetAngularVelocity() / time;
    case BodyQuantity::M:
        return body->GetMass() * units_.mass_kg;
    case BodyQuantity::Ax:
        return ax;
    case BodyQuantity::Ay:
        return ay;
    case BodyQuantity::A:
        return std::hypot(ax, ay);
    // Centripetal and tangential parts are 0 for a body at rest, not NaN.
    case BodyQuantity::An:
        // The cross product gives the part of the acceleration across the motion, the dot product
        // below the part along it. For v = (3, 4) and a = (2, 1) they are |3·1 − 4·2| / 5 = 1 and
        // (6 + 4) / 5 = 2. The first has no sign; the second is negative when the body slows down.
        return speed > 1e-6 ? std::fabs(vx * ay - vy * ax) / speed : 0;
    case BodyQuantity::At:
        return speed > 1e-6 ? (ax * vx + ay * vy) / speed : 0;
    }
    return no_value;
}

double WorldFormulaScope::connection_force() const {
    // Read without a check: `bind` hands out the `F` and `L` slots only when the place has a
    // connection, so a program must be evaluated with a scope of the same place.
    const std::size_t index = *place_.connection;
    if (index >= world_.connections.size() || world_.connections[index].broken) {
        return no_value;
    }
    const double force_unit = units_.mass_kg * units_.length_m / (units_.time_s * units_.time_s);
    // Connections the engine applies as springs carry the spring's force; the others the
    // constraint's reaction over the last sub-step.
    for (const SpringElement& s : world_.springs) {
        if (s.connection == index) {
            // `last_force` is signed, positive when pulling. `F` is its size, so a limit such as
            // "F > 5" works for a push as well as a pull.
            return std::fabs(s.last_force) * force_unit;
        }
    }
    for (const TorsionSpring& s : world_.torsion_springs) {
        if (s.connection == index) {
            // A torsion spring applies a torque and no force, so `F` is a true 0 here and not an
            // unknown.
            return 0;
        }
    }
    const b2Joint* joint = world_.connections[index].joint;
    // The step is a divisor below, so it must be above 0.
    if (joint == nullptr || world_.step <= 0) {
        return no_value;
    }
    // Must come before the reaction is read.
    if (!world_.solved) {
        return 0;
    }
    // Box2D keeps the impulse of the last solve and multiplies it by the inverse step to get a
    // force: an impulse of 0.05 over a step of 0.01 is 0.05·100 = 5.
    const b2Vec2 f = joint->GetReactionForce(static_cast<float>(1 / world_.step));
    return std::hypot(f.x, f.y) * force_unit;
}

// The present distance between the two anchor points, measured the same way whatever the type of
// connection; it is not a spring's rest length.
double WorldFormulaScope::connection_length() const {
    const std::size_t index = *place_.connection;
    if (index >= world_.connections.size() || world_.connections[index].broken) {
        return no_value;
    }
    const ConnectionState& c = world_.connections[index];
    if (c.a == nullptr || c.b == nullptr) {
        return no_value;
    }
    const b2Vec2 a = c.a->GetWorldPoint(c.local_anchor_a);
    const b2Vec2 b = c.b->GetWorldPoint(c.local_anchor_b);
    return std::hypot(b.x - a.x, b.y - a.y) * units_.length_m;
}

bool WorldCondition::holds() const {
    // The program is evaluated with the same scope it was compiled against, since its slots have
    // meaning only there.
    return formula::condition_holds(program.evaluate(*scope));
}

std::optional<WorldCondition> prepare_condition(const std::optional<std::string>& text,
                                                const WorldRecords& world,
                                                const InternalUnits& units,
                                                const double& physics_time, FormulaPlace place,
                                                std::size_t index) {
    if (!text) {
        return std::nullopt;
    }
    std::optional<formula::Formula> parsed = formula::read_condition(*text);
    if (!parsed) {
        return std::nullopt;
    }
    WorldCondition c;
    c.index = index;
    // The scope must exist before the program, because compiling binds the names through it. Held
    // on the heap, it keeps its address when the condition is moved.
    c.scope = std::make_unique<WorldFormulaScope>(world, units, physics_time, place);
    c.program = formula::FormulaProgram(*parsed, *c.scope);
    return c;
}

} // namespace vt
