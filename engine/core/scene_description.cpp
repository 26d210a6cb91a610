/*
 * Turns the scene installed in a lab into one JSON object for the page that draws it. The small
 * functions each write a value, a member or a nested object into one shared JsonWriter, so the
 * order of calls is the order of the output and every begun object or array is ended by the
 * function that began it. The entry point at the end first resolves the ids used by connections,
 * meters and controls into flags kept beside the bodies and joints, then writes the sections one
 * after another. References between parts of the scene go out as indices into the written arrays.
 */
#include "core/scene_description.h"

#include "core/lab.h"
#include "core/shape_geometry.h"
#include "core/trace_recording.h"
#include "document/json_codec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt {

namespace {

using doc::JsonWriter;

// Writes a bare value, as `point` and `color` do: the caller has written the key just before, or
// is inside an array.
void pair(JsonWriter& out, double x, double y) {
    out.begin_array();
    out.number(x);
    out.number(y);
    out.end_array();
}

void point(JsonWriter& out, const doc::Vector2& v) {
    out.begin_array();
    out.number(v.x);
    out.number(v.y);
    out.end_array();
}

// Four numbers without names; the reader tells the channels apart by position, so the order red,
// green, blue, alpha is part of the format.
void color(JsonWriter& out, const doc::Color& c) {
    out.begin_array();
    out.number(c.red);
    out.number(c.green);
    out.number(c.blue);
    out.number(c.alpha);
    out.end_array();
}

// The type of `value` picks the encoding in `write_value`. Callers wrap literal texts in
// std::string so that T is a string and not a character array.
template <class T>
void member(JsonWriter& out, std::string_view key, const T& value) {
    out.key(key);
    doc::write_value(out, value);
}

// An empty optional leaves the key out altogether instead of writing null, so the reader tests
// whether the member is there. Where absence has a fixed meaning, the callers below use `member`
// with `value_or` instead.
template <class T>
void optional_member(JsonWriter& out, std::string_view key, const std::optional<T>& value) {
    if (value) {
        member(out, key, *value);
    }
}

// Tests presence, not the number: index 0 is a valid first element and is written. An id that
// resolved to nothing leaves no member behind.
void index_member(JsonWriter& out, std::string_view key, std::optional<std::size_t> index) {
    if (index) {
        out.key(key);
        out.integer(static_cast<std::int64_t>(*index));
    }
}

// One drawable piece: a circle's radius or a polygon's corners, placed in the body's axes.
void piece(JsonWriter& out, const doc::Shape& shape, const doc::Vector2& offset, float angle) {
    out.begin_object();
    out.key("angle");
    out.number(angle);
    out.key("offset");
    point(out, offset);
    // A shape that is neither circle nor rectangle is read as a polygon; a further kind added to
    // the variant would make std::get throw here, so it needs its own branch.
    if (!std::holds_alternative<doc::CircleShape>(shape)) {
        out.key("points");
        out.begin_array();
        if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
            // The corners lie half a side from the middle, going round in order: a 4 by 2
            // rectangle gives (-2, -1), (2, -1), (2, 1), (-2, 1). The offset and angle are written
            // beside them, not worked into them.
            double w = r->width / 2.0;
            double h = r->height / 2.0;
            pair(out, -w, -h);
            pair(out, w, -h);
            pair(out, w, h);
            pair(out, -w, h);
        } else {
            for (const doc::Vector2& v : std::get<doc::PolygonShape>(shape).vertices) {
                point(out, v);
            }
        }
        out.end_array();
    } else {
        out.key("radius");
        out.number(std::get<doc::CircleShape>(shape).radius);
    }
    out.end_object();
}

// Lists the names of the switches that are on. With every switch off the array is empty, which
// differs from a body without its own switches: that one gets no `vectors` member.
void vector_switches(JsonWriter& out, const doc::BodyVectors& v) {
    out.key("vectors");
    out.begin_array();
    const std::pair<bool, const char*> switches[] = {
        {v.velocity, "velocity"},  {v.acceleration, "acceleration"},
        {v.forces, "forces"},      {v.net_force, "netForce"},
        {v.path, "path"},          {v.strobe, "strobe"},
        {v.free_body, "freeBody"},
    };
    for (const auto& [on, name] : switches) {
        if (on) {
            out.string(name);
        }
    }
    out.end_array();
}

// The writer sorts every object's members; writing them in key order, as the functions below
// do, spares it that work on the large lists.

// The small fixed disc a connection "to a fixed point" is made with.
constexpr float pivot_radius_m = 0.1f;

// A disc of radius 0.08 that is static and joined counts as a pivot; the same disc without a
// connection, or with a non-empty list of parts, is an ordinary body. The limit itself still
// counts.
bool is_pivot(const doc::BodyModel& b, bool joined) {
    const auto* circle = std::get_if<doc::CircleShape>(&b.shape);
    return joined && b.type == doc::BodyType::Static && circle != nullptr &&
           circle->radius <= pivot_radius_m && !(b.parts && !b.parts->empty());
}

// How the page draws the outline: the picture, the strip it was drawn as, or the shape.
std::string_view look_of(const doc::BodyModel& b) {
    // The order of the tests is the precedence: a body with both a picture and a strip is an
    // "image", one with both a strip and parts is a "strip". An empty list of parts counts as
    // none, as it does in `is_pivot` and for the pieces.
    if (b.style.image_name) {
        return "image";
    }
    if (b.strip) {
        return "strip";
    }
    if (b.parts && !b.parts->empty()) {
        return "parts";
    }
    if (std::holds_alternative<doc::CircleShape>(b.shape)) {
        return "circle";
    }
    return std::holds_alternative<doc::RectangleShape>(b.shape) ? "rectangle" : "polygon";
}

// `start_inertia`: kg·m² about the centre of mass as the world built the body, when it moves.
void body(JsonWriter& out, const doc::SceneModel& scene, std::size_t index, bool joined,
          std::optional<double> start_inertia) {
    // `index` must be the body's position in `scene.bodies`; it is also what `oscillation_line`
    // gets further down.
    const doc::BodyModel& b = scene.bodies[index];
    const AreaProperties area = area_of(b);
    const bool custom_mass = b.custom_inertia || b.custom_center_of_mass;
    // Density times area: a 1 by 1 block of density 2 has mass 2. This value, after the correction
    // below, is both written out and used for the natural frequency.
    double mass = b.material.density * area.area;
    // The world gives a body with custom mass data a mass of 1 where its own is not positive.
    if (custom_mass && b.type == doc::BodyType::Dynamic && !(mass > 0)) {
        mass = 1;
    }
    out.begin_object();
    optional_member(out, "airDrag", b.air_drag);
    member(out, "angle", b.transform.angle);
    member(out, "angularDamping", b.angular_damping);
    out.key("centerOfMass");
    // A custom centre of mass wins over the centroid of the area, so the member is present for
    // every body.
    point(out, b.custom_center_of_mass.value_or(area.centroid));
    optional_member(out, "charge", b.charge);
    member(out, "collidesWithMoving", b.collides_with_moving.value_or(true));
    if (b.conductor) {
        member(out, "conductor", b.conductor->kind);
        member(out, "conductorResistance", b.conductor->resistance);
    }
    member(out, "cornered", !std::holds_alternative<doc::CircleShape>(b.shape));
    member(out, "customMass", custom_mass);
    member(out, "density", b.material.density);
    optional_member(out, "drivingForce", b.driving_force);
    out.key("fill");
    color(out, b.style.fill_color);
    member(out, "fixed", b.type == doc::BodyType::Static);
    member(out, "fixedRotation", b.fixed_rotation);
    optional_member(out, "formulaForce", b.formula_force);
    optional_member(out, "freezeCondition", b.freeze_condition);
    member(out, "friction", b.material.friction);
    member(out, "gravityScale", b.gravity_scale);
    member(out, "ground", b.style.look.value_or(doc::SurfaceLook::Automatic));
    member(out, "id", b.id);
    optional_member(out, "image", b.style.image_name);
    // No stored impact means an ordinary bounce. The resistance accompanies "pass" alone, so the
    // reader should look at `impact` first.
    if (!b.impact) {
        member(out, "impact", std::string("bounce"));
    } else if (std::holds_alternative<doc::ImpactStick>(*b.impact)) {
        member(out, "impact", std::string("stick"));
    } else {
        member(out, "impact", std::string("pass"));
        member(out, "impactResistance", std::get<doc::ImpactPassThrough>(*b.impact).resistance);
    }
    // A positive custom value wins. A custom value of zero or less falls through to the inertia
    // the world computed, and if there is none of that either, as for a static body, the member is
    // left out. For a 1 by 1 block of mass 2 the world's value is 2·(1 + 1)/12, about 0.333.
    if (b.custom_inertia && *b.custom_inertia > 0) {
        member(out, "inertia", *b.custom_inertia);
    } else {
        optional_member(out, "inertia", start_inertia);
    }
    member(out, "joined", joined);
    // The index means something only with a light role, so the default of 1.5 is written only
    // then.
    if (b.light) {
        member(out, "light", *b.light);
        member(out, "lightIndex", b.light_index.value_or(1.5));
    }
    member(out, "linearDamping", b.linear_damping);
    member(out, "look", std::string(look_of(b)));
    member(out, "mass", mass);
    member(out, "name", b.name);
    // With springs of 50 N/m and a mass of 2 kg: √(50/2) = 5 rad/s, divided by 2π about 0.796 Hz.
    // The test of the mass keeps a zero out of the division, and the member is missing when no
    // line of oscillation is found.
    if (b.driving_force && b.type == doc::BodyType::Dynamic) {
        // A driven body on springs resonates at the springs' own frequency.
        if (auto line = oscillation_line(scene, index); line && mass > 0) {
            member(out, "naturalFrequency",
                   std::sqrt(line->stiffness / mass) / (2 * std::numbers::pi));
        }
    }
    member(out, "omega", b.angular_velocity);
    out.key("pieces");
    out.begin_array();
    // Parts replace the body's own shape in the drawing. Without them the shape itself becomes the
    // single piece, at no offset and no angle, so the list has at least one entry and the page
    // needs one way of drawing for both cases.
    if (b.parts && !b.parts->empty()) {
        for (const doc::BodyPart& p : *b.parts) {
            piece(out, p.shape, p.offset, p.angle);
        }
    } else {
        piece(out, b.shape, {}, 0);
    }
    out.end_array();
    member(out, "pointContact", b.point_contact.value_or(false));
    member(out, "pivot", is_pivot(b, joined));
    optional_member(out, "potentialZeroY", b.potential_zero_y);
    member(out, "probe", b.is_probe.value_or(false));
    optional_member(out, "removeCondition", b.remove_condition);
    member(out, "restitution", b.material.restitution);
    member(out, "sensor", b.is_sensor);
    // `sides` and `size` describe the body's own shape, even when the pieces above were taken from
    // its parts.
    if (const auto* polygon = std::get_if<doc::PolygonShape>(&b.shape)) {
        member(out, "sides", static_cast<std::int64_t>(polygon->vertices.size()));
    }
    if (const auto* r = std::get_if<doc::RectangleShape>(&b.shape)) {
        out.key("size");
        pair(out, r->width, r->height);
    }
    optional_member(out, "smoothFoot", b.smooth_foot_radius);
    optional_member(out, "staticFriction", b.material.static_friction);
    // The kind, thickness and round ends are written for each strip; the rest depend on what the
    // document holds.
    if (b.strip) {
        out.key("strip");
        out.begin_object();
        optional_member(out, "clockwise", b.strip->clockwise);
        member(out, "kind", b.strip->kind);
        optional_member(out, "radius", b.strip->radius);
        member(out, "roundEnds", b.strip->round_ends);
        optional_member(out, "smooth", b.strip->smooth);
        member(out, "thickness", b.strip->thickness);
        optional_member(out, "turns", b.strip->turns);
        out.end_object();
    }
    out.key("stroke");
    color(out, b.style.stroke_color);
    member(out, "strokeWidth", b.style.stroke_width);
    if (b.vectors) {
        vector_switches(out, *b.vectors);
    }
    out.key("velocity");
    point(out, b.velocity);
    optional_member(out, "wire", b.wire);
    out.end_object();
}

// These three tests decide which members a joint gets, and they overlap: a type may pass several
// of them. A new joint type has to be placed in each one it belongs to.
bool uses_motor(doc::JointType t) {
    return t == doc::JointType::Motor || t == doc::JointType::Actuator ||
           t == doc::JointType::LengthActuator;
}

// Takes in every type that `uses_motor` accepts, and adds the revolute, slot and prismatic joints,
// which have limits without a motor.
bool uses_limits(doc::JointType t) {
    using doc::JointType;
    return t == JointType::Revolute || t == JointType::Motor || t == JointType::Slot ||
           t == JointType::Prismatic || t == JointType::Actuator || t == JointType::LengthActuator;
}

// LengthActuator is left out on purpose of the format: it gets motor and limit members but no
// `slot` object.
bool slides(doc::JointType t) {
    return t == doc::JointType::Slot || t == doc::JointType::Prismatic ||
           t == doc::JointType::Actuator;
}

void joint(JsonWriter& out, const Lab& lab, const doc::JointModel& j, bool metered,
           bool controlled) {
    using doc::JointType;
    out.begin_object();
    if (j.type == JointType::Gear) {
        member(out, "belt", j.gear_kind_or_default() == doc::GearKind::Belt);
    }
    // Both ends are given as positions in the `bodies` array; an end whose id names no body has no
    // member.
    index_member(out, "bodyA", lab.body_index(j.body_a));
    index_member(out, "bodyB", lab.body_index(j.body_b));
    optional_member(out, "breakCondition", j.break_condition);
    member(out, "constrainToAxis", j.constrain_to_axis.value_or(false));
    member(out, "controlled", controlled);
    member(out, "damping", j.damping_or_default());
    member(out, "enableLimit", j.enable_limit.value_or(false));
    if (j.type == JointType::Gear) {
        out.key("gearJoints");
        out.begin_array();
        // A gear joint that is not set or cannot be found is skipped, so this array holds from
        // zero to two indices, while `gearRadii` always has two numbers.
        for (const auto& other : {j.gear_joint_a, j.gear_joint_b}) {
            if (auto index = other ? lab.joint_index(*other) : std::nullopt) {
                out.integer(static_cast<std::int64_t>(*index));
            }
        }
        out.end_array();
        out.key("gearRadii");
        pair(out, j.gear_radius_a_or_default(), j.gear_radius_b_or_default());
    }
    member(out, "id", j.id);
    member(out, "length", j.rest_length_or_default());
    // `enableLimit` is written for every joint, the limits themselves only for types that can have
    // them and only when set. The upper one comes much later to keep the members in key order.
    if (uses_limits(j.type)) {
        optional_member(out, "lowerLimit", j.lower_limit);
    }
    if (uses_motor(j.type)) {
        member(out, "maxMotorForce", j.max_motor_force_or_default());
    }
    member(out, "metered", metered);
    // The second half of the motor members, parted from `maxMotorForce` because `metered` sorts
    // between them.
    if (uses_motor(j.type)) {
        optional_member(out, "motorFormula", j.motor_formula);
        member(out, "motorMode", j.motor_mode_or_default());
        member(out, "motorSpeed", j.motor_speed_or_default());
        member(out, "motorTorque", j.motor_torque_or_default());
    }
    member(out, "name", j.name);
    if (j.type == JointType::Pulley) {
        if (j.pulley_center) {
            out.key("pulleyCenter");
            point(out, *j.pulley_center);
        }
        member(out, "pulleyRadius", j.pulley_radius.value_or(0.15f));
        member(out, "pulleyRatio", j.pulley_ratio_or_default());
    }
    optional_member(out, "restAngle", j.rest_angle);
    if (slides(j.type)) {
        out.key("slot");
        out.begin_object();
        out.key("axis");
        point(out, j.axis_or_default());
        out.key("point");
        point(out, j.anchor_a);
        // The size is tested without its sign but written with it: -0.5 goes out as -0.5, while
        // 0.00005 counts as no radius and leaves the member out.
        if (j.slot_radius && std::fabs(*j.slot_radius) > 0.0001f) {
            member(out, "radius", *j.slot_radius);
        }
        out.end_object();
    }
    member(out, "stiffness", j.stiffness_or_default());
    member(out, "type", j.type);
    if (uses_limits(j.type)) {
        optional_member(out, "upperLimit", j.upper_limit);
    }
    out.end_object();
}

void world(JsonWriter& out, const doc::WorldSettings& w) {
    out.key("world");
    out.begin_object();
    member(out, "accurate", w.accurate_integration);
    member(out, "angularDamping", w.angular_damping);
    member(out, "conserveEnergy", w.conserve_energy);
    member(out, "gravitationalConstant", w.gravitational_constant);
    member(out, "linearDamping", w.linear_damping);
    optional_member(out, "maxDuration", w.max_duration);
    // One factor other than 1 is enough: a length factor of 1000 with time and mass at 1 gives
    // true. No scale at all, or a scale of three ones, gives false.
    bool real_scale = w.unit_scale && (w.unit_scale->length != 1 || w.unit_scale->time != 1 ||
                                       w.unit_scale->mass != 1);
    member(out, "realScale", real_scale);
    member(out, "schoolPhysics", w.school_physics.value_or(false));
    optional_member(out, "stopCondition", w.stop_condition);
    member(out, "timeUnit", w.unit_scale ? w.unit_scale->time : 1.0);
    member(out, "universalGravitation", w.universal_gravitation);
    out.end_object();
}

// Takes the whole scene and not just its view settings, because the unit factors and the
// gravitation switch come from the world settings.
void view(JsonWriter& out, const doc::SceneModel& s) {
    const doc::ViewSettings& v = s.view_settings;
    const doc::UnitScale scale = s.world_settings.unit_scale.value_or(doc::UnitScale{});
    out.key("view");
    out.begin_object();
    member(out, "acceleration", v.show_acceleration_vectors.value_or(false));
    if (v.measuring_axes) {
        out.key("axes");
        out.begin_object();
        member(out, "angle", v.measuring_axes->angle);
        out.key("origin");
        point(out, v.measuring_axes->origin);
        out.end_object();
    }
    member(out, "bodyMagnification", v.body_magnification.value_or(1));
    member(out, "centerOfMass", v.show_center_of_mass.value_or(false));
    member(out, "components", v.show_vector_components.value_or(false));
    member(out, "digits", v.number_format ? v.number_format->digits : 2);
    member(out, "energyBars", v.show_energy_bars.value_or(false));
    member(out, "energyLabels", v.show_energy_labels.value_or(false));
    member(out, "equipotentials", v.show_equipotentials.value_or(false));
    // On unless the document says otherwise, unlike the optional show switches around it, which
    // default to off.
    member(out, "fadePaths", v.fade_trajectory.value_or(true));
    member(out, "fieldLines", v.show_field_lines.value_or(false));
    member(out, "forceScale", v.force_vector_scale);
    member(out, "forces", v.show_force_vectors);
    member(out, "graphsFromReference", v.graphs_from_reference.value_or(false));
    member(out, "gravitation", s.world_settings.universal_gravitation);
    member(out, "grid", v.show_grid);
    member(out, "gridLabels", v.grid_labels.value_or(false));
    member(out, "gridSize", v.grid_size);
    // Without the member, a body snaps to the grid by its centre and by its sides.
    member(out, "gridSnap", v.grid_snap.value_or(doc::GridSnap::Both));
    if (v.grid_steps) {
        out.key("gridSteps");
        point(out, *v.grid_steps);
    }
    member(out, "lengthUnit", scale.length);
    // The same value as `bodyMagnification` above, under a second key; a change to one has to be
    // made to both.
    member(out, "magnification", v.body_magnification.value_or(1));
    member(out, "massUnit", scale.mass);
    // A missing number format and a stored automatic style end up as the same text, so the reader
    // has one case for both.
    if (v.number_format && v.number_format->style != doc::NumberStyle::Automatic) {
        member(out, "numberFormat", v.number_format->style);
    } else {
        member(out, "numberFormat", std::string("automatic"));
    }
    member(out, "orbits", v.show_orbits.value_or(false));
    member(out, "paths", v.show_body_paths.value_or(false));
    optional_member(out, "playbackSpeed", v.playback_speed);
    member(out, "snapToGrid", v.snap_to_grid.value_or(false));
    member(out, "strobe", v.show_strobe.value_or(false));
    optional_member(out, "strobeInterval", v.strobe_interval);
    member(out, "systemCenterOfMass", v.show_system_center_of_mass.value_or(false));
    member(out, "timeUnit", scale.time);
    member(out, "values", v.show_vector_values.value_or(false));
    member(out, "velocity", v.show_velocity_vectors);
    member(out, "velocityScale", v.velocity_vector_scale);
    member(out, "worldAxes", v.show_axes);
    out.end_object();
}

} // namespace

// Reads the lab without changing it. Shapes, positions and velocities come from the document, and
// the moments of inertia from the frame. The indices the lab returns must be positions in this
// same scene, since they subscript the tables below directly.
std::string describe_scene(const Lab& lab) {
    const doc::SceneModel& s = lab.scene();

    // Which bodies take part in a connection, and which connections a meter shows or a control
    // drives: the page marks them.
    std::vector<bool> joined(s.bodies.size(), false);
    for (const doc::JointModel& j : s.joints) {
        // Marks both ends of each joint. The ids are taken by pointer so that the list does not
        // copy the strings, and an id that names no body marks nothing.
        for (const doc::UniqueID* id : {&j.body_a, &j.body_b}) {
            if (auto i = lab.body_index(*id)) {
                joined[*i] = true;
            }
        }
    }
    std::vector<bool> metered(s.joints.size(), false);
    for (const doc::MeterModel& m : s.meters) {
        // A meter without a target, or with one that is not a joint, is passed over. Several
        // meters on one joint just set the same flag again; the controls below work alike.
        if (auto i = m.target ? lab.joint_index(*m.target) : std::nullopt) {
            metered[*i] = true;
        }
    }
    std::vector<bool> controlled(s.joints.size(), false);
    for (const doc::ControlModel& c : s.controls) {
        if (auto i = c.target ? lab.joint_index(*c.target) : std::nullopt) {
            controlled[*i] = true;
        }
    }

    // The world knows each moving body's moment of inertia, from its fixtures; the start frame
    // carries it.
    std::vector<std::optional<double>> inertia(s.bodies.size());
    // Without a frame the whole table stays empty, and `body` then writes an inertia only where
    // the document gives a positive one.
    if (const auto& start = lab.snapshot()) {
        for (const BodySnapshot& b : start->bodies) {
            auto i = lab.body_index(b.id);
            // Bodies that are not dynamic stay empty here, which is what keeps `inertia` out of a
            // fixed body's description unless it has a custom value.
            if (i && s.bodies[*i].type == doc::BodyType::Dynamic && b.inertia > 0) {
                inertia[*i] = b.inertia;
            }
        }
    }

    JsonWriter out;
    out.begin_object();
    out.key("bodies");
    out.begin_array();
    // Every body is written, in document order: the other sections point at bodies by their place
    // in this array, so skipping or sorting any would shift those references.
    for (std::size_t i = 0; i < s.bodies.size(); ++i) {
        body(out, s, i, joined[i], inertia[i]);
    }
    out.end_array();
    if (s.view_settings.viewport_center) {
        out.key("center");
        point(out, *s.view_settings.viewport_center);
    }
    // Left out when empty, unlike the lists of contacts, forces, joints, labels, points and
    // variables, which are written even with no entries.
    if (!s.checks.empty()) {
        member(out, "checks", s.checks);
    }
    out.key("contacts");
    out.begin_array();
    for (const doc::ContactPair& c : s.contact_pairs) {
        out.begin_object();
        index_member(out, "a", lab.body_index(c.body_a));
        index_member(out, "b", lab.body_index(c.body_b));
        // Only the properties the pair overrides are written; a missing one means that the pair
        // sets nothing for it.
        optional_member(out, "collides", c.collides);
        optional_member(out, "friction", c.friction);
        optional_member(out, "restitution", c.restitution);
        optional_member(out, "staticFriction", c.static_friction);
        out.end_object();
    }
    out.end_array();
    member(out, "description", s.metadata.description);
    optional_member(out, "exercise", s.exercise);
    // Gives the exercise's body as an index too, so the page need not search for its id. For a
    // scene whose third body is the one asked about, this is 2.
    if (s.exercise && s.exercise->body_id) {
        index_member(out, "exerciseBody", lab.body_index(*s.exercise->body_id));
    }
    member(out, "fields", s.field_regions);
    out.key("forces");
    out.begin_array();
    for (const doc::ForceModel& f : s.forces) {
        out.begin_object();
        index_member(out, "body", lab.body_index(f.body));
        member(out, "name", f.name);
        out.key("point");
        point(out, f.point);
        member(out, "torque", f.torque);
        member(out, "turnsWithBody", f.turns_with_body);
        member(out, "x", f.x);
        member(out, "y", f.y);
        out.end_object();
    }
    out.end_array();
    // A lab without a graph has no `graph` member.
    if (const auto& graph = lab.graph()) {
        out.key("graph");
        out.begin_object();
        out.key("series");
        out.begin_array();
        for (const GraphSeries& curve : graph->series) {
            out.begin_object();
            // A curve of a circuit part or a gas container names it by its place in the circuit
            // or among the gases, as a body's names the body.
            const std::optional<std::size_t> body = lab.body_index(curve.body);
            index_member(out, "body", body);
            // The circuit is searched before the gases, and only for an id that is no body. With
            // circuit parts w1 and r1, a curve of r1 gets `part` 1. An id found nowhere still
            // leaves an entry holding its quantity, so the curves keep their number and order.
            if (!body) {
                const auto part = std::find_if(s.circuit.begin(), s.circuit.end(),
                                               [&](const auto& p) { return p.id == curve.body; });
                const auto gas = std::find_if(s.gases.begin(), s.gases.end(),
                                              [&](const auto& g) { return g.id == curve.body; });
                if (part != s.circuit.end()) {
                    index_member(out, "part", static_cast<std::size_t>(part - s.circuit.begin()));
                } else if (gas != s.gases.end()) {
                    index_member(out, "gas", static_cast<std::size_t>(gas - s.gases.begin()));
                }
            }
            member(out, "quantity", curve.quantity);
            out.end_object();
        }
        out.end_array();
        member(out, "x", graph->x);
        out.end_object();
    }
    out.key("gravity");
    point(out, s.world_settings.gravity);
    out.key("joints");
    out.begin_array();
    // Document order again: `gearJoints` refers to these positions, and the two flag tables are
    // subscripted by them.
    for (std::size_t i = 0; i < s.joints.size(); ++i) {
        joint(out, lab, s.joints[i], metered[i], controlled[i]);
    }
    out.end_array();
    out.key("lab");
    out.begin_object();
    // All laboratories write into this one open object, so each must add whole members, close what
    // it opens, and use keys that no other one uses.
    for (const auto& run : lab.laboratories()) {
        run->write_description(out);
    }
    out.end_object();
    out.key("labels");
    out.begin_array();
    for (const doc::AnnotationModel& a : s.annotations) {
        out.begin_object();
        out.key("color");
        color(out, a.color);
        member(out, "fontSize", a.font_size);
        out.key("position");
        point(out, a.position);
        member(out, "text", a.text);
        out.end_object();
    }
    out.end_array();
    optional_member(out, "lesson", s.lesson);
    out.key("points");
    out.begin_array();
    for (const doc::BodyPoint& p : s.points) {
        out.begin_object();
        index_member(out, "body", lab.body_index(p.body));
        out.key("local");
        point(out, p.local);
        member(out, "name", p.name);
        member(out, "path", p.show_path);
        out.end_object();
    }
    out.end_array();
    optional_member(out, "problem", s.problem);
    optional_member(out, "problemKind", s.problem_kind);
    // Present only when a reference body is chosen and its id still names a body.
    if (s.view_settings.reference_body_id) {
        index_member(out, "referenceBody", lab.body_index(*s.view_settings.reference_body_id));
    }
    optional_member(out, "solution", s.solution);
    member(out, "title", s.metadata.title);
    out.key("variables");
    out.begin_array();
    for (const doc::SceneVariable& v : s.variables) {
        out.begin_object();
        member(out, "name", v.name);
        member(out, "unit", v.unit);
        member(out, "value", v.value);
        out.end_object();
    }
    out.end_array();
    // Both functions write their own key as well as the object, and stand here because `view` and
    // `world` sort between `variables` and `zoom`.
    view(out, s);
    world(out, s.world_settings);
    optional_member(out, "zoom", s.view_settings.viewport_zoom);
    out.end_object();
    // Must follow the end of the outermost object, since it hands over the finished text.
    return out.take();
}

} // namespace vt
