/*
 * Checks the shape edits and the polygon clipping beneath them against areas, centroids and
 * positions worked out by hand. The edit tests build a scene in memory, install it in a Lab and
 * pass a JSON request to apply_edit; a successful outcome is installed again before it is
 * examined. The clipping tests call clip_polygons directly on unit squares. The last two tests pin
 * how requests fail: Refused with an exact message, or Unreadable with some description. Bodies
 * are looked up by position in the list, so the order in which a scene is built matters to the
 * assertions.
 */
#include "editing/shape_edits.h"

#include "core/shape_geometry.h"
#include "document/scene_io.h"
#include "editing/edit_request.h"
#include "editing/outline.h"
#include "editing/polygon_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace vt::editing {
namespace {

// ---- scene fixtures ------------------------------------------------------------------------

doc::BodyModel body(std::string name, doc::Shape shape, float x, float y, float angle = 0) {
    doc::BodyModel b;
    // Built before `name` is moved from on the next line. Joints, forces and points in the tests
    // name their body by this id, such as "ID-Box".
    b.id = "ID-" + name;
    b.name = std::move(name);
    b.shape = std::move(shape);
    b.transform = {{x, y}, angle};
    // The mass checks rely on this value: a 2 × 1 box weighs 2 · 2 = 4.
    b.material.density = 2;
    return b;
}

doc::BodyModel box(std::string name, float w, float h, float x = 0, float y = 0, float angle = 0) {
    return body(std::move(name), doc::RectangleShape{w, h}, x, y, angle);
}

doc::BodyModel disc(std::string name, float r, float x = 0, float y = 0) {
    return body(std::move(name), doc::CircleShape{r}, x, y);
}

doc::SceneModel scene_of(std::vector<doc::BodyModel> bodies) {
    doc::SceneModel scene = doc::new_scene(doc::Date{});
    scene.bodies = std::move(bodies);
    return scene;
}

Lab lab_of(const doc::SceneModel& scene) {
    Lab lab(scene);
    // Uses EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value
    // and so need a void function. A failed install is reported and the Lab is still returned.
    Status installed = lab.install(scene);
    EXPECT_TRUE(installed) << installed.error().message;
    return lab;
}

/// Applies `request` to `scene` and checks that the result can be installed.
EditOutcome edited(const doc::SceneModel& scene, std::string_view request) {
    Lab lab = lab_of(scene);
    auto outcome = apply_edit(request, lab);
    // The streamed text is evaluated only when the check fails, so error() is not called on a
    // successful outcome.
    EXPECT_TRUE(outcome) << request << ": " << outcome.error().message;
    if (!outcome) {
        // Hands back the input scene with nothing made, so that the caller's assertions run on a
        // valid object instead of dereferencing a failed result.
        return {scene, {}};
    }
    Status installed = lab.install(outcome->scene);
    EXPECT_TRUE(installed) << request << ": " << installed.error().message;
    return std::move(*outcome);
}

double area(const doc::BodyModel& b) {
    // The qualified call takes a body and returns a struct with an `area` member. The unqualified
    // area_of used on a Region in this file yields a plain number.
    return vt::area_of(b).area;
}

// Area of the regular n-gon inscribed in a circle of radius r.
double ngon_area(double r, int n = circle_outline_corners) {
    // Sums n triangles of area r²/2 · sin(2π/n) around the centre; 2.0 avoids integer division for
    // odd n. With n = 48 and r = 1 it gives 24 · sin 7.5° ≈ 3.1326, slightly under π, which is why
    // disc tests compare with this and not with πr².
    return n / 2.0 * r * r * std::sin(2 * std::numbers::pi / n);
}

// Counter-clockwise from the lower left corner (x0, y0), with no holes; the winding test below
// reverses it on purpose.
Region square(double x0, double y0, double side) {
    return {{{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}, {}};
}

double total_area(const std::vector<Region>& regions) {
    double a = 0;
    for (const Region& r : regions) {
        a += area_of(r);
    }
    return a;
}

// ---- polygon operations --------------------------------------------------------------------

TEST(PolygonClip, OperationsOnSquaresGiveTheirClosedFormAreas) {
    struct Case {
        const char* name;
        ClipOp op;
        Region b;
        double area;
        std::size_t regions;
    };

    // `a` covers 0 to 1 on both axes. Shifted by 0.5 the squares share 0.5 × 0.5 = 0.25, hence 1 +
    // 1 − 0.25 = 1.75 for the union and 0.75 for the difference. The strip is 0.2 wide and
    // overshoots the square at both ends, so it leaves two pieces of 0.4 each.
    const Region a = square(0, 0, 1);
    const Case cases[] = {
        {"overlapping union", ClipOp::Union, square(0.5, 0.5, 1), 1.75, 1},
        {"overlapping intersection", ClipOp::Intersection, square(0.5, 0.5, 1), 0.25, 1},
        {"overlapping difference", ClipOp::Difference, square(0.5, 0.5, 1), 0.75, 1},
        {"apart union", ClipOp::Union, square(3, 0, 1), 2, 2},
        {"apart intersection", ClipOp::Intersection, square(3, 0, 1), 0, 0},
        {"covered difference", ClipOp::Difference, square(-1, -1, 3), 0, 0},
        {"strip through the middle", ClipOp::Difference,
         Region{{{0.4, -1}, {0.6, -1}, {0.6, 2}, {0.4, 2}}, {}}, 0.8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = clip_polygons(c.op, {a}, {c.b});
        // The count matters as much as the area: an empty result has to be no region at all, not a
        // region of zero area, and separate pieces must not be joined.
        EXPECT_EQ(result.size(), c.regions);
        EXPECT_NEAR(total_area(result), c.area, 1e-9);
    }
}

TEST(PolygonClip, SmallerSquareInsideLeavesAHoleThatSlicingOpens) {
    // The unit square lies strictly inside the 3 × 3 one, so 9 − 1 = 8 remains around a hole, and
    // the outer ring alone cannot describe the result.
    auto result = clip_polygons(ClipOp::Difference, {square(0, 0, 3)}, {square(1, 1, 1)});
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(result[0].holes.size(), 1u);
    EXPECT_NEAR(area_of(result[0]), 8, 1e-9);
    EXPECT_TRUE(region_contains(result[0], {0.5, 0.5}));
    EXPECT_FALSE(region_contains(result[0], {1.5, 1.5}));

    std::vector<Ring> simple = without_holes(result);
    // A region with a hole cannot be covered by one simple ring, so slicing gives at least two.
    // Their number is left open, while each must wind counter-clockwise and together they must
    // still cover 8.
    EXPECT_GE(simple.size(), 2u);
    double sum = 0;
    for (const Ring& ring : simple) {
        EXPECT_GT(signed_area(ring), 0);
        sum += signed_area(ring);
    }
    EXPECT_NEAR(sum, 8, 1e-9);
}

TEST(PolygonClip, RingsOfEitherWindingCountAsFilled) {
    // Reversed, its signed area is −1. If winding decided what is filled, it would cancel against
    // the other square instead of adding to it.
    Region clockwise = square(0.5, 0.5, 1);
    std::reverse(clockwise.outer.begin(), clockwise.outer.end());
    // Both squares are in the first operand and the second is empty, so overlaps within one
    // operand must be merged too. The union is symmetric about (0.75, 0.75), which gives the
    // centroid.
    auto result = clip_polygons(ClipOp::Union, {square(0, 0, 1), clockwise}, {});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_NEAR(area_of(result[0]), 1.75, 1e-9);
    EXPECT_NEAR(centroid_of(result[0]).x, 0.75, 1e-9);
}

// ---- cut -----------------------------------------------------------------------------------

TEST(CutEdit, BoxCutStraightAcrossGivesTwoBoxesOfKnownAreasAndCentres) {
    // Lies at y = 3, beyond the end of the cut at y = 2, so it stays whole and keeps index 1.
    doc::BodyModel top = box("Top", 4, 0.2f, 0, 3);
    top.type = doc::BodyType::Static;
    doc::SceneModel scene = scene_of({box("Box", 2, 1), top});
    doc::JointModel rope;
    rope.id = "ROPE";
    rope.body_a = "ID-Box";
    rope.body_b = "ID-Top";
    // Joint anchors are scene coordinates, as anchor_b at y = 3 on the upper box shows, whereas a
    // BodyPoint is local to its body. The box sits unturned at the origin, so its two frames agree
    // here until the cut.
    rope.anchor_a = {0.9f, 0};
    rope.anchor_b = {0.9f, 3};
    scene.joints.push_back(rope);
    doc::ForceModel push;
    push.id = "PUSH";
    push.body = "ID-Box";
    push.point = {-0.9f, 0};
    scene.forces.push_back(push);
    doc::BodyPoint mark;
    mark.id = "MARK";
    mark.body = "ID-Box";
    mark.local = {0.8f, 0.25f};
    scene.points.push_back(mark);

    // The box spans x from −1 to 1. Cutting at 0.5 leaves widths 1.5 and 0.5, centred at −0.25 and
    // 0.75. The rope at 0.9 and the mark at 0.8 belong to the small piece, the push at −0.9 to the
    // large one.
    EditOutcome out = edited(scene, R"({"cut":{"from":[0.5,-2],"to":[0.5,2]}})");
    ASSERT_EQ(out.scene.bodies.size(), 3u);
    const doc::BodyModel& big = out.scene.bodies[0];
    // Index 2, because new pieces go after all the existing bodies, including Top.
    const doc::BodyModel& small = out.scene.bodies[2];
    EXPECT_EQ(big.id, "ID-Box");
    EXPECT_EQ(big.name, "Box");
    EXPECT_EQ(small.name, "Box 2");
    ASSERT_EQ(out.made.size(), 1u);
    EXPECT_EQ(out.made[0], small.id);
    EXPECT_NEAR(area(big), 1.5, 1e-5);
    EXPECT_NEAR(area(small), 0.5, 1e-5);
    EXPECT_NEAR(big.transform.position.x, -0.25, 1e-5);
    EXPECT_NEAR(small.transform.position.x, 0.75, 1e-5);
    EXPECT_NEAR(mass_of(big) + mass_of(small), 4.0, 1e-4); // density kept: 2 kg/m² × 2 m²

    EXPECT_EQ(out.scene.joints[0].body_a, small.id);
    EXPECT_EQ(out.scene.forces[0].body, big.id);
    EXPECT_EQ(out.scene.points[0].body, small.id);
    // The piece has its own origin, so the stored local point has to change for the mark to stay
    // put in the scene. Comparing scene positions tests that without fixing the local numbers.
    const PlanePoint at = to_scene(small, out.scene.points[0].local);
    EXPECT_NEAR(at.x, 0.8, 1e-5);
    EXPECT_NEAR(at.y, 0.25, 1e-5);
}

TEST(CutEdit, ConcaveBodyFallsIntoEverySeparatePiece) {
    // A U of three unit squares wide at the bottom; a cut across both arms leaves three pieces.
    doc::PolygonShape u{{{-1.5f, -1},
                         {1.5f, -1},
                         {1.5f, 1},
                         {0.5f, 1},
                         {0.5f, 0},
                         {-0.5f, 0},
                         {-0.5f, 1},
                         {-1.5f, 1}}};
    doc::SceneModel scene = scene_of({body("U", u, 0, 0)});
    // The area is 3 for the base plus 1 per arm, 5 in all. At y = 0.5 the line crosses the outline
    // four times and frees a tip of 0.5 from each arm, leaving 4.
    EditOutcome out = edited(scene, R"({"cut":{"from":[-3,0.5],"to":[3,0.5]}})");
    ASSERT_EQ(out.scene.bodies.size(), 3u);
    double sum = 0;
    for (const doc::BodyModel& b : out.scene.bodies) {
        sum += area(b);
    }
    EXPECT_NEAR(sum, 5, 1e-5);
    EXPECT_NEAR(area(out.scene.bodies[0]), 4, 1e-5); // the base with the arms' feet
    EXPECT_EQ(out.scene.bodies[2].name, "U 3");
    EXPECT_EQ(out.made.size(), 2u);
}

TEST(CutEdit, OnlyBodiesCrossedRightThroughAreCut) {
    doc::BodyModel sensor = disc("Gate", 0.5f, 0, 0);
    sensor.type = doc::BodyType::Static;
    sensor.is_sensor = true;
    // At y = 0.1 the line runs through Left (x from −2.5 to −1.5) and the whole sensor, but stops
    // at x = 3 inside Right (2.5 to 3.5). Only Left splits, so three bodies become four.
    doc::SceneModel scene = scene_of({box("Left", 1, 1, -2, 0), sensor, box("Right", 1, 1, 3, 0)});
    // Through Left, over the fixed sensor and ending inside Right (one crossing of its outline).
    EditOutcome out = edited(scene, R"({"cut":{"from":[-4,0.1],"to":[3,0.1]}})");
    ASSERT_EQ(out.scene.bodies.size(), 4u);
    // A body that is not cut must keep its original kind of shape, not be rewritten as a polygon
    // outline.
    EXPECT_TRUE(std::holds_alternative<doc::CircleShape>(out.scene.bodies[1].shape));
    EXPECT_TRUE(std::holds_alternative<doc::RectangleShape>(out.scene.bodies[2].shape));
    EXPECT_EQ(out.scene.bodies[3].name, "Left 2");
}

TEST(CutEdit, CircleCutThroughItsCentreGivesTwoHalvesOfItsPolygon) {
    doc::SceneModel scene = scene_of({disc("Ball", 1)});
    // The halves are equal, so either may come first; the position check therefore uses the
    // absolute value of x.
    EditOutcome out = edited(scene, R"({"cut":{"from":[0,-2],"to":[0,2]}})");
    ASSERT_EQ(out.scene.bodies.size(), 2u);
    EXPECT_NEAR(area(out.scene.bodies[0]), ngon_area(1) / 2, 1e-5);
    EXPECT_NEAR(area(out.scene.bodies[1]), ngon_area(1) / 2, 1e-5);
    // A half disc's centroid lies 4r/3π from the cut (for the 48-gon, within 0.1 %).
    EXPECT_NEAR(std::fabs(out.scene.bodies[0].transform.position.x), 4 / (3 * std::numbers::pi),
                1e-3);
}

// ---- combine -------------------------------------------------------------------------------

TEST(CombineEdit, UnionOfOverlappingSquaresKeepsTheFirstAndMovesWhatHungOnTheOther) {
    doc::BodyModel top = box("Top", 4, 0.2f, 0, 3);
    top.type = doc::BodyType::Static;
    // A spans −0.5 to 0.5 and B spans 0 to 1, so they share 0.25 and the union covers 1.75.
    doc::SceneModel scene = scene_of({box("A", 1, 1, 0, 0), box("B", 1, 1, 0.5f, 0.5f), top});
    doc::JointModel spring;
    spring.id = "S";
    spring.body_a = "ID-B";
    spring.body_b = "ID-Top";
    spring.anchor_a = {0.9f, 0.9f};
    spring.anchor_b = {0.9f, 3};
    // Joins the two bodies being merged. After the union it would tie A to itself, so it has to
    // disappear, while the spring to Top moves from B to A.
    doc::JointModel between = spring;
    between.id = "AB";
    between.body_a = "ID-A";
    between.body_b = "ID-B";
    scene.joints = {spring, between};
    doc::BodyPoint mark{.id = "MARK", .name = "P", .body = "ID-A", .local = {-0.25f, -0.25f}};
    scene.points.push_back(mark);
    EditOutcome out = edited(scene, R"({"combine":{"op":"union","bodies":[0,1]}})");
    ASSERT_EQ(out.scene.bodies.size(), 2u);
    const doc::BodyModel& a = out.scene.bodies[0];
    EXPECT_EQ(a.id, "ID-A");
    EXPECT_EQ(out.scene.bodies[1].id, "ID-Top");
    EXPECT_NEAR(area(a), 1.75, 1e-5);
    ASSERT_TRUE(a.parts.has_value()); // an L-shaped outline is concave
    ASSERT_EQ(out.scene.joints.size(), 1u);
    EXPECT_EQ(out.scene.joints[0].id, "S");
    EXPECT_EQ(out.scene.joints[0].body_a, "ID-A");
    // The origin of A moves to the centroid of the union, (0.25, 0.25), so the mark's local value
    // must be rewritten to hold its scene position.
    const PlanePoint at = to_scene(a, out.scene.points[0].local);
    EXPECT_NEAR(at.x, -0.25, 1e-5);
    EXPECT_NEAR(at.y, -0.25, 1e-5);
}

TEST(CombineEdit, DiscLessASmallerDiscIsARingTheWorldBuilds) {
    // The hole reaches at most 0.1 + 0.5 = 0.6 from the centre, so it stays inside the disc. Order
    // counts for a difference: the first body is kept and the second is taken away.
    doc::SceneModel scene = scene_of({disc("Ring", 1), disc("Hole", 0.5f, 0.1f, 0)});
    EditOutcome out = edited(scene, R"({"combine":{"op":"difference","bodies":[0,1]}})");
    ASSERT_EQ(out.scene.bodies.size(), 1u);
    const doc::BodyModel& ring = out.scene.bodies[0];
    ASSERT_TRUE(ring.parts.has_value());
    EXPECT_NEAR(area(ring), ngon_area(1) - ngon_area(0.5), 1e-4);
    // The hole is off centre by 0.1 m, so the centroid moves the other way by 0.1·a/(A − a).
    const double a = ngon_area(0.5);
    // Both outlines have the same number of corners, so their areas scale with r² and a/(A − a) =
    // 0.25/0.75 = 1/3. The centroid lands near x = −0.0333.
    EXPECT_NEAR(ring.transform.position.x, -0.1 * a / (ngon_area(1) - a), 1e-4);
}

TEST(CombineEdit, RingCutAcrossFallsInTwoHalves) {
    doc::SceneModel scene = scene_of({disc("Ring", 1), disc("Hole", 0.5f)});
    EditOutcome ring = edited(scene, R"({"combine":{"op":"difference","bodies":[0,1]}})");
    // Four crossings: in and out of the outer edge and of the hole's.
    EditOutcome out = edited(ring.scene, R"({"cut":{"from":[-2,0.01],"to":[2,0.01]}})");
    ASSERT_EQ(out.scene.bodies.size(), 2u);
    const double whole = ngon_area(1) - ngon_area(0.5);
    EXPECT_NEAR(area(out.scene.bodies[0]) + area(out.scene.bodies[1]), whole, 1e-4);
    EXPECT_NEAR(area(out.scene.bodies[0]), area(out.scene.bodies[1]), 0.02 * whole);
    EXPECT_LT(out.scene.bodies[0].transform.position.y, -0.3); // the lower half is the larger
    EXPECT_GT(out.scene.bodies[1].transform.position.y, 0.3);
}

TEST(CombineEdit, IntersectionKeepsTheOverlap) {
    doc::SceneModel scene = scene_of({box("A", 2, 2, 0, 0), box("B", 2, 2, 1, 1)});
    // A spans −1 to 1 and B spans 0 to 2, so the overlap is the unit square centred on (0.5, 0.5).
    // It is convex, so no parts are needed.
    EditOutcome out = edited(scene, R"({"combine":{"op":"intersection","bodies":[0,1]}})");
    ASSERT_EQ(out.scene.bodies.size(), 1u);
    EXPECT_NEAR(area(out.scene.bodies[0]), 1, 1e-5);
    EXPECT_NEAR(out.scene.bodies[0].transform.position.x, 0.5, 1e-5);
    EXPECT_FALSE(out.scene.bodies[0].parts.has_value());
}

// ---- mirror --------------------------------------------------------------------------------

TEST(MirrorEdit, TurnedTriangleLandsOnItsReflection) {
    doc::PolygonShape tri{{{0, 0}, {1, 0}, {0, 0.5f}}};
    // Starts away from the origin and turned by 0.5, so that position, angle and local points all
    // have to be reflected for the result to fit.
    doc::BodyModel moving = body("T", tri, 2, 1, 0.5f);
    moving.velocity = {3, 0};
    moving.angular_velocity = 2;
    doc::SceneModel scene = scene_of({moving, box("Stay", 1, 1, 5, 0)});
    scene.points.push_back({.id = "P", .name = "P", .body = "ID-T", .local = {0.3f, 0.1f}});
    doc::JointModel rod;
    rod.id = "ROD";
    rod.body_a = "ID-T";
    rod.body_b = "ID-Stay";
    rod.anchor_a = {2.1f, 1.2f};
    rod.anchor_b = {5, 0};
    scene.joints.push_back(rod);
    // Across the line y = x: (x, y) → (y, x).
    EditOutcome out = edited(scene, R"({"mirror":{"bodies":[0],"a":[0,0],"b":[1,1]}})");
    // Points are compared in the scene, because the mirrored body may describe the same place with
    // other local coordinates and another angle.
    const PlanePoint mark = to_scene(scene.bodies[0], scene.points[0].local);
    const PlanePoint moved = to_scene(out.scene.bodies[0], out.scene.points[0].local);
    EXPECT_NEAR(moved.x, mark.y, 1e-5);
    EXPECT_NEAR(moved.y, mark.x, 1e-5);
    EXPECT_NEAR(out.scene.joints[0].anchor_a.x, 1.2, 1e-6);
    EXPECT_NEAR(out.scene.joints[0].anchor_a.y, 2.1, 1e-6);
    EXPECT_EQ(out.scene.joints[0].anchor_b.x, 5); // on the body left where it was
    EXPECT_NEAR(out.scene.bodies[0].velocity.x, 0, 1e-6);
    // The velocity is reflected like a direction, (3, 0) → (0, 3), while a reflection reverses the
    // sense of rotation, so the spin goes from 2 to −2.
    EXPECT_NEAR(out.scene.bodies[0].velocity.y, 3, 1e-6);
    EXPECT_EQ(out.scene.bodies[0].angular_velocity, -2);
    const auto before = body_outline(scene.bodies[0]);
    const auto after = body_outline(out.scene.bodies[0]);
    ASSERT_EQ(after.size(), 1u);
    // Looks for each reflected corner anywhere in the new ring, since the reflection may change
    // both the starting corner and the order.
    for (PlanePoint p : before[0].outer) {
        bool found = false;
        for (PlanePoint q : after[0].outer) {
            found = found || (std::fabs(q.x - p.y) < 1e-5 && std::fabs(q.y - p.x) < 1e-5);
        }
        EXPECT_TRUE(found) << p.x << ", " << p.y;
    }
    // A reflection alone turns a counter-clockwise ring clockwise, so the order of the corners
    // must be reversed as well.
    EXPECT_GT(signed_area(after[0].outer), 0); // still counter-clockwise
}

// ---- corners and polygons ------------------------------------------------------------------

TEST(RoundCornersEdit, RoundedBoxLosesTheCornersOutsideItsArcs) {
    doc::SceneModel scene = scene_of({box("Box", 2, 1)});
    EditOutcome out = edited(scene, R"({"roundCorners":{"body":0,"radius":0.25}})");
    const doc::BodyModel& b = out.scene.bodies[0];
    ASSERT_TRUE(std::holds_alternative<doc::PolygonShape>(b.shape));
    // A rounded rectangle, w·h − (4 − π)·r², less the segments between each arc and its six
    // chords of 15°: r²/2·(θ − sin θ) each.
    const double r2 = 0.25 * 0.25;
    const double theta = std::numbers::pi / 12;
    // The 24 is four corners of six chords each. With r = 0.25 the expected area is 2 − 0.05365 −
    // 0.00224 ≈ 1.9441.
    EXPECT_NEAR(area(b), 2 - (4 - std::numbers::pi) * r2 - 24 * r2 / 2 * (theta - std::sin(theta)),
                1e-5);
}

TEST(PolygonEdit, MakePolygonThenNewCorners) {
    doc::SceneModel scene = scene_of({box("Box", 2, 1)});
    EditOutcome out = edited(scene, R"({"makePolygon":0})");
    // Refers into `out`, so it must not be read after `out` is assigned again below.
    const auto& poly = std::get<doc::PolygonShape>(out.scene.bodies[0].shape);
    EXPECT_EQ(poly.vertices.size(), 4u);
    EXPECT_NEAR(area(out.scene.bodies[0]), 2, 1e-6);

    out =
        edited(out.scene, R"({"polygon":{"body":0,"vertices":[[0,0],[2,0],[2,2],[1,0.5],[0,2]]}})");
    // The corner at (1, 0.5) dents the 2 × 2 square by a triangle of base 2 and height 1.5, so 4 −
    // 1.5 = 2.5 remains. This also covers a concave outline.
    EXPECT_NEAR(area(out.scene.bodies[0]), 2.5, 1e-6);
}

TEST(AddShapeEdit, OutlineBecomesABodyAtItsCentroid) {
    doc::SceneModel scene = scene_of({});
    EditOutcome out = edited(
        scene, R"({"addShape":{"name":"L","points":[[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]]}})");
    ASSERT_EQ(out.scene.bodies.size(), 1u);
    const doc::BodyModel& b = out.scene.bodies[0];
    EXPECT_EQ(b.name, "L");
    ASSERT_EQ(out.made.size(), 1u);
    EXPECT_EQ(out.made[0], b.id);
    EXPECT_NEAR(area(b), 3, 1e-6);
    // The L is a 2 × 1 slab centred on (1, 0.5) plus a unit square centred on (0.5, 1.5), so x =
    // (2 · 1 + 0.5)/3 = 5/6, and y comes out the same.
    EXPECT_NEAR(b.transform.position.x, 5.0 / 6, 1e-6);
    EXPECT_NEAR(b.transform.position.y, 5.0 / 6, 1e-6);
}

TEST(AddShapeEdit, FreehandStrokeIsSimplifiedToItsTolerance) {
    // 400 points around a circle of 1 m, the stroke's end short of its start.
    std::string points;
    // The last point is k = 396, four steps of 0.9° before a full turn. That leaves a gap of about
    // 0.063 m which the edit has to accept and close.
    for (int k = 0; k < 397; ++k) {
        const double a = 2 * std::numbers::pi * k / 400;
        points += (k ? "," : "") + std::string("[") + std::to_string(std::cos(a)) + "," +
                  std::to_string(std::sin(a)) + "]";
    }
    EditOutcome out = edited(
        scene_of({}), R"({"addShape":{"name":"Blob","freehand":true,"tolerance":0.01,"points":[)" +
                          points + "]}}");
    ASSERT_EQ(out.scene.bodies.size(), 1u);
    const auto& poly = std::get<doc::PolygonShape>(out.scene.bodies[0].shape);
    // A chord that strays 0.01 from a unit circle spans about 16°, or some 22 corners. The bounds
    // of 8 and 40 leave the simplification room, but catch a stroke kept at 397 points or reduced
    // to a crude polygon.
    EXPECT_LT(poly.vertices.size(), 40u);
    EXPECT_GT(poly.vertices.size(), 8u);
    EXPECT_NEAR(area(out.scene.bodies[0]), std::numbers::pi, 0.1);
}

// ---- refusals ------------------------------------------------------------------------------

TEST(ShapeEdits, RefusalsNameTheirReason) {
    // The requests below address these by index: 0 Box, 1 Ball, 2 Far, 3 Big, and 4 for the
    // triangle added next, so 5 is the first index that does not exist. Big shares its centre with
    // Ball and covers it, so Ball less Big leaves nothing, while Far touches no other body.
    doc::SceneModel scene = scene_of({box("Box", 2, 1), disc("Ball", 0.5f, 5, 0),
                                      box("Far", 1, 1, 20, 0), disc("Big", 3, 5, 0)});
    scene.bodies.push_back(body("Tri", doc::PolygonShape{{{0, 0}, {1, 0}, {0, 1}}}, -5, 0));

    struct Case {
        const char* request;
        const char* message;
    };

    // Some rows sit close to a rule. A radius of 0.6 needs 1.2 m along the box's 1 m side. The cut
    // ending at (0, 0) enters the box without leaving it. The four-point outlines cross themselves
    // at (2/3, 2/3). The freehand stroke ends about 3.6 m from its start, too far to be closed.
    const Case cases[] = {
        {R"({"cut":{"from":[-5,5],"to":[-5,6]}})",
         "Η γραμμή δεν περνά πέρα για πέρα από κάποιο σώμα."},
        {R"({"cut":{"from":[0,-2],"to":[0,0]}})",
         "Η γραμμή δεν περνά πέρα για πέρα από κάποιο σώμα."},
        {R"({"cut":{"from":[0,-2],"to":[0.00005,-2]}})",
         "Η γραμμή δεν περνά πέρα για πέρα από κάποιο σώμα."},
        {R"({"combine":{"op":"union","bodies":[0]}})", "Διάλεξε τουλάχιστον δύο σώματα."},
        {R"({"combine":{"op":"union","bodies":[0,0]}})", "Διάλεξε τουλάχιστον δύο σώματα."},
        {R"({"combine":{"op":"merge","bodies":[0,1]}})", "Άγνωστη πράξη: merge"},
        {R"({"combine":{"op":"union","bodies":[0,9]}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"combine":{"op":"union","bodies":[-1,0]}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"combine":{"op":"intersection","bodies":[0,2]}})", "Τα σώματα δεν επικαλύπτονται."},
        {R"({"combine":{"op":"difference","bodies":[1,3]}})", "Δεν μένει τίποτα από το σώμα."},
        {R"({"mirror":{"bodies":[0],"a":[1,1],"b":[1,1.0000005]}})",
         "Σύρε τη γραμμή του καθρέφτη."},
        {R"({"mirror":{"bodies":[5],"a":[0,0],"b":[0,1]}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"roundCorners":{"body":1,"radius":0.1}})", "Ο κύκλος δεν έχει γωνίες."},
        {R"({"roundCorners":{"body":0,"radius":"big"}})", "Η ακτίνα πρέπει να είναι αριθμός."},
        {R"({"roundCorners":{"body":0}})", "Η ακτίνα πρέπει να είναι αριθμός."},
        {R"({"roundCorners":{"body":0,"radius":0}})", "Η ακτίνα πρέπει να είναι πάνω από μηδέν."},
        {R"({"roundCorners":{"body":0,"radius":-1}})", "Η ακτίνα πρέπει να είναι πάνω από μηδέν."},
        {R"({"roundCorners":{"body":0,"radius":0.01}})",
         "Η ακτίνα πρέπει να είναι τουλάχιστον 0,02 m."},
        {R"({"roundCorners":{"body":0,"radius":0.6}})",
         "Οι γωνίες είναι πολύ κοντά για τόση ακτίνα."},
        {R"({"roundCorners":{"body":7,"radius":0.1}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"polygon":{"body":0,"vertices":[[0,0],[1,0],[0,1]]}})", "Το σώμα δεν είναι πολύγωνο."},
        {R"({"polygon":{"body":4,"vertices":[[0,0],[1,0]]}})",
         "Ένα πολύγωνο έχει από 3 έως 64 γωνίες."},
        {R"({"polygon":{"body":4,"vertices":[[0,0],[2,2],[2,0],[0,1]]}})",
         "Οι πλευρές δεν πρέπει να τέμνονται."},
        {R"({"makePolygon":1})", "Μόνο ένα κουτί γίνεται πολύγωνο."},
        {R"({"makePolygon":4})", "Μόνο ένα κουτί γίνεται πολύγωνο."},
        {R"({"makePolygon":5})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"addShape":{"name":"S","points":[[0,0],[1,0]]}})",
         "A shape needs three corners or more."},
        {R"({"addShape":{"name":"S","points":[[0,0],[2,2],[2,0],[0,1]]}})",
         "The sides of the shape must not cross."},
        {R"({"addShape":{"name":"S","points":[[0,0],[1,0],[2,0]]}})", "Draw a closed outline."},
        {R"({"addShape":{"name":"S","freehand":true,"points":[[0,0],[1,0],[1,1],[2,1],[2,3]]}})",
         "Draw a closed outline."},
        {R"({"addShape":{"name":"Box","points":[[0,0],[1,0],[0,1]]}})",
         "A body named 'Box' already exists."},
        {R"({"addShape":{"name":"","points":[[0,0],[1,0],[0,1]]}})", "A body needs a name."},
    };
    Lab lab = lab_of(scene);
    // The written form is compared once after all the cases, which share this Lab, so a refusal
    // that changed anything in the scene would show up there.
    const std::string before = doc::write_scene(lab.scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        auto out = apply_edit(c.request, lab);
        // ASSERT ends the test at the first request that is wrongly accepted, because error() may
        // only be read from a failed result.
        ASSERT_FALSE(out);
        EXPECT_EQ(out.error().code, ErrorCode::Refused);
        EXPECT_EQ(out.error().message, c.message);
    }
    EXPECT_EQ(doc::write_scene(lab.scene()), before);
}

TEST(ShapeEdits, PayloadsOfTheWrongShapeFailWithTheReadersDescription) {
    Lab lab = lab_of(scene_of({box("Box", 2, 1)}));
    // These fail while the payload is being read, before any rule about shapes applies: a point
    // with one number, text as a coordinate, a coordinate of 1e30, a fractional index, a number in
    // place of a list. A missing name belongs here, whereas an empty name, or a radius given as
    // text, is Refused in the table above.
    const char* cases[] = {
        R"({"cut":{"from":[0],"to":[1,1]}})",
        R"({"cut":{"from":[0,"a"],"to":[1,1]}})",
        R"({"cut":{"from":[0,1e30],"to":[1,1]}})",
        R"({"combine":{"op":"union","bodies":[0,1.5]}})",
        R"({"mirror":{"bodies":0,"a":[0,0],"b":[0,1]}})",
        R"({"makePolygon":"0"})",
        R"({"addShape":{"points":[[0,0],[1,0],[0,1]]}})",
    };
    for (const char* request : cases) {
        SCOPED_TRACE(request);
        auto out = apply_edit(request, lab);
        ASSERT_FALSE(out);
        EXPECT_EQ(out.error().code, ErrorCode::Unreadable);
        // Only the presence of a message is required, so the reader's wording can change without
        // touching this test.
        EXPECT_FALSE(out.error().message.empty());
    }
}

} // namespace
} // namespace vt::editing
