/*
 * Holds requests to create or change connections as plain structs, each paired with a describe
 * template that ties payload keys to fields. The caller's Io object visits the fields through
 * describe, picked by overload on the struct type. Plain fields go through io.member and
 * std::optional fields through io.optional, so a field's type and its call must change together.
 * The describe functions add no checks of range or of accepted words, which leaves those to the
 * code that uses the structs.
 */
#pragma once

// The payloads of the connection keys, read with the document's decoder so that a payload of
// the wrong shape fails with a description naming the member.

#include "document/json_reader.h"
#include "document/values.h"
#include "editing/edit_targets.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vt::editing {

/// `connect`: a new connection between bodies named by name.
struct ConnectionSpec {
    // Kept as text, as read; no list of accepted types is applied here.
    std::string type;
    std::string body_a;
    std::optional<std::string> body_b; ///< absent: a fixed point
    std::optional<EditPoint> point_a;
    std::optional<EditPoint> point_b;
    // An empty optional means the payload gave no value, which is different from a given 0.
    std::optional<float> stiffness;
    std::optional<float> damping;
    std::optional<float> length;
    // Nothing here ties the wheel, radius and link to the type, so they can be filled for a
    // connection of another kind.
    std::optional<EditPoint> wheel; ///< a pulley's centre
    std::optional<float> radius;    ///< a pulley's radius
    std::optional<float> link;      ///< a chain's link length
    std::optional<std::string> break_when;
};

// The quoted keys are the payload's format: a field can be renamed freely, but changing a key
// changes what senders must write. Keys are listed alphabetically, unlike the fields.
template <class Io>
void describe(Io& io, ConnectionSpec& s) {
    io.member("bodyA", s.body_a);
    io.optional("bodyB", s.body_b);
    io.optional("breakWhen", s.break_when);
    io.optional("damping", s.damping);
    io.optional("length", s.length);
    io.optional("link", s.link);
    io.optional("pointA", s.point_a);
    io.optional("pointB", s.point_b);
    io.optional("radius", s.radius);
    io.optional("stiffness", s.stiffness);
    io.member("type", s.type);
    io.optional("wheel", s.wheel);
}

/// `updateJoint`: a connection by index and the values to change.
struct JointEdit {
    // Goes through io.member, unlike the other fields, because an edit without a target has no
    // meaning; the 0 is just a starting value.
    std::int64_t index = 0;
    // From here on an empty field means "not mentioned". A payload with index 2 and damping 0
    // fills damping with 0 and leaves the others empty, so test for presence and not for zero.
    std::optional<std::string> name;
    std::optional<float> stiffness;
    std::optional<float> damping;
    std::optional<float> length;
    std::optional<float> rest_angle;
    std::optional<std::string> motor_mode;
    std::optional<float> motor_speed;
    std::optional<float> motor_torque;
    std::optional<float> max_motor_force;
    // Has three states: empty, false and true. A plain if on the optional tests presence, so read
    // the value separately or a given false will pass as true.
    std::optional<bool> enable_limit;
    // Either limit may come without the other, so their order can't be judged from this struct
    // alone; it also depends on the limit the connection already has.
    std::optional<float> lower_limit;
    std::optional<float> upper_limit;
    std::optional<float> pulley_ratio;
    std::optional<std::string> motor_formula;
    // Read from the key "breakCondition", whereas ConnectionSpec reads its break_when from
    // "breakWhen"; the two keys are not interchangeable.
    std::optional<std::string> break_condition;
    std::optional<float> slot_radius;
    std::optional<float> gear_radius_a;
    std::optional<float> gear_radius_b;
    std::optional<bool> belt;
    std::optional<float> slot_angle; ///< rad, direction of the slot in the scene
    std::optional<bool> keeps_angle;
    std::optional<bool> constrain_to_axis;
    std::optional<bool> suspension;
    std::optional<bool> drives_wheel;
};

template <class Io>
void describe(Io& io, JointEdit& e) {
    io.optional("belt", e.belt);
    io.optional("breakCondition", e.break_condition);
    io.optional("constrainToAxis", e.constrain_to_axis);
    io.optional("damping", e.damping);
    io.optional("drivesWheel", e.drives_wheel);
    io.optional("enableLimit", e.enable_limit);
    io.optional("gearRadiusA", e.gear_radius_a);
    io.optional("gearRadiusB", e.gear_radius_b);
    io.member("index", e.index);
    io.optional("keepsAngle", e.keeps_angle);
    io.optional("length", e.length);
    io.optional("lowerLimit", e.lower_limit);
    io.optional("maxMotorForce", e.max_motor_force);
    io.optional("motorFormula", e.motor_formula);
    io.optional("motorMode", e.motor_mode);
    io.optional("motorSpeed", e.motor_speed);
    io.optional("motorTorque", e.motor_torque);
    io.optional("name", e.name);
    io.optional("pulleyRatio", e.pulley_ratio);
    io.optional("restAngle", e.rest_angle);
    io.optional("slotAngle", e.slot_angle);
    io.optional("slotRadius", e.slot_radius);
    io.optional("stiffness", e.stiffness);
    io.optional("suspension", e.suspension);
    io.optional("upperLimit", e.upper_limit);
}

/// `moveJointEnd`.
struct JointEndMove {
    std::int64_t index = 0;
    // An integer as read, with no limit to valid ends applied here.
    std::int64_t end = 0;
    EditPoint at;
    // No default is set here, so the code that uses the struct has to choose one when this is
    // empty.
    std::optional<float> tolerance;
};

template <class Io>
void describe(Io& io, JointEndMove& m) {
    io.member("at", m.at);
    io.member("end", m.end);
    io.member("index", m.index);
    io.optional("tolerance", m.tolerance);
}

/// `loose`: a connection drawn between two points.
struct LooseConnection {
    // Names no bodies, unlike ConnectionSpec; what the connection joins has to be found from the
    // two points.
    std::string type;
    EditPoint from;
    EditPoint to;
    std::optional<float> tolerance;
};

template <class Io>
void describe(Io& io, LooseConnection& l) {
    io.member("from", l.from);
    io.member("to", l.to);
    io.optional("tolerance", l.tolerance);
    io.member("type", l.type);
}

/// `drawn`: a stroke from one point to another.
struct DrawnStroke {
    EditPoint from;
    EditPoint to;
};

// Both ends go through io.member, as a stroke with one end can't be placed.
template <class Io>
void describe(Io& io, DrawnStroke& d) {
    io.member("from", d.from);
    io.member("to", d.to);
}

/// `mechanism`.
struct MechanismSpec {
    std::string type;
    // A number here, while ConnectionSpec refers to its bodies by name in strings.
    std::int64_t body = 0;
    // Must stay optional: 0 is the first index, so it could not also stand for "no second body".
    std::optional<std::int64_t> other; ///< absent: a fixed point
    std::optional<EditPoint> point;    ///< absent: the body's origin
    std::optional<float> speed;
    std::optional<float> axis_angle; ///< rad
};

template <class Io>
void describe(Io& io, MechanismSpec& m) {
    io.optional("axisAngle", m.axis_angle);
    io.member("body", m.body);
    io.optional("other", m.other);
    io.optional("point", m.point);
    io.optional("speed", m.speed);
    io.member("type", m.type);
}

/// `gears`.
struct GearsSpec {
    std::int64_t body_a = 0;
    std::int64_t body_b = 0;
    // Left empty when not given, so the choice of a default falls to the code that builds the
    // gears.
    std::optional<std::string> kind;
};

template <class Io>
void describe(Io& io, GearsSpec& g) {
    io.member("bodyA", g.body_a);
    io.member("bodyB", g.body_b);
    io.optional("kind", g.kind);
}

} // namespace vt::editing
