/*
 * Turns the assistant's loosely typed steps into a lesson, or refuses with a message.
 * `lesson_from_steps` walks the steps in order and passes each question to
 * `question_from_assistant`, which picks the question type from a normalised kind word and checks
 * the fields that type needs. Only a measured question uses the scene, through
 * `exercise_from_assistant`. The first error ends the walk and becomes the result, so no partly
 * built lesson is returned.
 */
#include "teaching/lesson_steps.h"

#include "base/unique_id.h"
#include "teaching/exercise_report.h"

#include <cmath>
#include <string_view>

namespace vt::teaching {

namespace {

// Lowers ASCII capitals and turns spaces and hyphens into underscores, so "Choice" matches
// "choice". Nothing is trimmed: " choice" becomes "_choice" and matches no kind.
std::string kind_word(std::string_view kind) {
    std::string word;
    for (char c : kind) {
        if (c == ' ' || c == '-') {
            word.push_back('_');
        } else if (c >= 'A' && c <= 'Z') {
            word.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            word.push_back(c);
        }
    }
    return word;
}

Error refused(std::string message) {
    return Error{ErrorCode::Refused, std::move(message)};
}

} // namespace

Result<doc::LessonQuestion> question_from_assistant(const doc::SceneModel& scene,
                                                    const AssistantQuestion& given) {
    const std::string kind = kind_word(given.kind);
    const std::string prompt = given.prompt.value_or("");
    if (kind == "choice") {
        // An index outside the options names no right option at all.
        const bool has_right = given.correct && *given.correct >= 0 &&
                               static_cast<std::size_t>(*given.correct) < given.options.size();
        // With two options, index 1 passes and index 2 is refused.
        if (given.options.size() < 2 || !has_right) {
            return refused("A choice question needs two or more options and the right one's "
                           "index (from 0).");
        }
        return doc::LessonQuestion{
            doc::ChoiceQuestion{prompt, given.options, *given.correct, given.explanation}};
    }
    if (kind == "number") {
        if (!given.answer || !std::isfinite(*given.answer)) {
            return refused("A number question needs its answer.");
        }
        const double tolerance = given.tolerance.value_or(usual_tolerance);
        // Written as a negation so that NaN is refused too; `tolerance < 0` would let it through.
        // Zero is accepted.
        if (!(tolerance >= 0)) {
            return refused("tolerance must not be negative.");
        }
        return doc::LessonQuestion{doc::NumberQuestion{
            prompt, *given.answer, given.unit.value_or(""), tolerance, given.explanation}};
    }
    if (kind == "measured") {
        // The options, `correct` and `answer` are not carried over, so values given there have no
        // effect on a measured question.
        AssistantExercise e;
        e.question = prompt;
        e.body = given.body;
        e.quantity = given.quantity;
        e.statistic = given.statistic;
        e.time = given.time;
        e.unit = given.unit;
        e.tolerance = given.tolerance;
        e.explanation = given.explanation;
        auto exercise = exercise_from_assistant(scene, e);
        if (!exercise) {
            return exercise.error();
        }
        return doc::LessonQuestion{doc::MeasuredQuestion{std::move(*exercise)}};
    }
    if (kind == "text") {
        return doc::LessonQuestion{doc::TextQuestion{prompt}};
    }
    // Quotes the kind as it was given, not the normalised word.
    std::string text("Unknown question kind '");
    text.append(given.kind);
    text.append("'; use choice, number, measured or text.");
    return refused(std::move(text));
}

Result<std::optional<doc::Lesson>> lesson_from_steps(const doc::SceneModel& scene,
                                                     std::string title,
                                                     const std::vector<AssistantStep>& steps) {
    // No steps is a success holding no lesson, distinct from an error; the title is dropped.
    if (steps.empty()) {
        return std::optional<doc::Lesson>{};
    }
    doc::Lesson lesson;
    lesson.title = std::move(title);
    lesson.steps.reserve(steps.size());
    for (const AssistantStep& given : steps) {
        doc::LessonStep step;
        step.id = new_unique_id();
        step.text = given.text.value_or("");
        // A step without a question is kept, even when its text is empty too.
        if (given.question) {
            auto question = question_from_assistant(scene, *given.question);
            if (!question) {
                return question.error();
            }
            step.question = std::move(*question);
        }
        lesson.steps.push_back(std::move(step));
    }
    return std::optional<doc::Lesson>{std::move(lesson)};
}

} // namespace vt::teaching
