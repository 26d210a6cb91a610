/*
 * Turns one connection of the document into Box2D joints, or into records of springs and drives
 * kept beside the world, and notes the result in WorldRecords. build_connection finds the two
 * bodies, checks the numbers, fills the connection's state and hands over to a Builder, whose
 * build() picks a method by type. Joints made there pass through make(), which keeps the joint
 * list and the connection's own joint in step. build_gear comes afterwards, because it couples
 * joints that must already exist. The free functions at namespace level hold the arithmetic for
 * motors, spring stability and rope tangents.
 */
#include "core/connection_builder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vt {

namespace {

using doc::JointType;

// Motors in torque (or force) mode chase a speed they never reach, so that they always push
// with their full limit.
constexpr float unreachable_speed = 1000000.0f;
// A slot radius below this is a straight slot.
constexpr float straight_slot_radius = 0.0001f;
// Anchors closer than this give no direction for an axis guide.
constexpr float min_axis_length = 0.000001f;

Error fail(std::string message) {
    return Error{ErrorCode::WorldNotBuilt, std::move(message)};
}

b2Vec2 vec(const doc::Vector2& v) {
    return {v.x, v.y};
}

// The curved flag changes the text of a slot only; a curved prismatic or actuator keeps the plain
// slot wording. Gear and torsion spring leave the switch for the general text at the end.
const char* failure_text(JointType t, bool curved) {
    switch (t) {
    case JointType::Distance:
        return "Failed to create distance joint";
    case JointType::Rope:
        return "Failed to create rope joint";
    case JointType::Revolute:
    case JointType::Motor:
        return "Failed to create pin joint";
    case JointType::Slot:
        return curved ? "Failed to create curved slot" : "Failed to create slot joint";
    case JointType::Prismatic:
    case JointType::Actuator:
        return "Failed to create slot joint";
    case JointType::Weld:
        return "Failed to create weld joint";
    case JointType::LengthActuator:
        return "Failed to create actuator";
    case JointType::Pulley:
        return "Failed to create pulley joint";
    case JointType::Spring:
    case JointType::Damper:
    case JointType::Separator:
        return "Failed to create spring joint";
    case JointType::Gear:
    case JointType::TorsionSpring:
        break;
    }
    return "Failed to create joint";
}

// The sign of the radius does not matter here: a negative one is an arc bending to the other side.
// Code that divides by the radius runs only after this test, so the threshold also keeps the
// divisor away from zero.
bool is_curved(const doc::JointModel& j) {
    return j.slot_radius && std::fabs(*j.slot_radius) > straight_slot_radius;
}

struct Limits {
    bool on = false;
    float lower = 0;
    float upper = 0;
};

// An absent limit counts as 0. Sorting comes after the division because a negative divisor
// reverses the order: limits -1 and 2 divided by -2 give 0.5 and -1, stored as lower -1 and upper
// 0.5.
Limits limits_of(const doc::JointModel& j, float divide_by = 1) {
    Limits l;
    l.on = j.enable_limit.value_or(false);
    const float a = j.lower_limit.value_or(0.0f) / divide_by;
    const float b = j.upper_limit.value_or(0.0f) / divide_by;
    l.lower = std::min(a, b);
    l.upper = std::max(a, b);
    return l;
}

// A static or kinematic body counts as infinitely heavy and adds 0, so the inverse masses of both
// ends can simply be summed.
float inverse_mass(const b2Body* body) {
    return body->GetType() == b2_dynamicBody && body->GetMass() > 0 ? 1 / body->GetMass() : 0.0f;
}

// Holds the inputs of one connection while it is built. It is filled by position in
// build_connection, so the order of the fields matters. pa and pb are the anchors in world
// coordinates.
struct Builder {
    WorldRecords& w;
    std::size_t index;
    const doc::JointModel& j;
    b2Body* a;
    b2Body* b;
    b2Vec2 pa;
    b2Vec2 pb;

    // Creates the joint and records it under this connection. The first joint that is not an axis
    // guide becomes the connection's own joint; a guide stays out of that place, so a spring
    // applied as a force keeps a null joint even when it has a guide. On failure nothing is
    // recorded.
    b2Joint* make(b2JointDef& def, bool axis_guide = false) {
        b2Joint* joint = w.world->CreateJoint(&def);
        if (joint != nullptr) {
            JointRecord r;
            r.joint = joint;
            r.connection = index;
            r.is_axis_guide = axis_guide;
            w.joints.push_back(r);
            if (!axis_guide && w.connections[index].joint == nullptr) {
                w.connections[index].joint = joint;
            }
        }
        return joint;
    }

    Status made(b2Joint* joint, bool curved = false) {
        if (joint == nullptr) {
            return fail(failure_text(j.type, curved));
        }
        return {};
    }

    // Backs the rigid rod, the rope and the stiff spring, which differ only in their length range
    // and stiffness. Equal minimum and maximum give a rigid rod; a range with zero stiffness
    // leaves just its two ends acting. Unlike the pins and slots, the bodies keep the document's
    // order here.
    Status rod(float length, float min_length, float max_length, float stiffness, float damping,
               bool collide) {
        b2DistanceJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = a->GetLocalPoint(pa);
        def.localAnchorB = b->GetLocalPoint(pb);
        def.length = length;
        def.minLength = min_length;
        def.maxLength = max_length;
        def.stiffness = stiffness;
        def.damping = damping;
        def.collideConnected = collide;
        return made(make(def));
    }

    // Only anchor A places the pin. Initialize takes the current angles as the reference, so the
    // joint angle starts at 0 and the limits count from the starting pose.
    Status pin() {
        b2RevoluteJointDef def;
        // The document's bodyB carries the pin; bodyA turns on it.
        def.Initialize(b, a, pa);
        const Limits l = limits_of(j);
        def.enableLimit = l.on;
        def.lowerAngle = l.lower;
        def.upperAngle = l.upper;
        if (j.type == JointType::Motor) {
            const MotorSetting m = motor_setting(j);
            def.enableMotor = true;
            def.motorSpeed = m.speed;
            def.maxMotorTorque = m.limit;
        }
        return made(make(def));
    }

    // A wheel joint lets the pin of body A slide along an axis fixed in body B while A stays free
    // to turn.
    Status straight_slot() {
        b2WheelJointDef def;
        def.Initialize(b, a, pa, vec(j.axis_or_default()));
        const Limits l = limits_of(j);
        def.enableLimit = l.on;
        def.lowerTranslation = l.lower;
        def.upperTranslation = l.upper;
        // Damping belongs to the spring here: without a positive stiffness a given damping has no
        // effect.
        if (j.stiffness && *j.stiffness > 0) {
            def.stiffness = *j.stiffness;
            def.damping = std::max(0.0f, j.damping.value_or(0.0f));
        }
        // The presence of a torque switches the motor on, even a torque of 0. A speed alone does
        // not.
        if (j.motor_torque) {
            const MotorSetting m = motor_setting(j);
            def.enableMotor = true;
            def.motorSpeed = m.speed;
            def.maxMotorTorque = m.limit;
        }
        return made(make(def));
    }

    // Differs from the straight slot in that the prismatic joint also locks the rotation of A
    // relative to B. Only the actuator type gets a motor, and its limit is a force.
    Status straight_prismatic() {
        b2PrismaticJointDef def;
        def.Initialize(b, a, pa, vec(j.axis_or_default()));
        const Limits l = limits_of(j);
        def.enableLimit = l.on;
        def.lowerTranslation = l.lower;
        def.upperTranslation = l.upper;
        if (j.type == JointType::Actuator) {
            const MotorSetting m = motor_setting(j);
            def.enableMotor = true;
            def.motorSpeed = m.speed;
            def.maxMotorForce = m.limit;
        }
        return made(make(def));
    }

    // Builds an arc in one of two ways. A slot becomes a rigid rod from the arc's centre to the
    // pin, so A can still turn about its pin. The other types become a pin at the centre, so A
    // turns along with the arc. Both leave a CurvedSlot record, pushed only once the joint exists.
    Status curved() {
        const float r = *j.slot_radius;
        const doc::Vector2 u = j.axis_or_default();
        // The centre lies r to the left of the axis, or to the right for a negative r. With the
        // pin at (1, 0) and axis (1, 0), r = 1 puts it at (1, 1) and r = -2 at (1, -2). The axis
        // must have unit length, or the centre would not be |r| away from the pin.
        const b2Vec2 centre = pa + r * b2Vec2(-u.y, u.x);
        if (j.type == JointType::Slot) {
            b2DistanceJointDef def;
            def.bodyA = b;
            def.bodyB = a;
            def.localAnchorA = b->GetLocalPoint(centre);
            def.localAnchorB = a->GetLocalPoint(pa);
            // A length cannot be negative, so the sign of r survives only in the slot record.
            def.length = def.minLength = def.maxLength = std::fabs(r);
            def.stiffness = 0;
            def.damping = 0;
            if (Status s = made(make(def), true); !s) {
                return s;
            }
            CurvedSlot slot;
            slot.connection = index;
            slot.holder = b;
            slot.slider = a;
            slot.local_centre = def.localAnchorA;
            slot.local_pin = def.localAnchorB;
            slot.radius = r;
            const b2Vec2 d = pa - centre;
            // The pin's direction seen from the centre, measured in the holder's frame so that a
            // turned holder does not shift it. For a pin at (1, 0) and a centre at (1, 1) with the
            // holder unturned it is -π/2.
            slot.start_angle = std::atan2(d.y, d.x) - b->GetAngle();
            // A distance joint knows no angle, so the limits go into the record, undivided, as
            // lengths along the arc.
            if (j.enable_limit.value_or(false)) {
                const Limits l = limits_of(j);
                slot.lower = l.lower;
                slot.upper = l.upper;
            }
            w.curved_slots.push_back(slot);
            return {};
        }
        b2RevoluteJointDef def;
        def.Initialize(b, a, centre);
        // The pin limits an angle, so lengths along the arc are divided by the radius: 0 to 1 on
        // an arc of radius 2 becomes 0 to 0.5 rad.
        const Limits l = limits_of(j, r);
        def.enableLimit = l.on;
        def.lowerAngle = l.lower;
        def.upperAngle = l.upper;
        if (j.type == JointType::Actuator) {
            const MotorSetting m = motor_setting(j);
            def.enableMotor = true;
            def.motorSpeed = m.speed;
            def.maxMotorTorque = m.limit;
        }
        if (Status s = made(make(def)); !s) {
            return s;
        }
        CurvedSlot slot;
        slot.connection = index;
        slot.holder = b;
        slot.slider = a;
        slot.local_centre = b->GetLocalPoint(centre);
        slot.local_pin = a->GetLocalPoint(pa);
        slot.radius = r;
        const b2Vec2 d = pa - centre;
        slot.start_angle = std::atan2(d.y, d.x) - b->GetAngle();
        // Marks the slot whose body turns with the arc. The revolute joint already holds its
        // limits, so none are copied into the record.
        slot.keyed = true;
        w.curved_slots.push_back(slot);
        return {};
    }

    // A spring is normally a SpringElement. Only a plain spring too stiff for the step, with at
    // least one dynamic body, becomes a soft distance joint, which Box2D solves implicitly.
    // Dampers and separators stay elements at any stiffness.
    Status spring() {
        const bool damper = j.type == JointType::Damper;
        const float k = damper ? 0.0f : j.stiffness_or_default();
        const float c = j.damping_or_default();
        const float length = j.rest_length_or_default();
        const float inv_mass = inverse_mass(a) + inverse_mass(b);
        const bool moving = a->GetType() == b2_dynamicBody || b->GetType() == b2_dynamicBody;
        const bool as_joint =
            j.type == JointType::Spring && moving &&
            !explicit_spring_is_stable(k, c, inv_mass, static_cast<float>(w.step));
        // The range from 0 to FLT_MAX keeps the length limits out of play, so that only stiffness
        // and damping act.
        if (as_joint) {
            if (Status s = rod(length, 0, FLT_MAX, k, c, true); !s) {
                return s;
            }
        } else {
            SpringElement e;
            e.connection = index;
            e.a = a;
            e.b = b;
            e.local_anchor_a = a->GetLocalPoint(pa);
            e.local_anchor_b = b->GetLocalPoint(pb);
            e.rest_length = length;
            e.stiffness = k;
            e.damping = c;
            e.push_only = j.type == JointType::Separator;
            w.springs.push_back(e);
        }
        const b2Vec2 d = pb - pa;
        // The guide lets the bodies move only along the line between their anchors and also stops
        // them turning against each other. Anchors that nearly coincide have no such line, and the
        // spring is then left without a guide.
        if (j.constrain_to_axis.value_or(false) && d.Length() > min_axis_length) {
            b2PrismaticJointDef def;
            b2Vec2 axis = d;
            axis.Normalize();
            def.Initialize(a, b, 0.5f * (pa + pb), axis);
            def.collideConnected = true;
            if (make(def, true) == nullptr) {
                return fail("Failed to create prismatic joint for axis-constrained spring");
            }
        }
        return {};
    }

    // The wheel itself is no body: it only fixes the two points where the rope leaves it, and
    // Box2D measures the rope's two lengths from there to the anchors.
    Status pulley() {
        if (!j.pulley_center) {
            return fail("A pulley needs a wheel");
        }
        const float radius = std::max(0.0f, j.pulley_radius.value_or(0.0f));
        const PulleyGround ground = pulley_ground(vec(*j.pulley_center), radius, pa, pb);
        b2PulleyJointDef def;
        def.Initialize(a, b, ground.a, ground.b, pa, pb, j.pulley_ratio_or_default());
        def.collideConnected = true;
        b2Joint* joint = make(def);
        if (joint == nullptr) {
            return made(joint);
        }
        PulleyRecord p;
        p.ground_a = ground.a;
        p.ground_b = ground.b;
        p.ratio = def.ratio;
        // back() is the record make() has just pushed, so no other joint may be created between
        // the two.
        w.joints.back().pulley = p;
        return {};
    }

    Status length_actuator() {
        // Coinciding anchors would give a rod without length or direction, so it starts at 0.001
        // at least.
        const float length = std::max((pb - pa).Length(), 0.001f);
        if (Status s = rod(length, length, length, 0, 0, false); !s) {
            return s;
        }
        LengthActuator act;
        act.connection = index;
        // make() has just stored the rod as the connection's own joint, and rod() creates nothing
        // but distance joints, which is what makes this cast valid.
        act.rod = static_cast<b2DistanceJoint*>(w.connections[index].joint);
        act.length = length;
        act.rate = j.motor_speed_or_default();
        // Each end of the range holds only when it is given: a lower limit alone must not read
        // an upper limit of 0 into the absent one.
        if (j.enable_limit.value_or(false)) {
            act.lower = j.lower_limit;
            act.upper = j.upper_limit;
            if (act.lower && act.upper && *act.lower > *act.upper) {
                std::swap(*act.lower, *act.upper);
            }
        }
        w.length_actuators.push_back(act);
        return {};
    }

    // Makes no Box2D joint: the connection's joint stays null and the spring lives only in
    // torsion_springs.
    Status torsion() {
        TorsionSpring t;
        t.connection = index;
        t.a = a;
        t.b = b;
        t.local_anchor_a = a->GetLocalPoint(pa);
        t.stiffness = j.stiffness_or_default();
        t.damping = j.damping_or_default();
        // With no rest angle given the spring is relaxed at the start: its law is written in
        // θA − θB, so that is the angle it keeps.
        t.rest_angle = j.rest_angle ? *j.rest_angle : a->GetAngle() - b->GetAngle();
        w.torsion_springs.push_back(t);
        return {};
    }

    // Chooses the builder by type. A gear passes through without an error, as it is coupled later
    // by build_gear.
    Status build() {
        // Box2D cannot join a body to itself; such a connection cannot be built.
        if (a == b && j.type != JointType::TorsionSpring) {
            return fail(failure_text(j.type, is_curved(j)));
        }
        switch (j.type) {
        case JointType::Distance: {
            const float length = j.rest_length_or_default();
            return rod(length, length, length, 0, 0, false);
        }
        // The same rod with a minimum of 0: the rope goes slack when the ends approach and holds
        // only at its full length.
        case JointType::Rope: {
            const float length = j.rest_length_or_default();
            return rod(length, 0, length, 0, 0, false);
        }
        case JointType::Revolute:
        case JointType::Motor:
            return pin();
        case JointType::Slot:
            return is_curved(j) ? curved() : straight_slot();
        case JointType::Prismatic:
        case JointType::Actuator:
            return is_curved(j) ? curved() : straight_prismatic();
        case JointType::Weld: {
            b2WeldJointDef def;
            def.Initialize(b, a, pa);
            def.stiffness = 0;
            def.damping = 0;
            return made(make(def));
        }
        case JointType::LengthActuator:
            return length_actuator();
        case JointType::Pulley:
            return pulley();
        case JointType::Spring:
        case JointType::Damper:
        case JointType::Separator:
            return spring();
        case JointType::TorsionSpring:
            return torsion();
        case JointType::Gear:
            break;
        }
        return {};
    }
};

// Searches in document order, so the first of two equal ids wins. The result indexes both
// scene.joints and connections.
std::optional<std::size_t> connection_named(const WorldRecords& w, const doc::UniqueID& id) {
    for (std::size_t i = 0; i < w.scene.joints.size(); ++i) {
        if (w.scene.joints[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

bool is_turning_member(const doc::JointModel& j) {
    return j.type == JointType::Revolute || j.type == JointType::Motor;
}

// A curved member is left out because it is built as a revolute joint about the arc's centre, not
// as a prismatic one.
bool is_sliding_member(const doc::JointModel& j) {
    return (j.type == JointType::Prismatic || j.type == JointType::Actuator) && !is_curved(j);
}

// A value that is not a number would reach the solver as one; such a connection is refused.
Status check_values(const doc::JointModel& j) {
    auto finite = [](const doc::Vector2& v) {
        return std::isfinite(v.x) && std::isfinite(v.y);
    };
    auto bad = [](const char* what) {
        return fail(std::string("Invalid parameter: ") + what);
    };
    if (!finite(j.anchor_a) || !finite(j.anchor_b)) {
        return bad("anchor");
    }
    // Pairs each optional number with the name shown in the error. An absent value passes; a NaN
    // or infinity is refused even if this type of connection does not use the field.
    const std::pair<const char*, const std::optional<float>*> numbers[] = {
        {"restLength", &j.rest_length},     {"restAngle", &j.rest_angle},
        {"stiffness", &j.stiffness},        {"damping", &j.damping},
        {"motorSpeed", &j.motor_speed},     {"maxMotorForce", &j.max_motor_force},
        {"motorTorque", &j.motor_torque},   {"lowerLimit", &j.lower_limit},
        {"upperLimit", &j.upper_limit},     {"pulleyRatio", &j.pulley_ratio},
        {"pulleyRadius", &j.pulley_radius}, {"slotRadius", &j.slot_radius},
        {"gearRadiusA", &j.gear_radius_a},  {"gearRadiusB", &j.gear_radius_b},
    };
    for (const auto& [name, value] : numbers) {
        if (*value && !std::isfinite(**value)) {
            return bad(name);
        }
    }
    if ((j.pulley_center && !finite(*j.pulley_center)) || (j.axis && !finite(*j.axis))) {
        return bad(j.axis && !finite(*j.axis) ? "axis" : "pulleyCenter");
    }
    return {};
}

} // namespace

// Speed mode keeps the speed and uses the size of the effort as the limit. In torque mode the sign
// of the effort picks the direction instead: -8 becomes speed -1000000 with limit 8.
MotorSetting motor_setting(const doc::JointModel& j) {
    const bool torque_mode = j.motor_mode_or_default() == doc::MotorMode::Torque;
    float speed = j.motor_speed_or_default();
    float effort = 0;
    switch (j.type) {
    case JointType::Actuator:
        effort = j.max_motor_force_or_default();
        // On a curved slot the motor turns the pin about the arc's centre: a speed along the arc
        // is an angular speed there, a force a torque.
        if (is_curved(j)) {
            // On an arc of radius 2, speed 0.5 becomes 0.25 rad/s and force 100 becomes torque
            // 200. A negative radius flips both signs, which keeps the direction along the axis.
            speed /= *j.slot_radius;
            effort *= *j.slot_radius;
        }
        break;
    case JointType::Slot:
        // The slot's motor turns like a pin motor: π rad/s unless told otherwise.
        speed = j.motor_speed.value_or(3.1415925f);
        effort = j.motor_torque.value_or(0.0f);
        break;
    default:
        effort = j.motor_torque_or_default();
        break;
    }
    if (torque_mode) {
        return {std::copysign(unreachable_speed, effort), std::fabs(effort)};
    }
    return {speed, std::fabs(effort)};
}

// Compares the step with the natural frequency and the damping rate. With k = 50, c = 5, an
// inverse mass of 32 and h = 1/960, the values are about 0.04 and 0.17, so forces will do; k =
// 500000 gives about 4.2 and fails. With a negative stiffness the root is NaN and the comparison
// is false.
bool explicit_spring_is_stable(float stiffness, float damping, float inverse_mass, float h) {
    return std::sqrt(stiffness * inverse_mass) * h < 0.5f && damping * inverse_mass * h < 0.5f;
}

PulleyGround pulley_ground(b2Vec2 centre, float radius, b2Vec2 anchor_a, b2Vec2 anchor_b) {
    // The rope wraps round the side of the wheel away from the straight line between its ends:
    // with the centre to the left of the way from A to B, the rope runs with the wheel on its
    // right (over the top for a wheel above its loads, or above a table's edge), and the other
    // way round otherwise. A centre on that line gets the rope over the top.
    const float turn = b2Cross(anchor_b - anchor_a, centre - anchor_a);
    const float scale = (anchor_b - anchor_a).Length() * (centre - anchor_a).Length();
    // Scaling by both lengths makes the test independent of the size of the scene. Written with a
    // negation, it also takes coinciding points and NaN as level.
    const bool level = !(std::fabs(turn) > 1e-6f * scale);
    // `leaving` is true for B's end: the rope runs from the wheel to the anchor there.
    auto tangent = [&](b2Vec2 anchor, bool leaving, bool left) {
        const b2Vec2 d = anchor - centre;
        const float distance = d.Length();
        // An anchor inside or on the wheel has no usable tangent, so the rope leaves from the
        // wheel's left or right side instead.
        if (!(distance > 1.0001f * radius)) {
            return centre + b2Vec2(left ? -radius : radius, 0);
        }
        const float phi = std::atan2(d.y, d.x);
        // The angle at the centre between the anchor and a tangent point, where radius and rope
        // meet at a right angle. For radius 1 and an anchor 3 away its cosine is 1/3; the two
        // tangent points lie at this angle on either side of phi.
        const float alpha = std::acos(radius / distance);
        const b2Vec2 p1 = centre + radius * b2Vec2(std::cos(phi + alpha), std::sin(phi + alpha));
        const b2Vec2 p2 = centre + radius * b2Vec2(std::cos(phi - alpha), std::sin(phi - alpha));
        if (level) {
            return p1.y > p2.y ? p1 : p2;
        }
        // The centre's side of the rope at a tangent point, along the rope's own way.
        auto side = [&](b2Vec2 t) {
            // The rope runs from A over the wheel to B, so at A's end it goes towards the tangent
            // point and at B's end away from it. A negative cross product means that the centre is
            // on its right.
            const b2Vec2 way = leaving ? anchor - t : t - anchor;
            return b2Cross(way, centre - t);
        };
        const bool wheel_on_right = turn > 0;
        return (side(p1) < 0) == wheel_on_right ? p1 : p2;
    };
    // Used just for anchors without a tangent: the end further left gets the left side of the
    // wheel.
    const bool a_left = anchor_a.x <= anchor_b.x;
    return {tangent(anchor_a, false, a_left), tangent(anchor_b, true, !a_left)};
}

// Checks come before any change: with an unknown body or a bad number the connection's state is
// left as it was.
Status build_connection(WorldRecords& w, std::size_t index) {
    const doc::JointModel& j = w.scene.joints[index];
    auto ia = w.body_index.find(j.body_a);
    if (ia == w.body_index.end()) {
        return fail("Body not found: " + j.body_a);
    }
    auto ib = w.body_index.find(j.body_b);
    if (ib == w.body_index.end()) {
        return fail("Body not found: " + j.body_b);
    }
    if (Status s = check_values(j); !s) {
        return s;
    }
    b2Body* a = w.bodies[ia->second];
    b2Body* b = w.bodies[ib->second];
    const b2Vec2 pa = vec(j.anchor_a);
    const b2Vec2 pb = vec(j.anchor_b);
    // Filled before the joint is built, and for gears too, because springs and gears may have no
    // joint to ask. build_gear reads the sliding body from here.
    ConnectionState& state = w.connections[index];
    state.a = a;
    state.b = b;
    state.local_anchor_a = a->GetLocalPoint(pa);
    state.local_anchor_b = b->GetLocalPoint(pb);
    if (j.type == JointType::Gear) {
        return {};
    }
    Builder builder{w, index, j, a, b, pa, pb};
    return builder.build();
}

// Box2D's gear joint keeps coordinate 1 + ratio · coordinate 2 constant, where a coordinate is a
// joint's angle or translation. The work here is to check that the members can be paired and to
// find that ratio.
void build_gear(WorldRecords& w, std::size_t index) {
    const doc::JointModel& g = w.scene.joints[index];
    if (!g.gear_joint_a || !g.gear_joint_b) {
        return;
    }
    auto ma = connection_named(w, *g.gear_joint_a);
    auto mb = connection_named(w, *g.gear_joint_b);
    if (!ma || !mb || *ma == *mb) {
        return;
    }
    const doc::JointModel& ja = w.scene.joints[*ma];
    const doc::JointModel& jb = w.scene.joints[*mb];
    b2Joint* joint_a = w.connections[*ma].joint;
    b2Joint* joint_b = w.connections[*mb].joint;
    if (joint_a == nullptr || joint_b == nullptr) {
        return;
    }
    const bool turning_a = is_turning_member(ja);
    const bool turning_b = is_turning_member(jb);
    const bool sliding_a = is_sliding_member(ja);
    const bool sliding_b = is_sliding_member(jb);
    // Box2D gears accept revolute and prismatic joints only, and two sliding members have no pitch
    // radius to relate them.
    if (!(turning_a || sliding_a) || !(turning_b || sliding_b) || (sliding_a && sliding_b)) {
        return;
    }
    // Each member's moving body is the document's bodyA, Box2D's second body of that joint.
    b2Body* body_a = joint_a->GetBodyB();
    b2Body* body_b = joint_b->GetBodyB();
    if (body_a->GetType() != b2_dynamicBody || body_b->GetType() != b2_dynamicBody ||
        body_a == body_b) {
        return;
    }
    const float ra = g.gear_radius_a_or_default();
    const float rb = g.gear_radius_b_or_default();
    float ratio = 0;
    if (turning_a && turning_b) {
        // Meshed wheels turn in opposite ways with equal rim speeds, so radii 0.5 and 1 give ratio
        // 2; a belt turns both the same way and gives -2.
        ratio = g.gear_kind_or_default() == doc::GearKind::Belt ? -rb / ra : rb / ra;
    } else {
        const doc::JointModel& slide = sliding_a ? ja : jb;
        const doc::JointModel& turn = sliding_a ? jb : ja;
        const float r = sliding_a ? rb : ra;
        const doc::Vector2 axis = slide.axis_or_default();
        const b2Vec2 u(axis.x, axis.y);
        const b2Body* slider = w.connections[sliding_a ? *ma : *mb].a;
        const b2Vec2 to_pin = vec(turn.anchor_a) - slider->GetPosition();
        // The direction from the rack to the pinion's centre, with the part along the slide
        // removed. It tells on which side of the rack the pinion sits, which decides the sign of
        // the motion.
        b2Vec2 n = to_pin - b2Dot(to_pin, u) * u;
        // A pin on the slide's own line has no side, so the left of the axis is taken.
        if (n.Length() < min_axis_length) {
            n = b2Vec2(-u.y, u.x);
        }
        n.Normalize();
        // s is the rack's speed per unit of pinion speed: the contact point lies r from the pin
        // towards the rack. For a rack along x below a pinion of radius 0.5, n is (0, 1) and s is
        // 0.5.
        const float s = r * b2Cross(u, n);
        if (!(std::fabs(s) > 0)) {
            return;
        }
        // Follows from v = s·ω put into the gear's equation. With s = 0.5 the ratio is -2 when the
        // pinion is the first member and -0.5 when the rack is.
        ratio = turning_a ? -1 / s : -s;
    }
    b2GearJointDef def;
    def.joint1 = joint_a;
    def.joint2 = joint_b;
    def.bodyA = body_a;
    def.bodyB = body_b;
    def.ratio = ratio;
    def.collideConnected = true;
    b2Joint* gear = w.world->CreateJoint(&def);
    if (gear == nullptr) {
        return;
    }
    JointRecord r;
    r.joint = gear;
    r.connection = index;
    r.is_gear = true;
    // The members are kept by connection index. Box2D's gear joint refers to both member joints,
    // so it has to be destroyed before either of them.
    r.gear_members[0] = *ma;
    r.gear_members[1] = *mb;
    w.joints.push_back(r);
    w.connections[index].joint = gear;
}

} // namespace vt
