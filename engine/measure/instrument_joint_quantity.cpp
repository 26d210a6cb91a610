/*
 * Lists what a meter can show of a connection and reads those quantities from a recorded frame.
 * The numeric value of `JointQuantity` ties the parts together: it indexes the table of names and
 * units, a name lookup casts the row back to it, and sorting by it gives the menu order.
 * `joint_quantity_value` finds the connection in the frame by id and copies, measures or converts
 * its readings. An empty result means there is nothing to show, which differs from a reading of
 * zero.
 */
#include "measure/instrument_joint_quantity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt {

namespace {

struct Entry {
    std::string_view name;
    std::string_view unit;
};

// Row order must follow the enumerators, since a row's position is its quantity. A misplaced row
// would give one quantity the name and unit of another. Meters store these names, so a changed
// spelling no longer matches a stored one.
constexpr std::array<Entry, joint_quantity_count> entries{{
    {"Length", "m"},
    {"Force", "N"},
    {"Angle Turned", "°"},
    {"Motor Torque", "N·m"},
    {"Motor Force", "N"},
    {"Motor Power", "W"},
    {"Position on Slot", "m"},
    {"Speed on Slot", "m/s"},
    {"Tension", "N"},
    {"Torque", "N·m"},
}};

using Q = JointQuantity;

// What each kind of connection reports in a frame (see the snapshot's optional readings): every
// kind carries a force, the line-like kinds a length and a tension, the pins an angle, the
// slides a position and a speed, and the driven kinds their motor.
std::vector<Q> offered(doc::JointType type) {
    using T = doc::JointType;
    switch (type) {
    case T::Spring:
    case T::Separator:
    case T::Damper:
    case T::Rope:
    case T::Distance:
        return {Q::Length, Q::Force, Q::Tension};
    case T::LengthActuator:
        return {Q::Length, Q::Force, Q::SpeedOnSlot, Q::Tension};
    // A pulley offers no Length, unlike the other connections that have a Tension.
    case T::Pulley:
        return {Q::Force, Q::Tension};
    case T::Revolute:
        return {Q::Force, Q::AngleTurned, Q::Torque};
    case T::Motor:
        return {Q::Force, Q::AngleTurned, Q::MotorTorque, Q::MotorPower, Q::Torque};
    case T::Slot:
        return {Q::Force, Q::AngleTurned, Q::PositionOnSlot, Q::SpeedOnSlot, Q::Torque};
    case T::Prismatic:
        return {Q::Force, Q::PositionOnSlot, Q::SpeedOnSlot, Q::Torque};
    case T::Actuator:
        return {Q::Force,          Q::MotorForce,  Q::MotorPower,
                Q::PositionOnSlot, Q::SpeedOnSlot, Q::Torque};
    // A torsion spring offers only its angle and torque, without Force.
    case T::TorsionSpring:
        return {Q::AngleTurned, Q::Torque};
    case T::Gear:
    case T::Weld:
        return {Q::Force, Q::Torque};
    }
    return {};
}

// Widened to double before the sum; (3, 4) gives 5.
double size(const Vector2& v) {
    return std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
}

// The pointer refers into `frame` and lasts only as long as the frame's bodies do. Null means the
// body is not in it.
const BodySnapshot* body_in(const PhysicsSnapshot& frame, const doc::UniqueID& id) {
    for (const BodySnapshot& b : frame.bodies) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

std::optional<double> motor_power(const JointSnapshot& j, const doc::JointModel& model,
                                  const PhysicsSnapshot& frame) {
    // A sliding motor is recognised by having both readings. The product keeps its sign: 2 N at -3
    // m/s is -6 W, so the motor is then taking energy out of the motion.
    if (j.motor_force && j.slide_speed) {
        return *j.motor_force * *j.slide_speed;
    }
    if (!j.motor_torque) {
        return std::nullopt;
    }
    const BodySnapshot* a = body_in(frame, model.body_a);
    const BodySnapshot* b = body_in(frame, model.body_b);
    // A body missing from the frame counts as not turning. Only the relative turning does work: 2
    // N·m with A at 3 rad/s and B at 1 rad/s gives 2 · (3 - 1) = 4 W.
    const double wa = a ? a->angular_velocity : 0.0;
    const double wb = b ? b->angular_velocity : 0.0;
    return *j.motor_torque * (wa - wb);
}

} // namespace

// The index is not checked, so `q` must be one of the enumerators; the same holds for `unit_of`.
std::string_view name_of(JointQuantity q) {
    return entries[static_cast<std::size_t>(q)].name;
}

std::string_view unit_of(JointQuantity q) {
    return entries[static_cast<std::size_t>(q)].unit;
}

std::optional<JointQuantity> joint_quantity_named(std::string_view name) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The match is exact and case-sensitive: "Length" is found, "length" is not.
        if (entries[i].name == name) {
            return static_cast<JointQuantity>(i);
        }
    }
    return std::nullopt;
}

std::vector<JointQuantity> joint_quantities_for(doc::JointType type) {
    std::vector<Q> list = offered(type);
    // Sorting by enumerator gives catalogue order however a case in `offered` lists its entries.
    std::sort(list.begin(), list.end());
    return list;
}

std::optional<double> joint_quantity_value(JointQuantity q, const doc::JointModel& model,
                                           const PhysicsSnapshot* frame) {
    if (frame == nullptr) {
        // Without a frame there are no anchors to measure, so the length comes from the document.
        if (q == Q::Length) {
            return model.rest_length_or_default();
        }
        return std::nullopt;
    }
    // A broken connection is ruled out first, so it shows nothing even if the frame still has an
    // entry for it.
    if (frame->broken_joints.contains(model.id)) {
        return std::nullopt;
    }
    auto found = std::find_if(frame->joints.begin(), frame->joints.end(),
                              [&](const JointSnapshot& j) { return j.id == model.id; });
    if (found == frame->joints.end()) {
        return std::nullopt;
    }
    const JointSnapshot& j = *found;
    switch (q) {
    case Q::Length: {
        // This is the present distance between the anchors, not the rest length: a slack rope of 5
        // m whose ends are 2 m apart reads 2.
        const Vector2 d{j.anchor_b.x - j.anchor_a.x, j.anchor_b.y - j.anchor_a.y};
        return size(d);
    }
    case Q::Force:
        // The engine's own springs have no Box2D reaction: their force is the one they put on A.
        return size(j.force_on_a ? *j.force_on_a : j.reaction_force);
    case Q::AngleTurned:
        if (!j.angle) {
            return std::nullopt;
        }
        // The frame holds radians and the catalogue promises degrees: π/2 becomes 90.
        return *j.angle * 180 / std::numbers::pi;
    case Q::MotorTorque:
        // Optional readings pass straight through, so a connection that does not report one yields
        // empty, not 0.
        return j.motor_torque;
    case Q::MotorForce:
        return j.motor_force;
    case Q::MotorPower:
        return motor_power(j, model, *frame);
    case Q::PositionOnSlot:
        return j.translation;
    case Q::SpeedOnSlot:
        return j.slide_speed;
    case Q::Tension:
        return j.tension;
    case Q::Torque:
        return j.reaction_torque;
    }
    return std::nullopt;
}

} // namespace vt
