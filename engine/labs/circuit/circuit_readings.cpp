/*
 * Turns one circuit part's data into a flat block of doubles for graphs and a JSON object for the
 * readings panel. The block is built from samples the caller hands in. The panel reads the run's
 * simulator instead: the solution gives the present values, and the simulator's own trace gives
 * the effective values and the scope. Both only read the run.
 */
#include "labs/circuit/circuit_readings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

namespace vt::labs {

namespace {

// The catalogue's ordinals run 0 … 54; the time is 0.
constexpr std::int32_t quantity_count = 55;
constexpr std::int32_t time_quantity = 0;
// Samples this close to the start of the whole periods still count, s.
constexpr double period_slack_s = 1e-12;

// Power is worked out from the sample as a magnitude, so it carries no sign even where voltage and
// current do. NaN marks an ordinal that is in the catalogue but has no value in a circuit sample.
double sample_value(const CircuitSample& sample, std::int32_t quantity) {
    switch (quantity) {
    case time_quantity:
        return sample.time;
    case static_cast<std::int32_t>(part_voltage_quantity):
        return sample.voltage;
    case static_cast<std::int32_t>(part_current_quantity):
        return sample.current;
    case static_cast<std::int32_t>(part_power_quantity):
        return std::abs(sample.voltage * sample.current);
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

struct Effective {
    double voltage = 0; ///< V, rms
    double current = 0; ///< A, rms
    double power = 0;   ///< W, mean
};

// The effective values over the whole periods of the slowest AC source that the samples span;
// empty when they span less than one period (or the circuit has no AC source).
std::optional<Effective> effective_values(const CircuitSimulator& sim, std::size_t part) {
    // Infinity stands for "no AC source found" and is what the `isfinite` test below looks for.
    // Sources with a frequency of zero or less are passed over, which also keeps the period
    // finite.
    double lowest = std::numeric_limits<double>::infinity();
    for (const doc::CircuitComponent& p : sim.parts()) {
        if (const auto* ac = std::get_if<doc::AcSourcePart>(&p.kind); ac && ac->frequency > 0) {
            lowest = std::min(lowest, ac->frequency);
        }
    }
    const std::vector<CircuitSample> samples = sim.trace(part);
    if (!std::isfinite(lowest) || samples.size() < 2) {
        return std::nullopt;
    }
    const double period = 1 / lowest;
    const double spanned = samples.back().time - samples.front().time;
    // At 0.5 Hz the period is 2 s, so samples spanning 3 s hold floor(1.5) = 1 whole period, and
    // only the last 2 s are averaged. A part of a period would bias the mean squares.
    const double periods = std::floor(spanned / period);
    // Written as a negation so that a NaN count is refused too.
    if (!(periods >= 1)) {
        return std::nullopt;
    }
    // Counts back from the newest sample. The slack keeps a sample that rounding puts just before
    // the boundary, which would otherwise cost one interval of the period.
    const double start = samples.back().time - periods * period - period_slack_s;
    double span = 0;
    double power = 0;
    double voltage = 0;
    double current = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const CircuitSample& s1 = samples[i - 1];
        const CircuitSample& s2 = samples[i];
        if (s1.time < start) {
            continue;
        }
        // Trapezoid rule: the mean of the two end values times the interval, so unevenly spaced
        // samples are weighted by the time they cover.
        const double dt = s2.time - s1.time;
        span += dt;
        // The products keep their sign here, so energy a coil or capacitor gives back cancels what
        // it took. The magnitude is taken only of the final mean.
        power += dt * (s1.voltage * s1.current + s2.voltage * s2.current) / 2;
        voltage += dt * (s1.voltage * s1.voltage + s2.voltage * s2.voltage) / 2;
        current += dt * (s1.current * s1.current + s2.current * s2.current) / 2;
    }
    if (!(span > 0)) {
        return std::nullopt;
    }
    return Effective{.voltage = std::sqrt(voltage / span),
                     .current = std::sqrt(current / span),
                     .power = std::abs(power) / span};
}

// ½·C·V² of a capacitor, ½·L·I² of a coil (their values as stored); empty for other parts.
std::optional<double> stored_energy(const CircuitSimulator& sim, std::size_t part) {
    // The index is not checked here; `write_part_readings` has already compared it with the
    // simulator's part count.
    const doc::CircuitKind& kind = sim.parts()[part].kind;
    if (const auto* c = std::get_if<doc::CapacitorPart>(&kind)) {
        const double v = sim.capacitor_voltage(part);
        return 0.5 * c->capacitance * v * v;
    }
    if (const auto* l = std::get_if<doc::InductorPart>(&kind)) {
        const double i = sim.inductor_current(part);
        return 0.5 * l->inductance * i * i;
    }
    return std::nullopt;
}

} // namespace

std::int32_t circuit_series_block(std::span<const CircuitSample> samples, std::int32_t x,
                                  std::int32_t y, std::int64_t from, std::vector<double>& out) {
    out.clear();
    if (x < 0 || x >= quantity_count || y < 0 || y >= quantity_count) {
        out.push_back(0.0);
        return 0;
    }
    const auto total = static_cast<std::int64_t>(samples.size());
    const std::int64_t first = std::clamp<std::int64_t>(from, 0, total);
    out.reserve(1 + 2 * static_cast<std::size_t>(total - first));
    // The total goes in front even when no pairs follow, so a reader can tell how many samples
    // exist. With 5 samples and `from` 3, the block is 5, x3, y3, x4, y4 and the answer is 2.
    out.push_back(static_cast<double>(total));
    for (std::int64_t i = first; i < total; ++i) {
        const CircuitSample& sample = samples[static_cast<std::size_t>(i)];
        out.push_back(sample_value(sample, x));
        out.push_back(sample_value(sample, y));
    }
    return static_cast<std::int32_t>(total - first);
}

void write_part_readings(doc::JsonWriter& out, const CircuitRun* run, std::int64_t part) {
    const std::vector<doc::CircuitComponent>* parts = nullptr;
    if (run != nullptr && run->simulator()) {
        parts = &run->simulator()->parts();
    }
    if (run == nullptr || part < 0 || static_cast<std::size_t>(part) >= run->part_count()) {
        write_empty_readings(out);
        return;
    }
    const auto index = static_cast<std::size_t>(part);
    out.begin_object();
    out.key("rows");
    out.begin_array();
    // `part_count()` counts installed parts, and `restart` installs them without building a
    // simulator. A part can therefore exist with nothing solved yet, and it then gets the three
    // basic rows at zero rather than the empty reading.
    if (parts == nullptr || index >= parts->size()) {
        write_row(out, "Voltage V", 0, "V", 3);
        write_row(out, "Current I", 0, "A", 4);
        write_row(out, "Power P", 0, "W", 3);
        out.end_array();
        out.end_object();
        return;
    }
    const CircuitSimulator& sim = *run->simulator();
    const double v = sim.solution().voltage_of(index);
    const double i = sim.solution().current_of(index);
    // The panel shows magnitudes, while the scope triples below keep the signs of voltage and
    // current.
    write_row(out, "Voltage V", std::abs(v), "V", 3);
    write_row(out, "Current I", std::abs(i), "A", 4);
    write_row(out, "Power P", std::abs(v * i), "W", 3);
    if (auto effective = effective_values(sim, index)) {
        write_row(out, "Effective Voltage V_rms", effective->voltage, "V", 3);
        write_row(out, "Effective Current I_rms", effective->current, "A", 4);
        write_row(out, "Mean Power P̄", effective->power, "W", 3);
    }
    if (auto energy = stored_energy(sim, index)) {
        write_row(out, "Energy Stored", *energy, "J", 4);
    }
    out.end_array();
    const std::vector<CircuitSample> samples = sim.trace(index);
    const std::vector<std::size_t> kept = thinned(samples.size());
    // The key is written only when there is something to draw, so a reader must expect `scope` to
    // be missing.
    if (!kept.empty()) {
        out.key("scope");
        out.begin_array();
        for (std::size_t k : kept) {
            write_finite(out, samples[k].time);
            write_finite(out, samples[k].voltage);
            write_finite(out, samples[k].current);
        }
        out.end_array();
    }
    out.end_object();
}

} // namespace vt::labs
