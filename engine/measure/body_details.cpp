/*
 * Gathers the figures shown for one body in the frame on display and writes them as JSON.
 * detail_rows finds the body in the shown snapshot and lets each helper append its rows in turn:
 * catalogue quantities, damping ratio, torques about fixed pivots, and the circle in a magnetic
 * field. A helper with nothing to say adds no row, so the list varies from body to body.
 * describe_details wraps those rows together with the applied force and the collision report.
 */
#include "measure/body_details.h"

#include "core/arrows.h"
#include "core/collision_report.h"
#include "core/field_regions.h"
#include "core/lab.h"
#include "core/shape_geometry.h"
#include "core/trace_recording.h"
#include "document/json_writer.h"
#include "measure/quantity_value.h"

#include <cmath>
#include <numbers>

namespace vt {

namespace {

// The members of circuit parts and gas containers follow the body members in the catalogue; a
// body has none of them.
constexpr int body_members = static_cast<int>(GraphQuantity::PartVoltage);
// At or below this speed a body counts as resting and gets no magnetic rows.
constexpr double still_speed = 1e-9; // m/s

// Relies on the oscillation members standing next to one another in the enumeration, with these
// two at the ends.
bool is_oscillation_member(GraphQuantity q) {
    return q >= GraphQuantity::OscillationDisplacement && q <= GraphQuantity::DampingConstant;
}

// The result points into `snap` and is good only as long as the snapshot is; null when the body is
// not in it.
const BodySnapshot* find_body(const PhysicsSnapshot& snap, const doc::UniqueID& id) {
    for (const BodySnapshot& b : snap.bodies) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

// The sample the shown frame gives this body, made afresh: the recorded trace skips frames of
// a body at rest.
std::optional<BodyTraceSample> sample_of(const doc::SceneModel& scene, const PhysicsSnapshot& snap,
                                         const doc::UniqueID& id) {
    // Reports no earlier sample for any body, so that a resting body is not skipped as it is in
    // the recorded trace.
    auto none = [](const doc::UniqueID&) -> const BodyTraceSample* {
        return nullptr;
    };
    for (auto& [sample_id, sample] : frame_samples(scene, snap, none)) {
        if (*sample_id == id) {
            return sample;
        }
    }
    return std::nullopt;
}

void catalogue_rows(const doc::SceneModel& scene, const BodyTraceSample& sample,
                    std::vector<DetailRow>& rows) {
    // The rows come out in the order of the enumeration. A quantity without a finite value for
    // this body is left out.
    for (int i = 0; i < body_members; ++i) {
        const auto q = static_cast<GraphQuantity>(i);
        if (is_oscillation_member(q) && !sample.oscillation) {
            continue;
        }
        const double value = quantity_value(sample, q, scene.view_settings.measuring_axes);
        if (std::isfinite(value)) {
            const GraphQuantityInfo& info = info_of(q);
            rows.push_back({std::string(info.name), value, std::string(info.unit)});
        }
    }
}

void damping_row(const doc::SceneModel& scene, const BodyTraceSample& sample,
                 std::vector<DetailRow>& rows) {
    if (!sample.oscillation) {
        return;
    }
    const auto axes = scene.view_settings.measuring_axes;
    const double lambda = quantity_value(sample, GraphQuantity::DampingConstant, axes);
    const double period = quantity_value(sample, GraphQuantity::OscillationPeriod, axes);
    // An amplitude falling as e^(-Λt) shrinks by e^(ΛT) in one period: Λ = 0.1 and T = 2 give
    // e^0.2, about 1.22. The test below also drops NaN inputs, whose comparisons are false, and a
    // ratio that overflows to infinity.
    const double ratio = std::exp(lambda * period);
    if (lambda > 0 && period > 0 && std::isfinite(ratio)) {
        rows.push_back({"A(t)/A(t+T) = e^ΛT", ratio, ""});
    }
}

// The part of a × b that points out of the plane, positive when it turns counterclockwise: (2, 0)
// and (0, 3) give 6.
double cross(double ax, double ay, const Vector2& b) {
    return ax * b.y - ay * b.x;
}

// A body is held at a point of a fixed body by a pin, a rod or a rope; the torque of every other
// force about that point turns it.
void torque_rows(const Lab& lab, std::size_t index, const PhysicsSnapshot& snap,
                 std::vector<DetailRow>& rows) {
    const doc::SceneModel& scene = lab.scene();
    const std::vector<BodyForce> forces = std::move(frame_forces(lab, snap)[index]);
    const doc::UniqueID& id = scene.bodies[index].id;
    double sum = 0;
    bool any = false;
    for (const JointSnapshot& j : snap.joints) {
        auto c = lab.joint_index(j.id);
        // A joint the lab does not know, or one already broken, holds nothing and gives no pivot.
        if (!c || snap.broken_joints.contains(j.id)) {
            continue;
        }
        const doc::JointModel& model = scene.joints[*c];
        using doc::JointType;
        if (model.type != JointType::Revolute && model.type != JointType::Motor &&
            model.type != JointType::Distance && model.type != JointType::Rope) {
            continue;
        }
        const bool is_a = model.body_a == id;
        if (!is_a && model.body_b != id) {
            continue;
        }
        auto other = lab.body_index(is_a ? model.body_b : model.body_a);
        // The pivot must not move, so a joint to a dynamic or kinematic body, or back to the same
        // body, is passed over.
        if (!other || *other == index || scene.bodies[*other].type != doc::BodyType::Static) {
            continue;
        }
        // The pivot is the anchor on the other, fixed body. For a rod or a rope it lies away from
        // this body's own anchor.
        const Vector2& pivot = is_a ? j.anchor_b : j.anchor_a;
        double torque = 0;
        for (const BodyForce& f : forces) {
            // The holding joint's own force is left out; forces of the body's other joints still
            // count.
            if (f.connection != c) {
                torque += cross(double(f.point.x) - pivot.x, double(f.point.y) - pivot.y, f.force);
            }
        }
        std::string name("τ@");
        name.append(scene.bodies[*other].name);
        rows.push_back({std::move(name), torque, "N·m"});
        sum += torque;
        any = true;
    }
    // The flag, not the sum, decides: torques that cancel to 0 still get their row, while a body
    // without a pivot gets none.
    if (any) {
        rows.push_back({"Στ", sum, "N·m"});
    }
}

// The Lorentz circle of a charge moving in the magnetic regions holding its centre of mass,
// their fields summed.
void magnetic_rows(const doc::SceneModel& scene, const doc::BodyModel& model,
                   const BodySnapshot& body, std::vector<DetailRow>& rows) {
    const double q = std::fabs(model.charge.value_or(0));
    const double speed = std::hypot(body.velocity.x, body.velocity.y);
    // Written as negated comparisons so that NaN also ends here. With the same test on the field
    // below, this keeps q · b from being a zero divisor.
    if (!(q > 0) || !(speed > still_speed)) {
        return;
    }
    const double field =
        regions_magnetic_field(scene.field_regions, {body.world_center.x, body.world_center.y});
    const double b = std::fabs(field);
    if (!(b > 0)) {
        return;
    }
    const double m = mass_of(model);
    // B keeps its sign, which gives the field's direction; the other rows use magnitudes. For m =
    // 2, v = 3, |q| = 1 and B = 4 they are F = 12, R = 1.5 and T = π, which agrees with 2πR/v.
    rows.push_back({"B", field, "T"});
    rows.push_back({"F = |q|vB", q * speed * b, "N"});
    rows.push_back({"R = mv/|q|B", m * speed / (q * b), "m"});
    rows.push_back({"T = 2πm/|q|B", 2 * std::numbers::pi * m / (q * b), "s"});
}

} // namespace

// Gives an empty list when no frame is shown, the index is out of range, or the body is absent
// from the snapshot or removed.
std::vector<DetailRow> detail_rows(const Lab& lab, std::size_t index) {
    std::vector<DetailRow> rows;
    const doc::SceneModel& scene = lab.scene();
    const PhysicsSnapshot* snap = lab.shown_snapshot();
    if (snap == nullptr || index >= scene.bodies.size()) {
        return rows;
    }
    const doc::BodyModel& model = scene.bodies[index];
    const BodySnapshot* body = find_body(*snap, model.id);
    if (body == nullptr || snap->removed_bodies.contains(model.id)) {
        return rows;
    }
    const std::optional<BodyTraceSample> sample = sample_of(scene, *snap, model.id);
    // Without a sample only these two groups are missing; torque and magnetic rows do not depend
    // on it.
    if (sample) {
        catalogue_rows(scene, *sample, rows);
        damping_row(scene, *sample, rows);
    }
    if (model.type == doc::BodyType::Dynamic) {
        torque_rows(lab, index, *snap, rows);
    }
    magnetic_rows(scene, model, *body, rows);
    return rows;
}

// Only an index out of range gives no text. With no frame shown, the object is still written, with
// an empty list of rows.
std::optional<std::string> describe_details(const Lab& lab, std::size_t index) {
    const doc::SceneModel& scene = lab.scene();
    if (index >= scene.bodies.size()) {
        return std::nullopt;
    }
    doc::JsonWriter out;
    out.begin_object();
    const PhysicsSnapshot* snap = lab.shown_snapshot();
    const BodySnapshot* body = snap ? find_body(*snap, scene.bodies[index].id) : nullptr;
    // A force of 1e-9 or less is treated as none and its key is omitted, so a reader must not
    // expect "appliedForce"; the same goes for "collision", written only when there is a report.
    if (body != nullptr && std::hypot(body->applied_force.x, body->applied_force.y) > 1e-9) {
        out.key("appliedForce");
        out.begin_array();
        out.number(body->applied_force.x);
        out.number(body->applied_force.y);
        out.end_array();
    }
    if (auto report = collision_report(lab, index)) {
        out.key("collision");
        write_collision(out, *report);
    }
    out.key("rows");
    out.begin_array();
    for (const DetailRow& row : detail_rows(lab, index)) {
        out.begin_object();
        out.key("name");
        out.string(row.name);
        out.key("unit");
        out.string(row.unit);
        out.key("value");
        out.number(row.value);
        out.end_object();
    }
    out.end_array();
    out.end_object();
    return out.take();
}

} // namespace vt
