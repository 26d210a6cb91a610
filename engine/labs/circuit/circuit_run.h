#pragma once

// The circuit laboratory's run beside the rigid bodies: the simulator of the scene's circuit,
// built at the first frame and again whenever the run goes back, and the traces the graphs read.

#include "core/lab.h"
#include "core/laboratory_run.h"
#include "labs/circuit/circuit_simulator.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vt::labs {

/// Quantity numbers of a circuit part (the catalogue's ordinals).
inline constexpr std::uint32_t part_voltage_quantity = 44; ///< "Voltage V", V(a) − V(b)
inline constexpr std::uint32_t part_current_quantity = 45; ///< "Current I", from a to b
inline constexpr std::uint32_t part_power_quantity = 46;   ///< "Power P", |V·I|

class CircuitRun final : public LaboratoryRun {
public:
    /// Graph samples are at least this far apart, s.
    static constexpr double graph_spacing_s = 0.0019;
    /// A graph trace reaching `graph_cap` samples is cut to its newest `graph_keep`.
    static constexpr std::size_t graph_cap = 60001;
    static constexpr std::size_t graph_keep = 50000;

    LaboratoryKind kind() const override { return LaboratoryKind::Circuit; }

    void restart(const doc::SceneModel& scene) override;
    void advance(const doc::SceneModel& scene, double time_s) override;
    void write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const override;
    void write_description(doc::JsonWriter& out) const override;
    /// Quantities 44, 45 and 46 of part `index` in the latest solution; NaN otherwise.
    double object_value(std::size_t index, std::uint32_t quantity) const override;

    /// The simulator; empty before the first frame and when the scene has no circuit parts.
    const std::optional<CircuitSimulator>& simulator() const { return simulator_; }

    /// The number of parts of the circuit as last installed (or changed by a switch).
    std::size_t part_count() const { return parts_.size(); }

    /// Part `part`'s graph samples, oldest first; empty for a part that does not exist.
    const std::vector<CircuitSample>& trace(std::size_t part) const;

    /// Flips switch `part` in `lab`'s document and builds the simulator again from the changed
    /// parts, keeping capacitor voltages, coil currents and time, so that the change shows at
    /// once. False (nothing changed) when `part` is not a switch of the circuit.
    bool toggle_switch(Lab& lab, std::size_t part);

private:
    void record_graph(std::size_t steps);

    std::vector<doc::CircuitComponent> parts_;
    std::optional<CircuitSimulator> simulator_;
    std::vector<std::vector<CircuitSample>> graphs_;
};

/// The circuit run of `lab`; null when the lab was given none.
const CircuitRun* circuit_run(const Lab& lab);
CircuitRun* circuit_run(Lab& lab);

} // namespace vt::labs
