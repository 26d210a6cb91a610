#pragma once

// The waves laboratory's run beside the rigid bodies: each string and ripple tank of the scene
// simulated on its own grid and taken on to every recorded frame's time, and the Doppler set-ups
// evaluated in closed form at the time shown. A reviewed moment is recomputed from the start
// into a state of its own, so the waves show as they were without the run keeping a history.

#include "core/lab.h"
#include "core/laboratory_run.h"
#include "labs/waves/ripple_tank.h"
#include "labs/waves/string_wave.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace vt::labs {

/// Quantity numbers of a wave object.
inline constexpr std::uint32_t wave_probe_quantity = 0;        ///< displacement at the probe, m
inline constexpr std::uint32_t wave_heard_1_quantity = 1;      ///< Doppler: heard by listener 1, Hz
inline constexpr std::uint32_t wave_heard_2_quantity = 2;      ///< Doppler: heard by listener 2, Hz
inline constexpr std::uint32_t wave_photocurrent_quantity = 3; ///< photocell: current, µA
inline constexpr std::uint32_t wave_stopping_quantity = 4;     ///< photocell: V₀, V
inline constexpr std::uint32_t wave_kinetic_quantity = 5;      ///< photocell: K_max, eV

/// The simulated state of one wave object: strings and tanks have one, the others none.
using WaveState = std::variant<std::monostate, StringWave, RippleTank>;

class WaveRun final : public LaboratoryRun {
public:
    /// The steps a string may take in one update. With dt = L / (300·c) a school string takes a
    /// few per frame; only a string hundreds of times faster than its length comes near.
    static constexpr std::size_t string_steps_per_update = 100000;
    /// The work a reviewed moment may be recomputed with, in point (or cell) steps: far beyond
    /// any run a class watches (400 s of the default tank, 1000 s of the default string), but
    /// a bound, so that a scrubbed review never hangs the page.
    static constexpr double review_work = 5e8;

    LaboratoryKind kind() const override { return LaboratoryKind::Waves; }

    void restart(const doc::SceneModel& scene) override;
    void advance(const doc::SceneModel& scene, double time_s) override;
    void write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const override;
    void write_description(doc::JsonWriter& out) const override;
    /// The probe's displacement of a string or tank, a Doppler listener's heard frequency, or
    /// a photocell's current (µA), stopping voltage (V) or K_max (eV), in the latest state;
    /// NaN otherwise. The stopping voltage and K_max read 0 while no electron leaves the plate.
    double object_value(std::size_t index, std::uint32_t quantity) const override;
    /// The same at `time_s`, from the probe's trace (the last sample not later than the time)
    /// or the Doppler set-up's closed form; a photocell keeps no past and reads as it is now.
    double object_value_at(std::size_t index, std::uint32_t quantity, double time_s) const override;

    /// The wave objects as last installed.
    const std::vector<doc::WaveObject>& objects() const { return objects_; }

    /// The laboratory's time: that of the latest frame it was taken to, s.
    double time() const { return time_; }

    /// The state of object `index` shown at `review_time_s` (recomputed from the start) or, without
    /// one, the latest; null for an object without a state or an index out of range.
    const WaveState* shown_state(std::size_t index, std::optional<double> review_time_s) const;

    /// The largest anode voltage either way a photocell is set to while it runs, V.
    static constexpr double photocell_voltage_limit = 50;

    /// Sets the anode voltage of photocell `index` of `lab`'s document, clamped to ±50 V, while
    /// the run goes on: nothing else changes and nothing is rebuilt. False, changing nothing,
    /// for a voltage that is not finite or an index that names no photocell.
    bool set_photocell_voltage(Lab& lab, std::size_t index, double voltage_v);

    /// The Doppler frequency listener `listener` (0 or 1) of object `index` hears at `time_s`.
    std::optional<double> heard(std::size_t index, std::size_t listener, double time_s) const;

private:
    std::vector<doc::WaveObject> objects_;
    std::vector<WaveState> states_;
    double time_ = 0;
    // The states recomputed for the latest reviewed moment, and that moment: a later moment
    // goes on from them, an earlier one starts again.
    mutable std::vector<WaveState> review_states_;
    mutable std::optional<double> review_time_;
};

/// The waves run of `lab`; null when the lab was given none.
const WaveRun* wave_run(const Lab& lab);
WaveRun* wave_run(Lab& lab);

} // namespace vt::labs
