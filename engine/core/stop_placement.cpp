#include "core/stop_placement.h"

#include <algorithm>
#include <cmath>

namespace vt {

double impact_offset(double impact_time, double t0, double h) {
    const double offset = impact_time - t0;
    if (!(offset > 0)) {
        return 0;
    }
    return std::min(h, offset);
}

PlacedMotion place_at_offset(const CapturedMotion& start, double tau, double h) {
    // The world's velocity runs half a step behind the positions, so the position's own rate at
    // the start is v₀ + a·h/2; the velocity returned keeps the world's convention.
    PlacedMotion out;
    out.x = start.x + tau * (start.vx + start.ax * h / 2) + start.ax * tau * tau / 2;
    out.y = start.y + tau * (start.vy + start.ay * h / 2) + start.ay * tau * tau / 2;
    out.vx = start.vx + start.ax * tau;
    out.vy = start.vy + start.ay * tau;
    out.angle = start.angle + start.angular_velocity * tau;
    out.angular_velocity = start.angular_velocity;
    return out;
}

std::optional<NewImpacts> find_new_impacts(std::span<const ImpactChange> changes) {
    NewImpacts found;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const ImpactChange& change = changes[i];
        if (!change.time_after || !std::isfinite(*change.time_after)) {
            continue;
        }
        if (change.time_before && *change.time_before == *change.time_after) {
            continue;
        }
        // Strictly earlier only, so that on a tie the body first in the document wins and two
        // impacts in one sub-step stop the run at the same moment on every run.
        if (found.bodies.empty() || *change.time_after < found.earliest_time) {
            found.earliest = i;
            found.earliest_time = *change.time_after;
        }
        found.bodies.push_back(i);
    }
    if (found.bodies.empty()) {
        return std::nullopt;
    }
    return found;
}

} // namespace vt
