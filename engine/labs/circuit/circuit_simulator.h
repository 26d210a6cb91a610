#pragma once

// The circuit's run in time: capacitor voltages and coil currents stepped with a fixed 1 ms step
// (trapezoidal rule, backward Euler after a diode switched), the latest solution and a few
// seconds of samples per part for the oscilloscope.

#include "document/circuit_component.h"
#include "labs/circuit/circuit_solver.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vt::labs {

/// One sample of a part: its voltage and current at a time.
struct CircuitSample {
    double time = 0;    ///< s
    double voltage = 0; ///< V
    double current = 0; ///< A

    friend bool operator==(const CircuitSample&, const CircuitSample&) = default;
};

/// Values kept by part id when a simulator is built again from changed parts.
using PartValues = std::unordered_map<doc::UniqueID, double>;

class CircuitSimulator {
    // One row a step: its time and every part's voltage and current, (V, I) in part order.
    struct StepRow {
        double time = 0;
        std::vector<double> values;
    };

public:
    /// The fixed step, s.
    static constexpr double step_s = 0.001;
    /// The most steps one update takes; beyond, the time jumps to the target.
    static constexpr std::size_t max_steps = 20000;
    /// A part's samples are cut to the newest `trace_keep` once they span more than this, s.
    static constexpr double trace_span_s = 4.5;
    static constexpr std::size_t trace_keep = 4000;

    /// A simulator of `parts` at `time_s`. A capacitor starts at its voltage in
    /// `capacitor_voltage` (by id), else 0 after time 0, else its initial voltage; a coil at its
    /// current in `inductor_current`, else 0. It is solved once: steady (capacitors open, coils
    /// fixed currents) at time 0 or when static, else with one step at `time_s`.
    CircuitSimulator(std::vector<doc::CircuitComponent> parts, const PartValues& capacitor_voltage,
                     const PartValues& inductor_current, double time_s);

    /// Takes the run on to `time_s` in steps of 1 ms (a static circuit only takes the time).
    /// Answers the number of steps taken; each appended one sample to every part's trace.
    std::size_t advance(double time_s);

    const std::vector<doc::CircuitComponent>& parts() const { return parts_; }

    const CircuitNetwork& network() const { return network_; }

    double time() const { return time_; }

    /// True when the circuit has no capacitor, coil or AC source.
    bool is_static() const { return !network_.dynamic(); }

    const CircuitSolution& solution() const { return solution_; }

    /// The stored voltage (V) of capacitor `part`, the stored current (A) of coil `part`; 0 for
    /// other parts.
    double capacitor_voltage(std::size_t part) const;
    double inductor_current(std::size_t part) const;
    /// Capacitor voltages and coil currents by part id, to build a simulator again.
    PartValues capacitor_voltages() const;
    PartValues inductor_currents() const;

    /// Part `part`'s samples of the recent steps, oldest first (empty for a static circuit).
    std::vector<CircuitSample> trace(std::size_t part) const;

    /// The number of recent steps kept, and part `part`'s sample of kept step `step` (0 the
    /// oldest): the trace without copying it.
    std::size_t trace_size() const { return steps_.size(); }

    CircuitSample trace_sample(std::size_t step, std::size_t part) const {
        const StepRow& row = steps_[step];
        return {row.time, row.values[2 * part], row.values[2 * part + 1]};
    }

    /// Takes over `other`'s samples when it was built from as many parts (a switch flipped).
    void keep_traces(CircuitSimulator& other);

private:
    void step();

    std::vector<doc::CircuitComponent> parts_;
    CircuitNetwork network_;
    double time_ = 0;
    CircuitState state_;
    std::optional<CircuitHistory> history_;
    CircuitSolution solution_;

    std::deque<StepRow> steps_;
};

} // namespace vt::labs
