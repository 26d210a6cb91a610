// The calls that run the open laboratory frame by frame.

#include "exports/export.h"
#include "exports/instrument_latches.h"
#include "exports/open_lab.h"

namespace {

// Frames a call runs between two updates of the "When" meters. The history drops its oldest half
// when full, by count or, for a big scene, by bytes (some 1,600 frames of 400 bodies are left):
// this stays well under it, so that no recorded frame escapes them however many are asked.
constexpr std::int32_t frames_between_latches = 500;

} // namespace

VT_EXPORT(lab_step) std::int32_t lab_step(std::int32_t frames) {
    vt::Lab& lab = vt::wire::open_lab();
    while (frames > frames_between_latches) {
        if (lab.step(frames_between_latches)) {
            return 1;
        }
        vt::wire::follow_instrument_latches();
        frames -= frames_between_latches;
    }
    return lab.step(frames) ? 1 : 0;
}

VT_EXPORT(lab_set_frame_divisor) void lab_set_frame_divisor(std::int32_t divisor) {
    vt::wire::open_lab().set_frame_divisor(divisor);
}
