#include "core/field_forces.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using namespace world_testing;

constexpr double k = 8987551792.3; // N·m²/C²

// Two bodies that feel each other's fields and nothing else: no gravity, and sensors, so that
// they pass through each other instead of colliding.
doc::SceneModel pair_scene(doc::BodyModel a, doc::BodyModel b) {
    a.is_sensor = true;
    b.is_sensor = true;
    doc::SceneModel s = scene({std::move(a), std::move(b)});
    s.world_settings.gravity = {0, 0};
    return s;
}

doc::BodyModel charged(std::string id, float x, float charge) {
    doc::BodyModel b = ball(std::move(id), x, 0);
    b.charge = charge;
    return b;
}

TEST(FieldForces, EqualChargesOneMetreApartRepelByCoulombsLaw) {
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(pair_scene(charged("A", 0, 1e-6f), charged("B", 1, 1e-6f))).ok());
    adapter.step(1.0 / 960);
    ASSERT_EQ(adapter.sub_steps(), 1u);
    // The charges are stored as 32-bit floats.
    const double q = 1e-6f;
    const double expected = k * q * q / std::pow(1 + 1e-6, 1.5);
    const auto& bodies = adapter.snapshot()->bodies;
    EXPECT_NEAR(bodies[0].field_force.x, -expected, expected * 1e-6);
    EXPECT_NEAR(bodies[1].field_force.x, expected, expected * 1e-6);
    EXPECT_FLOAT_EQ(bodies[0].field_force.y, 0);
    EXPECT_FLOAT_EQ(bodies[1].field_force.y, 0);
}

TEST(FieldForces, OppositeChargesAttractAndAProbeMakesNoField) {
    doc::BodyModel probe = charged("Probe", 1, -1e-6f);
    probe.is_probe = true;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(pair_scene(charged("A", 0, 1e-6f), probe)).ok());
    adapter.step(1.0 / 960);
    const auto& bodies = adapter.snapshot()->bodies;
    EXPECT_LT(bodies[1].field_force.x, 0); // pulled towards A
    EXPECT_EQ(bodies[0].field_force.x, 0); // the probe pulls on nothing
}

TEST(FieldForces, SofteningKeepsTouchingMassesFinite) {
    // G raised so that the pull is large enough to see.
    struct Case {
        const char* what;
        double distance; // m
    };

    const Case cases[] = {{"same place", 0}, {"far inside the softening", 1e-5}, {"one metre", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc::SceneModel s =
            pair_scene(ball("A", 0, 0), ball("B", static_cast<float>(c.distance), 0));
        s.world_settings.universal_gravitation = true;
        s.world_settings.gravitational_constant = 1;
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(s).ok());
        const double m = adapter.records()->bodies[0]->GetMass();
        adapter.step(1.0 / 960);
        const double d = c.distance;
        const double expected = m * m * d / std::pow(d * d + 1e-6, 1.5);
        const Vector2 f = adapter.snapshot()->bodies[0].field_force;
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
        EXPECT_NEAR(f.x, expected, 1e-5 * expected + 1e-12);
        run(adapter, 0.5);
        const auto& a = adapter.snapshot()->bodies[0];
        EXPECT_TRUE(std::isfinite(a.transform.position.x) && std::isfinite(a.velocity.x));
    }
}

TEST(FieldForces, FixedBodiesAttractWithTheirOwnMass) {
    doc::BodyModel planet = body("Planet", doc::CircleShape{1}, 0, 0, doc::BodyType::Static);
    doc::SceneModel s = pair_scene(planet, ball("Moon", 10, 0));
    s.world_settings.universal_gravitation = true;
    s.world_settings.gravitational_constant = 1;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    const double m = adapter.records()->bodies[1]->GetMass();
    adapter.step(1.0 / 960);
    // The planet has density 1 kg/m² over π m².
    const double expected = std::numbers::pi * m * 10 / std::pow(100 + 1e-6, 1.5);
    EXPECT_NEAR(adapter.snapshot()->bodies[1].field_force.x, -expected, expected * 1e-6);
}

TEST(FieldForces, AtomicScaleKeepsItsCoulombForce) {
    // Two protons' charges 1 Å apart, simulated in ångströms, femtoseconds and proton masses:
    // the softening is a millionth of the unit squared, not 1e-6 m², which would be a hundred
    // thousand times the distance itself.
    const double e = 1.602176634e-19f;
    const double angstrom = 1e-10;
    doc::SceneModel s =
        pair_scene(charged("P1", 0, static_cast<float>(e)),
                   charged("P2", static_cast<float>(angstrom), static_cast<float>(e)));
    for (doc::BodyModel& b : s.bodies) {
        std::get<doc::CircleShape>(b.shape).radius = 1e-11f;
    }
    s.world_settings.unit_scale = doc::UnitScale{angstrom, 1e-15, 1.67e-27};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    adapter.step(1e-15 / 960);
    ASSERT_EQ(adapter.sub_steps(), 1u);
    const double expected = k * e * e / (angstrom * angstrom) / std::pow(1 + 1e-6, 1.5);
    const double got = adapter.snapshot()->bodies[1].field_force.x;
    EXPECT_NEAR(got, expected, expected * 1e-5) << "N";
}

TEST(FieldForces, ChargesTradeFieldEnergyForMotion) {
    // Released from rest, two like charges fly apart: what motion they gain is what the field
    // held between them.
    doc::BodyModel a = charged("A", 0, 2e-6f);
    doc::BodyModel b = charged("B", 0.5f, 2e-6f);
    a.material.density = b.material.density = 10;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(pair_scene(a, b)).ok());
    const InternalUnits si;
    const double start = field_potential_energy(*adapter.records(), si);
    run(adapter, 1);
    double kinetic = 0;
    for (const b2Body* body : adapter.records()->bodies) {
        kinetic += 0.5 * body->GetMass() * body->GetLinearVelocity().LengthSquared();
    }
    const double released = start - field_potential_energy(*adapter.records(), si);
    ASSERT_GT(released, 0.01);
    EXPECT_NEAR(kinetic, released, released * 0.01);
}

} // namespace
} // namespace vt
