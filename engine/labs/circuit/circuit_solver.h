#pragma once

// One solve of the scene's circuit by nodal analysis. The parts' ends are joined into nodes by
// their coordinates rounded to whole millimetres; the ground is the `a` node of the first
// battery. Every node but the ground has a voltage unknown and every ideal source (an AC source,
// a battery without internal resistance) a current unknown. Capacitors and coils enter through
// their companion models for one time step, diodes and LEDs through their present states.
//
// Signs everywhere: a part's voltage is V(a) − V(b) and its current runs from `a` to `b` through
// the part, so a battery that drives current reads a negative voltage and a positive current.

#include "document/circuit_component.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vt::labs {

/// The conductance of a wire, an ammeter and a closed switch, S.
inline constexpr double wire_conductance = 1e6;
/// A part carrying more than this (A, either way) makes the circuit a short circuit.
inline constexpr double short_circuit_current = 100;
/// An LED carrying more than this (A) is overloaded.
inline constexpr double led_overload_current = 0.03;

/// The forward voltage (V) of an LED of `color`.
double led_forward_voltage(doc::LedColor color);

/// How the parts' ends join: each part's two nodes, the ground node and the order of the
/// unknowns. Built once per set of parts; the solves only read it.
class CircuitNetwork {
public:
    explicit CircuitNetwork(std::span<const doc::CircuitComponent> parts);

    /// Node of part `part`'s `a` end (node numbers in order of first appearance).
    std::size_t node_a(std::size_t part) const { return ends_[2 * part]; }

    std::size_t node_b(std::size_t part) const { return ends_[2 * part + 1]; }

    std::size_t node_count() const { return node_count_; }

    std::size_t ground() const { return ground_; }

    /// The parts the network was built from, in order.
    std::span<const doc::CircuitComponent> parts() const { return parts_; }

    /// Whether the circuit has a capacitor, a coil or an AC source (else it is static: one
    /// solve stands for all times).
    bool dynamic() const { return dynamic_; }

    /// Whether every number of the parts' parameters is finite; a circuit with one that is not
    /// has no solution.
    bool finite() const { return finite_; }

    /// The row and column of each node's voltage in the system (none for the ground), and of each
    /// ideal source's current: an order that keeps the system's band narrow.
    std::size_t unknowns() const { return unknowns_; }

    static constexpr std::size_t no_unknown = static_cast<std::size_t>(-1);

    std::size_t node_unknown(std::size_t node) const { return node_unknown_[node]; }

    /// The current unknown of part `part` when it is an ideal source; `no_unknown` otherwise.
    std::size_t source_unknown(std::size_t part) const { return source_unknown_[part]; }

    /// Half-width of the system's band in that order.
    std::size_t band() const { return band_; }

private:
    std::vector<doc::CircuitComponent> parts_;
    std::vector<std::size_t> ends_;
    std::size_t node_count_ = 0;
    std::size_t ground_ = 0;
    bool dynamic_ = false;
    bool finite_ = true;
    std::size_t unknowns_ = 0;
    std::vector<std::size_t> node_unknown_;
    std::vector<std::size_t> source_unknown_;
    std::size_t band_ = 0;
};

/// The answer of one solve, per part in part order. Empty (no values at all) when the circuit
/// is singular, has fewer than two nodes or a value that is not a finite number: every part then
/// reads 0 and there is no short circuit.
struct CircuitSolution {
    std::vector<double> voltage; ///< V, V(a) − V(b)
    std::vector<double> current; ///< A, from a to b
    bool short_circuit = false;
    std::vector<std::size_t> overloaded_leds; ///< part indices, in order

    bool empty() const { return voltage.empty(); }

    /// Part `part`'s voltage; 0 when the solution is empty.
    double voltage_of(std::size_t part) const { return part < voltage.size() ? voltage[part] : 0; }

    double current_of(std::size_t part) const { return part < current.size() ? current[part] : 0; }
};

/// What the trapezoidal rule keeps of the last step, per part: capacitor currents and coil
/// voltages (0 for other parts).
struct CircuitHistory {
    std::vector<double> capacitor_current; ///< A
    std::vector<double> inductor_voltage;  ///< V
};

/// The state one solve starts from, per part (entries of other kinds are ignored).
struct CircuitState {
    std::vector<double> capacitor_voltage; ///< V
    std::vector<double> inductor_current;  ///< A
    std::vector<std::uint8_t> diode_on;    ///< 1 while a diode or LED conducts
};

/// How one solve treats time.
struct SolveStep {
    double time_s = 0;                       ///< sources are evaluated here
    double step_s = 0.001;                   ///< the companion models' step
    bool steady = false;                     ///< capacitors open, coils fixed currents
    const CircuitHistory* history = nullptr; ///< trapezoidal rule when given, else backward Euler
};

/// Solves the circuit once with the diode states in `state` as they stand.
CircuitSolution solve_circuit(const CircuitNetwork& network, const CircuitState& state,
                              const SolveStep& step);

/// Solves one step with diode states that agree with the answer: starting from `state`'s, each
/// diode conducts when its solved voltage reaches its forward voltage, again until nothing
/// changes (at most 40 solves). When the states end unlike they began, the step is solved once
/// more without history. `state.diode_on` is left holding the final states.
CircuitSolution solve_with_diodes(const CircuitNetwork& network, CircuitState& state,
                                  const SolveStep& step);

} // namespace vt::labs
