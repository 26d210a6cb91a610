/*
 * Checks the array against a scene of two bodies and a rope whose values are worked out by hand,
 * then checks which slots turn to NaN once a body is removed, a rope breaks or an install fails.
 * Slots are addressed by number, so a change of layout must be made here too.
 */
#include "core/frame_state.h"

#include "core/lab.h"
#include "document/scene_io.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

// Density stays at its default, which the expected energies take as 1.
doc::BodyModel ball(std::string id) {
    doc::BodyModel b;
    b.id = std::move(id);
    b.shape = doc::CircleShape{0.5f};
    return b;
}

// A rests at the origin and adds no energy. B's six values all differ, so two swapped slots would
// show.
doc::SceneModel two_bodies_one_rope() {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    s.bodies.push_back(ball("A"));
    s.bodies.push_back(ball("B"));
    s.bodies[1].transform.position = {3, 4};
    s.bodies[1].velocity = {1, -2};
    s.bodies[1].angular_velocity = 0.5f;
    doc::JointModel rope;
    rope.id = std::string("R");
    rope.type = doc::JointType::Rope;
    rope.body_a = std::string("A");
    rope.body_b = std::string("B");
    rope.anchor_a = {0, 1};
    rope.anchor_b = {3, 4.5f};
    s.joints.push_back(rope);
    return s;
}

TEST(FrameState, LaysOutBodiesThenConnections) {
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(two_bodies_one_rope()).ok());
    std::vector<double> state;
    fill_frame_state(lab, state);
    ASSERT_EQ(state.size(), 6u + 12u + 4u);
    EXPECT_EQ(state[0], 0);
    // Energies of the frame: B moves at (1, −2) and spins at 0.5 rad/s, 4 m above A.
    const double m = 3.14159265 * 0.25; // density 1 × π·0.5²
    const double inertia = 0.5 * m * 0.25;
    // B has v² = 1 + 4 = 5 and ω² = 0.25, which gives about 1.976 J.
    EXPECT_NEAR(state[1], 0.5 * m * 5 + 0.5 * inertia * 0.25, 1e-4);
    EXPECT_NEAR(state[2], m * 9.81 * 4, 1e-3);
    EXPECT_DOUBLE_EQ(state[3], state[1] + state[2]);
    EXPECT_EQ(state[4], 2);
    EXPECT_EQ(state[5], 1);
    const double body_b[] = {3, 4, 0, 1, -2, 0.5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(state[12 + i], body_b[i]) << i;
    }
    const double rope[] = {0, 1, 3, 4.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(state[18 + i], rope[i]) << i;
    }
}

TEST(FrameState, NoValueWhereTheRunHasNone) {
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(two_bodies_one_rope()).ok());
    // The copy still lists A and the rope among its bodies and joints. Only the two sets mark them
    // as gone, so the NaNs below come from those lookups.
    PhysicsSnapshot later = *lab.snapshot();
    later.timestamp = later.physics_time = 0.5;
    later.broken_joints.insert("R");
    later.removed_bodies.insert("A");
    lab.record_frame(later);
    lab.review(0.5);
    std::vector<double> state;
    fill_frame_state(lab, state);
    EXPECT_EQ(state[0], 0.5);
    EXPECT_TRUE(std::isnan(state[6]));
    // B keeps its own slots and does not move up into A's.
    EXPECT_EQ(state[12], 3);
    for (int i = 18; i < 22; ++i) {
        EXPECT_TRUE(std::isnan(state[i])) << i;
    }

    // A document whose world was not built has no frame: only the counts are set.
    doc::SceneModel broken = two_bodies_one_rope();
    // No body has the id C, so the install fails.
    broken.joints[0].body_b = std::string("C");
    ASSERT_FALSE(lab.install(broken).ok());
    // The vector still holds the reviewed frame's numbers, so this call also shows that they are
    // cleared.
    fill_frame_state(lab, state);
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (i == 4 || i == 5) {
            continue;
        }
        EXPECT_TRUE(std::isnan(state[i])) << i;
    }
    EXPECT_EQ(state[4], 2);
}

} // namespace
} // namespace vt
