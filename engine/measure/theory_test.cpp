/*
 * Checks predicted curves against closed-form mechanics for free flight, a spring, a rope, a
 * pendulum, a pulley and a slide, then the requests that give no curve and the reuse of kept
 * predictions. Each test installs a scene in a lab that the cache observes and asks for one
 * quantity against another. Predictions come from the start state, so only the contact test steps
 * the lab, to have a contact on record. The expected numbers rely on the scene helpers' defaults,
 * such as a ball of radius 0.1 m and density 1.
 */
#include "measure/theory.h"

#include "core/lab.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using world_testing::ball;
using world_testing::joint;
using world_testing::scene;
using Q = GraphQuantity;

// Must equal the gravity a scene has by default, in m/s²; only the spring test sets its own.
constexpr double g = 9.81;

struct Theory {
    explicit Theory(doc::SceneModel s) : lab(doc::SceneModel{}) {
        // The cache has to be attached for a restarted run to clear it, which the last test relies
        // on.
        lab.attach(cache);
        EXPECT_TRUE(lab.install(std::move(s)).ok());
    }

    // `body` is the index in the order the bodies were given to the scene, so a fixed pin listed
    // first makes the moving body 1.
    std::vector<std::pair<double, double>> curve(Q x, Q y, double duration, int body = 0) {
        return theory_curve(lab, cache, body, x, y, duration);
    }

    Lab lab;
    TheoryCache cache;
};

doc::SceneModel thrown(float vx, float vy, float height = 5) {
    doc::BodyModel b = ball("Ball", 0, height);
    b.velocity = {vx, vy};
    return scene({b});
}

TEST(TheoryCurve, FreeFallAndProjectileFollowTheClosedForms) {
    Theory fall(thrown(0, 0));
    auto y = fall.curve(Q::Time, Q::PositionY, 1);
    // One second gives 120 steps and the starting point.
    ASSERT_EQ(y.size(), 121u);
    EXPECT_EQ(y.front().first, 0);
    EXPECT_DOUBLE_EQ(y.back().first, 1);
    for (const auto& [t, value] : y) {
        EXPECT_NEAR(value, 5 - 0.5 * g * t * t, 2e-6) << t;
    }
    Theory throw_(thrown(3, 4));
    for (const auto& [x, value] : throw_.curve(Q::PositionX, Q::PositionY, 0.8)) {
        // Horizontal speed stays 3 m/s, so x gives back the time: x = 1.5 m is t = 0.5 s, where
        // the height is 5 + 2 - 1.226 = 5.774 m.
        const double t = x / 3;
        EXPECT_NEAR(value, 5 + 4 * t - 0.5 * g * t * t, 2e-6) << x;
    }
    for (const auto& [t, value] : throw_.curve(Q::Time, Q::Speed, 0.8)) {
        EXPECT_NEAR(value, std::hypot(3.0, 4 - g * t), 2e-6) << t;
    }
    for (const auto& [t, value] : throw_.curve(Q::Time, Q::TotalEnergy, 0.8)) {
        EXPECT_NEAR(value, throw_.curve(Q::Time, Q::TotalEnergy, 0.8).front().second, 1e-6);
    }
}

TEST(TheoryCurve, ASpringOscillatesAtItsOwnFrequency) {
    // A ball on a spring of 1 m to a fixed pin, pulled out to 1.2 m, without gravity or damping.
    doc::BodyModel pin =
        world_testing::body("Pin", doc::CircleShape{0.05f}, 0, 0, doc::BodyType::Static);
    doc::JointModel spring = joint("S", doc::JointType::Spring, "Pin", "Ball", {0, 0}, {1.2f, 0});
    spring.rest_length = 1;
    spring.stiffness = 20;
    spring.damping = 0;
    doc::SceneModel s = scene({pin, ball("Ball", 1.2f, 0)}, {spring});
    s.world_settings.gravity = {0, 0};
    Theory theory(s);
    // Area π × 0.1² at density 1. With stiffness 20 this gives ω ≈ 25.2 rad/s, so 3 s spans about
    // 12 oscillations and a small frequency error would add up visibly.
    const double mass = std::numbers::pi * 0.01;
    const double omega = std::sqrt(20 / mass);
    auto x = theory.curve(Q::Time, Q::PositionX, 3, 1);
    ASSERT_FALSE(x.empty());
    for (const auto& [t, value] : x) {
        EXPECT_NEAR(value, 1 + 0.2 * std::cos(omega * t), 1e-6) << t;
    }
}

TEST(TheoryCurve, EndsAtFirstContactTheHandAndTheModelsEnd) {
    doc::SceneModel s = thrown(0, 0, 2);
    s.bodies.push_back(world_testing::ground());
    Theory theory(s);
    theory.lab.step(120);
    auto contact = theory.lab.first_contact("Ball");
    ASSERT_TRUE(contact);
    auto y = theory.curve(Q::Time, Q::PositionY, 5);
    ASSERT_FALSE(y.empty());
    EXPECT_NEAR(y.back().first, *contact, 1e-9);
    // The centre falls from 2 m to one radius above the ground, 1.9 m in about 0.622 s; the
    // tolerance allows for contact being found in discrete steps.
    EXPECT_NEAR(*contact, std::sqrt(2 * 1.9 / g), 0.01);

    // A bob inside its rope's length falls free until the rope is taut.
    doc::BodyModel pivot =
        world_testing::body("Pivot", doc::CircleShape{0.02f}, 0, 0, doc::BodyType::Static);
    doc::JointModel rope = joint("R", doc::JointType::Rope, "Pivot", "Bob", {0, 0}, {0.3f, -0.5f});
    // The bob starts 0.583 m from the pivot, so the rope is slack. It goes taut after a fall of
    // about 0.454 m, at nearly 3 m/s, where 1/240 s moves the bob about 12 mm; the 0.015 m
    // tolerance below covers that overshoot.
    rope.rest_length = 1;
    Theory slack(scene({pivot, ball("Bob", 0.3f, -0.5f, 0.05f)}, {rope}));
    auto path = slack.curve(Q::PositionX, Q::PositionY, 3, 1);
    ASSERT_FALSE(path.empty());
    // It ends at the first output time (every 1/240 s) at which the rope is taut.
    EXPECT_NEAR(std::hypot(path.back().first, path.back().second), 1, 0.015);
    EXPECT_NEAR(path.back().first, 0.3, 1e-6); // it fell straight down
}

TEST(TheoryCurve, PendulumSwingsWithItsPeriod) {
    doc::BodyModel pivot =
        world_testing::body("Pivot", doc::CircleShape{0.02f}, 0, 0, doc::BodyType::Static);
    const double theta = 0.05;
    const auto bx = static_cast<float>(std::sin(theta));
    const auto by = static_cast<float>(-std::cos(theta));
    doc::JointModel rod = joint("R", doc::JointType::Distance, "Pivot", "Bob", {0, 0}, {bx, by});
    Theory theory(scene({pivot, ball("Bob", bx, by, 0.05f)}, {rod}));
    auto x = theory.curve(Q::Time, Q::PositionX, 4, 1);
    ASSERT_FALSE(x.empty());
    // A point mass on a rod of 1 m: the period is 2π√(L/g)(1 + θ₀²/16) to this order.
    const double period = 2 * std::numbers::pi * std::sqrt(1 / g) * (1 + theta * theta / 16);
    // Released at its largest x, the bob first passes x = 0 after a quarter period. If no crossing
    // is found this stays 0 and the check fails.
    double crossing = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1].second > 0 && x[i].second <= 0) {
            // Linear interpolation between the two samples: 0.001 then -0.003 gives f = 0.25. The
            // divisor is positive because the signs differ or the second value is zero.
            const double f = x[i - 1].second / (x[i - 1].second - x[i].second);
            crossing = x[i - 1].first + f * (x[i].first - x[i - 1].first);
            break;
        }
    }
    EXPECT_NEAR(crossing, period / 4, 1e-4);
}

TEST(TheoryCurve, AnAtwoodMachineAndACartOnAKeyedSlotAccelerateEvenly) {
    // Two balls of 2 : 1 under a wheel: a = g (m₁ − m₂)/(m₁ + m₂) = g/3, the heavier going down.
    doc::BodyModel wheel_post =
        world_testing::body("Post", doc::CircleShape{0.05f}, 0, 3, doc::BodyType::Static);
    doc::BodyModel heavy = ball("Heavy", -0.5f, 1);
    // Same size at twice the density gives the 2 : 1 mass ratio.
    heavy.material.density = 2;
    doc::JointModel pulley =
        joint("P", doc::JointType::Pulley, "Heavy", "Light", {-0.5f, 1}, {0.5f, 1});
    pulley.pulley_center = doc::Vector2{0, 3};
    // Matches the balls' x of ±0.5, so both strands hang vertically and the motion is purely in y.
    pulley.pulley_radius = 0.5f;
    Theory atwood(scene({wheel_post, heavy, ball("Light", 0.5f, 1)}, {pulley}));
    for (const auto& [t, y] : atwood.curve(Q::Time, Q::PositionY, 1, 1)) {
        EXPECT_NEAR(y, 1 - g / 6 * t * t, 1e-5) << t;
    }
    for (const auto& [t, y] : atwood.curve(Q::Time, Q::PositionY, 1, 2)) {
        EXPECT_NEAR(y, 1 + g / 6 * t * t, 1e-5) << t;
    }

    // A cart keyed to a rail 30° down to the right, stopped by the rail's end 0.5 m along.
    doc::BodyModel rail =
        world_testing::body("Rail", doc::RectangleShape{0.1f, 0.1f}, -2, 2, doc::BodyType::Static);
    doc::JointModel key = joint("K", doc::JointType::Prismatic, "Rail", "Cart", {0, 0}, {0, 0});
    const double down = -std::numbers::pi / 6;
    // Along the slope a = g sin 30° = g/2, so s = g t²/4, and x is s times cos 30°.
    key.axis = doc::Vector2{static_cast<float>(std::cos(down)), static_cast<float>(std::sin(down))};
    key.enable_limit = true;
    key.lower_limit = 0;
    key.upper_limit = 0.5f;
    Theory cart(scene({rail, world_testing::body("Cart", doc::RectangleShape{0.2f, 0.1f})}, {key}));
    auto along = cart.curve(Q::Time, Q::PositionX, 2, 1);
    ASSERT_FALSE(along.empty());
    for (const auto& [t, x] : along) {
        EXPECT_NEAR(x, 0.25 * g * t * t * std::cos(down), 1e-5) << t;
    }
    // s = g t²/4 reaches 0.5 m at t = √(2/g); the curve ends at the first sample past it.
    EXPECT_NEAR(along.back().first, std::sqrt(2 / g), 1.0 / 240);
}

TEST(TheoryCurve, RefusesWhatNoModelDescribes) {
    Theory plain(thrown(1, 1));
    EXPECT_TRUE(plain.curve(Q::Time, Q::SceneKineticEnergy, 1).empty());
    // Belongs to a single body, yet a predicted state holds no such value.
    EXPECT_TRUE(plain.curve(Q::Time, Q::NormalForce, 1).empty());
    EXPECT_TRUE(plain.curve(Q::Time, Q::PositionY, 0).empty());
    // The scene has one body, so index 1 is out of range.
    EXPECT_TRUE(plain.curve(Q::Time, Q::PositionY, 1, 1).empty());

    doc::SceneModel two = thrown(0, 0);
    two.bodies.push_back(ball("Other", 2, 5));
    // Opposite charges 2 m apart pull on each other, so neither ball is in plain free flight.
    two.bodies[0].charge = 1e-6f;
    two.bodies[1].charge = -1e-6f;
    Theory charged(two);
    EXPECT_TRUE(charged.curve(Q::Time, Q::PositionY, 1).empty());
}

TEST(TheoryCache, ComputesAgainOnlyWhenTooShortAndClearsWithTheRun) {
    Theory theory(thrown(0, 0, 1000));
    theory.curve(Q::Time, Q::PositionY, 2);
    // Still one computation, so the first prediction reached past the 2 s asked for; 20 s outruns
    // it and forces a second.
    theory.curve(Q::Time, Q::PositionY, 2.5);
    EXPECT_EQ(theory.cache.computed(), 1u);
    theory.curve(Q::Time, Q::PositionY, 20);
    EXPECT_EQ(theory.cache.computed(), 2u);
    ASSERT_TRUE(theory.lab.reset().ok());
    // The kept prediction covered 20 s, so only the clearing on reset explains a third
    // computation.
    theory.curve(Q::Time, Q::PositionY, 2);
    EXPECT_EQ(theory.cache.computed(), 3u);
}

} // namespace
} // namespace vt
