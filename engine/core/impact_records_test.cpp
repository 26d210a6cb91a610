/*
 * Checks impact times and speeds against closed-form motion, first on place_impact alone and then
 * through whole runs of RigidBodyAdapter. The runs advance in frames of 1/120 s until a body's
 * snapshot carries an impact, then compare its time, speed and velocities with free fall or a
 * head-on approach. With a sub-step of 1/960 s a frame holds eight of them, so an impact can
 * appear in a frame before its velocity afterwards is known.
 */
#include "core/impact_records.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

using namespace world_testing;

constexpr double g = 9.81;
constexpr double h = 1.0 / 960;

// The pointer leads into the adapter's current snapshot, so it has to be fetched again after each
// step. Null means the body has had no impact yet.
const ImpactRecord* impact_of(const RigidBodyAdapter& adapter, std::size_t body) {
    const auto& impact = adapter.snapshot()->bodies[body].last_impact;
    return impact ? &*impact : nullptr;
}

// Runs frames until body `body` has an impact; at most `seconds`.
const ImpactRecord* run_to_impact(RigidBodyAdapter& adapter, std::size_t body, double seconds) {
    // The impact is looked for before each step, so a body that already has one returns at once;
    // one second allows at most 120 frames.
    for (int frame = 0; frame < seconds * 120 && impact_of(adapter, body) == nullptr; ++frame) {
        adapter.step(1.0 / 120);
    }
    return impact_of(adapter, body);
}

TEST(ImpactPlacement, SolvesTheMotionToContact) {
    struct Case {
        const char* what;
        double separation;
        double v;
        double a;
        double step;
        double offset;
        double speed;
    };

    // The root of s + v·τ + a·τ²/2 = 0 nearest the constant-velocity guess, and v + a·τ there.
    const double accelerating = (std::sqrt(1 + 2 * 9.81 * 0.002) - 1) / 9.81;
    // The last two cases lie outside the range [-2h, h] for h = 0.01: a root at 1 s is held to
    // 0.01 and one at -1 s to -0.02. Without acceleration the speed stays 1 in both.
    const Case cases[] = {
        {"steady", 0.001, -2, 0, h, 0.0005, 2},
        {"speeding up", 0.002, -1, -9.81, 0.01, accelerating, std::sqrt(1 + 2 * 9.81 * 0.002)},
        {"already overlapping", -0.001, -1, 0, h, -0.001, 1},
        {"later than the step", 1, -1, 0, 0.01, 0.01, 1},
        {"far back", -1, -1, 0, 0.01, -0.02, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImpactPlacement p = place_impact(c.separation, c.v, c.a, c.step);
        EXPECT_NEAR(p.offset, c.offset, 1e-12);
        EXPECT_NEAR(p.speed, c.speed, 1e-9);
    }
}

TEST(ImpactRecords, ADroppedBallHitsBetweenSubStepsAtItsFallSpeed) {
    RigidBodyAdapter adapter;
    doc::BodyModel b = ball("Ball", 0, 1.1f);
    b.material.restitution = 0.5f;
    ASSERT_TRUE(adapter.load(scene({ground(), b})).ok());
    const ImpactRecord* impact = run_to_impact(adapter, 1, 1);
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->other_body, "Ground");
    EXPECT_EQ(impact_of(adapter, 0), nullptr) << "the ground does not move";

    // Strictly inside a sub-step, not on its boundary.
    const double steps = impact->time / h;
    // An impact merely rounded to a sub-step boundary would leave a fraction near 0 or 1. The fall
    // ends at about 0.4515 s, roughly 433.5 sub-steps.
    EXPECT_GT(steps - std::floor(steps), 1e-3) << steps;
    EXPECT_LT(steps - std::floor(steps), 1 - 1e-3) << steps;
    // It fell 1 m from rest.
    EXPECT_NEAR(impact->time, std::sqrt(2 / g), 0.002);
    EXPECT_NEAR(impact->speed, g * impact->time, 0.005 * impact->speed);
    EXPECT_NEAR(impact->speed, std::sqrt(2 * g), 0.01 * std::sqrt(2 * g));
    ASSERT_TRUE(impact->velocity_before);
    EXPECT_NEAR(impact->velocity_before->y, -impact->speed, 0.01);

    // One more frame makes sure the sub-step after the impact has run and filled in the velocity.
    // With restitution 0.5 the fall speed of about 4.43 m/s should come back as about 2.2 m/s
    // upwards.
    adapter.step(1.0 / 120);
    impact = impact_of(adapter, 1);
    ASSERT_NE(impact, nullptr);
    ASSERT_TRUE(impact->velocity_after);
    EXPECT_NEAR(impact->velocity_after->y, 0.5 * impact->speed, 0.03 * impact->speed);
}

TEST(ImpactRecords, ARestingBodyMakesNone) {
    RigidBodyAdapter adapter;
    // The ball starts with its centre one radius above the ground, already touching it, so there
    // is no fall to record.
    ASSERT_TRUE(adapter.load(scene({ground(), ball("Ball", 0, 0.1f)})).ok());
    run(adapter, 1);
    EXPECT_EQ(impact_of(adapter, 1), nullptr);
    EXPECT_LT(std::fabs(adapter.snapshot()->bodies[1].velocity.y), 0.01) << "it rests";
}

TEST(ImpactRecords, BothMovingBodiesRecordTheImpactInDocumentUnits) {
    struct Case {
        const char* what;
        std::optional<doc::UnitScale> scale;
    };

    const Case cases[] = {{"SI", std::nullopt},
                          {"centimetres and tenths", doc::UnitScale{0.01, 0.1, 1}}};
    // The expected numbers are the same for both unit scales, so a conversion missed on the way in
    // or out would show in the second case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Head on at 2 m/s each: the 1.8 m gap between the surfaces closes at 4 m/s.
        doc::BodyModel left = ball("Left", -1, 0);
        left.velocity = {2, 0};
        doc::BodyModel right = ball("Right", 1, 0);
        right.velocity = {-2, 0};
        doc::SceneModel s = scene({left, right});
        s.world_settings.gravity = {0, 0};
        s.world_settings.unit_scale = c.scale;
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(s).ok());
        ASSERT_NE(run_to_impact(adapter, 0, 1), nullptr);
        const ImpactRecord* a = impact_of(adapter, 0);
        const ImpactRecord* b = impact_of(adapter, 1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->other_body, "Right");
        EXPECT_EQ(b->other_body, "Left");
        // Exact equality holds because both records take their time from the same contact event.
        EXPECT_EQ(a->time, b->time);
        EXPECT_NEAR(a->time, 0.45, 0.001);
        // The speed is that of the approach, 2 + 2 m/s, while velocity_before is each body's own.
        EXPECT_NEAR(a->speed, 4, 0.01);
        EXPECT_NEAR(a->velocity_before->x, 2, 0.01);
        EXPECT_NEAR(b->velocity_before->x, -2, 0.01);
    }
}

} // namespace
} // namespace vt
