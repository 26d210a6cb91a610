#include "teaching/open_laboratory.h"

#include "teaching/library/template_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace vt::teaching {
namespace {

std::int64_t template_index(std::string_view name) {
    const auto list = scene_templates();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const SceneTemplate& t) { return t.name == name; });
    EXPECT_NE(it, list.end()) << name;
    return it - list.begin();
}

const BodySnapshot& start_of(const Lab& lab, std::string_view name) {
    const auto& bodies = lab.scene().bodies;
    auto it = std::find_if(bodies.begin(), bodies.end(),
                           [&](const doc::BodyModel& b) { return b.name == name; });
    EXPECT_NE(it, bodies.end()) << name;
    return lab.history().front().bodies[static_cast<std::size_t>(it - bodies.begin())];
}

TEST(OpenLaboratory, OpeningATemplateBuildsItsWorldOnce) {
    // Opening or starting over any built template builds one world, whether its bodies start
    // in free flight or touch and are held.
    OpenLaboratory open;
    const auto list = scene_templates();
    int opened = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].content == nullptr) {
            continue;
        }
        SCOPED_TRACE(list[i].name);
        const std::size_t before = open.lab().worlds_built();
        if (!open.open_template(static_cast<std::int64_t>(i)).ok()) {
            continue;
        }
        ++opened;
        EXPECT_EQ(open.lab().worlds_built(), before + 1);
        ASSERT_TRUE(open.lab().reset().ok());
        EXPECT_EQ(open.lab().worlds_built(), before + 2);
    }
    EXPECT_GT(opened, 0);

    // A ball let go in the air reads g in its first frame; a block resting on a table shows
    // what the table pushes with.
    ASSERT_TRUE(open.open_template(template_index("Ball Drop")).ok());
    const BodySnapshot& ball = start_of(open.lab(), "Ball");
    EXPECT_NEAR(ball.acceleration.y, -9.81, 1e-3);
    EXPECT_NEAR(ball.acceleration.x, 0, 1e-6);
    ASSERT_TRUE(open.open_template(template_index("Block on a Table")).ok());
    const BodySnapshot& block = start_of(open.lab(), "Block");
    const double weight = 2 * 9.81;
    EXPECT_NEAR(block.support_normal_force.y, weight, 0.05 * weight);
}

TEST(OpenLaboratory, EveryInstallStartsTheRunPartsOver) {
    OpenLaboratory open;
    open.translations().set(R"({"Ball Drop":"Ελεύθερη πτώση"})");
    ASSERT_TRUE(open.open_template(template_index("Ball Drop")).ok());
    EXPECT_EQ(open.lab().scene().metadata.title, "Ελεύθερη πτώση");
    open.lab().step(60);
    EXPECT_EQ(open.reference_energy().reference(0.5, 10), 10) << "the first evaluation is kept";
    EXPECT_EQ(open.reference_energy().reference(0.6, 8), 10);
    open.latch_display().as_recorded = true;

    ASSERT_TRUE(open.lab().reset().ok());
    EXPECT_FALSE(open.reference_energy().kept());
    ASSERT_TRUE(open.open_template(template_index("Inclined Plane")).ok());
    EXPECT_FALSE(open.reference_energy().kept());
    // The user's settings are no part of a run.
    EXPECT_TRUE(open.latch_display().as_recorded);
    EXPECT_FALSE(open.translations().empty());
}

} // namespace
} // namespace vt::teaching
