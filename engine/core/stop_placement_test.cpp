/*
 * Checks the arithmetic of stop placement on plain numbers, with no world, bodies or Box2D behind
 * it. The tests follow the order in which a stop uses the functions: how far into the sub-step an
 * impact lies, where a captured motion stands at that offset, and which impact of several is the
 * one to stop at. Tables of named cases go through SCOPED_TRACE, so a failure names its case.
 * Results of arithmetic are compared within 1e-15, values that are only copied with exact
 * equality.
 */
#include "core/stop_placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace vt {
namespace {

// Both ends of the clamp and NaN are covered: 2.003 lies 0.003 past the start and is cut to h =
// 0.001, while 1.999 gives −0.001 and becomes 0. NaN compares false with everything, so it must
// end in the same branch as a negative offset.
TEST(StopPlacement, ImpactOffsetLiesWithinTheSubStep) {
    const double h = 0.001;
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        const char* name;
        double impact_time;
        double tau;
    };

    const Case cases[] = {
        {"inside", 2.0004, 0.0004},       {"at the end", 2.001, 0.001},
        {"after the end", 2.003, 0.001},  {"at the start", 2.0, 0.0},
        {"before the start", 1.999, 0.0}, {"not a number", nan, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Near 2.0 a double is rounded by up to about 2.2e-16, so 2.0004 − 2.0 is not exactly
        // 0.0004 and needs the tolerance.
        EXPECT_NEAR(impact_offset(c.impact_time, 2.0, h), c.tau, 1e-15);
    }
}

TEST(StopPlacement, MovesBackAlongTheCapturedMotion) {
    // x₀ = (1, 3), v₀ = (2, −1), a = (0, −10), h = 0.01, τ = 0.004, θ₀ = 0.5, ω₀ = 3:
    // x = 1 + 0.004·2 = 1.008; y = 3 + 0.004·(−1 − 0.05) − 10·0.000016/2 = 2.99572;
    // v = (2, −1.04); θ = 0.512.
    const CapturedMotion start{.x = 1.0,
                               .y = 3.0,
                               .angle = 0.5,
                               .vx = 2.0,
                               .vy = -1.0,
                               .angular_velocity = 3.0,
                               .ax = 0.0,
                               .ay = -10.0};
    // τ differs from h on purpose: a mix-up of the half-step term a·h/2 with a·τ/2 would not show
    // at τ = h.
    const PlacedMotion p = place_at_offset(start, 0.004, 0.01);
    EXPECT_NEAR(p.x, 1.008, 1e-15);
    EXPECT_NEAR(p.y, 2.99572, 1e-15);
    EXPECT_NEAR(p.vx, 2.0, 1e-15);
    EXPECT_NEAR(p.vy, -1.04, 1e-15);
    EXPECT_NEAR(p.angle, 0.512, 1e-15);
    EXPECT_EQ(p.angular_velocity, 3.0);
}

TEST(StopPlacement, WholeSubStepMatchesTheWorldStepAndZeroChangesNothing) {
    // The world's step: v₁ = v₀ + h·a, x₁ = x₀ + h·v₁.
    const CapturedMotion start{.x = -2.0,
                               .y = 5.0,
                               .angle = 1.0,
                               .vx = 0.3,
                               .vy = 4.0,
                               .angular_velocity = -2.0,
                               .ax = 1.5,
                               .ay = -9.81};
    const double h = 1.0 / 960.0;
    // At τ = h the two acceleration terms join: h·(v₀ + a·h/2) + a·h²/2 = h·(v₀ + a·h), which is
    // h·v₁. That is why the positions below are checked against the new velocity, not the old one.
    const PlacedMotion whole = place_at_offset(start, h, h);
    EXPECT_NEAR(whole.vx, 0.3 + h * 1.5, 1e-15);
    EXPECT_NEAR(whole.vy, 4.0 - h * 9.81, 1e-15);
    EXPECT_NEAR(whole.x, -2.0 + h * whole.vx, 1e-15);
    EXPECT_NEAR(whole.y, 5.0 + h * whole.vy, 1e-15);
    EXPECT_NEAR(whole.angle, 1.0 - 2.0 * h, 1e-15);

    // With τ = 0 each added term is exactly zero, so the start must come back bit for bit.
    const PlacedMotion none = place_at_offset(start, 0.0, h);
    EXPECT_EQ(none.x, -2.0);
    EXPECT_EQ(none.y, 5.0);
    EXPECT_EQ(none.vx, 0.3);
    EXPECT_EQ(none.vy, 4.0);
    EXPECT_EQ(none.angle, 1.0);
}

TEST(StopPlacement, FindsTheEarliestNewImpactFirstInDocumentOrderOnATie) {
    const double inf = std::numeric_limits<double>::infinity();

    struct Case {
        const char* name;
        // Each pair is the impact time before and after the sub-step; {} stands for a body with no
        // impact either time.
        std::vector<ImpactChange> changes;
        std::vector<std::size_t> bodies; // empty: no new impact
        std::size_t earliest;
        double time;
    };

    const Case cases[] = {
        {"no impacts", {{}, {}}, {}, 0, 0},
        {"unchanged records", {{1.0, 1.0}, {0.5, 0.5}}, {}, 0, 0},
        {"a first impact", {{}, {std::nullopt, 2.0005}}, {1}, 1, 2.0005},
        {"a later impact than before", {{1.0, 2.0004}}, {0}, 0, 2.0004},
        {"the earlier one wins, not the first",
         {{1.0, 2.0008}, {}, {std::nullopt, 2.0002}},
         {0, 2},
         2,
         2.0002},
        {"a tie goes to the first body",
         {{{}, 2.0003}, {{}, 2.0003}, {{}, 2.0003}},
         {0, 1, 2},
         0,
         2.0003},
        {"a time that is not finite is no impact", {{{}, inf}, {1.0, 2.0007}}, {1}, 1, 2.0007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NewImpacts> found = find_new_impacts(c.changes);
        if (c.bodies.empty()) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        // Ends the test here when nothing was found, before the result is dereferenced.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->bodies, c.bodies);
        EXPECT_EQ(found->earliest, c.earliest);
        EXPECT_EQ(found->earliest_time, c.time);
    }
}

} // namespace
} // namespace vt
