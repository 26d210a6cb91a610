#include "core/field_forces.h"

#include "core/extra_forces.h"
#include "core/shape_geometry.h"
#include "core/world_records.h"

#include <algorithm>
#include <cmath>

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

b2Vec2 fields_laboratory_force(const WorldRecords&, const FieldBody&, b2Vec2) {
    return {0, 0};
}

void apply_field_forces(WorldRecords& w, const InternalUnits& units) {
    const double G = gravitational_constant_of(w);
    const double to_internal = force_from_si(units);
    for (const FieldBody& on : w.field_bodies) {
        w.last_forces.field[on.body].SetZero();
        if (!on.is_dynamic || !on.handle->IsEnabled() || on.handle->GetType() != b2_dynamicBody) {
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
        b2Vec2 force(static_cast<float>(fx * to_internal), static_cast<float>(fy * to_internal));
        force += fields_laboratory_force(w, on, mid_step_velocity(w, on.body, true));
        if (force.x != 0 || force.y != 0) {
            on.handle->ApplyForceToCenter(force, true);
        }
        w.last_forces.field[on.body] = force;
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
