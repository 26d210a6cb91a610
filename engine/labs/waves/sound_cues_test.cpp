/*
 * Feeds the cues hand-made frames, each with one impact at a chosen time and speed, and reads back
 * the clicks that wait or are fetched. One test drops a real ball instead, so that the frames come
 * from the lab itself. The last covers tones for several kinds of wave object and the JSON answer.
 * Impact times must rise from frame to frame within a run, or the cues take them for impacts
 * already heard.
 */
#include "labs/waves/sound_cues.h"

#include "core/shape_geometry.h"
#include "core/world_testing.h"
#include "labs/waves/wave_testing.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

namespace vt::labs {
namespace {

using testing::parsed;

// A frame in which `body` reports an impact on `other` at `time` and `speed`.
PhysicsSnapshot impact_frame(const Lab& lab, std::size_t body, std::size_t other, double time,
                             float speed) {
    PhysicsSnapshot frame;
    frame.timestamp = frame.physics_time = time + 0.01;
    // One snapshot per scene body in scene order, so the same index picks a body in the scene and
    // in the frame. Those left without an impact are passed over.
    for (const doc::BodyModel& b : lab.scene().bodies) {
        frame.bodies.emplace_back().id = b.id;
    }
    ImpactRecord impact;
    impact.time = time;
    impact.speed = speed;
    impact.other_body = lab.scene().bodies[other].id;
    frame.bodies[body].last_impact = impact;
    return frame;
}

// A lab with two balls and a fixed floor, at indices 0, 1 and 2. The cues are declared before the
// lab, so they are destroyed after it and the attached observer outlives the lab that calls it.
struct CueLab {
    CueLab()
        : lab(world_testing::scene({world_testing::ball("A", 0, 1, 0.5f),
                                    world_testing::ball("B", 2, 3, 0.5f),
                                    world_testing::ground("Floor")})) {
        lab.attach(cues);
        EXPECT_TRUE(lab.install(lab.scene()).ok());
    }

    SoundCues cues;
    Lab lab;
};

TEST(SoundCues, AClickIsAsLoudAsTheImpactIsFastAndPitchedByTheMass) {
    CueLab open;
    const double mass = mass_of(open.lab.scene().bodies[0]);
    const double pitch = std::clamp(900 / (std::sqrt(mass) + 0.4), 180.0, 1800.0);

    struct Case {
        float speed;
        std::optional<float> volume;
    };

    // The two slowest lie below the 0.15 m/s threshold and give no click. Above it the volume is
    // speed / 6: 3 m/s gives 0.5, and 12 m/s would give 2 but is held at 1.
    const Case cases[] = {
        {0.1f, std::nullopt}, {0.149f, std::nullopt}, {0.151f, 0.151f / 6}, {3, 0.5f}, {12, 1}};
    double t = 1;
    for (const Case& c : cases) {
        open.cues.frame_recorded(open.lab, impact_frame(open.lab, 0, 2, t, c.speed));
        const std::vector<Click> clicks = open.cues.take_clicks();
        ASSERT_EQ(clicks.size(), c.volume ? 1u : 0u) << c.speed;
        if (c.volume) {
            EXPECT_FLOAT_EQ(clicks[0].volume, *c.volume);
            EXPECT_DOUBLE_EQ(clicks[0].pitch, pitch);
        }
        // A later time makes the next case a new impact; at the same time it would be dropped as a
        // repeat.
        t += 1;
    }
}

TEST(SoundCues, AnImpactIsHeardOnceFromEitherBodyAndNeverFromAFixedOne) {
    CueLab open;
    open.cues.frame_recorded(open.lab, impact_frame(open.lab, 0, 1, 1.0, 2));
    // The same impact again in the next frame, then from the other body of the pair.
    open.cues.frame_recorded(open.lab, impact_frame(open.lab, 0, 1, 1.0, 2));
    // 1e-7 s is more than the 1e-9 allowed for a body's own repeat but within the 1e-6 allowed for
    // a pair, so this exercises the pair check.
    open.cues.frame_recorded(open.lab, impact_frame(open.lab, 1, 0, 1.0 + 1e-7, 2));
    EXPECT_EQ(open.cues.pending().size(), 1u);
    // A later impact of the pair is heard again.
    open.cues.frame_recorded(open.lab, impact_frame(open.lab, 1, 0, 2.0, 2));
    EXPECT_EQ(open.cues.pending().size(), 2u);
    // The floor is fixed: its own report makes no sound.
    open.cues.frame_recorded(open.lab, impact_frame(open.lab, 2, 0, 3.0, 2));
    EXPECT_EQ(open.cues.pending().size(), 2u);
}

TEST(SoundCues, AFetchTakesTheNewestEightAndAResetForgetsEverything) {
    CueLab open;
    for (int i = 0; i < 12; ++i) {
        // Speeds run from 0.5 to 6 m/s, all loud enough to click. The newest eight begin at i = 4
        // with 2.5 m/s and end at i = 11 with 6 m/s, full volume.
        open.cues.frame_recorded(open.lab, impact_frame(open.lab, 0, 2, 1.0 + i, 0.5f * (i + 1)));
    }
    ASSERT_EQ(open.cues.pending().size(), 12u);
    const std::vector<Click> clicks = open.cues.take_clicks();
    ASSERT_EQ(clicks.size(), 8u);
    EXPECT_FLOAT_EQ(clicks.front().volume, 2.5f / 6);
    EXPECT_FLOAT_EQ(clicks.back().volume, 1);
    EXPECT_TRUE(open.cues.pending().empty());
    // The four older clicks that were not returned are gone too.
    EXPECT_TRUE(open.cues.take_clicks().empty());

    // Never more than the cap wait, however long nobody fetches.
    for (int i = 0; i < 100; ++i) {
        // Times start at 20 s, past the last impact above at 12 s, so all 100 count as new.
        open.cues.frame_recorded(open.lab, impact_frame(open.lab, 0, 2, 20.0 + i, 1));
    }
    EXPECT_EQ(open.cues.pending().size(), SoundCues::pending_cap);
    ASSERT_TRUE(open.lab.reset().ok());
    EXPECT_TRUE(open.cues.pending().empty());
    // What was heard before the reset is heard again.
    open.cues.frame_recorded(open.lab, impact_frame(open.lab, 0, 2, 20.0, 1));
    // The last impact before the reset was at 119 s; had that time been kept, this one at 20 s
    // would be taken for an old one.
    EXPECT_EQ(open.cues.pending().size(), 1u);
}

TEST(SoundCues, ABallDroppedOnTheFloorClicks) {
    CueLab open;
    // Stops at the first click, so B's longer fall cannot add a second; the step limit ends the
    // loop if nothing is ever heard.
    for (int i = 0; i < 240 && open.cues.pending().empty(); ++i) {
        open.lab.step(1);
    }
    ASSERT_EQ(open.cues.pending().size(), 1u); // A lands; B, higher up, later
    // Dropped from 0.5 m (centre at 1 m, radius 0.5 m): √(2·9.81·0.5) ≈ 3.13 m/s.
    EXPECT_NEAR(open.cues.pending()[0].volume, std::sqrt(2 * 9.81 * 0.5) / 6, 0.03);
}

TEST(SoundCues, TonesStandFor440HzAtTheSourcesOwnFrequency) {
    doc::WaveString oscillating;
    oscillating.left = doc::LeftEnd::Oscillator;
    doc::DopplerSetup doppler;
    // Listener 0 has the source approaching and listener 1 has it receding, so one tone is above
    // 440 Hz and the other below.
    doppler.listeners_from_start = std::vector<doc::ListenerPlace>{{10, 0}, {0, 0}};
    testing::WaveLab open(
        testing::scene_of({testing::wave("s", oscillating), testing::wave("p", doc::WaveString{}),
                           testing::wave("t", doc::RippleTank{}), testing::wave("d", doppler),
                           testing::wave("c", doc::Photocell{})}));
    const WaveRun& run = open.run();

    struct Case {
        ToneMode mode;
        std::size_t index;
        std::size_t listener;
        std::optional<double> tone;
    };

    // With the wave at 3 m/s and the source at 1.2 m/s, the approaching tone is 440 · 3 / 1.8 ≈
    // 733 Hz and the receding one 440 · 3 / 4.2 ≈ 314 Hz. Listener 2 and object 5 are past the
    // ends of their lists, and a string has no listeners; these give no tone.
    const Case cases[] = {
        {ToneMode::Source, 0, 0, 440},
        {ToneMode::Source, 1, 0, std::nullopt}, // a one-pulse string has no tone
        {ToneMode::Source, 2, 0, 440},
        {ToneMode::Source, 3, 0, 440},
        {ToneMode::Source, 4, 0, std::nullopt},
        {ToneMode::ClicksOnly, 0, 0, std::nullopt},
        {ToneMode::Listener, 3, 0, 440 * 3 / 1.8}, // f·v/(v − vs) over f
        {ToneMode::Listener, 3, 1, 440 * 3 / 4.2},
        {ToneMode::Listener, 3, 2, std::nullopt},
        {ToneMode::Listener, 0, 0, std::nullopt},
        {ToneMode::Source, 5, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> tone = wave_tone(run, c.mode, c.index, c.listener, 4);
        // Stops here on a mismatch, since the check below dereferences the tone.
        ASSERT_EQ(tone.has_value(), c.tone.has_value()) << c.index << ", " << c.listener;
        if (c.tone) {
            EXPECT_NEAR(*tone, *c.tone, 1e-6);
        }
    }

    // 0.5 has an exact float form, so the volume can be compared for equality after the trip
    // through JSON.
    const rapidjson::Document sounds = parsed(describe_sounds({{0.5f, 300}}, 440.0));
    EXPECT_EQ(sounds["clicks"][0]["pitch"].GetDouble(), 300);
    EXPECT_EQ(sounds["clicks"][0]["volume"].GetDouble(), 0.5);
    EXPECT_EQ(sounds["tone"].GetDouble(), 440);
    EXPECT_FALSE(parsed(describe_sounds({}, std::nullopt)).HasMember("tone"));
}

} // namespace
} // namespace vt::labs
