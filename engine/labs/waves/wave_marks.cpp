#include "labs/waves/wave_marks.h"

#include "labs/waves/ripple_tank.h"

#include <algorithm>
#include <cmath>

namespace vt::labs {

namespace {

// Each hyperbola is sampled at this many steps of its parameter.
constexpr int line_steps = 160;
// Stops on the way to the left end count down to this, m, so that an end at 0 is kept.
constexpr double end_slack_m = 1e-9;

std::vector<double> every_half_wavelength(double start, double half) {
    std::vector<double> at;
    for (double x = start; x >= -end_slack_m; x -= half) {
        at.push_back(std::max(x, 0.0));
    }
    return at;
}

} // namespace

std::optional<StringMarks> string_marks(const doc::WaveString& s) {
    if (!s.marks_nodes.value_or(false) || s.left != doc::LeftEnd::Oscillator ||
        s.right == doc::RightEnd::NoReflection || !std::isfinite(s.length) ||
        !std::isfinite(s.speed) || !std::isfinite(s.frequency) || !(s.length > 0) ||
        !(s.speed > 0)) {
        return std::nullopt;
    }
    const double lambda = s.speed / std::max(s.frequency, 1e-9);
    // Marks closer than a thousandth of the string are too many to draw and mean nothing.
    if (lambda / 2 < s.length * 1e-3) {
        return std::nullopt;
    }
    StringMarks marks;
    std::vector<double> from_end = every_half_wavelength(s.length, lambda / 2);
    std::vector<double> from_quarter = every_half_wavelength(s.length - lambda / 4, lambda / 2);
    if (s.right == doc::RightEnd::Fixed) {
        marks.nodes = std::move(from_end);
        marks.antinodes = std::move(from_quarter);
    } else {
        marks.antinodes = std::move(from_end);
        marks.nodes = std::move(from_quarter);
    }
    return marks;
}

std::optional<std::vector<InterferenceLine>> tank_marks(const doc::RippleTank& t) {
    if (!t.marks_interference.value_or(false) || !RippleTank::runnable(t)) {
        return std::nullopt;
    }
    const std::optional<CoherentPair> pair = coherent_points(t);
    if (!pair) {
        return std::nullopt;
    }
    const double xc = pair->x;
    const double yc = (pair->y[0] + pair->y[1]) / 2;
    const double a = std::abs(pair->y[0] - pair->y[1]) / 2;
    const double lambda = t.speed / t.frequency;
    const double left = t.barrier == doc::Barrier::DoubleSlit ? xc : -t.width / 2;
    auto inside = [&](const PlaneVector& p) {
        return p.x >= left && p.x <= t.width / 2 && std::abs(p.y) <= t.height / 2;
    };
    std::vector<InterferenceLine> lines;
    // Half wavelengths far smaller than the points' distance give more lines than anyone reads.
    if (!(a > 0) || !(lambda > 0) || 4 * a / lambda > 400) {
        return lines;
    }
    for (int k = 0;; ++k) {
        const double delta = k * lambda / 2;
        if (!(delta < 2 * a)) {
            break;
        }
        const double b = std::max(std::sqrt(std::max(a * a - delta * delta / 4, 0.0)), 1e-6);
        const double v_max = std::asinh(2 * std::max(t.width, t.height) / b);
        for (int sigma : {1, -1}) {
            if (k == 0 && sigma < 0) {
                break; // the middle line is one line
            }
            std::vector<PlaneVector> best;
            std::vector<PlaneVector> run;
            for (int i = 0; i <= line_steps; ++i) {
                const double v = -v_max + 2 * v_max * i / line_steps;
                const PlaneVector p{xc + b * std::sinh(v), yc + sigma * (delta / 2) * std::cosh(v)};
                if (inside(p)) {
                    run.push_back(p);
                    if (run.size() > best.size()) {
                        best = run;
                    }
                } else {
                    run.clear();
                }
            }
            if (best.size() >= 2) {
                lines.push_back({std::move(best), k % 2 == 0});
            }
        }
    }
    return lines;
}

} // namespace vt::labs
