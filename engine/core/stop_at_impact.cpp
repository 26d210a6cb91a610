/*
 * Takes bodies that hit something during a step back to the moment of the earliest new impact.
 * capture_moving_bodies runs before the step and notes motion, acceleration and last impact time;
 * move_back_to_impact runs after it, compares impact times and moves the bodies concerned. The
 * caller then either restores the end of the step with undo_move_back or settles on the earlier
 * moment with keep_move_back. MovedBack carries what both of these need.
 */
#include "core/stop_at_impact.h"

#include "core/impact_records.h"
#include "core/world_records.h"

namespace vt {

namespace {

PlacedMotion motion_of(const b2Body* body) {
    const b2Vec2 c = body->GetWorldCenter();
    const b2Vec2 v = body->GetLinearVelocity();
    return {c.x, c.y, body->GetAngle(), v.x, v.y, body->GetAngularVelocity()};
}

// Holds the body's origin, not its centre of mass, so that undoing can hand the same values
// straight back to SetTransform without rounding.
HeldState held_state(const b2Body* body) {
    return {body->GetPosition(), body->GetAngle(), body->GetLinearVelocity(),
            body->GetAngularVelocity()};
}

// Places a body by its centre of mass, which is what the captured motion follows.
void set_motion(b2Body* body, const PlacedMotion& m) {
    const auto angle = static_cast<float>(m.angle);
    const b2Vec2 centre(static_cast<float>(m.x), static_cast<float>(m.y));
    // SetTransform wants the origin, so the centre of mass, turned to the new angle, is
    // subtracted.
    const b2Vec2 origin = centre - b2Mul(b2Rot(angle), body->GetLocalCenter());
    body->SetTransform(origin, angle);
    body->SetLinearVelocity(b2Vec2(static_cast<float>(m.vx), static_cast<float>(m.vy)));
    body->SetAngularVelocity(static_cast<float>(m.angular_velocity));
}

} // namespace

StopCapture capture_moving_bodies(const WorldRecords& w, double t0) {
    StopCapture capture;
    capture.t0 = t0;
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        const b2Body* body = w.bodies[i];
        // Static, kinematic and disabled bodies are left out and so can never be moved back.
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) {
            continue;
        }
        const PlacedMotion now = motion_of(body);
        const b2Vec2 a = known_acceleration(w, i);
        CapturedBody c;
        c.body = i;
        c.motion = {now.x, now.y, now.angle, now.vx, now.vy, now.angular_velocity, a.x, a.y};
        // The time of the impact known before the step is what lets a later one be recognised as
        // new.
        if (auto it = w.impacts.latest.find(i); it != w.impacts.latest.end()) {
            c.impact_time = it->second.time;
        }
        capture.bodies.push_back(c);
    }
    return capture;
}

void find_contacts_begun(WorldRecords& w) {
    // The world offers its contact manager only for reading, but the manager is its own
    // mutable member, and its pass is what Step itself runs first.
    const_cast<b2ContactManager&>(w.world->GetContactManager()).Collide();
}

std::optional<MovedBack> move_back_to_impact(WorldRecords& w, const StopCapture& capture,
                                             double& physics_time) {
    // Entry k belongs to capture.bodies[k]; the indices found below rely on this order.
    std::vector<ImpactChange> changes;
    changes.reserve(capture.bodies.size());
    for (const CapturedBody& c : capture.bodies) {
        ImpactChange change{c.impact_time, std::nullopt};
        if (auto it = w.impacts.latest.find(c.body); it != w.impacts.latest.end()) {
            change.time_after = it->second.time;
        }
        changes.push_back(change);
    }
    // Without a new impact neither the bodies nor physics_time are touched.
    const std::optional<NewImpacts> found = find_new_impacts(changes);
    if (!found) {
        return std::nullopt;
    }
    const double h = w.step;
    // An offset from the start of the step: with t0 = 2 and tau = 0.003 the clock is set to 2.003.
    const double tau = impact_offset(found->earliest_time, capture.t0, h);
    MovedBack moved;
    moved.time = capture.t0 + tau;
    // Only the bodies found here go back; the others stay where the step left them.
    for (std::size_t k : found->bodies) {
        const CapturedBody& c = capture.bodies[k];
        b2Body* body = w.bodies[c.body];
        moved.bodies.push_back(c.body);
        // Saved before set_motion overwrites it.
        moved.after.push_back(held_state(body));
        set_motion(body, place_at_offset(c.motion, tau, h));
    }
    physics_time = moved.time;
    return moved;
}

void undo_move_back(WorldRecords& w, const MovedBack& moved, double step_end,
                    double& physics_time) {
    // moved.after runs parallel to moved.bodies.
    for (std::size_t k = 0; k < moved.bodies.size(); ++k) {
        b2Body* body = w.bodies[moved.bodies[k]];
        const HeldState& s = moved.after[k];
        body->SetTransform(s.position, s.angle);
        body->SetLinearVelocity(s.velocity);
        body->SetAngularVelocity(s.angular_velocity);
    }
    physics_time = step_end;
}

void keep_move_back(WorldRecords& w, const MovedBack& moved) {
    for (std::size_t body : moved.bodies) {
        w.moved_back.insert(body);
        w.kicked_bodies.insert(body);
    }
    // The velocities remembered for damping no longer fit bodies that were put back; with the
    // memory empty, the next spring pass starts from their present velocities.
    w.spring_memory.clear();
}

} // namespace vt
