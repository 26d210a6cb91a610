/*
 * Checks the path from the assistant's words to the sentence about a run: naming a statistic,
 * building or refusing an exercise, choosing the run length, and measuring scenes whose answers
 * follow from mechanics. The exercise helper builds finished exercises directly, so the run tests
 * do not depend on exercise_from_assistant. Expected speeds and times come from formulas, with
 * tolerances tied to the frame or sub-step length. The last test changes its scene step by step,
 * so its blocks must stay in order.
 */
#include "teaching/exercise_report.h"

#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::teaching {
namespace {

using doc::Statistic;
using testing::dropped_ball;
using testing::g;

// The body argument is stored as an id, without the lookup by name that exercise_from_assistant
// does. The unit is m/s whatever the quantity, which matters only where the text of a measurement
// is compared.
doc::Exercise exercise(std::string body, std::string quantity, Statistic statistic,
                       std::optional<double> time = std::nullopt) {
    doc::Exercise e;
    e.question.append("?");
    e.body_id = std::move(body);
    e.quantity = std::move(quantity);
    e.statistic = statistic;
    e.time = time;
    e.unit.append("m/s");
    e.tolerance = 0.05;
    return e;
}

TEST(ExerciseReport, StatisticsByWord) {
    struct Case {
        const char* word;
        std::optional<Statistic> statistic;
    };

    // Hyphens and spaces become "_", so "first-contact-time" is compared as "first_contact_time".
    // "valueattime" has lost its word breaks and matches neither form, and the doubled "_" is kept
    // rather than merged, so "value__at_time" fails too.
    const Case cases[] = {
        {"valueAtTime", Statistic::ValueAtTime},
        {"value_at_time", Statistic::ValueAtTime},
        {"Value at time", Statistic::ValueAtTime},
        {"first-contact-time", Statistic::FirstContactTime},
        {"final", Statistic::Final},
        {"MAXIMUM", Statistic::Maximum},
        {"valueattime", std::nullopt},
        {"value__at_time", std::nullopt},
        {"", std::nullopt},
        {"mean", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(statistic_named(c.word), c.statistic);
    }
}

TEST(ExerciseReport, MadeFromTheAssistantsArguments) {
    const doc::SceneModel scene = dropped_ball();
    AssistantExercise given;
    given.question = "How fast?";
    given.body = "Ball";
    given.quantity = "Speed";
    given.statistic = "at_first_contact";
    given.unit = "m/s";
    auto made = exercise_from_assistant(scene, given);
    ASSERT_TRUE(made.ok()) << made.error().message;
    // What is stored is the body's id, which in this scene is the same text as the name it was
    // asked for by.
    EXPECT_EQ(made->body_id, "Ball");
    EXPECT_EQ(made->statistic, Statistic::AtFirstContact);
    EXPECT_EQ(made->question, "How fast?");
    // No tolerance was given, so this is usual_tolerance.
    EXPECT_DOUBLE_EQ(made->tolerance, 0.05);

    struct Case {
        AssistantExercise given;
        const char* message;
    };

    // Each case starts from a copy of the accepted arguments and changes one member, so the
    // refusal can come from that change alone.
    auto with = [&given](auto change) {
        AssistantExercise e = given;
        change(e);
        return e;
    };
    // The value_at_time case is refused because the shared arguments carry no time. The list of
    // statistics in the first two messages follows the order of the stored names, so a new or
    // moved statistic changes both texts.
    const Case cases[] = {
        {with([](auto& e) { e.statistic = "mean"; }),
         "Unknown statistic 'mean'; use one of maximum, minimum, valueAtTime, atFirstContact, "
         "firstContactTime, period, final."},
        {with([](auto& e) { e.statistic.reset(); }),
         "Unknown statistic ''; use one of maximum, minimum, valueAtTime, atFirstContact, "
         "firstContactTime, period, final."},
        {with([](auto& e) { e.statistic = "value_at_time"; }), "value_at_time needs a time."},
        {with([](auto& e) { e.quantity = "Happiness"; }), "Unknown quantity 'Happiness'."},
        {with([](auto& e) { e.body = "Ghost"; }), "There is no body named 'Ghost'."},
        {with([](auto& e) { e.tolerance = -1; }), "tolerance must not be negative."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto refused = exercise_from_assistant(scene, c.given);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().code, ErrorCode::Refused);
        EXPECT_EQ(refused.error().message, c.message);
    }
}

// Covers each branch: the fixed length, the time plus 0.1 s, a missing time taken as 0, the cap at
// 600 s, and a negative sum raised to 0.
TEST(ExerciseReport, RunDuration) {
    EXPECT_DOUBLE_EQ(exercise_run_duration(exercise("Ball", "Speed", Statistic::Maximum)), 10);
    EXPECT_DOUBLE_EQ(exercise_run_duration(exercise("Ball", "Speed", Statistic::ValueAtTime, 2.5)),
                     2.6);
    EXPECT_DOUBLE_EQ(exercise_run_duration(exercise("Ball", "Speed", Statistic::ValueAtTime)), 0.1);
    EXPECT_DOUBLE_EQ(exercise_run_duration(exercise("Ball", "Speed", Statistic::ValueAtTime, 1e9)),
                     600);
    EXPECT_DOUBLE_EQ(exercise_run_duration(exercise("Ball", "Speed", Statistic::ValueAtTime, -5)),
                     0);
}

TEST(ExerciseReport, APendulumsPeriodOverSeveralSwings) {
    auto m =
        measure_in_hidden_run(testing::pendulum(), exercise("Bob", "Pos X", Statistic::Period));
    ASSERT_TRUE(m.ok()) << m.error().message;
    // The scene runs its full length, so the period is taken from the whole 10 s.
    EXPECT_NEAR(m->duration_s, 10, 1e-9);
    // Four swings in 10 s, each peak placed within the spacing of the samples.
    EXPECT_NEAR(m->measured, testing::pendulum_period(), 1.0 / 120);
}

TEST(ExerciseReport, DescribesWhatTheRunShows) {
    // The ball touches the floor at √(2·2.9/g) = 0.769 s with the speed √(2·g·2.9) = 7.54 m/s.
    doc::SceneModel scene = dropped_ball();
    auto fastest = measure_in_hidden_run(scene, exercise("Ball", "Speed", Statistic::Maximum));
    ASSERT_TRUE(fastest.ok()) << fastest.error().message;
    // The trace may have no sample at the very moment of contact, so the highest recorded speed
    // may miss the peak by what gravity adds in one frame of 1/120 s, about 0.08 m/s.
    EXPECT_NEAR(fastest->measured, std::sqrt(2 * g * 2.9), g / 120);

    struct Case {
        doc::Exercise exercise;
        const char* text;
    };

    // After 0.5 s of free fall the speed is 9.81 · 0.5 = 4.905 m/s, in a run of 0.5 + 0.1 s. The
    // other two cases reach the same sentence by different ways: an unknown quantity is never
    // measured, while Ground's speed is measured and shows no period.
    const Case cases[] = {
        {exercise("Ball", "Speed", Statistic::ValueAtTime, 0.5),
         "A run of 0.6 s measures 4.905 m/s; predictions within 5 % count as right."},
        {exercise("Ball", "Happiness", Statistic::Final),
         "A run of 10 s does not show the answer yet (no contact, or not enough motion)."},
        {exercise("Ground", "Speed", Statistic::Period),
         "A run of 10 s does not show the answer yet (no contact, or not enough motion)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto text = describe_exercise(scene, c.exercise);
        ASSERT_TRUE(text.ok()) << text.error().message;
        EXPECT_EQ(*text, c.text);
    }

    // A student's run ends at the stop condition, and so does the one that describes it.
    scene.world_settings.stop_condition = "t >= 2";
    auto stopped = measure_in_hidden_run(scene, exercise("Ball", "Speed", Statistic::Final));
    ASSERT_TRUE(stopped.ok());
    // It holds within the sub-step in which t reaches 2 s.
    EXPECT_NEAR(stopped->duration_s, 2, 1.0 / 960 + 1e-9);

    // The joint names a body the scene does not have, so the world cannot be built and the failure
    // comes before any frame is stepped. The stop condition set above therefore plays no part
    // here.
    scene.joints = {
        world_testing::joint("R", doc::JointType::Distance, "Ball", "Nobody", {0, 3}, {1, 3})};
    auto broken = describe_exercise(scene, exercise("Ball", "Speed", Statistic::Maximum));
    ASSERT_FALSE(broken.ok());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reason after it free.
    EXPECT_EQ(broken.error().message.rfind("The scene could not be run: ", 0), 0u)
        << broken.error().message;
}

} // namespace
} // namespace vt::teaching
