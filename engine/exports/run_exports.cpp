// The calls that run the open laboratory frame by frame.

#include "exports/export.h"
#include "exports/open_lab.h"

// The "When" meters latch each frame as it is recorded, so a long step needs no pieces.
VT_EXPORT(lab_step) std::int32_t lab_step(std::int32_t frames) {
    return vt::wire::open_lab().step(frames) ? 1 : 0;
}

VT_EXPORT(lab_set_frame_divisor) void lab_set_frame_divisor(std::int32_t divisor) {
    vt::wire::open_lab().set_frame_divisor(divisor);
}
