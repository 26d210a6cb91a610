/*
 * Writes a frame in internal units by hand, converts it in place and compares bodies, contacts,
 * joints and the hand with SI values. Length, time and mass units all differ from one another, so
 * a factor with a wrong power changes the result.
 */
#include "core/unit_conversion.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(UnitConversion, FrameGoesBackToDocumentUnits) {
    // One world unit is 1 km, 10 s and 5 kg: a speed unit is 100 m/s, a force unit
    // 5 kg · 1000 m / (10 s)² = 50 N and a torque unit 50 kN·m.
    const InternalUnits units{1000, 10, 5};
    PhysicsSnapshot snap;
    snap.timestamp = snap.physics_time = 2;
    BodySnapshot b;
    b.transform.position = {1, -2};
    b.velocity = {3, 0};
    b.angular_velocity = 4;
    b.acceleration = {0, -1};
    b.support_normal_force = {0, 2};
    // The values are, in order, the other body, normal force, friction force and contact point.
    b.contacts = {{"Other", {0, 2}, {1, 0}, Vector2{0.5f, 0}}};
    snap.bodies.push_back(b);
    JointSnapshot j;
    j.anchor_b = {0, 1};
    j.reaction_torque = 1;
    snap.joints.push_back(j);
    snap.hand = HandReading{"A", {1, 1}, {2, 0}, {0, 3}};

    to_document_units(snap, units);
    EXPECT_DOUBLE_EQ(snap.physics_time, 20);
    const BodySnapshot& out = snap.bodies[0];
    EXPECT_EQ(out.transform.position, (Vector2{1000, -2000}));
    EXPECT_EQ(out.velocity, (Vector2{300, 0}));
    // One internal time unit lasts 10 s, so 4 rad per unit is 0.4 rad/s.
    EXPECT_FLOAT_EQ(out.angular_velocity, 0.4f);
    // One acceleration unit is 1000 m / (10 s)² = 10 m/s².
    EXPECT_EQ(out.acceleration, (Vector2{0, -10}));
    EXPECT_EQ(out.support_normal_force, (Vector2{0, 100}));
    EXPECT_EQ(out.contacts[0].friction_force, (Vector2{50, 0}));
    EXPECT_EQ(out.contacts[0].point, (Vector2{500, 0}));
    EXPECT_EQ(snap.joints[0].anchor_b, (Vector2{0, 1000}));
    EXPECT_DOUBLE_EQ(snap.joints[0].reaction_torque, 50000);
    EXPECT_EQ(snap.hand->grab_point, (Vector2{1000, 1000}));
    EXPECT_EQ(snap.hand->target, (Vector2{2000, 0}));
    EXPECT_EQ(snap.hand->force, (Vector2{0, 150}));
}

} // namespace
} // namespace vt
