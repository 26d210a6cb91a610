/*
 * Checks the waves laboratory from two sides. Most tests build a whole lab, step it to a time, and
 * parse its frame and scene descriptions back from JSON; one drives the run directly through
 * restart and advance. Together they cover the written members, reviewed moments compared with
 * what was written live, records edited in mid-run, records with impossible values, and a
 * photocell's voltage set while the lab runs. Objects are addressed by their place in the scene's
 * list, so each test's indices follow the order in which its scene was built.
 */
#include "labs/waves/wave_run.h"

#include "core/frame_description.h"
#include "core/scene_description.h"
#include "labs/waves/wave_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

using testing::parsed;
using testing::scene_of;
using testing::wave;
using testing::WaveLab;

// The order string, tank, Doppler, photocell fixes the indices 0 to 3 used by the tests below.
// String and tank have their marks switched on, which the description test relies on, and the
// centres differ so that a position taken from the wrong object shows up.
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
    // The lab moves in whole steps, so the expected positions below are worked out from the time
    // it really reached and not from 1.6.
    const double t = open.run().time();
    ASSERT_NEAR(t, 1.6, 1e-6);
    const rapidjson::Document frame = parsed(describe_frame(open.lab));
    const auto& waves = frame["waves"];
    ASSERT_EQ(waves.Size(), 4u);
    for (const auto& w : waves.GetArray()) {
        EXPECT_TRUE(w.HasMember("origin"));
    }
    EXPECT_EQ(waves[0]["origin"][0].GetDouble(), 1);
    // 301 points bound 300 intervals, the same 300 that divides L in the string's time step.
    EXPECT_EQ(waves[0]["string"].Size(), 301u);
    EXPECT_FALSE(waves[1].HasMember("string"));
    const auto& doppler = waves[2];
    // Indexing a member that is not there trips an assertion inside rapidjson, so the test has to
    // stop here if the source is absent.
    ASSERT_TRUE(doppler.HasMember("source"));
    // The source starts at the track's left end (x = -6, y = 8) at 1.2 m/s.
    EXPECT_NEAR(doppler["source"][0].GetDouble(), -6 + 1.2 * t, 1e-6);
    EXPECT_NEAR(doppler["source"][1].GetDouble(), 8, 1e-6);
    ASSERT_EQ(doppler["fronts"].Size(), 4u); // emitted at 0, 0.5, 1 and 1.5 s
    // A front is written as x, y and radius. The first left at time 0 and has grown at 3 m/s for
    // the whole run, to 4.8 m at 1.6 s.
    EXPECT_NEAR(doppler["fronts"][0][2].GetDouble(), 3 * t, 1e-9);
    // A front stays centred where the source was when it left: for the one emitted at 1.5 s that
    // is x = -6 + 1.8 = -4.2, although the source has moved on since.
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
    // The track runs 12 m from x = -6 at the set-up's height y = 8, so the first listener stands
    // at x = -6 + 0.75 · 12 = 3 and y = 8 + 1.5 = 9.5.
    EXPECT_NEAR(lab["waves"][2]["listeners"][0][1].GetDouble(), 9.5, 1e-6);

    // Tanks and marks are keyed by the object's index written as text, so "1" is the tank and "0"
    // the string.
    ASSERT_TRUE(lab["tanks"].HasMember("1"));
    const auto& tank = lab["tanks"]["1"];
    // 200 columns across the 8 m width make cells 0.04 m wide.
    EXPECT_EQ(tank["columns"].GetInt(), 200);
    EXPECT_EQ(tank["rows"].GetInt(), 125);
    EXPECT_GT(tank["walls"].Size(), 0u);

    ASSERT_TRUE(lab["marks"].HasMember("0"));
    EXPECT_GT(lab["marks"]["0"]["nodes"].Size(), 0u);
    ASSERT_TRUE(lab["marks"].HasMember("1"));
    // Each interference line belongs to one maximum, so the two lists must be equally long.
    EXPECT_EQ(lab["marks"]["1"]["lines"].Size(), lab["marks"]["1"]["maxima"].Size());
}

TEST(WaveRun, SceneWithoutWavesWritesAnEmptyListAndNoDescription) {
    WaveLab open(scene_of({}));
    const rapidjson::Document frame = parsed(describe_frame(open.lab));
    EXPECT_EQ(frame["waves"].Size(), 0u);
    const rapidjson::Document d = parsed(describe_scene(open.lab));
    EXPECT_FALSE(d["lab"].HasMember("waves"));
}

TEST(WaveRun, AReviewedMomentShowsTheWavesAsTheyWereThen) {
    doc::RippleTank tank;
    tank.probe = doc::Vector2{1, 0.5};
    doc::WaveString string;
    string.left = doc::LeftEnd::Oscillator;
    WaveLab open(scene_of({wave("s", string), wave("t", tank), wave("d", doc::DopplerSetup{})}));
    open.run_to(1.25);
    // The time actually reached is kept, because the review below must ask for exactly this moment
    // to get the same text back.
    const double then = open.run().time();
    const std::string frame_then = describe_frame(open.lab);
    // The heights are copied out, since the live tank is stepped on to 3 s before they are
    // compared.
    const std::vector<float> tank_then =
        std::get<RippleTank>(*open.run().shown_state(1, {})).heights();
    open.run_to(3);
    const std::string frame_now = describe_frame(open.lab);
    // If the two frames were alike, the comparisons after this would pass without any review
    // taking place.
    ASSERT_NE(frame_now, frame_then);
    // A moment after the latest frame shows the latest frame.
    open.lab.review(100);
    EXPECT_EQ(describe_frame(open.lab), frame_now);

    open.lab.review(then);
    EXPECT_EQ(describe_frame(open.lab), frame_then);
    // The heights are compared exactly, without a tolerance: recomputing from the start must
    // repeat the same steps as the live run.
    EXPECT_EQ(std::get<RippleTank>(*open.run().shown_state(1, then)).heights(), tank_then);
    // Going on from the reviewed moment and back again gives the same states.
    open.lab.review(2.5);
    // 2.5 s lies after the moment under review, so the recomputed states are carried on to it;
    // returning to the earlier moment makes them start again from zero. Both ways must end in the
    // same text.
    open.lab.review(then);
    EXPECT_EQ(describe_frame(open.lab), frame_then);
    // The live state is untouched by the review.
    open.lab.review(-1);
    EXPECT_NEAR(std::get<StringWave>(*open.run().shown_state(0, {})).time(), 3, 0.01);
    // The probe's trace was recorded while the run went on, so its sample at that time must match
    // the height then held by the cell under (1, 0.5).
    EXPECT_NEAR(open.run().object_value_at(1, wave_probe_quantity, then),
                tank_then[*std::get<RippleTank>(*open.run().shown_state(1, {})).cell_at(1, 0.5)],
                1e-7);
}

TEST(WaveRun, AChangedRecordStartsItsObjectAgainFromRest) {
    doc::WaveString string;
    string.left = doc::LeftEnd::Oscillator;
    doc::SceneModel scene = scene_of({wave("s", string), wave("t", doc::RippleTank{})});
    // With no lab around it, the run is given the scene by hand: restart first, then advance with
    // the scene as it stands at each call. Nothing announces the edit below, so advance has to
    // notice it by itself.
    WaveRun run;
    run.restart(scene);
    run.advance(scene, 2);
    EXPECT_NEAR(std::get<StringWave>(*run.shown_state(0, {})).time(), 2, 0.01);
    std::get<0>(scene.waves[0].kind).record.damping = 0.1;
    run.advance(scene, 2.5);
    const auto& restarted = std::get<StringWave>(*run.shown_state(0, {}));
    EXPECT_EQ(restarted.setup().damping, 0.1);
    // Rebuilt at rest, then taken on to 2.5 s: its time is the frame's.
    EXPECT_NEAR(restarted.time(), 2.5, 0.01);
    // The tank's record was not edited, and it must stand at the frame's time like the rebuilt
    // string. Each object takes steps of its own length, hence the tolerances.
    EXPECT_NEAR(std::get<RippleTank>(*run.shown_state(1, {})).time(), 2.5, 0.02);
    // A frame earlier than the run's time means the run went back.
    run.advance(scene, 0.5);
    EXPECT_NEAR(std::get<StringWave>(*run.shown_state(0, {})).time(), 0.5, 0.01);
}

TEST(WaveRun, RecordsThatCannotRunGiveFiniteFramesAndDescriptions) {
    doc::WaveString string;
    // At speed 0 the step L / (300·c) has no finite value, and a negative length leaves nothing to
    // lay a grid on.
    string.speed = 0;
    string.length = -3;
    doc::RippleTank tank;
    tank.width = 0;
    tank.marks_interference = true;
    doc::RippleTank tall;
    tall.width = 0.001;
    tall.height = 1000; // a million rows if nothing held it back
    tall.speed = 1e-4;  // and a step of 0.025 s, so that the test takes few
    doc::DopplerSetup doppler;
    doppler.frequency = 0;
    doppler.wave_speed = -1;
    doc::DopplerSetup dense;
    dense.frequency = 1e6; // a million fronts a second
    WaveLab open(scene_of({wave("s", string), wave("t", tank), wave("u", tall), wave("d", doppler),
                           wave("e", dense)}));
    // Running and then reviewing an earlier moment sends these records through both the live and
    // the recomputed states.
    open.run_to(0.1);
    open.lab.review(0.05);
    // A writer given a number that is not finite answers "null" for the whole text.
    const rapidjson::Document frame = parsed(describe_frame(open.lab));
    ASSERT_TRUE(frame.IsObject());
    ASSERT_EQ(frame["waves"].Size(), 5u);
    // A string that cannot run still writes its points, all at rest.
    for (const auto& y : frame["waves"][0]["string"].GetArray()) {
        EXPECT_EQ(y.GetDouble(), 0);
    }
    // Only the frequency is null here; the frame around it stays a readable object.
    EXPECT_TRUE(frame["waves"][3]["heard"][0].IsNull());
    EXPECT_FALSE(frame["waves"][3].HasMember("fronts"));
    // By the reviewed 0.05 s this source would have sent out 50,000 fronts; the test asks only
    // that the list is still written.
    EXPECT_TRUE(frame["waves"][4]["fronts"].IsArray());
    ASSERT_TRUE(parsed(describe_scene(open.lab)).IsObject());
    EXPECT_EQ(std::get<RippleTank>(*open.run().shown_state(2, 0.05)).rows(), RippleTank::max_rows);
    // NaN tells "no value" apart from 0, which would be a real displacement. Index 0 is the string
    // that cannot run, index 9 names no object.
    EXPECT_TRUE(std::isnan(open.run().object_value(0, wave_probe_quantity)));
    EXPECT_TRUE(std::isnan(open.run().object_value(9, wave_probe_quantity)));
    EXPECT_EQ(open.run().shown_state(9, {}), nullptr);
}

TEST(WaveRun, APhotocellShowsItsElectronsAndCurrentAndTakesAVoltageWhileRunning) {
    doc::Photocell dark;
    dark.wavelength = 600;
    WaveLab open(
        scene_of({wave("p", doc::Photocell{}), wave("q", dark), wave("s", doc::WaveString{})}));
    open.run_to(1);
    rapidjson::Document frame = parsed(describe_frame(open.lab));
    const auto& lit = frame["waves"][0];
    EXPECT_DOUBLE_EQ(lit["current"].GetDouble(), 0.6e-6);
    ASSERT_TRUE(lit.HasMember("electrons"));
    // The electrons form one flat list with three numbers for each.
    EXPECT_EQ(lit["electrons"].Size() % 3, 0u);
    EXPECT_GT(lit["electrons"].Size(), 0u);
    EXPECT_EQ(frame["waves"][1]["current"].GetDouble(), 0);
    EXPECT_FALSE(frame["waves"][1].HasMember("electrons"));
    EXPECT_FALSE(frame["waves"][2].HasMember("current"));

    // The stored voltage is that of photocell 0 after the call, whichever index the call
    // addressed.
    struct Case {
        std::size_t index;
        double voltage;
        bool taken;
        double stored;
    };

    // The cases run in this order on one lab, each starting from the voltage the last one left. 80
    // and -70 are clamped to 50 and -50, -0.5 is taken as it is, and the four refused calls must
    // leave that -0.5 alone. Index 2 is a string and index 3 lies past the end of the three
    // objects.
    const Case cases[] = {{0, 80, true, 50},     {0, -70, true, -50},        {0, -0.5, true, -0.5},
                          {0, NAN, false, -0.5}, {0, INFINITY, false, -0.5}, {2, 1, false, -0.5},
                          {3, 1, false, -0.5}};
    // Setting a voltage needs the run that can be changed, which the helper's run() does not give.
    WaveRun& run = *wave_run(open.lab);
    const std::size_t built = open.lab.worlds_built();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voltage);
        EXPECT_EQ(run.set_photocell_voltage(open.lab, c.index, c.voltage), c.taken);
        const auto& stored = std::get<3>(open.lab.scene().waves[0].kind).record;
        EXPECT_EQ(stored.voltage, c.stored);
        EXPECT_EQ(stored.wavelength, 400);
    }
    // An unchanged count of worlds and a clock still at 1 s show that the voltage went in without
    // a rebuild or a restart.
    EXPECT_EQ(open.lab.worlds_built(), built);
    EXPECT_NEAR(open.lab.snapshot()->physics_time, 1, 1e-6);
    // The next frame already uses the new voltage: at −0.5 V a part of the electrons get across.
    frame = parsed(describe_frame(open.lab));
    // The value is looked up again because `lit` refers into the document that has just been
    // replaced.
    const double current = frame["waves"][0]["current"].GetDouble();
    EXPECT_GT(current, 0);
    EXPECT_LT(current, 0.6e-6);
}

} // namespace
} // namespace vt::labs
