#include "teaching/exercise_measure.h"

#include "core/lab.h"
#include "labs/circuit/circuit_run.h"
#include "labs/gases/gas_run.h"
#include "measure/graph_quantity.h"
#include "measure/quantity_value.h"
#include "teaching/run_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace vt::teaching {

namespace {

constexpr double no_value = std::numeric_limits<double>::quiet_NaN();

// The series of `quantity` over circuit part `part`'s graph samples, as the circuit's series
// call gives them: the time, the voltage, the current or the power; nothing for any other
// quantity, which a part does not have.
std::optional<std::vector<SeriesPoint>> part_series(const labs::CircuitRun* circuit,
                                                    std::size_t part, GraphQuantity quantity) {
    const auto value = [&](const labs::CircuitSample& s) -> std::optional<double> {
        switch (quantity) {
        case GraphQuantity::Time:
            return s.time;
        case GraphQuantity::PartVoltage:
            return s.voltage;
        case GraphQuantity::PartCurrent:
            return s.current;
        case GraphQuantity::PartPower:
            return std::fabs(s.voltage * s.current);
        default:
            return std::nullopt;
        }
    };
    if (!value(labs::CircuitSample{})) {
        return std::nullopt;
    }
    std::vector<SeriesPoint> series;
    if (circuit != nullptr) {
        const std::vector<labs::CircuitSample>& trace = circuit->trace(part);
        series.reserve(trace.size());
        for (const labs::CircuitSample& s : trace) {
            series.push_back({s.time, *value(s)});
        }
    }
    return series;
}

// The series of `quantity` over gas container `gas`'s trace: the time or one of the eight gas
// quantities; nothing for any other quantity, which a container does not have.
std::optional<std::vector<SeriesPoint>> gas_series(const labs::GasRun* run, std::size_t gas,
                                                   GraphQuantity quantity) {
    const auto ordinal = static_cast<std::uint32_t>(quantity);
    const bool time = quantity == GraphQuantity::Time;
    if (!time && (ordinal < labs::gas_first_quantity ||
                  ordinal >= labs::gas_first_quantity + labs::gas_quantity_count)) {
        return std::nullopt;
    }
    std::vector<SeriesPoint> series;
    if (run != nullptr) {
        const std::vector<labs::GasSample>& trace = run->trace(gas);
        series.reserve(trace.size());
        for (const labs::GasSample& s : trace) {
            series.push_back(
                {s.time, time ? s.time : s.values[ordinal - labs::gas_first_quantity]});
        }
    }
    return series;
}

} // namespace

double measure_exercise(const Lab& lab, const doc::Exercise& exercise) {
    if (!exercise.body_id) {
        return no_value;
    }
    GraphQuantity quantity = quantity_named(exercise.quantity);
    if (quantity == GraphQuantity::None) {
        quantity = GraphQuantity::Time;
    }
    // An id that is no body's may be a circuit part's: it is measured on the part's samples, and
    // it never touches anything.
    const auto& circuit = lab.scene().circuit;
    const auto part = std::find_if(circuit.begin(), circuit.end(),
                                   [&](const auto& p) { return p.id == *exercise.body_id; });
    if (!lab.body_index(*exercise.body_id) && part != circuit.end()) {
        const std::optional<std::vector<SeriesPoint>> series = part_series(
            labs::circuit_run(lab), static_cast<std::size_t>(part - circuit.begin()), quantity);
        if (!series) {
            return no_value;
        }
        return measure_statistic(exercise.statistic, *series, exercise.time, std::nullopt);
    }
    // So may a gas container's: it is measured on the container's trace.
    const auto& gases = lab.scene().gases;
    const auto gas = std::find_if(gases.begin(), gases.end(),
                                  [&](const auto& g) { return g.id == *exercise.body_id; });
    if (!lab.body_index(*exercise.body_id) && gas != gases.end()) {
        const std::optional<std::vector<SeriesPoint>> series =
            gas_series(labs::gas_run(lab), static_cast<std::size_t>(gas - gases.begin()), quantity);
        if (!series) {
            return no_value;
        }
        return measure_statistic(exercise.statistic, *series, exercise.time, std::nullopt);
    }
    std::vector<SeriesPoint> series;
    if (const std::vector<BodyTraceSample>* trace = lab.trace(*exercise.body_id)) {
        const auto& axes = lab.scene().view_settings.measuring_axes;
        series.reserve(trace->size());
        for (const BodyTraceSample& sample : *trace) {
            series.push_back({sample.t, quantity_value(sample, quantity, axes)});
        }
    }
    return measure_statistic(exercise.statistic, series, exercise.time,
                             lab.first_contact(*exercise.body_id));
}

} // namespace vt::teaching
