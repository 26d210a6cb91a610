/*
 * Checks the probe against closed formulas: each test builds a small scene, reads one point and
 * compares the answer with a value worked out by hand. The readings go through an installed lab
 * and its field map, so a fault in either the mapping or the field sums shows up here. The last
 * test skips the lab and fills a reading itself to check the JSON text.
 */
#include "labs/fields/probe.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt::labs {
namespace {

using namespace world_testing;

constexpr double k = 8987551792.3;
constexpr double mu0 = 1.2566370614359173e-6;

// The lab takes a copy of the scene before the original is moved into install, so the two
// statements must stay in this order.
ProbeReading probe(doc::SceneModel scene, PlaneVector p) {
    Lab lab(scene);
    EXPECT_TRUE(lab.install(std::move(scene)));
    return probe_at(field_map_of(lab), p);
}

doc::BodyModel fixed(std::string id, float x, float y) {
    doc::BodyModel b = ball(std::move(id), x, y, 0.05f);
    b.type = doc::BodyType::Static;
    return b;
}

TEST(Probe, ReadsAPointChargesFieldAndPotentialAndAProbeBodyMakesNone) {
    doc::BodyModel q = fixed("q", 1, 2);
    q.charge = 2e-6f;
    doc::BodyModel other = fixed("probe", 3, 2);
    other.charge = 1; // a probe: feels, but makes no field
    other.is_probe = true;
    const ProbeReading r = probe(scene({q, other}), {1, 2.5});
    const double charge = 2e-6f;
    // Squared distance 0.5² plus the squared softening 0.001². The field is then k·q·0.5 / d2^1.5
    // and the potential k·q / √d2.
    const double d2 = 0.25 + 1e-6;
    ASSERT_TRUE(r.electric && r.potential);
    EXPECT_NEAR(r.electric->x, 0, 1e-9);
    EXPECT_NEAR(r.electric->y, k * charge * 0.5 / std::pow(d2, 1.5), 1e-3);
    EXPECT_NEAR(*r.potential, k * charge / std::sqrt(d2), 1e-6);
    EXPECT_FALSE(r.magnetic);
    EXPECT_FALSE(r.gravitational_potential);
    EXPECT_NEAR(r.gravity.y, -9.81, 1e-6); // the scene's gravity

    // Right on the charge: no direction, and the softened potential k·q/ε.
    const ProbeReading on = probe(scene({q}), {1, 2});
    EXPECT_EQ(on.electric->x, 0);
    EXPECT_EQ(on.electric->y, 0);
    EXPECT_NEAR(*on.potential, k * charge / 0.001, 1e-3);
}

TEST(Probe, PlatesGiveAFieldButNoPotentialAndAWireCirclesWithMu0IOver2PiR) {
    doc::SceneModel s = scene({});
    doc::FieldRegion plates;
    plates.id = "C";
    plates.kind = doc::FieldRegionKind::Capacitor;
    plates.width = 4;
    plates.height = 0.5f;
    plates.voltage = 100;
    s.field_regions = {plates};
    const ProbeReading between = probe(s, {0, 0});
    ASSERT_TRUE(between.electric);
    // 100 V across a gap of 0.5 m is 200 V/m, and a positive voltage points the field down.
    EXPECT_NEAR(between.electric->y, -200, 1e-9);
    EXPECT_FALSE(between.potential);
    EXPECT_EQ(probe(s, {0, 1}).electric->y, 0); // outside the plates

    doc::BodyModel wire = fixed("w", 0, 0);
    wire.wire = doc::Wire{10, std::nullopt};
    const ProbeReading b = probe(scene({wire}), {0.2, 0});
    ASSERT_TRUE(b.magnetic);
    // At 0.2 m, 10 A gives 1e-5 T. The relative tolerance of 1e-4 leaves room for the softening,
    // whose share is of the order of 0.001²/0.2² = 2.5e-5.
    const double expected = mu0 * 10 / (2 * std::numbers::pi * 0.2);
    EXPECT_NEAR(b.magnetic->x, 0, 1e-15);
    EXPECT_NEAR(b.magnetic->y, expected, expected * 1e-4); // counter-clockwise
    // At the wire itself the softening keeps it finite.
    const ProbeReading at = probe(scene({wire}), {0, 0});
    EXPECT_TRUE(std::isfinite(at.magnetic->x) && std::isfinite(at.magnetic->y));
}

TEST(Probe, MassesPullUnderUniversalGravitationAndLiquidsPressByDepth) {
    doc::BodyModel planet = fixed("m", 0, 0);
    planet.material.density = 1e6f;
    doc::SceneModel s = scene({planet});
    s.world_settings.universal_gravitation = true;
    s.world_settings.gravitational_constant = 6.674e-11;
    const ProbeReading r = probe(s, {2, 0});
    // Density times the disc's area, about 7854 kg; dividing by 4 below is the squared distance of
    // 2 m.
    const double m = 1e6f * std::numbers::pi * 0.05f * 0.05f;
    ASSERT_TRUE(r.gravitational_potential);
    EXPECT_NEAR(r.gravity.x, -6.674e-11 * m / 4, 1e-12);
    EXPECT_NEAR(*r.gravitational_potential, -6.674e-11 * m / std::sqrt(4 + 1e-6), 1e-12);

    doc::SceneModel pool = scene({});
    doc::FieldRegion water;
    water.id = "W";
    water.kind = doc::FieldRegionKind::Fluid;
    water.width = 6;
    water.height = 3; // surface at y = 1.5
    water.liquid = doc::Liquid{1.2f, 1, 0.5f};
    pool.field_regions = {water};
    // The point lies 2 m below the surface at 1.5, and the density 1.2 counts as 1200 kg/m³, so
    // about 23544 Pa. The surface itself still reads 0, while a point above it has no pressure at
    // all.
    EXPECT_NEAR(*probe(pool, {1, -0.5}).pressure, 2 * 9.81f * 1200, 1e-3);
    EXPECT_NEAR(*probe(pool, {1, 1.5}).pressure, 0, 1e-9);
    EXPECT_FALSE(probe(pool, {1, 1.6}).pressure);
}

TEST(Probe, TheAnswerLeavesOutWhatIsAbsentOrNotANumber) {
    ProbeReading r;
    r.gravity = {0, -9.81};
    // One infinite component is enough to drop the whole vector from the answer.
    r.electric = PlaneVector{INFINITY, 0};
    r.potential = 3;
    EXPECT_EQ(describe_probe(r), R"({"gravity":[0,-9.81],"potential":3})");
}

} // namespace
} // namespace vt::labs
