#include "core/rigid_body_adapter.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

using namespace world_testing;

// A 2 kg box (1 m × 1 m of density 2) floating without gravity, beside a fixed wall.
doc::SceneModel floating_box(std::optional<doc::UnitScale> scale = std::nullopt) {
    doc::BodyModel box = body("Box", doc::RectangleShape{1, 1}, 0, 5);
    box.material.density = 2;
    doc::SceneModel s = scene({box, ground("Wall")});
    s.world_settings.gravity = {0, 0};
    s.world_settings.unit_scale = scale;
    return s;
}

Vector2 velocity(const RigidBodyAdapter& adapter, std::size_t index) {
    return adapter.snapshot()->bodies[index].velocity;
}

TEST(Pushes, DeliverForceTimesDurationExactly) {
    struct Case {
        const char* what;
        double duration;
        double expected_speed; // m/s, of the 2 kg box after a 10 N push
    };

    const Case cases[] = {
        {"96 steps of 1/960 s", 0.1, 0.5},
        {"shorter than a step: one step", 0.0001, 10.0 / 960 / 2},
        {"rounded to whole steps", 0.01 + 0.3 / 960, 10.0 * 10 / 960 / 2},
    };
    for (const Case& c : cases) {
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(floating_box()));
        run(adapter, 0.05);
        adapter.push(0, {10, 0}, c.duration);
        EXPECT_TRUE(adapter.acted_on()) << c.what;
        run(adapter, 0.2);
        EXPECT_FALSE(adapter.acted_on()) << c.what;
        // Each sub-step adds F·h/m to a float velocity: up to 96 roundings of 3e-8.
        EXPECT_NEAR(velocity(adapter, 0).x, c.expected_speed, 4e-6) << c.what;
        EXPECT_EQ(velocity(adapter, 0).y, 0) << c.what;
    }
}

TEST(Pushes, AChangedOrRemovedPushKeepsTheImpulseExact) {
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(floating_box()));
    adapter.push(0, {4, 0}, 0);
    adapter.step(1.0 / 120); // 8 sub-steps at 4 N
    adapter.push(0, {-2, 6}, 0);
    adapter.step(1.0 / 120); // 8 more at (-2, 6) N
    EXPECT_EQ(adapter.snapshot()->bodies[0].applied_force, (Vector2{-2, 6}));
    adapter.push(0, {0, 0}, 0);
    EXPECT_FALSE(adapter.acted_on());
    run(adapter, 0.1);
    // Δv = Σ F·t / m, with each force acting 8/960 s on 2 kg.
    const double t = 8.0 / 960;
    EXPECT_NEAR(velocity(adapter, 0).x, (4 - 2) * t / 2, 1e-6);
    EXPECT_NEAR(velocity(adapter, 0).y, 6 * t / 2, 1e-6);
}

TEST(Pushes, InvalidTargetsDoNothing) {
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(floating_box()));
    adapter.push(7, {10, 0}, 1);
    adapter.kick(7, {1, 0});
    EXPECT_FALSE(adapter.acted_on());
    // A push on the fixed wall acts on nothing that moves.
    adapter.push(1, {10, 0}, 0.01);
    run(adapter, 0.1);
    EXPECT_EQ(velocity(adapter, 0), (Vector2{0, 0}));
    EXPECT_EQ(velocity(adapter, 1), (Vector2{0, 0}));
}

TEST(Impulses, ChangeMomentumByTheImpulseInAnyUnits) {
    for (auto scale : {std::optional<doc::UnitScale>{}, std::optional(doc::UnitScale{2, 0.5, 3})}) {
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(floating_box(scale)));
        adapter.kick(0, {1, 0});
        run(adapter, 0.05);
        const Vector2 before = velocity(adapter, 0);
        adapter.kick(0, {3, -4});
        run(adapter, 0.05);
        const Vector2 after = velocity(adapter, 0);
        EXPECT_NEAR(2 * (after.x - before.x), 3, 3e-6);
        EXPECT_NEAR(2 * (after.y - before.y), -4, 3e-6);
        EXPECT_NEAR(before.x, 0.5, 1e-6);
    }
}

TEST(Hand, PullsTheGrabPointToTheTargetAndLetsGo) {
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(floating_box()));
    EXPECT_FALSE(adapter.take_with_hand(1, {0, 0}, {0, 0}, 100));
    // Held off its centre the box would spin about the hand for ever without gravity.
    ASSERT_TRUE(adapter.take_with_hand(0, {0, 0}, {2, 6}, 1000));
    run(adapter, 3);
    const PhysicsSnapshot& frame = *adapter.snapshot();
    ASSERT_TRUE(frame.hand);
    EXPECT_EQ(frame.hand->body, "Box");
    EXPECT_NEAR(frame.hand->grab_point.x, 2, 0.01);
    EXPECT_NEAR(frame.hand->grab_point.y, 6, 0.01);
    EXPECT_LT(std::hypot(frame.hand->force.x, frame.hand->force.y), 0.1);
    // The grab point follows the body: a new grab reads it in the body's frame (as it was
    // before the frame's last sub-step).
    ASSERT_TRUE(adapter.take_with_hand(0, {0.5f, 0}, {2, 6}, 1000));
    adapter.step(1.0 / 120);
    const doc::Transform& at = adapter.snapshot()->bodies[0].transform;
    EXPECT_NEAR(adapter.snapshot()->hand->grab_point.x, at.position.x + 0.5 * std::cos(at.angle),
                0.01);
    // A fixed body cannot be held: the hand lets go.
    EXPECT_FALSE(adapter.take_with_hand(1, {0, 0}, {0, 0}, 100));
    EXPECT_FALSE(adapter.acted_on());
    adapter.step(1.0 / 120);
    EXPECT_FALSE(adapter.snapshot()->hand);
}

TEST(Hand, PullsAHeavyBodyWithAtMostTheLimit) {
    doc::SceneModel s = floating_box();
    s.bodies[0].material.density = 1e6f;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s));
    ASSERT_TRUE(adapter.take_with_hand(0, {0, 0}, {10, 5}, 50));
    adapter.step(1.0 / 120);
    const HandReading& hand = *adapter.snapshot()->hand;
    EXPECT_NEAR(std::hypot(hand.force.x, hand.force.y), 50, 1e-3);
    EXPECT_NEAR(hand.force.y, 0, 1e-3);
}

} // namespace
} // namespace vt
