/*
 * Predicts a body's motion from the scene's starting state with simple mechanical models and turns
 * it into a curve to set beside a graph. predict_motion screens the scene, picks a model by the
 * joints on the body, and answers nothing where no model applies. The models write samples at a
 * fixed spacing, which sample_at interpolates and TheoryCache keeps per body. theory_curve fetches
 * them, cuts the time span where the model stops holding, and evaluates each point through
 * quantity_value.
 */
#include "measure/theory.h"

#include "core/connection_builder.h"
#include "core/dormand_prince.h"
#include "core/extra_forces.h"
#include "core/lab.h"
#include "core/shape_geometry.h"
#include "measure/quantity_value.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace vt {

namespace {

using Model = TheoryPrediction::Model;

// Spacing of the samples in seconds. sample_at finds a sample by dividing by it, so every model
// must write its samples at multiples of it.
constexpr double output_step = 1.0 / 240;
// Limits a prediction to 600 · 240 = 144000 steps, however long the run.
constexpr double longest_prediction_s = 600;

// The models calculate in double precision; scene vectors are single precision and are converted
// on the way in and out.
struct Vec {
    double x = 0, y = 0;
};

Vec of(doc::Vector2 v) {
    return {v.x, v.y};
}

doc::Vector2 to_doc(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}

Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}

Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}

double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

// The z component of a × b: positive when b lies counterclockwise of a.
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

double length(Vec a) {
    return std::hypot(a.x, a.y);
}

Vec rotated(Vec a, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {c * a.x - s * a.y, s * a.x + c * a.y};
}

// ω × r in the plane.
Vec spin(double omega, Vec r) {
    return {-omega * r.y, omega * r.x};
}

// The moment of inertia of a shape of `mass` about its centroid, kg·m².
double shape_inertia(const doc::Shape& shape, double mass) {
    if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
        return 0.5 * mass * c->radius * c->radius;
    }
    if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
        return mass * (double{r->width} * r->width + double{r->height} * r->height) / 12;
    }
    // A shape that is neither circle nor rectangle has to be a polygon here, otherwise std::get
    // throws.
    const auto& v = std::get<doc::PolygonShape>(shape).vertices;
    double area = 0, cx = 0, cy = 0, second = 0;
    // Each edge forms a triangle with the shape's origin, counted with its sign, so either vertex
    // order gives the same result. For the unit square with a corner at the origin, area is 1 and
    // second is 2/3.
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec a = of(v[i]);
        const Vec b = of(v[(i + 1) % v.size()]);
        const double c = cross(a, b);
        area += c / 2;
        cx += (a.x + b.x) * c / 6;
        cy += (a.y + b.y) * c / 6;
        second += c * (dot(a, a) + dot(a, b) + dot(b, b)) / 12;
    }
    // A polygon without area has no centroid to divide out. The 0 returned here makes free_flight
    // leave the rotation unaccelerated.
    if (std::fabs(area) <= 1e-12) {
        return 0;
    }
    cx /= area;
    cy /= area;
    const double density = mass / area;
    // Moves the inertia from the shape's origin to its centroid. For the unit square of mass 1
    // that is 2/3 − (0.25 + 0.25) = 1/6.
    return std::fabs(density * second - mass * (cx * cx + cy * cy));
}

// What every model needs of the body.
struct Body {
    // Points into the scene, which must therefore outlive this Body.
    const doc::BodyModel* model = nullptr;
    double mass = 0;
    double inertia = 0; ///< about the centre of mass
    Vec local_center;   ///< in the body's own axes
    Vec center;         ///< at the start, world
    Vec gravity;        ///< scene gravity × gravity scale
    double angle = 0;
    Vec velocity;
    double omega = 0;

    // The models move the centre of mass, while samples report the body's origin; this converts
    // the one to the other.
    Vec origin_of(Vec c, double a) const { return c - rotated(local_center, a); }
};

// Collects the starting state in double precision. A centre of mass set on the body takes the
// place of the centroid, and an inertia set on it counts only when positive; otherwise the shape
// decides.
Body body_of(const doc::SceneModel& scene, const doc::BodyModel& model) {
    Body b;
    b.model = &model;
    b.mass = mass_of(model);
    b.local_center = of(model.custom_center_of_mass.value_or(area_of(model).centroid));
    b.angle = model.transform.angle;
    b.center = of(model.transform.position) + rotated(b.local_center, b.angle);
    // The body's gravity scale is already included, so the models must not apply it again.
    b.gravity = model.gravity_scale * of(scene.world_settings.gravity);
    b.velocity = of(model.velocity);
    b.omega = model.angular_velocity;
    if (model.custom_inertia && *model.custom_inertia > 0) {
        b.inertia = *model.custom_inertia;
    } else {
        b.inertia = shape_inertia(model.shape, b.mass);
    }
    return b;
}

// A spring from the body to a point that stays where it is.
struct Spring {
    Vec local_anchor; ///< from the centre of mass, body axes at angle 0
    Vec fixed;        ///< world
    double rest = 0, stiffness = 0, damping = 0;
    // When set, the body is held to the line along which the spring lies at the start.
    bool axis = false;
};

// The sample fields the models share, from the centre's state.
TheorySample make_sample(const Body& b, double t, Vec c, Vec v, Vec a, double angle, double omega,
                         double kinetic, double potential) {
    // Position and origin_velocity belong to the body's origin, velocity and acceleration to the
    // centre of mass. For a turning body with an offset centre they differ, and sample_at needs
    // the origin's velocity as the slope of the position.
    TheorySample s;
    s.t = t;
    const Vec origin = b.origin_of(c, angle);
    s.position = to_doc(origin);
    s.velocity = to_doc(v);
    s.acceleration = to_doc(a);
    s.angular_velocity = omega;
    s.kinetic_energy = kinetic;
    s.potential_energy = potential;
    s.force = to_doc(b.mass * a);
    s.origin_velocity = to_doc(v + spin(omega, origin - c));
    return s;
}

// Zero lies at the world's origin: 1 kg at a height of 2 m under 9.8 m/s² has 19.6 J.
double gravity_energy(const Body& b, Vec c) {
    return -b.mass * dot(b.gravity, c);
}

std::size_t output_count(double length_s) {
    // The small subtraction keeps a quotient just above a whole number from adding a step, so 1 s
    // gives 240 and not 241. At least one step is taken, however short the time.
    const double n = std::ceil(std::min(length_s, longest_prediction_s) / output_step - 1e-9);
    return static_cast<std::size_t>(std::max(1.0, n));
}

// Integrates `state` from one output time to the next with the adaptive Dormand–Prince method;
// `record` writes the sample of each output time and answers false when the model stops there.
// The prediction ends at the last output time reached when the integrator gives up.
template <class Derivative, class Record>
void integrate(std::vector<double> state, std::size_t outputs, Derivative derivative,
               Record record) {
    DormandPrinceWorkspace work;
    std::vector<double> rate(state.size());
    // The integrator's step size is handed from one output interval to the next, so it need not be
    // found anew each time.
    double carried = output_step;
    std::size_t attempts = 0;
    // One budget for the whole prediction: for 1 s, 60·240 + 20000 = 34400 attempts. A stiff
    // stretch may use more than its share without ending the run.
    const std::size_t most_attempts = 60 * outputs + 20000;
    DerivativeRef f(derivative);
    // The starting state is recorded before any step, so the first sample holds exactly the given
    // values.
    if (!record(0, state)) {
        return;
    }
    for (std::size_t k = 1; k <= outputs; ++k) {
        // Computed from the index, so that the output times do not drift by summing.
        const double t0 = static_cast<double>(k - 1) * output_step;
        DormandPrinceResult r =
            dormand_prince_advance(state, t0, output_step, carried, f, rate, work);
        attempts += static_cast<std::size_t>(r.trials);
        // Giving up leaves the samples written so far and sets no ends_at; a reader sees it just
        // by the time of the last sample.
        if (!r.completed || attempts > most_attempts) {
            return;
        }
        // The lower bound keeps a tiny last step from being carried on and using up the attempts.
        carried = std::max(r.next_step, 4.17e-9);
        if (!record(k, state)) {
            return;
        }
    }
}

// Integrates position, angle and their rates under gravity, drag, a driving force and springs.
// With `taut_at`, a pivot and a rope length, the prediction ends once the centre is that far from
// the pivot. The state is ordered x, y, angle, vx, vy, ω.
std::optional<TheoryPrediction> free_flight(const doc::SceneModel& scene, const Body& b,
                                            std::vector<Spring> springs, double length_s,
                                            std::optional<std::pair<Vec, double>> taut_at) {
    const doc::BodyModel& m = *b.model;
    // Damping is a rate per second, so it is multiplied by the mass to join the air drag, a force
    // per speed. For 2 kg with 0.1 on the body and 0.2 in the world that is 0.6 kg/s. Negative air
    // drag counts as 0.
    const double linear =
        b.mass * (double{m.linear_damping} + scene.world_settings.linear_damping) +
        (m.air_drag ? std::max(0.0f, m.air_drag->linear) : 0.0f);
    const double quadratic = m.air_drag ? std::max(0.0f, m.air_drag->quadratic) : 0.0f;
    std::optional<Vec> line;
    // The line is fixed by the starting positions. If several springs ask for one, the last wins;
    // a spring of almost no length has no direction and is passed over.
    for (const Spring& s : springs) {
        const Vec d = s.fixed - (b.center + rotated(s.local_anchor, b.angle));
        if (s.axis && length(d) > 1e-6) {
            line = (1 / length(d)) * d;
        }
    }
    // Without turning, the angular acceleration is 0, but the body keeps the angular velocity it
    // started with.
    const bool turns = !m.fixed_rotation && !line && b.inertia > 0;
    auto forces = [&](double t, Vec c, double angle, Vec v, double omega, Vec& force,
                      double& torque) {
        // Both the derivative and the recorder call this, so the recorded acceleration is the one
        // that drives the motion.
        force = b.mass * b.gravity;
        force = force - (linear + quadratic * length(v)) * v;
        torque = 0;
        if (m.driving_force) {
            const b2Vec2 d = driving_force_at(*m.driving_force, t);
            force = force + Vec{d.x, d.y};
        }
        for (const Spring& s : springs) {
            const Vec r = rotated(s.local_anchor, angle);
            const Vec d = s.fixed - (c + r);
            const double len = length(d);
            // With the anchor on the fixed end there is no direction to pull in, and the division
            // below would fail.
            if (len <= 1e-9) {
                continue;
            }
            const Vec u = (1 / len) * d;
            // Stretched, it pulls the anchor towards the fixed end; its damping resists the
            // anchor's motion along it.
            const Vec anchor_v = v + spin(omega, r);
            // With stiffness 50 and rest length 1, a length of 1.2 pulls with 10 N and one of 0.8
            // gives −10 N, a push. Damping reduces the force while the anchor moves towards the
            // fixed end.
            const Vec f = (s.stiffness * (len - s.rest) - s.damping * dot(anchor_v, u)) * u;
            force = force + f;
            // r starts at the centre of mass, so this is the torque about it; gravity and drag act
            // at the centre and add none.
            torque += cross(r, f);
        }
        // Must come after all forces have been added, so that no part across the line remains, not
        // even of gravity.
        if (line) {
            force = dot(force, *line) * *line;
        }
    };
    auto derivative = [&](double t, std::span<const double> y, std::span<double> dy) {
        Vec force;
        double torque = 0;
        forces(t, {y[0], y[1]}, y[2], {y[3], y[4]}, y[5], force, torque);
        dy[0] = y[3];
        dy[1] = y[4];
        dy[2] = y[5];
        dy[3] = force.x / b.mass;
        dy[4] = force.y / b.mass;
        dy[5] = turns ? torque / b.inertia : 0;
    };
    TheoryPrediction p;
    p.body_id = m.id;
    p.model = Model::FreeFlight;
    p.interval = output_step;
    const std::size_t outputs = output_count(length_s);
    p.samples.reserve(outputs + 1);
    // The starting velocity is cut to the line as well: no force acts across it that could stop a
    // sideways motion later.
    Vec v0 = b.velocity;
    if (line) {
        v0 = dot(v0, *line) * *line;
    }
    auto record = [&](std::size_t k, std::span<const double> y) {
        const double t = static_cast<double>(k) * output_step;
        const Vec c{y[0], y[1]};
        const Vec v{y[3], y[4]};
        Vec force;
        double torque = 0;
        forces(t, c, y[2], v, y[5], force, torque);
        double potential = gravity_energy(b, c);
        // Both stretch and compression store energy. Drag, damping and the driving force have no
        // potential, so the total may change along the curve.
        for (const Spring& s : springs) {
            const double stretch = length(s.fixed - (c + rotated(s.local_anchor, y[2]))) - s.rest;
            potential += 0.5 * s.stiffness * stretch * stretch;
        }
        const double kinetic = 0.5 * b.mass * dot(v, v) + 0.5 * b.inertia * y[5] * y[5];
        p.samples.push_back(
            make_sample(b, t, c, v, (1 / b.mass) * force, y[2], y[5], kinetic, potential));
        // The sample is written before this test, so the last one lies at ends_at. The start is
        // exempt because a rope at full length whose body moves inwards begins here too.
        if (taut_at && k > 0 && length(c - taut_at->first) >= taut_at->second) {
            p.ends_at = t;
            return false;
        }
        return true;
    };
    integrate(std::vector<double>{b.center.x, b.center.y, b.angle, v0.x, v0.y, b.omega}, outputs,
              derivative, record);
    return p;
}

// The other body of a connection and the anchors on each side.
struct Attachment {
    // `other` stays null when no body of the scene has the joint's other id; the models that use
    // it test for that first.
    const doc::JointModel* joint = nullptr;
    const doc::BodyModel* other = nullptr;
    Vec own_anchor;
    Vec other_anchor;
};

// Treats the body as swinging about a fixed point, with a single angle θ from the +x direction to
// the centre of mass. The state is θ and its rate. A rope that starts slack is handed over to
// free_flight.
std::optional<TheoryPrediction> pendulum(const doc::SceneModel& scene, const Body& b,
                                         const Attachment& at, double length_s) {
    const doc::JointModel& j = *at.joint;
    const doc::BodyModel& m = *b.model;
    // The pivot has to stay where it is, which is assumed just for a static body.
    if (at.other == nullptr || at.other->type != doc::BodyType::Static) {
        return std::nullopt;
    }
    const bool pin = j.type == doc::JointType::Revolute;
    // A pin is at anchor A; a rope or rod hangs from the other body's anchor.
    const Vec pivot = pin ? of(j.anchor_a) : at.other_anchor;
    double arm = 0;
    double inertia = 0;
    if (pin) {
        if (m.fixed_rotation) {
            return std::nullopt;
        }
        // A pinned body turns with its arm, so its own inertia is added to mass·arm². On a rope or
        // rod the body counts as a point here, and its own spin is kept apart.
        arm = length(b.center - pivot);
        inertia = b.mass * arm * arm + b.inertia;
    } else {
        // A pull beside the centre would also turn the body, which a single angle cannot describe.
        // Up to 1 mm is accepted.
        if (length(at.own_anchor - b.center) > 0.001) {
            return std::nullopt;
        }
        // A missing or near-zero rest length means the distance between the anchors at the start.
        arm = j.rest_length ? *j.rest_length : 0.0;
        if (arm <= 1e-6) {
            arm = length(at.own_anchor - at.other_anchor);
        }
        inertia = b.mass * arm * arm;
    }
    // Written as negations so that NaN is turned down as well.
    if (!(arm > 1e-6) || !(inertia > 0)) {
        return std::nullopt;
    }
    const Vec offset = b.center - pivot;
    if (j.type == doc::JointType::Rope) {
        // Speed away from the pivot. A rope more than 1 mm short of its length, or a body moving
        // inwards, means that the rope is slack, and the body flies freely until it tightens. A
        // rod or a pin holds its distance, so this concerns ropes alone.
        const double radial =
            length(offset) > 1e-12 ? dot(b.velocity, (1 / length(offset)) * offset) : 0;
        if (length(offset) < arm - 0.001 || radial < -1e-6) {
            auto p = free_flight(scene, b, {}, length_s, std::pair{pivot, arm});
            return p;
        }
    }
    const double theta0 = std::atan2(offset.y, offset.x);
    // Speed along the circle divided by the arm. Hanging straight down, θ is −90°, so 2 m/s to the
    // right on a 1 m arm gives 2 rad/s. A pinned body already has this rate as its own.
    const double omega0 =
        pin ? b.omega : (std::cos(theta0) * b.velocity.y - std::sin(theta0) * b.velocity.x) / arm;
    const double k1 = m.air_drag ? m.air_drag->linear : 0.0;
    const double k2 = m.air_drag ? m.air_drag->quadratic : 0.0;
    // Torque of weight and drag about the pivot, divided by the inertia. A point mass on a level 1
    // m arm under 9.8 m/s² gets −9.8 rad/s². The pull of the pivot passes through it and adds no
    // torque.
    auto alpha = [&](double theta, double omega) {
        const Vec v = (arm * omega) * Vec{-std::sin(theta), std::cos(theta)};
        const Vec drag = -(k1 + k2 * length(v)) * v;
        return (arm * std::cos(theta) * (b.mass * b.gravity.y + drag.y) -
                arm * std::sin(theta) * (b.mass * b.gravity.x + drag.x)) /
               inertia;
    };
    auto derivative = [&](double, std::span<const double> y, std::span<double> dy) {
        dy[0] = y[1];
        dy[1] = alpha(y[0], y[1]);
    };
    TheoryPrediction p;
    p.body_id = m.id;
    p.model = Model::Pendulum;
    p.interval = output_step;
    const std::size_t outputs = output_count(length_s);
    p.samples.reserve(outputs + 1);
    auto record = [&](std::size_t k, std::span<const double> y) {
        const double t = static_cast<double>(k) * output_step;
        const double theta = y[0];
        const double omega = y[1];
        const Vec radial{std::cos(theta), std::sin(theta)};
        const Vec tangent{-std::sin(theta), std::cos(theta)};
        if (j.type == doc::JointType::Rope) {
            // Tension of the rope, positive while it pulls. At the top of a 1 m circle, 1 kg at 3
            // rad/s gives 9 − 9.8 = −0.8 N: the rope would have to push, so the model ends before
            // this sample is written.
            const double taut = b.mass * dot(b.gravity, radial) + b.mass * arm * omega * omega;
            if (taut < 0 && k > 0) {
                p.ends_at = t;
                return false;
            }
        }
        const Vec c = pivot + arm * radial;
        const Vec v = (arm * omega) * tangent;
        // One part along the circle from the changing rate, one towards the pivot from the turning
        // itself.
        const Vec a = (arm * alpha(theta, omega)) * tangent - (arm * omega * omega) * radial;
        // A pinned body turns by the angle it swings, while one on a rope or rod goes on with its
        // starting spin.
        const double body_angle = pin ? b.angle + (theta - theta0) : b.angle + b.omega * t;
        const double body_omega = pin ? omega : b.omega;
        // When pinned, `inertia` already holds the body's own share, so adding it again would
        // count it twice.
        const double kinetic = pin ? 0.5 * inertia * omega * omega
                                   : 0.5 * b.mass * dot(v, v) + 0.5 * b.inertia * b.omega * b.omega;
        p.samples.push_back(
            make_sample(b, t, c, v, a, body_angle, body_omega, kinetic, gravity_energy(b, c)));
        return true;
    };
    integrate(std::vector<double>{theta0, omega0}, outputs, derivative, record);
    return p;
}

struct Box {
    double lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
};

Box box_of(const doc::BodyModel& body) {
    // Starts inside out, so the first point sets all four sides. A box that gets no point stays
    // that way and overlaps nothing.
    Box box{1e300, 1e300, -1e300, -1e300};
    const Vec at = of(body.transform.position);
    auto add = [&](Vec p) {
        box.lo_x = std::min(box.lo_x, p.x);
        box.lo_y = std::min(box.lo_y, p.y);
        box.hi_x = std::max(box.hi_x, p.x);
        box.hi_y = std::max(box.hi_y, p.y);
    };
    auto add_shape = [&](const doc::Shape& shape, Vec offset, double angle) {
        // A circle has no corners to turn: its centre moves with the body and the radius is added
        // on both sides.
        if (const auto* c = std::get_if<doc::CircleShape>(&shape)) {
            const Vec centre = at + rotated(offset, body.transform.angle);
            add(centre - Vec{c->radius, c->radius});
            add(centre + Vec{c->radius, c->radius});
            return;
        }
        std::vector<Vec> corners;
        if (const auto* r = std::get_if<doc::RectangleShape>(&shape)) {
            const double w = r->width / 2.0, h = r->height / 2.0;
            corners = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        } else {
            for (const doc::Vector2& v : std::get<doc::PolygonShape>(shape).vertices) {
                corners.push_back(of(v));
            }
        }
        // The order matters: a corner turns with its part, moves by the part's offset, then turns
        // with the body.
        for (Vec p : corners) {
            add(at + rotated(offset + rotated(p, angle), body.transform.angle));
        }
    };
    // When there are parts, they replace the main shape.
    if (body.parts && !body.parts->empty()) {
        for (const doc::BodyPart& part : *body.parts) {
            add_shape(part.shape, of(part.offset), part.angle);
        }
    } else {
        add_shape(body.shape, {}, 0);
    }
    return box;
}

// Whether a body that collides lies within 0.01 m of `body`'s bounding box.
bool crowded(const doc::SceneModel& scene, const doc::BodyModel& body,
             const doc::BodyModel* also = nullptr) {
    // Compares upright boxes at the starting positions. Boxes can overlap where the shapes do not,
    // which costs a prediction but gives no wrong one.
    Box mine = box_of(body);
    mine.lo_x -= 0.01;
    mine.lo_y -= 0.01;
    mine.hi_x += 0.01;
    mine.hi_y += 0.01;
    for (const doc::BodyModel& other : scene.bodies) {
        // `also` is the joint's other body, which may lie close; sensors do not collide.
        if (&other == &body || &other == also || other.is_sensor) {
            continue;
        }
        const Box b = box_of(other);
        if (b.lo_x <= mine.hi_x && b.hi_x >= mine.lo_x && b.lo_y <= mine.hi_y &&
            b.hi_y >= mine.lo_y) {
            return true;
        }
    }
    return false;
}

// The slide and pulley models use formulas for constant acceleration, so any force on the body
// that changes with time, speed or place rules them out.
bool plain_mover(const doc::BodyModel& m) {
    return !m.air_drag && !(m.charge && *m.charge != 0) && !m.driving_force && !m.conductor &&
           m.linear_damping == 0;
}

// The same condition for the world: nothing in it may make the acceleration vary.
bool plain_world(const doc::SceneModel& scene) {
    return scene.world_settings.linear_damping == 0 &&
           !scene.world_settings.universal_gravitation && scene.field_regions.empty();
}

// Uniform acceleration along the joint's axis, without integration: s = v0·t + ½·a·t², measured
// from the starting position.
std::optional<TheoryPrediction> slide(const doc::SceneModel& scene, const Body& b,
                                      const Attachment& at, double length_s) {
    const doc::JointModel& j = *at.joint;
    const doc::BodyModel& m = *b.model;
    if (at.other == nullptr || at.other->type != doc::BodyType::Static || j.motor_formula ||
        !plain_mover(m) || !plain_world(scene)) {
        return std::nullopt;
    }
    double motor = 0;
    // A slot carries a point, so the body must be held at its centre, must not spin, and the slot
    // must be straight.
    if (j.type == doc::JointType::Slot) {
        if (length(at.own_anchor - b.center) > 0.001 || std::fabs(b.omega) > 1e-9 ||
            (j.slot_radius && std::fabs(*j.slot_radius) > 1e-4)) {
            return std::nullopt;
        }
    } else if (j.type == doc::JointType::Actuator) {
        // In this mode the motor adds a constant force. In any other the acceleration would not be
        // constant, so there is no prediction.
        if (j.motor_mode_or_default() != doc::MotorMode::Torque) {
            return std::nullopt;
        }
        motor = j.max_motor_force_or_default();
    }
    if (crowded(scene, m, at.other)) {
        return std::nullopt;
    }
    const Vec u = of(j.axis_or_default());
    const double v0 = dot(b.velocity, u);
    // The joint permits no motion across its axis. A body that starts with such a speed would be
    // changed at once, and the formula would not match.
    if (length(b.velocity - v0 * u) > 0.001) {
        return std::nullopt;
    }
    // On a 30° slope, gravity of 9.8 m/s² gives 4.9 along the axis; a motor force of 10 N on 2 kg
    // adds 5.
    const double a = dot(b.gravity, u) + motor / b.mass;
    const bool limited = j.enable_limit.value_or(false);
    // The limits may come in either order, and a missing one is 0. The margin keeps a body that
    // starts exactly on a limit from counting as outside.
    const double lower = std::min(j.lower_limit.value_or(0), j.upper_limit.value_or(0)) - 1e-9;
    const double upper = std::max(j.lower_limit.value_or(0), j.upper_limit.value_or(0)) + 1e-9;
    TheoryPrediction p;
    p.body_id = m.id;
    p.model = Model::Slide;
    p.interval = output_step;
    const std::size_t outputs = output_count(length_s);
    for (std::size_t k = 0; k <= outputs; ++k) {
        const double t = static_cast<double>(k) * output_step;
        const double s = v0 * t + 0.5 * a * t * t;
        const Vec c = b.center + s * u;
        const Vec v = (v0 + a * t) * u;
        p.samples.push_back(make_sample(b, t, c, v, a * u, b.angle, 0, 0.5 * b.mass * dot(v, v),
                                        gravity_energy(b, c)));
        // The first sample beyond the limit is kept, and its time becomes the end of the model.
        if (limited && (s < lower || s > upper)) {
            p.ends_at = t;
            break;
        }
    }
    return p;
}

// Two hanging bodies joined by a rope move with one constant acceleration. It is worked out for
// the joint's body A and then converted for the body asked for, which may be either.
std::optional<TheoryPrediction> pulley(const doc::SceneModel& scene, const Body& asked,
                                       const Attachment& at, double length_s) {
    const doc::JointModel& j = *at.joint;
    if (at.other == nullptr || at.other->type != doc::BodyType::Dynamic || !plain_world(scene) ||
        !j.pulley_center) {
        return std::nullopt;
    }
    const Body other = body_of(scene, *at.other);
    if (!(other.mass > 0) || !plain_mover(*asked.model) || !plain_mover(*other.model)) {
        return std::nullopt;
    }
    // True when the pulley is the body's sole joint; any other would add a force that the formula
    // does not have.
    auto attached = [&](const doc::BodyModel& body) {
        return std::count_if(scene.joints.begin(), scene.joints.end(),
                             [&](const doc::JointModel& c) {
                                 return c.body_a == body.id || c.body_b == body.id;
                             }) == 1;
    };
    // The rope has to act at both centres, so that it turns neither body. Each body is exempt from
    // the other's crowding test, since they are partners.
    if (!attached(*asked.model) || !attached(*at.other) ||
        length(at.own_anchor - asked.center) > 0.001 ||
        length(at.other_anchor - other.center) > 0.001 || crowded(scene, *asked.model, at.other) ||
        crowded(scene, *at.other, asked.model)) {
        return std::nullopt;
    }
    // Body A of the formulas is the joint's body A; each rope leaves the wheel from the side of
    // its body, at the wheel's radius.
    const bool asked_is_a = j.body_a == asked.model->id;
    const Body& ba = asked_is_a ? asked : other;
    const Body& bb = asked_is_a ? other : asked;
    const Vec anchor_a = of(j.anchor_a);
    const Vec anchor_b = of(j.anchor_b);
    const Vec wheel = of(*j.pulley_center);
    // The rope leaves the wheel where the world's pulley has it leave.
    const float radius = std::max(0.0f, j.pulley_radius.value_or(0.0f));
    const PulleyGround ground =
        pulley_ground(b2Vec2(static_cast<float>(wheel.x), static_cast<float>(wheel.y)), radius,
                      b2Vec2(j.anchor_a.x, j.anchor_a.y), b2Vec2(j.anchor_b.x, j.anchor_b.y));
    const Vec fixed_a{ground.a.x, ground.a.y};
    const Vec fixed_b{ground.b.x, ground.b.y};
    // A rope of no length has no direction.
    if (length(anchor_a - fixed_a) <= 1e-9 || length(anchor_b - fixed_b) <= 1e-9) {
        return std::nullopt;
    }
    // Both directions point away from the wheel, so a positive speed means that this side of the
    // rope gets longer.
    const Vec ua = (1 / length(anchor_a - fixed_a)) * (anchor_a - fixed_a);
    const Vec ub = (1 / length(anchor_b - fixed_b)) * (anchor_b - fixed_b);
    const double r = j.pulley_ratio_or_default();
    // The rope keeps its length when vA + r·vB = 0: with ratio 2, A leaving at 1 m/s needs B to
    // approach at 0.5 m/s. Other starting speeds do not fit the model.
    if (std::fabs(dot(ba.velocity, ua) + r * dot(bb.velocity, ub)) >= 0.001) {
        return std::nullopt;
    }
    // Newton's law for both bodies with the tension eliminated. For 3 kg and 1 kg hanging at ratio
    // 1: (29.4 − 9.8) / 4 = 4.9 m/s².
    const double a = (ba.mass * dot(ba.gravity, ua) - (bb.mass / r) * dot(bb.gravity, ub)) /
                     (ba.mass + bb.mass / (r * r));
    // This is the tension on A's side, 3·(9.8 − 4.9) = 14.7 N in that example. Below 0 the rope
    // would be slack.
    if (ba.mass * (dot(ba.gravity, ua) - a) < 0) {
        return std::nullopt;
    }
    // For body B the direction is reversed and distances are divided by the ratio, so the same v0
    // and a serve both sides.
    const Vec u = asked_is_a ? ua : -1.0 * ub;
    const double scale = asked_is_a ? 1 : 1 / r;
    const double v0 = dot(ba.velocity, ua);
    // Swinging sideways or spinning is outside a model that moves along a straight line.
    if (length(asked.velocity - dot(asked.velocity, u) * u) >= 0.001 ||
        std::fabs(asked.omega) >= 1e-9) {
        return std::nullopt;
    }
    TheoryPrediction p;
    p.body_id = asked.model->id;
    p.model = Model::Pulley;
    p.interval = output_step;
    const std::size_t outputs = output_count(length_s);
    for (std::size_t k = 0; k <= outputs; ++k) {
        const double t = static_cast<double>(k) * output_step;
        const double s = scale * (v0 * t + 0.5 * a * t * t);
        const Vec c = asked.center + s * u;
        const Vec v = (scale * (v0 + a * t)) * u;
        const Vec acc = (scale * a) * u;
        p.samples.push_back(make_sample(asked, t, c, v, acc, asked.angle, 0,
                                        0.5 * asked.mass * dot(v, v), gravity_energy(asked, c)));
    }
    return p;
}

// Whether another moving body acts on this one from a distance. Such a force depends on that
// body's own motion, which a prediction for one body does not follow.
bool interacts(const doc::SceneModel& scene, const doc::BodyModel& body) {
    auto charged = [](const doc::BodyModel& b) {
        return b.charge && *b.charge != 0;
    };
    for (const doc::BodyModel& other : scene.bodies) {
        if (&other == &body || other.type != doc::BodyType::Dynamic ||
            other.is_probe.value_or(false)) {
            continue;
        }
        if (charged(body) && charged(other)) {
            return true;
        }
        if (scene.world_settings.universal_gravitation && mass_of(other) > 0) {
            return true;
        }
    }
    return false;
}

// Forces the free-flight model leaves out: fields on a charge, and attraction by the bodies
// that stay where they are.
bool unmodelled_fields(const doc::SceneModel& scene, const doc::BodyModel& body) {
    // Complements interacts, which looks at dynamic bodies only: here charges on bodies of any
    // type count, and so do field regions.
    const bool charged = body.charge && *body.charge != 0;
    if (scene.world_settings.universal_gravitation) {
        return true;
    }
    if (!charged) {
        return false;
    }
    return !scene.field_regions.empty() ||
           std::any_of(scene.bodies.begin(), scene.bodies.end(), [&](const doc::BodyModel& b) {
               return &b != &body && b.charge && *b.charge != 0;
           });
}

} // namespace

// Turns down whatever no model covers before choosing one, so an empty answer means that there is
// no theory for this body and not that the body rests.
std::optional<TheoryPrediction> predict_motion(const doc::SceneModel& scene, std::size_t index,
                                               double length_s) {
    if (index >= scene.bodies.size() || !(length_s > 0)) {
        return std::nullopt;
    }
    const doc::BodyModel& m = scene.bodies[index];
    const Body b = body_of(scene, m);
    if (m.type != doc::BodyType::Dynamic || !(b.mass > 0) || !scene.liquids.empty() ||
        interacts(scene, m) || m.formula_force || m.remove_condition || m.freeze_condition) {
        return std::nullopt;
    }
    // Forces attached to the body from the scene's list appear in none of the models.
    if (std::any_of(scene.forces.begin(), scene.forces.end(),
                    [&](const doc::ForceModel& f) { return f.body == m.id; })) {
        return std::nullopt;
    }
    if (m.wire && std::any_of(scene.bodies.begin(), scene.bodies.end(),
                              [&](const doc::BodyModel& o) { return &o != &m && o.wire; })) {
        return std::nullopt;
    }
    std::vector<Attachment> attached;
    for (const doc::JointModel& j : scene.joints) {
        if (j.body_a != m.id && j.body_b != m.id) {
            continue;
        }
        // A joint that can break would change the model in the middle of the run.
        if (j.break_condition) {
            return std::nullopt;
        }
        // Sorts the joint's two ends into the body's own and the other, so the models need not ask
        // which side the body is on.
        const bool own_a = j.body_a == m.id;
        Attachment at;
        at.joint = &j;
        at.own_anchor = of(own_a ? j.anchor_a : j.anchor_b);
        at.other_anchor = of(own_a ? j.anchor_b : j.anchor_a);
        const doc::UniqueID& other = own_a ? j.body_b : j.body_a;
        for (const doc::BodyModel& o : scene.bodies) {
            if (o.id == other) {
                at.other = &o;
            }
        }
        attached.push_back(at);
    }
    // Also true without any joint, which makes a loose body the case of free flight with no
    // springs.
    const bool springs_only =
        std::all_of(attached.begin(), attached.end(),
                    [](const Attachment& a) { return a.joint->type == doc::JointType::Spring; });
    if (springs_only) {
        if (unmodelled_fields(scene, m)) {
            return std::nullopt;
        }
        std::vector<Spring> springs;
        for (const Attachment& a : attached) {
            Spring s;
            // Turned back by the starting angle, so that free_flight can turn it by the current
            // one. For a body at 90°, an anchor 1 m above the centre is stored as (1, 0).
            s.local_anchor = rotated(a.own_anchor - b.center, -b.angle);
            s.fixed = a.other_anchor;
            s.rest = a.joint->rest_length_or_default();
            s.stiffness = a.joint->stiffness_or_default();
            s.damping = a.joint->damping_or_default();
            s.axis = a.joint->constrain_to_axis.value_or(false);
            springs.push_back(s);
        }
        return free_flight(scene, b, std::move(springs), length_s, std::nullopt);
    }
    // Apart from springs, the models handle a single joint; combinations have none.
    if (attached.size() != 1) {
        return std::nullopt;
    }
    const Attachment& at = attached.front();
    switch (at.joint->type) {
    case doc::JointType::Slot:
    case doc::JointType::Prismatic:
    case doc::JointType::Actuator:
        return slide(scene, b, at, length_s);
    case doc::JointType::Pulley:
        return pulley(scene, b, at, length_s);
    case doc::JointType::Rope:
    case doc::JointType::Distance:
    case doc::JointType::Revolute:
        // The slide and pulley models test for fields themselves through plain_mover and
        // plain_world; the pendulum does not, so it is done here.
        if (unmodelled_fields(scene, m)) {
            return std::nullopt;
        }
        return pendulum(scene, b, at, length_s);
    default:
        return std::nullopt;
    }
}

std::optional<TheorySample> sample_at(const TheoryPrediction& p, double t) {
    // Does not extrapolate: a time outside the samples has no answer. The negated comparison also
    // catches NaN.
    if (p.samples.empty() || !(t >= p.samples.front().t) || t > p.samples.back().t) {
        return std::nullopt;
    }
    const double t0 = p.samples.front().t;
    const std::size_t last = p.samples.size() - 1;
    // The even spacing gives the index directly. It is held to the last sample, which has no
    // successor to interpolate with and is returned as it is.
    auto j = static_cast<std::size_t>(std::trunc((t - t0) / p.interval));
    j = std::min(j, last);
    if (j == last) {
        return p.samples[last];
    }
    const TheorySample& a = p.samples[j];
    const TheorySample& b = p.samples[j + 1];
    const double h = b.t - a.t;
    const double f = h > 0 ? std::clamp((t - a.t) / h, 0.0, 1.0) : 0.0;
    // Weights of a cubic Hermite curve, which meets values and slopes at both ends. Halfway they
    // are 0.5, 0.125, 0.5 and −0.125.
    const double h00 = 2 * f * f * f - 3 * f * f + 1;
    const double h10 = f * f * f - 2 * f * f + f;
    const double h01 = -2 * f * f * f + 3 * f * f;
    const double h11 = f * f * f - f * f;
    // Slopes are per second while f runs from 0 to 1, so they are multiplied by the interval h.
    auto hermite = [&](doc::Vector2 p0, doc::Vector2 m0, doc::Vector2 p1, doc::Vector2 m1) {
        return to_doc(h00 * of(p0) + (h10 * h) * of(m0) + h01 * of(p1) + (h11 * h) * of(m1));
    };
    auto mix = [&](double x, double y) {
        return x + (y - x) * f;
    };
    auto mix2 = [&](doc::Vector2 x, doc::Vector2 y) {
        return to_doc(of(x) + f * (of(y) - of(x)));
    };
    TheorySample s;
    s.t = t;
    s.position = hermite(a.position, a.origin_velocity, b.position, b.origin_velocity);
    s.velocity = hermite(a.velocity, a.acceleration, b.velocity, b.acceleration);
    // The origin's acceleration is not kept; the centre's stands in for its slope.
    s.origin_velocity =
        hermite(a.origin_velocity, a.acceleration, b.origin_velocity, b.acceleration);
    // No slopes are kept for these, so they run straight between the two samples.
    s.acceleration = mix2(a.acceleration, b.acceleration);
    s.force = mix2(a.force, b.force);
    s.angular_velocity = mix(a.angular_velocity, b.angular_velocity);
    s.kinetic_energy = mix(a.kinetic_energy, b.kinetic_energy);
    s.potential_energy = mix(a.potential_energy, b.potential_energy);
    return s;
}

// Returns the body's held prediction, or computes a longer one when the run has outgrown it. The
// cache owns the result: computing the same body again overwrites what an earlier pointer refers
// to.
const TheoryPrediction* TheoryCache::fetch(const doc::SceneModel& scene, std::size_t index,
                                           double duration_s, double horizon_s) {
    if (index >= scene.bodies.size()) {
        return nullptr;
    }
    const doc::UniqueID& id = scene.bodies[index].id;
    auto it = predictions_.find(id);
    if (it != predictions_.end()) {
        // An empty entry records that no model applies, so the attempt is not repeated on each
        // call.
        if (!it->second) {
            return nullptr;
        }
        const TheoryPrediction& held = *it->second;
        const double last = held.samples.empty() ? 0 : held.samples.back().t;
        // A prediction that ended by itself would not get longer by computing it again. The factor
        // just below 1 absorbs rounding in the last sample's time.
        if (held.ends_at || last >= std::min(duration_s, horizon_s) * 0.999999999) {
            return &held;
        }
    }
    // Computes ahead, so that a growing run seldom needs a new prediction. With a horizon of 600
    // s, a run of 4 s gets 10 s and one of 20 s gets 30 s, and none gets more than the horizon.
    const double length = std::min(std::max(1.5 * duration_s, 10 * horizon_s / 600), horizon_s);
    ++computed_;
    auto& slot = predictions_[id];
    slot = predict_motion(scene, index, length);
    return slot ? &*slot : nullptr;
}

namespace {

// The members that a TheorySample can supply. The rest would read default values from as_trace and
// look like real zeros, so theory_curve makes them NaN.
bool supported(GraphQuantity q) {
    switch (q) {
    case GraphQuantity::Time:
    case GraphQuantity::PositionX:
    case GraphQuantity::PositionY:
    case GraphQuantity::VelocityX:
    case GraphQuantity::VelocityY:
    case GraphQuantity::Speed:
    case GraphQuantity::Acceleration:
    case GraphQuantity::AccelerationX:
    case GraphQuantity::AccelerationY:
    case GraphQuantity::Force:
    case GraphQuantity::NetForceX:
    case GraphQuantity::NetForceY:
    case GraphQuantity::KineticEnergy:
    case GraphQuantity::PotentialEnergy:
    case GraphQuantity::TotalEnergy:
    case GraphQuantity::AngularVelocity:
    case GraphQuantity::CentripetalAcceleration:
    case GraphQuantity::CentripetalForce:
    case GraphQuantity::TangentialAcceleration:
        return true;
    default:
        return false;
    }
}

// Position, velocity and acceleration members: the ones a reference body makes relative.
bool relative(GraphQuantity q) {
    // Depends on the order of GraphQuantity, as relative_to_reference in series_block.cpp does;
    // the two must stay alike, or recorded and predicted curves would be seen from different
    // bodies.
    const auto n = static_cast<int>(q);
    return n >= 1 && n <= 8;
}

// Puts the prediction into the form of a recorded sample, so that quantity_value treats both
// alike, axes and derived members included.
BodyTraceSample as_trace(const TheorySample& s) {
    BodyTraceSample t;
    t.t = s.t;
    t.position = s.position;
    t.velocity = s.velocity;
    t.acceleration = s.acceleration;
    t.force = s.force;
    t.kinetic_energy = s.kinetic_energy;
    t.potential_energy = s.potential_energy;
    t.total_energy = s.kinetic_energy + s.potential_energy;
    t.angular_velocity = s.angular_velocity;
    return t;
}

} // namespace

std::vector<std::pair<double, double>> theory_curve(const Lab& lab, TheoryCache& cache,
                                                    std::int64_t index, GraphQuantity x,
                                                    GraphQuantity y, double duration_s) {
    const doc::SceneModel& scene = lab.scene();
    // A prediction covers one body, so members of the whole scene have no curve, nor does a run
    // without duration.
    if (index < 0 || static_cast<std::size_t>(index) >= scene.bodies.size() || !(duration_s > 0) ||
        info_of(x).scene_wide || info_of(y).scene_wide || x == GraphQuantity::None ||
        y == GraphQuantity::None) {
        return {};
    }
    const auto& scale = scene.world_settings.unit_scale;
    // Seconds per time unit of the scene, 1 when none is given. The horizon and the point spacing
    // scale with it.
    const double tau = scale && scale->time > 0 ? scale->time : 1.0;
    const double horizon = longest_prediction_s * tau;
    const auto body = static_cast<std::size_t>(index);
    const TheoryPrediction* own = cache.fetch(scene, body, duration_s, horizon);
    if (own == nullptr || own->samples.empty()) {
        return {};
    }
    double end = std::min(duration_s, own->samples.back().t);
    // Moves the end forward in time, as far as the earliest limit: the last sample, the body's
    // first contact, since the models know no collisions, or the point where the model itself
    // stopped.
    auto limit = [&](const TheoryPrediction& p, const doc::UniqueID& id) {
        end = std::min(end, p.samples.back().t);
        if (auto contact = lab.first_contact(id)) {
            end = std::min(end, *contact);
        }
        if (p.ends_at) {
            end = std::min(end, *p.ends_at);
        }
    };
    limit(*own, scene.bodies[body].id);
    if (lab.hand_time()) {
        end = std::min(end, *lab.hand_time());
    }
    const doc::ViewSettings& view = scene.view_settings;
    const TheoryPrediction* reference = nullptr;
    // A reference matters only if at least one of the two members is relative; otherwise its
    // limits would shorten the curve for nothing.
    if ((relative(x) || relative(y)) && view.graphs_from_reference.value_or(false) &&
        view.reference_body_id) {
        auto ref = lab.body_index(*view.reference_body_id);
        if (ref && scene.bodies[*ref].type == doc::BodyType::Dynamic) {
            reference = cache.fetch(scene, *ref, duration_s, horizon);
            // The cache may have moved while the reference was computed.
            own = cache.fetch(scene, body, duration_s, horizon);
            if (reference == nullptr || reference->samples.empty() || own == nullptr) {
                return {};
            }
            // The difference of two motions holds just as long as both predictions do.
            limit(*reference, scene.bodies[*ref].id);
        }
    }
    if (!(end > 0)) {
        return {};
    }
    // About 120 steps per time unit: 5 units give 600 steps, and from 10 units on the number stays
    // at 1200 and the points move apart.
    const double n_steps = std::clamp(std::trunc(end / (tau / 120)), 2.0, 1200.0);
    const auto n = static_cast<std::size_t>(n_steps);
    std::vector<std::pair<double, double>> curve;
    curve.reserve(n + 1);
    // The displacement counts from the reference's first sample, as reference_motion does for
    // recorded samples.
    const std::optional<TheorySample> ref_start =
        reference ? sample_at(*reference, reference->samples.front().t) : std::nullopt;
    for (std::size_t i = 0; i <= n; ++i) {
        const double t = end * static_cast<double>(i) / static_cast<double>(n);
        const std::optional<TheorySample> s = sample_at(*own, t);
        if (!s) {
            continue;
        }
        std::optional<ReferenceMotion> motion;
        if (reference) {
            const std::optional<TheorySample> r = sample_at(*reference, t);
            if (!r || !ref_start) {
                continue;
            }
            motion = ReferenceMotion{.dx = double{r->position.x} - ref_start->position.x,
                                     .dy = double{r->position.y} - ref_start->position.y,
                                     .vx = r->velocity.x,
                                     .vy = r->velocity.y,
                                     .ax = r->acceleration.x,
                                     .ay = r->acceleration.y};
        }
        const BodyTraceSample trace = as_trace(*s);
        auto value = [&](GraphQuantity q) {
            // Only relative members get the reference motion; energies and forces stay those of
            // the body itself.
            return supported(q) ? quantity_value(trace, q, view.measuring_axes,
                                                 relative(q) ? motion : std::nullopt)
                                : std::numeric_limits<double>::quiet_NaN();
        };
        const double vx = value(x);
        const double vy = value(y);
        // A point needs both coordinates. If one member is unsupported, every point drops out and
        // the curve is empty.
        if (std::isfinite(vx) && std::isfinite(vy)) {
            curve.emplace_back(vx, vy);
        }
    }
    return curve;
}

} // namespace vt
