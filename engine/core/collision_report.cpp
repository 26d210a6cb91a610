/*
 * Works out the momentum, kinetic energy and restitution of a body's last impact from recorded
 * motion. collision_report takes the impact from the shown snapshot, picks a sample before and one
 * after it from each moving body's trace, and combines them with masses and inertias taken from
 * the document. An other body that is not dynamic enters with zero mass and zero motion, so the
 * same sums serve both cases. write_collision turns the finished report into JSON.
 */
#include "core/collision_report.h"

#include "core/lab.h"
#include "core/shape_geometry.h"
#include "document/json_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>
#include <vector>

namespace vt {

namespace {

// The after sample is taken this long after the impact, so that the contact has finished
// acting (s).
constexpr double settle_s = 0.02;
// Impulses and approach speeds below these are none at all (m/s).
constexpr double no_change = 1e-9;
// Frame times are compared with this slack, as the review does (s).
constexpr double time_slack_s = 1e-9;

struct Vec {
    double x = 0;
    double y = 0;
};

Vec of(const doc::Vector2& v) {
    return {v.x, v.y};
}

Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}

double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

// Polar moment of area about the shape's own centroid (m⁴): its rotational inertia at unit
// density.
double polar_moment(const doc::Shape& shape) {
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        const double r = c->radius;
        return std::numbers::pi * r * r * r * r / 2;
    }
    if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
        const double w = r->width;
        const double h = r->height;
        return std::fabs(w * h) * (w * w + h * h) / 12;
    }
    const std::vector<doc::Vector2>& v = std::get<doc::PolygonShape>(shape).vertices;
    if (v.size() < 3) {
        return 0;
    }
    // Sums over the triangles fanned from the first vertex, about that vertex, then moved to
    // the centroid; the outline may run either way round.
    const double ox = v[0].x;
    const double oy = v[0].y;
    double area2 = 0;
    double moment = 0;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        const double ax = v[i].x - ox;
        const double ay = v[i].y - oy;
        const double bx = v[i + 1].x - ox;
        const double by = v[i + 1].y - oy;
        // Twice the signed area of the triangle. For a unit square both triangles give cross 1 and
        // a bracket of 4, so moment is 8; 8/12 less 1·(0.25 + 0.25) for the shift to the centroid
        // leaves 1/6.
        const double cross = ax * by - ay * bx;
        area2 += cross;
        moment += cross * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by);
    }
    // An outline without area has no inertia, and its centroid would be undefined.
    if (area2 == 0) {
        return 0;
    }
    const AreaProperties p = area_of(shape);
    const double cx = p.centroid.x - ox;
    const double cy = p.centroid.y - oy;
    // fabs drops the minus sign that a clockwise outline gives the sum.
    return std::fabs(moment / 12) - p.area * (cx * cx + cy * cy);
}

// The body's rotational inertia about its centroid from the document (kg·m²).
double inertia_of(const doc::BodyModel& body) {
    // Zero or less counts as not given, the same rule as in set_custom_mass.
    if (body.custom_inertia && *body.custom_inertia > 0) {
        return *body.custom_inertia;
    }
    double moment = 0;
    if (!body.parts || body.parts->empty()) {
        moment = polar_moment(body.shape);
    } else {
        const AreaProperties whole = area_of(body);
        for (const doc::BodyPart& part : *body.parts) {
            const AreaProperties own = area_of(part.shape);
            const double c = std::cos(part.angle);
            const double s = std::sin(part.angle);
            // Position of the part's centroid relative to that of the whole body: turned by the
            // part's angle, then shifted by its offset. The parallel axis term below uses it: two
            // unit squares at (-1, 0) and (1, 0) give 2·(1/6 + 1), about 2.33.
            const double x =
                part.offset.x + c * own.centroid.x - s * own.centroid.y - whole.centroid.x;
            const double y =
                part.offset.y + s * own.centroid.x + c * own.centroid.y - whole.centroid.y;
            moment += polar_moment(part.shape) + own.area * (x * x + y * y);
        }
    }
    return body.material.density * moment;
}

struct Motion {
    Vec v;
    double omega = 0;
};

// Its default zeros stand for a fixed other body.
struct Around {
    Motion before;
    Motion after;
};

// The samples either side of an impact at `time`, among those recorded up to `until`.
std::optional<Around> around(const std::vector<BodyTraceSample>* trace, double time, double until) {
    if (trace == nullptr) {
        return std::nullopt;
    }
    const BodyTraceSample* before = nullptr;
    const BodyTraceSample* after = nullptr;
    // Relies on the trace being in order of time. `before` is overwritten until the impact, so the
    // latest earlier sample remains. With an impact at 0.5 and samples at 0.49, 0.505, 0.515 and
    // 0.525, the pair is 0.49 and 0.525; the two in between are skipped, as the contact may still
    // be acting.
    for (const BodyTraceSample& s : *trace) {
        if (s.t > until + time_slack_s) {
            break;
        }
        if (s.t < time) {
            before = &s;
        } else if (s.t >= time + settle_s) {
            after = &s;
            break;
        }
    }
    if (before == nullptr || after == nullptr) {
        return std::nullopt;
    }
    return Around{{of(before->velocity), before->angular_velocity},
                  {of(after->velocity), after->angular_velocity}};
}

double kinetic(double m, double inertia, const Motion& a) {
    return 0.5 * m * dot(a.v, a.v) + 0.5 * inertia * a.omega * a.omega;
}

void write_vector(doc::JsonWriter& out, const std::array<double, 2>& v) {
    out.begin_array();
    out.number(v[0]);
    out.number(v[1]);
    out.end_array();
}

} // namespace

std::optional<CollisionReport> collision_report(const Lab& lab, std::size_t body_index) {
    const doc::SceneModel& scene = lab.scene();
    const PhysicsSnapshot* frame = lab.shown_snapshot();
    // The frame's body list is checked apart from the scene's, since both are indexed below.
    if (frame == nullptr || body_index >= scene.bodies.size() ||
        body_index >= frame->bodies.size()) {
        return std::nullopt;
    }
    const std::optional<ImpactRecord>& impact = frame->bodies[body_index].last_impact;
    if (!impact) {
        return std::nullopt;
    }
    const std::optional<std::size_t> other_index = lab.body_index(impact->other_body);
    if (!other_index) {
        return std::nullopt;
    }
    const doc::BodyModel& one = scene.bodies[body_index];
    const doc::BodyModel& two = scene.bodies[*other_index];
    // Samples later than the shown frame are left out, so there is no report until that frame is
    // far enough past the impact.
    const double until = frame->timestamp;
    const std::optional<Around> first = around(lab.trace(one.id), impact->time, until);
    if (!first) {
        return std::nullopt;
    }
    // Kinematic bodies count as fixed too, and no trace is looked up for them.
    const bool fixed = two.type != doc::BodyType::Dynamic;
    Around second;
    if (!fixed) {
        const std::optional<Around> found = around(lab.trace(two.id), impact->time, until);
        if (!found) {
            return std::nullopt;
        }
        second = *found;
    }
    const double m1 = mass_of(one);
    const double i1 = inertia_of(one);
    const double m2 = fixed ? 0.0 : mass_of(two);
    const double i2 = fixed ? 0.0 : inertia_of(two);

    CollisionReport r;
    r.other = two.id;
    r.other_name = two.name;
    r.time = impact->time;
    r.speed = impact->speed;
    r.against_fixed = fixed;
    const Motion& b1 = first->before;
    const Motion& a1 = first->after;
    const Motion& b2 = second.before;
    const Motion& a2 = second.after;
    r.momentum_before = {m1 * b1.v.x + m2 * b2.v.x, m1 * b1.v.y + m2 * b2.v.y};
    r.momentum_after = {m1 * a1.v.x + m2 * a2.v.x, m1 * a1.v.y + m2 * a2.v.y};
    r.kinetic_before = kinetic(m1, i1, b1) + kinetic(m2, i2, b2);
    r.kinetic_after = kinetic(m1, i1, a1) + kinetic(m2, i2, a2);

    // The impulse on body 1 points along its change of velocity; restitution compares the
    // relative speeds along it.
    const Vec change = a1.v - b1.v;
    const double size = std::sqrt(dot(change, change));
    // Without a change of velocity there is no direction to divide out, and restitution stays
    // empty.
    if (size > no_change) {
        const Vec n{change.x / size, change.y / size};
        // n points the way body 1 was pushed, away from the other body, so closing in gives a
        // negative value. A ball arriving at 3 and leaving a wall at -1.8 has n = (-1, 0),
        // approach -3 and separation 1.8, hence e = 0.6.
        const double approach = dot(b1.v - b2.v, n);
        if (approach < -no_change) {
            // max keeps e at 0 when the bodies are still closing slightly after the impact.
            r.restitution = std::max(0.0, dot(a1.v - a2.v, n) / -approach);
        }
    }
    return r;
}

// Keys go out in alphabetical order, and the test compares the exact text, so a new key must be
// put in its place. The other body's id is not written.
void write_collision(doc::JsonWriter& out, const CollisionReport& r) {
    out.begin_object();
    out.key("againstFixed");
    out.boolean(r.against_fixed);
    out.key("kineticAfter");
    out.number(r.kinetic_after);
    out.key("kineticBefore");
    out.number(r.kinetic_before);
    out.key("momentumAfter");
    write_vector(out, r.momentum_after);
    out.key("momentumBefore");
    write_vector(out, r.momentum_before);
    out.key("other");
    out.string(r.other_name);
    if (r.restitution) {
        out.key("restitution");
        out.number(*r.restitution);
    }
    out.key("speed");
    out.number(r.speed);
    out.key("time");
    out.number(r.time);
    out.end_object();
}

} // namespace vt
