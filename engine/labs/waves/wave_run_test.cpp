#include "labs/waves/wave_run.h"

#include "core/frame_description.h"
#include "core/scene_description.h"
#include "labs/waves/wave_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::labs {
namespace {

using testing::parsed;
using testing::scene_of;
using testing::wave;
using testing::WaveLab;

doc::SceneModel one_of_each() {
    doc::WaveString string;
    string.left = doc::LeftEnd::Oscillator;
    string.marks_nodes = true;
    doc::RippleTank tank;
    tank.barrier = doc::Barrier::DoubleSlit;
    tank.marks_interference = true;
    return scene_of({wave("s", string, {1, 2}), wave("t", tank, {0, -6}),
                     wave("d", doc::DopplerSetup{}, {0, 8}), wave("p", doc::Photocell{})});
}

TEST(WaveRun, FrameHasOneEntryPerObjectWithItsMembers) {
    WaveLab open(one_of_each());
    open.run_to(1.6);
    const double t = open.run().time();
    ASSERT_NEAR(t, 1.6, 1e-6);
    const rapidjson::Document frame = parsed(describe_frame(open.lab));
    const auto& waves = frame["waves"];
    ASSERT_EQ(waves.Size(), 4u);
    for (const auto& w : waves.GetArray()) {
        EXPECT_TRUE(w.HasMember("origin"));
    }
    EXPECT_EQ(waves[0]["origin"][0].GetDouble(), 1);
    EXPECT_EQ(waves[0]["string"].Size(), 301u);
    EXPECT_FALSE(waves[1].HasMember("string"));
    const auto& doppler = waves[2];
    ASSERT_TRUE(doppler.HasMember("source"));
    // The source starts at the track's left end (x = -6, y = 8) at 1.2 m/s.
    EXPECT_NEAR(doppler["source"][0].GetDouble(), -6 + 1.2 * t, 1e-6);
    EXPECT_NEAR(doppler["source"][1].GetDouble(), 8, 1e-6);
    ASSERT_EQ(doppler["fronts"].Size(), 4u); // emitted at 0, 0.5, 1 and 1.5 s
    EXPECT_NEAR(doppler["fronts"][0][2].GetDouble(), 3 * t, 1e-9);
    EXPECT_NEAR(doppler["fronts"][3][0].GetDouble(), -6 + 1.2 * 1.5, 1e-6);
    EXPECT_EQ(doppler["heard"].Size(), 2u);
    EXPECT_FALSE(waves[3].HasMember("source"));
}

TEST(WaveRun, DescriptionListsObjectsTanksAndMarks) {
    WaveLab open(one_of_each());
    const rapidjson::Document d = parsed(describe_scene(open.lab));
    const auto& lab = d["lab"];
    ASSERT_TRUE(lab.HasMember("waves"));
    ASSERT_EQ(lab["waves"].Size(), 4u);
    EXPECT_STREQ(lab["waves"][0]["kind"].GetString(), "string");
    EXPECT_STREQ(lab["waves"][0]["left"].GetString(), "Oscillator");
    EXPECT_EQ(lab["waves"][1]["width"].GetDouble(), 8);
    EXPECT_EQ(lab["waves"][2]["listeners"].Size(), 2u);
    // Default listeners: 0.75 and 0.25 of the track, 1.5 m off it.
    EXPECT_NEAR(lab["waves"][2]["listeners"][0][0].GetDouble(), 3, 1e-6);
    EXPECT_NEAR(lab["waves"][2]["listeners"][0][1].GetDouble(), 9.5, 1e-6);

    ASSERT_TRUE(lab["tanks"].HasMember("1"));
    const auto& tank = lab["tanks"]["1"];
    EXPECT_EQ(tank["columns"].GetInt(), 200);
    EXPECT_EQ(tank["rows"].GetInt(), 125);
    EXPECT_GT(tank["walls"].Size(), 0u);

    ASSERT_TRUE(lab["marks"].HasMember("0"));
    EXPECT_GT(lab["marks"]["0"]["nodes"].Size(), 0u);
    ASSERT_TRUE(lab["marks"].HasMember("1"));
    EXPECT_EQ(lab["marks"]["1"]["lines"].Size(), lab["marks"]["1"]["maxima"].Size());
}

TEST(WaveRun, SceneWithoutWavesWritesAnEmptyListAndNoDescription) {
    WaveLab open(scene_of({}));
    const rapidjson::Document frame = parsed(describe_frame(open.lab));
    EXPECT_EQ(frame["waves"].Size(), 0u);
    const rapidjson::Document d = parsed(describe_scene(open.lab));
    EXPECT_FALSE(d["lab"].HasMember("waves"));
}

} // namespace
} // namespace vt::labs
