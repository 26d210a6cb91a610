// The liquids laboratory's calls: the particles of the shown frame, and opening or closing a
// tap while the run goes on.

#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "labs/liquids/liquid_run.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// lab_liquid() -> n, the particle count of the shown frame (the last kept liquid frame not later
// than the review time while reviewing, else the latest), with 32-bit floats in the result
// buffer: n, S, the number L of liquid entries, L flags (1 for an open tap), 2n coordinates (x, y
// of each particle) and n material indices. Without a liquid the result is empty and n is 0.
VT_EXPORT(lab_liquid) std::int32_t lab_liquid() {
    const vt::Lab& lab = vt::wire::open_lab();
    const vt::labs::LiquidRun* run = vt::labs::liquid_run(lab);
    const vt::LiquidFrame* frame = run ? run->shown_frame(lab.review_time()) : nullptr;
    if (frame == nullptr) {
        vt::wire::set_result(std::span<const float>());
        return 0;
    }
    const std::size_t n = frame->kinds.size();
    const auto& entries = run->entries();
    std::vector<float> out;
    out.reserve(3 + entries.size() + 3 * n);
    out.push_back(static_cast<float>(n));
    out.push_back(frame->spacing);
    out.push_back(static_cast<float>(entries.size()));
    for (const vt::doc::LiquidModel& entry : entries) {
        const bool open = entry.form == vt::doc::LiquidForm::Tap &&
                          std::find(frame->open_taps.begin(), frame->open_taps.end(), entry.id) !=
                              frame->open_taps.end();
        out.push_back(open ? 1.0f : 0.0f);
    }
    out.insert(out.end(), frame->positions.begin(), frame->positions.end());
    for (const std::uint8_t kind : frame->kinds) {
        out.push_back(static_cast<float>(kind));
    }
    vt::wire::set_result(std::span<const float>(out));
    return static_cast<std::int32_t>(n);
}

// lab_liquid_tap(index into the liquids, open) -> 1 when the entry is a tap, whose open state the
// running liquid takes from its next step (the document keeps its own), else 0.
VT_EXPORT(lab_liquid_tap) std::int32_t lab_liquid_tap(std::int32_t index, std::int32_t open) {
    if (index < 0) {
        return 0;
    }
    return vt::labs::set_tap_open(vt::wire::open_lab(), static_cast<std::size_t>(index), open != 0)
               ? 1
               : 0;
}
