#pragma once

#include "document/exercise.h"
#include "document/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt::doc {

/// Multiple choice: the student picks one of `options`.
struct ChoiceQuestion {
    std::string prompt;
    std::vector<std::string> options;
    int correct = 0; ///< index of the right option, from 0
    std::optional<std::string> explanation;
};

template <class Io>
void describe(Io& io, ChoiceQuestion& q) {
    io.member("correct", q.correct);
    io.optional("explanation", q.explanation);
    io.member("options", q.options);
    io.member("prompt", q.prompt);
}

/// A number to type in the given unit.
struct NumberQuestion {
    std::string prompt;
    double answer = 0;    ///< in `unit`
    std::string unit;     ///< may be empty
    double tolerance = 0; ///< a fraction of `answer`, e.g. 0.05
    std::optional<std::string> explanation;
};

template <class Io>
void describe(Io& io, NumberQuestion& q) {
    io.member("answer", q.answer);
    io.optional("explanation", q.explanation);
    io.member("prompt", q.prompt);
    io.member("tolerance", q.tolerance);
    io.member("unit", q.unit);
}

/// A prediction checked against a run, as the scene's exercise is; stored under `_0`.
struct MeasuredQuestion {
    Exercise exercise;
};

template <class Io>
void describe(Io& io, MeasuredQuestion& q) {
    io.member("_0", q.exercise);
}

/// A written answer, marked by the teacher.
struct TextQuestion {
    std::string prompt;
};

template <class Io>
void describe(Io& io, TextQuestion& q) {
    io.member("prompt", q.prompt);
}

/// The question of a lesson step, stored as an object whose one member names the kind.
using LessonQuestion = std::variant<ChoiceQuestion, NumberQuestion, MeasuredQuestion, TextQuestion>;

constexpr std::array<std::string_view, 4> case_names(const LessonQuestion*) {
    return {"choice", "number", "measured", "text"};
}

/// One step of a lesson: a text to read and, optionally, a question.
struct LessonStep {
    UniqueID id;
    std::string text; ///< Markdown
    std::optional<LessonQuestion> question;
};

template <class Io>
void describe(Io& io, LessonStep& s) {
    io.member("id", s.id);
    io.optional("question", s.question);
    io.member("text", s.text);
}

/// A step-by-step lesson: a title and its steps in order.
struct Lesson {
    std::string title;
    std::vector<LessonStep> steps;
};

template <class Io>
void describe(Io& io, Lesson& l) {
    io.member("steps", l.steps);
    io.member("title", l.title);
}

/// The record of one answer to a lesson question; the document does not store answers.
struct LessonAnswer {
    std::optional<int> choice;       ///< the option picked, from 0
    std::optional<double> number;    ///< the number typed, in the question's unit
    std::optional<std::string> text; ///< the written answer
    std::optional<double> measured;  ///< the value measured from the run
    std::optional<bool> is_correct;  ///< the verdict; absent for a written answer
};

template <class Io>
void describe(Io& io, LessonAnswer& a) {
    io.optional("choice", a.choice);
    io.optional("isCorrect", a.is_correct);
    io.optional("measured", a.measured);
    io.optional("number", a.number);
    io.optional("text", a.text);
}

} // namespace vt::doc
