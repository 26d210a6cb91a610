#pragma once

// The stop-at-impact test in the world: a run whose stop condition turns true through a
// collision stops at the moment of the impact, with the colliding bodies moved back to where
// they were then, not at the end of the sub-step.

#include "core/stop_placement.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace vt {

struct WorldRecords;

/// A moving body as it stood before a sub-step, with its impact record then.
struct CapturedBody {
    std::size_t body = 0;              ///< document index
    CapturedMotion motion;             ///< centre of mass, angle, velocities, known acceleration
    std::optional<double> impact_time; ///< its last impact before the step, if any
};

/// Every moving body before the sub-step that starts at `t0`.
struct StopCapture {
    double t0 = 0; ///< internal time
    std::vector<CapturedBody> bodies;
};

/// A body exactly as the world holds it.
struct HeldState {
    b2Vec2 position; ///< origin, length
    float angle = 0; ///< rad
    b2Vec2 velocity; ///< length/time
    float angular_velocity = 0;
};

/// What the test changed: the bodies it moved back with their states after the step, and the
/// time it moved the run to.
struct MovedBack {
    std::vector<std::size_t> bodies; ///< document indices
    std::vector<HeldState> after;    ///< the post-step state of each, in the same order
    double time = 0;                 ///< internal time of the impact the run stands at
};

/// Captures every enabled moving body of the world before the sub-step that starts at `t0`.
StopCapture capture_moving_bodies(const WorldRecords& w, double t0);

/// Runs the world's collision pass on the state the sub-step left. Box2D begins a contact only
/// in the pass at the start of the following step, one sub-step after the bodies met; while the
/// test waits for a collision, the contacts that began in this sub-step are found now (the next
/// step's pass finds them already begun).
void find_contacts_begun(WorldRecords& w);

/// Moves the captured bodies with an impact new in this sub-step back along their captured
/// motion to the earliest such impact, and `physics_time` with them. Nothing when no captured
/// body has a new impact (nothing is changed then).
std::optional<MovedBack> move_back_to_impact(WorldRecords& w, const StopCapture& capture,
                                             double& physics_time);

/// Puts the bodies back where the step left them and the time at the step's end.
void undo_move_back(WorldRecords& w, const MovedBack& moved, double step_end, double& physics_time);

/// The run stops at the moved-back state: the accurate integrator must not overwrite it and
/// restarts those bodies from the world, and the springs forget the velocities of the step.
void keep_move_back(WorldRecords& w, const MovedBack& moved);

} // namespace vt
