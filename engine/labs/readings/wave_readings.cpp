/*
 * Writes the readings of one object of a wave run as JSON: a list of rows and, depending on the
 * kind, a probe trace or the data of the photocell plots. write_wave_readings looks the object up
 * by index and hands its set-up to the writer for its kind. Strings and tanks also get the run's
 * state, but only while its set-up equals the object's; the photocell needs none, as its figures
 * follow from closed formulas. The string and tank writers dereference the probe unchecked, so the
 * caller tests it first.
 */
#include "labs/readings/lab_readings.h"
#include "labs/readings/reading_rows.h"
#include "labs/waves/photocell.h"
#include "labs/waves/wave_run.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vt::labs {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;
// A probe's plot shows this much of the newest run, s.
constexpr double trace_window_s = 4;
// The current–voltage plot runs up to this anode voltage, V, in this many steps.
constexpr double plot_top_v = 4;
constexpr int plot_steps = 120;
// h in 10⁻¹⁵ eV·s, the plot's units of frequency and energy.
constexpr double planck_in_plot_units = 4.135667;

// Keeps the divisions c / f and 1 / f from hitting zero: a frequency of 0 or below becomes 1e-9.
// NaN passes through, because std::max returns its first argument when the comparison fails, and
// write_finite later writes such results as 0.
double floored_frequency(double f) {
    return std::max(f, 1e-9);
}

// The probe trace's samples within 4 s of `now_s`, thinned, as flat (t, displacement) pairs.
void write_trace(doc::JsonWriter& out, const std::vector<ProbeSample>& trace, double now_s) {
    // Holds pointers into `trace`, and the kept indices count within this list, not within
    // `trace`. With fewer than 3 recent samples no "trace" key is written at all.
    std::vector<const ProbeSample*> recent;
    for (const ProbeSample& s : trace) {
        if (s.time >= now_s - trace_window_s) {
            recent.push_back(&s);
        }
    }
    const std::vector<std::size_t> kept = thinned(recent.size());
    if (kept.empty()) {
        return;
    }
    out.key("trace");
    out.begin_array();
    for (std::size_t k : kept) {
        write_finite(out, recent[k]->time);
        write_finite(out, recent[k]->displacement);
    }
    out.end_array();
}

void write_string_readings(doc::JsonWriter& out, const doc::WaveString& setup,
                           const StringWave* state) {
    const double x = *setup.probe;
    const double c = setup.speed;
    const double f = floored_frequency(setup.frequency);
    const double t = state != nullptr ? state->time() : 0.0;
    const double wavelength = c / f;
    out.begin_object();
    out.key("rows");
    out.begin_array();
    write_row(out, "Point P: x", x, "m", 2);
    write_row(out, "Displacement y", state != nullptr ? state->displacement_at(x) : 0.0, "m", 3);
    if (setup.left == doc::LeftEnd::Oscillator) {
        write_row(out, "Behind the Source 2πx/λ", two_pi * x / wavelength, "rad", 2);
        // The phase row waits until the wave has reached P. With c = 2 m/s and x = 3 m it appears
        // from t = 1.5 s, where the phase is just 0. Without a state t is 0.
        if (x / c <= t) {
            write_row(out, "Phase φ = 2π(t/T − x/λ)", two_pi * f * t - two_pi * x / wavelength,
                      "rad", 2);
        }
    }
    out.end_array();
    if (state != nullptr) {
        write_trace(out, state->probe_trace(), state->time());
    }
    out.end_object();
}

void write_tank_readings(doc::JsonWriter& out, const doc::RippleTank& setup,
                         const RippleTank* state) {
    const doc::Vector2 p = *setup.probe;
    const double f = floored_frequency(setup.frequency);
    const double wavelength = setup.speed / f;
    out.begin_object();
    out.key("rows");
    out.begin_array();
    // The two points share one x and differ in y. A path difference of half a wavelength gives
    // cos(π/2) = 0, cancellation; a whole one gives |cos π| = 1, full reinforcement.
    if (const std::optional<CoherentPair> pair = coherent_points(setup)) {
        const double r1 = std::hypot(p.x - pair->x, p.y - pair->y[0]);
        const double r2 = std::hypot(p.x - pair->x, p.y - pair->y[1]);
        const double path = (r1 - r2) / wavelength;
        write_row(out, "r₁", r1, "m", 3);
        write_row(out, "r₂", r2, "m", 3);
        write_row(out, "(r₁ − r₂)/λ", path, "", 2);
        write_row(out, "A/2A₀ = |cos(π(r₁ − r₂)/λ)|", std::abs(std::cos(std::numbers::pi * path)),
                  "", 2);
    }
    const std::vector<ProbeSample>* trace = state != nullptr ? &state->probe_trace() : nullptr;
    const double period = 1 / f;
    // The largest displacement counts as the amplitude only once the trace spans a full period, as
    // a shorter stretch can miss the crest. At 2 Hz that takes 0.5 s, and just the last 0.5 s is
    // searched, so older swings drop out.
    if (trace != nullptr && !trace->empty() && trace->back().time - trace->front().time >= period) {
        double largest = 0;
        for (const ProbeSample& s : *trace) {
            if (s.time >= trace->back().time - period) {
                largest = std::max(largest, std::abs(s.displacement));
            }
        }
        write_row(out, "Amplitude at P", largest, "", 3);
    }
    out.end_array();
    if (state != nullptr) {
        write_trace(out, *trace, state->time());
    }
    out.end_object();
}

void write_photocell_readings(doc::JsonWriter& out, const doc::Photocell& cell) {
    const double energy = photon_energy_ev(cell.wavelength);
    const double phi = work_function_ev(cell.metal);
    const double k_max = kinetic_max_ev(cell);
    const bool emission = emits(cell);
    const double frequency = light_frequency_hz(cell.wavelength) / 1e15;
    // In µA: the current is 1 µA per unit of intensity when all electrons are collected, so the
    // intensity is itself the figure.
    const double saturation = emission ? cell.intensity : 0.0;
    const double current = photocurrent_a(cell) * 1e6;
    out.begin_object();
    out.key("rows");
    out.begin_array();
    write_row(out, "Photon Energy hf", energy, "eV", 2);
    write_row(out, "Work Function φ", phi, "eV", 2);
    write_row(out, "Frequency f", frequency, "·10¹⁵ Hz", 3);
    write_row(out, "Threshold Frequency f₀", phi / planck_ev_s / 1e15, "·10¹⁵ Hz", 3);
    write_row(out, "Threshold Wavelength λ₀", planck_times_light_ev_nm / phi, "nm", 0);
    if (emission) {
        write_row(out, "K_max = hf − φ", k_max, "eV", 2);
        write_row(out, "Stopping Voltage V₀", k_max, "V", 2);
    }
    write_row(out, "Current I", current, "µA", 3);
    write_row(out, "Saturation Current", saturation, "µA", 3);
    out.end_array();

    out.key("photo");
    out.begin_object();
    // From a little past the stopping voltage (at least 1 V back) up to 4 V.
    const double lowest = -std::max(std::ceil(1.25 * k_max), 1.0);
    out.key("u");
    out.begin_array();
    // Both loops must use the same voltages, as u[k] pairs with i[k]. With K_max = 0.82 eV, 1.25 ·
    // 0.82 rounds up to 2, so 121 points run from −2 V to 4 V in steps of 0.05 V; with K_max = 0
    // they start at −1 V.
    for (int k = 0; k <= plot_steps; ++k) {
        write_finite(out, lowest + (plot_top_v - lowest) * k / plot_steps);
    }
    out.end_array();
    out.key("i");
    out.begin_array();
    for (int k = 0; k <= plot_steps; ++k) {
        write_finite(out,
                     photocurrent_a(cell, lowest + (plot_top_v - lowest) * k / plot_steps) * 1e6);
    }
    out.end_array();
    out.key("voltage");
    write_finite(out, cell.voltage);
    out.key("current");
    write_finite(out, current);
    if (emission) {
        out.key("stopping");
        write_finite(out, k_max);
    }
    out.key("saturation");
    write_finite(out, saturation);
    out.key("metals");
    out.begin_array();
    // One [threshold frequency, chosen] pair per metal. The cast relies on the metals being
    // numbered from 0 without gaps; a metal without a work function gives NaN, written as 0.
    for (std::size_t m = 0; m < doc::names_of(doc::Metal{}).size(); ++m) {
        const auto metal = static_cast<doc::Metal>(m);
        out.begin_array();
        write_finite(out, work_function_ev(metal) / planck_ev_s / 1e15);
        out.integer(metal == cell.metal ? 1 : 0);
        out.end_array();
    }
    out.end_array();
    out.key("planck");
    out.number(planck_in_plot_units);
    out.key("frequency");
    write_finite(out, frequency);
    out.key("kinetic");
    write_finite(out, k_max);
    out.key("wavelength");
    write_finite(out, cell.wavelength);
    out.end_object();
    out.end_object();
}

} // namespace

void write_wave_readings(doc::JsonWriter& out, const WaveRun* run, std::int64_t index) {
    if (run == nullptr || index < 0 || static_cast<std::size_t>(index) >= run->objects().size()) {
        write_empty_readings(out);
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    const doc::WaveObject& object = run->objects()[at];
    const WaveState* state = run->shown_state(at, std::nullopt);
    if (const auto* s = std::get_if<doc::WaveCase<doc::WaveString>>(&object.kind)) {
        if (s->record.probe) {
            // A state with a different set-up is dropped: its time, displacement and trace would
            // not belong to the values beside them. The rows then come from the set-up alone.
            const auto* held = state != nullptr ? std::get_if<StringWave>(state) : nullptr;
            write_string_readings(out, s->record,
                                  held != nullptr && held->setup() == s->record ? held : nullptr);
            return;
        }
    } else if (const auto* t = std::get_if<doc::WaveCase<doc::RippleTank>>(&object.kind)) {
        if (t->record.probe) {
            const auto* held = state != nullptr ? std::get_if<RippleTank>(state) : nullptr;
            write_tank_readings(out, t->record,
                                held != nullptr && held->setup() == t->record ? held : nullptr);
            return;
        }
    } else if (const auto* p = std::get_if<doc::WaveCase<doc::Photocell>>(&object.kind)) {
        write_photocell_readings(out, p->record);
        return;
    }
    // Strings and tanks without a probe end here, as does any other kind.
    write_empty_readings(out);
}

} // namespace vt::labs
