/*
 * Sets one property at a time on a small shared scene and checks the changed copy that comes back,
 * or that nothing comes back. The tests cover the limits and side effects of each rule, the
 * direction of gravity, and the values and targets that are refused. Each call starts from the
 * same unchanged scene, so no case sees the result of another.
 */
#include "measure/control_setting.h"

#include "core/shape_geometry.h"
#include "measure/instrument_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vt {
namespace {

using doc::ControlProperty;
using instrument_testing::control;
using world_testing::joint;

// A ball, a fixed block, a spring and a linear motor between them, and one variable.
doc::SceneModel workshop() {
    // The expectations address joints by position: spring 0, slide 1, motor 2, rope 3. Insert new
    // joints at the end to keep those numbers right.
    doc::SceneModel s = instrument_testing::falling_ball();
    s.bodies.push_back(world_testing::ground("Block"));
    // The static friction of 0.4 lies between the two friction values tried below, so one of them
    // has to raise it and the other has to leave it alone.
    s.bodies[0].material.static_friction = 0.4f;
    s.joints.push_back(joint("Spring", doc::JointType::Spring, "Ball", "Block", {0, 10}, {0, 0}));
    s.joints.push_back(joint("Slide", doc::JointType::Actuator, "Ball", "Block", {0, 10}, {0, 0}));
    s.joints.push_back(joint("Motor", doc::JointType::Motor, "Ball", "Block", {0, 10}, {0, 10}));
    s.joints.push_back(joint("Rope", doc::JointType::Rope, "Ball", "Block", {0, 10}, {0, 0}));
    s.variables.push_back({.id = "k", .name = "k", .value = 2, .unit = "N"});
    return s;
}

// Builds a throwaway control for the target and passes the result through, so an empty answer
// still shows up as a refusal. No target means the world, which is what gravity uses.
std::optional<doc::SceneModel> set(const doc::SceneModel& s, std::optional<std::string> target,
                                   ControlProperty p, double value) {
    return set_control(s, control("C", std::move(target), p), value);
}

TEST(ControlSetting, SetsEachPropertyByItsRule) {
    const doc::SceneModel s = workshop();
    const double ball_mass = mass_of(s.bodies[0]);

    auto mass = set(s, "Ball", ControlProperty::Mass, 2 * ball_mass);
    ASSERT_TRUE(mass);
    // The mass is computed again from the changed body rather than compared as a density, so the
    // check covers the whole way from value to density and back.
    EXPECT_NEAR(mass_of(mass->bodies[0]), 2 * ball_mass, 1e-6 * ball_mass);

    // Friction raises a smaller static friction with it.
    auto rough = set(s, "Ball", ControlProperty::Friction, 0.6);
    ASSERT_TRUE(rough);
    EXPECT_FLOAT_EQ(rough->bodies[0].material.friction, 0.6f);
    EXPECT_FLOAT_EQ(*rough->bodies[0].material.static_friction, 0.6f);
    // This starts from `s` again and not from `rough`, which is why the static friction is still
    // 0.4. The friction itself is held at 0 for the −1 asked.
    auto smooth = set(s, "Ball", ControlProperty::Friction, -1);
    EXPECT_FLOAT_EQ(smooth->bodies[0].material.friction, 0);
    EXPECT_FLOAT_EQ(*smooth->bodies[0].material.static_friction, 0.4f);

    EXPECT_FLOAT_EQ(
        set(s, "Ball", ControlProperty::Elasticity, 1.5)->bodies[0].material.restitution, 1);
    EXPECT_FLOAT_EQ(*set(s, "Ball", ControlProperty::Charge, 2)->bodies[0].charge, 2e-6f);
    EXPECT_FLOAT_EQ(*set(s, "Spring", ControlProperty::Stiffness, -5)->joints[0].stiffness, 0);
    EXPECT_FLOAT_EQ(*set(s, "Spring", ControlProperty::Damping, 3)->joints[0].damping, 3);
    // A length of 0 is lifted to the shortest one allowed instead of being refused.
    EXPECT_FLOAT_EQ(*set(s, "Spring", ControlProperty::NaturalLength, 0)->joints[0].rest_length,
                    0.01f);
    // Speed has no lower limit: a negative one passes through unchanged.
    EXPECT_FLOAT_EQ(*set(s, "Slide", ControlProperty::MotorSpeed, -0.7)->joints[1].motor_speed,
                    -0.7f);

    // A linear motor's effort is its force; any other motor's its torque.
    auto pushed = set(s, "Slide", ControlProperty::MotorEffort, 40);
    EXPECT_FLOAT_EQ(*pushed->joints[1].max_motor_force, 40);
    // The torque stays unset, which shows that the effort went to one field and not to both.
    EXPECT_FALSE(pushed->joints[1].motor_torque);
    auto turned = set(s, "Motor", ControlProperty::MotorEffort, 7);
    EXPECT_FLOAT_EQ(*turned->joints[2].motor_torque, 7);

    auto variable = set(s, "k", ControlProperty::Variable, 0.1);
    EXPECT_EQ(variable->variables[0].value, 0.1) << "the float's own decimal, not 0.100000001";
}

TEST(ControlSetting, GravityKeepsItsDirection) {
    struct Case {
        doc::Vector2 before;
        double value;
        doc::Vector2 after;
    };

    // With no direction the vector points straight down; (3, −4) doubles from size 5 to 10 along
    // its own line; and a size of −2 is held at 0, leaving no gravity.
    const Case cases[] = {
        {{0, 0}, 9.81, {0, -9.81f}},
        {{3, -4}, 10, {6, -8}},
        {{0, -9.81f}, -2, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        doc::SceneModel s = workshop();
        s.world_settings.gravity = c.before;
        auto changed = set(s, std::nullopt, ControlProperty::Gravity, c.value);
        ASSERT_TRUE(changed);
        EXPECT_NEAR(changed->world_settings.gravity.x, c.after.x, 1e-5);
        EXPECT_NEAR(changed->world_settings.gravity.y, c.after.y, 1e-5);
    }
}

TEST(ControlSetting, ChangesNothingWhereTheRuleDoesNotApply) {
    const doc::SceneModel s = workshop();

    struct Case {
        const char* what;
        std::optional<std::string> target;
        ControlProperty property;
        double value;
    };

    // The cases are refused at different steps. NaN and infinity stop before the target is looked
    // up; the fixed body, the rope, the missing target and the mismatched variable control stop at
    // control_applies; the three bad masses on the ball stop in set_mass. The mass of 3e38 is
    // itself a finite float, but the density it needs, about 9.5e39, is not.
    const Case cases[] = {
        {"the mass of a fixed body", "Block", ControlProperty::Mass, 3},
        {"a mass of 0", "Ball", ControlProperty::Mass, 0},
        {"a negative mass", "Ball", ControlProperty::Mass, -1},
        {"a mass beyond a float's density", "Ball", ControlProperty::Mass, 3e38},
        {"the stiffness of a rope", "Rope", ControlProperty::Stiffness, 5},
        {"a charge on a fixed body", "Block", ControlProperty::Charge, 5},
        {"a target that does not exist", "Ghost", ControlProperty::Friction, 0.2},
        {"a variable control on a body", "Ball", ControlProperty::Variable, 1},
        {"NaN", "Ball", ControlProperty::Friction, std::numeric_limits<double>::quiet_NaN()},
        {"infinity", "k", ControlProperty::Variable, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refusal has to be an empty result, not a copy equal to the original, so that a caller
        // can tell the two apart.
        EXPECT_FALSE(set(s, c.target, c.property, c.value));
    }
}

} // namespace
} // namespace vt
