#include "core/field_forces.h"

#include "core/extra_forces.h"
#include "core/shape_geometry.h"
#include "core/world_records.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace vt {

namespace {

// Internal force (or energy) units per newton (or joule).
double force_from_si(const InternalUnits& u) {
    return u.time_s * u.time_s / (u.mass_kg * u.length_m);
}

double energy_from_si(const InternalUnits& u) {
    return u.time_s * u.time_s / (u.mass_kg * u.length_m * u.length_m);
}

FieldPair pair_of(const FieldBody& on, const FieldBody& from, const InternalUnits& u) {
    const b2Vec2 a = on.handle->GetWorldCenter();
    const b2Vec2 b = from.handle->GetWorldCenter();
    const double L = u.length_m;
    return {(static_cast<double>(a.x) - b.x) * L, (static_cast<double>(a.y) - b.y) * L,
            field_softening * L * L};
}

// A wire as the force law reads it: its length counts 1 m when absent and 0 when negative.
WireAt wire_at(const FieldBody& f, const InternalUnits& u) {
    const b2Vec2 c = f.handle->GetWorldCenter();
    const double length = f.wire->length.value_or(1.0);
    return {{c.x * u.length_m, c.y * u.length_m}, f.wire->current, std::max(length, 0.0)};
}

// The factor (1 − e^−x)/x that keeps a braking force of strength x = k·h/m (k its size per
// unit of speed) from turning the motion over within one sub-step: the speed then falls as it
// would under the drag's own exponential decay.
double braking_limit(double x) {
    return x > 0.5 ? (1 - std::exp(-x)) / x : 1.0;
}

struct Braking {
    PlaneVector force; ///< N
    double torque = 0; ///< N·m
};

// The induced force and torque on a conductor, limited like a strong drag: a conductor of
// almost no resistance would otherwise be thrown back and forth across a field's edge.
Braking limited_braking(const FieldBody& on, const InternalUnits& u, PlaneVector v, double step_s) {
    const InductionState& s = on.induction;
    Braking out{s.force, s.torque};
    const b2Body* body = on.handle;
    const double mass = body->GetMass() * u.mass_kg;
    const double speed = std::hypot(v.x, v.y);
    if (mass > 0 && speed > 1e-12) {
        const double f = braking_limit(std::hypot(s.force.x, s.force.y) / speed * step_s / mass);
        out.force = {s.force.x * f, s.force.y * f};
    }
    const double inertia =
        (body->GetInertia() - body->GetMass() * body->GetLocalCenter().LengthSquared()) *
        u.mass_kg * u.length_m * u.length_m;
    const double omega = body->GetAngularVelocity() / u.time_s;
    if (inertia > 0 && std::fabs(omega) > 1e-12) {
        out.torque *= braking_limit(std::fabs(s.torque / omega) * step_s / inertia);
    }
    return out;
}

double gravitational_constant_of(const WorldRecords& w) {
    const doc::WorldSettings& s = w.scene.world_settings;
    return s.universal_gravitation ? s.gravitational_constant : 0.0;
}

} // namespace

b2Vec2 pair_field_force(const FieldPair& pair, double q, double m, double q_other, double m_other,
                        double gravitational_constant) {
    const bool coulomb = q != 0 && q_other != 0;
    const bool gravitation = gravitational_constant != 0 && m > 0 && m_other > 0;
    if (!coulomb && !gravitation) {
        return {0, 0};
    }
    const double r2 = pair.dx * pair.dx + pair.dy * pair.dy + pair.softening;
    const double inverse_r3 = 1 / (r2 * std::sqrt(r2));
    // Positive pushes the body away from the other one.
    double strength = 0;
    if (coulomb) {
        strength += coulomb_constant * q * q_other * inverse_r3;
    }
    if (gravitation) {
        strength -= gravitational_constant * m * m_other * inverse_r3;
    }
    return {static_cast<float>(strength * pair.dx), static_cast<float>(strength * pair.dy)};
}

double gravitational_mass_of(const WorldRecords& w, std::size_t i, const InternalUnits& units) {
    const b2Body* body = w.bodies[i];
    const double mass = body->GetType() == b2_dynamicBody ? static_cast<double>(body->GetMass())
                                                          : mass_of(w.scene.bodies[i]);
    return std::isfinite(mass) ? std::max(mass, 0.0) * units.mass_kg : 0.0;
}

void apply_field_forces(WorldRecords& w, const InternalUnits& units) {
    const double G = gravitational_constant_of(w);
    const double to_internal = force_from_si(units);
    const double torque_to_internal = energy_from_si(units);
    const double metres = units.length_m;
    const double metres_per_second = units.length_m / units.time_s;
    const double step_s = w.step * units.time_s;
    const std::span<const doc::FieldRegion> regions = w.scene.field_regions;
    // Softening of the wires, 0.001 of the world's length unit.
    const double wire_softening = 0.001 * metres;

    std::vector<WireAt> wires;
    std::vector<const FieldBody*> wire_bodies;
    for (const FieldBody& f : w.field_bodies) {
        if (f.wire && f.wire->current != 0 && !f.is_probe && f.handle->IsEnabled()) {
            wires.push_back(wire_at(f, units));
            wire_bodies.push_back(&f);
        }
    }
    std::vector<WireAt> others;

    for (FieldBody& on : w.field_bodies) {
        // The mid-step estimate reads the field force of the last sub-step, so it comes first.
        const b2Vec2 mid = mid_step_velocity(w, on.body, true);
        w.last_forces.field[on.body].SetZero();
        on.induction = {};
        if (!on.handle->IsEnabled()) {
            continue;
        }
        const bool moving = on.is_dynamic && on.handle->GetType() == b2_dynamicBody;
        const b2Vec2 centre = on.handle->GetWorldCenter();
        const PlaneVector p{centre.x * metres, centre.y * metres};
        const PlaneVector v{mid.x * metres_per_second, mid.y * metres_per_second};
        // A conductor is braked by its induced current as by a drag, which can be far stronger
        // than any other force on it: an estimate that leaned on the last braking force would
        // swing between too much and too little, so induction reads the present velocity.
        const b2Vec2 now = on.handle->GetLinearVelocity();
        const PlaneVector v_now{now.x * metres_per_second, now.y * metres_per_second};
        if (on.conductor) {
            const ConductorMotion motion{p, on.handle->GetAngle(), v_now,
                                         on.handle->GetAngularVelocity() / units.time_s};
            on.induction = conductor_induction(*on.conductor, on.resistance, motion, regions);
            on.induction_heat +=
                on.induction.current * on.induction.current * on.resistance * step_s;
        }
        if (!moving) {
            continue;
        }
        double fx = 0;
        double fy = 0;
        for (const FieldBody& from : w.field_bodies) {
            if (&from == &on || from.is_probe || !from.handle->IsEnabled()) {
                continue;
            }
            const b2Vec2 f =
                pair_field_force(pair_of(on, from, units), on.charge, on.gravitational_mass,
                                 from.charge, from.gravitational_mass, G);
            fx += f.x;
            fy += f.y;
        }
        // Field regions, wires and induction, in newtons.
        PlaneVector si = region_force_on_charge(regions, on.charge, p, v);
        if (on.wire && on.wire->current != 0) {
            others.clear();
            for (std::size_t k = 0; k < wires.size(); ++k) {
                if (wire_bodies[k] != &on) {
                    others.push_back(wires[k]);
                }
            }
            const PlaneVector f = wire_force(wire_at(on, units), others, wire_softening);
            si.x += f.x;
            si.y += f.y;
        }
        const Braking braking = limited_braking(on, units, v_now, step_s);
        si.x += braking.force.x;
        si.y += braking.force.y;
        fx += si.x;
        fy += si.y;
        const b2Vec2 force(static_cast<float>(fx * to_internal),
                           static_cast<float>(fy * to_internal));
        if (std::isfinite(force.x) && std::isfinite(force.y) && (force.x != 0 || force.y != 0)) {
            on.handle->ApplyForceToCenter(force, true);
            w.last_forces.field[on.body] = force;
        }
        const auto torque = static_cast<float>(braking.torque * torque_to_internal);
        if (std::isfinite(torque) && torque != 0) {
            on.handle->ApplyTorque(torque, true);
        }
    }
}

double field_potential_energy(const WorldRecords& w, const InternalUnits& units) {
    const double G = gravitational_constant_of(w);
    double energy = 0;
    const std::vector<FieldBody>& bodies = w.field_bodies;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const FieldBody& a = bodies[i];
        if (!a.handle->IsEnabled()) {
            continue;
        }
        for (std::size_t j = i + 1; j < bodies.size(); ++j) {
            const FieldBody& b = bodies[j];
            if (!b.handle->IsEnabled() || (a.is_probe && b.is_probe)) {
                continue;
            }
            const FieldPair p = pair_of(a, b, units);
            const double r = std::sqrt(p.dx * p.dx + p.dy * p.dy + p.softening);
            if (a.charge != 0 && b.charge != 0) {
                energy += coulomb_constant * a.charge * b.charge / r;
            }
            if (G != 0 && a.gravitational_mass > 0 && b.gravitational_mass > 0) {
                energy -= G * a.gravitational_mass * b.gravitational_mass / r;
            }
        }
    }
    return energy * energy_from_si(units);
}

} // namespace vt
