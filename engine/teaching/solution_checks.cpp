#include "teaching/solution_checks.h"

#include "core/world_formula.h"
#include "formula/formula.h"
#include "formula/formula_names.h"
#include "formula/formula_program.h"
#include "formula/scene_names.h"
#include "teaching/hidden_run.h"
#include "teaching/run_statistics.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::teaching {

namespace {

// The checks read every frame as it is made and never look back, so the hidden run keeps
// neither a history worth reviewing nor long traces: a megabyte of each (a few hundred frames
// of a large scene) bounds a ten-minute run of any size.
constexpr RunBudget check_run_budget{.history_bytes = std::size_t{1} << 20,
                                     .trace_bytes = std::size_t{1} << 20};

// The run goes on a little over two frames past the latest check, so that the frame at or after
// its moment is made whatever the rounding of the frame count; in the scene's own time units, as
// its frames are, so that a proton's microsecond run is not followed by hours of frames.
constexpr double past_last_check = 0.02;
// Solutions are written in decimals: a difference of exactly the tolerance passes in spite of
// the binary rounding of both.
constexpr double pass_slack = 1e-12;
// The last frame's time is a sum of sub-steps; a moment it misses by that rounding alone is
// still within the run (in the scene's time units).
constexpr double after_slack = 1e-6;

// Seconds per time unit of the scene's world: its unit scale's, or 1.
double time_unit_s(const doc::SceneModel& scene) {
    const auto& scale = scene.world_settings.unit_scale;
    if (!scale || !std::isfinite(scale->time) || !(scale->time > 0)) {
        return 1;
    }
    return scale->time;
}

// One check while the run goes on. Its records are read as the frames come: for a check with a
// time only the frame before its moment and the first one at or after it matter, so a check
// holds two values, not a list of all frames, and is settled as soon as its moment has passed.
struct Reading {
    formula::FormulaProgram program;
    std::optional<double> time;        // s; absent: read at the end of the run
    std::optional<SeriesPoint> before; // the latest frame earlier than `time`
    std::optional<double> value;       // settled
};

std::string unreadable_text(const std::string& formula, const formula::FormulaError& error) {
    std::string text = "The formula \"";
    text.append(formula);
    text.append("\" does not read: ");
    text.append(formula::message(error));
    text.push_back('.');
    return text;
}

// Settles the checks whose moment the frame at `t` has reached.
void read_frame(std::vector<Reading>& readings, const WorldFormulaScope& scope, double t) {
    for (Reading& r : readings) {
        if (r.value || !r.time) {
            continue;
        }
        const double v = r.program.evaluate(scope);
        if (t < *r.time) {
            r.before = SeriesPoint{t, v};
            continue;
        }
        // A moment at or before the first frame reads the first frame.
        if (!r.before) {
            r.value = v;
            continue;
        }
        const std::array<SeriesPoint, 2> around{*r.before, SeriesPoint{t, v}};
        r.value = value_at(around, *r.time);
    }
}

} // namespace

double check_run_duration(const doc::SceneModel& scene) {
    const auto& checks = scene.checks;
    const bool timeless =
        std::any_of(checks.begin(), checks.end(), [](const doc::SceneCheck& c) { return !c.time; });
    double duration = 0;
    if (timeless) {
        duration = scene.world_settings.max_duration.value_or(longest_hidden_run_s);
    } else if (!checks.empty()) {
        double latest = *checks.front().time;
        for (const doc::SceneCheck& c : checks) {
            latest = std::max(latest, *c.time);
        }
        duration = latest + past_last_check * time_unit_s(scene);
    }
    if (!(duration > 0)) {
        return 0;
    }
    return std::min(duration, longest_hidden_run_s);
}

Result<CheckRun> run_checks(const doc::SceneModel& scene) {
    if (scene.checks.empty()) {
        return CheckRun{};
    }
    // Every formula reads before anything runs, against the scene's names as every formula of
    // the document does: one that does not parse, or names a body or a name the scene does not
    // have, stops them all.
    const formula::SceneNames scene_names(scene);
    const formula::NameScope names = scene_names.scope(formula::FormulaPlace::Scene);
    std::vector<formula::Formula> formulas;
    formulas.reserve(scene.checks.size());
    for (const doc::SceneCheck& check : scene.checks) {
        formula::FormulaResult parsed = formula::check_formula(check.formula, names);
        if (!parsed) {
            return Error{ErrorCode::Refused, unreadable_text(check.formula, parsed.error())};
        }
        formulas.push_back(std::move(parsed).value());
    }
    // The checks read the world itself, which at 0 s must still hold the start state.
    auto started = start_hidden_run(scene, check_run_budget, StartStep::Deferred);
    if (!started) {
        return Error{ErrorCode::WorldNotBuilt, "The scene could not be run."};
    }
    Lab& lab = **started;
    // An install that succeeds has built the world.
    const WorldRecords* world = lab.adapter().records();
    assert(world != nullptr);

    // The formulas read `t` through this clock, kept at the adapter's time of the latest frame.
    double clock = lab.adapter().physics_time();
    WorldFormulaScope scope(*world, lab.adapter().units(), clock, FormulaPlace{});
    std::vector<Reading> readings(scene.checks.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        readings[i].program = formula::FormulaProgram(formulas[i], scope);
        readings[i].time = scene.checks[i].time;
    }

    // The start frame is a record as the laboratory's run has one: a check at 0 s reads it.
    read_frame(readings, scope, run_time_s(lab));
    const std::int64_t frames = frames_for(lab, check_run_duration(scene));
    bool stopped = false;
    for (std::int64_t k = 0; k < frames && !stopped; ++k) {
        stopped = lab.step(1);
        clock = lab.adapter().physics_time();
        read_frame(readings, scope, run_time_s(lab));
    }

    CheckRun run;
    run.end_s = run_time_s(lab);
    run.stopped = stopped;
    run.rows.reserve(readings.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const Reading& r = readings[i];
        const doc::SceneCheck& check = scene.checks[i];
        doc::SceneCheckResult row;
        row.time = r.time.value_or(run.end_s);
        // A check without a time, or whose moment the run never reached, reads the last frame,
        // which the world still shows.
        const double value = r.value ? *r.value : r.program.evaluate(scope);
        if (std::isfinite(value)) {
            row.measured = value;
            row.passed = std::fabs(value - check.expected) <= check.tolerance + pass_slack;
        }
        row.after = row.time > run.end_s + after_slack * time_unit_s(scene);
        run.rows.push_back(row);
    }
    return run;
}

} // namespace vt::teaching
