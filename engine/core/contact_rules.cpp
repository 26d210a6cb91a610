/*
 * Filters body pairs, sets friction and restitution on contacts before they are solved, and
 * records approaching contacts as impact events until take_impacts collects them. Box2D runs
 * BeginContact when shapes start to touch, then PreSolve and PostSolve around a solve. PreSolve
 * picks static or kinetic friction from the state in slip_; PostSolve compares the solved impulses
 * with the friction cone and updates that state, which the next PreSolve applies. The per-body
 * data, start-of-step positions and step length must be filled before stepping.
 */
#include "core/contact_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vt {

namespace {

// How far a point-contact body's ray starts behind its centre, how much farther than the body
// it reaches, and how far beyond the contact point a hit still counts (internal lengths).
constexpr float ray_back = 0.01f;
constexpr float ray_reach = 0.1f;
constexpr float ray_slack = 0.002f;

// Stick/slip: a first contact slides above this tangential speed.
constexpr float first_slide_speed = 0.01f;
// A sliding contact sticks again once it is this slow and well inside the kinetic cone.
constexpr float stick_speed = 0.001f;
constexpr float stick_margin = 0.98f;
// A sticking contact breaks loose just before the static cone is full, so that a load exactly
// at the limit slides rather than creeping on solver noise.
constexpr float slip_margin = 0.995f;

// World manifold separations are measured between surfaces inflated by this radius, so
// BeginContact adds it back to get the gap between outlines. A circle's m_radius is its real
// outline, hence 0.
float skin_of(const b2Fixture* f) {
    const b2Shape::Type t = f->GetType();
    return (t == b2Shape::e_polygon || t == b2Shape::e_chain) ? f->GetShape()->m_radius : 0.0f;
}

// The larger value wins, so a registered coefficient can't pull static friction below the
// fixture's own: friction 0.4 with 0.3 registered gives 0.4.
float surface_static(const b2Fixture* f, const std::optional<float>& registered) {
    const float friction = f->GetFriction();
    return registered ? std::max(friction, *registered) : friction;
}

} // namespace

std::optional<std::size_t> ContactRules::index_of(const b2Body* body) {
    // Box2D 2.4 offers the user data only through a non-const body.
    const std::uintptr_t tag = const_cast<b2Body*>(body)->GetUserData().pointer;
    // Without this test, 0 - 1 would wrap round to the largest index.
    if (tag == 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(tag - 1);
}

// The key is ordered, so (2, 5) and (5, 2) are one entry. Box2D asks the filter when it creates a
// contact or refilters one, so a contact that already exists is not dropped here.
void ContactRules::disable_pair(std::size_t a, std::size_t b) {
    disabled_pairs_.insert(key(a, b));
}

// Repeated records are kept side by side, and lookup takes the newest whole: fields it leaves
// empty are not filled from older records of the pair.
void ContactRules::set_pair_material(std::size_t a, std::size_t b, PairMaterial material) {
    pair_materials_.emplace_back(key(a, b), material);
}

std::vector<ImpactEvent> ContactRules::take_impacts() {
    std::vector<ImpactEvent> out;
    out.swap(impacts_);
    return out;
}

std::optional<bool> ContactRules::is_sticking(const b2Contact* contact) const {
    auto it = slip_.find(contact);
    if (it == slip_.end()) {
        return std::nullopt;
    }
    return !it->second.sliding;
}

// The pointer leads into pair_materials_, so a later set_pair_material may invalidate it; PreSolve
// uses it only within one call.
const PairMaterial* ContactRules::pair_material(const b2Contact* contact) const {
    auto a = index_of(contact->GetFixtureA()->GetBody());
    auto b = index_of(contact->GetFixtureB()->GetBody());
    if (!a || !b) {
        return nullptr;
    }
    const auto k = key(*a, *b);
    // The last record of a pair wins, as it would when the document is edited pair by pair.
    for (auto it = pair_materials_.rbegin(); it != pair_materials_.rend(); ++it) {
        if (it->first == k) {
            return &it->second;
        }
    }
    return nullptr;
}

bool ContactRules::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    if (!b2ContactFilter::ShouldCollide(fa, fb)) {
        return false;
    }
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    auto a = index_of(ba);
    auto b = index_of(bb);
    // Bodies without a registered entry keep the plain Box2D filter result.
    if (!a || !b || *a >= bodies_.size() || *b >= bodies_.size()) {
        return true;
    }
    const BodyContactInfo& ia = bodies_[*a];
    const BodyContactInfo& ib = bodies_[*b];
    // Group 0 has to be excluded, or all ungrouped bodies would pass through each other.
    if (ia.group != 0 && ia.group == ib.group) {
        return false;
    }
    // One body's flag is enough to drop the contact, but only between two dynamic bodies; static
    // and kinematic ones still collide.
    if (ba->GetType() == b2_dynamicBody && bb->GetType() == b2_dynamicBody &&
        (!ia.collides_with_moving || !ib.collides_with_moving)) {
        return false;
    }
    return !disabled_pairs_.contains(key(*a, *b));
}

// Takes the fastest point rather than an average, so a body pivoting about one contact point still
// counts as moving at the other. The tangent's sign doesn't matter, as only magnitudes are
// compared.
float tangential_speed(const b2Contact* contact) {
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount == 0) {
        return 0;
    }
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const b2Body* a = contact->GetFixtureA()->GetBody();
    const b2Body* b = contact->GetFixtureB()->GetBody();
    const b2Vec2 tangent(wm.normal.y, -wm.normal.x);
    float fastest = 0;
    for (int i = 0; i < m->pointCount; ++i) {
        const b2Vec2 rel = b->GetLinearVelocityFromWorldPoint(wm.points[i]) -
                           a->GetLinearVelocityFromWorldPoint(wm.points[i]);
        fastest = std::max(fastest, std::fabs(b2Dot(rel, tangent)));
    }
    return fastest;
}

void ContactRules::BeginContact(b2Contact* contact) {
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) {
        return;
    }
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount == 0) {
        return;
    }
    auto ia = index_of(fa->GetBody());
    auto ib = index_of(fb->GetBody());
    if (!ia || !ib) {
        return;
    }
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const b2Body* a = fa->GetBody();
    const b2Body* b = fb->GetBody();
    const b2Vec2 point = wm.points[0];
    const b2Vec2 rel =
        b->GetLinearVelocityFromWorldPoint(point) - a->GetLinearVelocityFromWorldPoint(point);
    const float approach = b2Dot(rel, wm.normal);
    // The normal runs from A to B, so B moving towards A gives a negative speed. Writing the test
    // negated also rejects NaN.
    if (!(approach < -0.0001f)) {
        return;
    }
    float separation = wm.separations[0];
    for (int i = 1; i < m->pointCount; ++i) {
        separation = std::min(separation, wm.separations[i]);
    }
    // With a skin of 0.01 on both sides, a separation of -0.005 becomes an outline gap of 0.015.
    separation += skin_of(fa) + skin_of(fb);

    // The contact began where the faster body now stands along its path of this sub-step: a
    // contact found before the solver moved anything began at the sub-step's start (0); one found
    // by the time-of-impact pass stands at its impact position.
    float fraction = 0;
    float fastest = 0;
    for (const b2Body* body : {a, b}) {
        auto index = index_of(body);
        if (!index || *index >= step_start_.size() || step_ <= 0) {
            continue;
        }
        const auto& [c0, v0] = step_start_[*index];
        const float v2 = v0.LengthSquared();
        if (v2 <= fastest || v2 <= 0) {
            continue;
        }
        fastest = v2;
        // Distance travelled along the starting velocity, over the distance a full sub-step would
        // cover. With speed 4, step 0.01 and 0.03 travelled: 0.03 * 4 / (16 * 0.01) = 0.75.
        fraction = b2Dot(body->GetWorldCenter() - c0, v0) / (v2 * step_);
    }
    // A minute speed can underflow the divisor to zero; the non-finite result then counts as the
    // sub-step's start.
    fraction = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f);

    ImpactEvent e;
    e.body_a = *ia;
    e.body_b = *ib;
    e.normal = wm.normal;
    e.point = point;
    e.normal_speed = approach;
    e.separation = separation;
    e.time_fraction = fraction;
    e.velocity_after_solve = fraction > 0;
    impacts_.push_back(e);
}

// Box2D reuses contact memory, so a leftover entry could hand its stick/slip state to an unrelated
// contact at the same address.
void ContactRules::EndContact(b2Contact* contact) {
    slip_.erase(contact);
}

// Casts a ray from just behind the body's centre along the contact normal, and holds only if it
// hits the touched shape about as near as the closest contact point. A block overhanging a ledge
// with its centre past the edge misses and fails. Sides that aren't point-contact bodies against a
// static one are skipped, so ordinary contacts hold.
bool ContactRules::point_contact_holds(b2Contact* contact) const {
    b2Fixture* fixtures[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
    const int children[2] = {contact->GetChildIndexA(), contact->GetChildIndexB()};
    for (int side = 0; side < 2; ++side) {
        const b2Body* self = fixtures[side]->GetBody();
        const b2Fixture* other = fixtures[1 - side];
        auto index = index_of(self);
        if (!index || *index >= bodies_.size() || !bodies_[*index].point_contact ||
            other->GetBody()->GetType() != b2_staticBody) {
            continue;
        }
        const b2Manifold* m = contact->GetManifold();
        if (m->pointCount == 0) {
            continue;
        }
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal runs from A to B; the ray runs from this body towards the other.
        const b2Vec2 dir = side == 0 ? wm.normal : -wm.normal;
        const b2Vec2 origin = self->GetWorldCenter() - ray_back * dir;
        const float reach = bodies_[*index].extent + ray_reach;
        b2RayCastInput in;
        in.p1 = origin;
        in.p2 = origin + reach * dir;
        in.maxFraction = 1;
        b2RayCastOutput out;
        float contact_distance = b2Dot(wm.points[0] - origin, dir);
        for (int i = 1; i < m->pointCount; ++i) {
            contact_distance = std::min(contact_distance, b2Dot(wm.points[i] - origin, dir));
        }
        // The direction has unit length, so fraction times reach is the hit distance. A hit beyond
        // the slack means the surface under the centre lies deeper than the one touched.
        if (!other->RayCast(&out, in, children[1 - side]) ||
            out.fraction * reach > contact_distance + ray_slack) {
            return false;
        }
    }
    return true;
}

void ContactRules::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (!point_contact_holds(contact)) {
        // Box2D enables the contact again at its next update, so this must be decided anew on
        // every call.
        contact->SetEnabled(false);
        return;
    }
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    const PairMaterial* pair = pair_material(contact);
    auto registered = [&](const b2Fixture* f) -> std::optional<float> {
        auto index = index_of(f->GetBody());
        if (!index || *index >= bodies_.size()) {
            return std::nullopt;
        }
        return bodies_[*index].static_friction;
    };

    // Geometric mean, as in Box2D's default mixing: 0.4 and 0.1 give 0.2. Pair values below
    // replace the mixed ones, with negative or NaN input becoming 0.
    float kinetic = std::sqrt(fa->GetFriction() * fb->GetFriction());
    float stat = std::sqrt(surface_static(fa, registered(fa)) * surface_static(fb, registered(fb)));
    if (pair && pair->friction) {
        kinetic = *pair->friction > 0 ? *pair->friction : 0.0f;
    }
    if (pair && pair->static_friction) {
        stat = *pair->static_friction > 0 ? *pair->static_friction : 0.0f;
    }
    if (pair && pair->restitution) {
        const float r = *pair->restitution;
        contact->SetRestitution(r > 0 ? std::min(r, 1.0f) : 0.0f);
    }

    float used = kinetic;
    // When static friction doesn't exceed kinetic there is nothing to switch between, so the
    // contact carries no state and PostSolve ignores it.
    if (stat > kinetic) {
        auto [it, fresh] = slip_.try_emplace(contact);
        SlipState& state = it->second;
        // Only a new entry is judged by speed; an existing one keeps the state PostSolve left,
        // otherwise the stick/slip thresholds there would have no effect.
        if (fresh) {
            state.sliding = tangential_speed(contact) > first_slide_speed;
        }
        // Refreshed on every pass because PostSolve tests its impulses against these coefficients.
        state.kinetic = kinetic;
        state.stat = stat;
        used = state.sliding ? kinetic : stat;
    } else {
        slip_.erase(contact);
    }
    contact->SetFriction(used);
}

void ContactRules::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    auto it = slip_.find(contact);
    if (it == slip_.end()) {
        return;
    }
    float normal = 0;
    float tangent = 0;
    for (int i = 0; i < impulse->count; ++i) {
        normal += impulse->normalImpulses[i];
        // Magnitudes are summed so that opposite friction at two points doesn't cancel out.
        tangent += std::fabs(impulse->tangentImpulses[i]);
    }
    // With no load, 0 >= 0 in the breakaway test below would turn a sticking contact into a
    // sliding one.
    if (!(normal > 1e-9f)) {
        return;
    }
    SlipState& state = it->second;
    // With a normal impulse of 2 and coefficients 0.2 and 0.5, a slider sticks when its tangential
    // impulse is under 0.392 and its speed under 0.001; a sticking contact breaks loose from
    // 0.995. Needing both conditions keeps a body that is momentarily slow, yet still at the
    // kinetic limit, sliding.
    if (state.sliding) {
        if (tangent < stick_margin * state.kinetic * normal &&
            tangential_speed(contact) < stick_speed) {
            state.sliding = false;
        }
    } else if (tangent >= slip_margin * state.stat * normal) {
        state.sliding = true;
    }
}

} // namespace vt
