#pragma once

// Curves fitted through the points a graph shows: least-squares polynomials solved directly, and
// oscillations and exponentials refined by Levenberg–Marquardt from a grid of start values.

#include <optional>
#include <span>
#include <vector>

namespace vt {

/// The curves a fit can take; the ordinal is the kind of `lab_fit`.
enum class FitKind {
    Line = 1,        ///< c0 + c1·x
    Parabola = 2,    ///< c0 + c1·x + c2·x²
    Sine = 3,        ///< A·sin(ω·x + φ) + c
    Damped = 4,      ///< A·e^(−γ·x)·sin(ω·x + φ) + c
    Exponential = 5, ///< A·e^(k·x) + c
};

/// A point of the data, in the graph's units.
struct FitPoint {
    double x = 0;
    double y = 0;
};

/// A fitted curve: its parameters in the order of the formula above, and R² over every point.
struct FitResult {
    double r_squared = 0;
    std::vector<double> parameters;
};

/// How many parameters a curve of `kind` has; 0 for a kind that is none of the five.
int parameter_count(int kind);

/// The value of curve `kind` with `parameters` at `x`.
double fit_value(FitKind kind, std::span<const double> parameters, double x);

/// Fits curve `kind` through `points`. `guesses` (the kind's parameters, in order; another count
/// is not a guess) start a short refinement; with `refine` the automatic search runs as well and
/// the curve nearer the points wins. Empty when there is no fit: an unknown kind, too few points,
/// no spread in x, a singular system or no finite start.
std::optional<FitResult> fit_curve(int kind, std::span<const FitPoint> points,
                                   std::span<const double> guesses, bool refine);

} // namespace vt
