/*
 * Validates solution checks before they are set, and turns a finished run of them into text.
 * accept_checks looks at the checks' values and the scene's stop condition without running
 * anything. run_and_report_checks does the hidden run through run_checks and passes the rows to
 * check_report, which relies on row i belonging to check i.
 */
#include "teaching/check_report.h"

#include "base/number_text.h"
#include "formula/formula_condition.h"
#include "teaching/hidden_run.h"

#include <cmath>

namespace vt::teaching {

namespace {

Error refused(const char* message) {
    return Error{ErrorCode::Refused, message};
}

bool has_stop_condition(const doc::SceneModel& scene) {
    const auto& text = scene.world_settings.stop_condition;
    // A stored condition that does not parse is no condition: the run never stops on it.
    return text && formula::read_condition(*text).has_value();
}

void append_count(std::string& text, std::size_t n) {
    text.append(std::to_string(n));
}

} // namespace

// Values are checked for the whole list before any missing time is considered. If check 1 has no
// time and check 2 has a negative tolerance, the tolerance is what gets reported.
Status accept_checks(const doc::SceneModel& scene, std::span<const doc::SceneCheck> checks) {
    for (const doc::SceneCheck& c : checks) {
        if (!std::isfinite(c.expected)) {
            return refused("expected must be a number.");
        }
        // Written as a negated >= so that NaN, for which every ordering comparison is false, is
        // refused too; the time test below works the same way.
        if (!(c.tolerance >= 0)) {
            return refused("tolerance must not be negative.");
        }
        if (c.time && !(*c.time >= 0 && *c.time <= longest_hidden_run_s)) {
            // The message spells the limit out, so it has to change together with
            // longest_hidden_run_s.
            return refused("time must be between 0 and 600 s.");
        }
    }
    for (const doc::SceneCheck& c : checks) {
        if (!c.time && !has_stop_condition(scene)) {
            return refused("A check without a time is read where the run ends: give the scene a "
                           "stop condition (set_world stop_when) or the check a time.");
        }
    }
    return {};
}

std::string check_report(std::span<const doc::SceneCheck> checks, const CheckRun& run) {
    std::string text;
    std::size_t passing = 0;
    // Stops at the shorter of the two lists, so a check without a row gets no line, yet it still
    // counts in the total at the end.
    for (std::size_t i = 0; i < checks.size() && i < run.rows.size(); ++i) {
        const doc::SceneCheck& check = checks[i];
        const doc::SceneCheckResult& row = run.rows[i];
        passing += row.passed ? 1 : 0;
        append_count(text, i + 1);
        text.append(row.passed ? ". PASS " : ". FAIL ");
        text.append(check.label && !check.label->empty() ? *check.label : check.formula);
        // This choice and the one after the time must use the same test, or the bracket opened for
        // an untimed check would not be closed.
        text.append(check.time ? " at t = " : " at the end (t = ");
        text.append(number_text(row.time));
        text.append(check.time ? " s: " : " s): ");
        if (row.measured) {
            text.append(number_text(*row.measured, check.unit.value_or("")));
        } else {
            text.append("no number");
        }
        text.append(", expected ");
        text.append(number_text(check.expected));
        text.append(" ± ");
        text.append(number_text(check.tolerance));
        // A moment past the end is read from the last frame; the run ended there at its stop
        // condition, or at the longest hidden run for a time a document holds beyond it.
        if (row.after) {
            text.append(run.stopped ? " (after the run ended at its stop condition: its last frame)"
                                    : " (after the run ended: its last frame)");
        }
        text.push_back('\n');
    }
    append_count(text, passing);
    text.append(" of ");
    append_count(text, checks.size());
    text.append(" checks pass.");
    return text;
}

// Checks that fail still give a successful Result holding the report; an error means that the run
// itself could not be made.
Result<std::string> run_and_report_checks(const doc::SceneModel& scene) {
    if (scene.checks.empty()) {
        return std::string("The scene has no checks; set_checks writes them.");
    }
    auto run = run_checks(scene);
    if (!run) {
        return run.error();
    }
    return check_report(scene.checks, *run);
}

} // namespace vt::teaching
