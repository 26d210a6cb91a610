// The calls the scene editor makes that do not rebuild the run: view settings changed in place,
// and the hand, pushes and blows given to bodies while a run goes.

#include "editing/snap_velocity.h"
#include "editing/view_edit.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>

using vt::wire::Address;

// lab_view_edit(address, length of a JSON object of view settings; every member optional)
// -> 0 with the new scene description in the result buffer; 1 with "Δεν διαβάστηκε η ρύθμιση."
// (and the key at fault, for a member of the wrong type) when the text does not read, and then
// nothing is changed. The world and the recorded run are left as they are.
VT_EXPORT(lab_view_edit) std::int32_t lab_view_edit(Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    if (!text) {
        vt::wire::report(text.error());
        return vt::wire::status_refused;
    }
    vt::Lab& lab = vt::wire::open_lab();
    auto change = vt::editing::apply_view_edit(lab.scene(), *text);
    if (!change) {
        vt::wire::report(change.error());
        return vt::wire::status_refused;
    }
    lab.change_view(std::move(change->view), std::move(change->title));
    return vt::wire::describe_install({});
}

namespace {

/// The body at `index` of the open scene, if there is one.
std::optional<std::size_t> body_at(std::int32_t index) {
    if (index < 0 ||
        static_cast<std::size_t>(index) >= vt::wire::open_lab().scene().bodies.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

bool finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

} // namespace

// lab_hand(body index, lx, ly (m, grab point in the body's frame), tx, ty (m, world target),
// maxForce (N)) -> 1. The hand takes the body when the index names a dynamic body and every value
// is finite; otherwise it lets go. Either way the run's hand time is set if it was empty.
VT_EXPORT(lab_hand)

std::int32_t lab_hand(std::int32_t index, double lx, double ly, double tx, double ty,
                      double max_force) {
    vt::Lab& lab = vt::wire::open_lab();
    const std::optional<std::size_t> body = body_at(index);
    if (body && finite({lx, ly, tx, ty, max_force})) {
        lab.adapter().take_with_hand(*body, {static_cast<float>(lx), static_cast<float>(ly)},
                                     {static_cast<float>(tx), static_cast<float>(ty)}, max_force);
    } else {
        lab.adapter().let_go();
    }
    lab.note_hand();
    return 1;
}

// lab_apply_force(body index, fx, fy (N), duration (s)): pushes the body steadily; a duration
// above 0 limits the push to that time (at least one sub-step), (0, 0) removes it. An index that
// names no body, or a value that is not finite, does nothing.
VT_EXPORT(lab_apply_force)

void lab_apply_force(std::int32_t index, double fx, double fy, double duration) {
    const std::optional<std::size_t> body = body_at(index);
    if (body && finite({fx, fy, duration})) {
        vt::wire::open_lab().adapter().push(*body, {static_cast<float>(fx), static_cast<float>(fy)},
                                            duration);
    }
}

// lab_apply_impulse(body index, jx, jy (N·s)): a blow at the body's centre of mass. An index
// that names no body, or a value that is not finite, does nothing.
VT_EXPORT(lab_apply_impulse) void lab_apply_impulse(std::int32_t index, double jx, double jy) {
    const std::optional<std::size_t> body = body_at(index);
    if (body && finite({jx, jy})) {
        vt::wire::open_lab().adapter().kick(*body,
                                            {static_cast<float>(jx), static_cast<float>(jy)});
    }
}

// lab_snapped_velocity(speed (m/s), angle (rad)) -> 2; the result buffer holds two 64-bit floats,
// vx and vy (m/s), of the rounded speed along the snapped angle.
VT_EXPORT(lab_snapped_velocity) std::int32_t lab_snapped_velocity(double speed, double angle) {
    const std::array<double, 2> v = vt::editing::snapped_velocity(speed, angle);
    vt::wire::set_result(std::span<const double>(v));
    return 2;
}
