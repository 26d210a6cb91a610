// Comparing runs: sweeps and expected values on background runs, the kept runs and their
// series, fitted curves and theory curves.

#include "core/shape_geometry.h"
#include "document/json_codec.h"
#include "exports/export.h"
#include "exports/input_buffers.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "measure/curve_fit.h"
#include "measure/series_block.h"
#include "measure/theory.h"
#include "teaching/run_comparison.h"

#include <cstring>
#include <limits>
#include <span>
#include <vector>

namespace {

constexpr double no_value = std::numeric_limits<double>::quiet_NaN();

template <class T>
std::optional<T> read_request(vt::wire::Address address, std::int32_t length) {
    auto text = vt::wire::input_text(address, length);
    if (!text) {
        return std::nullopt;
    }
    auto record = vt::doc::read_record_text<T>(*text);
    if (!record) {
        return std::nullopt;
    }
    return std::move(*record);
}

// The pairs of a series block without its leading count; answers their number.
std::int32_t answer_pairs(const std::vector<double>& block, std::int32_t pairs) {
    if (block.empty()) {
        vt::wire::set_result(std::string());
        return 0;
    }
    vt::wire::set_result(std::span<const double>(block).subspan(1));
    return pairs;
}

std::int32_t no_pairs() {
    vt::wire::set_result(std::string());
    return 0;
}

// The kept run at `run` and the document body at `body`; null when either is out of range.
struct KeptBody {
    const vt::KeptRun* run = nullptr;
    const vt::doc::BodyModel* body = nullptr;
    std::span<const vt::BodyTraceSample> samples;
};

KeptBody kept_body(std::int32_t run, std::int32_t body) {
    const vt::Lab& lab = vt::wire::open_lab();
    const auto& kept = lab.kept_runs();
    const auto& bodies = lab.scene().bodies;
    if (run < 0 || static_cast<std::size_t>(run) >= kept.size() || body < 0 ||
        static_cast<std::size_t>(body) >= bodies.size()) {
        return {};
    }
    KeptBody found;
    found.run = &kept[static_cast<std::size_t>(run)];
    found.body = &bodies[static_cast<std::size_t>(body)];
    auto it = found.run->traces.find(found.body->id);
    if (it != found.run->traces.end()) {
        found.samples = it->second;
    }
    return found;
}

} // namespace

VT_EXPORT(lab_sweep_parameters) void lab_sweep_parameters() {
    vt::wire::set_result(
        vt::doc::write_record(vt::teaching::sweep_parameters(vt::wire::open_lab().scene())));
}

// lab_sweep_run(request) -> the measured number of one background run with the parameter
// changed; NaN when the request does not decode, names nothing, or nothing can be measured.
VT_EXPORT(lab_sweep_run) double lab_sweep_run(vt::wire::Address address, std::int32_t length) {
    auto request = read_request<vt::teaching::SweepRun>(address, length);
    if (!request) {
        return no_value;
    }
    vt::Lab& lab = vt::wire::open_lab();
    vt::teaching::SweepOutcome outcome = vt::teaching::sweep_run(lab.scene(), *request);
    if (outcome.kept) {
        lab.keep(std::move(*outcome.kept));
    }
    return outcome.value;
}

VT_EXPORT(lab_expected) double lab_expected(vt::wire::Address address, std::int32_t length) {
    auto request = read_request<vt::teaching::ExpectedRun>(address, length);
    if (!request) {
        return no_value;
    }
    return vt::teaching::expected_value(vt::wire::open_lab().scene(), *request);
}

VT_EXPORT(lab_keep_run) void lab_keep_run(vt::wire::Address address, std::int32_t length) {
    auto label = vt::wire::input_text(address, length);
    vt::wire::open_lab().keep_run(label ? std::move(*label) : std::string());
}

VT_EXPORT(lab_clear_kept) void lab_clear_kept() {
    vt::wire::open_lab().clear_kept();
}

VT_EXPORT(lab_kept_version) std::int32_t lab_kept_version() {
    return static_cast<std::int32_t>(vt::wire::open_lab().kept_version());
}

VT_EXPORT(lab_kept_runs) void lab_kept_runs() {
    std::vector<std::string> labels;
    for (const vt::KeptRun& run : vt::wire::open_lab().kept_runs()) {
        labels.push_back(run.label);
    }
    vt::wire::set_result(vt::doc::write_record(labels));
}

VT_EXPORT(lab_kept_series)

std::int32_t lab_kept_series(std::int32_t run, std::int32_t body, std::int32_t x, std::int32_t y) {
    const KeptBody kept = kept_body(run, body);
    auto qx = vt::quantity_at(x);
    auto qy = vt::quantity_at(y);
    if (kept.run == nullptr || !qx || !qy) {
        return no_pairs();
    }
    // The reference body's motion is the kept run's own, seen through today's axes.
    const vt::Lab& lab = vt::wire::open_lab();
    const vt::doc::ViewSettings& settings = lab.scene().view_settings;
    std::span<const vt::BodyTraceSample> reference;
    if (settings.graphs_from_reference.value_or(false) && settings.reference_body_id) {
        auto index = lab.body_index(*settings.reference_body_id);
        auto it = kept.run->traces.find(*settings.reference_body_id);
        if (index && lab.scene().bodies[*index].type == vt::doc::BodyType::Dynamic &&
            it != kept.run->traces.end()) {
            reference = it->second;
        }
    }
    const vt::SeriesView view{.axes = settings.measuring_axes, .reference = reference};
    std::vector<double> block;
    const std::int32_t pairs = vt::series_block(kept.samples, *qx, *qy, 0, view, block);
    return answer_pairs(block, pairs);
}

VT_EXPORT(lab_kept_path) std::int32_t lab_kept_path(std::int32_t run, std::int32_t body) {
    const KeptBody kept = kept_body(run, body);
    if (kept.run == nullptr) {
        return no_pairs();
    }
    const vt::doc::Vector2 center =
        kept.body->custom_center_of_mass.value_or(vt::area_of(*kept.body).centroid);
    std::vector<double> block;
    const std::int32_t pairs = vt::path_block(kept.samples, center, 0, block);
    return answer_pairs(block, pairs);
}

// lab_fit(kind, points, n, guesses, guessCount, refine) -> 1 + the kind's parameter count, the
// result R² then the parameters; 0 and an empty result when there is no fit.
VT_EXPORT(lab_fit)

std::int32_t lab_fit(std::int32_t kind, vt::wire::Address points, std::int32_t n,
                     vt::wire::Address guesses, std::int32_t guess_count, std::int32_t refine) {
    auto xy = vt::wire::input_doubles(points, std::int64_t{n} * 2);
    auto start = vt::wire::input_doubles(guesses, guess_count);
    if (!xy || !start) {
        return no_pairs();
    }
    std::vector<vt::FitPoint> data(xy->size() / 2);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = {(*xy)[2 * i], (*xy)[2 * i + 1]};
    }
    auto fitted = vt::fit_curve(kind, data, *start, refine != 0);
    if (!fitted) {
        return no_pairs();
    }
    std::vector<double> values{fitted->r_squared};
    values.insert(values.end(), fitted->parameters.begin(), fitted->parameters.end());
    vt::wire::set_result(values);
    return static_cast<std::int32_t>(values.size());
}

// lab_theory(body, xQuantity, yQuantity, duration) -> the number of (x, y) pairs of the body's
// theory curve; 0 with an empty result when none can be given.
VT_EXPORT(lab_theory)

std::int32_t lab_theory(std::int32_t body, std::int32_t x, std::int32_t y, double duration) {
    auto qx = vt::quantity_at(x);
    auto qy = vt::quantity_at(y);
    if (!qx || !qy) {
        return no_pairs();
    }
    vt::teaching::OpenLaboratory& open = vt::wire::laboratory();
    const auto curve = vt::theory_curve(open.lab(), open.theory(), body, *qx, *qy, duration);
    if (curve.empty()) {
        return no_pairs();
    }
    std::vector<double> values;
    values.reserve(curve.size() * 2);
    for (const auto& [cx, cy] : curve) {
        values.push_back(cx);
        values.push_back(cy);
    }
    vt::wire::set_result(values);
    return static_cast<std::int32_t>(curve.size());
}
