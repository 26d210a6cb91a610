#pragma once

#include "document/values.h"

#include <optional>

namespace vt {

/// Motion along an oscillation line: displacement and the constants of the oscillator.
struct OscillationState {
    double x = 0;         ///< m, displacement from equilibrium along the line
    double v = 0;         ///< m/s, velocity along the line
    double stiffness = 0; ///< N/m, total restoring constant D
    double mass = 0;      ///< kg, oscillating mass
    double damping = 0;   ///< kg/s, linear damping coefficient b
};

/// What the run records of one body (or marked point) at one recorded frame; graphs, meters and
/// grading read their quantities from these. Positions and vectors are single precision,
/// energies and times double.
struct BodyTraceSample {
    double t = 0;                      ///< s
    doc::Vector2 position;             ///< m, the body's origin
    double angle = 0;                  ///< rad
    doc::Vector2 velocity;             ///< m/s
    doc::Vector2 acceleration;         ///< m/s², zero for bodies that are not dynamic
    doc::Vector2 force;                ///< N, mass × acceleration
    double kinetic_energy = 0;         ///< J
    double potential_energy = 0;       ///< J
    double total_energy = 0;           ///< J
    double scene_kinetic_energy = 0;   ///< J
    double scene_potential_energy = 0; ///< J
    double emf = 0;                    ///< V
    double current = 0;                ///< A
    double joule_heat = 0;             ///< J
    double orbital_distance = 0;       ///< m
    double areal_velocity = 0;         ///< m²/s
    double angular_velocity = 0;       ///< rad/s
    double angular_momentum = 0;       ///< kg·m²/s, spin I·ω
    double momentum = 0;               ///< kg·m/s, m·|v|
    doc::Vector2 scene_momentum;       ///< kg·m/s
    double normal_force = 0;           ///< N
    double friction = 0;               ///< N
    std::optional<OscillationState> oscillation;
    double torque_at_origin = 0;           ///< N·m
    double angular_momentum_at_origin = 0; ///< kg·m²/s
    doc::Vector2 linear_momentum;          ///< kg·m/s
};

} // namespace vt
