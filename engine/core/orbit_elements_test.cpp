#include "core/orbit_elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

TEST(OrbitElements, ConicsFromAPositionAndAVelocity) {
    constexpr double mu = 4;
    constexpr double r = 2;
    const double circular = std::sqrt(mu / r);
    const double escape = std::sqrt(2 * mu / r);

    struct Case {
        const char* what;
        double speed;
        bool closed;
        double eccentricity;
    };

    // Launched sideways at r: faster than circular, the start is the periapsis and e = v²r/μ − 1.
    const Case cases[] = {
        {"circle", circular, true, 0},
        {"ellipse", 1.2 * circular, true, 1.44 - 1},
        {"parabola", escape, false, 1},
        {"hyperbola", 1.5 * escape, false, 2.25 * 2 - 1},
    };
    for (const Case& c : cases) {
        // At (0, r), moving towards −x: counter-clockwise.
        const OrbitElements o = orbit_elements(mu, 0, r, -c.speed, 0);
        EXPECT_EQ(o.closed(), c.closed) << c.what;
        EXPECT_NEAR(o.eccentricity, c.eccentricity, 1e-9) << c.what;
        EXPECT_NEAR(o.angular_momentum, r * c.speed, 1e-12) << c.what;
        EXPECT_NEAR(o.periapsis_angle, std::numbers::pi / 2, 1e-9) << c.what;
        if (c.closed) {
            const double a = 1 / (2 / r - c.speed * c.speed / mu);
            EXPECT_NEAR(*o.semi_major_axis, a, 1e-9) << c.what;
            EXPECT_NEAR(*o.period(), 2 * std::numbers::pi * std::sqrt(a * a * a / mu), 1e-9)
                << c.what;
        } else {
            EXPECT_FALSE(o.period()) << c.what;
        }
    }
}

doc::BodyModel disc(const char* id, float radius, float density, doc::BodyType type) {
    doc::BodyModel b;
    b.id = id;
    b.shape = doc::CircleShape{radius};
    b.material.density = density;
    b.type = type;
    return b;
}

BodySnapshot at(const char* id, Vector2 centre, Vector2 velocity) {
    BodySnapshot s;
    s.id = id;
    s.world_center = centre;
    s.transform.position = centre;
    s.velocity = velocity;
    return s;
}

TEST(OrbitElements, ABodyCirclesTheHeaviestOtherOnlyWhenItIsTenTimesHeavier) {
    doc::SceneModel scene;
    scene.world_settings.universal_gravitation = true;
    scene.world_settings.gravitational_constant = 1;
    scene.bodies = {disc("SUN", 1, 20, doc::BodyType::Static),
                    disc("PLANET", 1, 1, doc::BodyType::Dynamic),
                    disc("TWIN", 1, 2.5f, doc::BodyType::Dynamic)};
    PhysicsSnapshot frame;
    // The sun is fixed: the planet's velocity is its own, even if the frame gives the sun one.
    frame.bodies = {at("SUN", {0, 0}, {5, 5}), at("PLANET", {3, 0}, {0, 1}),
                    at("TWIN", {-3, 0}, {0, -1})};
    auto attracted = attracted_bodies(scene, frame);
    ASSERT_EQ(attracted.size(), 3u);
    EXPECT_FALSE(attracted[0]) << "a fixed body circles nothing";
    ASSERT_TRUE(attracted[1]);
    EXPECT_EQ(attracted[1]->attractor, 0u);
    EXPECT_NEAR(attracted[1]->elements.speed, 1, 1e-9);
    EXPECT_NEAR(attracted[1]->elements.mu, (20 + 1) * std::numbers::pi, 1e-5);
    // The sun is less than ten times as heavy as the twin.
    EXPECT_FALSE(attracted[2]);

    // As a probe the twin weighs nothing and circles the sun.
    scene.bodies[2].is_probe = true;
    attracted = attracted_bodies(scene, frame);
    ASSERT_TRUE(attracted[2]);
    EXPECT_NEAR(attracted[2]->elements.mu, 20 * std::numbers::pi, 1e-5);

    scene.world_settings.universal_gravitation = false;
    for (const auto& a : attracted_bodies(scene, frame)) {
        EXPECT_FALSE(a);
    }
}

} // namespace
} // namespace vt
