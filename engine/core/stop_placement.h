#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace vt {

/// A body's motion captured before a sub-step, with its acceleration from the forces known at
/// the start (gravity and the engine's own forces; contacts and connections not included).
struct CapturedMotion {
    double x = 0;                ///< length, position
    double y = 0;                ///< length
    double angle = 0;            ///< rad
    double vx = 0;               ///< length/time
    double vy = 0;               ///< length/time
    double angular_velocity = 0; ///< rad/time
    double ax = 0;               ///< length/time²
    double ay = 0;               ///< length/time²
};

/// A body's position, angle and velocities at a moment inside the sub-step.
struct PlacedMotion {
    double x = 0;                ///< length
    double y = 0;                ///< length
    double angle = 0;            ///< rad
    double vx = 0;               ///< length/time
    double vy = 0;               ///< length/time
    double angular_velocity = 0; ///< rad/time
};

/// How far into a sub-step of h that began at t0 an impact at `impact_time` lies:
/// min(h, impact_time − t0), and 0 when that is not positive (or not a number).
double impact_offset(double impact_time, double t0, double h);

/// The captured motion carried τ into a sub-step of h, the way the world's integrator moves a
/// body (its velocity half a step behind): x₀ + τ·(v₀ + a·h/2) + a·τ²/2, v₀ + a·τ, θ₀ + ω₀·τ, ω₀.
PlacedMotion place_at_offset(const CapturedMotion& start, double tau, double h);

/// A captured body's impact record before and after the sub-step (times in time units).
struct ImpactChange {
    std::optional<double> time_before; ///< none: the body had no impact before the step
    std::optional<double> time_after;  ///< none: it has none now
};

/// The bodies whose impact is new in this sub-step, and the earliest of them.
struct NewImpacts {
    std::vector<std::size_t> bodies; ///< indices into the changes, in their order
    std::size_t earliest = 0;        ///< index of the earliest impact, the first one on a tie
    double earliest_time = 0;        ///< its time
};

/// Finds the new impacts among `changes`, given in the document's order of the bodies. An
/// impact is new when its time differs from the one before (or there was none); a time that is
/// not finite is no impact. None when no body has a new impact.
std::optional<NewImpacts> find_new_impacts(std::span<const ImpactChange> changes);

} // namespace vt
