#include "core/fluid_forces.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

using namespace world_testing;

doc::FieldRegion fluid(float cx, float cy, float width, float height,
                       std::optional<doc::Liquid> liquid = std::nullopt) {
    doc::FieldRegion r;
    r.id = "F";
    r.name = "Liquid";
    r.kind = doc::FieldRegionKind::Fluid;
    r.center = {cx, cy};
    r.width = width;
    r.height = height;
    r.liquid = liquid;
    return r;
}

OutlinePieces square(double side) {
    const double h = side / 2;
    return {{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
}

// Archimedes: the buoyancy equals the weight of the liquid the body puts aside, whatever part of
// it is under the surface, and acts up through the centroid of that part.
TEST(FluidForces, BuoyancyIsTheWeightOfTheDisplacedLiquid) {
    struct Case {
        double y;         // centre of a 0.4 m square; the surface is at y = 0
        double submerged; // m², 0.4 × depth under the surface
        double density;
    };

    const Case cases[] = {{-1.0, 0.16, 1.0}, {0.0, 0.08, 1.0}, {0.1, 0.04, 2.5}, {-0.3, 0.16, 0.8}};
    for (const Case& c : cases) {
        const std::vector<doc::FieldRegion> regions{
            fluid(0, -1, 4, 2, doc::Liquid{static_cast<float>(c.density), 1, 0.5f})};
        const FluidLoad load = fluid_load(square(0.4), {{0, c.y}, 0, {}, 0}, regions, {0, -9.81});
        SCOPED_TRACE(c.y);
        EXPECT_NEAR(load.submerged_area, c.submerged, 0.02 * c.submerged);
        EXPECT_NEAR(load.buoyancy.y, c.density * c.submerged * 9.81,
                    0.02 * c.density * c.submerged * 9.81);
        EXPECT_NEAR(load.buoyancy.x, 0, 1e-9);
        EXPECT_NEAR(load.submerged_fraction, c.submerged / 0.16, 1e-6);
        ASSERT_TRUE(load.center_of_buoyancy);
        const double depth = c.submerged / 0.4;
        EXPECT_NEAR(load.center_of_buoyancy->y, std::min(0.0, c.y + 0.2) - depth / 2, 1e-6);
    }
}

TEST(FluidForces, RegionWithoutLiquidIsWaterOfDragOneAndViscosityHalf) {
    const std::vector<doc::FieldRegion> regions{fluid(0, 0, 4, 4)};
    const FluidLoad load = fluid_load(square(0.2), {{0, 0}, 0, {1, 0}, 0}, regions, {0, -10});
    EXPECT_NEAR(load.buoyancy.y, 1.0 * 0.04 * 10, 1e-9);
    // D = μ·A + |v|·f·(½·ρ·C)·w with f = 1 and w = 0.2.
    EXPECT_NEAR(load.drag.x, -(0.5 * 0.04 + 1 * 1 * 0.5 * 0.2), 1e-9);
    EXPECT_NEAR(load.drag.y, 0, 1e-12);
}

TEST(FluidForces, NothingOutsideAndNothingFromOtherOrBrokenRegions) {
    doc::FieldRegion magnetic = fluid(0, 0, 4, 4);
    magnetic.kind = doc::FieldRegionKind::Magnetic;
    doc::FieldRegion zero = fluid(0, 0, 0, 4);
    doc::FieldRegion nan = fluid(NAN, 0, 4, 4);
    const std::vector<doc::FieldRegion> regions{fluid(10, 0, 1, 1), magnetic, zero, nan};
    const FluidLoad load = fluid_load(square(0.2), {{0, 0}, 0, {1, 0}, 2}, regions, {0, -10});
    EXPECT_EQ(load.submerged_area, 0);
    EXPECT_FALSE(load.center_of_buoyancy);
    EXPECT_EQ(load.drag.x, 0);
    EXPECT_EQ(load.drag_torque, 0);
}

// A block lighter than the liquid floats with ρ_body/ρ_liquid of its height under the surface.
TEST(FluidForces, FloatingBlockSinksToTheRatioOfTheDensities) {
    for (const float density : {0.3f, 0.5f, 0.8f}) {
        doc::BodyModel block = body("B", doc::RectangleShape{0.5f, 0.4f}, 0, 0.5f);
        block.material.density = density;
        doc::SceneModel s = scene({ground(), block});
        s.field_regions.push_back(fluid(0, 0.5f, 4, 1, doc::Liquid{1, 1, 2}));
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(s).ok());
        run(adapter, 12);
        const BodySnapshot& b = adapter.snapshot()->bodies[1];
        SCOPED_TRACE(density);
        const double depth = 1.0 - (b.transform.position.y - 0.2);
        EXPECT_NEAR(depth, density * 0.4, 0.02 * 0.4);
        EXPECT_NEAR(b.velocity.y, 0, 0.01);
        // Floating at rest, the buoyancy carries the weight.
        EXPECT_NEAR(b.buoyancy.y, density * 0.2 * 9.81, 0.02 * density * 0.2 * 9.81);
    }
}

// However hard the liquid drags, one step slows a light body but never sends it back.
TEST(FluidForces, DenseDragNeverReversesALightBody) {
    doc::BodyModel ball_in = ball("A", 0, 0, 0.05f);
    ball_in.material.density = 0.01f;
    ball_in.velocity = {5, 0};
    doc::SceneModel s = scene({ball_in});
    s.world_settings.gravity = {0, 0};
    s.field_regions.push_back(fluid(0, 0, 10, 10, doc::Liquid{1, 1000, 1000}));
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    for (int i = 0; i < 30; ++i) {
        adapter.step(1.0 / 120);
        ASSERT_GE(adapter.snapshot()->bodies[0].velocity.x, 0);
    }
    EXPECT_LT(adapter.snapshot()->bodies[0].velocity.x, 0.5);
}

} // namespace
} // namespace vt
