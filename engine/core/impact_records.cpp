/*
 * Turns contact events into dated impact records, one latest record for each moving body.
 * note_step_start saves the spins before the world step; record_impacts then combines them with
 * the saved velocities and centres to find when the surfaces met and how fast. The velocity after
 * an impact is known one sub-step later, so complete_impacts has to run before record_impacts adds
 * the events of its own sub-step. write_last_impacts copies the records into a frame and converts
 * their units.
 */
#include "core/impact_records.h"

#include "core/contact_rules.h"
#include "core/extra_forces.h"
#include "core/physics_snapshot.h"
#include "core/unit_conversion.h"
#include "core/world_records.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// Newton's method converges in two or three steps from the constant-velocity guess; the bound
// keeps a nearly grazing contact from wandering.
constexpr int max_newton_steps = 3;
// Below this rate of closing the quadratic has (nearly) a double root and τ stays where it is.
constexpr double flat_closing = 1e-9;

} // namespace

ImpactPlacement place_impact(double separation, double v, double a, double h) {
    // With a separation of 0.002, v = -1 and a = -9.81 the guess is 0.002, and the first Newton
    // step moves it to about 0.0019808. An overlap, a negative separation, gives a negative τ: the
    // surfaces met before the event.
    double tau = -separation / v;
    for (int i = 0; i < max_newton_steps; ++i) {
        const double closing = v + a * tau;
        if (std::fabs(closing) <= flat_closing) {
            break;
        }
        tau -= (separation + v * tau + 0.5 * a * tau * tau) / closing;
    }
    // A zero v makes the guess infinite or NaN. This must be caught before the clamp, which would
    // let NaN through.
    if (!std::isfinite(tau)) {
        tau = 0;
    }
    // The speed is taken after the clamp, so it belongs to the time returned even when the root
    // lies outside the range.
    tau = std::clamp(tau, -2 * h, h);
    return {tau, std::fabs(v + a * tau)};
}

b2Vec2 known_acceleration(const WorldRecords& w, std::size_t index) {
    const b2Body* body = w.bodies[index];
    if (body->GetType() != b2_dynamicBody) {
        return b2Vec2(0, 0);
    }
    b2Vec2 a = body->GetGravityScale() * w.world->GetGravity();
    const float mass = body->GetMass();
    if (mass > 0) {
        a += (1 / mass) * known_engine_force(w, index);
    }
    return a;
}

// Must run before the world step, since the solver overwrites the angular velocities.
void note_step_start(WorldRecords& w) {
    w.impacts.pre_step_angular.resize(w.bodies.size());
    for (std::size_t i = 0; i < w.bodies.size(); ++i) {
        w.impacts.pre_step_angular[i] = w.bodies[i]->GetAngularVelocity();
    }
}

void complete_impacts(WorldRecords& w) {
    for (const auto& [index, owed] : w.impacts.awaiting_after) {
        auto it = w.impacts.latest.find(index);
        if (it != w.impacts.latest.end()) {
            it->second.velocity_after = w.bodies[index]->GetLinearVelocity();
        }
    }
    // Clearing the list keeps later sub-steps from overwriting a velocity already filled in, and
    // makes a count above zero in record_impacts mean an impact of the current sub-step.
    w.impacts.awaiting_after.clear();
}

void record_impacts(WorldRecords& w, std::span<const ImpactEvent> events, double t0) {
    const double h = w.step;
    const std::size_t n = w.bodies.size();
    const auto& start = w.rules->step_start();
    // All three arrays must match the present body count; otherwise every event is dropped rather
    // than read from missing or outdated entries.
    const bool noted = w.pre_step_velocities.size() == n &&
                       w.impacts.pre_step_angular.size() == n && start.size() == n;
    for (const ImpactEvent& e : events) {
        if (!noted || e.body_a >= n || e.body_b >= n) {
            continue;
        }
        // The event stands at the moment its contact began; each body's velocity there is its
        // velocity before the step carried on by what is known to accelerate it.
        const double since_start = e.time_fraction * h;
        const auto at = static_cast<float>(since_start);
        const b2Vec2 accel_a = known_acceleration(w, e.body_a);
        const b2Vec2 accel_b = known_acceleration(w, e.body_b);
        // Velocity of the body's material point at the contact: its centre's velocity plus spin
        // times the arm from the centre, so a spinning body can hit with a point faster than its
        // centre.
        auto point_velocity = [&](std::size_t i, b2Vec2 accel) {
            const b2Vec2 v = w.pre_step_velocities[i] + at * accel;
            const b2Vec2 centre = start[i].first + at * w.pre_step_velocities[i];
            return v + b2Cross(w.impacts.pre_step_angular[i], e.point - centre);
        };
        const b2Vec2 rel = point_velocity(e.body_b, accel_b) - point_velocity(e.body_a, accel_a);
        const double v = b2Dot(rel, e.normal);
        const double a = b2Dot(accel_b - accel_a, e.normal);
        // Written as a negation so that NaN is dropped too. It also guarantees place_impact a
        // nonzero v to divide by.
        if (!(v < 0)) {
            continue;
        }
        const ImpactPlacement placed = place_impact(e.separation, v, a, h);
        // The offset may reach back two sub-steps, so the impact can be dated before t0.
        const double time = t0 + since_start + placed.offset;
        const auto to_impact = static_cast<float>(since_start + placed.offset);
        const std::pair<std::size_t, std::size_t> sides[2] = {{e.body_a, e.body_b},
                                                              {e.body_b, e.body_a}};
        for (const auto& [self, other] : sides) {
            if (w.bodies[self]->GetType() != b2_dynamicBody) {
                continue;
            }
            auto& owed = w.impacts.awaiting_after[self];
            auto it = w.impacts.latest.find(self);
            // Of two impacts in one sub-step the later one is the body's last.
            if (owed > 0 && it != w.impacts.latest.end() && it->second.time > time) {
                ++owed;
                continue;
            }
            const b2Vec2 accel = self == e.body_a ? accel_a : accel_b;
            w.impacts.latest[self] = {time, static_cast<float>(placed.speed), other,
                                      w.pre_step_velocities[self] + to_impact * accel,
                                      std::nullopt};
            ++owed;
        }
    }
}

void write_last_impacts(const WorldRecords& w, const InternalUnits& units, PhysicsSnapshot& snap) {
    // Factor for velocities: with length_m 0.01 and time_s 0.1 it is 0.1, so an internal speed of
    // 40 is written as 4.
    const double speed = units.length_m / units.time_s;
    auto to_doc = [speed](b2Vec2 v) {
        return Vector2{static_cast<float>(v.x * speed), static_cast<float>(v.y * speed)};
    };
    for (const auto& [index, impact] : w.impacts.latest) {
        if (index >= snap.bodies.size() || impact.other >= w.scene.bodies.size()) {
            continue;
        }
        ImpactRecord r;
        r.time = impact.time * units.time_s;
        r.speed = static_cast<float>(impact.speed * speed);
        r.other_body = w.scene.bodies[impact.other].id;
        r.velocity_before = to_doc(impact.velocity_before);
        // Stays empty in a frame that ends before the sub-step after the impact has run.
        if (impact.velocity_after) {
            r.velocity_after = to_doc(*impact.velocity_after);
        }
        snap.bodies[index].last_impact = std::move(r);
    }
}

} // namespace vt
