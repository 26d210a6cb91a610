/*
 * Exercises the three content-setting tools end to end: a JSON call is built as text, handed to
 * call_assistant with a Lab holding a dropped ball, and judged by the reply and by the scene the
 * lab holds afterwards. Refusals are checked by comparing the serialized scene before and after
 * the call. The accepting tests go through a life cycle of setting content and then removing it
 * with an empty value, so the later calls in a test depend on the state left by the earlier ones.
 */
#include "teaching/assistant/teaching_tools.h"

#include "document/json_codec.h"
#include "teaching/exercise_report.h"
#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::teaching {
namespace {

using testing::dropped_ball;

// The Lab is built from a copy of the scene before the same scene is moved into install, so these
// two steps cannot be swapped. An install failure is reported with EXPECT because GoogleTest's
// ASSERT macros need a function returning void; the test then carries on with the lab as it is.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    Status s = lab.install(std::move(scene));
    EXPECT_TRUE(s.ok()) << s.error().message;
    return lab;
}

// The arguments are spliced in unquoted and must already be valid JSON, while the tool name is
// quoted but not escaped. For example, call("set_lesson", "{}") gives
// {"tool":"set_lesson","arguments":{}}.
std::string call(const std::string& tool, const std::string& arguments) {
    return R"({"tool":")" + tool + R"(","arguments":)" + arguments + "}";
}

// Searching backwards from position 0 allows a match at index 0 and nowhere else, so a prefix
// found later in the text does not count. An empty prefix matches any text.
bool starts_with(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Every refusal leaves the open scene exactly as it was.
TEST(TeachingTools, RefuseBadArgumentsAndLeaveTheSceneAlone) {
    struct Case {
        const char* tool;
        const char* arguments;
        const char* message; // a prefix of the refusal
    };

    // Some calls break more than one rule, and the message shows which is reported: the last has a
    // string for time and no tolerance, and the wrong type wins. Likewise "soon" is refused before
    // the absent body and statistic are mentioned. An absent expected gets the "must be a number"
    // text, whereas an absent tolerance is named as a missing argument. The limits are probed from
    // just outside, with 601 s and -0.1.
    const Case cases[] = {
        {"set_exercise", R"({})", "Missing argument 'question'."},
        {"set_exercise", R"({"question":"How fast?","body":"Ball","quantity":"Speed"})",
         "Unknown statistic ''; use one of maximum, minimum, valueAtTime"},
        {"set_exercise",
         R"({"question":"How fast?","body":"Ball","quantity":"Speed","statistic":"median"})",
         "Unknown statistic 'median'; use one of "},
        {"set_exercise",
         R"({"question":"How fast?","body":"Ball","quantity":"Speed","statistic":"value_at_time"})",
         "value_at_time needs a time."},
        {"set_exercise",
         R"({"question":"How fast?","body":"Ball","quantity":"Fastness","statistic":"maximum"})",
         "Unknown quantity 'Fastness'."},
        {"set_exercise",
         R"({"question":"How fast?","body":"Ghost","quantity":"Speed","statistic":"maximum"})",
         "There is no body named 'Ghost'."},
        {"set_exercise", R"({"question":"How fast?","time":"soon"})", "Wrong type for 'time'."},
        {"set_lesson", R"({"steps":[{"text":"Look","question":{"kind":"guess"}}]})",
         "Unknown question kind 'guess'; use choice, number, measured or text."},
        {"set_lesson",
         R"({"steps":[{"text":"a"},{"question":{"kind":"choice","prompt":"?","options":["x"]}}]})",
         "A choice question needs two or more options"},
        {"set_lesson", R"({"steps":[{"text":3}]})", "Wrong type for 'steps.0.text'."},
        {"set_checks", R"({})", "Missing argument 'checks'."},
        {"set_checks", R"({"checks":[{"formula":"Ball.y","time":1,"tolerance":0.1}]})",
         "expected must be a number."},
        {"set_checks", R"({"checks":[{"formula":"Ball.y","time":1,"expected":1}]})",
         "Missing argument 'checks.0.tolerance'."},
        {"set_checks",
         R"({"checks":[{"formula":"Ball.y","time":1,"expected":1,"tolerance":-0.1}]})",
         "tolerance must not be negative."},
        {"set_checks",
         R"({"checks":[{"formula":"Ball.y","time":601,"expected":1,"tolerance":0.1}]})",
         "time must be between 0 and 600 s."},
        {"set_checks", R"({"checks":[{"formula":"Ball.y","expected":1,"tolerance":0.1}]})",
         "A check without a time is read where the run ends: give the scene a stop condition "
         "(set_world stop_when) or the check a time."},
        {"set_checks",
         R"({"checks":[{"formula":"Ghost.y","time":1,"expected":1,"tolerance":0.1}]})",
         "The formula 'Ghost.y' cannot be read: "},
        {"set_checks", R"({"checks":[{"formula":"Ball.y","time":"1","expected":1}]})",
         "Wrong type for 'checks.0.time'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments);
        // A new lab for each case keeps one call's effect out of the next comparison.
        Lab lab = installed(dropped_ball());
        // The record is taken after install, so whatever installing does to the scene is not
        // mistaken for a change made by the tool.
        const std::string before = doc::write_record(lab.scene());
        auto reply = call_assistant(lab, call(c.tool, c.arguments));
        // An accepted call has no error to read, so the test ends here rather than going on to
        // reply.error(); the remaining cases are then not run.
        ASSERT_FALSE(reply.ok());
        EXPECT_EQ(reply.error().code, ErrorCode::Refused);
        EXPECT_TRUE(starts_with(reply.error().message, c.message)) << reply.error().message;
        EXPECT_EQ(doc::write_record(lab.scene()), before);
    }
}

// The call leaves out the tolerance and pads the question with spaces, which covers the default
// and the trimming along with the measured reply.
TEST(TeachingTools, SetExerciseMeasuresTheAnswerAndAnEmptyQuestionRemovesIt) {
    Lab lab = installed(dropped_ball(3));
    auto set = call_assistant(lab, call("set_exercise", R"({"question":"  When does it land?  ",
        "body":"Ball","quantity":"Speed","statistic":"first_contact_time","unit":"s"})"));
    ASSERT_TRUE(set.ok()) << set.error().message;
    EXPECT_TRUE(set->changed);
    // The comparison stops at "A run of ", so the wording and number of the measurement that
    // follow are left open.
    EXPECT_TRUE(starts_with(set->text, "The exercise card asks: When does it land?\nA run of "))
        << set->text;
    // The exercise is optional in the scene, so its presence is asserted before the lines below
    // dereference it.
    ASSERT_TRUE(lab.scene().exercise);
    EXPECT_EQ(lab.scene().exercise->question, "When does it land?");
    EXPECT_EQ(lab.scene().exercise->statistic, doc::Statistic::FirstContactTime);
    // No tolerance was given in the call, so the stored one has to be the default.
    EXPECT_EQ(lab.scene().exercise->tolerance, usual_tolerance);

    // A question of one space is empty once trimmed, so it removes the exercise instead of being
    // refused; no other argument is needed for that.
    auto removed = call_assistant(lab, call("set_exercise", R"({"question":" "})"));
    ASSERT_TRUE(removed.ok()) << removed.error().message;
    EXPECT_EQ(removed->text, "The exercise is removed.");
    EXPECT_FALSE(lab.scene().exercise);
}

TEST(TeachingTools, SetLessonKeepsItsStepsAndNoStepsRemoveIt) {
    Lab lab = installed(dropped_ball());
    // One step has a question and the other has none, so the reply must count steps and questions
    // separately: 2 and 1.
    auto set = call_assistant(lab, call("set_lesson", R"({"title":"Falling","steps":[
        {"text":"Watch the ball."},
        {"text":"Guess","question":{"kind":"number","prompt":"g?","answer":9.81,"unit":"m/s²"}}]})"));
    ASSERT_TRUE(set.ok()) << set.error().message;
    EXPECT_EQ(set->text, "A lesson of 2 steps (1 question), \"Falling\", is on the canvas.");
    ASSERT_TRUE(lab.scene().lesson);
    // A wrong size ends the test here, before steps[1] is indexed.
    ASSERT_EQ(lab.scene().lesson->steps.size(), 2u);
    EXPECT_TRUE(lab.scene().lesson->steps[1].question);

    // The title is still given, which shows that the empty step list alone decides the removal.
    auto removed = call_assistant(lab, call("set_lesson", R"({"title":"Falling","steps":[]})"));
    ASSERT_TRUE(removed.ok()) << removed.error().message;
    EXPECT_EQ(removed->text, "The lesson is removed.");
    EXPECT_FALSE(lab.scene().lesson);
}

TEST(TeachingTools, SetChecksRunsThemAndRunChecksReportsTheSame) {
    // Free fall from rest: at t = 0.5 s the ball has fallen g t²/2 = 1.23 m and moves at -4.9 m/s.
    Lab lab = installed(dropped_ball(3));
    // The expected speed is -9.81 · 0.5 = -4.905 m/s, and the tolerance of 0.05 leaves room for
    // the simulation's stepping. The label "speed" takes the formula's place in the report line.
    auto set = call_assistant(lab, call("set_checks", R"({"checks":[
        {"label":"speed","time":0.5,"formula":"Ball.vy","expected":-4.905,"tolerance":0.05,"unit":"m/s"}]})"));
    ASSERT_TRUE(set.ok()) << set.error().message;
    EXPECT_TRUE(set->changed);
    EXPECT_TRUE(starts_with(set->text, "The scene keeps 1 checks, saved with it. A run now:\n"
                                       "1. PASS speed at t = 0.500 s: "))
        << set->text;
    EXPECT_NE(set->text.find("1 of 1 checks pass."), std::string::npos) << set->text;

    // Appended checks join the ones there; a wrong expectation fails in the report.
    auto more = call_assistant(lab, call("set_checks", R"({"append":true,"checks":[
        {"time":0.5,"formula":"Ball.y","expected":0,"tolerance":0.01}]})"));
    // A check that does not hold is still a successful call: FAIL belongs in the report, and
    // refusal is kept for checks that cannot be set.
    ASSERT_TRUE(more.ok()) << more.error().message;
    // The leading line break pins the appended check to a line of its own, numbered after the one
    // already there.
    EXPECT_NE(more->text.find("\n2. FAIL Ball.y at t = 0.500 s: "), std::string::npos)
        << more->text;
    // The count covers the kept check and the appended one, so the whole list was run again and
    // not just the addition.
    EXPECT_NE(more->text.find("1 of 2 checks pass."), std::string::npos) << more->text;
    ASSERT_EQ(lab.scene().checks.size(), 2u);

    // Taken after the append, so the record holds both checks when run_checks is shown to leave it
    // alone.
    const std::string before = doc::write_record(lab.scene());
    auto run = call_assistant(lab, R"({"tool":"run_checks"})");
    ASSERT_TRUE(run.ok()) << run.error().message;
    EXPECT_FALSE(run->changed);
    // Apart from the heading, both tools must give the same text to the last digit. This holds
    // only if two hidden runs of one scene measure the same values.
    EXPECT_EQ("The scene keeps 2 checks, saved with it. A run now:\n" + run->text, more->text);
    EXPECT_EQ(doc::write_record(lab.scene()), before);

    // Without append the given list replaces the old one, so an empty list clears both checks.
    auto cleared = call_assistant(lab, call("set_checks", R"({"checks":[]})"));
    ASSERT_TRUE(cleared.ok()) << cleared.error().message;
    EXPECT_EQ(cleared->text, "The scene has no checks now.");
    EXPECT_TRUE(lab.scene().checks.empty());
}

// The stop condition must be in the scene before set_checks is called, since a check without a
// time is refused otherwise.
TEST(TeachingTools, ACheckWithoutATimeIsReadWhereTheStopConditionEndsTheRun) {
    doc::SceneModel scene = dropped_ball(3);
    scene.world_settings.stop_condition = "Ball.y < 1";
    Lab lab = installed(scene);
    // The run ends once the ball is already below 1, so the height read is slightly under the
    // expected 1 and the tolerance has to cover that overshoot.
    auto set = call_assistant(lab, call("set_checks", R"({"checks":[
        {"formula":"Ball.y","expected":1,"tolerance":0.05}]})"));
    ASSERT_TRUE(set.ok()) << set.error().message;
    // The match ends at "(t = " because the moment of stopping is not fixed by this test.
    EXPECT_NE(set->text.find("1. PASS Ball.y at the end (t = "), std::string::npos) << set->text;
}

} // namespace
} // namespace vt::teaching
