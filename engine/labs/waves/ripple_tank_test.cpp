/*
 * Checks the tank from its tables up to its physics. The first tests read the grid, wall and
 * sponge straight after construction. The slit tests run a tank until it settles, record the
 * largest height of every cell, and search that map for dark spots to compare with the textbook
 * formulas. The last two check the geometry of the interference lines and what advance() does with
 * a record that cannot run or a budget that is too small.
 */
#include "labs/waves/ripple_tank.h"

#include "labs/waves/wave_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vt::labs {
namespace {

TEST(RippleTank, TheGridFollowsTheTanksSize) {
    struct Case {
        double width, height;
        double dx;
        std::size_t rows;
    };

    const Case cases[] = {
        {8, 5, 0.04, 125},    // the tank a new object gets
        {8, 0.2, 0.04, 10},   // never fewer than 10 rows
        {4, 3.01, 0.02, 151}, // 150.5 rows round up
        {1, 20, 0.005, 2000}, // nor more than 2000
    };
    for (const Case& c : cases) {
        doc::RippleTank setup;
        setup.width = c.width;
        setup.height = c.height;
        const RippleTank tank(setup);
        EXPECT_NEAR(tank.dx(), c.dx, 1e-12) << c.width << " x " << c.height;
        // dx / 2 is the step for a wave speed of 1 m/s, which the default record supplies.
        EXPECT_NEAR(tank.dt(), c.dx / 2, 1e-12);
        EXPECT_EQ(tank.rows(), c.rows) << c.width << " x " << c.height;
        EXPECT_EQ(tank.heights().size(), c.rows * RippleTank::columns);
    }
}

TEST(RippleTank, TheWallStandsInTwoColumnsOpenAtItsSlitsAndTheSpongeLinesTheEdges) {
    struct Case {
        doc::Barrier barrier;
        double x;
        std::size_t column;
        std::size_t open_rows;
    };

    // All in the default 8 m × 5 m tank, dx 0.04. At x = 0.01 the column rounds to 0 and is raised
    // to 1; at x = 8 it is 200 and is lowered to 198. Each slit of the double one spans 0.35 to
    // 0.65 m from the middle, which takes in the centres 0.36, 0.40 … 0.64: 8 rows, 16 for both.
    const Case cases[] = {
        {doc::Barrier::SingleSlit, 0.01, 1, 7},  // 0.3 m slit: centres at 0, ±0.04, ±0.08, ±0.12
        {doc::Barrier::SingleSlit, 8, 198, 7},   // at the right edge
        {doc::Barrier::DoubleSlit, 2.5, 63, 16}, // 62.5 rounds away from zero
        {doc::Barrier::NoWall, 2.5, 63, 125},
    };
    for (const Case& c : cases) {
        doc::RippleTank setup;
        setup.barrier = c.barrier;
        setup.barrier_x = c.x;
        setup.slit_width = 0.3;
        setup.slit_separation = 1;
        const RippleTank tank(setup);
        std::size_t open = 0;
        std::size_t walls = 0;
        for (std::size_t row = 0; row < tank.rows(); ++row) {
            const bool a = tank.wall()[row * 200 + c.column] != 0;
            const bool b = tank.wall()[row * 200 + c.column + 1] != 0;
            EXPECT_EQ(a, b);
            open += a ? 0 : 1;
        }
        // Summing the flags of the whole grid shows that no wall stands outside the two columns
        // looked at above.
        for (std::uint8_t w : tank.wall()) {
            walls += w;
        }
        EXPECT_EQ(open, c.open_rows) << c.x;
        EXPECT_EQ(walls, 2 * (tank.rows() - open)) << c.x;
    }
    const RippleTank tank{doc::RippleTank{}};
    // The four cells lie 0, 8, 16 and 62 cells from the nearest edge. At 8 the depth is half, so
    // the damping is a quarter of the full 0.35; at 16 the sponge has ended.
    EXPECT_NEAR(tank.sponge()[0], 0.35, 1e-7);
    EXPECT_NEAR(tank.sponge()[8 * 200 + 100], 0.35 * 0.25, 1e-7);
    EXPECT_EQ(tank.sponge()[16 * 200 + 16], 0);
    EXPECT_EQ(tank.sponge()[62 * 200 + 100], 0);
}

// A straight front at 2.5 Hz (λ = 0.4 m, ten cells) on a wall 2 m from the left edge of an
// 8 m × 8 m tank, run until the waves past the wall have settled.
RippleTank slit_tank(doc::Barrier barrier, double slit_width, double slit_separation) {
    doc::RippleTank setup;
    setup.width = 8;
    setup.height = 8;
    setup.speed = 1;
    setup.frequency = 2.5;
    setup.sources = 0;
    setup.barrier = barrier;
    // 2 / 0.04 is column 50, so the wall fills columns 50 and 51, from 2.00 m to 2.08 m. Its
    // middle is 2.04 m from the left edge, or -1.96 in tank coordinates.
    setup.barrier_x = 2;
    setup.slit_width = slit_width;
    setup.slit_separation = slit_separation;
    return RippleTank(setup);
}

// The largest |u| of every cell over the two periods after `settled_s`.
std::vector<float> amplitudes(RippleTank& tank, double settled_s) {
    // The budget must exceed the steps needed, or advance() would jump and leave the waves
    // unsettled. With dt 0.02, 10 s takes 500 steps.
    tank.advance(settled_s, 100000);
    std::vector<float> most(tank.heights().size(), 0.0f);
    const double until = settled_s + 2 / tank.setup().frequency;
    // Each pass takes a single step, so no peak between two looks is missed. Two periods at 2.5 Hz
    // are 0.8 s, about 40 steps.
    while (tank.time() + tank.dt() <= until) {
        tank.advance(tank.time() + tank.dt(), 1);
        for (std::size_t i = 0; i < most.size(); ++i) {
            most[i] = std::max(most[i], std::abs(tank.heights()[i]));
        }
    }
    return most;
}

// The amplitude at (x, y), tank coordinates, from the nearest cell.
double amplitude_at(const RippleTank& tank, const std::vector<float>& most, double x, double y) {
    // The point must lie inside the grid, since the optional is dereferenced unchecked.
    return most[*tank.cell_at(x, y)];
}

// Where along `from`…`to` the smallest value of `f` lies.
template <class F>
double lowest(F f, double from, double to, double step) {
    double best = from;
    for (double at = from; at <= to; at += step) {
        // The strict comparison keeps the first of equal values, which matters where neighbouring
        // positions fall in the same cell.
        if (f(at) < f(best)) {
            best = at;
        }
    }
    return best;
}

TEST(RippleTank, TwoSlitsGiveFringesSpacedLambdaLOverD) {
    const double d = 0.8;
    RippleTank tank = slit_tank(doc::Barrier::DoubleSlit, 0.16, d);
    const std::vector<float> most = amplitudes(tank, 10);
    const double lambda = 0.4;
    const double wall = -1.96; // the middle of the wall's two columns
    // 1.5 m short of the right edge, so the screen stays clear of the sponge, which is 16 · 0.04 =
    // 0.64 m deep.
    const double screen = 2.5;
    const double L = screen - wall;
    auto on_screen = [&](double y) {
        return amplitude_at(tank, most, screen, y);
    };
    // The scan starts at 0.4 m to stay off the bright middle. The two dark fringes nearest the
    // centre lie one full spacing apart, here 0.4 · 4.46 / 0.8 = 2.23 m.
    const double above = lowest(on_screen, 0.4, 2.0, 0.04);
    const double below = lowest(on_screen, -2.0, -0.4, 0.04);
    EXPECT_NEAR(above - below, lambda * L / d, 0.1 * lambda * L / d);
    // The first dark fringe is where the paths differ by half a wavelength.
    auto path_difference = [&](double y) {
        return std::hypot(L, y + d / 2) - std::hypot(L, y - d / 2);
    };
    EXPECT_NEAR(path_difference(above), lambda / 2, 0.2 * lambda / 2);
    EXPECT_LT(on_screen(above), 0.3 * on_screen(0));
}

TEST(RippleTank, OneSlitHasItsFirstMinimumAtSinThetaLambdaOverA) {
    const double a = 0.8;
    RippleTank tank = slit_tank(doc::Barrier::SingleSlit, a, 0);
    const std::vector<float> most = amplitudes(tank, 10);
    const double lambda = 0.4;
    // The arc is centred on the slit. At 45° it reaches y = 2.83 m, still short of the sponge that
    // begins 3.36 m from the middle.
    const double r = 4;
    auto at_angle = [&](double theta) {
        return amplitude_at(tank, most, -1.96 + r * std::cos(theta), r * std::sin(theta));
    };
    const double deg = std::numbers::pi / 180;
    // With λ / a = 0.5 the first minimum is expected at 30°, the middle of this range; the 15°
    // start leaves out the central maximum.
    const double above = lowest(at_angle, 15 * deg, 45 * deg, 0.5 * deg);
    const double below = lowest(at_angle, -45 * deg, -15 * deg, 0.5 * deg);
    const double expected = std::asin(lambda / a);
    EXPECT_NEAR(above, expected, 4 * deg);
    EXPECT_NEAR(below, -expected, 4 * deg);
    EXPECT_LT(at_angle(above), 0.3 * at_angle(0));
}

TEST(RippleTank, InterferenceLinesJoinPointsOfEqualPathDifference) {
    doc::RippleTank setup;
    setup.marks_interference = true;
    setup.frequency = 1.5;
    setup.speed = 1; // λ = 2/3 m
    setup.sources = 2;
    setup.source_separation = 1.2;
    const std::optional<std::vector<InterferenceLine>> lines = tank_marks(setup);
    ASSERT_TRUE(lines);
    // Δ = 0, λ/2, λ, 3λ/2 are below 2a = 1.2 m: one middle line and three pairs.
    ASSERT_EQ(lines->size(), 7u);
    const double lambda = 2.0 / 3;
    const PlaneVector s1{-3.4, 0.6};
    const PlaneVector s2{-3.4, -0.6};
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const InterferenceLine& line = (*lines)[i];
        // The lines must come in order of path difference, the middle one first and then pairs: i
        // = 0 gives k = 0, i = 1 and 2 give 1, i = 5 and 6 give 3. Even k is a whole number of
        // wavelengths, hence a maximum.
        const int k = static_cast<int>((i + 1) / 2);
        EXPECT_EQ(line.maximum, k % 2 == 0);
        ASSERT_GE(line.points.size(), 2u);
        for (const PlaneVector& p : line.points) {
            const double r1 = std::hypot(p.x - s1.x, p.y - s1.y);
            const double r2 = std::hypot(p.x - s2.x, p.y - s2.y);
            EXPECT_NEAR(std::abs(r1 - r2), k * lambda / 2, 1e-9);
            EXPECT_LE(std::abs(p.y), 2.5);
            EXPECT_GE(p.x, -4);
            EXPECT_LE(p.x, 4);
        }
    }
    // A double slit's lines start at the wall.
    setup.barrier = doc::Barrier::DoubleSlit;
    const std::optional<std::vector<InterferenceLine>> past_wall = tank_marks(setup);
    ASSERT_TRUE(past_wall);
    EXPECT_FALSE(past_wall->empty());
    for (const InterferenceLine& line : *past_wall) {
        for (const PlaneVector& p : line.points) {
            EXPECT_GE(p.x, 2.5 - 4);
        }
    }
    // One source behind one slit has no coherent pair, so the answer is empty rather than a list
    // without lines.
    setup.sources = 1;
    setup.barrier = doc::Barrier::SingleSlit;
    EXPECT_FALSE(tank_marks(setup));
}

TEST(RippleTank, ARecordThatCannotRunStaysStillAndALiveTankCatchesUpAfter400Steps) {
    doc::RippleTank bad;
    bad.speed = 0;
    RippleTank still(bad);
    // No step is taken, but a step of the stand-still tank would be due, so the time is set to the
    // target exactly.
    still.advance(50, 400);
    EXPECT_EQ(still.time(), 50);
    EXPECT_TRUE(std::all_of(still.heights().begin(), still.heights().end(),
                            [](float u) { return u == 0; }));
    bad = {};
    bad.width = -8;
    EXPECT_EQ(RippleTank(bad).rows(), 200u); // built as a still 1 m tank

    RippleTank tank{doc::RippleTank{}};
    // 10 s at dt 0.02 needs 500 steps. The 400 allowed reach 8 s, and the time then jumps to 10.
    EXPECT_EQ(tank.advance(10, RippleTank::steps_per_update), 400u);
    EXPECT_EQ(tank.time(), 10);
    EXPECT_TRUE(std::all_of(tank.heights().begin(), tank.heights().end(),
                            [](float u) { return std::isfinite(u); }));
}

} // namespace
} // namespace vt::labs
