/*
 * Turns one snapshot of the run, read together with its document, into trace samples for bodies
 * and marked points, and into the energies of the whole scene. Each snapshot body is first paired
 * with its document model, then the pair energies are shared out, the scene totals summed, and the
 * samples built from both. The energy and spring-line queries reuse the same helpers without
 * building samples. No state is kept between calls: what depends on the past comes from the latest
 * sample that the caller supplies. The lookup tables hold pointers and string views into the scene
 * and the snapshot, so neither may change during a call.
 */
#include "core/trace_recording.h"

#include "core/orbit_elements.h"
#include "core/shape_geometry.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

namespace vt {

namespace {

// N·m²/C², as the field forces use it.
constexpr double coulomb_constant = 8987551792.3;
// m², the softening of the field forces: the energies use the same one, so that the force is
// the slope of the energy and two touching bodies keep a finite energy.
constexpr double softening_m2 = 1e-6;
// Below these a dynamic body is at rest and its samples are thinned to this interval.
constexpr double rest_speed = 0.001;         // m/s
constexpr double rest_angular_speed = 0.001; // rad/s
constexpr double rest_interval_s = 1.0 / 30.0;
// Anchors closer than this give a spring no direction.
constexpr double no_direction_m = 1e-6;

// Calculations run in double and return to float only through `single`, so that differences of
// nearly equal positions and small energies are not rounded at each step.
struct Vec {
    double x = 0;
    double y = 0;
};

Vec of(const doc::Vector2& v) {
    return {v.x, v.y};
}

doc::Vector2 single(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}

Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}

double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

// The z component of the cross product, positive when b lies counterclockwise of a: (1, 0) × (0,
// 1) = 1. Torques and angular momenta take their sign from it.
double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

double length(Vec v) {
    return std::hypot(v.x, v.y);
}

// Keys view the ids inside the items and values point at the items, so the list must outlive the
// map and must not be resized meanwhile. If an id occurs twice, emplace keeps the first item.
template <class T>
std::unordered_map<std::string_view, const T*> by_id(const std::vector<T>& list) {
    std::unordered_map<std::string_view, const T*> map;
    map.reserve(list.size());
    for (const T& item : list) {
        map.emplace(item.id, &item);
    }
    return map;
}

// The document's bodies by id, indexed on the first lookup by id: a frame read from the world
// lists its bodies in document order, and finding each by its position needs no index at all.
class BodyModels {
public:
    // Keeps a reference, not a copy: the document's bodies must outlive this object.
    explicit BodyModels(const std::vector<doc::BodyModel>& bodies) : bodies_(bodies) {}

    // The body with `id`, or null.
    const doc::BodyModel* find(std::string_view id) const {
        // An empty index means it has not been built yet. A document without bodies skips the
        // build and every lookup gives null.
        if (index_.empty() && !bodies_.empty()) {
            index_ = by_id(bodies_);
        }
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : it->second;
    }

    // The body with `id`, looked for first at `position` in the document.
    const doc::BodyModel* find(std::string_view id, std::size_t position) const {
        // The position is only a hint and the id decides. With the document A, B, C and a frame
        // that lists A, C, the C at position 1 meets B and falls back to the index.
        if (position < bodies_.size() && bodies_[position].id == id) {
            return &bodies_[position];
        }
        return find(id);
    }

private:
    const std::vector<doc::BodyModel>& bodies_;
    // Filled during a const lookup. Each public function builds its own BodyModels, so the index
    // is not shared between calls.
    mutable std::unordered_map<std::string_view, const doc::BodyModel*> index_;
};

bool dynamic(const doc::BodyModel& body) {
    return body.type == doc::BodyType::Dynamic;
}

// The mass the energies and momenta count: a body that is not dynamic moves as it is told and
// carries none.
double moving_mass(const doc::BodyModel& body) {
    return dynamic(body) ? mass_of(body) : 0.0;
}

double gravitational_energy(const doc::BodyModel& body, const BodySnapshot& b, Vec g) {
    if (!dynamic(body)) {
        return 0;
    }
    const double zero_y = body.potential_zero_y.value_or(0.0f);
    const Vec c = of(b.world_center);
    // Equals −m·scale·g·(c − zero), where the chosen zero level shifts only the height. For 2 kg,
    // scale 1, g = (0, −10), a centre at height 3 and zero level 1 it is −2·(−10·2) = 40 J.
    return -mass_of(body) * body.gravity_scale * (g.x * c.x + g.y * (c.y - zero_y));
}

double elastic_energy(const doc::JointModel& joint, const JointSnapshot& j,
                      const std::unordered_map<std::string_view, const BodySnapshot*>& bodies,
                      const BodyModels& models) {
    const double d = length(of(j.anchor_b) - of(j.anchor_a));
    switch (joint.type) {
    case doc::JointType::Spring: {
        // Stretch is negative when the spring is compressed; squaring makes both directions store
        // energy.
        const double stretch = d - joint.rest_length_or_default();
        return 0.5 * joint.stiffness_or_default() * stretch * stretch;
    }
    case doc::JointType::Separator: {
        // A separator only pushes, so it stores nothing beyond its rest length. With rest 0.5,
        // stiffness 100 and anchors 0.3 apart the energy is 0.5·100·0.2² = 2; at 0.6 apart it is
        // 0.
        const double squeeze = std::max(joint.rest_length_or_default() - d, 0.0);
        return 0.5 * joint.stiffness_or_default() * squeeze * squeeze;
    }
    case doc::JointType::TorsionSpring: {
        auto a = bodies.find(joint.body_a);
        auto b = bodies.find(joint.body_b);
        const doc::BodyModel* ma = models.find(joint.body_a);
        const doc::BodyModel* mb = models.find(joint.body_b);
        // `bodies` leaves out those removed from the run, so a torsion spring that has lost an end
        // stores nothing.
        if (a == bodies.end() || b == bodies.end() || ma == nullptr || mb == nullptr) {
            return 0;
        }
        // Unset, the rest angle is the bodies' angle difference at the start of the run.
        const double rest = joint.rest_angle
                                ? *joint.rest_angle
                                : static_cast<double>(ma->transform.angle) - mb->transform.angle;
        // Start angles 0.5 and 0.2 give a rest of 0.3; at 0.9 and 0.2 the turn is 0.7 − 0.3 = 0.4,
        // and a stiffness of 10 stores 0.8. The difference is not wrapped to one turn, so a full
        // extra turn adds 2π.
        const double turn =
            (static_cast<double>(a->second->transform.angle) - b->second->transform.angle) - rest;
        return 0.5 * joint.stiffness_or_default() * turn * turn;
    }
    case doc::JointType::Slot: {
        // A straight slot with a stiffness pulls its pin back to the slot's centre like a spring.
        const bool straight = !joint.slot_radius || *joint.slot_radius == 0;
        // `!(… > 0)` also rejects a stiffness that is not a number. A slot whose snapshot carries
        // no translation cannot be evaluated and counts as zero.
        if (!straight || !joint.stiffness || !(*joint.stiffness > 0) || !j.translation) {
            return 0;
        }
        return 0.5 * *joint.stiffness * *j.translation * *j.translation;
    }
    // Other kinds of connection add nothing to the elastic sum.
    default:
        return 0;
    }
}

// The pair energy of two bodies, J.
double pair_energy(const doc::SceneModel& scene, const doc::BodyModel& a, const BodySnapshot& sa,
                   const doc::BodyModel& b, const BodySnapshot& sb) {
    // The softening enters under the root, so r is at least 0.001 m and the divisions below stay
    // finite even when both centres coincide.
    const double r = std::sqrt(
        dot(of(sa.world_center) - of(sb.world_center), of(sa.world_center) - of(sb.world_center)) +
        softening_m2);
    double energy = 0;
    // One probe in the pair is enough to drop both the electric and the gravitational term.
    const bool probe = a.is_probe.value_or(false) || b.is_probe.value_or(false);
    const double qa = a.charge.value_or(0.0f);
    const double qb = b.charge.value_or(0.0f);
    if (!probe && qa != 0 && qb != 0) {
        // Like charges give a positive energy and unlike ones a negative one. Two charges of 1e-6
        // C about 1 m apart hold roughly 0.009 J.
        energy += coulomb_constant * qa * qb / r;
    }
    if (!probe && scene.world_settings.universal_gravitation) {
        // Uses mass_of and not moving_mass, which would be zero for a body that is not dynamic and
        // would drop its attraction from the energy.
        const double ma = mass_of(a);
        const double mb = mass_of(b);
        if (ma > 0 && mb > 0) {
            energy -= scene.world_settings.gravitational_constant * ma * mb / r;
        }
    }
    return energy;
}

// Borrows both sides from the scene and the snapshot. A list of these and its list of shares are
// matched by index, so they must keep the same order.
struct FrameBody {
    const doc::BodyModel* model;
    const BodySnapshot* snap;
};

// The bodies of the frame that are still in the run, with their documents.
std::vector<FrameBody> frame_bodies(const BodyModels& models, const PhysicsSnapshot& snapshot) {
    std::vector<FrameBody> out;
    out.reserve(snapshot.bodies.size());
    for (std::size_t i = 0; i < snapshot.bodies.size(); ++i) {
        const BodySnapshot& b = snapshot.bodies[i];
        const doc::BodyModel* model = models.find(b.id, i);
        // A snapshot body without a document model is skipped too, since its mass, charge and type
        // would be unknown.
        if (model == nullptr ||
            (!snapshot.removed_bodies.empty() && snapshot.removed_bodies.contains(b.id))) {
            continue;
        }
        out.push_back({model, &b});
    }
    return out;
}

// Keeps bodies that cannot interact out of the quadratic pair loop. It may let through a body that
// adds nothing, such as a charged probe, because pair_energy returns zero for it.
bool takes_part_in_pairs(const doc::SceneModel& scene, const doc::BodyModel& body) {
    return body.charge.value_or(0.0f) != 0 || scene.world_settings.universal_gravitation;
}

// Each body's share of the pair energies: half of every pair it belongs to.
std::vector<double> interaction_shares(const doc::SceneModel& scene,
                                       const std::vector<FrameBody>& bodies) {
    std::vector<double> share(bodies.size(), 0.0);
    std::vector<std::size_t> field;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (takes_part_in_pairs(scene, *bodies[i].model)) {
            field.push_back(i);
        }
    }
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Starting at i + 1 visits each pair once. For pair energies AB = 2, AC = 4 and BC = 6 the
        // shares are 3, 4 and 5, which add up to the full 12.
        for (std::size_t k = i + 1; k < field.size(); ++k) {
            const FrameBody& a = bodies[field[i]];
            const FrameBody& b = bodies[field[k]];
            const double e = pair_energy(scene, *a.model, *a.snap, *b.model, *b.snap);
            share[field[i]] += e / 2;
            share[field[k]] += e / 2;
        }
    }
    return share;
}

EnergySplit energy_of(const doc::SceneModel& scene, const PhysicsSnapshot& snapshot,
                      const BodyModels& models, const std::vector<FrameBody>& bodies,
                      const std::vector<double>& shares) {
    EnergySplit split;
    const Vec g = of(scene.world_settings.gravity);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const doc::BodyModel& model = *bodies[i].model;
        const BodySnapshot& b = *bodies[i].snap;
        if (dynamic(model)) {
            const double m = mass_of(model);
            const Vec v = of(b.velocity);
            // The velocity is that of the centre of mass, so the energies of translation and
            // rotation simply add, without a mixed term.
            split.kinetic +=
                0.5 * m * dot(v, v) + 0.5 * b.inertia * b.angular_velocity * b.angular_velocity;
        }
        split.gravitational += gravitational_energy(model, b, g);
        // Adding up the halves restores each pair energy exactly once.
        split.interaction += shares[i];
    }
    if (snapshot.joints.empty()) {
        return split;
    }
    std::unordered_map<std::string_view, const BodySnapshot*> snaps;
    // Built from the filtered list, not from the snapshot, so that connections cannot find a
    // removed body.
    for (const FrameBody& b : bodies) {
        snaps.emplace(b.snap->id, b.snap);
    }
    // A frame read from the world lists its connections in document order too.
    std::unordered_map<std::string_view, const doc::JointModel*> joints;
    for (std::size_t k = 0; k < snapshot.joints.size(); ++k) {
        const JointSnapshot& j = snapshot.joints[k];
        const doc::JointModel* model = nullptr;
        // The same scheme as for bodies: try the same position, compare the id, and build the
        // index only at the first mismatch.
        if (k < scene.joints.size() && scene.joints[k].id == j.id) {
            model = &scene.joints[k];
        } else {
            if (joints.empty()) {
                joints = by_id(scene.joints);
            }
            auto it = joints.find(j.id);
            model = it == joints.end() ? nullptr : it->second;
        }
        // A broken connection can still be listed in the frame but no longer stores energy.
        if (model == nullptr || snapshot.broken_joints.contains(j.id)) {
            continue;
        }
        split.elastic += elastic_energy(*model, j, snaps, models);
    }
    return split;
}

// The mass resting on a body: dynamic bodies whose push on it points along gravity.
double mass_resting_on(const BodySnapshot& b, Vec g, const BodyModels& models) {
    double mass = 0;
    for (const ContactForce& contact : b.contacts) {
        const doc::BodyModel* other = models.find(contact.other);
        // A block lying on top pushes down, say (0, −20) with g = (0, −10), and the product 200
        // counts it. A support from below pushes against gravity and gives a negative product.
        // Without gravity the product is zero and nothing rests on anything.
        if (other != nullptr && dynamic(*other) && dot(of(contact.normal_force), g) > 0) {
            mass += mass_of(*other);
        }
    }
    return mass;
}

// Fills what concerns the body itself; the scene totals and the orbit values are added by
// frame_samples afterwards. `previous` may be null, as for a first sample.
BodyTraceSample body_sample(const doc::SceneModel& scene, const PhysicsSnapshot& snapshot,
                            const FrameBody& body, double share, const BodyTraceSample* previous,
                            const std::optional<OscillationLine>& line, const BodyModels& models) {
    const doc::BodyModel& model = *body.model;
    const BodySnapshot& b = *body.snap;
    const double m = moving_mass(model);
    const double inertia = dynamic(model) ? b.inertia : 0.0;
    const Vec v = of(b.velocity);
    // A body that is not dynamic gets zero acceleration, mass and inertia here, so its force,
    // momenta and kinetic energy come out as zero whatever the snapshot holds.
    const Vec a = dynamic(model) ? of(b.acceleration) : Vec{};
    const Vec c = of(b.world_center);
    const double omega = b.angular_velocity;

    BodyTraceSample s;
    s.t = snapshot.timestamp;
    s.position = b.transform.position;
    s.angle = b.transform.angle;
    s.velocity = b.velocity;
    s.acceleration = single(a);
    // The net force, taken from the motion as m·a and not by summing the separate forces.
    s.force = single(m * a);
    s.kinetic_energy = dynamic(model) ? 0.5 * m * dot(v, v) + 0.5 * inertia * omega * omega : 0;
    // Because `share` is only half of each pair, the bodies' total energies can be added without
    // counting a pair twice. Elastic energy belongs to no single body and appears only in the
    // scene total.
    s.potential_energy = gravitational_energy(model, b, of(scene.world_settings.gravity)) + share;
    s.total_energy = s.kinetic_energy + s.potential_energy;
    if (b.induction) {
        s.emf = b.induction->emf;
        s.current = b.induction->current;
        s.joule_heat = b.induction->heat;
    }
    s.angular_velocity = omega;
    s.angular_momentum = inertia * omega;
    // The size of the momentum; the vector goes into linear_momentum below.
    s.momentum = m * length(v);

    Vec normal;
    Vec friction;
    for (const ContactForce& contact : b.contacts) {
        // The forces are added as vectors before the length is taken, so a body squeezed by 10 N
        // from the left and 10 N from the right shows a normal force of 0, not 20.
        normal = normal + of(contact.normal_force);
        friction = friction + of(contact.friction_force);
    }
    // A body without listed contacts takes its normal force and friction from the support forces
    // of the snapshot.
    if (b.contacts.empty()) {
        normal = of(b.support_normal_force);
        friction = of(b.support_traction_force);
    }
    s.normal_force = length(normal);
    s.friction = length(friction);

    if (line) {
        const Vec u = of(line->axis);
        const double resting = mass_resting_on(b, of(scene.world_settings.gravity), models);
        // The load shifts the middle of the oscillation by force over stiffness. With 1 kg resting
        // on a 2 kg body, −10 along the axis and stiffness 100, the shift is (−10 − 20)/100 =
        // −0.3. The resting mass uses the scene's gravity, because this body's gravity scale
        // applies only to its own weight.
        const double equilibrium =
            line->unweighted_rest +
            (resting * line->scene_gravity_along + m * line->gravity_along) / line->stiffness;
        // Displacement is measured from the equilibrium under the present load, and what rests on
        // the body counts as mass that moves with it. Both are worked out anew for each sample,
        // since the load can change during the run.
        s.oscillation = OscillationState{
            .x = dot(of(b.transform.position), u) - equilibrium,
            .v = dot(v, u),
            .stiffness = line->stiffness,
            .mass = resting + m,
            .damping = line->damping,
        };
    }

    // About the origin, the torque of all the forces is the rate of the angular momentum
    // c × m·v + I·ω: c × m·a + I·α, the angular acceleration α taken over the last frame.
    double alpha = 0;
    // Divides by the real gap between the two samples. Without an earlier sample, or when time has
    // not advanced, α stays 0 and no division by zero can happen.
    if (previous && s.t > previous->t) {
        alpha = (omega - previous->angular_velocity) / (s.t - previous->t);
    }
    s.torque_at_origin = cross(c, m * a) + inertia * alpha;
    s.angular_momentum_at_origin = cross(c, m * v) + inertia * omega;
    s.linear_momentum = single(m * v);
    return s;
}

// Both speeds must be below their limits, so a body spinning in place is not at rest. One that is
// not dynamic never counts as resting, and its samples are therefore not thinned.
bool at_rest(const doc::BodyModel& model, const BodySnapshot& b) {
    return dynamic(model) && length(of(b.velocity)) < rest_speed &&
           std::abs(b.angular_velocity) < rest_angular_speed;
}

// A marked point moves with its body: v = v_c + ω × r, a = a_c + α × r − ω²·r, r from the
// centre of mass.
BodyTraceSample point_sample(const doc::BodyPoint& point, const BodySnapshot& b,
                             const BodyTraceSample& body, const BodyTraceSample* previous) {
    const double angle = b.transform.angle;
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    const Vec local = of(point.local);
    const Vec p =
        of(b.transform.position) + Vec{local.x * cs - local.y * sn, local.x * sn + local.y * cs};
    // The point is placed from the body's origin, but its lever arm starts at the centre of mass,
    // which can lie elsewhere; the velocity and acceleration formulas hold only for that arm.
    const Vec r = p - of(b.world_center);
    const double omega = b.angular_velocity;
    double alpha = 0;
    if (previous && body.t > previous->t) {
        // `previous` is the body's earlier sample, not the point's: the whole body shares one
        // angular acceleration.
        alpha = (omega - previous->angular_velocity) / (body.t - previous->t);
    }
    // r turned a quarter turn counterclockwise, so ω × r is ω·perp. For r = (1, 0) and ω = 2 the
    // point adds velocity (0, 2) and centripetal acceleration (−4, 0).
    const Vec perp{-r.y, r.x};
    BodyTraceSample s;
    s.t = body.t;
    s.position = single(p);
    s.angle = body.angle;
    s.velocity = single(of(b.velocity) + omega * perp);
    s.acceleration = single(of(body.acceleration) + alpha * perp - (omega * omega) * r);
    s.angular_velocity = omega;
    // Copied from the body's sample, which must already hold the scene totals. Fields that need a
    // mass, such as force and energy, keep their defaults for a point.
    s.scene_kinetic_energy = body.scene_kinetic_energy;
    s.scene_potential_energy = body.scene_potential_energy;
    s.scene_momentum = body.scene_momentum;
    return s;
}

// The connections attached to each body, found in one pass over the document.
using AttachedJoints = std::unordered_map<std::string_view, std::vector<const doc::JointModel*>>;

AttachedJoints attached_joints(const doc::SceneModel& scene) {
    AttachedJoints attached;
    for (const doc::JointModel& j : scene.joints) {
        attached[j.body_a].push_back(&j);
        // A connection with both ends on one body is listed once, or its stiffness and damping
        // could be counted twice.
        if (j.body_b != j.body_a) {
            attached[j.body_b].push_back(&j);
        }
    }
    return attached;
}

// `joints` are the connections attached to `body`, in document order.
std::optional<OscillationLine> line_of(const doc::SceneModel& scene, const doc::BodyModel& body,
                                       const std::vector<const doc::JointModel*>& joints,
                                       const BodyModels& models) {
    const double m = mass_of(body);
    // Only a dynamic body with a positive mass can oscillate; the negated comparison also turns
    // away a mass that is not a number.
    if (!dynamic(body) || !(m > 0)) {
        return std::nullopt;
    }

    struct Attached {
        const doc::JointModel* joint;
        Vec own;   // the anchor on this body
        Vec other; // the anchor on the static body
    };

    std::vector<Attached> springs;
    for (const doc::JointModel* joint : joints) {
        const doc::JointModel& j = *joint;
        const bool on_a = j.body_a == body.id;
        const bool on_b = j.body_b == body.id;
        if (!on_a && !on_b) {
            continue;
        }
        const doc::BodyModel* other = models.find(on_a ? j.body_b : j.body_a);
        // One unsuitable connection rules out the whole body instead of being skipped: a rod, or a
        // spring to a body that can move, would make the motion something other than an
        // oscillation about a fixed middle.
        if (j.type != doc::JointType::Spring || (on_a && on_b) || other == nullptr ||
            other->type != doc::BodyType::Static) {
            return std::nullopt;
        }
        // Swaps the anchors when the body is the second end, so the code below need not know which
        // end it holds.
        springs.push_back(on_a ? Attached{&j, of(j.anchor_a), of(j.anchor_b)}
                               : Attached{&j, of(j.anchor_b), of(j.anchor_a)});
    }
    double stiffness = 0;
    double damping = 0;
    for (const Attached& s : springs) {
        // All the springs act on the same body, so their stiffnesses and dampings add as for
        // springs in parallel.
        stiffness += s.joint->stiffness_or_default();
        damping += s.joint->damping_or_default();
    }
    // This also catches an empty list, whose sum is zero, so front() below always has an element.
    if (!(stiffness > 0)) {
        return std::nullopt;
    }
    // The first spring in document order sets the axis; the others are measured along it.
    const Vec span = springs.front().own - springs.front().other;
    const double span_length = length(span);
    if (span_length < no_direction_m) {
        return std::nullopt;
    }
    Vec u = (1 / span_length) * span;
    // Fixes the sign of the axis by its larger component, so positive means right or up whichever
    // end the span was taken from: (0, −1) becomes (0, 1). When both components are equally large,
    // y decides.
    const double larger = std::abs(u.x) > std::abs(u.y) ? u.x : u.y;
    if (larger < 0) {
        u = -1.0 * u;
    }

    const Vec p = of(body.transform.position);
    double weighted = 0;
    for (const Attached& s : springs) {
        const double rest = s.joint->rest_length_or_default();
        // Finds where the body stands along the axis when this spring has its natural length. With
        // the body and its anchor at height 2, the fixed anchor at 3 and rest length 0.8, `along`
        // is 3; the body hangs below, so the place is 3 − 0.8 = 2.2. Weighted by stiffness,
        // springs of 100 and 300 that settle at 2.2 and 2.6 balance at (220 + 780)/400 = 2.5.
        const double along = dot(u, p + s.other - s.own);
        weighted += s.joint->stiffness_or_default() *
                    (dot(u, s.own) >= dot(u, s.other) ? along + rest : along - rest);
    }
    // A negative drag coefficient counts as none.
    if (body.air_drag) {
        damping += std::max(static_cast<double>(body.air_drag->linear), 0.0);
    }
    // Linear damping is a rate per unit of time, so it is multiplied by the mass to become force
    // per speed, like the spring damping and drag it is added to.
    damping += m * (static_cast<double>(body.linear_damping) + scene.world_settings.linear_damping);

    const Vec g = of(scene.world_settings.gravity);
    // Gravity is given twice: with the body's own scale for its weight, and unscaled for whatever
    // rests on it. Everything is stored by value, so the result does not depend on the tables used
    // to build it.
    return OscillationLine{
        .axis = single(u),
        .stiffness = stiffness,
        .unweighted_rest = weighted / stiffness,
        .gravity_along = body.gravity_scale * dot(g, u),
        .scene_gravity_along = dot(g, u),
        .damping = damping,
    };
}

} // namespace

EnergySplit scene_energy(const doc::SceneModel& scene, const PhysicsSnapshot& snapshot) {
    const BodyModels models(scene.bodies);
    const std::vector<FrameBody> bodies = frame_bodies(models, snapshot);
    // The shares are computed first because energy_of takes the interaction energy from them and
    // does not visit the pairs itself.
    return energy_of(scene, snapshot, models, bodies, interaction_shares(scene, bodies));
}

std::optional<OscillationLine> oscillation_line(const doc::SceneModel& scene, std::size_t index) {
    // `index` counts bodies in the document. One out of range gives no line, and neither does a
    // body without connections.
    if (index >= scene.bodies.size()) {
        return std::nullopt;
    }
    const AttachedJoints attached = attached_joints(scene);
    auto joints = attached.find(scene.bodies[index].id);
    if (joints == attached.end()) {
        return std::nullopt;
    }
    return line_of(scene, scene.bodies[index], joints->second, BodyModels(scene.bodies));
}

// For each body the samples of its points come before its own. The results are given the addresses
// of ids in the scene and the snapshot, so both must stay alive while those are used.
std::vector<FrameSample> frame_samples(const doc::SceneModel& scene,
                                       const PhysicsSnapshot& snapshot,
                                       const LatestSample& latest) {
    const BodyModels models(scene.bodies);
    const std::vector<FrameBody> bodies = frame_bodies(models, snapshot);
    const std::vector<double> shares = interaction_shares(scene, bodies);
    const EnergySplit energy = energy_of(scene, snapshot, models, bodies, shares);

    Vec scene_momentum;
    for (const FrameBody& b : bodies) {
        // Summed as vectors, so two equal bodies moving towards each other at the same speed give
        // zero.
        scene_momentum = scene_momentum + moving_mass(*b.model) * of(b.snap->velocity);
    }
    // Only a body with a connection can hang on springs.
    const AttachedJoints attached = attached_joints(scene);
    // Only bodies that have a point on them need their sample kept for it.
    std::unordered_map<std::string_view, std::vector<const doc::BodyPoint*>> points;
    for (const doc::BodyPoint& p : scene.points) {
        points[p.body].push_back(&p);
    }

    // The distance and the areal velocity about the body each body circles.
    std::vector<std::optional<AttractedBody>> orbits;
    std::unordered_map<std::string_view, std::size_t> orbit_of;
    if (scene.world_settings.universal_gravitation) {
        orbits = attracted_bodies(scene, snapshot);
        // The orbits are looked up by position in the document, which differs from the position in
        // `bodies` once a body has been removed; this map leads from the id back to the document
        // position.
        for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
            orbit_of.emplace(scene.bodies[i].id, i);
        }
    }

    std::vector<FrameSample> out;
    out.reserve(bodies.size() + scene.points.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const FrameBody& b = bodies[i];
        const BodyTraceSample* previous = latest(b.snap->id);
        std::optional<OscillationLine> line;
        // A body may have connections and still get no line; its sample then carries no
        // oscillation state.
        if (auto joints = attached.find(b.snap->id); joints != attached.end()) {
            line = line_of(scene, *b.model, joints->second, models);
        }
        BodyTraceSample sample = body_sample(scene, snapshot, b, shares[i], previous, line, models);
        // The scene totals must be set before the points are sampled, because point_sample copies
        // them from here.
        sample.scene_kinetic_energy = energy.kinetic;
        sample.scene_potential_energy = energy.gravitational + energy.elastic + energy.interaction;
        sample.scene_momentum = single(scene_momentum);
        // Without universal gravitation both `orbit_of` and `orbits` are empty, so the lookup
        // fails first and `orbits` is never indexed.
        if (auto k = orbit_of.find(b.snap->id); k != orbit_of.end() && orbits[k->second]) {
            const OrbitElements& e = orbits[k->second]->elements;
            sample.orbital_distance = e.distance;
            // The area swept per unit of time is half the size of r × v: at distance 2 with speed
            // 3 across it, 6/2 = 3. The absolute value makes both directions of circling read the
            // same.
            sample.areal_velocity = std::abs(e.angular_momentum) / 2;
        }

        auto on_body = points.find(b.snap->id);
        if (on_body != points.end()) {
            for (const doc::BodyPoint* p : on_body->second) {
                // Points are recorded in every frame, even when the sample of their resting body
                // is dropped below.
                out.push_back({&p->id, point_sample(*p, *b.snap, sample, previous)});
            }
        }
        // A resting body's sample is dropped until 1/30 s has passed since its latest one: a gap
        // of 1/60 s is dropped, one of 0.04 s is kept. A first sample has nothing before it and is
        // kept, and a body that starts to move is recorded at once.
        const bool thinned =
            previous && at_rest(*b.model, *b.snap) && sample.t - previous->t < rest_interval_s;
        if (!thinned) {
            out.push_back({&b.snap->id, sample});
        }
    }
    return out;
}

} // namespace vt
