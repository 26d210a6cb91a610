/*
 * Exercises fit_curve from the outside: each test samples a known formula, or lists a few points
 * by hand, and compares the returned parameters and R² with the values that went in. Tolerances
 * differ because some parameters are much more sensitive to rounding than others. Optional results
 * are asserted before they are dereferenced, so a missing fit ends its test instead of reading an
 * empty optional.
 */
#include "measure/curve_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vt {
namespace {

// Spaces n points evenly with both ends included, so n = 50 over 1000 … 1010 steps by 10/49. The
// spacing is defined from n = 2 up, because n − 1 is the divisor.
std::vector<FitPoint> sampled(int n, double from, double to, double (*f)(double)) {
    std::vector<FitPoint> points;
    for (int i = 0; i < n; ++i) {
        const double x = from + (to - from) * i / (n - 1);
        points.push_back({x, f(x)});
    }
    return points;
}

TEST(CurveFit, LinesThroughTwoPointsAreExact) {
    // Slope (8 − 2) / (3 − 1) = 3, intercept 2 − 3·1 = −1.
    const std::vector<FitPoint> rising{{1, 2}, {3, 8}};
    auto line = fit_curve(1, rising, {}, false);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->r_squared, 1);
    EXPECT_NEAR(line->parameters[0], -1, 1e-12);
    EXPECT_NEAR(line->parameters[1], 3, 1e-12);
    // All y equal: no spread to explain, and the fit is exact.
    const std::vector<FitPoint> flat{{1, 4}, {2, 4}, {5, 4}};
    auto level = fit_curve(1, flat, {}, false);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->r_squared, 1);
}

TEST(CurveFit, ParabolaFarFromTheOriginKeepsItsCoefficients) {
    // Centring and scaling keep x = 1000 … 1010 well conditioned.
    auto points = sampled(50, 1000, 1010, [](double x) { return 3 - 0.5 * x + 0.25 * x * x; });
    auto fit = fit_curve(2, points, {}, false);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->parameters[2], 0.25, 1e-9);
    // Looser than for the square term: the data sit near x = 1005, where an error d in c2 is
    // offset by about 2·1005·d in c1.
    EXPECT_NEAR(fit->parameters[1], -0.5, 1e-5);
    EXPECT_NEAR(fit->r_squared, 1, 1e-12);
}

TEST(CurveFit, NoFitWithoutEnoughPointsOrSpread) {
    const auto sine = [](double x) {
        return std::sin(x);
    };

    struct Case {
        int kind;
        int points;
    };

    // The first five cases hold too few points for their kind. Lines and parabolas are one short
    // of their parameter count, while four points are refused for the three-parameter exponential.
    // Kinds 0 and 6 get 50 points, so only the kind can be the reason.
    for (Case c :
         {Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{4, 5}, Case{5, 4}, Case{0, 50}, Case{6, 50}}) {
        auto points = sampled(c.points, 0, 6, sine);
        EXPECT_FALSE(fit_curve(c.kind, points, {}, false)) << c.kind << " " << c.points;
    }
    const std::vector<FitPoint> same_x{{2, 1}, {2, 3}, {2, 5}};
    EXPECT_FALSE(fit_curve(1, same_x, {}, false));
    EXPECT_FALSE(fit_curve(3, std::vector<FitPoint>(8, FitPoint{1, 2}), {}, false));
}

TEST(CurveFit, SineComesBackWithPositiveAmplitudeAndWrappedPhase) {
    // −2·sin(3x + 0.5) + 1 is 2·sin(3x + 0.5 + π) + 1; the phase wraps to 0.5 − π.
    auto points = sampled(200, 0.5, 6.5, [](double x) { return -2 * std::sin(3 * x + 0.5) + 1; });
    auto fit = fit_curve(3, points, {}, false);
    ASSERT_TRUE(fit);
    // Asserted, since the lines below index up to parameters[3].
    ASSERT_EQ(fit->parameters.size(), 4u);
    EXPECT_NEAR(fit->parameters[0], 2, 1e-6);
    EXPECT_NEAR(fit->parameters[1], 3, 1e-6);
    EXPECT_NEAR(fit->parameters[2], 0.5 - std::numbers::pi, 1e-6);
    EXPECT_NEAR(fit->parameters[3], 1, 1e-6);
    EXPECT_NEAR(fit->r_squared, 1, 1e-10);
}

TEST(CurveFit, GuessesRefineAndManyPointsAreThinnedButAllScored) {
    auto points = sampled(1000, 1, 9, [](double x) {
        return 1.5 * std::exp(-0.3 * x) * std::sin(4 * x + 1) + 0.2 + 0.001 * std::sin(37 * x);
    });
    auto automatic = fit_curve(4, points, {}, false);
    ASSERT_TRUE(automatic);
    EXPECT_NEAR(automatic->parameters[1], 0.3, 1e-3);
    EXPECT_NEAR(automatic->parameters[2], 4, 1e-3);
    EXPECT_GT(automatic->r_squared, 0.999);
    // The 0.001·sin(37x) ripple has no place in the damped formula, so a residue remains and R²
    // stays just under 1.
    EXPECT_LT(automatic->r_squared, 1);
    // A guess near the answer lands on the same curve.
    const std::vector<double> guess{1.4, 0.28, 4.02, 0.95, 0.25};
    auto guessed = fit_curve(4, points, guess, false);
    ASSERT_TRUE(guessed);
    for (std::size_t i = 0; i < guess.size(); ++i) {
        EXPECT_NEAR(guessed->parameters[i], automatic->parameters[i], 1e-4) << i;
    }
    // A poor guess alone stays poor; with refine the automatic search wins.
    const std::vector<double> poor{1, 0, 9, 0, 0};
    // The poor start has ω = 9 where the data have 4.
    auto refined = fit_curve(4, points, poor, true);
    ASSERT_TRUE(refined);
    EXPECT_NEAR(refined->r_squared, automatic->r_squared, 1e-9);
}

TEST(CurveFit, ExponentialDecayFromAnyOrigin) {
    auto points = sampled(60, 10, 20, [](double x) { return 5 * std::exp(-0.4 * x) + 2; });
    auto fit = fit_curve(5, points, {}, false);
    ASSERT_TRUE(fit);
    // A is the value at x = 0, well outside the sampled 10 … 20, so it is checked relative to 5.
    EXPECT_NEAR(fit->parameters[0] / 5, 1, 1e-6);
    EXPECT_NEAR(fit->parameters[1], -0.4, 1e-7);
    EXPECT_NEAR(fit->parameters[2], 2, 1e-7);
}

} // namespace
} // namespace vt
