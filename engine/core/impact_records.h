#pragma once

// Every collision of a moving body, placed in time between the sub-steps and completed with the
// velocity after it: the last impact of each body, kept beside the world in internal units.

#include <box2d/box2d.h>

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace vt {

struct ImpactEvent;
struct InternalUnits;
struct PhysicsSnapshot;
struct WorldRecords;

/// A body's latest impact, internal units.
struct BodyImpact {
    double time = 0;                      ///< run time of the impact
    float speed = 0;                      ///< relative normal speed at the impact, ≥ 0
    std::size_t other = 0;                ///< document index of the body it hit
    b2Vec2 velocity_before;               ///< the body's velocity at the impact time
    std::optional<b2Vec2> velocity_after; ///< after the sub-step following the impact's
};

/// The impact bookkeeping of one world.
struct ImpactLog {
    std::map<std::size_t, BodyImpact> latest;  ///< body index to its last impact
    std::map<std::size_t, int> awaiting_after; ///< body index to completions still owed
    std::vector<float> pre_step_angular;       ///< per body, rad/time before the last world step
};

/// Where an impact lies in time: the offset τ from the moment its contact began, and the
/// relative normal speed then.
struct ImpactPlacement {
    double offset = 0; ///< τ, time
    double speed = 0;  ///< |v + a·τ|, length/time
};

/// Solves separation + v·τ + a·τ²/2 = 0 by Newton's method from τ = −separation/v (at most
/// three iterations, stopping once |v + a·τ| ≤ 1e-9) and clamps τ to [−2h, h]. `v` is the
/// relative normal velocity (negative when approaching), `a` the relative normal acceleration.
ImpactPlacement place_impact(double separation, double v, double a, double h);

/// The acceleration of body `index` known at the start of a sub-step: gravity times its gravity
/// scale plus the engine's own forces of the sub-step at its centre over its mass (internal
/// units). Zero for a body that is not dynamic; contact and connection forces are not included.
b2Vec2 known_acceleration(const WorldRecords& w, std::size_t index);

/// Notes each body's angular velocity before the world step, for the velocity at a contact.
void note_step_start(WorldRecords& w);

/// Gives every pending record the velocity its body has now, one sub-step after the impact.
void complete_impacts(WorldRecords& w);

/// Turns the contact events of the sub-step that began at `t0` into impact records of their
/// moving bodies. Events of bodies the world does not know, and events whose bodies no longer
/// approach each other, are dropped.
void record_impacts(WorldRecords& w, std::span<const ImpactEvent> events, double t0);

/// Writes each body's last impact into the frame, in the document's units.
void write_last_impacts(const WorldRecords& w, const InternalUnits& units, PhysicsSnapshot& snap);

} // namespace vt
