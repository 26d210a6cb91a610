#pragma once

// Kepler orbits under universal gravitation: which body each body circles, and the elements of
// the conic it is on, read from one frame.

#include "core/physics_snapshot.h"
#include "document/scene_model.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vt {

/// The two-body elements of a body relative to its attractor.
struct OrbitElements {
    double mu = 0;                         ///< m³/s², G·(m + M)
    double distance = 0;                   ///< m, |r|
    double speed = 0;                      ///< m/s, |v| relative to the attractor
    double eccentricity = 0;               ///< |e|
    std::optional<double> semi_major_axis; ///< m, only for a bound orbit (energy < 0)
    double periapsis_angle = 0;            ///< rad, direction of e (of r on a circle)
    double angular_momentum = 0;           ///< m²/s, r × v per unit mass
    double energy = 0;                     ///< J/kg, |v|²/2 − μ/|r|

    /// Whether the body is on a closed orbit: bound and an ellipse.
    bool closed() const { return energy < 0 && eccentricity < 1; }

    /// The period of a closed orbit, s: 2π·√(a³/μ).
    std::optional<double> period() const;
};

/// The elements of a body at (rx, ry) moving with (vx, vy) relative to a centre of parameter
/// `mu`.
OrbitElements orbit_elements(double mu, double rx, double ry, double vx, double vy);

/// A body that circles another in a frame.
struct AttractedBody {
    std::size_t attractor = 0; ///< index of the attracting body in the document
    Vector2 focus;             ///< m, the attractor's centre of mass
    OrbitElements elements;
};

/// For each body of `scene`, in document order, what it circles in `frame`: a dynamic body of
/// the frame has an attractor when universal gravitation is on and the most massive other body
/// of the frame (mass = density × area) is at least ten times heavier. A probe counts as
/// massless. A non-dynamic attractor is at rest.
std::vector<std::optional<AttractedBody>> attracted_bodies(const doc::SceneModel& scene,
                                                           const PhysicsSnapshot& frame);

} // namespace vt
