/*
 * Three assistant tools that set or remove a scene's exercise, lesson or checks. Each one reads
 * its arguments into a typed record, changes a copy of the lab's scene, and returns the copy
 * together with a sentence for the assistant. Every failure returns before that, so a refused call
 * drops the copy and hands back no half-made scene. Blank or empty main input is a request to
 * remove the item, not an error.
 */
#include "teaching/assistant/teaching_tools.h"

#include "teaching/assistant/argument_records.h"
#include "teaching/check_report.h"
#include "teaching/exercise_report.h"
#include "teaching/lesson_steps.h"

#include <cmath>
#include <limits>

namespace vt::teaching {

namespace {

// One check as the assistant writes it: every number may be missing, so that a missing one is
// refused in the check's own words.
struct AssistantCheck {
    std::optional<std::string> label;
    std::optional<double> time; ///< s; absent: where the run ends
    std::string formula;
    std::optional<double> expected;
    std::optional<double> tolerance; ///< absolute, in `unit`
    std::optional<std::string> unit;
};

// `formula` is the one field read as a required member. The others may be absent at this stage and
// are dealt with in `set_checks_tool`.
template <class Io>
void describe(Io& io, AssistantCheck& c) {
    io.optional("expected", c.expected);
    io.member("formula", c.formula);
    io.optional("label", c.label);
    io.optional("time", c.time);
    io.optional("tolerance", c.tolerance);
    io.optional("unit", c.unit);
}

struct ChecksArguments {
    std::vector<AssistantCheck> checks;
    std::optional<bool> append;
};

template <class Io>
void describe(Io& io, ChecksArguments& a) {
    io.optional("append", a.append);
    io.member("checks", a.checks);
}

struct LessonArguments {
    std::optional<std::string> title;
    std::vector<AssistantStep> steps;
};

template <class Io>
void describe(Io& io, LessonArguments& a) {
    io.member("steps", a.steps);
    io.optional("title", a.title);
}

// Only exactly 1 takes the singular, so 0 gives "0 steps".
std::string plural(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

} // namespace

Result<ToolOutcome> set_exercise_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<AssistantExercise>(arguments.object());
    if (!given) {
        return given.error();
    }
    // A missing question is an error, while one that is blank after trimming removes the exercise
    // further down. The two must stay apart, or a forgotten argument would delete the card.
    if (!given->question) {
        return missing_argument("question");
    }
    doc::SceneModel copy = context.lab.scene();
    const std::string question = trimmed_text(*given->question);
    if (question.empty()) {
        copy.exercise.reset();
        return ToolOutcome{"The exercise is removed.", std::move(copy)};
    }
    // The trimmed text is put back before the exercise is built, so the builder receives the same
    // wording that the reply quotes.
    given->question = question;
    auto exercise = exercise_from_assistant(copy, *given);
    if (!exercise) {
        return exercise.error();
    }
    copy.exercise = *exercise;
    auto description = describe_exercise(copy, *exercise);
    if (!description) {
        return description.error();
    }
    std::string text = "The exercise card asks: " + question + "\n" + *description;
    return ToolOutcome{std::move(text), std::move(copy)};
}

Result<ToolOutcome> set_lesson_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<LessonArguments>(arguments.object());
    if (!given) {
        return given.error();
    }
    doc::SceneModel copy = context.lab.scene();
    // A missing title and a blank one are treated alike: both end up empty and are left out of the
    // reply.
    const std::string title = trimmed_text(given->title.value_or(""));
    auto lesson = lesson_from_steps(copy, title, given->steps);
    if (!lesson) {
        return lesson.error();
    }
    // There are two layers here: the outer result says whether the steps were accepted, the inner
    // value whether they make a lesson at all. An accepted call with no lesson removes the present
    // one.
    if (!*lesson) {
        copy.lesson.reset();
        return ToolOutcome{"The lesson is removed.", std::move(copy)};
    }
    std::size_t questions = 0;
    for (const doc::LessonStep& step : (*lesson)->steps) {
        questions += step.question ? 1 : 0;
    }
    std::string text = "A lesson of " + plural((*lesson)->steps.size(), "step", "steps");
    if (questions > 0) {
        text += " (" + plural(questions, "question", "questions") + ")";
    }
    // With three steps, one question and the title Falling, the whole reply reads: A lesson of 3
    // steps (1 question), "Falling", is on the canvas.
    if (!title.empty()) {
        text += ", \"" + title + "\",";
    }
    text += " is on the canvas.";
    // The lesson is moved out only now, after its steps have been counted for the text.
    copy.lesson = std::move(**lesson);
    return ToolOutcome{std::move(text), std::move(copy)};
}

Result<ToolOutcome> set_checks_tool(const ToolContext& context, const ToolArguments& arguments) {
    auto given = read_arguments<ChecksArguments>(arguments.object());
    if (!given) {
        return given.error();
    }
    doc::SceneModel copy = context.lab.scene();
    // An empty list clears all checks even when `append` is true, since this is tested first.
    if (given->checks.empty()) {
        copy.checks.clear();
        return ToolOutcome{"The scene has no checks now.", std::move(copy)};
    }
    std::vector<doc::SceneCheck> checks;
    if (given->append.value_or(false)) {
        checks = copy.checks;
    }
    for (std::size_t i = 0; i < given->checks.size(); ++i) {
        const AssistantCheck& c = given->checks[i];
        // The scene's check is filled from a definite tolerance, so a missing one is refused here.
        // The path counts from zero: the third check is reported as "checks.2.tolerance".
        if (!c.tolerance) {
            return missing_argument("checks." + std::to_string(i) + ".tolerance");
        }
        const std::string formula = trimmed_text(c.formula);
        // One unreadable formula ends the whole call, so earlier entries of the same list are not
        // kept either.
        if (Status readable =
                check_formula_against(copy, formula, formula::FormulaPlace::Scene,
                                      "The formula '" + formula + "' cannot be read: ");
            !readable) {
            return readable.error();
        }
        doc::SceneCheck check;
        check.label = c.label;
        check.time = c.time;
        check.formula = formula;
        // NaN carries "no expected value" on to `accept_checks`; a default of 0 could not be told
        // from a real expectation of 0.
        check.expected = c.expected.value_or(std::numeric_limits<double>::quiet_NaN());
        check.tolerance = *c.tolerance;
        check.unit = c.unit;
        checks.push_back(std::move(check));
    }
    // The full list is judged, including the checks kept by `append`, before any of it goes into
    // the copy.
    if (Status accepted = accept_checks(copy, checks); !accepted) {
        return accepted.error();
    }
    // The list must be in the copy before the run, because the report is made from the copy's own
    // checks. If the run fails, the call returns an error and the new checks are not handed back.
    copy.checks = std::move(checks);
    auto report = run_and_report_checks(copy);
    if (!report) {
        return report.error();
    }
    std::string text = "The scene keeps " + std::to_string(copy.checks.size()) +
                       " checks, saved with it. A run now:\n" + *report;
    return ToolOutcome{std::move(text), std::move(copy)};
}

} // namespace vt::teaching
