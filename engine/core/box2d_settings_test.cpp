// The engine's Box2D is built with its own tolerances; these checks fail if the build ever links
// a Box2D with the library's defaults.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(Box2dSettings, UsesTheEngineTolerances) {
    EXPECT_FLOAT_EQ(b2_linearSlop, 0.001f);
    EXPECT_FLOAT_EQ(b2_polygonRadius, 0.00025f);
    EXPECT_EQ(b2_maxPolygonVertices, 8);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(box.m_radius, 0.00025f);
}

// Box2D's profile timer reads no clock: a world step costs no system call for timing.
TEST(Box2dSettings, TimesNothing) {
    const b2Timer timer;
    volatile double sink = 0;
    for (int i = 0; i < 100000; ++i) {
        sink = sink + i;
    }
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
}

// A ball dropped for one second at 960 steps a second falls g·t²/2 to within 0.2 %.
TEST(Box2dSettings, FreeFallMatchesTheClosedForm) {
    b2World world(b2Vec2(0, -9.81f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0, 10);
    b2Body* ball = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    ball->CreateFixture(&circle, 1.0f);
    for (int i = 0; i < 960; ++i) {
        world.Step(1.0f / 960, 16, 8);
    }
    const double fallen = 10 - ball->GetPosition().y;
    EXPECT_NEAR(fallen, 9.81 / 2, 9.81 / 2 * 0.002);
}

} // namespace
} // namespace vt
