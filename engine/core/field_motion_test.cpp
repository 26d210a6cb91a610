// Charges, wires and conductors moving through the field regions of a built world, held to the
// closed forms of the textbook.

#include "core/field_forces.h"
#include "core/world_energy.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vt {
namespace {

using namespace world_testing;

constexpr double pi = std::numbers::pi;

doc::FieldRegion region(doc::FieldRegionKind kind, float width, float height, float x = 0,
                        float y = 0) {
    doc::FieldRegion r;
    r.id = kind == doc::FieldRegionKind::Magnetic ? "B" : "E";
    r.name = r.id;
    r.kind = kind;
    r.center = {x, y};
    r.width = width;
    r.height = height;
    return r;
}

doc::FieldRegion magnet(float b, float size = 20) {
    doc::FieldRegion r = region(doc::FieldRegionKind::Magnetic, size, size);
    r.magnetic_field = b;
    return r;
}

// A charged ball that passes through everything, in a world without gravity.
doc::SceneModel charge_scene(float charge, doc::Vector2 velocity,
                             std::vector<doc::FieldRegion> regions) {
    doc::BodyModel b = ball("q", 0, 0, 0.05f);
    b.is_sensor = true;
    b.charge = charge;
    b.velocity = velocity;
    doc::SceneModel s = scene({b});
    s.world_settings.gravity = {0, 0};
    s.field_regions = std::move(regions);
    return s;
}

double speed_of(const BodySnapshot& b) {
    return std::hypot(b.velocity.x, b.velocity.y);
}

struct Orbit {
    double radius = 0;
    double period = 0;
    double largest_energy_change = 0; // relative
};

// Follows a charge round eleven turns, frame by frame: the radius from the spread of its x, the
// period from the times at which its vertical velocity turns upward.
Orbit follow_turns(RigidBodyAdapter& adapter, double expected_period) {
    Orbit o;
    const double mass = world_body(adapter, 0)->GetMass();
    double lo = 1e9;
    double hi = -1e9;
    std::vector<double> crossings;
    double last_vx = 0;
    double last_t = 0;
    double energy0 = -1;
    const int frames = static_cast<int>(11.2 * expected_period * 120);
    for (int i = 0; i < frames; ++i) {
        adapter.step(1.0 / 120);
        const PhysicsSnapshot& s = *adapter.snapshot();
        const BodySnapshot& b = s.bodies[0];
        lo = std::min(lo, double(b.world_center.x));
        hi = std::max(hi, double(b.world_center.x));
        const double energy = 0.5 * mass * speed_of(b) * speed_of(b);
        if (energy0 < 0) {
            energy0 = energy;
        }
        o.largest_energy_change =
            std::max(o.largest_energy_change, std::fabs(energy - energy0) / energy0);
        // Clockwise from the top: vx turns from negative to positive at the bottom.
        const double vx = b.velocity.x;
        if (i > 0 && last_vx < 0 && vx >= 0) {
            crossings.push_back(last_t + (s.physics_time - last_t) * (-last_vx) / (vx - last_vx));
        }
        last_vx = vx;
        last_t = s.physics_time;
    }
    o.radius = (hi - lo) / 2;
    if (crossings.size() >= 11) {
        o.period = (crossings[10] - crossings[0]) / 10;
    }
    return o;
}

TEST(FieldMotion, ChargeInAUniformMagneticFieldCirclesWithRadiusMvOverQBAndPeriod2PiMOverQB) {
    for (const bool accurate : {false, true}) {
        SCOPED_TRACE(accurate ? "accurate integration" : "the world's own steps");
        const float b = 0.5f;
        const double v = 1.5;
        doc::SceneModel s = charge_scene(0, {static_cast<float>(v), 0}, {magnet(b)});
        s.world_settings.accurate_integration = accurate;
        RigidBodyAdapter probe;
        ASSERT_TRUE(probe.load(s).ok());
        const double m = world_body(probe, 0)->GetMass();
        // A charge that makes one turn in about 0.8 s.
        const auto q = static_cast<float>(2 * pi * m / (b * 0.8));
        s.bodies[0].charge = q;
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(s).ok());
        const double period = 2 * pi * m / (double(q) * b);
        const double radius = m * v / (double(q) * b);
        const Orbit o = follow_turns(adapter, period);
        EXPECT_NEAR(o.radius, radius, radius * 0.005);
        EXPECT_NEAR(o.period, period, period * 0.005);
        if (accurate) {
            // The field does no work.
            EXPECT_LT(o.largest_energy_change, 0.001);
        }
    }
}

TEST(FieldMotion, VelocitySelectorPassesExactlyEOverB) {
    // B into the page and E upwards: a positive charge moving right feels qvB up and qE down.
    doc::FieldRegion plates = region(doc::FieldRegionKind::Capacitor, 6, 1, 3, 0);
    plates.voltage = 2; // E = 2 V/m, downwards
    doc::FieldRegion field = region(doc::FieldRegionKind::Magnetic, 6, 1, 3, 0);
    field.magnetic_field = -0.4f;
    const double selected = 2 / 0.4; // m/s

    struct Case {
        double speed;
        bool passes;
    };

    for (const Case c :
         {Case{selected, true}, Case{selected * 1.05, false}, Case{selected * 0.95, false}}) {
        SCOPED_TRACE(c.speed);
        doc::SceneModel s = charge_scene(1e-3f, {static_cast<float>(c.speed), 0}, {plates, field});
        s.world_settings.gravity = {0, 0};
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(s).ok());
        // Through most of the plates.
        run(adapter, 5.5 / c.speed);
        const BodySnapshot& b = adapter.snapshot()->bodies[0];
        ASSERT_GT(b.world_center.x, 5);
        if (c.passes) {
            EXPECT_NEAR(b.world_center.y, 0, 1e-5);
            EXPECT_NEAR(b.velocity.y, 0, 1e-3);
        } else {
            EXPECT_GT(std::fabs(b.world_center.y), 1e-3);
        }
    }
}

TEST(FieldMotion, ChargeBetweenPlatesIsDeflectedAsEqualsVOverDGives) {
    // Plates 0.5 m apart at 100 V: E = 200 V/m downwards over 4 m of flight.
    doc::FieldRegion plates = region(doc::FieldRegionKind::Capacitor, 4, 0.5f, 2, 0);
    plates.voltage = 100;
    const double v = 4;
    doc::SceneModel s = charge_scene(1e-5f, {static_cast<float>(v), 0}, {plates});
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    const double m = world_body(adapter, 0)->GetMass();
    const double t = 0.75; // s, 3 m of the 4
    run(adapter, t);
    const double a = double(1e-5f) * (100 / 0.5) / m;
    const BodySnapshot& b = adapter.snapshot()->bodies[0];
    EXPECT_NEAR(b.world_center.y, -0.5 * a * t * t, 0.5 * a * t * t * 0.01);
    EXPECT_NEAR(b.velocity.x, v, 1e-4); // no push along the plates
}

// A horizontal rod of length L falling through a magnetic region on closed rails of resistance
// R: its emf is BLv and it settles at mgR/(B²L²), the motion lost turning into Joule heat.
TEST(FieldMotion, RodFallingThroughAFieldReachesMgROverB2L2) {
    const float b_field = 1.0f;
    const float length = 1;
    const float resistance = 0.2f;
    doc::BodyModel rod = body("rod", doc::RectangleShape{length, 0.05f}, 0, 0);
    rod.is_sensor = true;
    rod.conductor = doc::Conductor{doc::ConductorKind::Rod, resistance};
    rod.fixed_rotation = true;
    rod.material.density = 1;
    doc::SceneModel s = scene({rod});
    s.field_regions = {magnet(b_field, 200)};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    const double m = world_body(adapter, 0)->GetMass();
    const double g = 9.81f;
    const double terminal = m * g * resistance / (b_field * b_field * length * length);
    run(adapter, 1.5); // some fifty time constants m·R/(B²L²)
    const BodySnapshot& end = adapter.snapshot()->bodies[0];
    EXPECT_NEAR(-end.velocity.y, terminal, terminal * 0.005);
    ASSERT_TRUE(end.induction.has_value());
    EXPECT_NEAR(std::fabs(end.induction->emf), b_field * length * terminal, terminal * 0.005);
    EXPECT_NEAR(std::fabs(end.induction->current), std::fabs(end.induction->emf) / resistance,
                1e-9);
    // What gravity gave and the rod did not keep went into heat.
    const double fall = -end.world_center.y;
    const double kinetic = 0.5 * m * end.velocity.y * end.velocity.y;
    EXPECT_NEAR(end.induction->heat, m * g * fall - kinetic, m * g * fall * 0.01);
}

TEST(FieldMotion, ALoopFallingIntoAFieldIsBrakedOnlyWhileItsFluxChanges) {
    doc::BodyModel loop = body("loop", doc::RectangleShape{0.5f, 0.5f}, 0, 1);
    loop.is_sensor = true;
    loop.fixed_rotation = true;
    loop.conductor = doc::Conductor{doc::ConductorKind::Loop, 0.5f};
    doc::SceneModel s = scene({loop});
    s.field_regions = {region(doc::FieldRegionKind::Magnetic, 4, 4, 0, -2)};
    s.field_regions[0].magnetic_field = 1;
    RigidBodyAdapter braked;
    ASSERT_TRUE(braked.load(s).ok());
    s.bodies[0].conductor->resistance = 0; // an open loop: no current
    RigidBodyAdapter free;
    ASSERT_TRUE(free.load(s).ok());
    run(braked, 0.45);
    run(free, 0.45);
    const BodySnapshot& b = braked.snapshot()->bodies[0];
    const BodySnapshot& f = free.snapshot()->bodies[0];
    ASSERT_TRUE(b.induction.has_value());
    EXPECT_GT(b.velocity.y, f.velocity.y); // slower downwards
    EXPECT_GT(b.induction->heat, 0);
    EXPECT_EQ(f.induction->heat, 0);
    // Once wholly inside, the flux holds and so does the acceleration g.
    run(braked, 0.35);
    const BodySnapshot& inside = braked.snapshot()->bodies[0];
    ASSERT_LT(inside.world_center.y, -0.25);
    ASSERT_GT(inside.world_center.y, -3.75);
    EXPECT_EQ(inside.induction->emf, 0);
    ASSERT_TRUE(inside.induction->flux.has_value());
    EXPECT_NEAR(*inside.induction->flux, 0.25, 1e-4);
}

TEST(FieldMotion, OnlyFieldsThatDoNoWorkLeaveTheEnergyToBeHeld) {
    // The energy correction holds a conservative run's energy; a field that gives or takes
    // energy must keep it off.
    doc::FieldRegion plates = region(doc::FieldRegionKind::Capacitor, 4, 1);
    plates.voltage = 100;
    doc::BodyModel rod = body("rod", doc::RectangleShape{1, 0.05f});
    rod.conductor = doc::Conductor{doc::ConductorKind::Rod, 1};

    struct Case {
        const char* what;
        doc::SceneModel scene;
        bool conservative;
    };

    doc::SceneModel rod_alone = scene({rod});
    doc::SceneModel rod_in_field = rod_alone;
    rod_in_field.field_regions = {magnet(1)};
    const Case cases[] = {
        {"a charge in a magnetic field", charge_scene(1, {1, 0}, {magnet(1)}), true},
        {"a charge between plates", charge_scene(1, {1, 0}, {plates}), false},
        {"a conductor with no field", rod_alone, true},
        {"a conductor in a magnetic field", rod_in_field, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_conservative(c.scene), c.conservative) << c.what;
    }
}

TEST(FieldMotion, ParallelWiresPullTogetherWithMu0I2LOver2PiD) {
    auto wire = [](std::string id, float x, double current) {
        doc::BodyModel w = ball(std::move(id), x, 0, 0.01f);
        w.is_sensor = true;
        w.wire = doc::Wire{current, 2.0};
        return w;
    };
    doc::SceneModel s = scene({wire("a", 0, 50), wire("b", 0.1f, 50)});
    s.world_settings.gravity = {0, 0};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    adapter.step(1.0 / 960);
    const double expected = 1.2566370614359173e-6 * 50 * 50 * 2 / (2 * pi * 0.1);
    const auto& bodies = adapter.snapshot()->bodies;
    EXPECT_NEAR(bodies[0].field_force.x, expected, expected * 1e-3);
    EXPECT_NEAR(bodies[1].field_force.x, -expected, expected * 1e-3);
}

TEST(FieldMotion, BadFieldsLeaveNoNaNInTheWorld) {
    auto broken = [](doc::FieldRegion r, auto change) {
        change(r);
        return r;
    };
    const doc::FieldRegion plates = region(doc::FieldRegionKind::Capacitor, 4, 1);
    const std::vector<doc::FieldRegion> regions = {
        broken(magnet(1), [](auto& r) { r.width = 0; }),
        broken(magnet(1), [](auto& r) { r.height = -1; }),
        broken(magnet(1), [](auto& r) { r.magnetic_field = NAN; }),
        broken(magnet(1), [](auto& r) { r.center.y = INFINITY; }),
        broken(magnet(1),
               [](auto& r) {
                   r.coil = doc::Coil{100, 1, 0};
               }),
        broken(plates, [](auto& r) { r.height = 0; }),
        broken(plates, [](auto& r) { r.voltage = NAN; }),
        magnet(0.3f), // and two sound regions laid over each other
        magnet(0.3f),
    };
    doc::SceneModel s = charge_scene(1e-3f, {1, 0}, regions);
    // Two strong wires on top of each other and of the charge, and a loop of almost no
    // resistance driven hard into the field across its edge.
    doc::BodyModel wire = ball("wire", 0, 0, 0.01f);
    wire.is_sensor = true;
    wire.wire = doc::Wire{1e6, std::nullopt};
    doc::BodyModel other = wire;
    other.id = "other";
    doc::BodyModel loop = body("loop", doc::CircleShape{0.2f}, -10.1f, 0);
    loop.is_sensor = true;
    loop.velocity = {50, 0};
    loop.conductor = doc::Conductor{doc::ConductorKind::Loop, 1e-9f};
    s.bodies.push_back(wire);
    s.bodies.push_back(other);
    s.bodies.push_back(loop);
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    run(adapter, 0.5);
    for (const BodySnapshot& b : adapter.snapshot()->bodies) {
        SCOPED_TRACE(b.id);
        EXPECT_TRUE(std::isfinite(b.world_center.x) && std::isfinite(b.world_center.y));
        EXPECT_TRUE(std::isfinite(b.velocity.x) && std::isfinite(b.velocity.y));
        EXPECT_TRUE(std::isfinite(b.field_force.x) && std::isfinite(b.field_force.y));
        if (b.induction) {
            EXPECT_TRUE(std::isfinite(b.induction->emf) && std::isfinite(b.induction->heat));
        }
    }
    // The loop is braked to a stop at the edge without its velocity turning over.
    const BodySnapshot& loop_now = adapter.snapshot()->bodies[3];
    EXPECT_GE(loop_now.velocity.x, 0);
    EXPECT_LT(loop_now.velocity.x, 1);
    // The charge moved in the two sound magnets only: 0.6 T.
    const double m = world_body(adapter, 0)->GetMass();
    const double radius = m * 1 / (double(1e-3f) * 0.6);
    const BodySnapshot& q = adapter.snapshot()->bodies[0];
    EXPECT_NEAR(std::hypot(q.world_center.x, q.world_center.y + radius), radius, radius * 0.01);
}

} // namespace
} // namespace vt
