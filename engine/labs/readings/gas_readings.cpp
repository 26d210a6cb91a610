/*
 * Writes the readings object of one gas container: ten rows of quantities, the p–V trace as a flat
 * list of volume and pressure pairs, and a speed histogram with its theoretical curve. The rows
 * come first, then write_speed_plot adds its members to the same object while it is still open.
 */
#include "labs/gases/gas_run.h"
#include "labs/readings/lab_readings.h"
#include "labs/readings/reading_rows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vt::labs {

namespace {

// 2·R′, u·(nm/ps)² per K: v_max = 3·√(2·R′·T / m) lies well past the fastest molecules.
constexpr double twice_gas_constant = 0.0166289252;
constexpr std::size_t speed_bins = 20;
constexpr std::size_t curve_intervals = 80;

void write_speed_plot(doc::JsonWriter& out, const GasState& gas) {
    const std::size_t n = gas.x().size();
    if (n == 0) {
        return;
    }
    const double m = gas.mass();
    const double t_k = gas.kinetic_temperature();
    // The floor of 1 K keeps v_max, and with it the bin width that speeds are divided by, above
    // zero when the molecules are at rest.
    const double v_max = 3 * std::sqrt(std::max(t_k, 1.0) * twice_gas_constant / m);
    const double w = v_max / static_cast<double>(speed_bins);
    std::array<double, speed_bins> counts{};
    for (std::size_t i = 0; i < n; ++i) {
        const double v = std::hypot(gas.vx()[i], gas.vy()[i]);
        // Faster molecules fall in no bin but still count in `n`, so the bars can add up to
        // slightly less than one.
        if (v < v_max) {
            const auto bin = static_cast<std::size_t>(std::floor(v / w));
            // Rounding in v / w can give 20 for a speed just under v_max; the cap puts it in the
            // last bin.
            counts[std::min(bin, speed_bins - 1)] += 1;
        }
    }
    out.key("histogram");
    out.begin_array();
    for (double count : counts) {
        // A density, not a count: 10 of 200 molecules in a bin 0.1 wide give 10 / (0.1 · 200) =
        // 0.5.
        write_finite(out, count / (w * static_cast<double>(n)));
    }
    out.end_array();
    // The two-dimensional Maxwell–Boltzmann density of speeds.
    const double t = std::max(t_k, 1e-9);
    out.key("curve");
    out.begin_array();
    // Both ends are included, so 80 intervals give 81 points.
    for (std::size_t k = 0; k <= curve_intervals; ++k) {
        const double v = v_max * static_cast<double>(k) / static_cast<double>(curve_intervals);
        write_finite(out,
                     m * v / (gas_constant * t) * std::exp(-m * v * v / (2 * gas_constant * t)));
    }
    out.end_array();
    out.key("top");
    // From nm/ps to m/s.
    write_finite(out, v_max * 1000);
}

} // namespace

void write_gas_readings(doc::JsonWriter& out, const GasRun* run, std::int64_t index) {
    const GasState* gas =
        run == nullptr || index < 0 ? nullptr : run->state(static_cast<std::size_t>(index));
    if (gas == nullptr) {
        write_empty_readings(out);
        return;
    }
    const GasValues now = gas->values();
    auto value = [&](GasQuantity q) {
        return now[static_cast<std::size_t>(q)];
    };
    const double volume = gas->width() * gas->lid_height();
    const double n = static_cast<double>(gas->x().size());
    const double temperature = value(GasQuantity::Temperature);
    out.begin_object();
    out.key("rows");
    out.begin_array();
    write_row(out, "Temperature T", temperature, "K", 0);
    write_row(out, "Pressure P", value(GasQuantity::Pressure), "kPa", 0);
    write_row(out, "N·k·T/V",
              volume > 0 ? n * gas_constant * temperature / volume * kilopascal_per_unit : 0.0,
              "kPa", 0);
    write_row(out, "Volume V", volume, "nm³", 1);
    write_row(out, "Internal Energy U", gas->kinetic_energy() * zeptojoule_per_unit, "zJ", 1);
    write_row(out, "Heat In Q", gas->heat_in() * zeptojoule_per_unit, "zJ", 1);
    write_row(out, "Work on Gas W", gas->work_on() * zeptojoule_per_unit, "zJ", 1);
    // Taken from the change in kinetic energy, not by adding the two rows above, so it checks them
    // independently.
    write_row(out, "ΔU = Q + W",
              (gas->kinetic_energy() - gas->start_energy()) * zeptojoule_per_unit, "zJ", 1);
    write_row(out, "Mean Speed", value(GasQuantity::MeanSpeed), "m/s", 0);
    write_row(out, "RMS Speed", value(GasQuantity::RmsSpeed), "m/s", 0);
    out.end_array();
    const auto& pv = gas->pv_trace();
    const std::vector<std::size_t> kept = thinned(pv.size());
    if (!kept.empty()) {
        out.key("pv");
        out.begin_array();
        for (std::size_t k : kept) {
            write_finite(out, pv[k].volume);
            write_finite(out, pv[k].pressure);
        }
        out.end_array();
    }
    write_speed_plot(out, *gas);
    out.end_object();
}

} // namespace vt::labs
