/*
 * Simulates water waves by stepping a grid of heights, each new height built from the present ones
 * and the one before. The constructor turns the record into the wall, the sponge and the driven
 * cells, which later steps only read. advance() runs step() until the target time or the budget is
 * reached; step() swaps the two height buffers and feeds the probe trace. A record that fails
 * runnable() becomes a still 1 m tank whose time moves but whose heights stay zero.
 */
#include "labs/waves/ripple_tank.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vt::labs {

namespace {

// Rounding in the summed time can put the end of a due step a hair past the target; without this
// slack that step would be left out.
constexpr double step_slack_s = 1e-12;
// Sources stand this far in from the tank's left edge, m.
constexpr double source_inset_m = 0.6;
// The damping of the outermost cell of the sponge.
constexpr double sponge_strength = 0.35;

} // namespace

bool RippleTank::runnable(const doc::RippleTank& t) {
    const double numbers[] = {t.width,
                              t.height,
                              t.speed,
                              t.frequency,
                              t.amplitude,
                              t.source_separation,
                              t.barrier_x,
                              t.slit_width,
                              t.slit_separation,
                              t.probe ? t.probe->x : 0.0,
                              t.probe ? t.probe->y : 0.0};
    for (double v : numbers) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return t.width > 0 && t.height > 0 && t.speed > 0 && t.frequency > 0;
}

RippleTank::RippleTank(const doc::RippleTank& setup) : setup_(setup), runs_(runnable(setup)) {
    const double width = runs_ ? setup.width : 1.0;
    const double height = runs_ ? setup.height : 1.0;
    dx_ = width / static_cast<double>(columns);
    // The stable step of the five-point scheme is dx / (c·√2); half of dx leaves a margin.
    dt_ = (dx_ / 2) / std::max(runs_ ? setup.speed : 1.0, 1e-9);
    // Clamped before the cast, since a double too large for the integer type has no defined
    // conversion. An 8 m × 0.2 m tank asks for 5 rows and gets 10.
    rows_ = static_cast<std::size_t>(
        std::clamp(round_half_away(height / dx_), 10.0, static_cast<double>(max_rows)));
    const std::size_t cells = rows_ * columns;
    u_.assign(cells, 0.0f);
    previous_.assign(cells, 0.0f);
    wall_.assign(cells, 0);
    sponge_.assign(cells, 0.0f);

    for (std::size_t row = 0; row < rows_; ++row) {
        for (std::size_t col = 0; col < columns; ++col) {
            // Cells to the nearest edge. Damping grows with the square of the depth: d = 0 gives
            // 0.35, d = 8 gives 0.35 · 0.25 = 0.0875, d = 16 none.
            const std::size_t d = std::min({col, columns - 1 - col, row, rows_ - 1 - row});
            if (d < sponge_cells) {
                const double depth = static_cast<double>(sponge_cells - d) / sponge_cells;
                sponge_[row * columns + col] = static_cast<float>(sponge_strength * depth * depth);
            }
        }
    }

    if (runs_ && setup.barrier != doc::Barrier::NoWall) {
        // The wall fills columns k and k + 1, so 198 keeps the second inside the grid and 1 keeps
        // the first off the edge column.
        const auto k = static_cast<std::size_t>(
            std::clamp(round_half_away(setup.barrier_x / dx_), 1.0, 198.0));
        std::vector<double> slits;
        if (setup.barrier == doc::Barrier::SingleSlit) {
            slits = {0.0};
        } else {
            slits = {setup.slit_separation / 2, -setup.slit_separation / 2};
        }
        for (std::size_t row = 0; row < rows_; ++row) {
            const double y = dx_ * (static_cast<double>(row) + 0.5) - height / 2;
            const bool open = std::any_of(slits.begin(), slits.end(), [&](double s) {
                return std::abs(y - s) <= setup.slit_width / 2;
            });
            if (!open) {
                wall_[row * columns + k] = 1;
                wall_[row * columns + k + 1] = 1;
            }
        }
    }

    if (runs_) {
        if (setup.sources <= 0) {
            // Column 0 is held at zero by step(), hence at least 1. In a 0.5 m wide tank the inset
            // is 240 cells, past the grid, and nothing is driven.
            const auto col = std::max<std::size_t>(
                1, static_cast<std::size_t>(std::trunc(source_inset_m / dx_)));
            if (col < columns) {
                for (std::size_t row = 1; row + 1 < rows_; ++row) {
                    driven_.push_back(row * columns + col);
                }
            }
        } else {
            const double x = -width / 2 + source_inset_m;
            std::vector<double> ys = {0.0};
            if (setup.sources >= 2) {
                ys = {setup.source_separation / 2, -setup.source_separation / 2};
            }
            for (double y : ys) {
                if (auto cell = cell_at(x, y)) {
                    driven_.push_back(*cell);
                }
            }
        }
        if (setup.probe) {
            probe_cell_ = cell_at(setup.probe->x, setup.probe->y);
        }
    }
}

std::optional<std::size_t> RippleTank::cell_at(double x_m, double y_m) const {
    const double width = dx_ * static_cast<double>(columns);
    const double height = runs_ ? setup_.height : 1.0;
    const double col = std::floor((x_m + width / 2) / dx_);
    const double row = std::floor((y_m + height / 2) / dx_);
    // Negated so that a NaN counts as outside too. Capped rows cover only part of a tall tank: at
    // 1 m × 20 m, 2000 rows of 0.005 m end at the middle, and points from there up are outside.
    if (!(col >= 0 && col < static_cast<double>(columns) && row >= 0 &&
          row < static_cast<double>(rows_))) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(col);
}

std::size_t RippleTank::advance(double target_s, std::size_t max_steps) {
    if (!std::isfinite(target_s)) {
        return 0;
    }
    std::size_t steps = 0;
    while (time_ + dt_ <= target_s + step_slack_s) {
        // Reached only while another step is still due, so a budget that just suffices causes no
        // jump. The heights are not carried through the skipped time.
        if (steps == max_steps || !runs_) {
            time_ = target_s;
            break;
        }
        step();
        ++steps;
    }
    return steps;
}

void RippleTank::step() {
    const double courant = setup_.speed * dt_ / dx_;
    const auto c2 = static_cast<float>(courant * courant);
    const std::size_t w = columns;
    // The new heights go where the previous ones were: each cell reads its own previous height
    // once, before it is overwritten, and the neighbours' present heights.
    float* next = previous_.data();
    const float* u = u_.data();
    for (std::size_t col = 0; col < w; ++col) {
        next[col] = 0.0f;
        next[(rows_ - 1) * w + col] = 0.0f;
    }
    for (std::size_t row = 1; row + 1 < rows_; ++row) {
        const std::size_t base = row * w;
        next[base] = 0.0f;
        next[base + w - 1] = 0.0f;
        for (std::size_t i = base + 1; i < base + w - 1; ++i) {
            if (wall_[i] != 0) {
                next[i] = 0.0f;
                continue;
            }
            const float s = sponge_[i];
            const float laplacian = u[i - 1] + u[i + 1] + u[i - w] + u[i + w] - 4.0f * u[i];
            // next[i] on the right is still the height one step back. With c2 = 0.25, a still cell
            // with one neighbour at 1 rises to 0.25 where s = 0, but only to 0.25 / 1.35 ≈ 0.185
            // where s = 0.35.
            next[i] = (laplacian * c2 + 2.0f * u[i] - (1.0f - s) * next[i]) / (1.0f + s);
        }
    }
    time_ += dt_;
    // Held within the range of a float: a larger value has no float to become.
    const double largest = std::numeric_limits<float>::max();
    const auto drive = static_cast<float>(
        std::clamp(setup_.amplitude * std::sin(2 * std::numbers::pi * setup_.frequency * time_),
                   -largest, largest));
    // Set after the sweep, which would otherwise overwrite these cells; the drive also wins over a
    // wall.
    for (std::size_t cell : driven_) {
        next[cell] = drive;
    }
    // After the swap u_ holds the new heights, so the probe reads the one that belongs to the
    // advanced time_.
    std::swap(u_, previous_);
    if (probe_cell_) {
        append_probe(probe_trace_, {time_, static_cast<double>(u_[*probe_cell_])});
    }
}

std::optional<CoherentPair> coherent_points(const doc::RippleTank& t) {
    // Tested first, so a double slit wins even with two sources. barrier_x counts from the left
    // edge: 2.5 in an 8 m tank becomes -1.5.
    if (t.barrier == doc::Barrier::DoubleSlit) {
        return CoherentPair{t.barrier_x - t.width / 2,
                            {t.slit_separation / 2, -t.slit_separation / 2}};
    }
    if (t.sources == 2) {
        return CoherentPair{-t.width / 2 + source_inset_m,
                            {t.source_separation / 2, -t.source_separation / 2}};
    }
    return std::nullopt;
}

} // namespace vt::labs
