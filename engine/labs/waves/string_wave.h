#pragma once

// A vibrating string on a grid of 301 points, driven at its left end: the explicit scheme of the
// wave equation with damping, at the step dt = dx / c, where it carries a pulse without
// spreading it.

#include "document/wave_object.h"
#include "labs/waves/probe_trace.h"

#include <cstddef>
#include <vector>

namespace vt::labs {

class StringWave {
public:
    /// Intervals of the grid: the string has `intervals + 1` points.
    static constexpr std::size_t intervals = 300;

    /// A string at rest at time 0, built from `setup`.
    explicit StringWave(const doc::WaveString& setup);

    /// Whether the record can be simulated at all: finite numbers, a positive length and speed
    /// and a damping that is not negative. A string that cannot stays at rest.
    static bool runnable(const doc::WaveString& setup);

    /// Steps on while the next step ends by `target_s`, at most `max_steps` steps; when they are
    /// used up, the time is set to the target (the string is then behind, but never stalls the
    /// caller). Returns the steps taken.
    std::size_t advance(double target_s, std::size_t max_steps);

    const doc::WaveString& setup() const { return setup_; }

    double time() const { return time_; }

    double dx() const { return dx_; }

    double dt() const { return dt_; }

    const std::vector<double>& displacements() const { return y_; }

    const std::vector<ProbeSample>& probe_trace() const { return probe_trace_; }

    /// The displacement at `x_m` from the left end, linear between points, clamped to the string.
    double displacement_at(double x_m) const;

private:
    void step();

    doc::WaveString setup_;
    double time_ = 0;
    double dx_ = 0;
    double dt_ = 0;
    bool runs_ = false;
    std::vector<double> y_;
    std::vector<double> previous_;
    std::vector<double> next_;
    std::vector<ProbeSample> probe_trace_;
};

} // namespace vt::labs
