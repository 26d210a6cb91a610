/*
 * Checks the force lists and their JSON on a small scene of ground, box and anchor, with readings
 * written by hand into a copied frame. Each test builds its own Lab; those that need forces
 * install the scene first, because the copied frame comes from the installed scene. The list tests
 * hand the frame straight to frame_forces, while the JSON test records it in the Lab and selects
 * it by time.
 */
#include "core/arrows.h"

#include "core/lab.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using namespace world_testing;

// A 1 m box of 2 kg standing on the ground, hung from a fixed anchor by a spring.
doc::SceneModel box_on_spring() {
    // The centre at 0.5 puts the lower face of the 1 m box at height 0. Its area of 1 m² times
    // density 2 makes the 2 kg used in the expected weight.
    doc::BodyModel box = body("Box", doc::RectangleShape{1, 1}, 0, 0.5f);
    box.material.density = 2;
    doc::BodyModel anchor = body("Anchor", doc::CircleShape{0.05f}, 0, 3, doc::BodyType::Static);
    // The order fixes the indices used below: ground 0, box 1, anchor 2. The spring's second end
    // sits on the box's top face, at (0, 1).
    return scene({ground(), box, anchor},
                 {joint("S", doc::JointType::Spring, "Anchor", "Box", {0, 3}, {0, 1})});
}

// The frame's readings are set by hand, so that every arrow has a value known in advance.
PhysicsSnapshot hand_made_frame(const Lab& lab) {
    PhysicsSnapshot frame = *lab.snapshot();
    frame.timestamp = frame.physics_time = 0.5;
    BodySnapshot& box = frame.bodies[1];
    box.world_center = {0, 0.5f};
    box.acceleration = {0.5f, 0};
    box.support_normal_force = {0, 15.5f};
    box.support_traction_force = {-1, 0};
    // The contact repeats the summed support forces but acts at x = 0.25, off the centre, so a
    // test can tell which of the two was used.
    box.contacts = {{"Ground", {0, 15.5f}, {-1, 0}, Vector2{0.25f, 0}}};
    box.applied_force = {1.5f, 0};
    // Given for the anchor, which is body A; the box is body B and gets (0, 4).
    frame.joints[0].force_on_a = Vector2{0, -4};
    return frame;
}

TEST(FrameForces, ListsEachSourceInDrawingOrder) {
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(box_on_spring()).ok());
    const PhysicsSnapshot frame = hand_made_frame(lab);
    const auto forces = frame_forces(lab, frame);
    ASSERT_EQ(forces.size(), 3u);
    EXPECT_TRUE(forces[0].empty()) << "the ground does not move";
    EXPECT_TRUE(forces[2].empty()) << "the anchor does not move";

    struct Expected {
        std::string_view kind, symbol;
        Vector2 point, force;
    };

    // The contact's forces act where it touches; the spring pulls B at B's anchor, opposite to
    // its pull on A.
    const Expected expected[] = {
        {"weight", "Fg", {0, 0.5f}, {0, -9.81f * 2}}, {"normal", "N", {0.25f, 0}, {0, 15.5f}},
        {"friction", "T", {0.25f, 0}, {-1, 0}},       {"applied", "F", {0, 0.5f}, {1.5f, 0}},
        {"connection:spring", "Fs", {0, 1}, {0, 4}},
    };
    // Stops the test on a wrong count, since the loop would otherwise index past the end of the
    // list.
    ASSERT_EQ(forces[1].size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].kind);
        const BodyForce& f = forces[1][i];
        EXPECT_EQ(f.kind, expected[i].kind);
        EXPECT_EQ(f.symbol, expected[i].symbol);
        EXPECT_EQ(f.point, expected[i].point);
        EXPECT_FLOAT_EQ(f.force.x, expected[i].force.x);
        EXPECT_FLOAT_EQ(f.force.y, expected[i].force.y);
    }
    // The spring is the scene's single connection, so its document index is 0.
    EXPECT_EQ(forces[1][4].connection, std::optional<std::size_t>{0});
}

TEST(FrameForces, LeavesOutWhatIsNotThere) {
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(box_on_spring()).ok());
    PhysicsSnapshot frame = hand_made_frame(lab);
    // A tenth of the 1e-9 N threshold, so it is dropped although it is not zero.
    frame.bodies[1].applied_force = {1e-10f, 0};
    frame.broken_joints.insert("S");
    const auto forces = frame_forces(lab, frame);
    for (const BodyForce& f : forces[1]) {
        EXPECT_NE(f.kind, "applied") << "a push of 1e-10 N is no push";
        EXPECT_NE(f.kind, "connection:spring") << "a broken spring pulls no more";
    }
    // Done after the loop: with the box removed its list is empty, and the checks above would pass
    // without testing anything.
    frame.removed_bodies.insert("Box");
    EXPECT_TRUE(frame_forces(lab, frame)[1].empty());
}

TEST(Arrows, DescribesTheShownFrame) {
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(box_on_spring()).ok());
    lab.record_frame(hand_made_frame(lab));
    // The time equals the timestamp set in the hand-made frame, which makes that frame the shown
    // one.
    lab.review(0.5);
    // The recorded frame keeps only the summed support forces, drawn at the centre of mass.
    EXPECT_EQ(describe_arrows(lab, false), R"([{"acceleration":[0.5,0],"body":1,"net":[1,0]}])");
    // Negating the spring's (0, -4) gives an x of -0; the expected text has a plain 0.
    EXPECT_EQ(describe_arrows(lab, true),
              R"([{"acceleration":[0.5,0],"body":1,"forces":[)"
              R"({"kind":"weight","point":[0,0.5],"symbol":"Fg","x":0,"y":-19.62},)"
              R"({"kind":"normal","point":[0,0.5],"symbol":"N","x":0,"y":15.5},)"
              R"({"kind":"friction","point":[0,0.5],"symbol":"T","x":-1,"y":0},)"
              R"({"kind":"applied","point":[0,0.5],"symbol":"F","x":1.5,"y":0},)"
              R"({"kind":"connection:spring","point":[0,1],"symbol":"Fs","x":0,"y":4}],)"
              R"("net":[1,0]}])");
}

TEST(Arrows, EmptyWithoutAFrame) {
    Lab lab(doc::new_scene(doc::Date{0}));
    EXPECT_EQ(describe_arrows(lab, true), "[]");
}

} // namespace
} // namespace vt
