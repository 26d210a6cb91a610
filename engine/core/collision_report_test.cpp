/*
 * Runs small scenes in a Lab and compares the reported balance with values worked out by hand.
 * Most scenes have no gravity, so that velocities change through the collision alone and the
 * samples on either side of it can be compared directly. The last test skips the simulation and
 * checks the JSON of a report filled in by hand.
 */
#include "core/collision_report.h"

#include "core/lab.h"
#include "core/world_testing.h"
#include "document/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using namespace world_testing;

// A ball of radius 0.1 and density 1.
const double ball_mass = std::numbers::pi * 0.01;

// With gravity the balls would gain speed between the impact and the later sample, and the
// momentum sums would no longer match.
doc::SceneModel weightless(std::vector<doc::BodyModel> bodies) {
    doc::SceneModel s = scene(std::move(bodies));
    s.world_settings.gravity = {0, 0};
    return s;
}

// No friction, so contact does not set the ball spinning and its energy stays in translation.
doc::BodyModel moving_ball(std::string id, float x, float vx, float restitution) {
    doc::BodyModel b = ball(std::move(id), x, 0);
    b.velocity = {vx, 0};
    b.material.restitution = restitution;
    b.material.friction = 0;
    return b;
}

// Runs a laboratory for `seconds` and reports on body `index`.
std::optional<CollisionReport> report_after(Lab& lab, double seconds, std::size_t index = 0) {
    // The laboratory makes 120 steps a second; adding 0.5 rounds to the nearest whole step, so 0.5
    // s gives 60.
    lab.step(static_cast<int>(seconds * 120 + 0.5));
    return collision_report(lab, index);
}

TEST(CollisionReport, AppearsOnceAFrameWellAfterTheImpactIsRecorded) {
    Lab lab(doc::SceneModel{});
    doc::BodyModel dropped = ball("Ball", 0, 1.1f);
    dropped.material.restitution = 0.5f;
    ASSERT_TRUE(lab.install(scene({ground(), dropped})).ok());
    std::optional<double> impact;
    int reported = 0;
    // Ends after three reports: a further bounce would replace last_impact and spoil the
    // comparison with first_contact below.
    for (int frame = 0; frame < 120 && reported < 3; ++frame) {
        lab.step(1);
        const PhysicsSnapshot& now = *lab.snapshot();
        const auto& last = now.bodies[1].last_impact;
        const std::optional<CollisionReport> report = collision_report(lab, 1);
        if (!last) {
            EXPECT_FALSE(report);
            continue;
        }
        impact = last->time;
        // Checks both directions: no report while the impact is known but less than 0.02 s old,
        // and one from then on.
        EXPECT_EQ(report.has_value(), now.timestamp >= *impact + 0.02 - 1e-9)
            << "frame at " << now.timestamp << ", impact at " << *impact;
        reported += report ? 1 : 0;
    }
    ASSERT_TRUE(impact);
    EXPECT_EQ(lab.first_contact("Ball"), impact);
    EXPECT_EQ(collision_report(lab, 0), std::nullopt) << "the ground had no impact";
    EXPECT_EQ(collision_report(lab, 2), std::nullopt) << "no such body";
}

TEST(CollisionReport, AgainstAWallCountsTheMovingBodyOnly) {
    Lab lab(doc::SceneModel{});
    doc::BodyModel wall = body("Wall", doc::RectangleShape{0.5f, 2}, 1, 0, doc::BodyType::Static);
    ASSERT_TRUE(lab.install(weightless({moving_ball("Ball", 0, 3, 0.6f), wall})).ok());
    const std::optional<CollisionReport> r = report_after(lab, 0.5);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->against_fixed);
    EXPECT_EQ(r->other_name, "Wall");
    EXPECT_NEAR(r->speed, 3, 0.01);
    EXPECT_NEAR(r->momentum_before[0], ball_mass * 3, 1e-6);
    // Restitution 0.6 sends the ball back at 0.6 · 3 = 1.8, hence the changed sign.
    EXPECT_NEAR(r->momentum_after[0], -ball_mass * 1.8, 0.01 * ball_mass);
    EXPECT_NEAR(r->kinetic_before, 0.5 * ball_mass * 9, 1e-6);
    ASSERT_TRUE(r->restitution);
    EXPECT_NEAR(*r->restitution, 0.6, 0.01);
}

TEST(CollisionReport, EqualBallsHeadOn) {
    struct Case {
        const char* what;
        float restitution;
        bool stick;
        double e;
        double kinetic_kept; // share of the kinetic energy after
    };

    // Equal masses at speeds 2 and 0: an elastic hit swaps the speeds and keeps all the energy.
    // Sticking leaves both at 1, so 0.5·m·4 = 2m falls to 0.5·2m·1 = m, which is half.
    const Case cases[] = {
        {"elastic", 1, false, 1, 1},
        {"sticking", 0, true, 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc::BodyModel a = moving_ball("A", -1, 2, c.restitution);
        // Setting it on one ball is enough. ImpactStick is also the one impact kind that
        // build_body does not turn into a sensor, so the balls still collide.
        if (c.stick) {
            a.impact = doc::ImpactStick{};
        }
        Lab lab(doc::SceneModel{});
        ASSERT_TRUE(lab.install(weightless({a, moving_ball("B", 0, 0, c.restitution)})).ok());
        const std::optional<CollisionReport> r = report_after(lab, 1);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->against_fixed);
        EXPECT_EQ(r->other_name, "B");
        // The tolerance is relative to the momentum itself, far tighter than the 1 % allowed for
        // energy.
        EXPECT_NEAR(r->momentum_after[0], r->momentum_before[0], 1e-6 * r->momentum_before[0]);
        EXPECT_NEAR(r->momentum_after[1], 0, 1e-9);
        EXPECT_NEAR(r->kinetic_after, c.kinetic_kept * r->kinetic_before, 0.01 * r->kinetic_before);
        ASSERT_TRUE(r->restitution);
        EXPECT_NEAR(*r->restitution, c.e, 0.01);
        // Body B's own report sees the same collision from its side.
        const std::optional<CollisionReport> other = collision_report(lab, 1);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->other_name, "A");
        EXPECT_NEAR(*other->restitution, c.e, 0.01);
    }
}

TEST(CollisionReport, WritesTheDetailsObject) {
    CollisionReport r;
    r.other_name = "Τοίχος";
    r.time = 0.5;
    r.speed = 3;
    r.momentum_before = {1.5, 0};
    r.momentum_after = {-0.75, 0.25};
    r.kinetic_before = 2;
    r.kinetic_after = 0.5;
    r.against_fixed = true;
    doc::JsonWriter out;
    write_collision(out, r);
    // Restitution was left unset, so its key must be missing altogether. The Greek name must come
    // out unescaped.
    EXPECT_EQ(out.take(), "{\"againstFixed\":true,\"kineticAfter\":0.5,\"kineticBefore\":2,"
                          "\"momentumAfter\":[-0.75,0.25],\"momentumBefore\":[1.5,0],"
                          "\"other\":\"Τοίχος\",\"speed\":3,\"time\":0.5}");
    r.restitution = 0.5;
    doc::JsonWriter with;
    write_collision(with, r);
    // Searching with both neighbours included also fixes the key's place between `other` and
    // `speed`.
    EXPECT_NE(with.take().find("\"other\":\"Τοίχος\",\"restitution\":0.5,\"speed\":3"),
              std::string::npos);
}

} // namespace
} // namespace vt
