#include "teaching/solution_checks.h"

#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::teaching {
namespace {

using testing::check;
using testing::dropped_ball;
using testing::g;

TEST(CheckRunDuration, FromTheChecksAndTheScene) {
    struct Case {
        const char* what;
        std::vector<std::optional<double>> times;
        std::optional<double> max_duration;
        double seconds;
        double time_unit = 1; // s per unit of the scene's world
    };

    const Case cases[] = {
        {"past the latest check", {2.0, 5.0}, std::nullopt, 5.02},
        {"the maximum duration does not count with times", {2.0}, 30.0, 2.02},
        {"a timeless check runs the maximum duration", {2.0, std::nullopt}, 30.0, 30},
        {"or ten minutes without one", {std::nullopt}, std::nullopt, 600},
        {"never past ten minutes", {700.0}, std::nullopt, 600},
        {"nor a maximum past them", {std::nullopt}, 900.0, 600},
        {"no checks, no run", {}, 30.0, 0},
        {"a negative time, no run", {-5.0}, std::nullopt, 0},
        {"past the latest check in the scene's time unit", {5e-8}, std::nullopt, 5.02e-8, 1e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc::SceneModel scene = dropped_ball();
        scene.world_settings.max_duration = c.max_duration;
        if (c.time_unit != 1) {
            scene.world_settings.unit_scale = doc::UnitScale{.length = 1, .time = c.time_unit};
        }
        for (const auto& time : c.times) {
            scene.checks.push_back(check("t", time, 0, 0));
        }
        EXPECT_DOUBLE_EQ(check_run_duration(scene), c.seconds);
    }
}

TEST(SolutionChecks, ReadAFallingBallAtTheirMoments) {
    doc::SceneModel scene = dropped_ball();
    // The ball touches the floor at √(2·2.9/g) = 0.769 s; every check is read before that.
    const double before_impact = 0.75;
    scene.checks = {
        check("Ball.v", before_impact, g * before_impact, 0.01),
        check("Ball.y", 0.25, 3 - g * 0.25 * 0.25 / 2, 0.005),
        // Between the frames at 36/120 s and 37/120 s: t itself interpolates exactly.
        check("t", 0.305, 0.305, 0),
        check("t", 0.305, 0.3051, 0),
        check("Ball.y", 0, 3, 0),
        check("sqrt(-Ball.y)", 0.5, 1, 100),
    };
    auto run = run_checks(scene);
    ASSERT_TRUE(run.ok()) << run.error().message;
    ASSERT_EQ(run->rows.size(), 6u);
    // 0.77 s is 92.4 frames: the run makes the nearest whole number of them.
    EXPECT_NEAR(run->end_s, 92.0 / 120, 1e-9);
    EXPECT_FALSE(run->stopped);

    const bool passes[] = {true, true, true, false, true, false};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(scene.checks[i].formula);
        const auto& row = run->rows[i];
        EXPECT_EQ(row.passed, passes[i]) << row.measured.value_or(NAN);
        EXPECT_DOUBLE_EQ(row.time, *scene.checks[i].time);
        EXPECT_FALSE(row.after);
    }
    EXPECT_NEAR(*run->rows[2].measured, 0.305, 1e-12);
    // A value that is no number leaves that row without one, and only that row.
    EXPECT_FALSE(run->rows[5].measured);
}

TEST(SolutionChecks, BeforeAndAfterTheStopCondition) {
    doc::SceneModel scene = dropped_ball();
    // The run ends in the frame in which the ball's centre passes 1 m: after √(2·2/g) = 0.639 s.
    scene.world_settings.stop_condition = "Ball.y < 1";
    const double stop = std::sqrt(2 * 2 / g);
    const double speed = std::sqrt(2 * g * 2);
    // One frame's change of speed: the stop lies within a frame of the closed form.
    const double frame_speed = g / 120;
    scene.checks = {
        check("Ball.v", std::nullopt, speed, frame_speed),
        check("Ball.v", 0.3, g * 0.3, 0.01),
        check("Ball.v", 8.0, speed, frame_speed),
    };
    auto run = run_checks(scene);
    ASSERT_TRUE(run.ok()) << run.error().message;
    EXPECT_TRUE(run->stopped);
    EXPECT_NEAR(run->end_s, stop, 1.0 / 120);

    const auto& end = run->rows[0];
    EXPECT_TRUE(end.passed) << *end.measured;
    EXPECT_DOUBLE_EQ(end.time, run->end_s);
    EXPECT_FALSE(end.after);

    EXPECT_TRUE(run->rows[1].passed);
    EXPECT_FALSE(run->rows[1].after);

    // Past the stop: the last frame's value, marked as read after the end.
    const auto& late = run->rows[2];
    EXPECT_DOUBLE_EQ(late.time, 8);
    EXPECT_TRUE(late.after);
    EXPECT_EQ(late.measured, end.measured);
}

TEST(SolutionChecks, ATimelessCheckWithoutAStopReadsTheEndOfTheMaximumDuration) {
    doc::SceneModel scene = dropped_ball(100);
    scene.world_settings.max_duration = 1.5;
    scene.checks = {check("Ball.vy", std::nullopt, -g * 1.5, 0.01)};
    auto run = run_checks(scene);
    ASSERT_TRUE(run.ok()) << run.error().message;
    EXPECT_NEAR(run->rows[0].time, 1.5, 1e-9);
    EXPECT_TRUE(run->rows[0].passed) << *run->rows[0].measured;
    EXPECT_FALSE(run->rows[0].after);
}

TEST(SolutionChecks, FailWholeWithTheirTexts) {
    doc::SceneModel scene = dropped_ball();
    scene.checks = {check("Ball.x", 1.0, 0, 1), check("Ball.x >", 1.0, 0, 1),
                    check("sin(", 1.0, 0, 1)};
    auto unreadable = run_checks(scene);
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error().message,
              "The formula \"Ball.x >\" does not read: The formula ends too soon.");

    // Names are part of reading: a body or a name the scene does not have stops them all too.
    const std::pair<const char*, const char*> unknown[] = {
        {"Ghost.x + 1", "The formula \"Ghost.x + 1\" does not read: No body is called “Ghost”."},
        {"[Big ball].vx", "The formula \"[Big ball].vx\" does not read: No body is called “Big "
                          "ball”."},
        {"speed * 2", "The formula \"speed * 2\" does not read: Unknown name “speed”."},
    };
    for (const auto& [formula, message] : unknown) {
        scene.checks = {check("Ball.x", 1.0, 0, 1), check(formula, 1.0, 0, 1)};
        auto refused = run_checks(scene);
        ASSERT_FALSE(refused.ok()) << formula;
        EXPECT_EQ(refused.error().message, message);
    }

    doc::SceneModel broken = dropped_ball();
    broken.joints = {
        world_testing::joint("R", doc::JointType::Distance, "Ball", "Nobody", {0, 3}, {1, 3})};
    broken.checks = {check("t", 1.0, 1, 0)};
    auto not_run = run_checks(broken);
    ASSERT_FALSE(not_run.ok());
    EXPECT_EQ(not_run.error().message, "The scene could not be run.");

    // Without checks nothing runs, even a scene that could not.
    broken.checks.clear();
    auto none = run_checks(broken);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->rows.empty());
}

} // namespace
} // namespace vt::teaching
