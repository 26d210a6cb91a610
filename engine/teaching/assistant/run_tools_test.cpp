/*
 * Checks the sampling helpers directly and the two tools through call_assistant, with a JSON call
 * going in and the reply text coming out. Most scenes are a dropped ball or a pendulum, whose
 * motion has a closed formula, so expected numbers are worked out by hand and compared with the
 * printed ones. The small helpers build a lab, wrap arguments into a call and pick single lines
 * out of a reply. Several tests also compare the open lab before and after the call, since neither
 * tool may change its scene or move its run.
 */
#include "teaching/assistant/run_tools.h"

#include "document/json_codec.h"
#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace vt::teaching {
namespace {

using testing::dropped_ball;
using testing::g;

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and so
// cannot stand in a function that returns a Lab.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    Status s = lab.install(std::move(scene));
    EXPECT_TRUE(s.ok()) << s.error().message;
    return lab;
}

// The arguments are pasted in unquoted, so they must already be a JSON object.
std::string call(const std::string& tool, const std::string& arguments) {
    return R"({"tool":")" + tool + R"(","arguments":)" + arguments + "}";
}

// The line of `text` that starts with `prefix`, without the prefix; empty when there is none.
std::string line_after(const std::string& text, const std::string& prefix) {
    // This finds the first occurrence anywhere in the text, so callers put "\n" in front of a
    // prefix that could also occur within a line.
    const auto at = text.find(prefix);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + prefix.size();
    // On the last line find gives npos; the length is then far larger than what is left, and
    // substr cuts it at the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

// Counts the entries of a comma-separated list as commas plus one, with the empty list handled
// apart because it would otherwise count as one.
std::size_t items(const std::string& list) {
    if (list.empty()) {
        return 0;
    }
    std::size_t n = 1;
    for (char c : list) {
        n += c == ',' ? 1 : 0;
    }
    return n;
}

TEST(RunTools, SampleTimesAreHeldBetweenTwoAndSixty) {
    struct Case {
        std::optional<double> samples;
        std::size_t count;
    };

    // Covers the default, both limits, and zero and negative counts, which rise to 2 rather than
    // being refused.
    const Case cases[] = {{std::nullopt, 11}, {100, 60}, {1, 2}, {0, 2}, {5, 5}, {-3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples.value_or(-1));
        const std::vector<double> times = sample_times(2, c.samples);
        ASSERT_EQ(times.size(), c.count);
        EXPECT_EQ(times.front(), 0);
        EXPECT_DOUBLE_EQ(times.back(), 2);
    }
}

TEST(RunTools, SweepValuesFollowTheStepOrTheCount) {
    struct Case {
        double from, to;
        std::optional<double> step, steps;
        std::vector<double> values;
    };

    const Case cases[] = {
        {1, 2, 0.25, std::nullopt, {1, 1.25, 1.5, 1.75, 2}},
        {2, 1, 0.5, std::nullopt, {2, 1.5, 1}},
        {1, 2, -0.5, std::nullopt, {1, 1.5, 2}},
        {0, 1, 5, std::nullopt, {0}},
        {0, 0.3, 0.1, std::nullopt, {0, 0.1, 0.2, 0.3}}, // 0.3/0.1 rounds below 3
        {0, 7, std::nullopt, std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 1, 0, 3, {0, 0.5, 1}},
        {0, 1, std::nullopt, 1, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const std::vector<double> values = sweep_values(c.from, c.to, c.step, c.steps);
        ASSERT_EQ(values.size(), c.values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Compared with a tolerance because multiples such as 3 · 0.1 are not exactly 0.3 in
            // binary.
            EXPECT_NEAR(values[i], c.values[i], 1e-12);
        }
    }
    // Stepping by 1 up to 1000 would make 1001 values and is held at 30; the count has its own
    // limit of 40.
    EXPECT_EQ(sweep_values(0, 1000, 1, std::nullopt).size(), 30u);
    EXPECT_EQ(sweep_values(0, 1, std::nullopt, 100).size(), 40u);
}

TEST(RunTools, RefuseBadArgumentsAndLeaveTheSceneAlone) {
    struct Case {
        const char* tool;
        const char* arguments;
        const char* message; // a prefix of the refusal
    };

    const Case cases[] = {
        {"simulate", R"({})", "Missing argument 'seconds'."},
        {"simulate", R"({"seconds":0})", "seconds must be between 0 and 600."},
        {"simulate", R"({"seconds":601})", "seconds must be between 0 and 600."},
        {"simulate", R"({"seconds":"1"})", "Wrong type for 'seconds'."},
        {"simulate", R"({"seconds":1,"times":[0.5,1.5]})", "times must lie between 0 and seconds."},
        {"simulate", R"({"seconds":1,"bodies":["Ghost"]})", "There is no body named 'Ghost'."},
        {"simulate", R"({"seconds":1,"bodies":[3]})", "Wrong type for 'bodies.0'."},
        {"simulate", R"({"seconds":1,"formulas":["Ghost.y"]})",
         "The formula 'Ghost.y' cannot be read: "},
        {"sweep", R"({"parameter":"colour","from":0,"to":1})",
         "parameter is variable, mass, speed, launch_angle, friction, elasticity, charge, "
         "magnetic_field or gravity."},
        {"sweep", R"({"parameter":"variable","from":0,"to":1})",
         "A variable sweep needs target, the variable's name."},
        {"sweep", R"({"parameter":"variable","target":"k","from":0,"to":1})",
         "No variable 'k'; set_variable makes one."},
        {"sweep", R"({"parameter":"Magnetic field","from":0,"to":1})",
         "A magnetic_field sweep needs target, the magnetic region's name."},
        {"sweep", R"({"parameter":"mass","target":"Ground","from":1,"to":2})",
         "That parameter cannot be swept (a moving body is needed)."},
        {"sweep", R"({"parameter":"mass","target":"Ghost","from":1,"to":2})",
         "There is no body named 'Ghost'."},
        {"sweep", R"({"parameter":"g","from":1,"to":2,"quantity":"Speed","statistic":"final"})",
         "Missing argument 'body'."},
        {"sweep",
         R"({"parameter":"g","from":1,"to":2,"body":"Ball","quantity":"Speed","statistic":"mean"})",
         "Unknown statistic 'mean'"},
        {"sweep", R"({"parameter":"g","to":2})", "Missing argument 'from'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments);
        // Each case gets a fresh lab, and the scene is written out before and after the call, so a
        // refusal that had already changed something would be caught.
        Lab lab = installed(dropped_ball());
        const std::string before = doc::write_record(lab.scene());
        auto reply = call_assistant(lab, call(c.tool, c.arguments));
        ASSERT_FALSE(reply.ok());
        EXPECT_EQ(reply.error().code, ErrorCode::Refused);
        // rfind with position 0 can match only at the start, which makes this a prefix test; some
        // refusals go on with details that are not fixed here.
        EXPECT_EQ(reply.error().message.rfind(c.message, 0), 0u) << reply.error().message;
        EXPECT_EQ(doc::write_record(lab.scene()), before);
    }
}

TEST(RunTools, SimulateTabulatesACopyAndLeavesTheRunWhereItWas) {
    // The ball falls freely from 3 m until its bottom meets the floor after 2.9 m.
    Lab lab = installed(dropped_ball(3));
    // The open run is moved on by six frames first, so a tool that reset or advanced it would
    // change the timestamp compared below.
    EXPECT_FALSE(lab.step(6));
    const double shown = lab.shown_snapshot()->timestamp;
    auto reply = call_assistant(lab, call("simulate", R"({"seconds":1,"samples":3,
        "bodies":["Ball"],"formulas":["Ball.y"]})"));
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    EXPECT_FALSE(reply->changed);
    EXPECT_EQ(lab.shown_snapshot()->timestamp, shown);
    const std::string& text = reply->text;
    // The text is matched only up to 0.7 because the contact falls on a frame near √(2·2.9/g) ≈
    // 0.77 s, and its later digits depend on the stepping.
    EXPECT_EQ(text.rfind("A run of 1.00 s, not shown (the scene is unchanged). Values at each "
                         "sample time, interpolated between the 1/120 s frames around it.\n"
                         "Sample times (s): 0, 0.500, 1.00\n"
                         "Per body: t, x, y, vx, vy, ax, ay, N (normal force), T (friction), "
                         "each contact summed.\nBall (first touches something at t = 0.7",
                         0),
              0u)
        << text;
    // At 0.5 s: y = 3 − g t²/2 and vy = −g t.
    const std::string half = line_after(text, "\n  0.500, ");
    // With g near 9.8, y = 3 − 9.8 · 0.125 ≈ 1.77 and vy ≈ −4.9. The values after t are x, y, vx
    // and vy, and the match stops inside vy to leave room for the error of the integration.
    EXPECT_EQ(half.rfind("0, 1.77, 0, -4.9", 0), 0u) << text;
    // At 1 s it rests on the floor, which carries its weight (0.0314 kg).
    EXPECT_EQ(line_after(text, "\n  1.00, "), "0, 0.099, 0, 0, 0, 0, 0.308, 0") << text;
    const std::string formula = line_after(text, "\nBall.y, per sample time: ");
    EXPECT_EQ(formula.rfind("3.00, 1.77, ", 0), 0u) << text;
    EXPECT_EQ(text.find("The run ended"), std::string::npos);
}

TEST(RunTools, SimulateReadsAConnectionsForceAndLength) {
    // The rod keeps the bob 1 m from the pivot; a quarter period on, at the bottom, it carries
    // m·g·(3 − 2 cos θ₀). The start frame has no force yet.
    Lab lab = installed(testing::pendulum());
    auto reply =
        call_assistant(lab, call("simulate", R"({"seconds":0.5,"samples":2,"bodies":["Rod"]})"));
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    EXPECT_EQ(reply->text.find("Per body:"), std::string::npos) << reply->text;
    EXPECT_EQ(line_after(reply->text, "\nLength of Rod (m), per sample time: "), "1.00, 1.00")
        << reply->text;
    const std::string force = line_after(reply->text, "\nForce in Rod (N), per sample time: ");
    ASSERT_EQ(force.rfind("0, ", 0), 0u) << reply->text;
    const double mass = std::numbers::pi * 0.05 * 0.05; // a disc of 0.05 m, density 1
    // Here θ₀ is 0.1 rad, so the factor is about 1.01 and the force about 0.078 N. The 3 % margin
    // covers printed rounding and the stepped motion.
    const double bottom = mass * g * (3 - 2 * std::cos(0.1));
    // The + 3 skips the leading "0, " that the check above has just made sure of.
    EXPECT_NEAR(std::strtod(force.c_str() + 3, nullptr), bottom, 0.03 * bottom) << reply->text;
}

TEST(RunTools, SimulateShowsTenUnnamedBodiesAndSaysHowToAskForTheRest) {
    doc::SceneModel scene = world_testing::scene({world_testing::ground()});
    // Twelve balls are two more than the table shows unasked. The note's total of 12 also proves
    // that the ground is not counted as a moving body.
    for (int i = 0; i < 12; ++i) {
        scene.bodies.push_back(world_testing::ball("B" + std::to_string(i), i * 0.5f, 1));
    }
    Lab lab = installed(scene);
    auto reply = call_assistant(lab, call("simulate", R"({"seconds":0.1,"samples":2})"));
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    // The colon straight after the name holds only if the ball touched nothing within 0.1 s, since
    // a contact note would stand between them.
    EXPECT_NE(reply->text.find("\nB9:"), std::string::npos) << reply->text;
    EXPECT_EQ(reply->text.find("\nB10:"), std::string::npos) << reply->text;
    EXPECT_NE(reply->text.find("\nThe first 10 of 12 moving bodies are shown; name others in "
                               "bodies."),
              std::string::npos);
}

TEST(RunTools, SimulateSaysWhenTheStopConditionEndedTheRun) {
    doc::SceneModel scene = dropped_ball(3);
    // The ball passes 2 m after about 0.45 s, well short of the 2 s asked for. With 11 samples 0.2
    // s apart, those from 0.6 s on lie beyond the end of the run.
    scene.world_settings.stop_condition = "Ball.y < 2";
    Lab lab = installed(scene);
    auto reply = call_assistant(lab, call("simulate", R"({"seconds":2,"formulas":["Ball.y"]})"));
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    // All 11 sample times are still listed although the run ended early.
    EXPECT_EQ(items(line_after(reply->text, "Sample times (s): ")), 11u);
    // It stops after falling 1 m: t = √(2/g).
    const std::string ended = line_after(reply->text, "The run ended at t = ");
    EXPECT_EQ(ended.rfind("0.45", 0), 0u) << reply->text;
    EXPECT_NE(ended.find(" s (its stop condition); later times read its last frame."),
              std::string::npos);
    // Later samples hold the last frame's value.
    const std::string ys = line_after(reply->text, "Ball.y, per sample time: ");
    EXPECT_NE(ys.find("2.00, 2.00, 2.00"), std::string::npos) << reply->text;
}

TEST(RunTools, SweepMeasuresEachValueAndKeepsTheRunsWhenAsked) {
    Lab lab = installed(dropped_ball(3));
    const std::string before = doc::write_record(lab.scene());
    // The ball lands after √(2·2.9/g): 0.98 s at g = 6, 0.76 s at g = 10.
    auto reply = call_assistant(lab, call("sweep", R"({"parameter":"gravity","from":6,"to":10,
        "steps":2,"body":"Ball","quantity":"Speed","statistic":"first_contact_time",
        "duration":1.5,"keep_runs":true})"));
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    EXPECT_FALSE(reply->changed);
    EXPECT_EQ(doc::write_record(lab.scene()), before);
    // The measured values are spliced in from the reply itself, so this comparison fixes only the
    // wording around them; the numbers are checked on their own just below.
    EXPECT_EQ(
        reply->text,
        "Sweep of the gravity g over 2 values, each run for 1.50 s, measuring the "
        "firstContactTime of Speed of Ball:\n"
        "- gravity g = 6.00 m/s²: " +
            line_after(reply->text, "- gravity g = 6.00 m/s²: ") +
            "\n- gravity g = 10.00 m/s²: " + line_after(reply->text, "- gravity g = 10.00 m/s²: ") +
            "\nThe runs are kept on the graphs and as dashed paths.");
    EXPECT_EQ(line_after(reply->text, "- gravity g = 6.00 m/s²: "), "0.983 s");
    EXPECT_EQ(line_after(reply->text, "- gravity g = 10.00 m/s²: "), "0.761 s");
    ASSERT_EQ(lab.kept_runs().size(), 2u);
    EXPECT_EQ(lab.kept_runs()[0].label, "g = 6.00 m/s²"); // a symbol reads in either language

    // A run too short to reach the floor has no first contact; no runs are kept without asking.
    auto short_run = call_assistant(lab, call("sweep", R"({"parameter":"mass","from":1,"to":2,
        "body":"Ball","quantity":"Speed","statistic":"first_contact_time","duration":0.2})"));
    ASSERT_TRUE(short_run.ok()) << short_run.error().message;
    EXPECT_NE(short_run->text.find("\n- mass of Ball = 1.00 kg: not reached"), std::string::npos)
        << short_run->text;
    std::size_t rows = 0;
    for (auto at = short_run->text.find("\n- "); at != std::string::npos;
         at = short_run->text.find("\n- ", at + 1)) {
        ++rows;
    }
    EXPECT_EQ(rows, 8u); // eight values without step or steps
    // Still the two runs of the first sweep: a sweep that keeps nothing leaves earlier kept runs
    // in place.
    EXPECT_EQ(lab.kept_runs().size(), 2u);
}

} // namespace
} // namespace vt::teaching
