#pragma once

#include "core/body_trace.h"
#include "core/physics_snapshot.h"
#include "document/scene_model.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vt {

/// The mechanical energy of a whole frame, J, split by where it is stored.
struct EnergySplit {
    double kinetic = 0;       ///< ½·m·|v|² + ½·I·ω² over the dynamic bodies
    double gravitational = 0; ///< −m·s·(g·(c − (0, y0))) over the dynamic bodies
    double elastic = 0;       ///< springs, separators, torsion springs and stiff slots
    double interaction = 0;   ///< pairs of charges, and universal gravitation when it is on

    double total() const { return kinetic + gravitational + elastic + interaction; }
};

/// The energy of `snapshot`, a frame of `scene`. Bodies removed from the run and broken
/// connections store none; a body's height of zero energy is its `potentialZeroY`, else 0.
EnergySplit scene_energy(const doc::SceneModel& scene, const PhysicsSnapshot& snapshot);

/// The straight line a body oscillates along when it hangs only on springs to static bodies.
struct OscillationLine {
    doc::Vector2 axis;              ///< unit vector u, its larger component positive
    double stiffness = 0;           ///< N/m, D = Σ k
    double unweighted_rest = 0;     ///< m along u, where the springs alone hold the body's origin
    double gravity_along = 0;       ///< m/s², the body's gravity (with its scale) along u
    double scene_gravity_along = 0; ///< m/s², the scene's gravity along u
    double damping = 0;             ///< kg/s, springs, air drag and linear damping together
};

/// The line of body `index` of `scene`, or empty when the body is not dynamic with positive mass,
/// has a connection that is not a spring to a static body, or its springs have no stiffness.
std::optional<OscillationLine> oscillation_line(const doc::SceneModel& scene, std::size_t index);

/// The latest sample recorded under an id, or null when there is none.
using LatestSample = std::function<const BodyTraceSample*(const doc::UniqueID&)>;

/// A sample of one recorded frame and the id of the body or point it belongs to (pointing into the
/// snapshot or the document it was made from).
struct FrameSample {
    const doc::UniqueID* id;
    BodyTraceSample sample;
};

/// The samples one recorded frame adds to the traces: one per body of the frame that is still in
/// the run and one per marked point on such a body. A dynamic body at rest (speed and angular
/// speed below 0.001) whose latest sample is less than 1/30 s old gets none, so a resting body's
/// samples are at least 1/30 s apart.
std::vector<FrameSample> frame_samples(const doc::SceneModel& scene,
                                       const PhysicsSnapshot& snapshot, const LatestSample& latest);

} // namespace vt
