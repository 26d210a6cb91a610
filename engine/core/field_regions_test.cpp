#include "core/field_regions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace vt {
namespace {

constexpr double mu0 = 1.2566370614359173e-6;
const double nan = std::numeric_limits<double>::quiet_NaN();

doc::FieldRegion magnetic(double b, double width = 4, double height = 4, double x = 0,
                          double y = 0) {
    doc::FieldRegion r;
    r.id = "B";
    r.kind = doc::FieldRegionKind::Magnetic;
    r.center = {static_cast<float>(x), static_cast<float>(y)};
    r.width = static_cast<float>(width);
    r.height = static_cast<float>(height);
    r.magnetic_field = static_cast<float>(b);
    return r;
}

doc::FieldRegion capacitor(double volts, double gap, double angle = 0) {
    doc::FieldRegion r;
    r.id = "C";
    r.kind = doc::FieldRegionKind::Capacitor;
    r.width = 4;
    r.height = static_cast<float>(gap);
    r.angle = static_cast<float>(angle);
    r.voltage = static_cast<float>(volts);
    return r;
}

TEST(FieldRegions, RegionsHoldTheirPointsTurnedWithThem) {
    doc::FieldRegion box = magnetic(1, 4, 2);
    box.angle = static_cast<float>(std::numbers::pi / 2); // now 2 wide and 4 tall
    EXPECT_TRUE(region_contains(box, {0.9, 1.9}));
    EXPECT_FALSE(region_contains(box, {1.9, 0.9}));
    EXPECT_TRUE(region_contains(magnetic(1, 4, 2), {2, 1})); // the boundary counts
    doc::FieldRegion disc = magnetic(1, 2, 0);
    disc.is_circle = true; // a disc needs no height
    EXPECT_TRUE(region_contains(disc, {0.7, 0.7}));
    EXPECT_FALSE(region_contains(disc, {0.8, 0.8}));
}

TEST(FieldRegions, CapacitorFieldRunsFromThePlusPlateAndCoilFieldIsMuNILOverL) {
    const PlaneVector e = capacitor_field(capacitor(100, 0.5));
    EXPECT_NEAR(e.x, 0, 1e-9);
    EXPECT_NEAR(e.y, -200, 1e-9);
    const PlaneVector turned = capacitor_field(capacitor(100, 0.5, std::numbers::pi / 2));
    EXPECT_NEAR(turned.x, 200, 1e-4);
    EXPECT_NEAR(turned.y, 0, 1e-4);

    doc::FieldRegion coil = magnetic(0.5); // the coil's field replaces magneticField
    coil.coil = doc::Coil{1000, 2, 0.5f};
    EXPECT_NEAR(magnetic_field_of(coil), mu0 * 1000 * 2 / 0.5, 1e-12);
    coil.coil->length = 0;
    EXPECT_EQ(magnetic_field_of(coil), 0);
}

TEST(FieldRegions, OverlappingRegionsAddOnAChargeAndAPositiveChargeMovingRightIsPushedDown) {
    const std::vector<doc::FieldRegion> regions = {magnetic(0.5), magnetic(0.25),
                                                   capacitor(100, 0.5)};
    const PlaneVector f = region_force_on_charge(regions, 2e-3, {0, 0}, {3, 0});
    // F = q·(E_x + v_y·B, E_y − v_x·B) with B = 0.75 T and E = (0, −200) V/m.
    EXPECT_NEAR(f.x, 0, 1e-12);
    EXPECT_NEAR(f.y, 2e-3 * (-200 - 3 * 0.75), 1e-12);
    const PlaneVector outside = region_force_on_charge(regions, 2e-3, {0, 1}, {3, 0});
    EXPECT_NEAR(outside.y, -2e-3 * 3 * 0.75, 1e-12); // above the plates, in both magnets
}

TEST(FieldRegions, BrokenRegionsMakeNoFieldAndNeverANaN) {
    struct Case {
        const char* what;
        doc::FieldRegion region;
    };

    auto with = [](doc::FieldRegion r, auto change) {
        change(r);
        return r;
    };
    const Case cases[] = {
        {"zero width", with(magnetic(1), [](auto& r) { r.width = 0; })},
        {"negative height", with(magnetic(1), [](auto& r) { r.height = -2; })},
        {"NaN field", with(magnetic(1), [](auto& r) { r.magnetic_field = NAN; })},
        {"infinite field", with(magnetic(1), [](auto& r) { r.magnetic_field = INFINITY; })},
        {"NaN centre", with(magnetic(1), [](auto& r) { r.center.x = NAN; })},
        {"NaN angle", with(magnetic(1), [](auto& r) { r.angle = NAN; })},
        {"capacitor without a gap", capacitor(100, 0)},
        {"NaN voltage", with(capacitor(100, 0.5), [](auto& r) { r.voltage = NAN; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<doc::FieldRegion> regions = {c.region};
        const PlaneVector f = region_force_on_charge(regions, 1, {0, 0}, {1, 1});
        EXPECT_EQ(f.x, 0);
        EXPECT_EQ(f.y, 0);
        const InductionGeometry rod{doc::ConductorKind::Rod, 0.5, {}};
        const InductionState s = conductor_induction(rod, 1, {{0, 0}, 0, {0, 1}, 0}, regions);
        EXPECT_EQ(s.emf, 0);
        EXPECT_EQ(s.force.y, 0);
    }
    // Nor does a charge or velocity that is not a number push with NaN.
    const std::vector<doc::FieldRegion> good = {magnetic(1)};
    EXPECT_EQ(region_force_on_charge(good, nan, {0, 0}, {1, 0}).y, 0);
    EXPECT_EQ(region_force_on_charge(good, 1, {0, 0}, {nan, 0}).y, 0);
}

TEST(FieldRegions, ParallelWiresAttractAndOppositeOnesRepel) {
    const double d = 0.2;
    const double i = 5;
    const WireAt a{{0, 0}, i, 2};
    const std::vector<WireAt> same = {{{d, 0}, i, 1}};
    const std::vector<WireAt> opposite = {{{d, 0}, -i, 1}};
    const double expected = mu0 * i * i * 2 / (2 * std::numbers::pi * d);
    EXPECT_NEAR(wire_force(a, same, 0.001).x, expected, expected * 1e-4);
    EXPECT_NEAR(wire_force(a, opposite, 0.001).x, -expected, expected * 1e-4);
    // Two wires in one place: the softening keeps the force finite (zero, by symmetry).
    const std::vector<WireAt> on_top = {{{0, 0}, i, 1}};
    EXPECT_EQ(wire_force(a, on_top, 0.001).x, 0);
    const WireAt negative_length{{0, 0}, i, -1};
    EXPECT_EQ(wire_force(negative_length, same, 0.001).x, 0);
}

InductionState rod(double half, double resistance, ConductorMotion m,
                   const std::vector<doc::FieldRegion>& regions) {
    return conductor_induction({doc::ConductorKind::Rod, half, {}}, resistance, m, regions);
}

TEST(FieldRegions, RodEmfIsBLvSidewaysAndNothingAlongItsLength) {
    const std::vector<doc::FieldRegion> full = {magnetic(1, 10, 10)};
    const InductionState sideways = rod(0.5, 2, {{0, 0}, 0, {0, 3}, 0}, full);
    EXPECT_NEAR(sideways.emf, 1 * 1.0 * 3, 1e-12);
    EXPECT_NEAR(sideways.current, 1.5, 1e-12);
    EXPECT_NEAR(sideways.force.y, -1.5 * 1.0 * 1, 1e-12); // brakes the motion
    EXPECT_FALSE(sideways.flux.has_value());
    EXPECT_NEAR(rod(0.5, 2, {{0, 0}, 0, {4, 0}, 0}, full).emf, 0, 1e-12);

    // Half in a region (its edge at x = 0): the effective length is 0.5 m, and a turn about the
    // centre induces ω·B·(s1² − s0²)/2 from the half inside.
    const std::vector<doc::FieldRegion> half = {magnetic(2, 10, 10, 5, 0)};
    EXPECT_NEAR(rod(0.5, 1, {{0, 0}, 0, {0, 1}, 0}, half).emf, 2 * 0.5, 1e-6);
    const InductionState turning = rod(0.5, 1, {{0, 0}, 0, {0, 0}, 3}, half);
    EXPECT_NEAR(turning.emf, 3 * 2 * 0.125, 1e-6);
    EXPECT_NEAR(turning.torque, -turning.current * 2 * 0.125, 1e-6);

    // A disc of diameter 1 centred on the rod's end covers its outer half.
    doc::FieldRegion disc = magnetic(1, 1, 0, 0.5, 0);
    disc.is_circle = true;
    EXPECT_NEAR(rod(0.5, 1, {{0, 0}, 0, {0, 1}, 0}, {disc}).emf, 0.5, 1e-6);

    // No resistance, no current.
    const InductionState open = rod(0.5, 0, {{0, 0}, 0, {0, 3}, 0}, full);
    EXPECT_EQ(open.emf, 0);
    EXPECT_EQ(open.current, 0);
}

InductionState square_loop(double side, ConductorMotion m,
                           const std::vector<doc::FieldRegion>& regions) {
    const double h = side / 2;
    const InductionGeometry g{doc::ConductorKind::Loop, h, {{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
    return conductor_induction(g, 0.5, m, regions);
}

TEST(FieldRegions, LoopEmfIsTheRateOfChangeOfItsFlux) {
    const std::vector<doc::FieldRegion> region = {magnetic(0.8, 4, 4)};
    const InductionState inside = square_loop(1, {{0.3, -0.2}, 0.4, {5, -2}, 3}, region);
    EXPECT_EQ(inside.emf, 0);
    EXPECT_EQ(inside.force.x, 0);
    ASSERT_TRUE(inside.flux.has_value());
    EXPECT_NEAR(*inside.flux, 0.8, 1e-7); // B is a 32-bit float

    // Entering across the region's left edge (x = −2), a third of the way in, at 2 m/s.
    const InductionState entering = square_loop(1, {{-2.1667, 0}, 0, {2, 0}, 0}, region);
    EXPECT_NEAR(*entering.flux, 0.8 * (1.0 / 3), 1e-3);
    EXPECT_NEAR(entering.emf, -0.8 * 1 * 2, 1e-6);
    EXPECT_NEAR(entering.current, entering.emf / 0.5, 1e-9);
    EXPECT_LT(entering.force.x, 0); // against the motion
    EXPECT_NEAR(entering.force.x, -(0.8 * 0.8 * 2) / 0.5, 1e-5);

    // A loop of two points is no loop.
    const InductionGeometry line{doc::ConductorKind::Loop, 0, {{-1, 0}, {1, 0}}};
    EXPECT_EQ(conductor_induction(line, 1, {{-2, 0}, 0, {2, 0}, 0}, region).emf, 0);
}

TEST(FieldRegions, LoopEmfFollowsTheFluxAsItMovesAndTurnsAcrossEdges) {
    // A turned triangle across the corner of a turned rectangle and the edge of a disc of
    // opposite field, each way of moving checked against differences of the flux itself.
    doc::FieldRegion box = magnetic(0.7, 2, 1.2, 0.4, -0.1);
    box.angle = 0.3f;
    doc::FieldRegion disc = magnetic(-0.4, 1.6, 0, -0.9, 0.5);
    disc.is_circle = true;
    const std::vector<doc::FieldRegion> regions = {box, disc};
    const std::vector<PlaneVector> triangle = {{-0.5, -0.3}, {0.6, -0.2}, {0.1, 0.7}};
    const InductionGeometry g{doc::ConductorKind::Loop, 0, triangle};
    const PlaneVector c{-0.3, 0.45};
    const double a = 0.9;
    const double d = 1e-6;
    auto flux = [&](PlaneVector at, double angle) {
        return loop_flux(triangle, at, angle, regions);
    };
    const double rate_x = (flux({c.x + d, c.y}, a) - flux({c.x - d, c.y}, a)) / (2 * d);
    const double rate_y = (flux({c.x, c.y + d}, a) - flux({c.x, c.y - d}, a)) / (2 * d);
    const double rate_turn = (flux(c, a + d) - flux(c, a - d)) / (2 * d);
    ASSERT_GT(std::fabs(rate_x) + std::fabs(rate_y) + std::fabs(rate_turn), 0.1);
    EXPECT_NEAR(conductor_induction(g, 1, {c, a, {1, 0}, 0}, regions).emf, -rate_x, 1e-6);
    EXPECT_NEAR(conductor_induction(g, 1, {c, a, {0, 1}, 0}, regions).emf, -rate_y, 1e-6);
    EXPECT_NEAR(conductor_induction(g, 1, {c, a, {0, 0}, 1}, regions).emf, -rate_turn, 1e-6);
    // The same outline given clockwise reads the same.
    const std::vector<PlaneVector> reversed(triangle.rbegin(), triangle.rend());
    EXPECT_NEAR(conductor_induction({doc::ConductorKind::Loop, 0, reversed}, 1,
                                    {c, a, {0.3, -2}, 0.7}, regions)
                    .emf,
                conductor_induction(g, 1, {c, a, {0.3, -2}, 0.7}, regions).emf, 1e-9);
}

TEST(FieldRegions, ANonConvexLoopSharesTheRightArea) {
    // An L of area 3 (a 2 × 2 square less a 1 × 1 corner), its origin at the inner corner, in a
    // region that covers the left half of the plane near it.
    const std::vector<PlaneVector> l_shape = {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}};
    const std::vector<doc::FieldRegion> left = {magnetic(1, 10, 10, -5, 0)};
    EXPECT_NEAR(loop_flux(l_shape, {0, 0}, 0, left), 2, 1e-9);
    const std::vector<doc::FieldRegion> all = {magnetic(1, 10, 10)};
    EXPECT_NEAR(loop_flux(l_shape, {0, 0}, 0, all), 3, 1e-9);
}

TEST(FieldRegions, ConductorGeometryFollowsTheShape) {
    const InductionGeometry disc =
        induction_geometry(doc::ConductorKind::Loop, doc::CircleShape{0.5f}, {0, 0});
    EXPECT_EQ(disc.outline.size(), 96u);
    EXPECT_NEAR(disc.half_length, 0.5, 1e-7);
    const InductionGeometry polygon = induction_geometry(
        doc::ConductorKind::Rod, doc::PolygonShape{{{-1, 0}, {2, 0}, {0, 1}}}, {1.0 / 3, 1.0 / 3});
    EXPECT_NEAR(polygon.half_length, 1.5, 1e-7);
    EXPECT_NEAR(polygon.outline[0].x, -1 - 1.0 / 3, 1e-7);
}

} // namespace
} // namespace vt
