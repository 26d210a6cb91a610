/*
 * Lists the parameters of a scene that can be swept, sets one of them on a copy, runs that copy in
 * a hidden lab and reduces the recorded samples of one body to a number. A sweep run takes the
 * whole path: change the copy, run it, measure it and, if asked, keep its traces. An expected
 * value skips the change and measures the scene as it stands. Parameters refer to bodies and field
 * regions by their index in the scene, so an entry only fits the scene it was listed from or a
 * copy with the same order. Requests that cannot be carried out end as NaN rather than as an
 * error.
 */
#include "teaching/run_comparison.h"

#include "core/shape_geometry.h"
#include "editing/body_spec.h"
#include "measure/graph_quantity.h"
#include "measure/quantity_value.h"
#include "teaching/hidden_run.h"
#include "teaching/run_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vt::teaching {

namespace {

// Test for this with std::isnan: NaN compares unequal even to itself.
constexpr double no_value = std::numeric_limits<double>::quiet_NaN();
constexpr double degree = std::numbers::pi / 180;

// A background run keeps its samples for the measurement and its history only as far as the
// lab needs one: nobody reviews it.
constexpr RunBudget background_budget{.history_bytes = std::size_t{1} << 20,
                                      .trace_bytes = std::size_t{192} << 20};

// Gives null for a missing, negative or too large index. The pointer leads into the scene's
// vector, so it holds only until bodies are added or removed.
doc::BodyModel* body_at(doc::SceneModel& scene, const std::optional<std::int64_t>& index) {
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= scene.bodies.size()) {
        return nullptr;
    }
    return &scene.bodies[static_cast<std::size_t>(*index)];
}

bool is_dynamic(const doc::BodyModel& body) {
    return body.type == doc::BodyType::Dynamic;
}

// The charge is offered when it can matter: a body already charged, a capacitor's field or a
// magnetic region.
bool offers_charge(const doc::SceneModel& scene) {
    // A stored charge of 0 counts as no charge.
    auto charged = [](const doc::BodyModel& b) {
        return b.charge && *b.charge != 0;
    };
    auto field = [](const doc::FieldRegion& r) {
        return r.kind == doc::FieldRegionKind::Capacitor ||
               r.kind == doc::FieldRegionKind::Magnetic;
    };
    return std::any_of(scene.bodies.begin(), scene.bodies.end(), charged) ||
           std::any_of(scene.field_regions.begin(), scene.field_regions.end(), field);
}

double speed_of(const doc::BodyModel& body) {
    return std::hypot(body.velocity.x, body.velocity.y);
}

// The farthest any point of the body's outline lies from its origin, m.
double reach_of(const doc::BodyModel& body) {
    // Distances are taken from the body's origin, which for a polygon need not be its middle: the
    // corners count as they are stored. A rectangle reaches half its diagonal, so 3 by 4 m gives
    // 2.5 m.
    auto reach = [](const doc::Shape& shape) -> double {
        if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
            return c->radius;
        }
        if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
            return std::hypot(r->width, r->height) / 2;
        }
        double most = 0;
        for (const doc::Vector2& v : std::get<doc::PolygonShape>(shape).vertices) {
            most = std::max(most, std::hypot(double{v.x}, double{v.y}));
        }
        return most;
    };
    double most = reach(body.shape);
    // The length of a part's offset plus the part's own reach bounds it however it is turned: a
    // circle of radius 0.5 m set 1 m out gives 1.5 m.
    for (const doc::BodyPart& part : body.parts.value_or(std::vector<doc::BodyPart>{})) {
        most = std::max(most, std::hypot(double{part.offset.x}, double{part.offset.y}) +
                                  reach(part.shape));
    }
    return most;
}

// The sloping face of a slope in world axes: its low corner, the unit vector up the face and
// the unit normal out of the slope.
struct Face {
    // x and y are the corner (m); (ux, uy) and (nx, ny) stay perpendicular and of length 1, so a
    // dot product with them is a distance in metres.
    double x = 0, y = 0;
    double ux = 0, uy = 0;
    double nx = 0, ny = 0;
};

// Takes the body's position as the low corner of the wedge, builds the uphill direction in the
// body's own axes and then rotates it by the body's angle. For an unturned 30° slope rising right
// this gives up (0.87, 0.5) and normal (-0.5, 0.87); rising left, the x parts change sign and the
// normal still points up.
Face face_of(const doc::BodyModel& slope, const editing::WedgeForm& form) {
    const double side = form.rises_right ? 1 : -1;
    const double lx = side * std::cos(form.angle);
    const double ly = std::sin(form.angle);
    const double c = std::cos(slope.transform.angle);
    const double s = std::sin(slope.transform.angle);
    Face f;
    f.x = slope.transform.position.x;
    f.y = slope.transform.position.y;
    f.ux = c * lx - s * ly;
    f.uy = s * lx + c * ly;
    // Out of the slope: the face's direction turned a quarter towards the top.
    f.nx = -side * f.uy;
    f.ny = side * f.ux;
    return f;
}

// Turns the slope to `angle` (rad) keeping its face length, and carries the dynamic bodies
// resting on its face along: the same distance up the face and off it, turned with it.
void turn_slope(doc::SceneModel& scene, std::size_t index, const editing::WedgeForm& form,
                double angle) {
    // The old face is worked out before the outline is replaced, since the bodies are located on
    // it first and then placed on the new one.
    const doc::BodyModel before = scene.bodies[index];
    const Face old_face = face_of(before, form);
    editing::WedgeForm turned = form;
    turned.angle = angle;
    // Base and height both follow from the fixed face length: a 5 m face has a base of 4.33 m and
    // a height of 2.5 m at 30°, and the two swap at 60°. The low corner stays put because the
    // body's transform is not changed.
    scene.bodies[index].shape = editing::wedge_outline(
        form.length * std::cos(angle), form.length * std::sin(angle), form.rises_right);
    const Face new_face = face_of(scene.bodies[index], turned);
    // Steepening a slope that rises right turns its face counter-clockwise, one that rises left
    // clockwise: from 30° to 40° the turn is +10° or -10°.
    const double turn = (form.rises_right ? 1 : -1) * (angle - form.angle);
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        doc::BodyModel& body = scene.bodies[i];
        if (i == index || !is_dynamic(body)) {
            continue;
        }
        const double dx = body.transform.position.x - old_face.x;
        const double dy = body.transform.position.y - old_face.y;
        // The body's origin in the face's own axes: metres up the face from the low corner, and
        // metres out from its surface.
        const double along = dx * old_face.ux + dy * old_face.uy;
        const double off = dx * old_face.nx + dy * old_face.ny;
        // Resting is judged by position alone. The origin must lie between the ends of the face,
        // at most 1 mm inside it and at most the body's reach plus 2 cm off it; a ball of radius
        // 0.1 m counts up to 0.12 m. A body hovering within that distance is carried along too.
        const bool resting =
            along >= 0 && along <= form.length && off >= -1e-3 && off <= reach_of(body) + 0.02;
        if (!resting) {
            continue;
        }
        // The same two distances are laid off along the new axes. With the corner at (0, 0), a
        // body 2 m up and 0.1 m off a slope rising right moves from (1.68, 1.09) at 30° to (0.91,
        // 1.78) at 60°.
        body.transform.position.x =
            static_cast<float>(new_face.x + along * new_face.ux + off * new_face.nx);
        body.transform.position.y =
            static_cast<float>(new_face.y + along * new_face.uy + off * new_face.ny);
        body.transform.angle = static_cast<float>(body.transform.angle + turn);
    }
}

SweepParameter parameter_of(std::string kind, std::optional<std::int64_t> body = std::nullopt,
                            std::optional<std::string> variable = std::nullopt,
                            std::optional<std::int64_t> region = std::nullopt) {
    SweepParameter p;
    p.kind = std::move(kind);
    p.body = body;
    p.variable = std::move(variable);
    p.region = region;
    return p;
}

ParameterEntry entry_of(SweepParameter parameter, std::optional<std::string> owner,
                        std::string name, std::string unit, double value) {
    ParameterEntry e;
    e.parameter = std::move(parameter);
    e.owner = std::move(owner);
    e.name = std::move(name);
    e.unit = std::move(unit);
    e.value = value;
    return e;
}

// The default value of an outcome is 0, which would pass for a measurement, so it is replaced by
// NaN; `kept` stays empty.
SweepOutcome no_outcome() {
    SweepOutcome o;
    o.value = no_value;
    return o;
}

} // namespace

std::vector<ParameterEntry> sweep_parameters(const doc::SceneModel& scene) {
    std::vector<ParameterEntry> list;
    for (const doc::SceneVariable& v : scene.variables) {
        list.push_back(entry_of(parameter_of("variable", std::nullopt, v.name), std::nullopt,
                                v.name, v.unit, v.value));
    }
    // Decided once for the whole scene: a single charged body or suitable field gives every
    // dynamic body a charge entry, with 0 shown for an uncharged one.
    const bool charge = offers_charge(scene);
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        const doc::BodyModel& b = scene.bodies[i];
        if (!is_dynamic(b)) {
            continue;
        }
        // The index stored is the one in scene.bodies, not a count of dynamic bodies, because
        // with_parameter looks the body up by it.
        auto entry = [&](std::string kind, std::string name, std::string unit, double value) {
            list.push_back(entry_of(parameter_of(std::move(kind), static_cast<std::int64_t>(i)),
                                    b.name, std::move(name), std::move(unit), value));
        };
        entry("mass", "Mass", "kg", mass_of(b));
        entry("speed", "Initial Speed", "m/s", speed_of(b));
        // The angle lies between -180° and 180°. A body at rest reads as 0°, which fits the +x
        // direction that the "speed" kind gives it.
        entry("angle", "Launch Angle", "°", std::atan2(b.velocity.y, b.velocity.x) / degree);
        entry("friction", "Friction μk", "", b.material.friction);
        entry("restitution", "Elasticity", "", b.material.restitution);
        if (charge) {
            entry("charge", "Electric Charge", "C", b.charge.value_or(0));
        }
    }
    for (std::size_t i = 0; i < scene.field_regions.size(); ++i) {
        const doc::FieldRegion& r = scene.field_regions[i];
        if (r.kind == doc::FieldRegionKind::Magnetic) {
            list.push_back(entry_of(
                parameter_of("magnetic", std::nullopt, std::nullopt, static_cast<std::int64_t>(i)),
                r.name, "Magnetic Field B", "T", r.magnetic_field));
        }
    }
    // Slopes have a loop of their own because a wedge is offered whatever its body type, while the
    // loop above passes over bodies that are not dynamic.
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        if (auto form = editing::wedge_form(scene.bodies[i])) {
            list.push_back(entry_of(parameter_of("slope", static_cast<std::int64_t>(i)),
                                    scene.bodies[i].name, "Slope Angle", "°",
                                    form->angle / degree));
        }
    }
    const doc::Vector2 g = scene.world_settings.gravity;
    // Only the strength of gravity is listed; its direction stays with the scene and is used again
    // when the value is set.
    list.push_back(entry_of(parameter_of("gravity"), std::nullopt, "Gravity g", "m/s²",
                            std::hypot(double{g.x}, double{g.y})));
    return list;
}

std::optional<doc::SceneModel> with_parameter(const doc::SceneModel& scene,
                                              const SweepParameter& parameter, double value) {
    // NaN and infinity are refused here, before they could reach a field of the scene.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    doc::SceneModel copy = scene;
    const std::string& kind = parameter.kind;
    const auto v = static_cast<float>(value);
    // The kinds that need no body are settled first and return early; from the body lookup on,
    // each remaining kind requires a valid `parameter.body`.
    if (kind == "variable") {
        auto named = std::find_if(copy.variables.begin(), copy.variables.end(),
                                  [&](const doc::SceneVariable& s) {
                                      return parameter.variable && s.name == *parameter.variable;
                                  });
        if (named == copy.variables.end()) {
            return std::nullopt;
        }
        // Variables take the double as given; `v` is the value narrowed for fields that hold
        // floats.
        named->value = value;
        return copy;
    }
    if (kind == "gravity") {
        doc::Vector2& g = copy.world_settings.gravity;
        const double length = std::hypot(double{g.x}, double{g.y});
        // The vector is scaled along its present direction, so (0, -9.81) set to 1.62 becomes (0,
        // -1.62), and a negative value reverses it. Zero gravity has no direction to keep, so the
        // value then acts straight down.
        if (length > 0) {
            g = {static_cast<float>(g.x / length * value),
                 static_cast<float>(g.y / length * value)};
        } else {
            g = {0, -v};
        }
        return copy;
    }
    if (kind == "magnetic") {
        // The sign is checked before the cast to an unsigned index, and a region of another kind
        // is refused even when the index exists.
        if (!parameter.region || *parameter.region < 0 ||
            static_cast<std::size_t>(*parameter.region) >= copy.field_regions.size()) {
            return std::nullopt;
        }
        doc::FieldRegion& r = copy.field_regions[static_cast<std::size_t>(*parameter.region)];
        if (r.kind != doc::FieldRegionKind::Magnetic) {
            return std::nullopt;
        }
        // A coil would make its own field; the swept value replaces it.
        r.magnetic_field = v;
        r.coil.reset();
        return copy;
    }
    doc::BodyModel* body = body_at(copy, parameter.body);
    if (body == nullptr) {
        return std::nullopt;
    }
    // Handled before the dynamic check below, so that a fixed slope can be swept as well.
    if (kind == "slope") {
        auto form = editing::wedge_form(*body);
        if (!form) {
            return std::nullopt;
        }
        // The angle is held between 1° and 89°, because at 0° or 90° the wedge would lose its
        // height or its base. A request for 120° therefore runs at 89°.
        turn_slope(copy, static_cast<std::size_t>(*parameter.body), *form,
                   std::clamp(value, 1.0, 89.0) * degree);
        return copy;
    }
    if (!is_dynamic(*body)) {
        return std::nullopt;
    }
    if (kind == "mass") {
        // Mass is set through the density, with the outline unchanged: 2 kg on a disc of radius
        // 0.1 m (0.0314 m²) needs about 63.7 kg/m². An outline without area is left alone, which
        // avoids dividing by zero.
        const double area = area_of(*body).area;
        if (value > 0 && area > 0) {
            body->material.density = static_cast<float>(value / area);
        }
    } else if (kind == "speed") {
        // The direction of motion is kept and only its length changes. A body at rest has no
        // direction and is sent along +x; a negative value reverses the motion.
        const double speed = speed_of(*body);
        const double ux = speed > 0 ? body->velocity.x / speed : 1;
        const double uy = speed > 0 ? body->velocity.y / speed : 0;
        body->velocity = {static_cast<float>(ux * value), static_cast<float>(uy * value)};
    } else if (kind == "angle") {
        // The speed is kept and only the direction changes, so 20 m/s set to 30° becomes (17.3,
        // 10) m/s. A body at rest stays at rest at any angle.
        const double speed = speed_of(*body);
        body->velocity = {static_cast<float>(speed * std::cos(value * degree)),
                          static_cast<float>(speed * std::sin(value * degree))};
    } else if (kind == "friction") {
        body->material.friction = v;
    } else if (kind == "restitution") {
        body->material.restitution = v;
    } else if (kind == "charge") {
        // Zero removes the charge altogether instead of storing a charge of 0.
        body->charge = value != 0 ? std::optional(v) : std::nullopt;
    } else {
        return std::nullopt;
    }
    return copy;
}

Result<std::unique_ptr<Lab>> background_run(const doc::SceneModel& scene, double duration_s) {
    auto started = start_hidden_run(scene, background_budget);
    if (!started) {
        return started.error();
    }
    Lab& lab = **started;
    // Frames of 1/120 of the time unit: the duration in frames, whatever the unit.
    const double frames = std::isfinite(duration_s) ? std::round(duration_s * 120) : 0;
    // The limits are applied while the number is still a double, since casting one too large for
    // the integer type is undefined. 2 s gives 240 frames, 200 s is cut from 24000 to 12000, and a
    // negative, NaN or infinite duration gives a single frame.
    const auto count = static_cast<std::int64_t>(
        std::clamp(frames, 1.0, static_cast<double>(longest_background_frames)));
    // Stepping one frame at a time lets the loop end as soon as a step reports a stop; the samples
    // recorded up to then remain in the lab.
    for (std::int64_t k = 0; k < count; ++k) {
        if (lab.step(1)) {
            break;
        }
    }
    return started;
}

double measure_run(const Lab& lab, const doc::UniqueID& body, std::string_view quantity,
                   doc::Statistic statistic, std::optional<double> time) {
    GraphQuantity q = quantity_named(quantity);
    if (q == GraphQuantity::None) {
        q = GraphQuantity::PositionX;
    }
    std::vector<SeriesPoint> series;
    // Without a trace for this body the series stays empty, and the statistic is still asked for,
    // so that it decides what an empty run yields.
    if (const std::vector<BodyTraceSample>* trace = lab.trace(body)) {
        // Quantities are read in the measuring axes of the scene that was run.
        const auto& axes = lab.scene().view_settings.measuring_axes;
        series.reserve(trace->size());
        for (const BodyTraceSample& sample : *trace) {
            series.push_back({sample.t, quantity_value(sample, q, axes)});
        }
    }
    // The first contact is passed separately because it comes from the lab and cannot be read off
    // the series.
    return measure_statistic(statistic, series, time, lab.first_contact(body));
}

SweepOutcome sweep_run(const doc::SceneModel& scene, const SweepRun& run) {
    // The measured body is checked first, so a bad index costs no simulation.
    if (run.body < 0 || static_cast<std::size_t>(run.body) >= scene.bodies.size()) {
        return no_outcome();
    }
    std::optional<doc::SceneModel> changed = with_parameter(scene, run.parameter, run.value);
    if (!changed) {
        return no_outcome();
    }
    auto ran = background_run(*changed, run.duration);
    if (!ran) {
        return no_outcome();
    }
    const Lab& lab = **ran;
    // The id comes from the scene passed in. It also names the body in the run, because
    // with_parameter alters values but never ids or the order of bodies.
    const doc::UniqueID& id = scene.bodies[static_cast<std::size_t>(run.body)].id;
    SweepOutcome outcome;
    outcome.value = measure_run(lab, id, run.quantity, run.statistic, run.time);
    if (run.keep) {
        // The lab is destroyed with `ran` when this function returns, so whatever should outlast
        // it is put into the kept run here. All traced bodies are kept, not just the measured one.
        KeptRun kept;
        kept.label = *run.keep;
        for (const doc::BodyModel& b : lab.scene().bodies) {
            if (const auto* trace = lab.trace(b.id)) {
                kept.traces.emplace(b.id, *trace);
            }
        }
        // Points are stored in the same map as bodies, each under its own id.
        for (const doc::BodyPoint& p : lab.scene().points) {
            if (const auto* trace = lab.trace(p.id)) {
                kept.traces.emplace(p.id, *trace);
            }
        }
        outcome.kept = std::move(kept);
    }
    return outcome;
}

double expected_value(const doc::SceneModel& scene, const ExpectedRun& request) {
    const doc::Exercise& exercise = request.exercise;
    // Checked before the run, since without a body there would be nothing to measure.
    if (!exercise.body_id) {
        return no_value;
    }
    auto ran = background_run(scene, request.duration);
    if (!ran) {
        return no_value;
    }
    return measure_run(**ran, *exercise.body_id, exercise.quantity, exercise.statistic,
                       exercise.time);
}

} // namespace vt::teaching
