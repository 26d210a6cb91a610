/*
 * Turns springs, dampers and torsion springs into Box2D forces and torques for the coming
 * sub-step. Linear springs take two passes: the first works out one velocity per damped dynamic
 * body, the second computes and applies each force from those values. The memory passed in carries
 * velocities from one call to the next, so the caller has to keep it between sub-steps.
 */
#include "core/spring_forces.h"

namespace vt {

namespace {

// Below this length a spring has no direction to act along.
constexpr float min_spring_length = 0.000001f;

struct Motion {
    b2Vec2 v;
    float w = 0;
};

// Bodies without an entry, such as static ones or those with undamped springs only, use their
// present velocity.
Motion motion_of(const b2Body* body, const SpringVelocityMemory& memory) {
    auto it = memory.find(body);
    if (it == memory.end()) {
        return {body->GetLinearVelocity(), body->GetAngularVelocity()};
    }
    return {it->second.first, it->second.second};
}

b2Vec2 point_velocity(const b2Body* body, const Motion& m, b2Vec2 point) {
    return m.v + b2Cross(m.w, point - body->GetWorldCenter());
}

} // namespace

void apply_spring_forces(std::vector<SpringElement>& springs, SpringVelocityMemory& memory) {
    // Box2D's velocity runs half a step behind the positions; the damping term uses the velocity
    // extrapolated by half the last change, which keeps a stiff damper from overshooting.
    SpringVelocityMemory next;
    for (const SpringElement& s : springs) {
        if (!(s.damping > 0)) {
            continue;
        }
        for (const b2Body* body : {s.a, s.b}) {
            // A body shared by several dampers is entered once, so they all see the same velocity.
            if (body->GetType() != b2_dynamicBody || next.contains(body)) {
                continue;
            }
            const b2Vec2 v = body->GetLinearVelocity();
            const float w = body->GetAngularVelocity();
            auto old = memory.find(body);
            if (old == memory.end()) {
                next.emplace(body, std::pair{v, w});
            } else {
                next.emplace(body, std::pair{v + 0.5f * (v - old->second.first),
                                             w + 0.5f * (w - old->second.second)});
            }
        }
    }
    for (SpringElement& s : springs) {
        // Reset first, so that a spring skipped for its tiny length does not keep an old reading.
        s.last_force = 0;
        const b2Vec2 pa = s.a->GetWorldPoint(s.local_anchor_a);
        const b2Vec2 pb = s.b->GetWorldPoint(s.local_anchor_b);
        const b2Vec2 d = pb - pa;
        const float length = d.Length();
        if (length <= min_spring_length) {
            continue;
        }
        const b2Vec2 u = (1 / length) * d;
        const b2Vec2 va = point_velocity(s.a, motion_of(s.a, next), pa);
        const b2Vec2 vb = point_velocity(s.b, motion_of(s.b, next), pb);
        // Positive f pulls the ends together. With stiffness 100, rest length 1 and length 0.9 at
        // rest, f = -10 and the ends are pushed apart.
        float f = s.stiffness * (length - s.rest_length) + s.damping * b2Dot(u, vb - va);
        if (s.push_only) {
            // The damping term can make f positive even under compression; the clamp stops a
            // separator from pulling.
            f = length < s.rest_length ? std::min(f, 0.0f) : 0.0f;
        }
        s.last_force = f;
        // Applying a force wakes the body, so a zero force is left out to let it sleep.
        if (f == 0) {
            continue;
        }
        s.a->ApplyForce(f * u, pa, true);
        s.b->ApplyForce(-f * u, pb, true);
    }
    memory.swap(next);
}

void apply_torsion_springs(std::vector<TorsionSpring>& springs) {
    for (TorsionSpring& t : springs) {
        const float tau = -t.stiffness * ((t.a->GetAngle() - t.b->GetAngle()) - t.rest_angle) -
                          t.damping * (t.a->GetAngularVelocity() - t.b->GetAngularVelocity());
        t.last_torque = tau;
        // As with the linear springs, no torque means no waking.
        if (tau != 0) {
            t.a->ApplyTorque(tau, true);
            t.b->ApplyTorque(-tau, true);
        }
    }
}

} // namespace vt
