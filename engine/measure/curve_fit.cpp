/*
 * Fits a line, parabola, sine, damped sine or exponential to points by least squares. fit_curve
 * sends the first two to `polynomial`, which solves them directly, and the others to `nonlinear`.
 * That one gathers starting parameters, from the caller's guesses or from a scan in which the
 * awkward parameters are fixed and the rest solved linearly, improves them with
 * levenberg_marquardt and keeps the smallest residual. fit_value defines the formulas and with
 * them the order of the parameters, which the starts, shift_parameters and `normalise` all rely
 * on.
 */
#include "measure/curve_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt {

namespace {

constexpr double pi = std::numbers::pi;

// Solves the n×n system `a`·x = `b` (row-major, both overwritten) by Gaussian elimination with
// partial pivoting; false when a pivot is no larger than 1e-12.
bool solve(std::vector<double>& a, std::vector<double>& b) {
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t best = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::fabs(a[r * n + col]) > std::fabs(a[best * n + col])) {
                best = r;
            }
        }
        // The negated comparison also catches a NaN pivot, which would pass a plain `<=` test and
        // spoil the whole solution.
        if (!(std::fabs(a[best * n + col]) > 1e-12)) {
            return false;
        }
        // Bringing the largest entry to the diagonal keeps the factors below at a size of 1 or
        // less, so rounding errors are not blown up. The right-hand side has to move with its row.
        if (best != col) {
            for (std::size_t c = 0; c < n; ++c) {
                std::swap(a[col * n + c], a[best * n + c]);
            }
            std::swap(b[col], b[best]);
        }
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = a[r * n + col] / a[col * n + col];
            for (std::size_t c = col; c < n; ++c) {
                a[r * n + c] -= f * a[col * n + c];
            }
            b[r] -= f * b[col];
        }
    }
    // Back substitution from the last row up: the entries of `b` past i already hold solved
    // unknowns, so `b` ends as x.
    for (std::size_t i = n; i-- > 0;) {
        double sum = b[i];
        for (std::size_t c = i + 1; c < n; ++c) {
            sum -= a[i * n + c] * b[c];
        }
        b[i] = sum / a[i * n + i];
    }
    return true;
}

// The least-squares coefficients of y ≈ Σ coefficient·basis(x) over `points`, or empty when the
// normal equations are singular.
template <class Basis>
std::optional<std::vector<double>> linear_fit(std::span<const FitPoint> points, std::size_t n,
                                              Basis basis) {
    // These are the normal equations: `a` gathers the products of the basis values with each other
    // and `b` their products with y. `basis` has to fill all n entries of `f`, which is reused
    // from point to point.
    std::vector<double> a(n * n, 0.0);
    std::vector<double> b(n, 0.0);
    std::vector<double> f(n);
    for (const FitPoint& p : points) {
        basis(p.x, f);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                a[i * n + j] += f[i] * f[j];
            }
            b[i] += f[i] * p.y;
        }
    }
    if (!solve(a, b)) {
        return std::nullopt;
    }
    return b;
}

double r_squared(std::span<const FitPoint> points, FitKind kind, std::span<const double> p) {
    double mean = 0;
    for (const FitPoint& q : points) {
        mean += q.y;
    }
    mean /= static_cast<double>(points.size());
    double total = 0;
    double residual = 0;
    for (const FitPoint& q : points) {
        const double e = q.y - fit_value(kind, p, q.x);
        residual += e * e;
        total += (q.y - mean) * (q.y - mean);
    }
    // With y constant there is no spread to divide by: the fit counts as perfect when it meets the
    // points and as 0 otherwise.
    if (total <= 1e-18) {
        return residual < 1e-18 ? 1 : 0;
    }
    // Falls below 0 when the curve does worse than the plain mean: a residual of 2 against a total
    // of 1 gives −1.
    return 1 - residual / total;
}

std::optional<FitResult> polynomial(FitKind kind, std::span<const FitPoint> points) {
    // The kind's number doubles as the degree, 1 for the line and 2 for the parabola, so
    // renumbering the kinds would break this. A polynomial of degree d needs d + 1 points.
    const auto degree = static_cast<std::size_t>(kind);
    if (points.size() < degree + 1) {
        return std::nullopt;
    }
    double m = 0;
    for (const FitPoint& p : points) {
        m += p.x;
    }
    m /= static_cast<double>(points.size());
    double s = 0;
    for (const FitPoint& p : points) {
        s = std::max(s, std::fabs(p.x - m));
    }
    // With the points all at one x there is no slope to find, and s would be a division by zero.
    if (!(s > 1e-12)) {
        return std::nullopt;
    }
    // Centred and scaled, the powers of u stay near 1 and the normal equations well conditioned.
    auto b = linear_fit(points, degree + 1, [&](double x, std::vector<double>& f) {
        // The mean maps to 0 and the farthest point to ±1, so u stays within −1 … 1.
        const double u = (x - m) / s;
        double power = 1;
        for (double& v : f) {
            v = power;
            power *= u;
        }
    });
    if (!b) {
        return std::nullopt;
    }
    // Turns the coefficients in u back into coefficients in x by expanding ((x − m)/s)^i with the
    // binomial theorem. With m = 3, s = 1 and b = (0, 0, 1), (x − 3)² gives c = (9, −6, 1).
    std::vector<double> c(degree + 1, 0.0);
    for (std::size_t i = 0; i <= degree; ++i) {
        const double bi = (*b)[i] / std::pow(s, static_cast<double>(i));
        double binomial = 1;
        for (std::size_t j = 0; j <= i; ++j) {
            c[j] += bi * binomial * std::pow(-m, static_cast<double>(i - j));
            // Steps from one binomial coefficient to the next without factorials: for i = 2 it
            // runs 1, 2, 1. The product is divided after multiplying, so the result stays a whole
            // number.
            binomial = binomial * static_cast<double>(i - j) / static_cast<double>(j + 1);
        }
    }
    // Members in braces are evaluated in order, so r_squared reads `c` before it is moved away.
    // Swapping them would hand it an empty vector.
    FitResult result{.r_squared = r_squared(points, kind, c), .parameters = std::move(c)};
    if (!std::isfinite(result.r_squared)) {
        return std::nullopt;
    }
    return result;
}

// May come out infinite or NaN when an exponential overflows, so the callers test it with isfinite
// before comparing.
double sum_of_squares(std::span<const FitPoint> points, FitKind kind, std::span<const double> p) {
    double sum = 0;
    for (const FitPoint& q : points) {
        const double e = q.y - fit_value(kind, p, q.x);
        sum += e * e;
    }
    return sum;
}

// The residual belongs to these parameters and is a sum of squares over the points used for
// fitting, not an R². The two have to be replaced together.
struct Refined {
    std::vector<double> parameters;
    double residual = 0;
};

// Levenberg–Marquardt from `start` for at most `iterations` accepted steps, derivatives by
// forward differences.
Refined levenberg_marquardt(std::span<const FitPoint> points, FitKind kind,
                            std::vector<double> start, int iterations) {
    const std::size_t n = start.size();
    Refined best;
    best.parameters = std::move(start);
    best.residual = sum_of_squares(points, kind, best.parameters);
    // A start that overflows is given back as it is; `consider` in `nonlinear` drops it by its
    // residual.
    if (!std::isfinite(best.residual)) {
        return best;
    }
    // The damping: near 0 the step is a full Gauss–Newton step, and the larger it grows, the
    // shorter and the more downhill the step becomes.
    double lambda = 0.001;
    std::vector<double> jacobian(points.size() * n);
    std::vector<double> residuals(points.size());
    for (int iteration = 0; iteration < iterations; ++iteration) {
        const std::vector<double>& p = best.parameters;
        for (std::size_t i = 0; i < points.size(); ++i) {
            residuals[i] = points[i].y - fit_value(kind, p, points[i].x);
        }
        std::vector<double> moved = p;
        for (std::size_t k = 0; k < n; ++k) {
            // The step follows the parameter's size, with a floor for parameters at or near 0: p =
            // 5 moves by 5e-7, p = 0 by 1e-10. Without the floor, p = 0 would divide by zero.
            const double h = 1e-7 * std::max(std::fabs(p[k]), 0.001);
            moved[k] = p[k] + h;
            for (std::size_t i = 0; i < points.size(); ++i) {
                jacobian[i * n + k] =
                    (fit_value(kind, moved, points[i].x) - fit_value(kind, p, points[i].x)) / h;
            }
            // Put back before the next column, so that each derivative sees one parameter moved.
            moved[k] = p[k];
        }
        // `normal` is JᵀJ and `gradient` Jᵀr. They depend on p alone, so rejected tries below
        // reuse them and change just the damping.
        std::vector<double> normal(n * n, 0.0);
        std::vector<double> gradient(n, 0.0);
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (std::size_t a = 0; a < n; ++a) {
                const double ja = jacobian[i * n + a];
                gradient[a] += ja * residuals[i];
                for (std::size_t b = 0; b < n; ++b) {
                    normal[a * n + b] += ja * jacobian[i * n + b];
                }
            }
        }
        bool taken = false;
        // The counter goes up only on a rejected try, and eight of them end the fit. With eight
        // worse trials in a row, lambda grows from 0.001 to about 65.
        for (int rejected = 0; rejected < 8 && !taken;) {
            std::vector<double> damped = normal;
            for (std::size_t a = 0; a < n; ++a) {
                double& d = damped[a * n + a];
                // A normal diagonal entry is scaled by 1 + lambda. One near 0, from a parameter
                // that hardly affects the curve, gets a small amount added instead, since scaling
                // 0 would leave it 0.
                d += d <= 1e-12 ? lambda * 1e-12 : lambda * d;
            }
            std::vector<double> step = gradient;
            if (!solve(damped, step)) {
                lambda *= 10;
                ++rejected;
                continue;
            }
            std::vector<double> trial = p;
            for (std::size_t a = 0; a < n; ++a) {
                trial[a] += step[a];
            }
            const double residual = sum_of_squares(points, kind, trial);
            // Steps are taken only when they lower the residual, so the result is never worse than
            // the start.
            if (std::isfinite(residual) && residual < best.residual) {
                const double gain = (best.residual - residual) / std::max(best.residual, 1e-300);
                // `p` refers to best.parameters and so shows the new values from here on; the
                // `taken` flag then ends this loop, and the derivatives are worked out afresh.
                best.parameters = std::move(trial);
                best.residual = residual;
                taken = true;
                // Converged: the step improved the residual by no more than one part in 10¹².
                if (gain <= 1e-12) {
                    return best;
                }
                lambda = std::max(lambda / 3, 1e-12);
            } else {
                lambda *= 4;
                ++rejected;
            }
        }
        if (!taken) {
            return best;
        }
    }
    return best;
}

// The parameters seen from x measured from x0 (`shift` = x0), or back (`shift` = −x0).
void shift_parameters(FitKind kind, std::vector<double>& p, double shift) {
    // Putting x = t + x0 into the formulas moves the phase by frequency × x0 and scales the
    // amplitude by the growth or decay over x0; the offset is untouched. For 2·sin(3x + 1) and x0
    // = 2 the phase becomes 7, and shifting by −2 brings back 1.
    if (kind == FitKind::Sine) {
        p[2] += p[1] * shift;
    } else if (kind == FitKind::Damped) {
        p[0] *= std::exp(-p[1] * shift);
        p[3] += p[2] * shift;
    } else if (kind == FitKind::Exponential) {
        p[0] *= std::exp(p[1] * shift);
    }
}

double wrap_phase(double phi) {
    // fmod keeps the sign and leaves a value between −2π and 2π, so one correction is enough: 3.5π
    // becomes 1.5π and then −0.5π. −π itself becomes π.
    phi = std::fmod(phi, 2 * pi);
    if (phi <= -pi) {
        phi += 2 * pi;
    } else if (phi > pi) {
        phi -= 2 * pi;
    }
    return phi;
}

// A positive frequency and amplitude, and a phase in (−π, π].
void normalise(FitKind kind, std::vector<double>& p) {
    if (kind != FitKind::Sine && kind != FitKind::Damped) {
        return;
    }
    // The frequency sits at 1 for the sine and at 2 for the damped sine, whose decay rate comes
    // before it; the phase follows it in both.
    const std::size_t w = kind == FitKind::Sine ? 1 : 2;
    const std::size_t phase = w + 1;
    // sin(−ωx + φ) equals −sin(ωx − φ), so the curve stays the same when all three signs turn.
    // This goes first because it may make the amplitude negative, which the next step mends by
    // half a turn; wrapping comes last, since that half turn can push the phase out of range.
    if (p[w] < 0) {
        p[w] = -p[w];
        p[phase] = -p[phase];
        p[0] = -p[0];
    }
    if (p[0] < 0) {
        p[0] = -p[0];
        p[phase] += pi;
    }
    p[phase] = wrap_phase(p[phase]);
}

std::vector<std::vector<double>> exponential_starts(std::span<const FitPoint> points, double span) {
    std::vector<std::vector<double>> starts;
    // With the rate k fixed, the factor and the offset are linear and solved exactly, so only k
    // has to be scanned: eight sizes measured in 1/span, each falling and rising. Over the whole
    // span the curve then changes by factors from e^0.2 to e^32.
    for (double f : {0.2, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0}) {
        for (double sign : {-1.0, 1.0}) {
            const double k = sign * f / span;
            auto ac = linear_fit(points, 2, [&](double x, std::vector<double>& v) {
                v[0] = std::exp(k * x);
                v[1] = 1;
            });
            // A rate whose equations are singular is left out, so the list can be shorter than 16
            // or even empty.
            if (ac) {
                starts.push_back({(*ac)[0], k, (*ac)[1]});
            }
        }
    }
    return starts;
}

std::vector<std::vector<double>> oscillation_starts(std::span<const FitPoint> points, double span,
                                                    bool damped) {
    double mean = 0;
    for (const FitPoint& p : points) {
        mean += p.y;
    }
    mean /= static_cast<double>(points.size());
    int crossings = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if ((points[i - 1].y - mean) * (points[i].y - mean) < 0) {
            ++crossings;
        }
    }
    // A sine crosses its mean once per half turn, so the crossings times π over the span estimate
    // its frequency: 6 crossings in 3 s give 2π rad/s. With fewer than two, half a turn over the
    // span is assumed.
    const double omega0 = crossings >= 2 ? crossings * pi / span : pi / span;
    std::vector<double> dampings{0};
    if (damped) {
        dampings = {0, 0.3 / span, 1 / span, 2 / span, 4 / span, 8 / span, 16 / span};
    }
    std::vector<std::vector<double>> starts;
    // Noise adds crossings and short records lose some, so 21 frequencies from 0.6 to 1.6 times
    // the estimate are tried, for the damped sine with seven decay rates each.
    for (int i = 0; i <= 20; ++i) {
        const double omega = omega0 * (0.6 + 0.05 * i);
        for (double gamma : dampings) {
            auto abc = linear_fit(points, 3, [&](double x, std::vector<double>& v) {
                const double e = std::exp(-gamma * x);
                v[0] = e * std::sin(omega * x);
                v[1] = e * std::cos(omega * x);
                v[2] = 1;
            });
            if (!abc) {
                continue;
            }
            // a·sin + b·cos is one sine with amplitude √(a² + b²) and phase atan2(b, a): a = 3 and
            // b = 4 give 5 and about 0.927. Solving for a and b keeps the problem linear, which
            // amplitude and phase would not be.
            const double a = (*abc)[0];
            const double b = (*abc)[1];
            const double amplitude = std::hypot(a, b);
            const double phase = std::atan2(b, a);
            if (damped) {
                starts.push_back({amplitude, gamma, omega, phase, (*abc)[2]});
            } else {
                starts.push_back({amplitude, omega, phase, (*abc)[2]});
            }
        }
    }
    return starts;
}

std::optional<FitResult> nonlinear(FitKind kind, std::span<const FitPoint> given,
                                   std::span<const double> guesses, bool refine) {
    // At least one point more than there are parameters, so that the curve can't simply be
    // threaded through the points.
    const std::size_t least = kind == FitKind::Damped ? 6 : 5;
    if (given.size() < least) {
        return std::nullopt;
    }
    // Every k-th point from the first, and x measured from the first.
    const std::size_t every = std::max<std::size_t>(1, given.size() / 400);
    const double x0 = given.front().x;
    std::vector<FitPoint> points;
    points.reserve(given.size() / every + 1);
    // 1000 points are thinned to every second one, 500 in all; below 800 they are all kept.
    // Measuring x from the first point keeps the exponentials and phases small when a record
    // starts late.
    for (std::size_t i = 0; i < given.size(); i += every) {
        points.push_back({given[i].x - x0, given[i].y});
    }
    const double span = points.back().x;
    // The span divides the scan's rates and frequencies, so it has to be positive. The points are
    // therefore expected in rising order of x.
    if (!(span > 0)) {
        return std::nullopt;
    }
    std::optional<Refined> best;
    // Keeps the smallest finite residual; on a tie the earlier candidate stays.
    auto consider = [&](Refined r) {
        if (std::isfinite(r.residual) && (!best || r.residual < best->residual)) {
            best = std::move(r);
        }
    };
    // Guesses of the wrong length are ignored rather than refused, and the fit then searches by
    // itself.
    const bool guessed = guesses.size() == static_cast<std::size_t>(parameter_count(int(kind)));
    if (guessed) {
        std::vector<double> start(guesses.begin(), guesses.end());
        // The guesses speak of the caller's x, while the fit counts from x0.
        shift_parameters(kind, start, x0);
        consider(levenberg_marquardt(points, kind, std::move(start), 12));
    }
    // With usable guesses the scan is skipped unless `refine` asks for it, which leaves one short
    // run of at most 12 steps. If the guesses led to no finite residual, the scan runs anyway.
    if (!guessed || refine || !best) {
        std::vector<std::vector<double>> starts =
            kind == FitKind::Exponential
                ? exponential_starts(points, span)
                : oscillation_starts(points, span, kind == FitKind::Damped);
        std::vector<std::pair<double, std::size_t>> scored;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const double score = sum_of_squares(points, kind, starts[i]);
            if (std::isfinite(score)) {
                scored.emplace_back(score, i);
            }
        }
        // Scoring a start takes one pass over the points, refining it many, so just the best three
        // are refined. The stable sort keeps equal scores in scan order, which makes the result
        // repeatable.
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < std::min<std::size_t>(3, scored.size()); ++i) {
            consider(levenberg_marquardt(points, kind, starts[scored[i].second], 60));
        }
    }
    if (!best) {
        return std::nullopt;
    }
    std::vector<double> p = std::move(best->parameters);
    // Back to the caller's x first and normalised after, because the shift changes the phase and
    // could take it out of its range again.
    shift_parameters(kind, p, -x0);
    normalise(kind, p);
    // R² is taken over all the given points, not the thinned ones, and is evaluated before `p` is
    // moved from.
    FitResult result{.r_squared = r_squared(given, kind, p), .parameters = std::move(p)};
    if (!std::isfinite(result.r_squared)) {
        return std::nullopt;
    }
    return result;
}

} // namespace

// Takes a plain number so that an unknown kind can be asked about; the 0 it gets is what fit_curve
// uses to refuse it before casting. The counts have to match the entries that fit_value reads.
int parameter_count(int kind) {
    switch (kind) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
        return 5;
    case 5:
        return 3;
    default:
        return 0;
    }
}

// `p` has to hold parameter_count values for the kind, as no length is checked here. A positive
// p[1] means decay for the damped sine but growth for the exponential.
double fit_value(FitKind kind, std::span<const double> p, double x) {
    switch (kind) {
    case FitKind::Line:
        return p[0] + p[1] * x;
    case FitKind::Parabola:
        return p[0] + p[1] * x + p[2] * x * x;
    case FitKind::Sine:
        return p[0] * std::sin(p[1] * x + p[2]) + p[3];
    case FitKind::Damped:
        return p[0] * std::exp(-p[1] * x) * std::sin(p[2] * x + p[3]) + p[4];
    case FitKind::Exponential:
        return p[0] * std::exp(p[1] * x) + p[2];
    }
    return 0;
}

std::optional<FitResult> fit_curve(int kind, std::span<const FitPoint> points,
                                   std::span<const double> guesses, bool refine) {
    if (parameter_count(kind) == 0) {
        return std::nullopt;
    }
    const auto k = static_cast<FitKind>(kind);
    // Line and parabola have one exact least-squares answer, so guesses and `refine` play no part
    // for them.
    if (k == FitKind::Line || k == FitKind::Parabola) {
        return polynomial(k, points);
    }
    return nonlinear(k, points, guesses, refine);
}

} // namespace vt
