#include "core/impact_modes.h"

#include "core/unit_conversion.h"
#include "core/world_records.h"

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace vt {

namespace {

// The most touching contacts a sticking body is welded through in one sub-step.
constexpr std::size_t max_touches = 16;
// A sticking body is moved onto the surface it touches only when it overlaps less than this
// (internal length): a deeper overlap is no collision, and moving it would throw it away.
constexpr float max_push_out = 1;
// Paths and distances shorter than this (internal length) are no motion.
constexpr float no_length = 1e-9f;

void weld(WorldRecords& w, b2Body* self, b2Body* other, b2Vec2 point) {
    b2WeldJointDef def;
    def.Initialize(self, other, point);
    def.stiffness = 0;
    def.damping = 0;
    w.world->CreateJoint(&def);
}

void stick(WorldRecords& w, ImpactBody& sticking) {
    b2Body* self = w.bodies[sticking.body];

    struct Touch {
        b2Contact* contact;
        b2Body* other;
        b2Vec2 point;
    };

    std::vector<Touch> touches;
    for (b2ContactEdge* e = self->GetContactList(); e != nullptr && touches.size() < max_touches;
         e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() ||
            c->GetFixtureB()->IsSensor()) {
            continue;
        }
        b2Vec2 point = self->GetPosition();
        if (c->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            point = wm.points[0];
        }
        touches.push_back({c, e->other, point});
    }
    for (const Touch& t : touches) {
        if (sticking.stuck_to.contains(t.other)) {
            continue;
        }
        const b2Manifold* m = t.contact->GetManifold();
        if (m->pointCount > 0) {
            b2WorldManifold wm;
            t.contact->GetWorldManifold(&wm);
            float deepest = wm.separations[0];
            for (int i = 1; i < m->pointCount; ++i) {
                deepest = std::min(deepest, wm.separations[i]);
            }
            // A negative penetration is the gap the step's rebound opened: the body goes back
            // onto the surface it hit.
            const float penetration = -deepest;
            if (penetration < max_push_out) {
                // Box2D's normal runs from A to B: out of the other body is against it for A.
                const bool is_a = t.contact->GetFixtureA()->GetBody() == self;
                const b2Vec2 out = is_a ? -wm.normal : wm.normal;
                self->SetTransform(self->GetPosition() + penetration * out, self->GetAngle());
            }
        }
        if (t.other->GetType() != b2_dynamicBody) {
            self->SetLinearVelocity(t.other->GetLinearVelocityFromWorldPoint(t.point));
            self->SetAngularVelocity(0);
        }
        weld(w, self, t.other, t.point);
        sticking.stuck_to.insert(t.other);
        w.kicked_bodies.insert(sticking.body);
    }
}

// The nearest solid fixture of another body that a ray from p1 to p2 enters.
class NearestEntry final : public b2RayCastCallback {
public:
    explicit NearestEntry(const b2Body* self) : self_(self) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                        float fraction) override {
        if (fixture->GetBody() == self_ || fixture->IsSensor()) {
            return -1;
        }
        body = fixture->GetBody();
        hit = point;
        return fraction;
    }

    b2Body* body = nullptr;
    b2Vec2 hit;

private:
    const b2Body* self_;
};

bool contains(const b2Body* body, b2Vec2 p) {
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (!f->IsSensor() && f->TestPoint(p)) {
            return true;
        }
    }
    return false;
}

// Where a ray from p1 to p2 first enters `body`; a ray that starts inside a fixture does not
// enter that one.
std::optional<b2Vec2> first_entry(const b2Body* body, b2Vec2 p1, b2Vec2 p2) {
    b2RayCastInput in;
    in.p1 = p1;
    in.p2 = p2;
    in.maxFraction = 1;
    std::optional<float> nearest;
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) {
            continue;
        }
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2RayCastOutput out;
            if (f->RayCast(&out, in, child) && (!nearest || out.fraction < *nearest)) {
                nearest = out.fraction;
            }
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    return p1 + *nearest * (p2 - p1);
}

// The part of this sub-step's path that lay inside another body, measured in that body's own
// frame so that a block set moving by the bullet counts only the bullet's motion into it: which
// body, where that part began (in the body's frame), how long it was, and whether the body is
// out of it again at the end.
struct PathInside {
    b2Body* other = nullptr;
    b2Vec2 begin;
    float length = 0;
    bool leaves = false;
};

std::optional<PathInside> path_inside(WorldRecords& w, const ImpactBody& passing) {
    b2Body* self = w.bodies[passing.body];
    const b2Vec2 to = self->GetWorldCenter();
    if (passing.inside != nullptr) {
        // Box2D's impulse calls want the body itself, not the record's view of it.
        const std::optional<std::size_t> index = ContactRules::index_of(passing.inside);
        b2Body* other = index && *index < w.bodies.size() ? w.bodies[*index] : nullptr;
        if (other == nullptr || !other->IsEnabled()) {
            return PathInside{nullptr, b2Vec2(0, 0), 0, true};
        }
        const b2Vec2 begin = passing.last_in_inside;
        if (contains(other, to)) {
            return PathInside{other, begin, (other->GetLocalPoint(to) - begin).Length(), false};
        }
        // Out again: the path inside ends where the reversed path enters the body.
        const std::optional<b2Vec2> exit = first_entry(other, to, other->GetWorldPoint(begin));
        const b2Vec2 end = other->GetLocalPoint(exit ? *exit : to);
        return PathInside{other, begin, (end - begin).Length(), true};
    }
    const b2Vec2 from = passing.last_centre;
    if ((to - from).LengthSquared() <= no_length * no_length) {
        return std::nullopt;
    }
    NearestEntry entry(self);
    w.world->RayCast(&entry, from, to);
    if (entry.body == nullptr) {
        return std::nullopt;
    }
    b2Body* other = entry.body;
    const b2Vec2 begin = other->GetLocalPoint(entry.hit);
    if (contains(other, to)) {
        return PathInside{other, begin, (other->GetLocalPoint(to) - begin).Length(), false};
    }
    // In and out within one sub-step: the path inside is the chord between the two surfaces.
    const std::optional<b2Vec2> exit = first_entry(other, to, entry.hit);
    if (!exit) {
        return std::nullopt;
    }
    return PathInside{other, begin, (other->GetLocalPoint(*exit) - begin).Length(), true};
}

void pass_through(WorldRecords& w, ImpactBody& passing, float resistance) {
    b2Body* self = w.bodies[passing.body];
    const std::optional<PathInside> path = path_inside(w, passing);
    auto finish = [&] {
        passing.last_centre = self->GetWorldCenter();
        if (passing.inside != nullptr) {
            passing.last_in_inside = passing.inside->GetLocalPoint(passing.last_centre);
        }
    };
    if (!path) {
        finish();
        return;
    }
    passing.inside = path->leaves ? nullptr : path->other;
    b2Body* other = path->other;
    const float m1 = self->GetMass();
    if (other == nullptr || passing.stuck_to.contains(other) || !(m1 > 0) || !(resistance > 0)) {
        finish();
        return;
    }
    const bool other_moves = other->GetType() == b2_dynamicBody && other->GetMass() > 0;
    const double inv_mass = 1.0 / m1 + (other_moves ? 1.0 / other->GetMass() : 0.0);
    const double reduced = 1 / inv_mass; // μ
    const b2Vec2 centre = self->GetWorldCenter();
    const b2Vec2 rel = self->GetLinearVelocity() - other->GetLinearVelocityFromWorldPoint(centre);
    const double u = rel.Length();
    const double k = 2 * resistance * inv_mass;
    const double left = u * u - k * path->length;
    b2Vec2 along = rel;
    along.Normalize();
    if (left <= 0) {
        // Too slow to come out: back along the path to where the resistance used the motion up.
        const double stopping = u * u / k;
        b2Vec2 dir = other->GetLocalPoint(centre) - path->begin;
        if (dir.Normalize() > no_length) {
            const b2Vec2 stop =
                other->GetWorldPoint(path->begin + static_cast<float>(stopping) * dir);
            self->SetTransform(self->GetPosition() + (stop - centre), self->GetAngle());
        }
        const auto impulse = static_cast<float>(reduced * u);
        self->ApplyLinearImpulseToCenter(-impulse * along, true);
        if (other_moves) {
            other->ApplyLinearImpulseToCenter(impulse * along, true);
        }
        weld(w, self, other, self->GetWorldCenter());
        passing.stuck_to.insert(other);
        passing.inside = other;
    } else if (u > 0) {
        const auto impulse = static_cast<float>(reduced * (u - std::sqrt(left)));
        self->ApplyLinearImpulseToCenter(-impulse * along, true);
        if (other_moves) {
            other->ApplyLinearImpulseToCenter(impulse * along, true);
        }
    }
    w.kicked_bodies.insert(passing.body);
    if (auto index = ContactRules::index_of(other); index && other_moves) {
        w.kicked_bodies.insert(*index);
    }
    finish();
}

} // namespace

void apply_modes_after_step(WorldRecords& w, const InternalUnits& units) {
    // Newtons into the world's force unit: M·L/T².
    const double force_unit = units.mass_kg * units.length_m / (units.time_s * units.time_s);
    for (ImpactBody& body : w.impact_bodies) {
        b2Body* self = w.bodies[body.body];
        if (!self->IsEnabled() || self->GetType() != b2_dynamicBody) {
            body.last_centre = self->GetWorldCenter();
            continue;
        }
        if (std::holds_alternative<doc::ImpactStick>(body.mode)) {
            stick(w, body);
        } else {
            const auto& through = std::get<doc::ImpactPassThrough>(body.mode);
            pass_through(w, body, static_cast<float>(through.resistance / force_unit));
        }
    }
}

} // namespace vt
