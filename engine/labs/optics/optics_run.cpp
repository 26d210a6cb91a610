/*
 * Keeps the light of an optics bench in step with the run and turns it into readings and JSON.
 * Taking a scene copies its optics, traces them and notes whether bodies can disturb the light.
 * Each later frame traces again only when they can or when the optics differ from the copy, and
 * then passes the lit detectors to the photogate log. The latest frame is read from that stored
 * light, while a frame under review is traced afresh if its light moves. The stored light refers
 * to elements by position, so the two always have to be replaced together.
 */
#include "labs/optics/optics_run.h"

#include "document/json_codec.h"
#include "labs/optics/light_spectra.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace vt::labs {

namespace {

bool is_source(const doc::OpticalElement& element) {
    return std::holds_alternative<doc::RaySource>(element.kind) ||
           std::holds_alternative<doc::BeamSource>(element.kind) ||
           std::holds_alternative<doc::LampSource>(element.kind);
}

const BodySnapshot* body_in(const PhysicsSnapshot& snap, std::size_t index,
                            const doc::UniqueID& id) {
    // The body's place in the scene is tried first and confirmed by id. If the two lists do not
    // line up, the search below finds the body by id, and null means the snapshot lacks it.
    if (index < snap.bodies.size() && snap.bodies[index].id == id) {
        return &snap.bodies[index];
    }
    for (const BodySnapshot& b : snap.bodies) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

// The light of `elements` with `scene`'s bodies where `snap` has them (their start places
// without a frame); a body the run removed takes no part.
Light trace_with(const doc::SceneModel& scene, std::span<const doc::OpticalElement> elements,
                 const PhysicsSnapshot* snap) {
    std::vector<BodySurface> bodies;
    // Without a source no ray is emitted, so building the outlines would be wasted work.
    if (std::any_of(elements.begin(), elements.end(), is_source)) {
        for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
            const doc::BodyModel& body = scene.bodies[i];
            if (!body.light) {
                continue;
            }
            doc::Transform pose = body.transform;
            if (snap != nullptr) {
                const BodySnapshot* shown = body_in(*snap, i, body.id);
                // Being found in the snapshot is not enough: the id must also be absent from its
                // set of removed bodies.
                if (shown == nullptr || snap->removed_bodies.contains(body.id)) {
                    continue;
                }
                pose = shown->transform;
            }
            // A body made of parts gives one surface for each usable part, all joined into one
            // flat list.
            for (BodySurface& s : body_surfaces(body, pose)) {
                bodies.push_back(std::move(s));
            }
        }
    }
    return trace_light(elements, bodies, longest_ray(scene));
}

void number_array(doc::JsonWriter& out, std::initializer_list<double> values) {
    out.begin_array();
    for (const double v : values) {
        out.number(v);
    }
    out.end_array();
}

void write_spectra(doc::JsonWriter& out) {
    out.key("spectra");
    out.begin_object();
    constexpr auto names = doc::names_of(doc::Spectrum{});
    for (std::size_t s = 0; s < names.size(); ++s) {
        // The position in the name table doubles as the enum value, so the names have to follow
        // the order of the enumerators, counted from 0.
        const auto spectrum = static_cast<doc::Spectrum>(s);
        out.key(names[s]);
        out.begin_object();
        const std::array<double, 3> glow = spectrum_glow(spectrum);
        out.key("glow");
        number_array(out, {glow[0], glow[1], glow[2]});
        out.key("lines");
        out.begin_array();
        for (const SpectrumLine& line : spectrum_lines(spectrum)) {
            out.begin_object();
            out.key("intensity");
            out.number(line.intensity);
            // The two level numbers are written only for lines that have them, so a reader must
            // test for the members before using them.
            if (line.lower) {
                out.key("lower");
                out.integer(*line.lower);
            }
            if (line.upper) {
                out.key("upper");
                out.integer(*line.upper);
            }
            out.key("wavelength");
            out.number(line.wavelength);
            out.end_object();
        }
        out.end_array();
        out.end_object();
    }
    out.end_object();
}

} // namespace

Light trace_in_lab(const Lab& lab, std::span<const doc::OpticalElement> elements) {
    // Nothing is kept between calls: each one costs a full trace.
    return trace_with(lab.scene(), elements, lab.shown_snapshot());
}

bool light_moves(const doc::SceneModel& scene) {
    // Judged from the scene alone, without a snapshot. A marked body that lies still or was
    // removed during the run counts too, so light may be traced again and come out the same.
    return std::any_of(scene.optics.begin(), scene.optics.end(), is_source) &&
           std::any_of(scene.bodies.begin(), scene.bodies.end(),
                       [](const doc::BodyModel& b) { return b.light.has_value(); });
}

void write_light(doc::JsonWriter& out, const Light& light) {
    out.key("hits");
    out.begin_array();
    for (const ScreenHit& hit : light.hits) {
        number_array(out, {hit.point.x, hit.point.y, hit.wavelength});
    }
    out.end_array();
    out.key("lit");
    out.begin_array();
    for (const std::size_t i : light.lit) {
        out.integer(static_cast<std::int64_t>(i));
    }
    out.end_array();
    out.key("segments");
    out.begin_array();
    for (const LightSegment& s : light.segments) {
        // A segment is a bare array of seven numbers that readers pick out by position: start x
        // and y, end x and y, wavelength, intensity, and 1 or 0 for escaping. Changing the order
        // breaks them.
        out.begin_array();
        out.number(s.from.x);
        out.number(s.from.y);
        out.number(s.to.x);
        out.number(s.to.y);
        out.number(s.wavelength);
        out.number(s.intensity);
        out.integer(s.escapes ? 1 : 0);
        out.end_array();
    }
    out.end_array();
}

std::string light_text(const Light& light) {
    doc::JsonWriter out;
    out.begin_object();
    write_light(out, light);
    out.end_object();
    return out.take();
}

void OpticsRun::restart(const doc::SceneModel& scene) {
    // Only a restart forgets the gates' timings; when the optics change during a run, `advance`
    // calls `take` alone and the timings stay.
    photogates_.clear();
    take(scene);
}

void OpticsRun::take(const doc::SceneModel& scene) {
    // This copy is what `advance` compares the scene with and what every element index in this
    // class refers to.
    elements_ = scene.optics;
    moving_ = light_moves(scene);
    light_ = trace_with(scene, elements_, lab_->snapshot() ? &*lab_->snapshot() : nullptr);
}

void OpticsRun::advance(const doc::SceneModel& scene, double time_s) {
    // A change to the bench is noticed by comparing the lists by value, and `take` then works out
    // `moving_` again as well.
    if (scene.optics != elements_) {
        take(scene);
    } else if (moving_) {
        // The frame being recorded is the newest of the history.
        const PhysicsSnapshot* frame = !lab_->history().empty() ? &lab_->history().back()
                                       : lab_->snapshot()       ? &*lab_->snapshot()
                                                                : nullptr;
        light_ = trace_with(scene, elements_, frame);
    }
    // Every recorded frame comes through here once, with the light as it stands in that frame.
    if (std::isfinite(time_s)) {
        // Has to follow the tracing above, because the gates are timed from the lit list. A frame
        // whose time is not finite still updates the light but is not timed.
        photogates_.record(elements_, light_.lit, time_s);
    }
}

bool OpticsRun::lit(std::size_t index) const {
    // The binary search needs `lit` in ascending order, which `trace_light` provides by collecting
    // the positions from 0 upwards.
    return std::binary_search(light_.lit.begin(), light_.lit.end(), index);
}

double element_value(std::span<const doc::OpticalElement> elements, const Light& light,
                     std::size_t index, std::uint32_t quantity) {
    const double none = std::nan("");
    // Works from its arguments alone, so the same code reads the stored light for the latest frame
    // and a fresh trace for a reviewed one.
    if (index >= elements.size()) {
        return none;
    }
    const doc::OpticalElement& el = elements[index];
    if (std::holds_alternative<doc::LightDetector>(el.kind)) {
        if (quantity != optics_lit_quantity) {
            return none;
        }
        return std::binary_search(light.lit.begin(), light.lit.end(), index) ? 1 : 0;
    }
    const auto* screen = std::get_if<doc::LightScreen>(&el.kind);
    if (screen == nullptr ||
        (quantity != optics_lit_quantity && quantity != optics_spot_quantity)) {
        return none;
    }
    // A screen's hits are those on its line, within its length (the tracer places it so).
    const double ax = std::cos(el.angle);
    const double ay = std::sin(el.angle);
    const double cx = el.center.x;
    const double cy = el.center.y;
    const double half = screen->length / 2;
    double sum = 0;
    std::size_t count = 0;
    for (const ScreenHit& hit : light.hits) {
        const double dx = hit.point.x - cx;
        const double dy = hit.point.y - cy;
        const double across = dx * ax + dy * ay;
        const double along = -dx * ay + dy * ax;
        // A hit does not say which screen it struck, so it is matched by place, with a little
        // slack for rounding. With `half` = 1, hits at 0.5 and 0.7 along the screen count and one
        // at −1.5 does not, giving a spot of 0.6.
        if (std::abs(across) <= 1e-6 && std::abs(along) <= half + 1e-6) {
            sum += along;
            ++count;
        }
    }
    if (quantity == optics_lit_quantity) {
        return count > 0 ? 1 : 0;
    }
    return count > 0 ? sum / static_cast<double>(count) : none;
}

double OpticsRun::gate_value(std::size_t index, std::uint32_t quantity, double time_s) const {
    if (index >= elements_.size() ||
        !std::holds_alternative<doc::LightDetector>(elements_[index].kind)) {
        return std::nan("");
    }
    // Gates are looked up by element id rather than position. A detector with no gate yet reads
    // from an empty `GateTimes`, whose missing times become NaN below.
    const Photogate* gate = photogates_.gate(elements_[index].id);
    const GateTimes times = gate != nullptr ? gate_times(*gate, time_s) : GateTimes{};
    switch (quantity) {
    case optics_cuts_quantity:
        return static_cast<double>(times.cuts);
    case optics_dark_quantity:
        return times.last_dark_s.value_or(std::nan(""));
    // Both callers let through only quantities 2 to 4, so what is left here is
    // `optics_period_quantity`.
    default:
        return times.two_interruptions_s.value_or(std::nan(""));
    }
}

double OpticsRun::object_value(std::size_t index, std::uint32_t quantity) const {
    if (quantity >= optics_cuts_quantity && quantity <= optics_period_quantity) {
        // An infinite time sets no limit, so the gate answers with all it has timed so far.
        return gate_value(index, quantity, std::numeric_limits<double>::infinity());
    }
    return element_value(elements_, light_, index, quantity);
}

double OpticsRun::object_value_at(std::size_t index, std::uint32_t quantity, double time_s) const {
    if (quantity >= optics_cuts_quantity && quantity <= optics_period_quantity) {
        // Infinity has to be refused here, since `gate_value` would take it to mean the whole run.
        return std::isfinite(time_s) ? gate_value(index, quantity, time_s) : std::nan("");
    }
    if (!moving_) {
        return object_value(index, quantity);
    }
    // `time_s` plays no part in this trace: the light is that of the frame the lab is showing, so
    // the caller should ask for that frame's time.
    return element_value(elements_, trace_in_lab(*lab_, elements_), index, quantity);
}

void OpticsRun::write_frame(doc::JsonWriter& out, std::optional<double> review_time_s) const {
    // An empty bench writes no `optics` key at all, so readers must accept its absence.
    if (elements_.empty()) {
        return;
    }
    out.key("optics");
    out.begin_object();
    // The time only tells whether a review is on; which frame to trace comes from the lab itself.
    if (review_time_s && moving_) {
        write_light(out, trace_in_lab(*lab_, elements_));
    } else {
        write_light(out, light_);
    }
    out.end_object();
}

void OpticsRun::write_description(doc::JsonWriter& out) const {
    if (elements_.empty()) {
        return;
    }
    out.key("optics");
    out.begin_object();
    out.key("bohr");
    out.begin_array();
    for (const double level : hydrogen_levels()) {
        out.number(level);
    }
    out.end_array();
    out.key("crown");
    out.number(crown_dispersion);
    out.key("elements");
    // Written whole and in stored order, because the numbers in `lit` are positions in this array.
    doc::write_value(out, elements_);
    out.key("flint");
    out.number(flint_dispersion);
    // No time is passed in here, so the lab is asked whether a review is on.
    if (lab_->review_time() && moving_) {
        write_light(out, trace_in_lab(*lab_, elements_));
    } else {
        write_light(out, light_);
    }
    out.key("moving");
    out.boolean(moving_);
    write_spectra(out);
    out.end_object();
}

const OpticsRun* optics_run(const Lab& lab) {
    // Relies on the run registered under `Optics` being an `OpticsRun`, as the cast does not check
    // it. A null stays null.
    return static_cast<const OpticsRun*>(lab.laboratory(LaboratoryKind::Optics));
}

} // namespace vt::labs
