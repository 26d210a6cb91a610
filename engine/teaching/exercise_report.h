#pragma once

// The exercise as the assistant tools set it and describe it: the arguments made into an
// exercise, and what a hidden run of the scene measures for it.

#include "base/result.h"
#include "document/exercise.h"
#include "document/scene_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace vt::teaching {

/// The tolerance of an assistant's exercise or number question that gives none: the fraction
/// the built-in lessons use.
inline constexpr double usual_tolerance = 0.05;

/// An exercise as the assistant gives it (set_exercise, a lesson's measured question): the body
/// by its name, the statistic as a word. Every member may be missing.
struct AssistantExercise {
    std::optional<std::string> question;
    std::optional<std::string> body;      ///< a body's name (or its id)
    std::optional<std::string> quantity;  ///< a quantity catalogue name, e.g. "Speed"
    std::optional<std::string> statistic; ///< "valueAtTime", "value_at_time" or "value at time"
    std::optional<double> time;           ///< s
    std::optional<std::string> unit;
    std::optional<double> tolerance; ///< a fraction; 0.05 when missing
    std::optional<std::string> explanation;
};

template <class Io>
void describe(Io& io, AssistantExercise& e) {
    io.optional("body", e.body);
    io.optional("explanation", e.explanation);
    io.optional("quantity", e.quantity);
    io.optional("question", e.question);
    io.optional("statistic", e.statistic);
    io.optional("time", e.time);
    io.optional("tolerance", e.tolerance);
    io.optional("unit", e.unit);
}

/// The statistic a word names: its stored name ("atFirstContact") or that name in words joined
/// by "_", " " or "-" in any case ("at_first_contact", "At first contact"); empty otherwise.
std::optional<doc::Statistic> statistic_named(std::string_view word);

/// The exercise `given` describes in `scene`; its body may also be a circuit part or a gas
/// container, by name or id. Fails (Refused) with "Unknown statistic 'x'; use
/// one of maximum, …, final.", "value_at_time needs a time.", "Unknown quantity 'x'.", "There is
/// no body named 'x'." or "tolerance must not be negative.".
Result<doc::Exercise> exercise_from_assistant(const doc::SceneModel& scene,
                                              const AssistantExercise& given);

/// How long the run that describes `exercise` lasts, s: 10 s, or for "valueAtTime" its time plus
/// 0.1 s (0.1 s without a time); never more than 600 s, never below 0.
double exercise_run_duration(const doc::Exercise& exercise);

/// What a hidden run measures for an exercise.
struct HiddenMeasurement {
    double duration_s = 0; ///< how long the run lasted: shorter when it stopped at its condition
    double measured = 0;   ///< NaN when there is no result
};

/// Runs a copy of `scene` unseen for `exercise_run_duration`, ending earlier at the scene's stop
/// condition as a student's run does, and measures the exercise from it as the exercise card
/// does; a quantity outside the catalogue measures nothing (NaN). Fails with "The scene could
/// not be run: " and the reason when its world cannot be built.
Result<HiddenMeasurement> measure_in_hidden_run(const doc::SceneModel& scene,
                                                const doc::Exercise& exercise);

/// The assistant's description of what `exercise` measures in `scene`: "A run of 10 s measures
/// 6.261 m/s; predictions within 5 % count as right.", or "A run of 10 s does not show the
/// answer yet (no contact, or not enough motion)."; fails as `measure_in_hidden_run`.
Result<std::string> describe_exercise(const doc::SceneModel& scene, const doc::Exercise& exercise);

} // namespace vt::teaching
