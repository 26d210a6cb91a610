/*
 * Rounds the speed and snaps the angle separately, working in degrees against a fixed candidate
 * list, then joins the two into vx and vy.
 */
#include "editing/snap_velocity.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace vt::editing {

namespace {

std::vector<double> angle_candidates() {
    std::vector<double> out;
    for (int a = -180; a <= 180; a += 15) {
        out.push_back(a);
    }
    for (double b : {30.0, 37.0, 45.0, 53.0, 60.0}) {
        out.insert(out.end(), {b, -b, 180 - b, b - 180});
    }
    return out;
}

} // namespace

std::array<double, 2> snapped_velocity(double speed, double angle) {
    constexpr double degree = std::numbers::pi / 180;
    const double rounded = std::round(2 * std::max(speed, 0.0)) / 2;
    const double a = angle / degree;
    double chosen = a;
    double nearest = INFINITY;
    for (double c : angle_candidates()) {
        if (std::fabs(c - a) < nearest) {
            nearest = std::fabs(c - a);
            chosen = c;
        }
    }
    // 33.4° is 3.4 from 30 and 3.6 from 37, so it becomes 33; 34.5° is 2.5 from 37 and becomes 37.
    if (!(nearest <= 3)) {
        chosen = std::round(a);
    }
    // A NaN angle is nearer to no candidate and stays NaN through the rounding, so it ends here.
    if (!std::isfinite(chosen) || !std::isfinite(rounded)) {
        return {0, 0};
    }
    return {rounded * std::cos(chosen * degree), rounded * std::sin(chosen * degree)};
}

} // namespace vt::editing
