/*
 * Runs a small scene in a lab, edits a copy of its document and hands it to `change_values`. One
 * test expects the run to carry on with the new values, the other expects it to begin again; the
 * returned flag and the number of recorded frames tell the two apart.
 */
#include "core/lab.h"
#include "core/world_records.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

using namespace world_testing;
using doc::JointType;

// A wheel turned by a motor on a fixed axle, and a falling ball.
doc::SceneModel workshop() {
    doc::BodyModel axle = body("Axle", doc::CircleShape{0.05f}, 0, 2, doc::BodyType::Static);
    doc::BodyModel wheel = body("Wheel", doc::CircleShape{0.3f}, 0, 2);
    doc::JointModel motor = joint("M", JointType::Motor, "Wheel", "Axle", {0, 2}, {0, 2});
    motor.motor_speed = 2;
    motor.motor_torque = 1000;
    // This order fixes the indices used below: body 1 is the wheel, body 2 the ball, joint 0 the
    // motor. There is no floor, so the ball stays in free fall.
    doc::SceneModel s = scene({axle, wheel, ball("Ball", 3, 10)}, {motor});
    doc::SceneVariable v;
    v.id = "V";
    v.name = "k";
    v.value = 1;
    s.variables.push_back(v);
    return s;
}

TEST(LiveChange, ControlValuesActOnTheRunningWorld) {
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(workshop()));
    lab.step(60);
    // Time, frame count and mass are noted before the change, since the checks compare against
    // them.
    const double t = lab.snapshot()->timestamp;
    const std::size_t frames = lab.recorded_frames();
    const float mass = world_body(lab.adapter(), 2)->GetMass();

    doc::SceneModel changed = lab.scene();
    changed.world_settings.gravity = {0, -1.62f};
    changed.bodies[2].material.density *= 3;
    changed.bodies[2].material.friction = 0.7f;
    changed.joints[0].motor_speed = -5;
    changed.variables[0].value = 4;
    const Result<bool> kept = lab.change_values(changed);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(*kept);

    // The run goes on from where it was, with the new values.
    EXPECT_EQ(lab.recorded_frames(), frames);
    EXPECT_EQ(lab.snapshot()->timestamp, t);
    const WorldRecords& w = *lab.adapter().records();
    EXPECT_FLOAT_EQ(w.world->GetGravity().y, -1.62f);
    // Only the density was tripled, so the mass must triple too.
    EXPECT_NEAR(w.bodies[2]->GetMass(), 3 * mass, 1e-5);
    EXPECT_FLOAT_EQ(w.bodies[2]->GetFixtureList()->GetFriction(), 0.7f);
    EXPECT_EQ(w.scene.variables[0].value, 4);
    EXPECT_EQ(lab.scene().variables[0].value, 4);
    // Taken after the change, so the speed gained under the old gravity cancels out. The 120 steps
    // that follow must add −1.62, one second of fall under the new gravity.
    const float vy = w.bodies[2]->GetLinearVelocity().y;
    lab.step(120);
    EXPECT_NEAR(lab.adapter().records()->bodies[2]->GetLinearVelocity().y - vy, -1.62, 0.02);
    // The wheel was driven at 2, so reaching −5 shows that the motor reversed in the running
    // world.
    EXPECT_NEAR(lab.adapter().records()->bodies[1]->GetAngularVelocity(), -5, 0.01);
    EXPECT_EQ(lab.recorded_frames(), frames + 120);
}

TEST(LiveChange, OtherChangesStartTheRunOver) {
    // A charge joins the fields, which only a new world can do: the run starts over.
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(workshop()));
    lab.step(60);
    doc::SceneModel changed = lab.scene();
    changed.bodies[2].charge = 1e-6f;
    const Result<bool> kept = lab.change_values(changed);
    ASSERT_TRUE(kept);
    // A successful result holding false means that the change was accepted but needed a new run; a
    // failure would have no value at all.
    EXPECT_FALSE(*kept);
    // The 60 stepped frames are gone and just the first frame of the new run remains.
    EXPECT_EQ(lab.recorded_frames(), 1u);
    EXPECT_EQ(lab.scene().bodies[2].charge, 1e-6f);
}

} // namespace
} // namespace vt
