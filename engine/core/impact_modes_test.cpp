/*
 * Runs small scenes without gravity through RigidBodyAdapter and compares the snapshot with the
 * closed-form result for sticking and for constant resistance. Each scene is loaded and run past
 * the hit, then checked for position, velocity and the number of welds. The scenes that stick to a
 * wall or stop inside a block run on for another half second, so a weld that slipped would show as
 * a changed distance.
 */
#include "core/impact_modes.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using namespace world_testing;

doc::SceneModel weightless(std::vector<doc::BodyModel> bodies) {
    doc::SceneModel s = scene(std::move(bodies));
    s.world_settings.gravity = {0, 0};
    return s;
}

// The scenes here define no joints of their own, so each joint in the Box2D world is a weld made
// by an impact mode.
int joint_count(RigidBodyAdapter& adapter) {
    return adapter.records()->world->GetJointCount();
}

// The wall is 0.5 m wide and centred on x, so its near face lies at x - 0.25: wall(1) is met at
// 0.75.
doc::BodyModel wall(float x) {
    return body("Wall", doc::RectangleShape{0.5f, 2}, x, 0, doc::BodyType::Static);
}

TEST(StickMode, ABodyStaysWhereItHitsAWall) {
    doc::BodyModel b = ball("Ball", 0, 0);
    b.velocity = {3, 0};
    // Full restitution would send the ball back at 3 m/s, so a velocity near zero shows that the
    // weld beat the bounce.
    b.material.restitution = 1;
    b.impact = doc::ImpactStick{};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(weightless({b, wall(1)})).ok());
    run(adapter, 0.5);
    const BodySnapshot& hit = adapter.snapshot()->bodies[0];
    EXPECT_EQ(joint_count(adapter), 1);
    // Against the wall's face at 0.75, not bounced off it.
    EXPECT_NEAR(hit.transform.position.x, 0.65, 0.002);
    EXPECT_NEAR(hit.velocity.x, 0, 1e-4);
    run(adapter, 0.5);
    EXPECT_NEAR(adapter.snapshot()->bodies[0].transform.position.x, 0.65, 0.002);
    EXPECT_EQ(joint_count(adapter), 1) << "welded once";
}

TEST(StickMode, AMovingPairGoesOnTogetherWithItsMomentum) {
    doc::BodyModel a = ball("A", -1, 0);
    a.velocity = {2, 0};
    a.impact = doc::ImpactStick{};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(weightless({a, ball("B", 0, 0)})).ok());
    // The 0.8 m gap closes at 2 m/s in 0.4 s, well within the run. Two equal masses then share the
    // momentum: 2·m / (2·m) = 1 m/s each.
    run(adapter, 1);
    const auto& bodies = adapter.snapshot()->bodies;
    EXPECT_EQ(joint_count(adapter), 1);
    EXPECT_NEAR(bodies[0].velocity.x, 1, 0.01);
    EXPECT_NEAR(bodies[1].velocity.x, 1, 0.01);
    EXPECT_NEAR(bodies[1].transform.position.x - bodies[0].transform.position.x, 0.2, 0.002);
}

TEST(PassThroughMode, ABulletIsSlowedByTheResistanceInside) {
    // A bullet of 1 cm radius at 10 m/s into a block whose near face is at 0.75 m.
    const float radius = 0.01f;
    const float density = 1000;
    const double m1 = density * std::numbers::pi * radius * radius;
    const double u = 10;

    struct Case {
        const char* what;
        float resistance; // N
        doc::BodyType block;
        bool stops;
    };

    const Case cases[] = {
        {"stops in a fixed block", 157, doc::BodyType::Static, true},
        {"comes out of a fixed block", 20, doc::BodyType::Static, false},
        {"stops in a free block", 157, doc::BodyType::Dynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc::BodyModel bullet = ball("Bullet", 0, 0, radius);
        bullet.material.density = density;
        bullet.velocity = {static_cast<float>(u), 0};
        bullet.impact = doc::ImpactPassThrough{c.resistance};
        doc::BodyModel block = body("Block", doc::RectangleShape{0.5f, 0.5f}, 1, 0, c.block);
        const double m2 = 0.25;
        // A fixed block adds nothing to the inverse mass. With m₁ ≈ 0.314 kg and 157 N, the fixed
        // block stops the bullet after 100 / (314 · 3.18) ≈ 0.1 m and the free one, with 3.18 + 4,
        // after about 0.044 m.
        const double inv_mass = 1 / m1 + (c.block == doc::BodyType::Dynamic ? 1 / m2 : 0);
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(weightless({bullet, block})).ok());
        // A sensor fixture reports overlaps but gets no collision response, which lets the bullet
        // enter the block.
        EXPECT_TRUE(adapter.records()->bodies[0]->GetFixtureList()->IsSensor());
        run(adapter, 0.5);
        const auto& bodies = adapter.snapshot()->bodies;
        if (!c.stops) {
            // Through 0.5 m against R: u² − 2·R·d/m₁.
            EXPECT_NEAR(bodies[0].velocity.x, std::sqrt(u * u - 2 * c.resistance * 0.5 / m1), 0.01);
            EXPECT_EQ(joint_count(adapter), 0);
            continue;
        }
        const double depth = u * u / (2 * c.resistance * inv_mass);
        // The face is taken from the snapshot because a free block has moved by now.
        const double face = bodies[1].transform.position.x - 0.25;
        EXPECT_NEAR(bodies[0].transform.position.x - face, depth, 1e-4);
        EXPECT_EQ(joint_count(adapter), 1);
        // Momentum is kept: they go on together, m₁·u/(m₁ + m₂) when the block is free.
        const double common = c.block == doc::BodyType::Dynamic ? m1 * u / (m1 + m2) : 0;
        EXPECT_NEAR(bodies[0].velocity.x, common, 1e-3);
        EXPECT_NEAR(bodies[1].velocity.x, common, 1e-3);
        run(adapter, 0.5);
        EXPECT_NEAR(adapter.snapshot()->bodies[0].transform.position.x -
                        (adapter.snapshot()->bodies[1].transform.position.x - 0.25),
                    depth, 1e-4)
            << "stays welded inside";
    }
}

} // namespace
} // namespace vt
