/*
 * Runs a scene's circuit along with the lab's time and reports it as frames, a description and
 * single values. `advance` builds the simulator when needed, moves it to the frame's time and
 * passes the number of steps to `record_graph`, which fills the sparser graph traces. Live frames
 * read the simulator's solution, while reviewed frames read those graph traces. `parts_`,
 * `simulator_` and `graphs_` describe the same circuit and use the same part indices, so they have
 * to change together.
 */
#include "labs/circuit/circuit_run.h"

#include "document/json_codec.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace vt::labs {

namespace {

// The run went back when a frame's time is this much before the simulator's, s.
constexpr double back_in_time_s = 1e-9;
// A reviewed frame shows the samples up to this much after the review time, s.
constexpr double review_slack_s = 1e-9;

// Gives `trace` something lasting to return by reference for a part that does not exist.
const std::vector<CircuitSample> no_samples;

// Writes the members of a part's kind under the document's keys; a number that is not finite
// (which no document read from text holds) is written as null, so the description stays text.
class ParameterWriter {
public:
    explicit ParameterWriter(doc::JsonWriter& out) : out_(out) {}

    bool has(std::string_view) const { return false; }

    template <class T>
    void member(std::string_view key, const T& value) {
        out_.key(key);
        // Only a member that is itself a floating-point number gets the finite check; other types
        // go to the document's writer as they are.
        if constexpr (std::is_floating_point_v<T>) {
            finite_number(value);
        } else {
            doc::write_value(out_, value);
        }
    }

    void finite_number(double value) {
        if (std::isfinite(value)) {
            out_.number(value);
        } else {
            out_.null();
        }
    }

private:
    doc::JsonWriter& out_;
};

// The sample shown at `time_s`: the last one not later than it, else the first.
const CircuitSample* sample_at(const std::vector<CircuitSample>& samples, double time_s) {
    if (samples.empty()) {
        return nullptr;
    }
    // Finds the first sample later than the review time plus slack and shows the one before it.
    // With samples at 0.498, 0.500 and 0.502 and a review at 0.500, it stops at 0.502 and shows
    // 0.500. The search needs samples in rising time order, which `record_graph` keeps.
    auto after =
        std::upper_bound(samples.begin(), samples.end(), time_s + review_slack_s,
                         [](double t, const CircuitSample& sample) { return t < sample.time; });
    return after == samples.begin() ? &samples.front() : &*(after - 1);
}

} // namespace

// Leaves the simulator empty, so the next `advance` builds it. The graphs are already sized to the
// parts, so `trace` answers with empty lists in the meantime.
void CircuitRun::restart(const doc::SceneModel& scene) {
    parts_ = scene.circuit;
    simulator_.reset();
    graphs_.assign(parts_.size(), {});
}

void CircuitRun::advance(const doc::SceneModel& scene, double time_s) {
    // An empty circuit drops everything held. A time that is not finite leaves the run as it was,
    // since no simulator could be moved to it.
    if (scene.circuit.empty() || !std::isfinite(time_s)) {
        if (scene.circuit.empty()) {
            parts_.clear();
            simulator_.reset();
            graphs_.clear();
        }
        return;
    }
    // A missing simulator, a step back in time or a changed circuit all start over from time 0,
    // because the simulator is only moved forward. `toggle_switch` updates the simulator's parts
    // along with the document, so a flipped switch does not count as a change here and the charges
    // survive.
    if (!simulator_ || time_s < simulator_->time() - back_in_time_s ||
        simulator_->parts() != scene.circuit) {
        parts_ = scene.circuit;
        simulator_.emplace(parts_, PartValues{}, PartValues{}, 0.0);
        graphs_.assign(parts_.size(), {});
    }
    record_graph(simulator_->advance(time_s));
}

void CircuitRun::record_graph(std::size_t steps) {
    const CircuitSimulator& sim = *simulator_;
    for (std::size_t p = 0; p < graphs_.size(); ++p) {
        std::vector<CircuitSample>& graph = graphs_[p];
        auto offer = [&](const CircuitSample& sample) {
            // With 1 ms steps about every second sample is kept: after 0.001 the limit is 0.0029,
            // which 0.002 misses and 0.003 passes.
            if (graph.empty() || sample.time >= graph.back().time + graph_spacing_s) {
                graph.push_back(sample);
            }
        };
        // A static circuit offers its present solution once per call instead of reading the
        // simulator's trace.
        if (sim.is_static()) {
            offer({sim.time(), sim.solution().voltage_of(p), sim.solution().current_of(p)});
        } else {
            const std::size_t kept = sim.trace_size();
            // Takes only the samples added by the last advance: with 3000 kept and 8 steps,
            // indices 2992 to 2999. The minimum stops the unsigned subtraction from wrapping when
            // more steps were taken than the trace holds.
            for (std::size_t i = kept - std::min(steps, kept); i < kept; ++i) {
                offer(sim.trace_sample(i, p));
            }
        }
        // Cutting well below the cap makes this costly move of the remaining samples rare: at
        // 60001 samples the oldest 10001 go, and about as many must arrive before the next cut.
        if (graph.size() >= graph_cap) {
            graph.erase(graph.begin(), graph.end() - static_cast<std::ptrdiff_t>(graph_keep));
        }
    }
}

// The reference points into the run's own storage, so do not hold it across `advance` or
// `restart`, which may move or clear the samples.
const std::vector<CircuitSample>& CircuitRun::trace(std::size_t part) const {
    return part < graphs_.size() ? graphs_[part] : no_samples;
}

void CircuitRun::write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const {
    if (parts_.empty()) {
        return;
    }
    std::vector<double> voltage(parts_.size(), 0.0);
    std::vector<double> current(parts_.size(), 0.0);
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        // In review, a part without graph samples keeps the zeros set above; it does not fall back
        // to the live solution.
        if (review_time_s) {
            if (const CircuitSample* shown = sample_at(trace(p), *review_time_s)) {
                voltage[p] = shown->voltage;
                current[p] = shown->current;
            }
        } else if (simulator_) {
            voltage[p] = simulator_->solution().voltage_of(p);
            current[p] = simulator_->solution().current_of(p);
        }
    }
    out.key("circuit");
    out.begin_object();
    out.key("current");
    out.begin_array();
    for (double i : current) {
        out.number(i);
    }
    out.end_array();
    out.key("voltage");
    out.begin_array();
    for (double v : voltage) {
        out.number(v);
    }
    out.end_array();
    out.key("power");
    out.begin_array();
    bool short_circuit = false;
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        out.number(std::abs(voltage[p] * current[p]));
        short_circuit = short_circuit || std::abs(current[p]) > short_circuit_current;
    }
    out.end_array();
    out.key("shortCircuit");
    out.boolean(short_circuit);
    out.key("overloaded");
    out.begin_array();
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        // The current is compared with its sign, unlike the short-circuit test above, which uses
        // the magnitude.
        if (std::holds_alternative<doc::LedPart>(parts_[p].kind) &&
            current[p] > led_overload_current) {
            out.integer(static_cast<std::int64_t>(p));
        }
    }
    out.end_array();
    out.end_object();
}

void CircuitRun::write_description(doc::JsonWriter& out) const {
    if (parts_.empty()) {
        return;
    }
    const CircuitNetwork network(parts_);
    ParameterWriter parameters(out);
    auto point = [&](const doc::Vector2& at) {
        out.begin_array();
        parameters.finite_number(at.x);
        parameters.finite_number(at.y);
        out.end_array();
    };
    out.key("circuit");
    out.begin_array();
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        const doc::CircuitComponent& part = parts_[p];
        out.begin_object();
        out.key("a");
        point(part.a);
        out.key("b");
        point(part.b);
        out.key("id");
        out.string(part.id);
        out.key("kind");
        // The variant's index picks the name, so the name table has to list the kinds in the
        // variant's order.
        out.string(doc::case_names(&part.kind)[part.kind.index()]);
        out.key("name");
        out.string(part.name);
        out.key("nodes");
        out.begin_array();
        out.integer(static_cast<std::int64_t>(network.node_a(p)));
        out.integer(static_cast<std::int64_t>(network.node_b(p)));
        out.end_array();
        // Puts the kind's own members, such as `emf` or `closed`, into the same object as the
        // shared ones, not into a nested one.
        std::visit([&](auto kind) { describe(parameters, kind); }, part.kind);
        if (part.initial_voltage) {
            out.key("initialVoltage");
            parameters.finite_number(*part.initial_voltage);
        }
        out.end_object();
    }
    out.end_array();
}

double CircuitRun::object_value(std::size_t index, std::uint32_t quantity) const {
    if (!simulator_ || index >= simulator_->parts().size()) {
        return std::nan("");
    }
    const CircuitSolution& solution = simulator_->solution();
    switch (quantity) {
    case part_voltage_quantity:
        return solution.voltage_of(index);
    case part_current_quantity:
        return solution.current_of(index);
    case part_power_quantity:
        return std::abs(solution.voltage_of(index) * solution.current_of(index));
    default:
        return std::nan("");
    }
}

bool CircuitRun::toggle_switch(Lab& lab, std::size_t part) {
    if (part >= lab.scene().circuit.size()) {
        return false;
    }
    doc::CircuitComponent changed = lab.scene().circuit[part];
    auto* flip = std::get_if<doc::SwitchPart>(&changed.kind);
    if (flip == nullptr) {
        return false;
    }
    flip->closed = !flip->closed;
    // The document is changed first. If the lab refuses, the method returns before any of the
    // run's own state has been touched.
    if (!lab.change_circuit_part(part, std::move(changed))) {
        return false;
    }
    parts_ = lab.scene().circuit;
    // Without a simulator there is no state to carry over, and the next `advance` builds one from
    // the changed scene.
    if (simulator_) {
        CircuitSimulator rebuilt(parts_, simulator_->capacitor_voltages(),
                                 simulator_->inductor_currents(), simulator_->time());
        // The old traces must be taken over before the assignment below replaces the simulator
        // that holds them.
        rebuilt.keep_traces(*simulator_);
        simulator_ = std::move(rebuilt);
    }
    return true;
}

// The cast relies on the laboratory registered under `LaboratoryKind::Circuit` being a
// `CircuitRun`. A null pointer stays null through it.
const CircuitRun* circuit_run(const Lab& lab) {
    return static_cast<const CircuitRun*>(lab.laboratory(LaboratoryKind::Circuit));
}

CircuitRun* circuit_run(Lab& lab) {
    return static_cast<CircuitRun*>(lab.laboratory(LaboratoryKind::Circuit));
}

} // namespace vt::labs
