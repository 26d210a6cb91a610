#include "editing/snap_aids.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

namespace vt::editing {
namespace {

using world_testing::ball;
using world_testing::body;

doc::BodyModel box(std::string id, float w, float h, float x, float y,
                   doc::BodyType type = doc::BodyType::Dynamic) {
    return body(std::move(id), doc::RectangleShape{w, h}, x, y, type);
}

// A static table 2 m wide whose top is at y = 1, and a dynamic box 1 × 0.2.
doc::SceneModel table_scene() {
    return world_testing::scene(
        {box("Table", 2, 0.4f, 0, 0.8f, doc::BodyType::Static), box("Box", 1, 0.2f, 5, 5)});
}

TEST(SnapBody, RestsOnSupportsAndTheGroundLineOnly) {
    const doc::SceneModel scene = table_scene();
    // 0.03 above the table top: rests 0.0005 above it.
    auto on_table = snap_body(scene, 1, {0.2, 1.13, 0}, 0.05);
    ASSERT_TRUE(on_table);
    EXPECT_NEAR(on_table->y, 1.1005, 1e-6);
    EXPECT_NEAR(on_table->x, 0.2, 1e-9);
    // A slightly turned box is turned square with the table top.
    auto turned = snap_body(scene, 1, {0.2, 1.13, 0.05}, 0.2);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->angle, 0, 1e-9);
    // Beyond the table's end, too far, or no such body: nothing.
    EXPECT_FALSE(snap_body(scene, 1, {1.6, 1.13, 0}, 0.05));
    EXPECT_FALSE(snap_body(scene, 1, {0.2, 1.2, 0}, 0.05));
    EXPECT_FALSE(snap_body(scene, 2, {0.2, 1.13, 0}, 0.05));
    EXPECT_FALSE(snap_body(scene, -1, {0.2, 1.13, 0}, 0.05));

    // A static floor 1 m high whose top is at 0.02 snaps its top onto y = 0; a moving one not.
    const doc::SceneModel floor_only =
        world_testing::scene({box("Floor", 4, 1, 0, -0.48f, doc::BodyType::Static)});
    auto floor = snap_body(floor_only, 0, {0, -0.48, 0}, 0.05);
    ASSERT_TRUE(floor);
    EXPECT_NEAR(floor->y, -0.5, 1e-6);
    const doc::SceneModel moving_floor = world_testing::scene({box("Floor", 4, 1, 0, -0.48f)});
    EXPECT_FALSE(snap_body(moving_floor, 0, {0, -0.48, 0}, 0.05));
}

TEST(GridSnap, CentreAndEdgesAsTheViewAllows) {
    struct Case {
        std::optional<doc::GridSnap> mode;
        double x, step;
        double expected;
    };

    // The box is 1 wide: its edges lie 0.5 either side of its centre.
    const Case cases[] = {
        {doc::GridSnap::Centre, 1.2, 0.5, 1.0},
        {doc::GridSnap::Edges, 1.25, 0.4, 1.3}, // low edge 0.75 → 0.8
        {std::nullopt, 1.2, 0.4, 1.2},          // centre on 1.2 itself
        {doc::GridSnap::Centre, 1.2, 0, 1.2},   // no step: unchanged
        {doc::GridSnap::Centre, 1.2, -1, 1.2},
    };
    for (const Case& c : cases) {
        doc::SceneModel scene = table_scene();
        scene.view_settings.grid_snap = c.mode;
        auto snapped = grid_snap(scene, 1, {c.x, 3, 0}, c.step, 0.5);
        ASSERT_TRUE(snapped);
        EXPECT_NEAR(snapped->x, c.expected, 1e-9) << c.x << " " << c.step;
    }
    EXPECT_FALSE(grid_snap(table_scene(), 5, {0, 0, 0}, 1, 1));
}

TEST(DrawingSnap, TakesTheNearestSnapPointWithinTheRadius) {
    const doc::SceneModel scene = table_scene();
    auto corner = drawing_snap(scene, {1.03, 1.02}, 0.1);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 1, 1e-6);
    EXPECT_NEAR(corner->y, 1, 1e-6);
    auto middle = drawing_snap(scene, {0.02, 1.01}, 0.1); // midpoint of the table top
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->x, 0, 1e-6);
    EXPECT_FALSE(drawing_snap(scene, {30, 30}, 1));
}

TEST(SnappedAnchor, PrefersSnapPointsThenTheOutlineThenTheInside) {
    const doc::BodyModel rect = box("R", 2, 1, 0, 0);

    struct Case {
        AidPoint at;
        double d;
        AidPoint expected;
    };

    const Case cases[] = {
        {{1.02, 0.47}, 0.05, {1, 0.5}}, // a corner
        {{1.02, 0.2}, 0.05, {1, 0.2}},  // the side
        {{0.3, 0.1}, 0.05, {0.3, 0.1}}, // inside
        {{3, 0.2}, 0.05, {1, 0.2}},     // far outside: the nearest side point
    };
    for (const Case& c : cases) {
        const AidPoint got = snapped_anchor(rect, c.at, c.d);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-6) << c.at.x << "," << c.at.y;
    }
    // A circle's outline point towards the end, along its x axis from the very centre.
    doc::BodyModel wheel = ball("W", 0, 0, 1);
    wheel.transform.angle = static_cast<float>(std::numbers::pi / 2);
    const AidPoint centre = snapped_anchor(wheel, {0, 0}, 0.001);
    EXPECT_NEAR(centre.y, 0, 1e-6); // the centre is itself a snap point
    const AidPoint out = snapped_anchor(wheel, {3, 0.1}, 0.05);
    EXPECT_NEAR(std::hypot(out.x, out.y), 1, 1e-6);
}

TEST(EndLanding, KeepsItsBodyElseTakesTheLastBodyWithinReach) {
    doc::BodyModel pivot = ball("Pivot", 6, 0, 0.05f);
    pivot.type = doc::BodyType::Static;
    pivot.is_sensor = true;
    const doc::SceneModel scene = world_testing::scene(
        {ball("A", 0, 0, 0.5f), box("B", 1, 1, 3, 0), box("C", 1, 1, 3.2f, 0), pivot});

    struct Case {
        const char* what;
        AidPoint at;
        std::optional<std::size_t> keep, other;
        std::optional<std::size_t> body;
        AidPoint expected;
    };

    const Case cases[] = {
        {"kept, on its snap point", {0.52, 0}, 0, {}, 0, {0.5, 0}},
        {"the later of two", {3.0, 0.4}, 0, {}, 2, {3.0, 0.4}},
        {"not the other end's body", {3.0, 0.4}, 0, 2, 1, {3.0, 0.4}},
        {"fixed points are passed over", {6.01, 0}, {}, {}, {}, {6.01, 0}},
        {"a kept fixed point is no body", {6.01, 0}, 3, {}, {}, {6, 0}},
        {"nothing near", {10, 10}, 0, {}, {}, {10, 10}},
    };
    for (const Case& c : cases) {
        const EndLanding landing = land_end(scene, c.at, 0.05, c.keep, c.other);
        EXPECT_EQ(landing.body, c.body) << c.what;
        EXPECT_NEAR(landing.at.x, c.expected.x, 1e-6) << c.what;
        EXPECT_NEAR(landing.at.y, c.expected.y, 1e-6) << c.what;
    }
}

rapidjson::Document drawn(int tool, AidPoint from, AidPoint to, DrawingOptions options = {}) {
    rapidjson::Document d;
    d.Parse(drawn_shape(tool, from, to, options).c_str());
    return d;
}

TEST(DrawnShapes, SnapTheirAnglesAndKeepTheirLimits) {
    constexpr double degree = std::numbers::pi / 180;
    auto slope = [&](double deg) {
        return drawn(2, {0, 0}, {2 * std::cos(deg * degree), 2 * std::sin(deg * degree)})["angle"]
            .GetDouble();
    };
    EXPECT_EQ(slope(44), 45);
    EXPECT_EQ(slope(41), 41);
    EXPECT_EQ(slope(2), 5);
    EXPECT_EQ(slope(-59), -60);
    // The right angle of a slope lies below its higher end.
    const auto wedge = drawn(2, {0, 0}, {1, 1});
    EXPECT_NEAR(wedge["points"][1][0].GetDouble(), wedge["points"][2][0].GetDouble(), 1e-9);
    EXPECT_NEAR(wedge["points"][1][1].GetDouble(), wedge["points"][0][1].GetDouble(), 1e-9);

    EXPECT_EQ(ground_angle(3), 0);
    EXPECT_EQ(ground_angle(88), 90);
    EXPECT_EQ(ground_angle(-88), 90);
    EXPECT_EQ(ground_angle(200), 20);

    EXPECT_EQ(drawn_shape(9, {0, 0}, {1, 1}, {}), "{}");
    EXPECT_EQ(drawn(4, {0, 0}, {1, 0})["points"].Size(), 6u);
    const DrawingOptions kept = limited(20, 0.1);
    EXPECT_EQ(kept.corners, 12);
    EXPECT_EQ(kept.size, 0.25);
    const auto polygon = drawn(4, {0, 0}, {1, 0}, limited(3, 3));
    ASSERT_EQ(polygon["points"].Size(), 3u);
    EXPECT_NEAR(polygon["points"][0][1].GetDouble(), polygon["points"][1][1].GetDouble(), 1e-9);

    const auto boxed = drawn(1, {1, 1}, {0.5, 1.01});
    EXPECT_EQ(boxed["size"][0].GetDouble(), 0.5);
    EXPECT_EQ(boxed["size"][1].GetDouble(), 0.1);
    EXPECT_NEAR(boxed["points"][0][0].GetDouble(), 0.5, 1e-9);
    EXPECT_NEAR(drawn(0, {0, 0}, {0, 0})["circle"][2].GetDouble(), 0.05, 1e-9);
}

TEST(WedgeCorners, MoveWithinTheirLimitsAndRefuseCrossings) {
    doc::BodyModel wedge = body("W", doc::PolygonShape{{{0, 0}, {2, 0}, {2, 1}}});
    wedge.transform.position = {5, 5};
    auto high = wedge_corner(wedge, 2, {7, 7}); // drag to 45°
    ASSERT_TRUE(high);
    EXPECT_NEAR(high->angle_deg, 45, 1e-6);
    EXPECT_NEAR(high->corners[2].y, 2, 1e-6);
    EXPECT_NEAR(high->corners[1].x, 2, 1e-6);
    auto low = wedge_corner(wedge, 0, {6, 5});
    ASSERT_TRUE(low);
    EXPECT_NEAR(low->corners[0].x, 1, 1e-6);
    EXPECT_NEAR(low->length, std::hypot(1, 1), 1e-6);
    EXPECT_FALSE(wedge_corner(wedge, 1, {4.5, 5})); // right angle across the low corner
    EXPECT_FALSE(wedge_corner(wedge, 0, {6.98, 5}));
    EXPECT_FALSE(wedge_corner(wedge, 3, {6, 5}));
    EXPECT_FALSE(wedge_corner(box("B", 1, 1, 0, 0), 0, {0, 0}));
    doc::BodyModel slanted = body("S", doc::PolygonShape{{{0, 0}, {2, 0}, {1, 1}}});
    EXPECT_FALSE(wedge_corner(slanted, 2, {1, 2}));
}

TEST(CarriedLinks, ACartsWheelsGoWithItsBedAndWhatStretchesStays) {
    using world_testing::joint;
    // A bed with a wheel pinned under each end, a flag welded to the front wheel, a ball on a
    // spring from the bed, and a fixed post the bed is pinned to.
    doc::SceneModel scene = world_testing::scene(
        {box("Bed", 1.2f, 0.2f, 0, 1), ball("Front", 0.5f, 0.8f), ball("Back", -0.5f, 0.8f),
         box("Flag", 0.1f, 0.4f, 0.5f, 1.3f), ball("Bob", 0, -1),
         box("Post", 0.1f, 1, -2, 1, doc::BodyType::Static)},
        {joint("F", doc::JointType::Revolute, "Bed", "Front", {0.5f, 0.8f}, {0.5f, 0.8f}),
         joint("B", doc::JointType::Revolute, "Back", "Bed", {-0.5f, 0.8f}, {-0.5f, 0.8f}),
         joint("W", doc::JointType::Weld, "Front", "Flag", {0.5f, 1.1f}, {0.5f, 1.1f}),
         joint("S", doc::JointType::Spring, "Bed", "Bob", {0, 1}, {0, -1}),
         joint("P", doc::JointType::Revolute, "Post", "Bed", {-2, 1}, {-2, 1})});
    // Shifted by (2, 0.5) and turned a quarter turn about the bed's centre.
    const double quarter = std::acos(-1.0) / 2;
    std::vector<CarriedBody> carried = carried_links(scene, 0, {2, 1.5, quarter});
    ASSERT_EQ(carried.size(), 3u) << "both wheels and, through the front one, the flag";

    struct Want {
        std::size_t index;
        double x, y;
    };

    // (dx, dy) from the bed turned a quarter: (-dy, dx).
    for (const Want& want : {Want{1, 2.2, 2.0}, Want{2, 2.2, 1.0}, Want{3, 1.7, 2.0}}) {
        auto found = std::find_if(carried.begin(), carried.end(),
                                  [&](const CarriedBody& c) { return c.index == want.index; });
        ASSERT_NE(found, carried.end()) << want.index;
        EXPECT_NEAR(found->at.x, want.x, 1e-6) << want.index;
        EXPECT_NEAR(found->at.y, want.y, 1e-6) << want.index;
        EXPECT_NEAR(found->at.angle, quarter, 1e-6) << want.index;
    }
    // The bob on its spring and a bad index carry nothing along; the fixed post carries the
    // cart pinned to it, but is never carried itself.
    EXPECT_TRUE(carried_links(scene, 4, {1, 1, 0}).empty());
    EXPECT_TRUE(carried_links(scene, 6, {1, 1, 0}).empty());
    EXPECT_TRUE(carried_links(scene, -1, {1, 1, 0}).empty());
    EXPECT_EQ(carried_links(scene, 5, {-2, 2, 0}).size(), 4u);
}

} // namespace
} // namespace vt::editing
