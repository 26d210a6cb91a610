// The calls that put a document into the laboratory, hand it back and steer the recorded run.

#include "document/json_writer.h"
#include "document/scene_io.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"

using vt::wire::Address;

VT_EXPORT(lab_new_scene) std::int32_t lab_new_scene() {
    return vt::wire::install_and_describe(vt::doc::new_scene(vt::doc::now()));
}

// Copying, reading and installing run in that order, and a failure in either of the first two
// returns before the open lab is touched, so the previous scene stays in place.
VT_EXPORT(lab_open_scene) std::int32_t lab_open_scene(Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    if (!text) {
        return vt::wire::report(text.error());
    }
    // A null address or a length of 0 arrives here as an empty string, so it is read_scene that
    // decides about it.
    auto scene = vt::doc::read_scene(*text);
    if (!scene) {
        return vt::wire::report(scene.error());
    }
    return vt::wire::install_and_describe(std::move(*scene));
}

VT_EXPORT(lab_scene_json) void lab_scene_json() {
    vt::wire::set_result(vt::doc::write_scene(vt::wire::open_lab().scene()));
}

// Goes through describe_install like the opening of a template, so the caller handles both answers
// in the same way.
VT_EXPORT(lab_reset) std::int32_t lab_reset() {
    return vt::wire::describe_install(vt::wire::open_lab().reset());
}

VT_EXPORT(lab_review) void lab_review(double time_s) {
    vt::wire::open_lab().review(time_s);
}

VT_EXPORT(lab_samples_until) std::int32_t lab_samples_until(double time_s) {
    return static_cast<std::int32_t>(vt::wire::open_lab().samples_until(time_s));
}

VT_EXPORT(lab_made) std::int32_t lab_made() {
    std::vector<std::size_t> made = vt::wire::open_lab().made();
    vt::doc::JsonWriter out;
    out.begin_array();
    // Indices are written in the order the lab gives them; with none, the buffer holds an empty
    // array and the call returns 0.
    for (std::size_t index : made) {
        out.integer(static_cast<std::int64_t>(index));
    }
    out.end_array();
    vt::wire::set_result(out.take());
    return static_cast<std::int32_t>(made.size());
}
