#pragma once

// Scenes with closed-form answers for the tests of hidden runs: a ball dropped onto a floor and
// a pendulum on a rod.

#include "core/world_testing.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace vt::teaching::testing {

inline constexpr double g = 9.81; // m/s², the scene's default gravity

/// A ball "Ball" of radius 0.1 m dropped from rest at a height of `height` m above the top of
/// a floor "Ground" (at y = 0); it first touches the floor after falling height − 0.1 m.
inline doc::SceneModel dropped_ball(float height = 3) {
    doc::SceneModel s =
        world_testing::scene({world_testing::ground(), world_testing::ball("Ball", 0, height)});
    s.world_settings.allow_sleep = false;
    return s;
}

/// A check of `formula` at `time` (none: the end of the run).
inline doc::SceneCheck check(std::string formula, std::optional<double> time, double expected,
                             double tolerance) {
    doc::SceneCheck c;
    c.formula = std::move(formula);
    c.time = time;
    c.expected = expected;
    c.tolerance = tolerance;
    return c;
}

/// A bob "Bob" of radius 0.05 m on a rigid rod of 1 m from a fixed pivot, let go at 0.1 rad.
inline doc::SceneModel pendulum() {
    using world_testing::body;
    const double theta = 0.1;
    const auto x = static_cast<float>(std::sin(theta));
    const auto y = static_cast<float>(-std::cos(theta));
    doc::BodyModel pivot = body("Pivot", doc::CircleShape{0.02f}, 0, 0, doc::BodyType::Static);
    doc::BodyModel bob = world_testing::ball("Bob", x, y, 0.05f);
    doc::SceneModel s = world_testing::scene(
        {pivot, bob},
        {world_testing::joint("Rod", doc::JointType::Distance, "Pivot", "Bob", {0, 0}, {x, y})});
    s.world_settings.allow_sleep = false;
    return s;
}

/// The pendulum's period, s: a compound pendulum (a disc of radius r at the end of a rod of
/// length L: L_eq = L + r²/(2L)), corrected for its amplitude θ₀ by (1 + θ₀²/16).
inline double pendulum_period() {
    const double length = 1 + 0.05 * 0.05 / 2;
    return 2 * std::numbers::pi * std::sqrt(length / g) * (1 + 0.1 * 0.1 / 16);
}

} // namespace vt::teaching::testing
