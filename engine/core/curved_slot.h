#pragma once

#include "core/world_records.h"

namespace vt {

/// After a sub-step: follows each curved slot's angle along its arc and holds a free slot's pin
/// at the ends of its arc, removing the slider's speed past the end.
void update_curved_slots(std::vector<CurvedSlot>& slots);

/// Arc length run by a slot's pin since the start (internal length).
inline float arc_length(const CurvedSlot& slot) {
    return slot.radius * slot.turn;
}

} // namespace vt
