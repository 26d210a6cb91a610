#pragma once

// A ripple tank: the wave equation on a grid 200 cells wide, in 32-bit floats, with a sponge
// along the edges that soaks up the waves, a wall with one or two slits, and the sources that
// drive it (a straight front or one or two points).

#include "document/wave_object.h"
#include "labs/waves/probe_trace.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vt::labs {

class RippleTank {
public:
    static constexpr std::size_t columns = 200;
    /// Rows of a tank far taller than wide are capped here, so one cannot take the memory.
    static constexpr std::size_t max_rows = 2000;
    /// The steps one update may take; a live tank that needs more jumps to the target.
    static constexpr std::size_t steps_per_update = 400;
    /// The cell steps one update may take: 400 steps of the default 200 × 125 tank. A tank of
    /// more rows takes fewer steps, so that a tall tank with a tiny step cannot stall a frame.
    static constexpr std::size_t cell_steps_per_update = steps_per_update * columns * 125;

    /// The steps one update of this tank may take.
    std::size_t update_steps() const {
        return std::min(steps_per_update, cell_steps_per_update / (rows_ * columns));
    }

    /// Cells this close to an edge (in cells) damp the waves, more the closer they are.
    static constexpr std::size_t sponge_cells = 16;

    /// A still tank at time 0, built from `setup`.
    explicit RippleTank(const doc::RippleTank& setup);

    /// Whether the record can be simulated: finite numbers, a positive size, speed and
    /// frequency. A tank that cannot stays still.
    static bool runnable(const doc::RippleTank& setup);

    /// Steps on while the next step ends by `target_s`, at most `max_steps` steps; when they are
    /// used up, the time is set to the target. Returns the steps taken.
    std::size_t advance(double target_s, std::size_t max_steps);

    const doc::RippleTank& setup() const { return setup_; }

    double time() const { return time_; }

    double dx() const { return dx_; }

    double dt() const { return dt_; }

    std::size_t rows() const { return rows_; }

    /// Heights, row-major: index = row · columns + column; row 0 is the bottom edge.
    const std::vector<float>& heights() const { return u_; }

    /// One flag per cell: 1 where the wall stands.
    const std::vector<std::uint8_t>& wall() const { return wall_; }

    const std::vector<float>& sponge() const { return sponge_; }

    const std::vector<ProbeSample>& probe_trace() const { return probe_trace_; }

    /// The cell holding the point (x, y) of tank coordinates (origin at the tank's centre), or
    /// empty outside the grid.
    std::optional<std::size_t> cell_at(double x_m, double y_m) const;

private:
    void step();

    doc::RippleTank setup_;
    double time_ = 0;
    double dx_ = 0;
    double dt_ = 0;
    bool runs_ = false;
    std::size_t rows_ = 0;
    std::vector<float> u_;
    std::vector<float> previous_;
    std::vector<std::uint8_t> wall_;
    std::vector<float> sponge_;
    std::vector<std::size_t> driven_; ///< the cells the sources set each step
    std::optional<std::size_t> probe_cell_;
    std::vector<ProbeSample> probe_trace_;
};

/// Rounds to the nearest integer, halves away from zero.
inline double round_half_away(double v) {
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

/// The two points that send coherent waves past the wall, in tank coordinates: the slits of a
/// double slit, else the two sources; empty for any other tank.
struct CoherentPair {
    double x = 0;     ///< m, both points
    double y[2] = {}; ///< m, the first above the second
};

std::optional<CoherentPair> coherent_points(const doc::RippleTank& setup);

} // namespace vt::labs
