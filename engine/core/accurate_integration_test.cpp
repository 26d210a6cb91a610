#include "core/accurate_integration.h"

#include "core/world_records.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using namespace world_testing;
using doc::JointType;

constexpr double pi = std::numbers::pi;

doc::BodyModel ceiling() {
    return body("Ceiling", doc::RectangleShape{2, 0.2f}, 0, 2, doc::BodyType::Static);
}

// A ball of `mass` kg at the origin on a spring of `k` from the ceiling's anchor (0, 1.9),
// stretched beyond its rest length so that it swings up and down.
doc::SceneModel spring_pendulum(float mass, float k, bool accurate) {
    doc::BodyModel bob = ball("Bob", 0, 0.5f, 0.1f);
    bob.material.density = mass / static_cast<float>(pi * 0.01);
    doc::JointModel spring = joint("S", JointType::Spring, "Ceiling", "Bob", {0, 1.9f}, {0, 0.5f});
    spring.stiffness = k;
    spring.damping = 0;
    spring.rest_length = 1.0f;
    doc::SceneModel s = scene({ceiling(), bob}, {spring});
    s.world_settings.accurate_integration = accurate;
    return s;
}

// Times of the upward zero crossings of the bob's vertical velocity.
std::vector<double> upward_turns(RigidBodyAdapter& adapter, double seconds) {
    std::vector<double> turns;
    float previous = 0;
    const int frames = static_cast<int>(seconds * 120);
    for (int i = 0; i < frames; ++i) {
        adapter.step(1.0 / 120);
        const float vy = world_body(adapter, 1)->GetLinearVelocity().y;
        if (previous < 0 && vy >= 0) {
            // Between the two frames, by the straight line through them.
            const double t = adapter.physics_time();
            turns.push_back(t - (1.0 / 120) * vy / (vy - previous));
        }
        previous = vy;
    }
    return turns;
}

TEST(AccurateIntegration, SpringMassPeriodIsTheClosedForm) {
    const float mass = 0.5f;
    const float k = 20;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(spring_pendulum(mass, k, true)));
    ASSERT_EQ(adapter.records()->accurate.groups.size(), 1u);
    const std::vector<double> turns = upward_turns(adapter, 10);
    ASSERT_GE(turns.size(), 5u);
    const double period = (turns.back() - turns.front()) / double(turns.size() - 1);
    const double expected = 2 * pi * std::sqrt(double(mass) / k);
    EXPECT_NEAR(period / expected, 1.0, 0.001);
}

TEST(AccurateIntegration, SpringMassKeepsItsEnergy) {
    // Without damping the spring, the bob and gravity exchange energy and lose none: the
    // integrator's error is far below what a frame shows.
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(spring_pendulum(0.5f, 20, true)));
    auto energy = [&] {
        const b2Body* bob = world_body(adapter, 1);
        const double m = bob->GetMass();
        const double y = bob->GetWorldCenter().y;
        // The world's velocity runs half a step behind; the state's does not, so compare the
        // energy at the turning points, where both are nearly zero.
        const double stretch = 1.9 - y - 1.0;
        return m * 9.8 * y + 0.5 * 20 * stretch * stretch;
    };
    const double start = energy();
    run(adapter, 30);
    double lowest_speed = 1e9;
    double at_turn = 0;
    for (int i = 0; i < 120; ++i) {
        adapter.step(1.0 / 120);
        const double speed = world_body(adapter, 1)->GetLinearVelocity().Length();
        if (speed < lowest_speed) {
            lowest_speed = speed;
            at_turn = energy();
        }
    }
    EXPECT_NEAR(at_turn / start, 1.0, 2e-3);
}

TEST(AccurateIntegration, GroupsFormOnlyWhereTheIntegratorKnowsEveryForce) {
    struct Case {
        const char* name;
        doc::SceneModel scene;
        std::vector<std::size_t> group_sizes;
    };

    auto accurate = [](doc::SceneModel s) {
        s.world_settings.accurate_integration = true;
        return s;
    };
    doc::JointModel rod = joint("R", JointType::Distance, "Ceiling", "A", {0, 1.9f}, {0, 0});
    doc::JointModel pair_spring = joint("S", JointType::Spring, "A", "B", {0, 0}, {1, 0});
    pair_spring.stiffness = 10;
    doc::BodyModel damped = ball("B", 1, 0);
    damped.linear_damping = 0.5f;
    doc::BodyModel charged_a = ball("A", 0, 0);
    charged_a.charge = 1e-6f;
    doc::BodyModel charged_b = ball("B", 1, 0);
    charged_b.charge = -1e-6f;
    doc::SceneModel world_damping = accurate(scene({ball("A"), ball("B", 1, 0)}));
    world_damping.world_settings.linear_damping = 0.1f;

    const Case cases[] = {
        {"off", scene({ball("A"), ball("B", 1, 0)}), {}},
        {"free bodies", accurate(scene({ball("A"), ball("B", 1, 0)})), {1, 1}},
        {"spring pair", accurate(scene({ball("A"), ball("B", 1, 0)}, {pair_spring})), {2}},
        {"spring to a damped body", accurate(scene({ball("A"), damped}, {pair_spring})), {}},
        {"rod", accurate(scene({ceiling(), ball("A")}, {rod})), {}},
        {"charges", accurate(scene({charged_a, charged_b, ball("C", 2, 0)})), {2, 1}},
        {"world damping", world_damping, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(c.scene));
        std::vector<std::size_t> sizes;
        for (const AccurateGroupRecord& g : adapter.records()->accurate.groups) {
            sizes.push_back(g.bodies.size());
        }
        EXPECT_EQ(sizes, c.group_sizes);
    }
}

TEST(AccurateIntegration, ContactsHandTheGroupBackToBox2D) {
    // A bob on a soft spring falls onto the floor: while it touches, the integrator sits out and
    // holds no state; the motion stays finite and the bob comes to rest on the floor.
    doc::SceneModel s = spring_pendulum(0.5f, 2, true);
    s.bodies.push_back(ground());
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s));
    bool sat_out = false;
    for (int i = 0; i < 600; ++i) {
        adapter.step(1.0 / 120);
        const AccurateGroupRecord& g = adapter.records()->accurate.groups.at(0);
        const b2Body* bob = world_body(adapter, 1);
        ASSERT_TRUE(std::isfinite(bob->GetPosition().y));
        if (bob->GetContactList() != nullptr && bob->GetContactList()->contact->IsTouching()) {
            sat_out = sat_out || g.state.empty();
        }
    }
    EXPECT_TRUE(sat_out);
    EXPECT_NEAR(world_body(adapter, 1)->GetPosition().y, 0.1, 0.02);
}

} // namespace
} // namespace vt
