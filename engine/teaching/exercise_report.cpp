/*
 * Turns the assistant's loosely worded arguments into an exercise, and finds what an exercise
 * measures by running its scene unseen. exercise_from_assistant checks the statistic, its time,
 * the quantity and the tolerance before it looks for the body, and returns the first refusal it
 * meets. measure_in_hidden_run takes the run length from the statistic, steps a laboratory of its
 * own and hands it to measure_exercise; describe_exercise puts the two resulting numbers into
 * words. Nothing is kept between calls: the scene and the exercise are read through const
 * references.
 */
#include "teaching/exercise_report.h"

#include "measure/graph_quantity.h"
#include "teaching/exercise_measure.h"
#include "teaching/hidden_run.h"
#include "teaching/run_statistics.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace vt::teaching {

namespace {

// The description reads the body's whole trace afterwards, so the traces keep the laboratory's
// own budget; nobody reviews the run, so its history needs no more than a megabyte.
constexpr RunBudget describe_run_budget{.history_bytes = std::size_t{1} << 20};

// The run length for every statistic but valueAtTime, whose run is as long as its own time
// requires.
constexpr double describe_run_s = 10;
// Carries the run a little past the instant a valueAtTime exercise asks about.
constexpr double past_exercise_time_s = 0.1;

// Changes ASCII capitals only, whatever the locale, so the bytes of a non-ASCII letter pass
// through as they are.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "valueAtTime" as words joined by "_": "value_at_time".
std::string in_words(std::string_view name) {
    std::string words;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            // The break goes in before the capital, so a name that began with a capital would come
            // out with a leading "_".
            words.push_back('_');
        }
        words.push_back(lower(c));
    }
    return words;
}

std::string quoted_refusal(const char* before, std::string_view word, const char* after) {
    std::string text(before);
    text.append(word);
    text.append(after);
    return text;
}

} // namespace

// Tries the word as given first and then its normal form, which lets "valueAtTime" match although
// lowering it yields "valueattime", a form without word breaks.
std::optional<doc::Statistic> statistic_named(std::string_view word) {
    std::string normal;
    for (char c : word) {
        normal.push_back(c == ' ' || c == '-' ? '_' : lower(c));
    }
    constexpr auto names = names_of(doc::Statistic{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (word == names[i] || normal == in_words(names[i])) {
            // The position in the name list becomes the enumerator, so the names must stand in the
            // order of the enumerators, numbered from 0.
            return static_cast<doc::Statistic>(i);
        }
    }
    return std::nullopt;
}

Result<doc::Exercise> exercise_from_assistant(const doc::SceneModel& scene,
                                              const AssistantExercise& given) {
    // A missing statistic takes the same path as an unknown word, so both get the message that
    // lists the choices.
    const std::string statistic_word = given.statistic.value_or("");
    const std::optional<doc::Statistic> statistic = statistic_named(statistic_word);
    if (!statistic) {
        std::string text = quoted_refusal("Unknown statistic '", statistic_word, "'; use one of ");
        constexpr auto names = names_of(doc::Statistic{});
        for (std::size_t i = 0; i < names.size(); ++i) {
            text.append(i == 0 ? "" : ", ");
            text.append(names[i]);
        }
        text.push_back('.');
        return Error{ErrorCode::Refused, text};
    }
    if (*statistic == doc::Statistic::ValueAtTime && !given.time) {
        return Error{ErrorCode::Refused, "value_at_time needs a time."};
    }
    const std::string quantity = given.quantity.value_or("");
    if (quantity_named(quantity) == GraphQuantity::None) {
        return Error{ErrorCode::Refused, quoted_refusal("Unknown quantity '", quantity, "'.")};
    }
    const double tolerance = given.tolerance.value_or(usual_tolerance);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too; 0
    // is accepted.
    if (!(tolerance >= 0)) {
        return Error{ErrorCode::Refused, "tolerance must not be negative."};
    }
    doc::Exercise exercise;
    if (given.body) {
        const doc::BodyModel* found = nullptr;
        // Names first, as the assistant calls bodies; an id is accepted as well.
        for (const doc::BodyModel& b : scene.bodies) {
            if (b.name == *given.body) {
                found = &b;
                break;
            }
        }
        // This pass has an effect only when no name matched, so a body's name wins over another
        // body's equal id, even if that other body comes earlier in the scene.
        for (const doc::BodyModel& b : scene.bodies) {
            if (found == nullptr && b.id == *given.body) {
                found = &b;
            }
        }
        // A marked point is measured as a body is: its samples are recorded the same way. A
        // circuit part or a gas container is measured on its own samples, so the assistant may
        // name one where a body is asked for too.
        std::optional<doc::UniqueID> object;
        // A point is matched by name alone, while parts and containers also match by id. The test
        // of object keeps the first match, so a point goes before a circuit part and a part before
        // a gas container.
        for (const doc::BodyPoint& p : scene.points) {
            if (!object && p.name == *given.body) {
                object = p.id;
            }
        }
        for (const doc::CircuitComponent& p : scene.circuit) {
            if (!object && (p.name == *given.body || p.id == *given.body)) {
                object = p.id;
            }
        }
        for (const doc::GasContainer& g : scene.gases) {
            if (!object && (g.name == *given.body || g.id == *given.body)) {
                object = g.id;
            }
        }
        if (found == nullptr && !object) {
            return Error{ErrorCode::Refused,
                         quoted_refusal("There is no body named '", *given.body, "'.")};
        }
        // A body wins over any other object of the same name; the check above leaves at least one
        // of the two set.
        exercise.body_id = found != nullptr ? found->id : *object;
    }
    exercise.question = given.question.value_or("");
    exercise.quantity = quantity;
    exercise.statistic = *statistic;
    exercise.time = given.time;
    exercise.unit = given.unit.value_or("");
    exercise.tolerance = tolerance;
    exercise.explanation = given.explanation;
    return exercise;
}

double exercise_run_duration(const doc::Exercise& exercise) {
    double duration = describe_run_s;
    if (exercise.statistic == doc::Statistic::ValueAtTime) {
        // A time of 2.5 s gives a run of 2.6 s; a missing time counts as 0 and gives 0.1 s.
        duration = exercise.time.value_or(0) + past_exercise_time_s;
    }
    // The negated test catches NaN as well as negative lengths: a time of -5 s gives -4.9 and so
    // 0.
    if (!(duration > 0)) {
        return 0;
    }
    return std::min(duration, longest_hidden_run_s);
}

Result<HiddenMeasurement> measure_in_hidden_run(const doc::SceneModel& scene,
                                                const doc::Exercise& exercise) {
    auto started = start_hidden_run(scene, describe_run_budget);
    if (!started) {
        std::string text("The scene could not be run: ");
        text.append(started.error().message);
        return Error{ErrorCode::WorldNotBuilt, text};
    }
    // The laboratory belongs to the started run, so this reference is good only while that result
    // lives.
    Lab& lab = **started;
    // At most 72 000 frames, so the count fits; the run ends early at its stop condition.
    lab.step(static_cast<int>(frames_for(lab, exercise_run_duration(exercise))));
    HiddenMeasurement m;
    // Read from the laboratory rather than from the length asked for, since a stop condition can
    // cut the run short.
    m.duration_s = run_time_s(lab);
    // measure_exercise would take an unknown quantity as Time and return a plausible number, so
    // the name is checked here first.
    m.measured = quantity_named(exercise.quantity) == GraphQuantity::None
                     ? std::numeric_limits<double>::quiet_NaN()
                     : measure_exercise(lab, exercise);
    return m;
}

Result<std::string> describe_exercise(const doc::SceneModel& scene, const doc::Exercise& exercise) {
    auto m = measure_in_hidden_run(scene, exercise);
    if (!m) {
        return m.error();
    }
    return describe_measurement(m->duration_s, m->measured, exercise.unit, exercise.tolerance);
}

} // namespace vt::teaching
