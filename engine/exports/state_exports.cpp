// The frame state the page reads every frame without decoding: an array of doubles in engine
// memory, rebuilt on every call and valid until the next one.

#include "core/frame_state.h"
#include "exports/export.h"
#include "exports/open_lab.h"

#include <vector>

namespace {

std::vector<double>& state_array() {
    static std::vector<double> state;
    return state;
}

} // namespace

VT_EXPORT(lab_state) vt::wire::Address lab_state() {
    vt::fill_frame_state(vt::wire::open_lab(), state_array());
    return reinterpret_cast<vt::wire::Address>(state_array().data());
}
