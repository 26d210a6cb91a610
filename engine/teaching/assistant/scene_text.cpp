/*
 * Builds one plain-text description of a lab's scene by appending to a single string from top to
 * bottom. The text comes from the stored scene document, apart from two things: the present time,
 * read from the shown snapshot, and the list of starting contacts, which needs a short run of a
 * copy. Small helpers turn one value, shape, body or joint into a phrase, and `section` repeats
 * one such phrase for a whole list under a heading. Blocks start with their own newline instead of
 * ending with one, so an empty block can be dropped without leaving a gap.
 */
#include "teaching/assistant/scene_text.h"

#include "base/number_text.h"
#include "core/rigid_body_adapter.h"
#include "core/shape_geometry.h"
#include "teaching/hidden_run.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <string_view>

namespace vt::teaching {

namespace {

std::string num(double value, std::string_view unit = {}) {
    return number_text(value, unit);
}

std::string point(Vector2 p) {
    std::string out = "(";
    out += num(p.x);
    out += ", ";
    out += num(p.y);
    out += ")";
    return out;
}

// The comma is added when the output already has text, so nothing trails after the last item and
// an empty list gives an empty string. Empty items at the front leave no comma behind them.
std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) {
            out += ", ";
        }
        out += item;
    }
    return out;
}

// Linear search by id that returns the first match, or null when no body has it. The pointer leads
// into `scene.bodies`, so it holds only as long as that vector is not changed.
const doc::BodyModel* body_of(const doc::SceneModel& scene, const doc::UniqueID& id) {
    for (const doc::BodyModel& b : scene.bodies) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

// An id that matches no body is worded as a fixed point. Joints, contact pairs, points and meters
// all take their body names from here, so the same wording appears for each of them.
std::string body_name(const doc::SceneModel& scene, const doc::UniqueID& id) {
    const doc::BodyModel* b = body_of(scene, id);
    return b ? b->name : std::string("a fixed point");
}

std::string shape_text(const doc::Shape& shape) {
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        return "circle r = " + num(c->radius, "m");
    }
    if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
        // The unit goes with the height alone, so it is said once for both sides.
        return "box " + num(r->width) + " × " + num(r->height, "m");
    }
    // `std::get` throws if the shape holds some other alternative. A new kind of shape therefore
    // needs its own branch above this line.
    const auto& p = std::get<doc::PolygonShape>(shape);
    return "polygon of " + std::to_string(p.vertices.size()) + " corners";
}

// Dynamic leaves the switch for the shared return at the end, which also gives a result for a
// value outside the enumerators.
std::string kind_of(const doc::BodyModel& b) {
    switch (b.type) {
    case doc::BodyType::Static:
        return "fixed";
    case doc::BodyType::Kinematic:
        return "moved by the scene";
    case doc::BodyType::Dynamic:
        break;
    }
    return "moving";
}

// Writes one body as a single line: name, kind, shape and place first, then motion, then material,
// then a list of whatever is out of the ordinary. Defaults are left out, so a plain body stays
// short. The leading dash is written here because the caller loops over the bodies itself and does
// not go through `section`, which adds its own.
std::string body_line(const doc::BodyModel& b) {
    // The stored angle is in radians: π/6 becomes π/6 · 180 / π = 30 degrees.
    const double degrees = b.transform.angle * 180 / std::numbers::pi;
    std::string line = "- " + b.name + " (" + kind_of(b) + "): " + shape_text(b.shape) + " at " +
                       point(b.transform.position) + " m";
    // The comparison is exact, so only an angle of precisely zero is passed over; a tiny leftover
    // turn is still reported.
    if (degrees != 0) {
        line += ", turned " + num(degrees) + "°";
    }
    // Mass and velocity are given for dynamic bodies only. A kinematic body's velocity is not
    // mentioned, though its kind says that the scene moves it.
    if (b.type == doc::BodyType::Dynamic) {
        line += ", " + num(mass_of(b), "kg") + ", velocity " + point(b.velocity) + " m/s";
    }
    line += "; μ " + num(b.material.friction);
    if (b.material.static_friction) {
        line += " (μs " + num(*b.material.static_friction) + ")";
    }
    line += ", elasticity " + num(b.material.restitution) + ", density " +
            num(b.material.density, "kg/m²");
    // Phrases are collected first and joined later, so the semicolon appears only when there is at
    // least one and the commas fall between them.
    std::vector<std::string> options;
    if (b.fixed_rotation) {
        options.push_back("does not turn");
    }
    if (b.is_sensor) {
        options.push_back("passes through everything");
    }
    if (b.gravity_scale != 1) {
        options.push_back("gravity ×" + num(b.gravity_scale));
    }
    // An absent charge and a charge of zero read the same: neither is mentioned.
    if (b.charge && *b.charge != 0) {
        options.push_back("charge " + num(*b.charge, "C"));
    }
    if (b.air_drag) {
        options.push_back("air resistance b = " + num(b.air_drag->linear) +
                          ", c = " + num(b.air_drag->quadratic));
    }
    // One non-zero damping is enough to print both, as the two numbers are told apart only by
    // their order, linear before angular.
    if (b.linear_damping != 0 || b.angular_damping != 0) {
        options.push_back("own damping " + num(b.linear_damping) + " / " + num(b.angular_damping) +
                          " 1/s");
    }
    if (b.is_probe.value_or(false)) {
        options.push_back("a test body");
    }
    if (b.conductor) {
        options.push_back("a conductor");
    }
    if (b.wire) {
        options.push_back("a wire of I = " + num(b.wire->current, "A"));
    }
    if (b.driving_force) {
        options.push_back("a periodic force");
    }
    if (b.formula_force) {
        options.push_back("a force by formula");
    }
    if (b.collides_with_moving == false) {
        options.push_back("passes through other moving bodies");
    }
    if (b.impact) {
        options.push_back(std::holds_alternative<doc::ImpactStick>(*b.impact)
                              ? "sticks on impact"
                              : "passes through on impact");
    }
    if (!options.empty()) {
        line += "; " + join(options);
    }
    return line;
}

std::string joint_kind(doc::JointType type) {
    switch (type) {
    case doc::JointType::Distance:
        return "rod";
    case doc::JointType::Revolute:
        return "pin";
    case doc::JointType::Prismatic:
        return "keyed slot";
    // Both actuator types share one name, so the text does not tell them apart.
    case doc::JointType::Actuator:
    case doc::JointType::LengthActuator:
        return "length actuator";
    case doc::JointType::Gear:
        return "gears";
    case doc::JointType::TorsionSpring:
        return "torsion spring";
    default:
        break;
    }
    // For joint types without a name of their own above. The enumerator's numeric value is the
    // index, so the name table must follow the order of the enumerators, starting at zero.
    return std::string(names_of(doc::JointType{})[static_cast<std::size_t>(type)]);
}

// Writes one joint with its two ends, then only those settings that hold a value. A setting that
// is present but zero is still printed, since presence is tested and not the number. Like
// `body_line`, it brings its own dash.
std::string joint_line(const doc::SceneModel& scene, const doc::JointModel& j) {
    const bool fixed_b = !body_of(scene, j.body_b);
    std::string line = "- " + (j.name.empty() ? std::string("(unnamed)") : j.name) + ": " +
                       joint_kind(j.type) + " from " + body_name(scene, j.body_a) + " at " +
                       point(j.anchor_a) + " to " +
                       (fixed_b ? std::string("a fixed point") : body_name(scene, j.body_b)) +
                       " at " + point(j.anchor_b) + " m";
    if (j.rest_length) {
        line += ", length " + num(*j.rest_length, "m");
    }
    if (j.stiffness) {
        line += ", stiffness " + num(*j.stiffness);
    }
    if (j.damping) {
        line += ", damping " + num(*j.damping);
    }
    if (j.motor_speed) {
        line += ", speed " + num(*j.motor_speed);
    }
    return line;
}

// Writes a heading and one dashed line per item, or nothing at all for an empty list, so the
// heading never stands alone. `line` must return the bare phrase without dash or newline; a dash
// there would come out doubled.
template <class Items, class Line>
void section(std::string& out, std::string_view heading, const Items& items, Line line) {
    if (items.empty()) {
        return;
    }
    out += "\n";
    out += heading;
    out += ":";
    for (const auto& item : items) {
        out += "\n- " + line(item);
    }
}

std::string label_or(const std::string& label, std::string_view fallback) {
    return label.empty() ? std::string(fallback) : label;
}

constexpr std::string_view engine_model =
    "Physics model: the engine's own (bodies turn and touch along whole sides, two bodies rub "
    "with √(μ1·μ2) of their own μ unless a pair is set); set_world school_physics true runs it "
    "as the textbook takes it.";

// Stands in for `engine_model` when school physics is on. It sorts the bodies by how that mode
// treats them, then states the rules with the names filled in; a group with no bodies loses its
// line. The first sentence has no newline of its own because the caller has just added one.
void school_block(std::string& out, const doc::SceneModel& scene) {
    // The result is read by body index below, so it must have one entry per body in the order of
    // `scene.bodies`.
    const std::vector<bool> points = school_points_of(scene);
    std::vector<std::string> particles;
    std::vector<std::string> turning;
    std::vector<std::string> slopes;
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const doc::BodyModel& b = scene.bodies[i];
        // Each dynamic body lands in exactly one of the first two lists. Of the static ones only
        // polygons are taken; static circles and boxes, and kinematic bodies, are in none of the
        // lists.
        if (b.type == doc::BodyType::Dynamic) {
            (points[i] ? particles : turning).push_back(b.name);
        } else if (b.type == doc::BodyType::Static &&
                   std::holds_alternative<doc::PolygonShape>(b.shape)) {
            slopes.push_back(b.name);
        }
    }
    out += "School physics is on: the scene runs as the textbook takes it.";
    if (!particles.empty()) {
        out += "\n- Material points (do not turn, touch fixed bodies at one point): " +
               join(particles);
    }
    if (!turning.empty()) {
        out += "\n- Keep turning (round, on a pin, a wheel, in gears or welded): " + join(turning);
    }
    out += "\n- A moving body rubs on a fixed surface with that surface's μk and μs (μs = μk "
           "where not given); two moving bodies with √(μ1·μ2) unless set_contact sets the pair";
    out += "\n- No body falls asleep";
    if (!slopes.empty()) {
        out += "\n- Joined smoothly to the floor (the foot rounded, without friction): " +
               join(slopes);
    }
    out += "\nSwitch it off (set_world school_physics false) for rotation and rolling.";
}

// The order of the two ids does not matter: a pair stored as (b, a) is found when asked for as (a,
// b). The first match is returned, and null means the pair has no entry.
const doc::ContactPair* pair_of(const doc::SceneModel& scene, const doc::UniqueID& a,
                                const doc::UniqueID& b) {
    for (const doc::ContactPair& c : scene.contact_pairs) {
        if ((c.body_a == a && c.body_b == b) || (c.body_a == b && c.body_b == a)) {
            return &c;
        }
    }
    return nullptr;
}

// The pairs of bodies in contact at the start, read from the first frame of a run of a copy
// (so the open run stays as it is), with the friction the engine uses for each.
void touching_at_start(std::string& out, const doc::SceneModel& scene) {
    // One frame records next to nothing: a small budget is plenty.
    auto run = start_hidden_run(scene, RunBudget{std::size_t{1} << 20, std::size_t{1} << 20});
    // If the run cannot start, the block is simply left out; the rest of the description does not
    // depend on it.
    if (!run) {
        return;
    }
    (void)(*run)->step(1);
    // The result of the step is discarded above, so this test decides whether there is a frame to
    // read.
    const auto& snapshot = (*run)->snapshot();
    if (!snapshot) {
        return;
    }
    // Maps ids to places in the scene, so that contacts can be stored as index pairs and both
    // bodies looked up directly later. `emplace` keeps the first of two equal ids, just as
    // `body_of` does.
    std::map<doc::UniqueID, std::size_t> index;
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        index.emplace(scene.bodies[i].id, i);
    }
    // Contacts are listed per body, so one touch may show up from both sides and at several
    // points. Putting the smaller index first merges them: 3 touching 1 and 1 touching 3 both
    // become (1, 3), and the set keeps one. It also sorts the output by scene order.
    std::set<std::pair<std::size_t, std::size_t>> pairs;
    for (const BodySnapshot& b : snapshot->bodies) {
        const auto self = index.find(b.id);
        for (const ContactForce& c : b.contacts) {
            const auto other = index.find(c.other);
            // Contacts with an id that is not in the scene, or of a body with itself, are passed
            // over, as they name no pair of scene bodies.
            if (self != index.end() && other != index.end() && self->second != other->second) {
                pairs.emplace(std::min(self->second, other->second),
                              std::max(self->second, other->second));
            }
        }
    }
    if (pairs.empty()) {
        return;
    }
    const bool school = scene.world_settings.school_physics.value_or(false);
    out += "\nTouching at the start (the friction the engine uses):";
    for (const auto& [i, j] : pairs) {
        const doc::BodyModel& a = scene.bodies[i];
        const doc::BodyModel& b = scene.bodies[j];
        out += "\n- " + a.name + " and " + b.name + ": ";
        // An entry for the pair is looked for first, so it is named in either physics mode; the
        // mode only chooses the wording for pairs without one.
        if (pair_of(scene, a.id, b.id)) {
            out += "set for the pair";
        } else if (school) {
            out += "school physics: the surface's own; set_contact sets the pair";
        } else {
            out += "√(μ1·μ2) of their own " + num(a.material.friction) + " and " +
                   num(b.material.friction) + "; set_contact sets the pair";
        }
    }
}

// Characters as a reader counts them: UTF-8 sequences, not bytes.
std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for
        // them and they add nothing. "μk" is three bytes, CE BC 6B; BC is skipped and the count is
        // 2.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// Four significant digits, with trailing zeros dropped: 12.3456 gives "12.35" and 0 gives "0". The
// longest result of this format is far shorter than the buffer.
std::string time_text(double t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", t);
    return buffer;
}

} // namespace

std::string scene_text(const Lab& lab) {
    const doc::SceneModel& scene = lab.scene();
    const doc::WorldSettings& world = scene.world_settings;
    const PhysicsSnapshot* shown = lab.shown_snapshot();
    // Without a shown snapshot the time reads as 0.
    const double t = shown ? shown->timestamp : 0;

    std::string out = "Scene \"" + scene.metadata.title + "\": gravity (" + num(world.gravity.x) +
                      ", " + num(world.gravity.y) + ") m/s², t = " + time_text(t) + " s.";
    if (world.unit_scale) {
        out += "\nUnits for the engine: 1 length unit = " + num(world.unit_scale->length, "m") +
               ", 1 time unit = " + num(world.unit_scale->time, "s") +
               ", 1 mass unit = " + num(world.unit_scale->mass, "kg") + " (values below are SI).";
    }
    // Ends the scene line or the units line; both branches below begin their text without a
    // newline.
    out += "\n";
    if (world.school_physics.value_or(false)) {
        school_block(out, scene);
    } else {
        out += engine_model;
    }

    if (scene.bodies.empty()) {
        out += "\nNo bodies.";
    } else {
        out += "\nBodies:";
        for (const doc::BodyModel& b : scene.bodies) {
            out += "\n" + body_line(b);
        }
    }
    if (!scene.joints.empty()) {
        out += "\nConnections:";
        for (const doc::JointModel& j : scene.joints) {
            out += "\n" + joint_line(scene, j);
        }
    }
    // Either value may be missing, in which case the line names only the other one, or just the
    // two bodies.
    section(out, "Pairs set with set_contact", scene.contact_pairs, [&](const doc::ContactPair& c) {
        std::string line = body_name(scene, c.body_a) + " and " + body_name(scene, c.body_b);
        if (c.friction) {
            line += ": μ " + num(*c.friction);
        }
        if (c.restitution) {
            line += ", elasticity " + num(*c.restitution);
        }
        return line;
    });
    touching_at_start(out, scene);
    if (const auto& reference = scene.view_settings.reference_body_id) {
        // A reference id that matches no body adds no line, unlike `body_name`, which would call
        // it a fixed point.
        if (const doc::BodyModel* b = body_of(scene, *reference)) {
            out += "\nSeen from " + b->name +
                   ": the view moves with it, velocities are relative to it" +
                   (scene.view_settings.graphs_from_reference.value_or(false)
                        ? std::string(", and so are the graphs.")
                        : std::string("; the graphs are from the ground."));
        }
    }

    section(out, "Fields", scene.field_regions, [](const doc::FieldRegion& f) {
        return label_or(f.name, "(unnamed)") + ": " +
               std::string(names_of(doc::FieldRegionKind{})[static_cast<std::size_t>(f.kind)]);
    });
    section(out, "Checks (run_checks runs them)", scene.checks, [](const doc::SceneCheck& c) {
        // A check without a label is headed by its formula, which then appears twice in the line.
        std::string line = c.label.value_or(c.formula) + ": " + c.formula;
        line += c.time ? " at t = " + num(*c.time, "s") : std::string(" where the run ends");
        line += ", expected " + num(c.expected) + " ± " + num(c.tolerance);
        if (c.unit && !c.unit->empty()) {
            line += " " + *c.unit;
        }
        return line;
    });
    section(out, "Points", scene.points, [&](const doc::BodyPoint& p) {
        return p.name + " on " + body_name(scene, p.body) + " at " + point(p.local) +
               " m in its own axes";
    });
    section(out, "Circuit", scene.circuit, [](const doc::CircuitComponent& c) {
        return label_or(c.name, "(unnamed)") + " from " + point(c.a) + " to " + point(c.b) + " m";
    });
    section(out, "Optics", scene.optics, [](const doc::OpticalElement& o) {
        return label_or(o.name, "(unnamed)") + " at " + point(o.center) + " m";
    });
    section(out, "Waves", scene.waves,
            [](const doc::WaveObject& w) { return label_or(w.name, "(unnamed)"); });
    section(out, "Gases", scene.gases,
            [](const doc::GasContainer& g) { return label_or(g.name, "(unnamed)"); });
    section(out, "Liquids", scene.liquids,
            [](const doc::LiquidModel& l) { return label_or(l.name, "(unnamed)"); });
    section(out, "Rulers", scene.rulers,
            [](const doc::RulerMeasurement& r) { return label_or(r.label, "(no caption)"); });
    section(out, "Protractors", scene.protractors,
            [](const doc::ProtractorMeasurement& p) { return label_or(p.label, "(no caption)"); });
    section(out, "Variables", scene.variables,
            [](const doc::SceneVariable& v) { return v.name + " = " + num(v.value, v.unit); });
    // A formula takes precedence over a target body. With neither, the line is only the label, or
    // the quantity where there is no label.
    section(out, "Meters", scene.meters, [&](const doc::MeterModel& m) {
        std::string line = m.label.value_or(m.quantity);
        if (m.formula) {
            line += ": " + *m.formula;
        } else if (m.target) {
            line += ": " + m.quantity + " of " + body_name(scene, *m.target);
        }
        return line;
    });
    section(out, "Controls", scene.controls, [&](const doc::ControlModel& c) {
        return std::string(names_of(doc::ControlProperty{})[static_cast<std::size_t>(c.property)]) +
               " from " + num(c.minimum) + " to " + num(c.maximum);
    });

    if (scene.exercise) {
        out += "\nExercise: " + scene.exercise->question;
    }
    if (world.stop_condition && !world.stop_condition->empty()) {
        out += "\nThe run stops when " + *world.stop_condition;
    }
    // Only the length of the statement is given, and the same goes for the solution below; the
    // words themselves are not copied into the description.
    if (scene.problem && !scene.problem->empty()) {
        out += "\nStatement shown (" + std::to_string(characters(*scene.problem)) + " characters).";
    }
    if (scene.solution && !scene.solution->empty()) {
        out += "\nSolution card shown (" + std::to_string(characters(*scene.solution)) +
               " characters).";
    }
    if (scene.lesson) {
        out += "\nA lesson of " + std::to_string(scene.lesson->steps.size()) + " steps.";
    }
    return out;
}

} // namespace vt::teaching
