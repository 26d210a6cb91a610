#pragma once

// Forces between the bodies of the fields: charges by Coulomb's law and masses by universal
// gravitation, worked out in SI units from the internal ones.

#include "core/unit_conversion.h"

#include <box2d/box2d.h>

#include <cstddef>

namespace vt {

struct WorldRecords;
struct FieldBody;

/// k of Coulomb's law, N·m²/C².
inline constexpr double coulomb_constant = 8987551792.3;

/// ε², internal length units squared, added to a pair's squared distance so that touching bodies
/// feel a finite force. It is measured in the world's own units, as the wires' softening is, so
/// that an atomic scene (1e-10 m to the unit) keeps its Coulomb forces instead of having them
/// smoothed away by a softening a hundred thousand times the size of its atoms.
inline constexpr double field_softening = 1e-6;

/// A pair of field bodies as the laws read them, SI: positions in metres.
struct FieldPair {
    double dx = 0;        ///< m, x of the body acted on less x of the other
    double dy = 0;        ///< m
    double softening = 0; ///< m², ε² in metres
};

/// The force on a body of charge `q` (C) and gravitational mass `m` (kg) from one of charge
/// `q_other` and mass `m_other`, N: repulsion k·q·q'·d/(|d|² + ε²)^(3/2) between charges (when
/// both are non-zero) and attraction G·m·m'·d/(|d|² + ε²)^(3/2) between masses (when both are
/// positive and G is not 0).
b2Vec2 pair_field_force(const FieldPair& pair, double q, double m, double q_other, double m_other,
                        double gravitational_constant);

/// The mass a body attracts with under universal gravitation, kg: a moving body's own mass; a
/// fixed one, which Box2D gives no mass, density × area.
double gravitational_mass_of(const WorldRecords& world, std::size_t body,
                             const InternalUnits& units);

/// Applies to every moving field body the sum of the pair forces from the other field bodies
/// (probes make none), the force of the field regions on its charge moving with its mid-step
/// velocity, the force of the other wires on its wire and the braking force of the current
/// induced in it, at its centre of mass, with the induced torque; records the force as the
/// body's last field force. The induction of every conductor, moving or not, is worked out and
/// kept with its Joule heat.
void apply_field_forces(WorldRecords& world, const InternalUnits& units);

/// The energy stored between the field bodies, internal units: k·q·q'/√(|d|² + ε²) −
/// G·m·m'/√(|d|² + ε²) over each pair in which at least one body is not a probe.
double field_potential_energy(const WorldRecords& world, const InternalUnits& units);

} // namespace vt
