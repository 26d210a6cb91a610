#pragma once

// The vocabulary of worksheet steps: each call adds one step in the language of the table, with
// a fresh id. Bodies are named in English and found in the scene by their translated name, so a
// measured question points at the very body the template built.

#include "document/lesson.h"
#include "document/scene_model.h"
#include "teaching/translation_table.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace vt::teaching {

/// A measured question: a prediction checked against the run of `body`.
struct MeasuredStep {
    std::string_view question{};
    std::string_view body{}; ///< English name of a body or a circuit part
    std::string_view quantity = "Speed";
    doc::Statistic statistic = doc::Statistic::Maximum;
    std::optional<double> time{}; ///< s, for "valueAtTime"
    std::string_view unit{};
    double tolerance = 0.05;
    std::string_view explanation{};
};

class StepBuilder {
public:
    StepBuilder(const doc::SceneModel& scene, const TranslationTable& table);

    /// A step to read.
    StepBuilder& read(std::string_view text);
    /// A step with a multiple-choice question; `correct` counts from 0.
    StepBuilder& choice(std::string_view text, std::string_view prompt,
                        std::initializer_list<std::string_view> options, int correct,
                        std::string_view explanation = {});
    /// A step with a number to type, accepted within `tolerance` (a fraction).
    StepBuilder& number(std::string_view text, std::string_view prompt, double answer,
                        std::string_view unit, std::string_view explanation = {},
                        double tolerance = 0.05);
    /// A step whose prediction is measured from the run.
    StepBuilder& measured(std::string_view text, const MeasuredStep& question);
    /// A step with a written answer for the teacher.
    StepBuilder& written(std::string_view text, std::string_view prompt);

    std::vector<doc::LessonStep> take() { return std::move(steps_); }

private:
    std::string tr(std::string_view english) const { return std::string(table_.look_up(english)); }

    StepBuilder& add(std::string_view text, std::optional<doc::LessonQuestion> question);

    const doc::SceneModel& scene_;
    const TranslationTable& table_;
    std::vector<doc::LessonStep> steps_;
};

} // namespace vt::teaching
