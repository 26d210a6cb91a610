#include "core/world_formula.h"

#include "core/world_testing.h"
#include "formula/formula_condition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

using namespace world_testing;

doc::SceneVariable variable(std::string name, double value) {
    doc::SceneVariable v;
    v.id = "V-" + name;
    v.name = std::move(name);
    v.value = value;
    return v;
}

// Evaluates `text` at the place given, on the world of `adapter` as it stands.
double evaluate(const RigidBodyAdapter& adapter, std::string_view text, FormulaPlace place) {
    auto parsed = formula::read_condition(text);
    EXPECT_TRUE(parsed) << text;
    if (!parsed) {
        return std::nan("");
    }
    const double time = adapter.physics_time();
    WorldFormulaScope scope(*adapter.records(), adapter.units(), time, place);
    formula::FormulaProgram program(*parsed, scope);
    return program.evaluate(scope);
}

TEST(WorldFormula, ReadsNamesInTheLookupOrder) {
    doc::SceneModel s = scene({ball("Ball", 1, 2), ball("Other", -3, 4)});
    s.bodies[0].velocity = {3, -4};
    s.variables = {variable("k", 80), variable("x", 7), variable("t", 99)};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    const FormulaPlace ball_place{.own_body = 0, .connection = {}};

    struct Case {
        const char* text;
        FormulaPlace place;
        double value;
    };

    const Case cases[] = {
        {"t", {}, 0},                // the time wins over a variable named t
        {"g", {}, 9.81},             // the size of gravity
        {"k", {}, 80},               // a variable
        {"x", ball_place, 7},        // a variable before the own body's quantity
        {"y", ball_place, 2},        // then the own body's quantity
        {"Other.x", ball_place, -3}, // a body by name
        {"Ball.v", {}, 5},           // speed from (3, −4)
        {"Ball.m", {}, 3.14159265 * 0.01},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(evaluate(adapter, c.text, c.place), c.value, 1e-5) << c.text;
    }
    // Names the place cannot read are NaN: a bare quantity without an own body, F outside a
    // break condition, a body the scene lacks.
    for (const char* text : {"y", "F", "L", "Nobody.x"}) {
        EXPECT_TRUE(std::isnan(evaluate(adapter, text, {}))) << text;
    }
}

TEST(WorldFormula, ConnectionsGiveTheirForceAndLength) {
    doc::SceneModel s = scene(
        {body("Hook", doc::CircleShape{0.05f}, 0, 2, doc::BodyType::Static), ball("Weight", 0, 1)},
        {joint("Rod", doc::JointType::Distance, "Hook", "Weight", {0, 2}, {0, 1})});
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    for (int i = 0; i < 120; ++i) {
        adapter.step(1.0 / 120);
    }
    const FormulaPlace rod{.own_body = {}, .connection = 0};
    EXPECT_NEAR(evaluate(adapter, "L", rod), 1, 1e-3);
    // The rod holds the weight: its force is m·g.
    const double weight = 3.14159265 * 0.01 * 9.81;
    EXPECT_NEAR(evaluate(adapter, "F", rod), weight, weight * 0.01);
}

} // namespace
} // namespace vt
