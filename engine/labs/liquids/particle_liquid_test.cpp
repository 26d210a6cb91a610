#include "labs/liquids/particle_liquid.h"

#include <gtest/gtest.h>

#include <vector>

namespace vt::labs {
namespace {

LiquidObstacle floor_at(double x, double y) {
    LiquidObstacle o;
    o.polygons.push_back({{x - 1, y - 0.1}, {x + 1, y - 0.1}, {x + 1, y}, {x - 1, y}});
    o.area = 0.2;
    o.center_of_mass = {x, y - 0.05};
    o.refresh_bounds();
    return o;
}

doc::LiquidModel block(doc::LiquidMaterial material, float x, float y) {
    doc::LiquidModel l;
    l.id = "B";
    l.material = material;
    l.center = {x, y};
    l.width = 0.6f;
    l.height = 0.4f;
    return l;
}

// Sand with water over it falling on a floor, alone or with a second such heap far away: so far
// that the neighbour grid can no longer span them and hashes its cells. The far heap cannot touch
// the first, which must move to the bit as it does alone.
TEST(ParticleLiquid, AFarHeapChangesNothingOfTheNearOne) {
    using M = doc::LiquidMaterial;
    const std::vector<doc::LiquidModel> near = {block(M::Sand, 0, 0.3f), block(M::Water, 0, 0.8f)};
    std::vector<doc::LiquidModel> both = near;
    both.push_back(block(M::Sand, 80, 80.3f));
    both.push_back(block(M::Water, 80, 80.8f));
    std::vector<LiquidObstacle> alone_floors = {floor_at(0, 0)};
    std::vector<LiquidObstacle> both_floors = {floor_at(0, 0), floor_at(80, 80)};
    ParticleLiquid alone(near, doc::LiquidResolution::Coarse, {-1, -0.1}, {1, 0});
    ParticleLiquid apart(both, doc::LiquidResolution::Coarse, {-1, -0.1}, {81, 80});
    ASSERT_EQ(apart.size(), 2 * alone.size());
    for (int k = 0; k < 150; ++k) {
        alone.step({0, -9.8}, alone_floors);
        apart.step({0, -9.8}, both_floors);
    }
    ASSERT_EQ(apart.size(), 2 * alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(apart.position(i).x, alone.position(i).x) << i;
        ASSERT_EQ(apart.position(i).y, alone.position(i).y) << i;
        ASSERT_EQ(apart.is_wet(i), alone.is_wet(i)) << i;
    }
    // The far heap is still there, near its own floor.
    for (std::size_t i = alone.size(); i < apart.size(); ++i) {
        EXPECT_NEAR(apart.position(i).x, 80, 3) << i;
        EXPECT_NEAR(apart.position(i).y, 80, 3) << i;
    }
}

} // namespace
} // namespace vt::labs
