// The calls the scene editor makes that do not rebuild the run: view settings changed in place,
// and the hand, pushes and blows given to bodies while a run goes.

#include "document/json_writer.h"
#include "editing/edit_request.h"
#include "editing/snap_aids.h"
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
#include <string>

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

std::int32_t lab_hand(std::int32_t index, float lx, float ly, float tx, float ty, float max_force) {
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

void lab_apply_force(std::int32_t index, float fx, float fy, double duration) {
    const std::optional<std::size_t> body = body_at(index);
    if (body && finite({fx, fy, duration})) {
        vt::wire::laboratory().theory().clear();
        vt::wire::open_lab().adapter().push(*body, {static_cast<float>(fx), static_cast<float>(fy)},
                                            duration);
    }
}

// lab_apply_impulse(body index, jx, jy (N·s)): a blow at the body's centre of mass. An index
// that names no body, or a value that is not finite, does nothing.
VT_EXPORT(lab_apply_impulse) void lab_apply_impulse(std::int32_t index, float jx, float jy) {
    const std::optional<std::size_t> body = body_at(index);
    if (body && finite({jx, jy})) {
        vt::wire::laboratory().theory().clear();
        vt::wire::open_lab().adapter().kick(*body,
                                            {static_cast<float>(jx), static_cast<float>(jy)});
    }
}

// lab_snapped_velocity(speed (m/s), angle (rad)) -> 2; the result buffer holds two 64-bit floats,
// vx and vy (m/s), of the rounded speed along the snapped angle.
VT_EXPORT(lab_snapped_velocity) std::int32_t lab_snapped_velocity(float speed, float angle) {
    const std::array<double, 2> v = vt::editing::snapped_velocity(speed, angle);
    vt::wire::set_result(std::span<const double>(v));
    return 2;
}

namespace {

/// What the drawing tools draw with; set by lab_shape_options, kept for the module's life.
vt::editing::DrawingOptions& drawing_options() {
    static vt::editing::DrawingOptions options;
    return options;
}

std::string json_numbers(std::initializer_list<double> values) {
    vt::doc::JsonWriter out;
    out.begin_array();
    for (double v : values) {
        out.number(v);
    }
    out.end_array();
    return out.take();
}

const vt::doc::SceneModel& open_scene() {
    return vt::wire::open_lab().scene();
}

} // namespace

// lab_snap_body(body index, x, y (m), angle (rad), distance d (m)) -> 1 with [x, y, angle] when
// the body placed there snaps onto the ground line or a support within d; 0 (the result buffer
// untouched) otherwise and for an invalid index.
VT_EXPORT(lab_snap_body)

std::int32_t lab_snap_body(std::int32_t index, float x, float y, float angle, float distance) {
    if (!finite({x, y, angle, distance})) {
        return 0;
    }
    auto snapped = vt::editing::snap_body(open_scene(), index, {x, y, angle}, distance);
    if (!snapped) {
        return 0;
    }
    vt::wire::set_result(json_numbers({snapped->x, snapped->y, snapped->angle}));
    return 1;
}

// lab_grid_snap(body index, x, y (m), angle (rad), step x, step y (m)) -> 1 with [x, y], the
// position snapped to the grid as the view's gridSnap says; 0 for an invalid index.
VT_EXPORT(lab_grid_snap)

std::int32_t lab_grid_snap(std::int32_t index, float x, float y, float angle, float step_x,
                           float step_y) {
    if (!finite({x, y, angle})) {
        return 0;
    }
    auto snapped = vt::editing::grid_snap(open_scene(), index, {x, y, angle}, step_x, step_y);
    if (!snapped) {
        return 0;
    }
    vt::wire::set_result(json_numbers({snapped->x, snapped->y}));
    return 1;
}

// lab_carried_links(body index, x, y (m), angle (rad)) -> 1 with [[index, x, y, angle], ...] for
// every other body that moves along when the body is placed there (see editing::carried_links);
// 0 with [] when none does or the index is invalid. The document is not changed.
VT_EXPORT(lab_carried_links)

std::int32_t lab_carried_links(std::int32_t index, float x, float y, float angle) {
    std::vector<vt::editing::CarriedBody> carried;
    if (finite({x, y, angle})) {
        carried = vt::editing::carried_links(open_scene(), index, {x, y, angle});
    }
    vt::doc::JsonWriter out;
    out.begin_array();
    for (const vt::editing::CarriedBody& body : carried) {
        out.begin_array();
        out.integer(static_cast<std::int64_t>(body.index));
        out.number(body.at.x);
        out.number(body.at.y);
        out.number(body.at.angle);
        out.end_array();
    }
    out.end_array();
    vt::wire::set_result(out.take());
    return carried.empty() ? 0 : 1;
}

// lab_drawing_snap(x, y, radius (m)) -> 1 with [x, y], the nearest snap point of any body within
// the radius; 0 when there is none.
VT_EXPORT(lab_drawing_snap) std::int32_t lab_drawing_snap(float x, float y, float radius) {
    if (!finite({x, y, radius})) {
        return 0;
    }
    auto snapped = vt::editing::drawing_snap(open_scene(), {x, y}, radius);
    if (!snapped) {
        return 0;
    }
    vt::wire::set_result(json_numbers({snapped->x, snapped->y}));
    return 1;
}

// lab_snapped_anchor(body index, x, y, distance d (m)) -> 1 with [x, y], where a connection end
// put at (x, y) attaches on the body; 0 for an invalid index.
VT_EXPORT(lab_snapped_anchor)

std::int32_t lab_snapped_anchor(std::int32_t index, float x, float y, float distance) {
    const std::optional<std::size_t> body = body_at(index);
    if (!body || !finite({x, y, distance})) {
        return 0;
    }
    const vt::editing::AidPoint at =
        vt::editing::snapped_anchor(open_scene().bodies[*body], {x, y}, distance);
    vt::wire::set_result(json_numbers({at.x, at.y}));
    return 1;
}

// lab_shape_options(corners, size): the corners of drawn regular polygons (kept within 3..12, 6
// at start) and the turns of a drawn spiral (kept within 0.25..12, 3 at start).
VT_EXPORT(lab_shape_options) void lab_shape_options(std::int32_t corners, float size) {
    drawing_options() = vt::editing::limited(static_cast<double>(corners), size);
}

// lab_drawn_shape(tool 0 circle, 1 box, 2 slope, 3 ground, 4 regular polygon, 5 capsule,
// 6 spiral; x1, y1, x2, y2 (m) of the drag) -> 1 with the JSON object of what is drawn: `points`
// ([x, y] corners or the strip's centre line), `circle` ([cx, cy, r]), `angle` (degrees),
// `length` (m), `size` ([w, h] m), as the tool gives them. 0 with "{}" for an unknown tool.
VT_EXPORT(lab_drawn_shape)

std::int32_t lab_drawn_shape(std::int32_t tool, float x1, float y1, float x2, float y2) {
    if (!finite({x1, y1, x2, y2})) {
        vt::wire::set_result(std::string("{}"));
        return 0;
    }
    std::string shape = vt::editing::drawn_shape(tool, {x1, y1}, {x2, y2}, drawing_options());
    const bool known = shape != "{}";
    vt::wire::set_result(std::move(shape));
    return known ? 1 : 0;
}

// lab_wedge_corner(body index, corner index (in the body's polygon), x, y (m, scene)) -> 1 with
// {"vertices": [[x, y] × 3 in the body's frame: low, right-angle, high corner], "angle": degrees,
// "length": m of the sloping side}; 0 when the body is not a right-angled wedge or the drag is
// refused (a corner dragged within 0.05 m of, or across, the one beside it).
VT_EXPORT(lab_wedge_corner)

std::int32_t lab_wedge_corner(std::int32_t index, std::int32_t corner, float x, float y) {
    const std::optional<std::size_t> body = body_at(index);
    if (!body || !finite({x, y})) {
        return 0;
    }
    auto wedge = vt::editing::wedge_corner(open_scene().bodies[*body], corner, {x, y});
    if (!wedge) {
        return 0;
    }
    vt::doc::JsonWriter out;
    out.begin_object();
    out.key("angle");
    out.number(wedge->angle_deg);
    out.key("length");
    out.number(wedge->length);
    out.key("vertices");
    out.begin_array();
    for (const vt::editing::AidPoint& p : wedge->corners) {
        out.begin_array();
        out.number(p.x);
        out.number(p.y);
        out.end_array();
    }
    out.end_array();
    out.end_object();
    vt::wire::set_result(out.take());
    return 1;
}

namespace {

/// Whether `request` is an edit the open scene takes (tried on a copy; the scene is untouched).
bool edit_would_apply(const std::string& request) {
    return static_cast<bool>(vt::editing::apply_edit(request, vt::wire::open_lab()));
}

void write_point(vt::doc::JsonWriter& out, vt::editing::AidPoint p) {
    out.begin_array();
    out.number(p.x);
    out.number(p.y);
    out.end_array();
}

double body_number(const vt::editing::EndLanding& landing) {
    return landing.body ? static_cast<double>(*landing.body) : -1.0;
}

} // namespace

// lab_end_target(connection index, end (0 A, 1 B), x, y, distance d (m)) -> 1 with
// {"at": [x, y], "body": index or -1 for a fixed point}: where that end lands when dropped at
// (x, y). 0 when the end cannot move there (no such connection or end, a gear, or an edit the
// scene would refuse).
VT_EXPORT(lab_end_target)

std::int32_t lab_end_target(std::int32_t index, std::int32_t end, float x, float y,
                            float distance) {
    const vt::doc::SceneModel& scene = open_scene();
    if (index < 0 || static_cast<std::size_t>(index) >= scene.joints.size() ||
        (end != 0 && end != 1) || !finite({x, y, distance}) || distance < 0) {
        return 0;
    }
    const vt::doc::JointModel& joint = scene.joints[static_cast<std::size_t>(index)];
    const vt::Lab& lab = vt::wire::open_lab();
    const auto own = lab.body_index(end == 0 ? joint.body_a : joint.body_b);
    const auto other = lab.body_index(end == 0 ? joint.body_b : joint.body_a);
    const vt::editing::EndLanding landing =
        vt::editing::land_end(scene, {x, y}, distance, own, other);
    vt::doc::JsonWriter request;
    request.begin_object();
    request.key("moveJointEnd");
    request.begin_object();
    request.key("at");
    write_point(request, landing.at);
    request.key("end");
    request.integer(end);
    request.key("index");
    request.integer(index);
    request.key("tolerance");
    request.number(distance);
    request.end_object();
    request.end_object();
    if (!edit_would_apply(request.take())) {
        return 0;
    }
    vt::doc::JsonWriter out;
    out.begin_object();
    out.key("at");
    write_point(out, landing.at);
    out.key("body");
    out.integer(landing.body ? static_cast<std::int64_t>(*landing.body) : -1);
    out.end_object();
    vt::wire::set_result(out.take());
    return 1;
}

// lab_loose_ends(x1, y1, x2, y2, distance d (m)) -> 1 with [[xA, yA, iA], [xB, yB, iB]]: where
// a rod drawn from (x1, y1) to (x2, y2) would attach (i the body index, -1 for a fixed point);
// 0 when it could not be made (both ends on one body, or an edit the scene would refuse).
VT_EXPORT(lab_loose_ends)

std::int32_t lab_loose_ends(float x1, float y1, float x2, float y2, float distance) {
    if (!finite({x1, y1, x2, y2, distance}) || distance < 0) {
        return 0;
    }
    const vt::doc::SceneModel& scene = open_scene();
    const vt::editing::EndLanding a = vt::editing::land_end(scene, {x1, y1}, distance, {}, {});
    const vt::editing::EndLanding b = vt::editing::land_end(scene, {x2, y2}, distance, {}, a.body);
    if (a.body && b.body && *a.body == *b.body) {
        return 0;
    }
    vt::doc::JsonWriter request;
    request.begin_object();
    request.key("loose");
    request.begin_object();
    request.key("from");
    write_point(request, a.at);
    request.key("to");
    write_point(request, b.at);
    request.key("tolerance");
    request.number(distance);
    request.key("type");
    request.string("rod");
    request.end_object();
    request.end_object();
    if (!edit_would_apply(request.take())) {
        return 0;
    }
    vt::doc::JsonWriter out;
    out.begin_array();
    for (const vt::editing::EndLanding* landing : {&a, &b}) {
        out.begin_array();
        out.number(landing->at.x);
        out.number(landing->at.y);
        out.number(body_number(*landing));
        out.end_array();
    }
    out.end_array();
    vt::wire::set_result(out.take());
    return 1;
}
