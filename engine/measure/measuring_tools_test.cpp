#include "measure/measuring_tools.h"

#include "measure/strobe.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <numbers>
#include <string>

namespace vt {
namespace {

// The first ruler's member `key` ([x, y] or [start attached, end attached]) of a reading.
std::pair<double, double> first_ruler(const std::string& json, const char* key) {
    rapidjson::Document d;
    d.Parse(json.c_str());
    const rapidjson::Value& v = d["rulers"][0][key];
    if (v[0].IsBool()) {
        return {v[0].GetBool() ? 1 : 0, v[1].GetBool() ? 1 : 0};
    }
    return {v[0].GetDouble(), v[1].GetDouble()};
}

// A scene of one box at (2, 1), turned a quarter turn.
doc::SceneModel turned_box() {
    doc::SceneModel scene;
    doc::BodyModel box;
    box.id = "BOX";
    box.name = "Box";
    box.shape = doc::RectangleShape{1, 1};
    box.transform = {{2, 1}, static_cast<float>(std::numbers::pi / 2)};
    scene.bodies.push_back(box);
    return scene;
}

TEST(MeasuringTools, AnEndLaidOnATurnedBodyIsKeptInItsAxesAndReadsBackWhereItWasLaid) {
    doc::SceneModel scene = turned_box();
    const std::vector<BodyPose> poses = body_poses(scene, nullptr);
    auto tools = edit_measuring_tools(
        scene, poses, R"({"ruler": [{"point": [2, 3], "body": 0}, {"point": [5, 1]}]})");
    ASSERT_TRUE(tools) << tools.error().message;
    ASSERT_EQ(tools->rulers.size(), 1u);
    const doc::RulerMeasurement& r = tools->rulers[0];
    // Two metres above the box's origin is two metres along its own -x axis after the turn.
    EXPECT_NEAR(r.start_point.x, 2, 1e-6);
    EXPECT_NEAR(r.start_point.y, 0, 1e-6);
    EXPECT_EQ(r.start_body, "BOX");
    EXPECT_FALSE(r.end_body);

    scene.rulers = tools->rulers;
    const std::string read = measures_json(scene, poses);
    EXPECT_NEAR(first_ruler(read, "start").first, 2, 1e-6) << read;
    EXPECT_NEAR(first_ruler(read, "start").second, 3, 1e-6) << read;
    EXPECT_EQ(first_ruler(read, "fixed"), std::make_pair(1.0, 0.0)) << read;

    // Given fewer numbers than bodies, or a pose with a null, the box stays where it is.
    for (const char* text : {"[5, 5]", "[5, null, 0]", "{}", "not json"}) {
        std::vector<BodyPose> given = poses;
        take_poses(text, given);
        EXPECT_EQ(given[0].x, 2) << text;
    }
    std::vector<BodyPose> moved = poses;
    take_poses("[0, 0, 0]", moved);
    EXPECT_NEAR(first_ruler(measures_json(scene, moved), "start").first, 2, 1e-6);
    EXPECT_NEAR(first_ruler(measures_json(scene, moved), "start").second, 0, 1e-6);
}

TEST(MeasuringTools, ABodyTheSceneNoLongerHasLeavesItsStoredPoint) {
    doc::SceneModel scene = turned_box();
    doc::RulerMeasurement r;
    r.id = "R";
    r.label = "h";
    r.start_point = {1, 1};
    r.start_body = "GONE";
    r.end_point = {1, 4};
    scene.rulers.push_back(r);
    const std::string read = measures_json(scene, body_poses(scene, nullptr));
    EXPECT_EQ(first_ruler(read, "fixed"), std::make_pair(0.0, 0.0)) << read;
    EXPECT_EQ(first_ruler(read, "start"), std::make_pair(1.0, 1.0)) << read;
}

// Samples of a body moving along x at 1 m/s, taken at uneven times.
std::vector<BodyTraceSample> uneven(std::initializer_list<double> times) {
    std::vector<BodyTraceSample> samples;
    for (double t : times) {
        BodyTraceSample s;
        s.t = t;
        s.position = {static_cast<float>(t), 0};
        samples.push_back(s);
    }
    return samples;
}

TEST(Strobe, EachImageIsTheFirstSampleAtOrAfterAMultipleOfTheInterval) {
    // Samples at 0.05, 0.12, 0.19, 0.26 …: the thresholds are 0.1, 0.2, 0.3 …
    const auto samples = uneven({0.05, 0.12, 0.19, 0.26, 0.33, 0.40, 0.47, 0.54});
    const auto images = strobe_images(samples, {}, 0.1, std::nullopt);
    ASSERT_EQ(images.size(), 5u);
    const double expected[] = {0.12, 0.26, 0.33, 0.40, 0.54};
    for (std::size_t i = 0; i < images.size(); ++i) {
        EXPECT_NEAR(images[i].x, expected[i], 1e-6) << i;
    }
    // A sample a hair before a threshold still counts as at it.
    EXPECT_EQ(strobe_images(uneven({0, 0.1 - 1e-12, 0.2}), {}, 0.1, std::nullopt).size(), 3u);
    // Reviewing at 0.3 s ends the picture there.
    EXPECT_EQ(strobe_images(samples, {}, 0.1, 0.3).size(), 2u);
}

TEST(Strobe, TheIntervalFallsBackToATenthOfTheTimeUnit) {
    EXPECT_EQ(strobe_interval(0.25, 1), 0.25);
    EXPECT_EQ(strobe_interval(0, 1), 0.1);
    EXPECT_EQ(strobe_interval(-1, 5000), 500);
    EXPECT_EQ(strobe_interval(std::nan(""), 0), 0.1);
    EXPECT_EQ(strobe_interval(INFINITY, 2), 0.2);
}

} // namespace
} // namespace vt
