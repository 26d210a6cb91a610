/*
 * Turns one frame of positions and velocities into two-body orbits. The bodies present in both
 * frame and document are gathered with their masses, and the two heaviest are picked out, which is
 * enough to give each body its heaviest partner. Each pair that passes the mass test is reduced to
 * a relative position and velocity, from which the conic follows directly, with no history of
 * earlier frames.
 */
#include "core/orbit_elements.h"

#include "core/shape_geometry.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <unordered_map>

namespace vt {

namespace {

// An eccentricity vector shorter than this has no direction: the orbit is a circle.
constexpr double round_orbit = 1e-9;
// The attractor must outweigh the body by this much for the two-body picture to hold.
constexpr double heavier_by = 10;

} // namespace

std::optional<double> OrbitElements::period() const {
    // Written as `!(mu > 0)` so that NaN is turned away too. With mu = 4 and a = 2 the period is
    // 2π·√(8/4), about 8.89 s.
    if (!closed() || !semi_major_axis || !(mu > 0)) {
        return std::nullopt;
    }
    const double a = *semi_major_axis;
    return 2 * std::numbers::pi * std::sqrt(a * a * a / mu);
}

OrbitElements orbit_elements(double mu, double rx, double ry, double vx, double vy) {
    OrbitElements o;
    o.mu = mu;
    o.distance = std::hypot(rx, ry);
    o.speed = std::hypot(vx, vy);
    // Positive for counter-clockwise motion, negative for clockwise.
    o.angular_momentum = rx * vy - ry * vx;
    // With no pull, or with the body right at the centre, the formulas below would divide by zero.
    // The infinite eccentricity keeps `closed()` false.
    if (!(mu > 0) || !(o.distance > 0)) {
        o.energy = o.speed * o.speed / 2;
        o.eccentricity = std::numeric_limits<double>::infinity();
        o.periapsis_angle = std::atan2(ry, rx);
        return o;
    }
    const double v2 = o.speed * o.speed;
    o.energy = v2 / 2 - mu / o.distance;
    if (o.energy < 0) {
        // For mu = 4, r = 2 and v² = 2 the energy is 1 − 2 = −1 and a = 4/2 = 2, a circle of
        // radius r.
        o.semi_major_axis = -mu / (2 * o.energy);
    }
    // The eccentricity vector is ((v² − μ/r)·r − (r·v)·v)/μ and points to the periapsis. With mu =
    // 4, r = (2, 0) and v = (0, 2), `radial` is 2 and e = (1, 0), a parabola.
    const double radial = v2 - mu / o.distance;
    const double rv = rx * vx + ry * vy;
    const double ex = (radial * rx - rv * vx) / mu;
    const double ey = (radial * ry - rv * vy) / mu;
    o.eccentricity = std::hypot(ex, ey);
    // On a near circle the direction of e is only rounding noise, so the body's present position
    // stands in.
    o.periapsis_angle = o.eccentricity > round_orbit ? std::atan2(ey, ex) : std::atan2(ry, rx);
    return o;
}

std::vector<std::optional<AttractedBody>> attracted_bodies(const doc::SceneModel& scene,
                                                           const PhysicsSnapshot& frame) {
    std::vector<std::optional<AttractedBody>> out(scene.bodies.size());
    if (!scene.world_settings.universal_gravitation) {
        return out;
    }
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(scene.bodies.size());
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
        index.emplace(scene.bodies[i].id, i);
    }

    struct InFrame {
        std::size_t model;
        const BodySnapshot* snap;
        double mass;
    };

    std::vector<InFrame> bodies;
    bodies.reserve(frame.bodies.size());
    for (const BodySnapshot& b : frame.bodies) {
        auto it = index.find(b.id);
        // A body that was removed, or that the document does not know, neither orbits nor
        // attracts.
        if (it == index.end() || frame.removed_bodies.contains(b.id)) {
            continue;
        }
        bodies.push_back({it->second, &b, mass_of(scene.bodies[it->second])});
    }
    // The two heaviest bodies: every body's attractor is the heaviest other than itself.
    const InFrame* first = nullptr;
    // Both point into `bodies`, which must not grow from here on.
    const InFrame* second = nullptr;
    for (const InFrame& b : bodies) {
        if (!(b.mass > 0)) {
            continue;
        }
        // A new heaviest body pushes the old one down to second. Masses 3, 8, 5 give first 8 with
        // second 3, then second 5. On a tie the earlier body stays first.
        if (first == nullptr || b.mass > first->mass) {
            second = first;
            first = &b;
        } else if (second == nullptr || b.mass > second->mass) {
            second = &b;
        }
    }

    const double g = scene.world_settings.gravitational_constant;
    for (const InFrame& b : bodies) {
        const doc::BodyModel& model = scene.bodies[b.model];
        if (model.type != doc::BodyType::Dynamic) {
            continue;
        }
        // Null when no other body has mass, as for a lone planet.
        const InFrame* attractor = first == &b ? second : first;
        if (attractor == nullptr) {
            continue;
        }
        const double m = model.is_probe.value_or(false) ? 0.0 : b.mass;
        const double big = attractor->mass;
        // Exactly ten times is enough: 2 against 20 passes. A probe, with m = 0, passes under any
        // attractor.
        if (!(heavier_by * m <= big)) {
            continue;
        }
        const BodySnapshot& a = *attractor->snap;
        const bool moving = scene.bodies[attractor->model].type == doc::BodyType::Dynamic;
        // Widened to double before subtracting, so the difference is not rounded to float.
        const double rx = double{b.snap->world_center.x} - a.world_center.x;
        const double ry = double{b.snap->world_center.y} - a.world_center.y;
        const double vx = double{b.snap->velocity.x} - (moving ? a.velocity.x : 0.0f);
        const double vy = double{b.snap->velocity.y} - (moving ? a.velocity.y : 0.0f);
        out[b.model] = AttractedBody{
            .attractor = attractor->model,
            .focus = a.world_center,
            .elements = orbit_elements(g * (m + big), rx, ry, vx, vy),
        };
    }
    return out;
}

} // namespace vt
