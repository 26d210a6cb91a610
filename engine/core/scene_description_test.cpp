#include "core/scene_description.h"

#include "core/lab.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using namespace world_testing;

// A driven 2 kg block on a 50 N/m spring from a fixed point, a free triangle, and a weightless
// body with custom mass data.
doc::SceneModel described() {
    doc::BodyModel pivot = body("Pivot", doc::CircleShape{0.08f}, 0, 3, doc::BodyType::Static);
    doc::BodyModel block = body("Block", doc::RectangleShape{1, 1}, 0, 1);
    block.material.density = 2;
    block.driving_force = doc::DrivingForce{.amplitude = 1, .frequency = 1, .angle = 0, .phase = 0};
    doc::BodyModel triangle = body("Triangle", doc::PolygonShape{{{0, 0}, {1, 0}, {0, 1}}}, 5, 1);
    triangle.impact = doc::ImpactStick{};
    doc::BodyModel light = ball("Light", -5, 1);
    light.material.density = 0;
    light.custom_inertia = 0.5f;
    doc::JointModel spring =
        joint("S", doc::JointType::Spring, "Pivot", "Block", {0, 3}, {0, 1.5f});
    spring.stiffness = 50;
    spring.damping = 0;
    doc::SceneModel s = scene({pivot, block, triangle, light}, {spring});
    s.exercise = doc::Exercise{};
    s.exercise->body_id = std::string("Triangle");
    return s;
}

TEST(SceneDescription, DescribesMassPivotsAndShapes) {
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(described()).ok());
    rapidjson::Document d;
    const std::string text = describe_scene(lab);
    ASSERT_FALSE(d.Parse(text.c_str()).HasParseError()) << text;
    const auto& bodies = d["bodies"];
    ASSERT_EQ(bodies.Size(), 4u);

    EXPECT_TRUE(bodies[0]["pivot"].GetBool()) << "a small fixed disc holding a connection";
    EXPECT_FALSE(bodies[1]["pivot"].GetBool());
    EXPECT_EQ(std::string_view(bodies[1]["look"].GetString()), "rectangle");
    // f₀ = √(k/m)/2π with k = 50 N/m and m = 2 kg.
    EXPECT_NEAR(bodies[1]["naturalFrequency"].GetDouble(), 5 / (2 * std::numbers::pi), 1e-6);
    EXPECT_FALSE(bodies[2].HasMember("naturalFrequency")) << "nothing drives the triangle";
    EXPECT_EQ(bodies[2]["sides"].GetInt(), 3);
    EXPECT_EQ(std::string_view(bodies[2]["impact"].GetString()), "stick");
    EXPECT_EQ(std::string_view(bodies[1]["impact"].GetString()), "bounce");
    // Custom mass data on a body with no mass of its own: the world gives it 1 kg.
    EXPECT_TRUE(bodies[3]["customMass"].GetBool());
    EXPECT_DOUBLE_EQ(bodies[3]["mass"].GetDouble(), 1);
    EXPECT_FALSE(bodies[1]["customMass"].GetBool());
    EXPECT_NEAR(bodies[1]["mass"].GetDouble(), 2, 1e-9);
    // The block's moment of inertia about its centre, m·(w² + h²)/12; the custom one as given.
    EXPECT_NEAR(bodies[1]["inertia"].GetDouble(), 2.0 * 2 / 12, 1e-6);
    EXPECT_DOUBLE_EQ(bodies[3]["inertia"].GetDouble(), 0.5);
    EXPECT_FALSE(bodies[0].HasMember("inertia")) << "a fixed body turns about nothing";
    EXPECT_EQ(d["exerciseBody"].GetInt(), 2);
    // Without a stored choice a body snaps to the grid by its centre and by its sides.
    EXPECT_EQ(std::string_view(d["view"]["gridSnap"].GetString()), "both");
}

// A curve names a body by its index among the bodies, a circuit part by its index in the
// circuit and a gas container by its index among the gases; one whose id is none names nothing.
TEST(SceneDescription, GraphCurvesNameBodiesOrCircuitParts) {
    doc::SceneModel s = described();
    for (const char* id : {"w1", "r1"}) {
        doc::CircuitComponent part;
        part.id = id;
        part.name = id;
        part.b = {1, 0};
        s.circuit.push_back(part);
    }
    for (const char* id : {"g1", "g2"}) {
        doc::GasContainer gas;
        gas.id = id;
        s.gases.push_back(gas);
    }
    Lab lab(doc::new_scene(doc::Date{0}));
    const TemplateGraph graph{
        "Time",
        {{"Block", "Speed"}, {"r1", "Current I"}, {"Ghost", "Voltage V"}, {"g2", "Pressure P"}}};
    ASSERT_TRUE(lab.install(s, graph).ok());
    rapidjson::Document d;
    const std::string text = describe_scene(lab);
    ASSERT_FALSE(d.Parse(text.c_str()).HasParseError()) << text;
    const auto& series = d["graph"]["series"];
    ASSERT_EQ(series.Size(), 4u);
    EXPECT_EQ(series[0]["body"].GetInt(), 1);
    EXPECT_FALSE(series[0].HasMember("part"));
    EXPECT_EQ(series[1]["part"].GetInt(), 1);
    EXPECT_FALSE(series[1].HasMember("body"));
    EXPECT_EQ(std::string_view(series[1]["quantity"].GetString()), "Current I");
    EXPECT_FALSE(series[2].HasMember("body") || series[2].HasMember("part"));
    EXPECT_EQ(series[3]["gas"].GetInt(), 1);
    EXPECT_FALSE(series[3].HasMember("part"));
}

} // namespace
} // namespace vt
