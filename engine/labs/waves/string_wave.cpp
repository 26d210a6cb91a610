/*
 * Carries a damped wave along a one-dimensional grid with three rotating levels: the step before,
 * the current one and the one being written. The constructor fixes the grid spacing and the time
 * step, advance() repeats step() until the target time or the budget is reached, and each step
 * ends by sampling the probe if there is one. Readers see the current level only.
 */
#include "labs/waves/string_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt::labs {

namespace {

// Steps end at the target within this much, s: the sum of many steps drifts from the target.
constexpr double step_slack_s = 1e-12;

} // namespace

StringWave::StringWave(const doc::WaveString& setup)
    : setup_(setup)
    , runs_(runnable(setup))
    , y_(intervals + 1, 0.0)
    , previous_(intervals + 1, 0.0)
    , next_(intervals + 1, 0.0) {
    dx_ = setup.length / static_cast<double>(intervals);
    // A length of 6 m at 2 m/s gives dx 0.02 m and dt 0.01 s. The floor keeps a zero speed from
    // dividing by zero.
    dt_ = dx_ / std::max(setup.speed, 1e-9);
}

bool StringWave::runnable(const doc::WaveString& s) {
    const double numbers[] = {s.length,    s.speed,       s.damping,          s.amplitude,
                              s.frequency, s.right_pulse, s.probe.value_or(0)};
    for (double v : numbers) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return s.length > 0 && s.speed > 0 && s.damping >= 0;
}

std::size_t StringWave::advance(double target_s, std::size_t max_steps) {
    if (!std::isfinite(target_s)) {
        return 0;
    }
    std::size_t steps = 0;
    while (time_ + dt_ <= target_s + step_slack_s) {
        // Tested before stepping, so a budget of 0 still moves the clock while the grid stays as
        // it was.
        if (steps == max_steps || !runs_) {
            time_ = target_s;
            break;
        }
        step();
        ++steps;
    }
    return steps;
}

void StringWave::step() {
    const std::size_t n = intervals;
    const double courant = setup_.speed * dt_ / dx_;
    const double c2 = courant * courant;
    const double g = setup_.damping * dt_;
    for (std::size_t i = 1; i < n; ++i) {
        // The damping is split between the old and the new level, so the divisor stays at 1 or
        // more.
        next_[i] = (c2 * (y_[i + 1] - 2 * y_[i] + y_[i - 1]) + 2 * y_[i] - (1 - g) * previous_[i]) /
                   (1 + g);
    }
    const double t = time_ + dt_;
    const double f = std::max(setup_.frequency, 1e-9);
    const double drive = std::sin(2 * std::numbers::pi * f * t);
    const bool first_half_period = t < 1 / (2 * f);
    switch (setup_.left) {
    case doc::LeftEnd::Oscillator:
        next_[0] = setup_.amplitude * drive;
        break;
    case doc::LeftEnd::OnePulse:
        next_[0] = first_half_period ? setup_.amplitude * drive : 0.0;
        break;
    case doc::LeftEnd::Fixed:
        next_[0] = 0;
        break;
    }
    // The pulse owns the right end for its half period only; then the end's own kind takes over.
    if (first_half_period && setup_.right_pulse != 0) {
        next_[n] = setup_.right_pulse * drive;
    } else {
        switch (setup_.right) {
        case doc::RightEnd::Free:
            next_[n] = next_[n - 1];
            break;
        case doc::RightEnd::NoReflection:
            // The neighbour's value before the step: with dt = dx / c the wave moves one point
            // per step, so the end takes what arrives and sends nothing back.
            next_[n] = y_[n - 1];
            break;
        case doc::RightEnd::Fixed:
            next_[n] = 0;
            break;
        }
    }
    // Two swaps rotate the levels without copying; next_ then holds the oldest one, overwritten in
    // full by the next step.
    std::swap(previous_, y_);
    std::swap(y_, next_);
    time_ = t;
    if (setup_.probe) {
        append_probe(probe_trace_, {time_, displacement_at(*setup_.probe)});
    }
}

double StringWave::displacement_at(double x_m) const {
    if (!(dx_ > 0) || !std::isfinite(x_m)) {
        return 0;
    }
    const double at = std::clamp(x_m / dx_, 0.0, static_cast<double>(intervals));
    // At the right end `at` is 300: i becomes 299 and frac 1, so i + 1 stays in range.
    const auto i = std::min(static_cast<std::size_t>(at), intervals - 1);
    const double frac = at - static_cast<double>(i);
    return y_[i] + (y_[i + 1] - y_[i]) * frac;
}

} // namespace vt::labs
