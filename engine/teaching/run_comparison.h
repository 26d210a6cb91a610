#pragma once

// Comparing runs: a parameter swept over background runs of copies of the scene, the number an
// exercise would measure if the scene ran for a while, and the runs those background runs keep.
// None of them touches the open laboratory's run.

#include "base/result.h"
#include "core/lab.h"
#include "document/exercise.h"
#include "document/scene_model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::teaching {

/// What a sweep changes: `kind` is one of "variable", "mass", "speed", "angle", "friction",
/// "restitution", "charge", "magnetic", "slope", "gravity"; `body`, `variable` and `region` say
/// which body, scene variable or field region it belongs to.
struct SweepParameter {
    std::string kind;
    std::optional<std::int64_t> body;
    std::optional<std::string> variable;
    std::optional<std::int64_t> region;
};

template <class Io>
void describe(Io& io, SweepParameter& p) {
    io.optional("body", p.body);
    io.member("kind", p.kind);
    io.optional("region", p.region);
    io.optional("variable", p.variable);
}

/// One parameter a sweep can change, as the sweep card offers it.
struct ParameterEntry {
    SweepParameter parameter;
    std::optional<std::string> owner; ///< the body's or region's name
    std::string name;                 ///< shown name
    std::string unit;
    std::optional<double> value; ///< the scene's present value
};

template <class Io>
void describe(Io& io, ParameterEntry& e) {
    io.member("name", e.name);
    io.optional("owner", e.owner);
    io.member("parameter", e.parameter);
    io.member("unit", e.unit);
    io.optional("value", e.value);
}

/// One run of a sweep: the parameter at `value`, and what to measure of which body.
struct SweepRun {
    SweepParameter parameter;
    double value = 0;
    std::int64_t body = 0; ///< index of the measured body
    std::string quantity;  ///< a catalogue name; any other reads as "Pos X"
    doc::Statistic statistic = doc::Statistic::Maximum;
    std::optional<double> time; ///< s, for "valueAtTime"
    double duration = 0;        ///< s
    std::optional<std::string> keep;
};

template <class Io>
void describe(Io& io, SweepRun& r) {
    io.member("body", r.body);
    io.member("duration", r.duration);
    io.optional("keep", r.keep);
    io.member("parameter", r.parameter);
    io.member("quantity", r.quantity);
    io.member("statistic", r.statistic);
    io.optional("time", r.time);
    io.member("value", r.value);
}

/// An exercise measured on a background run of `duration` s.
struct ExpectedRun {
    doc::Exercise exercise;
    double duration = 0;
};

template <class Io>
void describe(Io& io, ExpectedRun& r) {
    io.member("duration", r.duration);
    io.member("exercise", r.exercise);
}

/// The longest background run in frames of 1/120 of the scene's time unit: 100 s in SI units.
inline constexpr std::int64_t longest_background_frames = 12000;

/// Every parameter of `scene` a sweep can change: the variables, then for each dynamic body its
/// mass, initial speed, launch angle, friction, elasticity (and charge, when something in the
/// scene is charged or makes a field), then the magnetic regions, the slopes and gravity.
std::vector<ParameterEntry> sweep_parameters(const doc::SceneModel& scene);

/// A copy of `scene` with `parameter` set to `value`; empty when the parameter names nothing in
/// the scene. A mass that is not positive leaves the body as it is.
std::optional<doc::SceneModel> with_parameter(const doc::SceneModel& scene,
                                              const SweepParameter& parameter, double value);

/// A laboratory of its own that has run a copy of `scene` from its start for `duration_s`
/// (at least one frame, at most `longest_background_frames`), or up to its stop condition.
Result<std::unique_ptr<Lab>> background_run(const doc::SceneModel& scene, double duration_s);

/// The statistic of a quantity of one body over a run's samples (a quantity name outside the
/// catalogue reads as "Pos X"); NaN when the statistic has no value.
double measure_run(const Lab& lab, const doc::UniqueID& body, std::string_view quantity,
                   doc::Statistic statistic, std::optional<double> time);

/// One sweep run: the measured number (NaN when the body is out of range, the parameter names
/// nothing or the world cannot be built), and the run itself when `keep` asks for it.
struct SweepOutcome {
    double value = 0;
    std::optional<KeptRun> kept;
};

SweepOutcome sweep_run(const doc::SceneModel& scene, const SweepRun& run);

/// What `request`'s exercise would measure after a background run of its duration; NaN without
/// a body or a value.
double expected_value(const doc::SceneModel& scene, const ExpectedRun& request);

} // namespace vt::teaching
