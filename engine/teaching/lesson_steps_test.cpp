/*
 * Builds lessons from steps as the assistant sends them and checks what comes out, then checks the
 * stored JSON form of lessons and answers. The helpers make a question and a step with as little
 * set as possible, so each test adds just the members its case is about. The lesson tests run
 * against the scene from dropped_ball(), whose "Ball" the measured questions name, and expect a
 * refusal to give no lesson at all.
 */
#include "teaching/lesson_steps.h"

#include "document/json_codec.h"
#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <set>

namespace vt::teaching {
namespace {

// The prompt is filled in for whatever kind is asked, so a refusal in a test comes from the member
// under test and not from a missing prompt.
AssistantQuestion question(std::string kind) {
    AssistantQuestion q;
    q.kind = std::move(kind);
    q.prompt = "Why?";
    return q;
}

// Without a question the optional stays empty, which makes a step for reading.
AssistantStep step(std::string text, std::optional<AssistantQuestion> q = std::nullopt) {
    return AssistantStep{std::move(text), std::move(q)};
}

TEST(LessonSteps, EachKindOfQuestion) {
    const doc::SceneModel scene = testing::dropped_ball();

    // The capital C checks that kind words are compared in lower case.
    AssistantQuestion choice = question("Choice");
    choice.options = {"up", "down"};
    choice.correct = 1;
    // No tolerance is set here, so the 0.05 expected below is the default; the measured question
    // sets 0.1 to show that a given value is kept.
    AssistantQuestion number = question("number");
    number.answer = 7.5;
    number.unit = "m/s";
    AssistantQuestion measured = question("measured");
    measured.body = "Ball";
    measured.quantity = "Speed";
    measured.statistic = "maximum";
    measured.tolerance = 0.1;

    auto lesson =
        lesson_from_steps(scene, "Free Fall",
                          {step("Read this."), step("Pick.", choice), step("Type.", number),
                           step("Predict.", measured), step("Write.", question("text"))});
    ASSERT_TRUE(lesson.ok()) << lesson.error().message;
    ASSERT_TRUE(lesson->has_value());
    const doc::Lesson& l = **lesson;
    EXPECT_EQ(l.title, "Free Fall");
    ASSERT_EQ(l.steps.size(), 5u);
    EXPECT_FALSE(l.steps[0].question);
    EXPECT_EQ(l.steps[0].text, "Read this.");

    // std::get throws when the variant holds another alternative, so this line also checks that
    // "Choice" became a choice question.
    const auto& c = std::get<doc::ChoiceQuestion>(*l.steps[1].question);
    EXPECT_EQ(c.options, choice.options);
    EXPECT_EQ(c.correct, 1);
    const auto& n = std::get<doc::NumberQuestion>(*l.steps[2].question);
    EXPECT_DOUBLE_EQ(n.answer, 7.5);
    EXPECT_EQ(n.unit, "m/s");
    EXPECT_DOUBLE_EQ(n.tolerance, 0.05);
    const auto& m = std::get<doc::MeasuredQuestion>(*l.steps[3].question).exercise;
    EXPECT_EQ(m.question, "Why?");
    EXPECT_EQ(m.body_id, "Ball");
    EXPECT_EQ(m.statistic, doc::Statistic::Maximum);
    EXPECT_DOUBLE_EQ(m.tolerance, 0.1);
    EXPECT_EQ(std::get<doc::TextQuestion>(*l.steps[4].question).prompt, "Why?");

    // Every step gets an identity of its own.
    std::set<doc::UniqueID> ids;
    for (const doc::LessonStep& s : l.steps) {
        // 36 characters is the length of a UUID in text: 32 hex digits and 4 hyphens.
        EXPECT_EQ(s.id.size(), 36u) << s.id;
        ids.insert(s.id);
    }
    // A set drops duplicates, so five entries mean five different ids.
    EXPECT_EQ(ids.size(), 5u);
}

TEST(LessonSteps, NoStepsRemovesTheLesson) {
    // Success with an empty optional is the order to remove the lesson, which is not the same as a
    // refusal.
    auto lesson = lesson_from_steps(testing::dropped_ball(), "Free Fall", {});
    ASSERT_TRUE(lesson.ok());
    EXPECT_FALSE(lesson->has_value());
}

TEST(LessonSteps, RefusesWhatCannotBeAsked) {
    const char* choice_text =
        "A choice question needs two or more options and the right one's index (from 0).";
    auto choice = [](std::vector<std::string> options, std::optional<int> correct) {
        AssistantQuestion q = question("choice");
        q.options = std::move(options);
        q.correct = correct;
        return q;
    };
    AssistantQuestion negative = question("number");
    negative.answer = 1;
    negative.tolerance = -0.05;
    AssistantQuestion unmeasurable = question("measured");
    unmeasurable.body = "Ball";
    unmeasurable.quantity = "Speed";
    // No time is set although this statistic needs one, so the refusal comes from the exercise's
    // own checks.
    unmeasurable.statistic = "valueAtTime";

    struct Case {
        AssistantQuestion q;
        std::string message;
    };

    // The indexes lie on both sides of the range: with two options 0 and 1 are right, 2 is one
    // past the end and -1 one before the start.
    const Case cases[] = {
        {choice({"only"}, 0), choice_text},
        {choice({"a", "b"}, std::nullopt), choice_text},
        {choice({"a", "b"}, 2), choice_text},
        {choice({"a", "b"}, -1), choice_text},
        {question("number"), "A number question needs its answer."},
        {negative, "tolerance must not be negative."},
        {unmeasurable, "value_at_time needs a time."},
        {question("essay"), "Unknown question kind 'essay'; use choice, number, measured or text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The refused question comes after a good step: nothing of the lesson is made.
        auto lesson = lesson_from_steps(testing::dropped_ball(), "L",
                                        {step("fine", question("text")), step("bad", c.q)});
        ASSERT_FALSE(lesson.ok());
        EXPECT_EQ(lesson.error().code, ErrorCode::Refused);
        EXPECT_EQ(lesson.error().message, c.message);
    }
}

TEST(LessonSteps, AReadingGuideIsStoredWithoutQuestions) {
    auto lesson = lesson_from_steps(testing::dropped_ball(), "Guide", {step("One."), step("Two.")});
    ASSERT_TRUE(lesson.ok());
    const std::string json = doc::write_record(**lesson);
    // A missing question must leave no key behind, not even one with a null value.
    EXPECT_EQ(json.find("question"), std::string::npos) << json;
    auto back = doc::read_record_text<doc::Lesson>(json);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(doc::write_record(*back), json);
}

// The first check covers the empty answer, the second the full one. Reading the text back and
// writing it again must give the same text, so no member is lost on the way.
TEST(LessonAnswer, WritesOnlyWhatIsSetInSortedKeys) {
    doc::LessonAnswer answer;
    EXPECT_EQ(doc::write_record(answer), "{}");
    answer.choice = 2;
    answer.is_correct = false;
    answer.measured = 7.5;
    answer.number = 7;
    answer.text = "so";
    const std::string json = doc::write_record(answer);
    EXPECT_EQ(json, R"({"choice":2,"isCorrect":false,"measured":7.5,"number":7,"text":"so"})");
    auto back = doc::read_record_text<doc::LessonAnswer>(json);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(doc::write_record(*back), json);
}

} // namespace
} // namespace vt::teaching
