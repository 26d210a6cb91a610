/*
 * Loads small scenes into a RigidBodyAdapter and checks which start problems find_setup_issues
 * reports, in which words and with which numbers. The helpers build a fixed point with a ball
 * below it, joined by a rod or rope whose length is set apart from the distance of its ends. No
 * sub-step is asked for before the issues are read, except in the last test, which goes through a
 * Lab and its JSON text to show that running does not change the answer.
 */
#include "core/setup_issues.h"

#include "core/lab.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using namespace world_testing;

doc::BodyModel fixed_point(std::string id, float x, float y) {
    return body(std::move(id), doc::CircleShape{0.05f}, x, y, doc::BodyType::Static);
}

// Sets the rest length independently of the anchors, so the two can disagree: anchors 1.2 m apart
// with a length of 0.8 make a rope too short.
doc::JointModel line(std::string id, doc::JointType type, doc::Vector2 top, doc::Vector2 bob,
                     float length) {
    doc::JointModel j = joint(std::move(id), type, "Pivot", "Bob", top, bob);
    j.rest_length = length;
    return j;
}

// Pivot is body 0 and Bob body 1, the indices the tests expect. bob_y has to match the joint's
// lower anchor for the anchor to sit at the ball's centre.
doc::SceneModel hanging(doc::JointModel j, float bob_y) {
    return scene({fixed_point("Pivot", 0, 0), ball("Bob", 0, bob_y)}, {std::move(j)});
}

doc::SceneModel scaled(doc::SceneModel s, double length_m) {
    s.world_settings.unit_scale = doc::UnitScale{length_m, 1, 1};
    return s;
}

// The issues hold their own strings and numbers, so they stay valid after the local adapter is
// gone.
std::vector<SetupIssue> issues_of(const doc::SceneModel& s) {
    RigidBodyAdapter adapter;
    EXPECT_TRUE(adapter.load(s).ok());
    return find_setup_issues(*adapter.records(), adapter.units());
}

TEST(SetupIssues, NamesEachKindWithItsLengths) {
    // Left spans x from -0.5 to 0.5 and Right from 0.25 to 1.25, so they share 0.25 m.
    doc::BodyModel left = body("Left", doc::RectangleShape{1, 1}, 0, 0.5f);
    doc::BodyModel right = body("Right", doc::RectangleShape{1, 1}, 0.75f, 0.5f);

    struct Case {
        std::string_view name;
        doc::SceneModel scene;
        std::string_view message;
    };

    const Case cases[] = {
        {"rope too short",
         hanging(line("R", doc::JointType::Rope, {0, 0}, {0, -1.2f}, 0.8f), -1.2f),
         "Rope R is 0.800 m long but its ends are 1.20 m apart"},
        {"rod too long", hanging(line("D", doc::JointType::Distance, {0, 0}, {0, -1}, 1.5f), -1),
         "Rod D is 1.50 m long but its ends are 1.00 m apart"},
        {"rod too short", hanging(line("D", doc::JointType::Distance, {0, 0}, {0, -1}, 0.5f), -1),
         "Rod D is 0.500 m long but its ends are 1.00 m apart"},
        // Lengths go back to the document's metres from the world's kilometres.
        {"rope of a kilometre scene",
         scaled(hanging(line("R", doc::JointType::Rope, {0, 0}, {0, -1200}, 800), -1200), 1000),
         "Rope R is 800.0 m long but its ends are 1200.0 m apart"},
        {"overlap", scene({ground(), left, right}), "Left starts 0.250 m inside Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto issues = issues_of(c.scene);
        // Exactly one issue also means that a box standing on the ground, or a ball on its pivot's
        // rope, is not reported besides.
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].message, c.message);
    }
}

TEST(SetupIssues, ReportsTheNumbersAlongsideTheMessage) {
    auto rope = issues_of(
        scaled(hanging(line("R", doc::JointType::Rope, {0, 0}, {0, -1200}, 800), -1200), 1000));
    ASSERT_EQ(rope.size(), 1u);
    EXPECT_EQ(rope[0].kind, SetupIssueKind::Rope);
    EXPECT_EQ(rope[0].bodies, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(rope[0].names, (std::vector<std::string>{"Pivot", "Bob"}));
    EXPECT_EQ(rope[0].joint, std::optional<std::string>("R"));
    // The scene's floats pass through kilometres and back, so the lengths are compared with a
    // tolerance.
    EXPECT_NEAR(*rope[0].length, 800, 1e-3);
    EXPECT_NEAR(*rope[0].separation, 1200, 1e-3);
    EXPECT_FALSE(rope[0].depth);

    doc::BodyModel left = body("Left", doc::RectangleShape{1, 1}, 0, 0.5f);
    doc::BodyModel right = body("Right", doc::RectangleShape{1, 1}, 0.75f, 0.5f);
    auto overlap = issues_of(scene({ground(), left, right}));
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_EQ(overlap[0].kind, SetupIssueKind::Overlap);
    // The ground takes index 0, which makes the boxes 1 and 2.
    EXPECT_EQ(overlap[0].bodies, (std::vector<std::size_t>{1, 2}));
    EXPECT_NEAR(*overlap[0].depth, 0.25, 1e-4);
}

TEST(SetupIssues, SoundStartsHaveNone) {
    doc::BodyModel resting = body("Box", doc::RectangleShape{1, 1}, 0, 0.5f);
    // Sensor spans x from 0 to 1 and would be 0.5 m inside Box if sensors counted.
    doc::BodyModel sensor = body("Sensor", doc::RectangleShape{1, 1}, 0.5f, 0.5f);
    sensor.is_sensor = true;
    doc::BodyModel wheel = ball("Wheel", 0.4f, 0.5f, 0.3f);
    doc::BodyModel apart = body("Apart", doc::RectangleShape{1, 1}, 4, 0.5f);
    // Through begins at x = 4 while Apart ends at 4.5; only the switched-off contact with moving
    // bodies keeps this from being an overlap.
    doc::BodyModel through = body("Through", doc::RectangleShape{1, 1}, 4.5f, 0.5f);
    through.collides_with_moving = false;

    struct Case {
        std::string_view name;
        doc::SceneModel scene;
    };

    const Case cases[] = {
        {"resting on the ground", scene({ground(), resting})},
        {"a sensor inside a body", scene({ground(), resting, sensor})},
        {"a wheel pinned inside its body",
         scene({ground(), resting, wheel},
               {joint("P", doc::JointType::Revolute, "Box", "Wheel", {0.4f, 0.5f}, {0.4f, 0.5f})})},
        {"a body that passes through moving ones", scene({ground(), apart, through})},
        {"a rope of its ends' distance",
         hanging(joint("R", doc::JointType::Rope, "Pivot", "Bob", {0, 0}, {0, -1}), -1)},
        {"a slack rope", hanging(line("R", doc::JointType::Rope, {0, 0}, {0, -1}, 1.5f), -1)},
    };
    // The slack rope, 1.5 m over a distance of 1 m, is fine, whereas a rod of that length is an
    // issue: a rope only limits the distance from above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(issues_of(c.scene).empty());
    }
}

TEST(SetupIssues, DescribedAsTheStartStateEvenAfterRunning) {
    Lab lab(doc::new_scene(doc::Date{0}));
    EXPECT_EQ(describe_setup_issues(lab), "[]");
    ASSERT_TRUE(
        lab.install(hanging(line("R", doc::JointType::Rope, {0, 0}, {0, -1.2f}, 0.8f), -1.2f))
            .ok());
    // Sixty frames give the short rope time to pull Bob up, so a report taken from the current
    // positions would no longer say 1.20 m.
    lab.step(60);
    EXPECT_EQ(describe_setup_issues(lab),
              R"([{"bodies":[0,1],"joint":"R","kind":"rope","length":0.8,)"
              R"("message":"Rope R is 0.800 m long but its ends are 1.20 m apart",)"
              R"("names":["Pivot","Bob"],"separation":1.2}])");
}

} // namespace
} // namespace vt
