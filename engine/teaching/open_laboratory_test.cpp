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
