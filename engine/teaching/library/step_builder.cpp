/*
 * Builds worksheet steps one call at a time, translating the prose through the table and
 * collecting the steps until take() moves them out. The read, choice, number, measured and written
 * calls differ only in the question they prepare; each ends in add, which makes the step and
 * returns the builder for chaining. Units and quantity names are copied untranslated.
 */
#include "teaching/library/step_builder.h"

#include "base/unique_id.h"

#include <algorithm>

namespace vt::teaching {

// Both arguments are kept as references, so the scene and the table must outlive the builder.
StepBuilder::StepBuilder(const doc::SceneModel& scene, const TranslationTable& table)
    : scene_(scene), table_(table) {}

StepBuilder& StepBuilder::add(std::string_view text, std::optional<doc::LessonQuestion> question) {
    doc::LessonStep step;
    step.id = new_unique_id();
    step.text = tr(text);
    step.question = std::move(question);
    steps_.push_back(std::move(step));
    return *this;
}

StepBuilder& StepBuilder::read(std::string_view text) {
    return add(text, std::nullopt);
}

StepBuilder& StepBuilder::choice(std::string_view text, std::string_view prompt,
                                 std::initializer_list<std::string_view> options, int correct,
                                 std::string_view explanation) {
    doc::ChoiceQuestion q;
    q.prompt = tr(prompt);
    for (std::string_view option : options) {
        q.options.push_back(tr(option));
    }
    q.correct = correct;
    // An empty explanation skips the table, leaving the field at its default.
    if (!explanation.empty()) {
        q.explanation = tr(explanation);
    }
    return add(text, doc::LessonQuestion(std::move(q)));
}

StepBuilder& StepBuilder::number(std::string_view text, std::string_view prompt, double answer,
                                 std::string_view unit, std::string_view explanation,
                                 double tolerance) {
    doc::NumberQuestion q;
    q.prompt = tr(prompt);
    q.answer = answer;
    q.unit = std::string(unit);
    q.tolerance = tolerance;
    if (!explanation.empty()) {
        q.explanation = tr(explanation);
    }
    return add(text, doc::LessonQuestion(std::move(q)));
}

StepBuilder& StepBuilder::measured(std::string_view text, const MeasuredStep& m) {
    doc::Exercise e;
    e.question = tr(m.question);
    // Scene names are stored translated, so the English name is translated before comparing: with
    // a Greek table "Ball" is sought as "Μπάλα".
    const std::string name = tr(m.body);
    auto body = std::find_if(scene_.bodies.begin(), scene_.bodies.end(),
                             [&](const doc::BodyModel& b) { return b.name == name; });
    // A body wins over a circuit part of the same name. When neither matches, body_id keeps its
    // default value.
    if (body != scene_.bodies.end()) {
        e.body_id = body->id;
    } else {
        // A circuit part is measured as a body is: by its id.
        auto part = std::find_if(scene_.circuit.begin(), scene_.circuit.end(),
                                 [&](const doc::CircuitComponent& c) { return c.name == name; });
        if (part != scene_.circuit.end()) {
            e.body_id = part->id;
        }
    }
    e.quantity = std::string(m.quantity);
    e.statistic = m.statistic;
    e.time = m.time;
    e.unit = std::string(m.unit);
    e.tolerance = m.tolerance;
    if (!m.explanation.empty()) {
        e.explanation = tr(m.explanation);
    }
    return add(text, doc::LessonQuestion(doc::MeasuredQuestion{std::move(e)}));
}

StepBuilder& StepBuilder::written(std::string_view text, std::string_view prompt) {
    return add(text, doc::LessonQuestion(doc::TextQuestion{tr(prompt)}));
}

} // namespace vt::teaching
