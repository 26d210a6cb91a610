/*
 * Checks the shared helpers directly, without an edit request: index reading, free names, and
 * outlines with their boxes.
 */
#include "editing/edit_targets.h"

#include "document/scene_io.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::editing {
namespace {

TEST(EditTargets, IndicesNameOnlyWholePositionsInTheList) {
    struct Case {
        const char* json;
        bool found;
    };

    // The list has three places, so 2 is the last good index. 2.0 is whole and counts, while 1e300
    // must be refused before any cast to an integer.
    const Case cases[] = {{"0", true},      {"2", true},      {"2.0", true},
                          {"3", false},     {"-1", false},    {"1.5", false},
                          {"1e300", false}, {"\"1\"", false}, {"null", false}};
    for (const Case& c : cases) {
        rapidjson::Document index;
        index.Parse(c.json);
        auto at = index_in(index, 3, "none");
        EXPECT_EQ(static_cast<bool>(at), c.found) << c.json;
        if (!c.found) {
            EXPECT_EQ(at.error().message, "none");
        }
    }
}

TEST(EditTargets, UniqueNamesCountOnFromTwo) {
    doc::SceneModel scene = doc::new_scene(doc::Date{});
    EXPECT_EQ(unique_body_name(scene, "Ball"), "Ball");
    for (const char* name : {"Ball", "Ball 2"}) {
        doc::BodyModel b;
        b.name = name;
        scene.bodies.push_back(b);
    }
    // "Ball" and "Ball 2" are both taken, so the count goes on to 3.
    EXPECT_EQ(unique_body_name(scene, "Ball"), "Ball 3");
}

TEST(EditTargets, OutlinesArePlacedByTheTransformAndTheParts) {
    doc::BodyModel box;
    box.shape = doc::RectangleShape{2, 1};
    box.transform = {{10, 0}, static_cast<float>(std::acos(-1.0) / 2)};
    // A quarter turn swaps the half sizes 1 and 0.5: the box reaches from 10 - 0.5 = 9.5 in x and
    // up to 1 in y.
    const Bounds turned = bounds_of(outline_points(box));
    EXPECT_NEAR(turned.low.x, 9.5, 1e-5);
    EXPECT_NEAR(turned.high.y, 1, 1e-5);

    doc::BodyModel pair;
    pair.transform.position = {1, 1};
    pair.parts = std::vector<doc::BodyPart>{{doc::CircleShape{0.5f}, {-1, 0}, 0},
                                            {doc::CircleShape{0.5f}, {1, 0}, 0}};
    // Two circles of 48 corners each. Their centres lie at x = 1 - 1 = 0 and 1 + 1 = 2, so with
    // radius 0.5 the box runs from -0.5 to 2.5.
    EXPECT_EQ(outline_points(pair).size(), 96u);
    const Bounds both = bounds_of(outline_points(pair));
    EXPECT_NEAR(both.low.x, -0.5, 1e-5);
    EXPECT_NEAR(both.high.x, 2.5, 1e-5);
}

} // namespace
} // namespace vt::editing
