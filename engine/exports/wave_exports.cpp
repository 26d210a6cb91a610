// The waves laboratory's calls: a ripple tank's surface for the page to draw, the sounds to play
// (the collision clicks waiting, and a wave source's tone), and a photocell's anode voltage.

#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "labs/waves/sound_cues.h"
#include "labs/waves/wave_run.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

// lab_tank(wave index) -> the number of heights of that ripple tank, with the heights in the
// result buffer as little-endian 32-bit floats, row-major (row 0 at the tank's bottom edge),
// as the shown frame has them (recomputed for the review time while reviewing); 0 with an empty
// result for an object of another kind or an index that names none.
VT_EXPORT(lab_tank) std::int32_t lab_tank(std::int32_t index) {
    const vt::Lab& lab = vt::wire::open_lab();
    const vt::labs::WaveRun* run = vt::labs::wave_run(lab);
    const vt::labs::WaveState* state =
        run == nullptr || index < 0
            ? nullptr
            : run->shown_state(static_cast<std::size_t>(index), lab.review_time());
    const auto* tank = state == nullptr ? nullptr : std::get_if<vt::labs::RippleTank>(state);
    if (tank == nullptr) {
        vt::wire::set_result(std::string());
        return 0;
    }
    // Both the module and the native builds are little-endian, so the bytes go as they lie.
    const std::vector<float>& heights = tank->heights();
    std::string bytes(heights.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), heights.data(), bytes.size());
    vt::wire::set_result(std::move(bytes));
    return static_cast<std::int32_t>(heights.size());
}

// lab_sounds(mode, wave index, listener index) -> the Sounds JSON in the result buffer: the
// newest collision clicks waiting (at most 8; none are left waiting) and, for mode 1, the tone
// of the wave object's source or, for mode 2, the tone Doppler listener `listener` hears. An
// index that names nothing gives the clicks alone.
VT_EXPORT(lab_sounds)

void lab_sounds(std::int32_t mode, std::int32_t index, std::int32_t listener) {
    vt::teaching::OpenLaboratory& open = vt::wire::laboratory();
    const vt::Lab& lab = open.lab();
    std::optional<double> tone;
    const vt::labs::WaveRun* run = vt::labs::wave_run(lab);
    if (run != nullptr && index >= 0 && listener >= 0 && (mode == 1 || mode == 2)) {
        const double shown = lab.review_time() ? *lab.review_time() : run->time();
        tone = vt::labs::wave_tone(*run, static_cast<vt::labs::ToneMode>(mode),
                                   static_cast<std::size_t>(index),
                                   static_cast<std::size_t>(listener), shown);
    }
    vt::wire::set_result(vt::labs::describe_sounds(open.sound_cues().take_clicks(), tone));
}

// lab_photocell_voltage(wave index, voltage V) -> 1 when the object is a photocell and the voltage
// a finite number: the anode takes the voltage, clamped to ±50 V, while the run goes on; 0,
// changing nothing, otherwise.
VT_EXPORT(lab_photocell_voltage)

std::int32_t lab_photocell_voltage(std::int32_t index, double voltage) {
    vt::Lab& lab = vt::wire::open_lab();
    vt::labs::WaveRun* run = vt::labs::wave_run(lab);
    if (run == nullptr || index < 0) {
        return 0;
    }
    return run->set_photocell_voltage(lab, static_cast<std::size_t>(index), voltage) ? 1 : 0;
}
