#pragma once

// A lesson as the assistant writes it (set_lesson): a title and steps of a text and, at will,
// one question, made into the scene's stored lesson.

#include "base/result.h"
#include "document/lesson.h"
#include "document/scene_model.h"

#include <optional>
#include <string>
#include <vector>

namespace vt::teaching {

/// One question as the assistant gives it; `kind` chooses which of the other members count:
/// "choice" (prompt, options, correct, explanation), "number" (prompt, answer, unit, tolerance,
/// explanation), "measured" (an exercise: prompt as its question, body, quantity, statistic,
/// time, unit, tolerance, explanation) or "text" (prompt).
struct AssistantQuestion {
    std::string kind;
    std::optional<std::string> prompt;
    std::vector<std::string> options;
    std::optional<int> correct; ///< index of the right option, from 0
    std::optional<double> answer;
    std::optional<std::string> unit;
    std::optional<double> tolerance; ///< a fraction; 0.05 when missing
    std::optional<std::string> explanation;
    std::optional<std::string> body; ///< a body's name
    std::optional<std::string> quantity;
    std::optional<std::string> statistic;
    std::optional<double> time; ///< s
};

template <class Io>
void describe(Io& io, AssistantQuestion& q) {
    io.optional("answer", q.answer);
    io.optional("body", q.body);
    io.optional("correct", q.correct);
    io.optional("explanation", q.explanation);
    io.member("kind", q.kind);
    io.optional("options", q.options);
    io.optional("prompt", q.prompt);
    io.optional("quantity", q.quantity);
    io.optional("statistic", q.statistic);
    io.optional("time", q.time);
    io.optional("tolerance", q.tolerance);
    io.optional("unit", q.unit);
}

/// One step as the assistant gives it.
struct AssistantStep {
    std::optional<std::string> text; ///< Markdown; empty when missing
    std::optional<AssistantQuestion> question;
};

template <class Io>
void describe(Io& io, AssistantStep& s) {
    io.optional("question", s.question);
    io.optional("text", s.text);
}

/// The stored question `given` asks. Kind words are compared in lower case with spaces and "-"
/// read as "_". Fails (Refused) with "A choice question needs two or more options and the right
/// one's index (from 0).", "A number question needs its answer.", "tolerance must not be
/// negative.", a measured question's exercise refusal (`exercise_from_assistant`), or "Unknown
/// question kind 'x'; use choice, number, measured or text.".
Result<doc::LessonQuestion> question_from_assistant(const doc::SceneModel& scene,
                                                    const AssistantQuestion& given);

/// The lesson `title` and `steps` make in `scene`, every step with a fresh id; empty when there
/// are no steps (the lesson is removed). Fails with the first step's refusal, so that nothing
/// of a refused lesson is kept.
Result<std::optional<doc::Lesson>> lesson_from_steps(const doc::SceneModel& scene,
                                                     std::string title,
                                                     const std::vector<AssistantStep>& steps);

} // namespace vt::teaching
