// The on-canvas instruments of the scene: meters and controls.

#include "exports/export.h"
#include "exports/open_lab.h"

VT_EXPORT(lab_move_instrument)

void lab_move_instrument(std::int32_t kind, std::int32_t index, float x, float y) {
    vt::wire::open_lab().move_instrument(kind, index, x, y);
}
