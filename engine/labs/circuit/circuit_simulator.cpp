/*
 * Carries a circuit forward in time by solving it once per step and feeding each answer into the
 * next. The constructor sets the starting charges and currents and solves once; advance then runs
 * whole steps up to a target time. Each step hands state_ and history_ to solve_with_diodes,
 * stores the solved capacitor voltages and coil currents back in state_, and appends a row to
 * steps_ for the traces. Inside, values are indexed by position in parts_; the maps passed in and
 * out are keyed by part id, so they still fit after the list is reordered.
 */
#include "labs/circuit/circuit_simulator.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace vt::labs {

namespace {

// Steps end on the target time up to this much rounding, s.
constexpr double step_slack = 1e-12;

double found(const PartValues& values, const doc::UniqueID& id, double otherwise) {
    auto it = values.find(id);
    return it == values.end() ? otherwise : it->second;
}

} // namespace

CircuitSimulator::CircuitSimulator(std::vector<doc::CircuitComponent> parts,
                                   const PartValues& capacitor_voltage,
                                   const PartValues& inductor_current, double time_s)
    : parts_(std::move(parts)), network_(parts_), time_(time_s) {
    // The argument has been moved from by now, so the size must come from parts_.
    const std::size_t n = parts_.size();
    state_.capacitor_voltage.assign(n, 0.0);
    state_.inductor_current.assign(n, 0.0);
    // Every diode is first guessed to conduct; solve_with_diodes corrects the guess.
    state_.diode_on.assign(n, 1);
    for (std::size_t p = 0; p < n; ++p) {
        const doc::CircuitComponent& part = parts_[p];
        if (std::holds_alternative<doc::CapacitorPart>(part.kind)) {
            const double start = time_s > 0 ? 0.0 : part.initial_voltage.value_or(0.0);
            state_.capacitor_voltage[p] = found(capacitor_voltage, part.id, start);
        } else if (std::holds_alternative<doc::InductorPart>(part.kind)) {
            state_.inductor_current[p] = found(inductor_current, part.id, 0.0);
        }
    }
    // This solve gives solution() an answer before the first advance. It leaves the stored
    // voltages and currents alone and adds no row to steps_.
    const SolveStep first{.time_s = time_s,
                          .step_s = step_s,
                          .steady = !(time_s > 0) || is_static(),
                          .history = nullptr};
    solution_ = solve_with_diodes(network_, state_, first);
}

double CircuitSimulator::capacitor_voltage(std::size_t part) const {
    return part < parts_.size() && std::holds_alternative<doc::CapacitorPart>(parts_[part].kind)
               ? state_.capacitor_voltage[part]
               : 0.0;
}

double CircuitSimulator::inductor_current(std::size_t part) const {
    return part < parts_.size() && std::holds_alternative<doc::InductorPart>(parts_[part].kind)
               ? state_.inductor_current[part]
               : 0.0;
}

PartValues CircuitSimulator::capacitor_voltages() const {
    PartValues values;
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        if (std::holds_alternative<doc::CapacitorPart>(parts_[p].kind)) {
            values[parts_[p].id] = state_.capacitor_voltage[p];
        }
    }
    return values;
}

PartValues CircuitSimulator::inductor_currents() const {
    PartValues values;
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        if (std::holds_alternative<doc::InductorPart>(parts_[p].kind)) {
            values[parts_[p].id] = state_.inductor_current[p];
        }
    }
    return values;
}

std::vector<CircuitSample> CircuitSimulator::trace(std::size_t part) const {
    std::vector<CircuitSample> samples;
    if (part >= parts_.size()) {
        return samples;
    }
    samples.reserve(steps_.size());
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        samples.push_back(trace_sample(i, part));
    }
    return samples;
}

void CircuitSimulator::keep_traces(CircuitSimulator& other) {
    // Rows are laid out by part position, so they can be read here only if the part count is the
    // same.
    if (other.parts_.size() == parts_.size()) {
        steps_ = std::move(other.steps_);
        other.steps_.clear();
    }
}

std::size_t CircuitSimulator::advance(double time_s) {
    if (!std::isfinite(time_s)) {
        return 0;
    }
    if (is_static()) {
        time_ = time_s;
        return 0;
    }
    std::size_t steps = 0;
    // A remainder shorter than a step waits for a later call: from 0, a target of 0.0165 s takes
    // 16 steps and leaves time_ at about 0.016.
    while (time_ + step_s <= time_s + step_slack) {
        // 20000 steps cover 20 s. After a jump the stored charges and currents continue from the
        // last step taken.
        if (steps == max_steps) {
            // A long pause: the circuit's time jumps rather than stalling the frame.
            time_ = time_s;
            break;
        }
        step();
        ++steps;
    }
    return steps;
}

void CircuitSimulator::step() {
    const double next = time_ + step_s;
    const SolveStep at{.time_s = next,
                       .step_s = step_s,
                       .steady = false,
                       .history = history_ ? &*history_ : nullptr};
    // The solver reads state_ as it was at the start of the step, so the new values may be stored
    // only afterwards.
    solution_ = solve_with_diodes(network_, state_, at);
    if (solution_.empty()) {
        // Nothing to learn from a circuit that cannot be solved: the stored charges and currents
        // stay as they were, and the next step starts without history.
        history_.reset();
    } else {
        CircuitHistory kept;
        kept.capacitor_current.assign(parts_.size(), 0.0);
        kept.inductor_voltage.assign(parts_.size(), 0.0);
        for (std::size_t p = 0; p < parts_.size(); ++p) {
            if (std::holds_alternative<doc::CapacitorPart>(parts_[p].kind)) {
                state_.capacitor_voltage[p] = solution_.voltage[p];
                kept.capacitor_current[p] = solution_.current[p];
            } else if (std::holds_alternative<doc::InductorPart>(parts_[p].kind)) {
                state_.inductor_current[p] = solution_.current[p];
                kept.inductor_voltage[p] = solution_.voltage[p];
            }
        }
        history_ = std::move(kept);
    }
    time_ = next;
    // A row is added even when the solve failed, which keeps one row per step.
    StepRow row{.time = time_, .values = std::vector<double>(2 * parts_.size())};
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        row.values[2 * p] = solution_.voltage_of(p);
        row.values[2 * p + 1] = solution_.current_of(p);
    }
    steps_.push_back(std::move(row));
    // Trimming comes in batches: the span passes 4.5 s at about 4500 rows, 4000 stay, and the next
    // cut is some 500 steps away.
    if (steps_.back().time - steps_.front().time > trace_span_s && steps_.size() > trace_keep) {
        steps_.erase(steps_.begin(), steps_.end() - static_cast<std::ptrdiff_t>(trace_keep));
    }
}

} // namespace vt::labs
