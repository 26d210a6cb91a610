#pragma once

#include <optional>
#include <string>

namespace vt::doc {

/// One answer of a worked solution with the means to verify it: a formula read at a moment.
struct SceneCheck {
    std::optional<std::string> label;
    std::optional<double> time; ///< s; absent: the end of the run
    std::string formula;
    double expected = 0;  ///< in `unit`
    double tolerance = 0; ///< largest accepted difference, in `unit` (absolute, not a fraction)
    std::optional<std::string> unit;
};

template <class Io>
void describe(Io& io, SceneCheck& c) {
    io.member("expected", c.expected);
    io.member("formula", c.formula);
    io.optional("label", c.label);
    io.optional("time", c.time);
    io.member("tolerance", c.tolerance);
    io.optional("unit", c.unit);
}

/// The outcome of one check in a hidden run; one row per check, in the order of the checks.
struct SceneCheckResult {
    std::optional<double> measured; ///< absent when the formula gave no finite value
    double time = 0;                ///< s, the moment used
    bool passed = false;
    bool after = false; ///< the moment lies after the end of the run: the last frame's value
};

template <class Io>
void describe(Io& io, SceneCheckResult& r) {
    io.member("after", r.after);
    io.optional("measured", r.measured);
    io.member("passed", r.passed);
    io.member("time", r.time);
}

/// The answer when the checks cannot be run at all.
struct SceneCheckFailure {
    std::string error;
};

template <class Io>
void describe(Io& io, SceneCheckFailure& f) {
    io.member("error", f.error);
}

} // namespace vt::doc
