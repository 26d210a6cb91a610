#include "core/stop_at_impact.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

using namespace world_testing;

constexpr double h = 1.0 / 960;

// A ball dropped 1 m onto the floor, bouncing, with the run stopping when `stop` holds.
doc::SceneModel drop_until(std::string stop) {
    doc::BodyModel b = ball("Ball", 0, 1.1f);
    b.material.restitution = 0.5f;
    doc::SceneModel s = scene({ground(), b});
    s.world_settings.stop_condition = std::move(stop);
    return s;
}

// Runs frames until the run stops; false when it has not within `seconds`.
bool run_to_stop(RigidBodyAdapter& adapter, double seconds) {
    for (int frame = 0; frame < seconds * 120; ++frame) {
        adapter.step(1.0 / 120);
        if (adapter.take_stop_request()) {
            return true;
        }
    }
    return false;
}

TEST(StopAtImpact, AConditionTrueAtContactStopsAtTheImpactItself) {
    RigidBodyAdapter adapter;
    // The ball touches the floor with its centre one radius up.
    ASSERT_TRUE(adapter.load(drop_until("Ball.y < 0.1005")).ok());
    ASSERT_TRUE(run_to_stop(adapter, 1));
    const PhysicsSnapshot& frame = *adapter.snapshot();
    const auto& impact = frame.bodies[1].last_impact;
    ASSERT_TRUE(impact);
    EXPECT_EQ(frame.physics_time, impact->time) << "the run stands at the impact";
    const double steps = frame.physics_time / h;
    EXPECT_GT(steps - std::floor(steps), 1e-3) << "not on a sub-step boundary: " << steps;
    EXPECT_LT(steps - std::floor(steps), 1 - 1e-3) << steps;
    EXPECT_EQ(adapter.owed_time(), 0);

    // The ball stands where it touches, still falling at the speed of the impact.
    const BodySnapshot& ball = frame.bodies[1];
    EXPECT_NEAR(ball.transform.position.y, 0.1, 0.0005);
    EXPECT_NEAR(ball.velocity.y, -impact->speed, 0.02);
    // The accurate integrator must leave the moved-back ball alone, and restart it later.
    EXPECT_TRUE(adapter.records()->moved_back.contains(1));
    EXPECT_TRUE(adapter.records()->kicked_bodies.contains(1));
}

TEST(StopAtImpact, AConditionFalseAtTheImpactLeavesTheStepAsItWas) {
    RigidBodyAdapter adapter;
    // The rebound is under way only once the step has solved the contact.
    ASSERT_TRUE(adapter.load(drop_until("Ball.vy > 0")).ok());
    ASSERT_TRUE(run_to_stop(adapter, 1));
    const PhysicsSnapshot& frame = *adapter.snapshot();
    const double steps = frame.physics_time / h;
    EXPECT_NEAR(steps, std::round(steps), 1e-6) << "stops at the end of a sub-step";
    EXPECT_GT(frame.bodies[1].velocity.y, 0);
    EXPECT_LT(frame.bodies[1].last_impact->time, frame.physics_time);
    EXPECT_TRUE(adapter.records()->moved_back.empty());
}

} // namespace
} // namespace vt
