/*
 * Checks that document connections become the expected Box2D joints or force records, and that
 * these then move as the mechanics predicts. Most tests describe a small scene with pair_with,
 * between or geared, load it through a RigidBodyAdapter, inspect its records directly, and often
 * run it to compare the snapshot with a value worked out by hand. The gear tests cover ratios,
 * directions and members that cannot be paired. The last group breaks, removes and freezes parts
 * of a loaded world and checks what goes with them and what a reset brings back.
 */
#include "core/connection_builder.h"

#include "core/curved_slot.h"
#include "core/lab.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace vt {
namespace {

using namespace world_testing;
using doc::JointType;

constexpr float pi = std::numbers::pi_v<float>;

// A moving body A at (1, 0) joined to a fixed body B at the origin, weightless unless asked.
doc::SceneModel pair_with(doc::JointModel j, bool gravity = false) {
    doc::BodyModel holder = body("B", doc::RectangleShape{0.2f, 0.2f}, 0, 0, doc::BodyType::Static);
    // The order matters: A becomes bodies[0] and B bodies[1], and the tests below address them by
    // these indices.
    doc::SceneModel s = scene({ball("A", 1, 0), holder}, {std::move(j)});
    if (!gravity) {
        s.world_settings.gravity = {0, 0};
    }
    return s;
}

// The default anchors are the two body centres, 1 apart, so a connection without a rest length of
// its own starts with a length of 1.
doc::JointModel between(JointType type, doc::Vector2 anchor_a = {1, 0},
                        doc::Vector2 anchor_b = {0, 0}) {
    return joint("J", type, "A", "B", anchor_a, anchor_b);
}

// w points to the records handed out by the adapter, so it is good only while the adapter lives.
// Returning a Loaded moves the unique_ptr but not the adapter itself, which keeps the pointer
// valid.
struct Loaded {
    std::unique_ptr<RigidBodyAdapter> adapter = std::make_unique<RigidBodyAdapter>();
    WorldRecords* w = nullptr;
};

Loaded load(const doc::SceneModel& s, StartStep start = StartStep::Solved) {
    Loaded l;
    Status status = l.adapter->load(s, start);
    // EXPECT is used because ASSERT macros need a function that returns void. The message is
    // evaluated only when the check fails, so error() is not called on a good status.
    EXPECT_TRUE(status.ok()) << status.error().message;
    l.w = l.adapter->records();
    return l;
}

TEST(ConnectionBuild, RodsAndRopesAreDistanceJoints) {
    for (JointType type : {JointType::Distance, JointType::Rope}) {
        SCOPED_TRACE(static_cast<int>(type));
        Loaded l = load(pair_with(between(type)));
        auto* j = static_cast<b2DistanceJoint*>(l.w->connections[0].joint);
        ASSERT_NE(j, nullptr);
        ASSERT_EQ(j->GetType(), e_distanceJoint);
        EXPECT_FLOAT_EQ(j->GetLength(), 1);
        EXPECT_FLOAT_EQ(j->GetMaxLength(), 1);
        // Together the two bounds say that a rod's minimum is exactly 1, while a rope's lies
        // between 0 and 0.001, which leaves room for a tiny positive minimum in place of 0.
        EXPECT_LE(j->GetMinLength(), type == JointType::Rope ? 0.001f : 1.0f);
        EXPECT_GE(j->GetMinLength(), type == JointType::Rope ? 0.0f : 1.0f);
        EXPECT_EQ(j->GetStiffness(), 0);
        EXPECT_FALSE(j->GetCollideConnected());
    }
    // Hanging at rest below the fixed body, either one carries the ball's weight.
    for (JointType type : {JointType::Distance, JointType::Rope}) {
        doc::SceneModel s = pair_with(between(type, {1, 0}, {1, 1}), true);
        // Moves the fixed body B straight above the ball, so that the connection hangs vertically
        // and carries the whole weight.
        s.bodies[1].transform.position = {1, 1};
        Loaded l = load(s);
        run(*l.adapter, 0.5);
        // The ball has radius 0.1 and 1 kg/m², so its mass is π·0.01 ≈ 0.0314 kg and its weight
        // about 0.308 N.
        const double mg = std::numbers::pi * 0.01 * 9.81;
        EXPECT_NEAR(*l.adapter->snapshot()->joints[0].tension, mg, 1e-3 * mg);
    }
}

// Box2D sets a joint's constraint directions only when it first solves it, in memory its block
// allocator took from the heap: before the first step the readings must not depend on what that
// memory held. The heap is filled with NaN first, so a reading that does shows it.
TEST(ConnectionBuild, JointsReadNoForceBeforeTheFirstStep) {
    {
        // The inner block ends before any world is built, which returns the filled memory to the
        // heap for Box2D to receive. Each piece is 20,000 bytes, more than one 16 KB chunk of
        // Box2D's block allocator.
        std::vector<std::vector<float>> poison;
        for (int i = 0; i < 64; ++i) {
            poison.emplace_back(5000, std::numeric_limits<float>::quiet_NaN());
        }
    }
    for (JointType type : {JointType::Distance, JointType::Rope, JointType::Slot}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The deferred start leaves the joints unsolved, which is the state under test; gravity is
        // on, so a solved joint would have a force to show.
        Loaded l = load(pair_with(between(type), true), StartStep::Deferred);
        const JointSnapshot& joint = l.adapter->snapshot()->joints[0];
        // NaN compares unequal to everything, so a reading taken from the filled memory fails
        // these checks.
        EXPECT_EQ(joint.reaction_force.x, 0);
        EXPECT_EQ(joint.reaction_force.y, 0);
        EXPECT_EQ(joint.reaction_torque, 0);
        // Tension is optional in a snapshot, so it is checked only for connections that report
        // one.
        if (joint.tension) {
            EXPECT_EQ(*joint.tension, 0);
        }
    }
}

TEST(ConnectionBuild, PinsTurnTheDocumentsBodyAOnBodyB) {
    doc::JointModel pin = between(JointType::Revolute, {0, 0});
    pin.enable_limit = true;
    // The limits are given the wrong way round on purpose; the joint must come out with -0.25 and
    // 0.5.
    pin.lower_limit = 0.5f;
    pin.upper_limit = -0.25f;
    Loaded l = load(pair_with(pin));
    auto* j = static_cast<b2RevoluteJoint*>(l.w->connections[0].joint);
    ASSERT_EQ(j->GetType(), e_revoluteJoint);
    // Box2D's first body is the document's B and its second is A, so a positive angle means that A
    // turns counter-clockwise on B. The gear code relies on this order.
    EXPECT_EQ(j->GetBodyA(), l.w->bodies[1]);
    EXPECT_EQ(j->GetBodyB(), l.w->bodies[0]);
    EXPECT_TRUE(j->IsLimitEnabled());
    EXPECT_FLOAT_EQ(j->GetLowerLimit(), -0.25f);
    EXPECT_FLOAT_EQ(j->GetUpperLimit(), 0.5f);
    EXPECT_FALSE(j->IsMotorEnabled());
}

// Runs a motor through both modes, with and without a torque of its own, then lets one turn
// freely.
TEST(ConnectionBuild, MotorsDriveBySpeedOrByTorque) {
    struct Case {
        std::optional<doc::MotorMode> mode;
        std::optional<float> torque;
        float speed;
        float max_torque;
    };

    // The first two rows show that the default torque depends on the mode: 100 when holding a
    // speed, 5 when pushing. In the last two the sign of the torque reverses the drive in torque
    // mode but is dropped in speed mode, where the speed gives the direction.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 3.1415925f, 100},
        {doc::MotorMode::Torque, std::nullopt, 1e6f, 5},
        {doc::MotorMode::Torque, -8.0f, -1e6f, 8},
        {doc::MotorMode::Speed, -20.0f, 3.1415925f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max_torque);
        doc::JointModel m = between(JointType::Motor, {0, 0});
        m.motor_mode = c.mode;
        m.motor_torque = c.torque;
        Loaded l = load(pair_with(m));
        auto* j = static_cast<b2RevoluteJoint*>(l.w->connections[0].joint);
        EXPECT_TRUE(j->IsMotorEnabled());
        EXPECT_FLOAT_EQ(j->GetMotorSpeed(), c.speed);
        EXPECT_FLOAT_EQ(j->GetMaxMotorTorque(), c.max_torque);
    }
    // Without a speed the wheel turns at π rad/s, counter-clockwise relative to its holder.
    Loaded l = load(pair_with(between(JointType::Motor, {1, 0}, {1, 0})));
    run(*l.adapter, 0.5);
    EXPECT_NEAR(l.adapter->snapshot()->bodies[0].angular_velocity, pi, 1e-3);
    const JointSnapshot& reading = l.adapter->snapshot()->joints[0];
    ASSERT_TRUE(reading.angle && reading.motor_torque);
    // Half a second at π rad/s is π/2; the tolerance leaves room for the start.
    EXPECT_NEAR(*reading.angle, pi / 2, 0.02);
}

// Shows that a spring and a motor are separate options of a slot: each appears only when its own
// value is given.
TEST(ConnectionBuild, StraightSlotsAreWheelJointsWithOptionalSpringAndMotor) {
    doc::JointModel sprung = between(JointType::Slot);
    // An axis of length 2 must come back with length 1, or translations and limits would be scaled
    // by it.
    sprung.axis = doc::Vector2{0, 2};
    sprung.stiffness = 20;
    doc::JointModel plain = between(JointType::Slot);
    plain.motor_torque = 3;
    Loaded a = load(pair_with(sprung));
    Loaded b = load(pair_with(plain));
    auto* ja = static_cast<b2WheelJoint*>(a.w->connections[0].joint);
    auto* jb = static_cast<b2WheelJoint*>(b.w->connections[0].joint);
    ASSERT_EQ(ja->GetType(), e_wheelJoint);
    EXPECT_FLOAT_EQ(ja->GetStiffness(), 20);
    // A spring without a damping value is undamped.
    EXPECT_FLOAT_EQ(ja->GetDamping(), 0);
    EXPECT_NEAR(ja->GetLocalAxisA().y, 1, 1e-6);
    EXPECT_FALSE(ja->IsMotorEnabled());
    EXPECT_EQ(jb->GetStiffness(), 0);
    EXPECT_TRUE(jb->IsMotorEnabled());
    EXPECT_FLOAT_EQ(jb->GetMaxMotorTorque(), 3);
}

TEST(ConnectionBuild, KeyedSlotsAndLinearMotorsArePrismaticJoints) {
    doc::JointModel keyed = between(JointType::Prismatic);
    keyed.enable_limit = true;
    // Reversed limits again, this time as lengths: the joint must hold -1 to 2.
    keyed.lower_limit = 2;
    keyed.upper_limit = -1;
    doc::JointModel pushed = between(JointType::Actuator);
    pushed.motor_mode = doc::MotorMode::Torque;
    // In torque mode the negative sign turns into a negative target speed, while the force limit
    // stays positive.
    pushed.max_motor_force = -30;
    Loaded a = load(pair_with(keyed));
    Loaded b = load(pair_with(pushed));
    auto* ja = static_cast<b2PrismaticJoint*>(a.w->connections[0].joint);
    auto* jb = static_cast<b2PrismaticJoint*>(b.w->connections[0].joint);
    ASSERT_EQ(ja->GetType(), e_prismaticJoint);
    EXPECT_FLOAT_EQ(ja->GetLowerLimit(), -1);
    EXPECT_FLOAT_EQ(ja->GetUpperLimit(), 2);
    EXPECT_FALSE(ja->IsMotorEnabled());
    EXPECT_TRUE(jb->IsMotorEnabled());
    EXPECT_FLOAT_EQ(jb->GetMotorSpeed(), -1e6f);
    EXPECT_FLOAT_EQ(jb->GetMaxMotorForce(), 30);
    // The linear motor pushes body A (1 kg/m² · π·0.01 m²) along the axis with 30 N.
    run(*b.adapter, 0.25);
    const JointSnapshot& reading = b.adapter->snapshot()->joints[0];
    ASSERT_TRUE(reading.translation && reading.motor_force);
    // 30 N on 0.0314 kg is about 955 m/s², which gives -29.8 m after 0.25 s. The speed is then
    // near 239, far below the 1000000 being chased, so the motor has pushed with its full force
    // throughout. The tolerance is about 2 % of the path.
    const double a_expected = 30 / (std::numbers::pi * 0.01);
    EXPECT_NEAR(*reading.translation, -a_expected * 0.25 * 0.25 / 2, 0.02 * a_expected * 0.03);
}

// The weld must carry the ball's weight without sagging. The torsion spring has no rest angle, so
// the relative angle at the start has to count as relaxed.
TEST(ConnectionBuild, WeldsHoldAndRotationalSpringsStartRelaxed) {
    Loaded weld = load(pair_with(between(JointType::Weld), true));
    ASSERT_EQ(weld.w->connections[0].joint->GetType(), e_weldJoint);
    run(*weld.adapter, 0.5);
    EXPECT_NEAR(weld.adapter->snapshot()->bodies[0].transform.position.y, 0, 1e-3);

    doc::BodyModel a = ball("A", 1, 0);
    // The bodies start 0.5 rad apart. A rest angle of 0 would set them turning at once; with the
    // starting angle kept, torque and spin remain exactly 0.
    a.transform.angle = 0.7f;
    doc::BodyModel b = ball("B", 3, 0);
    b.transform.angle = 0.2f;
    doc::SceneModel s = scene({a, b}, {between(JointType::TorsionSpring)});
    s.world_settings.gravity = {0, 0};
    Loaded t = load(s);
    ASSERT_EQ(t.w->torsion_springs.size(), 1u);
    run(*t.adapter, 0.5);
    EXPECT_EQ(t.w->torsion_springs[0].last_torque, 0);
    EXPECT_EQ(t.adapter->snapshot()->bodies[0].angular_velocity, 0);
}

TEST(ConnectionBuild, SpringsAreForcesUnlessTooStiffForTheStep) {
    // √(k/m)·h < 0.5 keeps a spring explicit: a 0.03 kg ball with k = 50 is fine, k = 5e5 is not.
    for (float k : {50.0f, 5e5f}) {
        SCOPED_TRACE(k);
        doc::JointModel spring = between(JointType::Spring);
        spring.stiffness = k;
        spring.rest_length = 0.5f;
        Loaded l = load(pair_with(spring));
        // Separates the two cases of the loop; any bound between the two stiffnesses would do.
        const bool explicit_spring = k < 1000;
        EXPECT_EQ(l.w->springs.size(), explicit_spring ? 1u : 0u);
        // An element leaves the connection without a Box2D joint, so exactly one of the two forms
        // must be present.
        EXPECT_EQ(l.w->connections[0].joint != nullptr, !explicit_spring);
        if (explicit_spring) {
            l.adapter->step(1.0 / 960);
            // The anchors are 1 apart and the rest length is 0.5, so the stretch of 0.5 pulls with
            // 25 N.
            EXPECT_NEAR(*l.adapter->snapshot()->joints[0].tension, 50 * 0.5, 1e-3);
        } else {
            auto* j = static_cast<b2DistanceJoint*>(l.w->connections[0].joint);
            EXPECT_FLOAT_EQ(j->GetStiffness(), k);
            EXPECT_FLOAT_EQ(j->GetDamping(), 5);
            EXPECT_TRUE(j->GetCollideConnected());
        }
    }
    // Both types stay force elements, so the one joint in the records is the axis guide, and it
    // must be marked as such.
    for (JointType type : {JointType::Damper, JointType::Separator}) {
        doc::JointModel j = between(type);
        j.constrain_to_axis = true;
        Loaded l = load(pair_with(j));
        ASSERT_EQ(l.w->springs.size(), 1u);
        // A damper ignores stiffness altogether, while a separator falls back to the default of
        // 50.
        EXPECT_EQ(l.w->springs[0].stiffness, type == JointType::Damper ? 0 : 50);
        EXPECT_EQ(l.w->springs[0].push_only, type == JointType::Separator);
        ASSERT_EQ(l.w->joints.size(), 1u);
        EXPECT_TRUE(l.w->joints[0].is_axis_guide);
        EXPECT_EQ(l.w->joints[0].joint->GetType(), e_prismaticJoint);
    }
}

TEST(ConnectionBuild, SeparatorOnlyPushes) {
    for (float rest : {0.5f, 1.5f}) {
        SCOPED_TRACE(rest);
        doc::JointModel j = between(JointType::Separator);
        j.rest_length = rest;
        // Without damping the force comes from the length alone, so the expected value is exact.
        j.damping = 0;
        Loaded l = load(pair_with(j));
        l.adapter->step(1.0 / 960);
        const float f = l.w->springs[0].last_force;
        if (rest < 1) {
            EXPECT_EQ(f, 0) << "stretched beyond its length it does nothing";
        } else {
            // The anchors are 1 apart, 0.5 short of the rest length of 1.5. A push has a negative
            // sign, hence -25.
            EXPECT_NEAR(f, -50 * 0.5f, 1e-4);
        }
    }
}

// First loads a whole pulley and runs it, then calls pulley_ground alone for wheels above, beside
// and below their ends.
TEST(ConnectionBuild, PulleysLeaveTheWheelAlongTheTangentAndReadTheRopeTension) {
    // A wheel of radius 0.5 at (0, 2); equal balls hang from (±0.5, 0): the rope leaves the
    // wheel at its sides, and balanced it carries m·g.
    doc::JointModel p = joint("P", JointType::Pulley, "L", "R", {-0.5f, 0}, {0.5f, 0});
    p.pulley_center = doc::Vector2{0, 2};
    p.pulley_radius = 0.5f;
    Loaded l = load(scene({ball("L", -0.5f, 0), ball("R", 0.5f, 0)}, {p}));
    auto* j = static_cast<b2PulleyJoint*>(l.w->connections[0].joint);
    ASSERT_EQ(j->GetType(), e_pulleyJoint);
    EXPECT_NEAR(j->GetGroundAnchorA().x, -0.5f, 1e-5);
    EXPECT_NEAR(j->GetGroundAnchorA().y, 2, 1e-5);
    EXPECT_NEAR(j->GetGroundAnchorB().x, 0.5f, 1e-5);
    EXPECT_TRUE(j->GetCollideConnected());
    run(*l.adapter, 0.5);
    const double mg = std::numbers::pi * 0.01 * 9.81;
    EXPECT_NEAR(*l.adapter->snapshot()->joints[0].tension, mg, 0.01 * mg);

    // From farther out the tangent point turns away from the anchor's side.
    const PulleyGround g = pulley_ground({0, 0}, 1, {-2, -2}, {3, 0});
    EXPECT_NEAR(b2Vec2(g.a).Length(), 1, 1e-5);
    EXPECT_LT(g.a.x, -0.9f);
    EXPECT_NEAR(g.b.x, 1 / 3.0f, 1e-5);
    EXPECT_GT(g.b.y, 0) << "level with the centre, the rope runs over the top";

    // A block on a table pulled level to a wheel at the table's edge, a weight hanging beside
    // the wheel: the rope leaves the block along the top of the wheel, not from under it.
    const PulleyGround table = pulley_ground({2, 0.4f}, 0.1f, {0, 0.5f}, {2.1f, -1});
    EXPECT_NEAR(table.a.x, 2, 1e-4);
    EXPECT_NEAR(table.a.y, 0.5f, 1e-4);
    EXPECT_NEAR(table.b.x, 2.1f, 1e-4);
    EXPECT_NEAR(table.b.y, 0.4f, 1e-4);
    // A wheel below its two ends (a rope under a floor pulley) wraps round the bottom.
    const PulleyGround under = pulley_ground({0, -2}, 0.5f, {-0.5f, 0}, {0.5f, 0});
    EXPECT_NEAR(under.a.x, -0.5f, 1e-4);
    EXPECT_NEAR(under.a.y, -2, 1e-4);
    EXPECT_NEAR(under.b.x, 0.5f, 1e-4);
}

TEST(ConnectionBuild, CurvedSlotHoldsThePinAtTheEndOfItsArc) {
    // A pin on a circle of radius 1 about (1, 1), pushed along the arc towards its limit.
    doc::JointModel slot = between(JointType::Slot);
    slot.slot_radius = 1;
    slot.enable_limit = true;
    slot.lower_limit = 0;
    slot.upper_limit = 0.5f;
    doc::SceneModel s = pair_with(slot);
    // The pin starts at the lowest point of the circle, so this velocity points along the arc in
    // the direction of growing arc length.
    s.bodies[0].velocity = {1, 0};
    Loaded l = load(s);
    ASSERT_EQ(l.w->curved_slots.size(), 1u);
    EXPECT_EQ(l.w->connections[0].joint->GetType(), e_distanceJoint);
    // At about 1 m/s the pin would cover 1.5 in this time, three times the limit, so it has to
    // meet the end of the slot.
    run(*l.adapter, 1.5);
    const CurvedSlot& c = l.w->curved_slots[0];
    EXPECT_NEAR(arc_length(c), 0.5, 1e-4);
    const b2Body* pin = l.w->bodies[0];
    EXPECT_NEAR((pin->GetPosition() - b2Vec2(1, 1)).Length(), 1, 2e-3);
    // What is left of its speed runs along the radius, not past the end.
    const b2Vec2 radial = pin->GetPosition() - b2Vec2(1, 1);
    // The counter-clockwise tangent, which is the direction of growing arc length. A positive
    // speed along it would carry the pin past its end.
    const b2Vec2 t(-radial.y, radial.x);
    EXPECT_LE(b2Dot(pin->GetLinearVelocity(), t), 1e-3);
    EXPECT_NEAR(*l.adapter->snapshot()->joints[0].translation, 0.5, 1e-4);

    doc::JointModel keyed = between(JointType::Prismatic);
    // A negative radius puts the centre below the pin, at (1, -2), which is where the revolute
    // joint must have its anchor.
    keyed.slot_radius = -2;
    Loaded k = load(pair_with(keyed));
    ASSERT_EQ(k.w->connections[0].joint->GetType(), e_revoluteJoint);
    EXPECT_NEAR(k.w->connections[0].joint->GetAnchorA().y, -2, 1e-5);
    EXPECT_TRUE(k.w->curved_slots[0].keyed);

    // A linear motor on an arc of radius 2 turns about the arc's centre at speed / r.
    doc::JointModel driven = between(JointType::Actuator);
    driven.slot_radius = 2;
    Loaded d = load(pair_with(driven));
    auto* about = static_cast<b2RevoluteJoint*>(d.w->connections[0].joint);
    EXPECT_FLOAT_EQ(about->GetMotorSpeed(), 0.25f);
    // The default force of 100 acts on a lever of 2, which gives a torque of 200.
    EXPECT_FLOAT_EQ(about->GetMaxMotorTorque(), 200);
}

TEST(ConnectionBuild, LengthActuatorsDriveARod) {
    doc::JointModel act = between(JointType::LengthActuator);
    act.motor_speed = 0.4f;
    act.enable_limit = true;
    act.lower_limit = 0.5f;
    act.upper_limit = 1.2f;
    Loaded l = load(pair_with(act));
    ASSERT_EQ(l.w->length_actuators.size(), 1u);
    run(*l.adapter, 0.25);
    // The rod starts at the distance between the anchors, 1, and grows by 0.4 · 0.25 = 0.1.
    EXPECT_NEAR(l.w->length_actuators[0].length, 1.1f, 1e-4);
    run(*l.adapter, 1);
    // A further second would bring it to 1.5, so the upper limit of 1.2 must stop it.
    EXPECT_NEAR(l.w->length_actuators[0].length, 1.2f, 1e-6);
    // B is fixed at the origin, so the ball's x is the real length of the rod and shows that the
    // joint follows the record.
    EXPECT_NEAR(l.adapter->snapshot()->bodies[0].transform.position.x, 1.2f, 2e-3);
}

TEST(ConnectionBuild, LengthActuatorWithOnlyALowerLimitGrowsFreely) {
    // A lower limit alone leaves the length unbounded above: growing from 1 m at 0.4 m/s.
    doc::JointModel act = between(JointType::LengthActuator);
    act.motor_speed = 0.4f;
    act.enable_limit = true;
    act.lower_limit = 0.5f;
    Loaded l = load(pair_with(act));
    run(*l.adapter, 1);
    // After one second the length is 1 + 0.4. Had the absent upper limit been read as 0, the rod
    // could not have grown.
    EXPECT_NEAR(l.w->length_actuators[0].length, 1.4f, 1e-3);
}

// Two wheels pinned to a fixed frame; `kind` couples them.
doc::SceneModel geared(std::optional<doc::GearKind> kind, bool gear_first) {
    doc::BodyModel frame = body("F", doc::RectangleShape{0.1f, 0.1f}, 0, 5, doc::BodyType::Static);
    doc::BodyModel one = ball("W1", 0, 0, 0.5f);
    doc::BodyModel two = ball("W2", 2, 0, 1);
    one.angular_velocity = 2;
    // The gear names its members by connection id, which lets it stand before them in the
    // document. Its own two bodies and anchors play no part in the coupling.
    doc::JointModel g = joint("G", JointType::Gear, "W1", "W2", {}, {});
    g.gear_joint_a = "P1";
    g.gear_joint_b = "P2";
    g.gear_radius_a = 0.5f;
    g.gear_radius_b = 1;
    g.gear_kind = kind;
    std::vector<doc::JointModel> joints = {joint("P1", JointType::Revolute, "W1", "F", {0, 0}, {}),
                                           joint("P2", JointType::Revolute, "W2", "F", {2, 0}, {})};
    // Decides the indices the tests use: with the gear first it is connection 0, otherwise P1, P2
    // and G are 0, 1 and 2. The bodies are F, W1 and W2 in either case.
    joints.insert(gear_first ? joints.begin() : joints.end(), g);
    doc::SceneModel s = scene({frame, one, two}, joints);
    s.world_settings.gravity = {0, 0};
    return s;
}

TEST(ConnectionGear, MeshesAndBeltsWhateverTheirPlaceInTheDocument) {
    for (auto kind : {doc::GearKind::Mesh, doc::GearKind::Belt}) {
        // The gear stands before its members here, so this loads properly only if gears are built
        // after all other connections.
        Loaded l = load(geared(kind, true));
        auto* g = static_cast<b2GearJoint*>(l.w->connections[0].joint);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->GetType(), e_gearJoint);
        // The radii are 0.5 and 1, and the ratio is the second over the first, negative for a
        // belt.
        EXPECT_FLOAT_EQ(g->GetRatio(), kind == doc::GearKind::Mesh ? 2 : -2);
        run(*l.adapter, 0.1);
        // Rim speeds match: ω1·r1 = ∓ω2·r2.
        const auto& b = l.adapter->snapshot()->bodies;
        // Only the first wheel is set spinning, so motion of the second shows that the gear passes
        // it on. Its radius is 1, which makes its rim speed equal to its angular velocity.
        const float rim = b[1].angular_velocity * 0.5f;
        EXPECT_NEAR(b[2].angular_velocity * 1, kind == doc::GearKind::Mesh ? -rim : rim, 1e-3);
    }
}

TEST(ConnectionGear, RackAndPinionMoveTogether) {
    // A pinion of radius 0.5 turning about the origin meshes with a rack running along x below
    // it: the rack moves at ω·r, the way the pinion's lowest point does.
    doc::BodyModel frame = body("F", doc::RectangleShape{0.1f, 0.1f}, 0, 5, doc::BodyType::Static);
    doc::BodyModel pinion = ball("Pinion", 0, 0, 0.5f);
    pinion.angular_velocity = 2;
    doc::BodyModel rack = body("Rack", doc::RectangleShape{2, 0.1f}, 0, -0.55f);
    doc::JointModel g = joint("G", JointType::Gear, "Pinion", "Rack", {}, {});
    g.gear_joint_a = "Pin";
    g.gear_joint_b = "Slide";
    g.gear_radius_a = 0.5f;
    doc::SceneModel s =
        scene({frame, pinion, rack},
              {joint("Pin", JointType::Revolute, "Pinion", "F", {}, {}),
               joint("Slide", JointType::Prismatic, "Rack", "F", {0, -0.55f}, {0, -0.55f}), g});
    s.world_settings.gravity = {0, 0};
    Loaded l = load(s);
    ASSERT_NE(l.w->connections[2].joint, nullptr);
    run(*l.adapter, 0.2);
    const auto& b = l.adapter->snapshot()->bodies;
    // Without this the next check would also pass with both bodies at rest.
    EXPECT_GT(b[1].angular_velocity, 0.1f);
    // The pinion sits above the rack, so a counter-clockwise turn moves its lowest point towards
    // +x and the rack goes the same way.
    EXPECT_NEAR(b[2].velocity.x, 0.5f * b[1].angular_velocity, 1e-4);
}

// load() still expects a good status, so the gear must be skipped quietly while the rest of the
// scene is built.
TEST(ConnectionGear, UnpairableMembersBuildNoGear) {
    doc::SceneModel sliding = geared(std::nullopt, false);
    sliding.joints[0].type = JointType::Prismatic;
    sliding.joints[1].type = JointType::Prismatic;
    doc::SceneModel slot = geared(std::nullopt, false);
    slot.joints[1].type = JointType::Slot;
    for (const doc::SceneModel& s : {sliding, slot}) {
        Loaded l = load(s);
        EXPECT_EQ(l.w->connections[2].joint, nullptr);
    }
}

// A Box2D gear refers to its member joints and must go before them, so breaking one pin has to
// take the gear along and report both.
TEST(ConnectionBreak, BreakingAGearedPinDestroysTheGearFirst) {
    // Broken before the world has taken any sub-step.
    Loaded l = load(geared(doc::GearKind::Mesh, false), StartStep::Deferred);
    ASSERT_TRUE(l.adapter->break_connection(0));
    EXPECT_TRUE(l.w->connections[2].broken) << "the gear went with its member";
    // Of P1, P2 and G only P2 is left.
    EXPECT_EQ(l.w->world->GetJointCount(), 1);
    // A connection that is already broken and an index out of range are both refused with false.
    EXPECT_FALSE(l.adapter->break_connection(0));
    EXPECT_FALSE(l.adapter->break_connection(9));
    run(*l.adapter, 0.1);
    const PhysicsSnapshot& snap = *l.adapter->snapshot();
    EXPECT_EQ(snap.broken_joints, (std::set<doc::UniqueID>{"P1", "G"}));
    EXPECT_NEAR(snap.bodies[1].transform.position.x, 0, 1e-6) << "no pin: still, with no gravity";
    EXPECT_NEAR(snap.bodies[2].angular_velocity, 0, 1e-6) << "no longer driven";
}

TEST(ConnectionBreak, RemovingABodyBreaksItsConnections) {
    doc::SceneModel s = geared(doc::GearKind::Mesh, false);
    // Adds a spring on the body to be removed, so that connections without gears or pins are
    // covered as well.
    s.joints.push_back(joint("S", JointType::Spring, "W1", "W2", {0, 0}, {2, 0}));
    Loaded l = load(s);
    ASSERT_TRUE(l.adapter->remove_body(1));
    EXPECT_FALSE(l.adapter->remove_body(1));
    // The body is switched off rather than destroyed, so the indices of the others stay as they
    // were.
    EXPECT_FALSE(l.w->bodies[1]->IsEnabled());
    EXPECT_TRUE(l.w->springs.empty());
    // W2's own pin does not touch W1 and is the one joint left.
    EXPECT_EQ(l.w->world->GetJointCount(), 1);
    run(*l.adapter, 0.1);
    const PhysicsSnapshot& snap = *l.adapter->snapshot();
    EXPECT_EQ(snap.removed_bodies, (std::set<doc::UniqueID>{"W1"}));
    EXPECT_EQ(snap.broken_joints, (std::set<doc::UniqueID>{"P1", "G", "S"}));
}

TEST(ConnectionBreak, ResetRestoresWhatTheRunBrokeRemovedOrFroze) {
    Lab lab(geared(doc::GearKind::Mesh, false));
    ASSERT_TRUE(lab.reset().ok());
    // Each of the three kinds of change is made once before stepping: the second pin is broken,
    // which also takes the gear, W1 is removed and W2 is frozen.
    ASSERT_TRUE(lab.adapter().break_connection(1));
    ASSERT_TRUE(lab.adapter().remove_body(1));
    ASSERT_TRUE(lab.adapter().freeze_body(2));
    lab.step(1);
    EXPECT_FALSE(lab.snapshot()->broken_joints.empty());
    ASSERT_TRUE(lab.reset().ok());
    const WorldRecords& w = *lab.adapter().records();
    // Both pins and the gear are back, which shows that the reset restores coupled joints as well
    // as single ones.
    EXPECT_EQ(w.world->GetJointCount(), 3);
    EXPECT_TRUE(w.bodies[1]->IsEnabled());
    EXPECT_EQ(w.bodies[2]->GetType(), b2_dynamicBody);
    EXPECT_TRUE(lab.snapshot()->broken_joints.empty());
    EXPECT_TRUE(lab.snapshot()->removed_bodies.empty());
}

TEST(ConnectionBreak, FreezingStopsABodyWhereItIs) {
    Loaded l = load(scene({ball("A", 0, 5)}));
    run(*l.adapter, 0.5);
    const float y = l.adapter->snapshot()->bodies[0].transform.position.y;
    ASSERT_TRUE(l.adapter->freeze_body(0));
    // The scene has a single body, so index 3 does not exist.
    EXPECT_FALSE(l.adapter->freeze_body(3));
    run(*l.adapter, 0.5);
    const BodySnapshot& b = l.adapter->snapshot()->bodies[0];
    // Compared exactly: freezing makes the body static, and Box2D does not move a static body
    // under gravity.
    EXPECT_EQ(b.transform.position.y, y);
    EXPECT_EQ(b.velocity.y, 0);
    EXPECT_EQ(l.w->bodies[0]->GetType(), b2_staticBody);
}

} // namespace
} // namespace vt
