/*
 * Checks which properties each kind of target offers, what they read and which ranges new controls
 * start with. The first two tests share one scene with a target of each kind and look targets up
 * by name, as a control does. The range test needs no scene, since the range depends only on the
 * property and the value.
 */
#include "measure/control_property.h"

#include "measure/instrument_testing.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using doc::ControlProperty;
using P = doc::ControlProperty;

// The ball comes first, so it is body 0, and the joints set no stiffness, damping or motor values,
// which makes the reads below fall back on the defaults. Spring, damper and pusher are anchored 10
// m apart; the motor, twist and weld have both anchors at the ball.
doc::SceneModel workshop() {
    using world_testing::joint;
    doc::SceneModel s = instrument_testing::falling_ball();
    s.bodies.push_back(world_testing::ground("Block"));
    s.bodies[0].charge = 3e-6f;
    const doc::Vector2 a{0, 10};
    const doc::Vector2 b{0, 0};
    s.joints.push_back(joint("Spring", doc::JointType::Spring, "Ball", "Block", a, b));
    s.joints.push_back(joint("Motor", doc::JointType::Motor, "Ball", "Block", a, a));
    s.joints.push_back(joint("Damper", doc::JointType::Damper, "Ball", "Block", a, b));
    s.joints.push_back(joint("Pusher", doc::JointType::LengthActuator, "Ball", "Block", a, b));
    s.joints.push_back(joint("Twist", doc::JointType::TorsionSpring, "Ball", "Block", a, a));
    s.joints.push_back(joint("Weld", doc::JointType::Weld, "Ball", "Block", a, a));
    s.variables.push_back({.id = "k", .name = "k", .value = -2, .unit = "N"});
    return s;
}

TEST(ControlProperty, OffersThePropertiesOfEachTarget) {
    const doc::SceneModel s = workshop();

    struct Case {
        std::optional<std::string> target;
        std::vector<P> choices;
    };

    // The lists are compared element by element, so they also pin the order of the choices. A weld
    // offers an empty list, and no target at all offers gravity alone.
    const Case cases[] = {
        {"Ball", {P::Mass, P::Friction, P::Elasticity, P::Charge}},
        {"Block", {P::Friction, P::Elasticity}},
        {"Spring", {P::Stiffness, P::Damping, P::NaturalLength}},
        {"Motor", {P::MotorSpeed, P::MotorEffort}},
        {"Damper", {P::Damping}},
        {"Pusher", {P::MotorSpeed}},
        {"Twist", {P::Stiffness, P::Damping}},
        {"Weld", {}},
        {"k", {P::Variable}},
        {std::nullopt, {P::Gravity}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.value_or("no target"));
        EXPECT_EQ(control_choices(s, find_target(s, c.target)), c.choices);
    }
}

TEST(ControlProperty, ReadsCurrentValuesWithTheirDefaults) {
    const doc::SceneModel s = workshop();
    auto value = [&](P p, std::optional<std::string> target) {
        return control_value(p, s, find_target(s, target));
    };
    // Density 1 over a disc of radius 0.1 m gives π · 0.1² ≈ 0.0314 kg.
    EXPECT_NEAR(*value(P::Mass, "Ball"), 3.14159265 * 0.01, 1e-6);
    EXPECT_NEAR(*value(P::Charge, "Ball"), 3, 1e-5) << "coulombs are shown as microcoulombs";
    EXPECT_FLOAT_EQ(*value(P::Stiffness, "Spring"), 50);
    EXPECT_FLOAT_EQ(*value(P::Damping, "Spring"), 5);
    EXPECT_FLOAT_EQ(*value(P::NaturalLength, "Spring"), 10) << "the anchors' distance";
    EXPECT_FLOAT_EQ(*value(P::MotorSpeed, "Motor"), 3.1415925f);
    EXPECT_FLOAT_EQ(*value(P::MotorSpeed, "Pusher"), 0.2f) << "what the actuator runs at";
    EXPECT_FLOAT_EQ(*value(P::MotorEffort, "Motor"), 100);
    EXPECT_NEAR(*value(P::Gravity, std::nullopt), 9.81, 1e-6);
    EXPECT_EQ(*value(P::Variable, "k"), -2);
    // An empty result is how a property that does not live on the target is told from one whose
    // value is 0: a fixed block has no mass to set, and a motor no stiffness.
    EXPECT_FALSE(value(P::Mass, "Block"));
    EXPECT_FALSE(value(P::Stiffness, "Motor"));
    EXPECT_EQ(control_unit(P::Variable, s, find_target(s, "k")), "N");
}

TEST(ControlProperty, DefaultRangesFollowTheCurrentValue) {
    struct Case {
        P property;
        std::optional<double> current;
        ControlRange range;
    };

    // The pairs sit on both sides of each floor: gravity 9.81 would give 19.62 and is lifted to
    // 20, while 15 gives 30. The last case overflows a float and has to end at the largest finite
    // one.
    const Case cases[] = {
        {P::Gravity, 9.81, {0, 20}},
        {P::Gravity, 15, {0, 30}},
        {P::Mass, 2, {0, 6}},
        {P::Mass, 0.1, {0, 1}},
        {P::Stiffness, std::nullopt, {0, 3}},
        {P::Friction, 0.3, {0, 1}},
        {P::Charge, -3, {-6, 6}},
        {P::MotorSpeed, 0.2, {-1, 1}},
        {P::Variable, 0.2, {0, 1}},
        {P::Variable, -2, {-4, 4}},
        {P::Variable, 1e300, {0, std::numeric_limits<float>::max()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name_of(c.property));
        const ControlRange r = default_range(c.property, c.current);
        EXPECT_FLOAT_EQ(r.minimum, c.range.minimum);
        EXPECT_FLOAT_EQ(r.maximum, c.range.maximum);
    }
}

} // namespace
} // namespace vt
