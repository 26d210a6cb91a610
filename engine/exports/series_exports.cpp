// The graph data the page fetches incrementally: the quantities catalogue, the series of bodies
// and points, paths, and the energies of the latest or reviewed frame.

#include "core/shape_geometry.h"
#include "core/trace_recording.h"
#include "document/json_writer.h"
#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "measure/graph_quantity.h"
#include "measure/series_block.h"

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace {

// A bad index answers the header of an empty series: the caller's loop goes on, nothing else
// changes.
std::int32_t empty_series() {
    // The header is a single double, so the buffer holds eight bytes here and is not empty.
    const double none = 0.0;
    vt::wire::set_result(std::span<const double>(&none, 1));
    return 0;
}

// One vector shared by the series, path and energy calls, so its capacity is reused. Each call
// copies the values into the result buffer before returning, which leaves the next call free to
// overwrite them.
std::vector<double>& block() {
    static std::vector<double> values;
    return values;
}

// An id without a trace gives an empty span, just like a trace with no samples yet. The span views
// the lab's own vector, so it must be used before the trace changes.
std::span<const vt::BodyTraceSample> samples_of(const vt::Lab& lab, const vt::doc::UniqueID& id) {
    const std::vector<vt::BodyTraceSample>* trace = lab.trace(id);
    if (trace == nullptr) {
        return {};
    }
    return *trace;
}

// The sign is tested before the cast, because a negative index would become a huge unsigned one.
// With three items, 0 to 2 give a pointer into the list itself, while -1 and 3 give null.
template <class T>
const T* item_at(const std::vector<T>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

// The reference body's samples when graphs are drawn from it and it is a dynamic body of the
// scene; empty otherwise.
std::span<const vt::BodyTraceSample> reference_samples(const vt::Lab& lab) {
    const vt::doc::ViewSettings& view = lab.scene().view_settings;
    // An unset graphs_from_reference counts as off.
    if (!view.graphs_from_reference.value_or(false) || !view.reference_body_id) {
        return {};
    }
    // The stored id may name no body of the scene, so the index is checked before the body's type
    // is read through it.
    auto index = lab.body_index(*view.reference_body_id);
    if (!index || lab.scene().bodies[*index].type != vt::doc::BodyType::Dynamic) {
        return {};
    }
    return samples_of(lab, *view.reference_body_id);
}

// Both series exports end here. The two quantity numbers are resolved first, and if either names
// no quantity the answer is the empty series. The returned count is the one series_block gives,
// not the number of doubles in the buffer.
std::int32_t answer_series(std::span<const vt::BodyTraceSample> samples, std::int32_t x,
                           std::int32_t y, std::int32_t from, const vt::SeriesView& view) {
    auto qx = vt::quantity_at(x);
    auto qy = vt::quantity_at(y);
    if (!qx || !qy) {
        return empty_series();
    }
    const std::int32_t count = vt::series_block(samples, *qx, *qy, from, view, block());
    vt::wire::set_result(block());
    return count;
}

} // namespace

VT_EXPORT(lab_quantities) void lab_quantities() {
    vt::doc::JsonWriter out;
    out.begin_array();
    // The loop index is cast straight to the enum, so entry i of the array describes the quantity
    // with value i.
    for (int i = 0; i < vt::body_quantity_count; ++i) {
        const vt::GraphQuantityInfo& info = vt::info_of(static_cast<vt::GraphQuantity>(i));
        out.begin_object();
        out.key("name");
        out.string(info.name);
        out.key("unit");
        out.string(info.unit);
        out.key("sceneWide");
        out.boolean(info.scene_wide);
        out.key("followsAxes");
        out.boolean(info.follows_axes);
        out.end_object();
    }
    out.end_array();
    vt::wire::set_result(out.take());
}

VT_EXPORT(lab_series)

std::int32_t lab_series(std::int32_t body, std::int32_t x, std::int32_t y, std::int32_t from) {
    const vt::Lab& lab = vt::wire::open_lab();
    const vt::doc::BodyModel* model = item_at(lab.scene().bodies, body);
    if (model == nullptr) {
        return empty_series();
    }
    const vt::SeriesView view{.axes = lab.scene().view_settings.measuring_axes,
                              .reference = reference_samples(lab)};
    return answer_series(samples_of(lab, model->id), x, y, from, view);
}

VT_EXPORT(lab_point_series)

std::int32_t lab_point_series(std::int32_t point, std::int32_t x, std::int32_t y,
                              std::int32_t from) {
    const vt::Lab& lab = vt::wire::open_lab();
    const vt::doc::BodyPoint* marked = item_at(lab.scene().points, point);
    if (marked == nullptr) {
        return empty_series();
    }
    // A point's series takes the measuring axes from the view settings but is never given
    // reference samples, even when bodies are drawn from a reference.
    const vt::SeriesView view{.axes = lab.scene().view_settings.measuring_axes, .reference = {}};
    return answer_series(samples_of(lab, marked->id), x, y, from, view);
}

VT_EXPORT(lab_path) std::int32_t lab_path(std::int32_t body, std::int32_t from) {
    const vt::Lab& lab = vt::wire::open_lab();
    const vt::doc::BodyModel* model = item_at(lab.scene().bodies, body);
    if (model == nullptr) {
        return empty_series();
    }
    // A centre of mass set on the model takes precedence over the centroid of its area.
    const vt::doc::Vector2 center =
        model->custom_center_of_mass.value_or(vt::area_of(*model).centroid);
    const std::int32_t count = vt::path_block(samples_of(lab, model->id), center, from, block());
    vt::wire::set_result(block());
    return count;
}

VT_EXPORT(lab_body_energies) void lab_body_energies() {
    const vt::Lab& lab = vt::wire::open_lab();
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<double>& values = block();
    // The shared vector still holds the values of an earlier call, and the loop below only
    // appends.
    values.clear();
    for (const vt::doc::BodyModel& body : lab.scene().bodies) {
        std::span<const vt::BodyTraceSample> samples = samples_of(lab, body.id);
        if (samples.empty()) {
            // Two values are written for each body, with or without samples, so body i stays at
            // positions 2i and 2i + 1. If the third body has no samples, positions 4 and 5 are NaN
            // and the fourth body still starts at 6.
            values.insert(values.end(), {none, none});
        } else {
            values.insert(values.end(),
                          {samples.back().kinetic_energy, samples.back().potential_energy});
        }
    }
    vt::wire::set_result(values);
}

VT_EXPORT(lab_energy) std::int32_t lab_energy() {
    vt::teaching::OpenLaboratory& open = vt::wire::laboratory();
    const vt::Lab& lab = open.lab();
    const vt::PhysicsSnapshot* frame = lab.shown_snapshot();
    if (frame == nullptr) {
        // The buffer is emptied so that values from an earlier call do not stay behind a count of
        // 0.
        vt::wire::set_result(std::string());
        return 0;
    }
    const vt::EnergySplit split = vt::scene_energy(lab.scene(), *frame);
    // The order is the wire layout: kinetic, gravitational, elastic, interaction, then the
    // reference energy for this frame's time and total.
    const std::array<double, 5> values{
        split.kinetic, split.gravitational, split.elastic, split.interaction,
        open.reference_energy().reference(frame->timestamp, split.total())};
    vt::wire::set_result(values);
    return 5;
}
