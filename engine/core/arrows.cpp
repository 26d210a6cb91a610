/*
 * Turns a simulation frame into the force arrows of its dynamic bodies, first as lists of
 * BodyForce, then as JSON text. frame_forces lets connection_forces spread the joints' forces over
 * lists indexed by document body position, then walks the frame's bodies and appends weight,
 * support and other loads, followed by those connection forces. Entries are created in add, which
 * drops forces too small to draw. describe_arrows takes the shown frame, calls frame_forces when
 * forces are wanted and writes the array. Ids found in the frame are translated to document
 * positions before they index anything.
 */
#include "core/arrows.h"

#include "core/lab.h"
#include "core/shape_geometry.h"
#include "core/world_records.h"
#include "document/json_writer.h"

#include <cmath>

namespace vt {

namespace {

// Shorter vectors are rounding noise of a force that is not there.
constexpr double least_force_n = 1e-9;

// A length of exactly 1e-9 does not count, and neither does a NaN length, because the comparison
// is then false.
bool counts(const Vector2& f) {
    return std::hypot(f.x, f.y) > least_force_n;
}

// Adding +0 turns a negative zero into zero, so that the page never reads "-0".
Vector2 scaled(const Vector2& v, double s) {
    // The product is formed in double and rounded to float once, at the end.
    return {static_cast<float>(v.x * s) + 0.0f, static_cast<float>(v.y * s) + 0.0f};
}

// A zero component becomes -0 here; add removes the sign again when it stores the force.
Vector2 negated(const Vector2& v) {
    return {-v.x, -v.y};
}

// Scaling by 1 leaves the value as it is but passes it through the +0 step, so (-0, 4) is stored
// as (0, 4). The threshold is tested first, so callers may pass zero forces without checking them.
void add(std::vector<BodyForce>& list, std::string_view kind, std::string_view symbol,
         const Vector2& point, const Vector2& force,
         std::optional<std::size_t> connection = std::nullopt) {
    if (counts(force)) {
        list.push_back(
            {std::string(kind), std::string(symbol), point, scaled(force, 1), connection});
    }
}

// The enumerator's value is the position in the name table, so the table has to follow the order
// of the enumerators.
std::string_view type_name(doc::JointType t) {
    return doc::names_of(doc::JointType{})[static_cast<std::size_t>(t)];
}

// The switch has no default label, which lets a compiler warn about an enumerator without a case;
// a value that matches no case falls through to "F".
std::string_view connection_symbol(doc::JointType t) {
    using doc::JointType;
    switch (t) {
    case JointType::Spring:
    case JointType::Separator:
        return "Fs";
    case JointType::Rope:
        return "Fr";
    case JointType::Pulley:
        return "T";
    case JointType::Slot:
    case JointType::Prismatic:
        return "N";
    case JointType::Motor:
    case JointType::Revolute:
        return "Fp";
    case JointType::Distance:
        return "Fc";
    case JointType::Actuator:
    case JointType::LengthActuator:
        return "Fa";
    case JointType::Gear:
        return "Fg";
    case JointType::Damper:
        return "Fd";
    case JointType::Weld:
        return "Fw";
    case JointType::TorsionSpring:
        return "τ";
    }
    return "F";
}

// From (0, 0) to (3, 4) the length is 5 and the result (0.6, 0.8). Coincident points have no
// direction and would divide by zero, so they return early; the negated test catches a NaN length
// as well.
Vector2 unit_towards(const Vector2& from, const Vector2& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) {
        return {};
    }
    return {static_cast<float>(dx / length), static_cast<float>(dy / length)};
}

// The rope of a pulley pulls each body towards its fixed point on the wheel; the world keeps
// those points in its own units.
std::optional<std::pair<Vector2, Vector2>> pulley_ground(const Lab& lab, std::size_t connection) {
    const WorldRecords* w = lab.adapter().records();
    if (w == nullptr) {
        return std::nullopt;
    }
    const double length_m = lab.adapter().units().length_m;
    for (const JointRecord& r : w->joints) {
        // Records are matched by the connection's document index, and the pulley data must be
        // present before it is read below.
        if (r.connection == connection && r.pulley) {
            const Vector2 a{r.pulley->ground_a.x, r.pulley->ground_a.y};
            const Vector2 b{r.pulley->ground_b.x, r.pulley->ground_b.y};
            return std::pair{scaled(a, length_m), scaled(b, length_m)};
        }
    }
    return std::nullopt;
}

// Every connection's force on each of its two bodies, gathered in one pass over the frame's
// connections.
std::vector<std::vector<BodyForce>> connection_forces(const Lab& lab, const PhysicsSnapshot& snap) {
    const doc::SceneModel& scene = lab.scene();
    // One list per document body, empty at first, so a body without connections still has a valid
    // entry.
    std::vector<std::vector<BodyForce>> forces(scene.bodies.size());
    for (const JointSnapshot& j : snap.joints) {
        auto index = lab.joint_index(j.id);
        // The index is tested first because it is dereferenced further down; a broken joint may
        // still be in the frame but exerts nothing.
        if (!index || snap.broken_joints.contains(j.id)) {
            continue;
        }
        const doc::JointModel& model = scene.joints[*index];
        auto a = lab.body_index(model.body_a);
        auto b = lab.body_index(model.body_b);
        std::string kind("connection:");
        kind.append(type_name(model.type));
        const std::string_view symbol = connection_symbol(model.type);
        Vector2 on_a;
        Vector2 on_b;
        if (model.type == doc::JointType::Pulley) {
            auto ground = pulley_ground(lab, *index);
            // Without the wheel's points the rope has no direction, so the pulley adds no arrow to
            // either body.
            if (!ground) {
                continue;
            }
            // A frame without a tension reading counts as 0, and add then drops both forces. Body
            // B's side carries the tension times the ratio: 10 N with a ratio of 2 pulls A with 10
            // N and B with 20 N.
            const double tension = j.tension.value_or(0);
            on_a = scaled(unit_towards(j.anchor_a, ground->first), tension);
            on_b = scaled(unit_towards(j.anchor_b, ground->second),
                          tension * model.pulley_ratio_or_default());
        } else if (j.force_on_a) {
            // Springs and dampers are applied by the engine, equal and opposite on the ends.
            on_a = *j.force_on_a;
            on_b = negated(*j.force_on_a);
        } else {
            // A world joint reports its reaction on body B.
            on_b = j.reaction_force;
            on_a = negated(j.reaction_force);
        }
        if (a) {
            add(forces[*a], kind, symbol, j.anchor_a, on_a, *index);
        }
        // An end whose body id is not found gets no arrow. When both ends are on the same body,
        // the force on A is the one listed.
        if (b && b != a) {
            add(forces[*b], kind, symbol, j.anchor_b, on_b, *index);
        }
    }
    return forces;
}

} // namespace

std::vector<std::vector<BodyForce>> frame_forces(const Lab& lab, const PhysicsSnapshot& snap) {
    const doc::SceneModel& scene = lab.scene();
    // Computed for all bodies up front, static ones included; the loop below takes over the lists
    // of dynamic bodies and the rest are discarded.
    std::vector<std::vector<BodyForce>> joined = connection_forces(lab, snap);
    std::vector<std::vector<BodyForce>> all(scene.bodies.size());
    for (const BodySnapshot& b : snap.bodies) {
        auto index = lab.body_index(b.id);
        if (!index || snap.removed_bodies.contains(b.id)) {
            continue;
        }
        const doc::BodyModel& model = scene.bodies[*index];
        if (model.type != doc::BodyType::Dynamic) {
            continue;
        }
        std::vector<BodyForce>& list = all[*index];
        const Vector2& centre = b.world_center;
        const Vector2& g = scene.world_settings.gravity;
        // Gravity is an acceleration, so mass and the body's own scale turn it into newtons: 2 kg
        // at -9.81 with scale 1 gives -19.62 N.
        add(list, "weight", "Fg", centre, scaled(g, mass_of(model) * model.gravity_scale));
        // Either the summed support forces or the single contacts are listed, never both, or the
        // same support would be drawn twice.
        if (b.contacts.empty()) {
            add(list, "normal", "N", centre, b.support_normal_force);
            add(list, "friction", "T", centre, b.support_traction_force);
        } else {
            for (const ContactForce& c : b.contacts) {
                // A contact without a known point is drawn at the centre of mass.
                const Vector2 at = c.point.value_or(centre);
                add(list, "normal", "N", at, c.normal_force);
                add(list, "friction", "T", at, c.friction_force);
            }
        }
        add(list, "applied", "F", centre, b.applied_force);
        add(list, "drag", "Fd", centre, b.drag_force);
        add(list, "field", "Fe", centre, b.field_force);
        add(list, "buoyancy", "F_A", centre, b.buoyancy);
        if (b.induction) {
            add(list, "laplace", "F_L", centre, b.induction->force);
        }
        if (snap.hand && snap.hand->body == b.id) {
            add(list, "hand", "F_χ", snap.hand->grab_point, snap.hand->force);
        }
        // These already passed the threshold in add, so they are appended directly. Moving is fine
        // because joined is local and not read again for this body.
        for (BodyForce& f : joined[*index]) {
            list.push_back(std::move(f));
        }
        // The frame keeps the last point force of each body under the body's id, drawn with the
        // name of the document force that made it.
        if (auto it = snap.forces.find(b.id); it != snap.forces.end()) {
            std::string_view name = "F";
            for (const doc::ForceModel& f : scene.forces) {
                if (f.body == b.id) {
                    name = f.name;
                    break;
                }
            }
            add(list, "object", name, it->second.point, it->second.force);
        }
    }
    return all;
}

namespace {

void pair(doc::JsonWriter& out, const Vector2& v) {
    out.begin_array();
    out.number(v.x);
    out.number(v.y);
    out.end_array();
}

} // namespace

std::string describe_arrows(const Lab& lab, bool with_forces) {
    doc::JsonWriter out;
    out.begin_array();
    const PhysicsSnapshot* snap = lab.shown_snapshot();
    // The array is closed before returning, so the caller still gets valid JSON.
    if (snap == nullptr) {
        out.end_array();
        return out.take();
    }
    const doc::SceneModel& scene = lab.scene();
    std::vector<std::vector<BodyForce>> forces;
    // The lists stay empty otherwise, so they may be indexed below only under the same flag.
    if (with_forces) {
        forces = frame_forces(lab, *snap);
    }
    for (const BodySnapshot& b : snap->bodies) {
        auto index = lab.body_index(b.id);
        // The same bodies are skipped as in frame_forces. The order of the tests matters, since
        // the last one dereferences the index.
        if (!index || snap->removed_bodies.contains(b.id) ||
            scene.bodies[*index].type != doc::BodyType::Dynamic) {
            continue;
        }
        out.begin_object();
        // The tests compare the text character by character, so the order of the keys, here and in
        // each force, is part of the result.
        out.key("acceleration");
        pair(out, b.acceleration);
        out.key("body");
        out.integer(static_cast<std::int64_t>(*index));
        if (with_forces) {
            out.key("forces");
            out.begin_array();
            for (const BodyForce& f : forces[*index]) {
                out.begin_object();
                out.key("kind");
                out.string(f.kind);
                out.key("point");
                pair(out, f.point);
                out.key("symbol");
                out.string(f.symbol);
                out.key("x");
                out.number(f.force.x);
                out.key("y");
                out.number(f.force.y);
                out.end_object();
            }
            out.end_array();
        }
        out.key("net");
        // Derived from the acceleration and not by adding up the list: 2 kg at 0.5 m/s² gives 1 N,
        // whatever forces were listed.
        pair(out, scaled(b.acceleration, mass_of(scene.bodies[*index])));
        out.end_object();
    }
    out.end_array();
    return out.take();
}

} // namespace vt
