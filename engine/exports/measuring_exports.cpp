// The measuring aids laid on a run: rulers and protractors, strobe images, the box the motion
// covers and the Kepler orbits.

#include "document/json_writer.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "measure/measuring_tools.h"
#include "measure/orbits.h"
#include "measure/strobe.h"
#include "teaching/motion_bounds.h"

#include <span>
#include <vector>

namespace {

// The bodies' poses as the frame on show holds them: the latest frame, or the reviewed one.
std::vector<vt::BodyPose> shown_poses(const vt::Lab& lab) {
    return vt::body_poses(lab.scene(), lab.shown_snapshot());
}

} // namespace

// lab_measures() -> the rulers' and protractors' readings (JSON) at the poses on show.
VT_EXPORT(lab_measures) void lab_measures() {
    const vt::Lab& lab = vt::wire::open_lab();
    vt::wire::set_result(vt::measures_json(lab.scene(), shown_poses(lab)));
}

// lab_measures_at(address, length of a JSON array, three numbers or nulls per body: x, y,
// angle) -> the readings with the bodies given all three numbers at those poses. Text that does
// not read leaves every body at its pose on show.
VT_EXPORT(lab_measures_at)

void lab_measures_at(vt::wire::Address address, std::int32_t length) {
    const vt::Lab& lab = vt::wire::open_lab();
    std::vector<vt::BodyPose> poses = shown_poses(lab);
    if (auto text = vt::wire::input_text(address, length)) {
        vt::take_poses(*text, poses);
    }
    vt::wire::set_result(vt::measures_json(lab.scene(), poses));
}

// lab_measure_edit(address, length of a JSON request) -> 0 with the new readings in the result
// buffer, or 1 with the reason when the request does not read (and nothing changed). The run
// goes on: the tools act on nothing in the world.
VT_EXPORT(lab_measure_edit)

std::int32_t lab_measure_edit(vt::wire::Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    if (!text) {
        vt::wire::set_result(text.error().message);
        return vt::wire::status_refused;
    }
    vt::Lab& lab = vt::wire::open_lab();
    const std::vector<vt::BodyPose> poses = shown_poses(lab);
    auto tools = vt::edit_measuring_tools(lab.scene(), poses, *text);
    if (!tools) {
        vt::wire::set_result(tools.error().message);
        return vt::wire::status_refused;
    }
    lab.change_measuring_tools(std::move(tools->rulers), std::move(tools->protractors));
    vt::wire::set_result(vt::measures_json(lab.scene(), poses));
    return vt::wire::status_ok;
}

// lab_strobe(body, interval s, reference body or -1) -> the number of images; the result holds
// x, y, angle per image, oldest first. An interval of 0 or less means 0.1 time units. A body
// out of range has none.
VT_EXPORT(lab_strobe)

std::int32_t lab_strobe(std::int32_t body, double interval, std::int32_t reference) {
    const vt::Lab& lab = vt::wire::open_lab();
    const auto& bodies = lab.scene().bodies;
    auto samples_of = [&](std::int32_t index) -> std::span<const vt::BodyTraceSample> {
        if (index < 0 || static_cast<std::size_t>(index) >= bodies.size()) {
            return {};
        }
        const auto* trace = lab.trace(bodies[static_cast<std::size_t>(index)].id);
        return trace ? std::span<const vt::BodyTraceSample>(*trace)
                     : std::span<const vt::BodyTraceSample>();
    };
    const auto& scale = lab.scene().world_settings.unit_scale;
    const double every = vt::strobe_interval(interval, scale ? scale->time : 1.0);
    const std::vector<vt::StrobeImage> images =
        vt::strobe_images(samples_of(body), samples_of(reference), every, lab.review_time());
    std::vector<double> values;
    values.reserve(3 * images.size());
    for (const vt::StrobeImage& image : images) {
        values.insert(values.end(), {image.x, image.y, image.angle});
    }
    vt::wire::set_result(values);
    return static_cast<std::int32_t>(images.size());
}

// lab_motion_bounds(duration s) -> [minX, minY, maxX, maxY] of the bodies' motion (JSON), or
// null when no moving body counts. Before a run, a hidden run of the duration supplies it.
VT_EXPORT(lab_motion_bounds) void lab_motion_bounds(double duration_s) {
    const auto bounds = vt::teaching::motion_bounds(vt::wire::open_lab(), duration_s);
    if (!bounds) {
        vt::wire::set_result(std::string("null"));
        return;
    }
    vt::doc::JsonWriter out;
    out.begin_array();
    for (double v : *bounds) {
        out.number(v);
    }
    out.end_array();
    vt::wire::set_result(out.take());
}

// lab_orbits() -> the closed Kepler orbits of the frame on show (JSON list).
VT_EXPORT(lab_orbits) void lab_orbits() {
    const vt::Lab& lab = vt::wire::open_lab();
    vt::wire::set_result(vt::orbits_json(lab.scene(), lab.shown_snapshot()));
}
