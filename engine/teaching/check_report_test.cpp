/*
 * Covers the report's wording, the run behind it and the rules for accepting checks. The wording
 * is tested on a CheckRun filled in by hand, so its numbers do not depend on a simulation, while
 * the second test makes real hidden runs. The last test calls accept_checks alone, one check at a
 * time.
 */
#include "teaching/check_report.h"

#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

namespace vt::teaching {
namespace {

using testing::check;
using testing::dropped_ball;

// The three checks differ in what their lines must show: a label with a unit, a formula standing
// in for a missing label at the end of the run, and a row with no measured value.
TEST(CheckReport, OneLineACheckAndTheCount) {
    doc::SceneCheck speed = check("Ball.vx", 10.0, 20, 0.05);
    speed.label = "υ στα 10 s";
    speed.unit = "m/s";
    doc::SceneCheck end = check("Ball.y", std::nullopt, 0.1, 0.01);
    end.unit = "m";
    doc::SceneCheck late = check("Ghost.x", 8.0, 1, 0.5);
    late.label = "x στα 8 s";
    const doc::SceneCheck checks[] = {speed, end, late};

    CheckRun run;
    run.end_s = 4.2;
    // Selects the "at its stop condition" wording for the row marked as after the end.
    run.stopped = true;
    // The passed flags are taken as given, since the report does not compare measured and expected
    // itself.
    run.rows = {{.measured = 20.01, .time = 10, .passed = true},
                {.measured = 0.5, .time = 4.2, .passed = false},
                {.measured = std::nullopt, .time = 8, .passed = false, .after = true}};
    EXPECT_EQ(check_report(checks, run),
              "1. PASS υ στα 10 s at t = 10.00 s: 20.01 m/s, expected 20.00 ± 0.050\n"
              "2. FAIL Ball.y at the end (t = 4.20 s): 0.500 m, expected 0.100 ± 0.010\n"
              "3. FAIL x στα 8 s at t = 8.00 s: no number, expected 1.00 ± 0.500 (after the run "
              "ended at its stop condition: its last frame)\n"
              "1 of 3 checks pass.");
}

TEST(CheckReport, RunsTheScenesChecks) {
    doc::SceneModel scene = dropped_ball();
    auto none = run_and_report_checks(scene);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(*none, "The scene has no checks; set_checks writes them.");

    // The formula "t" reads the run's own time, so the expected value at 0.5 s is 0.5 and a
    // tolerance of 1e-9 is enough.
    scene.checks = {check("t", 0.5, 0.5, 1e-9)};
    auto report = run_and_report_checks(scene);
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_EQ(*report, "1. PASS t at t = 0.500 s: 0.500, expected 0.500 ± 1.00·10⁻⁹\n"
                       "1 of 1 checks pass.");

    // The unfinished formula makes the whole run fail, so the result is an error and not a report
    // with a FAIL line.
    scene.checks = {check("t +", 0.5, 0.5, 0)};
    auto refused = run_and_report_checks(scene);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message,
              "The formula \"t +\" does not read: The formula ends too soon.");
}

TEST(CheckReport, RefusesChecksThatCannotBeRead) {
    struct Case {
        doc::SceneCheck check;
        bool stop_condition;
        const char* message; // null: accepted
    };

    // The time limits are inclusive: 0 and 600 are accepted, -0.1 and 600.5 are not. A tolerance
    // of 0 is accepted as well. The two checks without a time differ only in the stop condition,
    // which decides between acceptance and refusal.
    const Case cases[] = {
        {check("t", 2.0, 1, 0), false, nullptr},
        {check("t", std::nullopt, 1, 0), true, nullptr},
        {check("t", 0.0, 1, 0), false, nullptr},
        {check("t", 600.0, 1, 0), false, nullptr},
        {check("t", 2.0, NAN, 0), false, "expected must be a number."},
        {check("t", 2.0, INFINITY, 0), false, "expected must be a number."},
        {check("t", 2.0, 1, -0.1), false, "tolerance must not be negative."},
        {check("t", -0.1, 1, 0), false, "time must be between 0 and 600 s."},
        {check("t", 600.5, 1, 0), false, "time must be between 0 and 600 s."},
        {check("t", std::nullopt, 1, 0), false,
         "A check without a time is read where the run ends: give the scene a stop condition "
         "(set_world stop_when) or the check a time."},
    };
    for (const Case& c : cases) {
        // An accepted case has a null message, which must not reach the trace as text, so a word
        // replaces it.
        SCOPED_TRACE(c.message ? c.message : "accepted");
        doc::SceneModel scene = dropped_ball();
        if (c.stop_condition) {
            scene.world_settings.stop_condition = "Ball.y < 1";
        }
        // The braces form a span over this single check, which stays in the case table during the
        // call.
        Status accepted = accept_checks(scene, {&c.check, 1});
        if (c.message == nullptr) {
            EXPECT_TRUE(accepted.ok()) << accepted.error().message;
        } else {
            // Ends the test on an unexpected acceptance, because the next lines read an error that
            // would not be there.
            ASSERT_FALSE(accepted.ok());
            EXPECT_EQ(accepted.error().code, ErrorCode::Refused);
            EXPECT_EQ(accepted.error().message, c.message);
        }
    }
}

} // namespace
} // namespace vt::teaching
