/*
 * Integrates a system of ordinary differential equations over one interval with an adaptive step.
 * Each trial computes a fifth-order state and an error estimate from seven stages; a passing trial
 * replaces the state and a failing one is retried from the same state with a smaller step.
 * Throughout the loop the first stage slot holds the derivative at the current state, which saves
 * one evaluation per trial and supplies the final derivative. The step size reached at the end is
 * handed back for the next call.
 */
#include "core/dormand_prince.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace vt {

namespace {

// Dormand and Prince's RK5(4)7M tableau. The fifth-order weights are also the last stage's row,
// so the seventh stage is f at the new state and serves as the first stage of the next step.
constexpr double c2 = 1.0 / 5.0;
constexpr double c3 = 3.0 / 10.0;
constexpr double c4 = 4.0 / 5.0;
constexpr double c5 = 8.0 / 9.0;

constexpr double a21 = 1.0 / 5.0;
// Each row adds up to the c of its stage: 3/40 + 9/40 = 3/10.
constexpr double a31 = 3.0 / 40.0;
constexpr double a32 = 9.0 / 40.0;
constexpr double a41 = 44.0 / 45.0;
constexpr double a42 = -56.0 / 15.0;
constexpr double a43 = 32.0 / 9.0;
constexpr double a51 = 19372.0 / 6561.0;
constexpr double a52 = -25360.0 / 2187.0;
constexpr double a53 = 64448.0 / 6561.0;
constexpr double a54 = -212.0 / 729.0;
constexpr double a61 = 9017.0 / 3168.0;
constexpr double a62 = -355.0 / 33.0;
constexpr double a63 = 46732.0 / 5247.0;
constexpr double a64 = 49.0 / 176.0;
constexpr double a65 = -5103.0 / 18656.0;

// These weights sum to 1; the second stage has weight zero and is therefore absent.
constexpr double b1 = 35.0 / 384.0;
constexpr double b3 = 500.0 / 1113.0;
constexpr double b4 = 125.0 / 192.0;
constexpr double b5 = -2187.0 / 6784.0;
constexpr double b6 = 11.0 / 84.0;

// Fifth-order minus fourth-order weights: step × Σ eᵢkᵢ estimates the local error.
constexpr double e1 = 71.0 / 57600.0;
// The e weights sum to zero, so a constant derivative gives an estimate of zero up to rounding.
constexpr double e3 = -71.0 / 16695.0;
constexpr double e4 = 71.0 / 1920.0;
constexpr double e5 = -17253.0 / 339200.0;
constexpr double e6 = 22.0 / 525.0;
constexpr double e7 = -1.0 / 40.0;

constexpr double relative_tolerance = 1e-11;
// Keeps the error scale above zero where a component is near zero; at magnitude 1 the scale is
// 1.01e-11.
constexpr double absolute_tolerance = 1e-13;
constexpr int max_trials = 10000;
// The last step lands on h up to rounding; this much short of h counts as done.
constexpr double end_fraction = 0.999999999999;
// Smaller than the 1e-12 of h that counts as done, so trimming the last step to the remaining time
// does not look like a collapsed step.
constexpr double min_step_fraction = 1e-13;
constexpr double min_first_step_fraction = 1e-6;
constexpr double min_carried_step = 1e-9;

} // namespace

DormandPrinceResult dormand_prince_advance(std::span<double> state, double t0, double h,
                                           double carried_step, DerivativeRef f,
                                           std::span<double> final_derivative,
                                           DormandPrinceWorkspace& workspace) {
    assert(final_derivative.size() == state.size());
    const std::size_t n = state.size();
    for (auto& k : workspace.k) {
        k.resize(n);
    }
    workspace.stage.resize(n);
    workspace.next.resize(n);
    // Stages are reached through pointers so that an accepted step can exchange two of them
    // without copying.
    std::vector<double>* k[7];
    for (int i = 0; i < 7; ++i) {
        k[i] = &workspace.k[i];
    }
    std::vector<double>& y_stage = workspace.stage;
    std::vector<double>& y_next = workspace.next;

    double step = (carried_step > 0 && std::isfinite(carried_step)) ? carried_step : h;
    // The lower bound keeps a tiny carried step from using up the trials: with h = 0.01, a carried
    // 1e-9 is raised to 1e-8. The cap at h comes last.
    step = std::min(std::max(step, h * min_first_step_fraction), h);

    DormandPrinceResult result;
    const double end = h * end_fraction;
    f(t0, state, *k[0]);
    double elapsed = 0;
    while (elapsed < end && result.trials < max_trials) {
        step = std::min(step, h - elapsed);
        // Written as a negated comparison so that a NaN step also ends the loop.
        if (!(step > h * min_step_fraction) || !std::isfinite(step)) {
            break;
        }
        ++result.trials;
        const double t = t0 + elapsed;
        const std::vector<double>& k1 = *k[0];
        std::vector<double>& k2 = *k[1];
        std::vector<double>& k3 = *k[2];
        std::vector<double>& k4 = *k[3];
        std::vector<double>& k5 = *k[4];
        std::vector<double>& k6 = *k[5];
        std::vector<double>& k7 = *k[6];

        for (std::size_t i = 0; i < n; ++i) {
            y_stage[i] = state[i] + step * (a21 * k1[i]);
        }
        f(t + c2 * step, y_stage, k2);
        for (std::size_t i = 0; i < n; ++i) {
            y_stage[i] = state[i] + step * (a31 * k1[i] + a32 * k2[i]);
        }
        f(t + c3 * step, y_stage, k3);
        for (std::size_t i = 0; i < n; ++i) {
            y_stage[i] = state[i] + step * (a41 * k1[i] + a42 * k2[i] + a43 * k3[i]);
        }
        f(t + c4 * step, y_stage, k4);
        for (std::size_t i = 0; i < n; ++i) {
            y_stage[i] = state[i] + step * (a51 * k1[i] + a52 * k2[i] + a53 * k3[i] + a54 * k4[i]);
        }
        f(t + c5 * step, y_stage, k5);
        for (std::size_t i = 0; i < n; ++i) {
            y_stage[i] = state[i] + step * (a61 * k1[i] + a62 * k2[i] + a63 * k3[i] + a64 * k4[i] +
                                            a65 * k5[i]);
        }
        f(t + step, y_stage, k6);
        for (std::size_t i = 0; i < n; ++i) {
            y_next[i] =
                state[i] + step * (b1 * k1[i] + b3 * k3[i] + b4 * k4[i] + b5 * k5[i] + b6 * k6[i]);
        }
        f(t + step, y_next, k7);

        // A component that is not finite makes the whole trial fail, however small the others.
        double error = 0;
        bool finite = true;
        for (std::size_t i = 0; i < n; ++i) {
            const double estimate = step * (e1 * k1[i] + e3 * k3[i] + e4 * k4[i] + e5 * k5[i] +
                                            e6 * k6[i] + e7 * k7[i]);
            const double scale =
                relative_tolerance * std::max(std::abs(y_next[i]), std::abs(state[i])) +
                absolute_tolerance;
            const double component = std::abs(estimate) / scale;
            // A NaN compares false with everything, so without this test it would slip past the
            // maximum below.
            if (!std::isfinite(component)) {
                finite = false;
            } else if (component > error) {
                error = component;
            }
        }

        if (finite && error <= 1) {
            std::copy(y_next.begin(), y_next.end(), state.begin());
            elapsed += step;
            ++result.accepted;
            // The seventh stage is the derivative at the state just accepted, so it becomes the
            // first stage of the next trial. After a rejection nothing is swapped, as state and
            // time are unchanged.
            std::swap(k[0], k[6]);
            // An error of 1 gives a factor of 0.9; an error of 1e-5 would give 9 and is held to 5.
            // Zero is handled apart because its negative power is infinite.
            step *= error == 0 ? 5.0 : std::clamp(0.9 * std::pow(error, -0.2), 0.2, 5.0);
        } else {
            // The error is above 1 here, so the factor stays below 0.9 and the retry is smaller:
            // an error of 16 gives 0.45.
            step *= finite ? std::max(0.1, 0.9 * std::pow(error, -0.25)) : 0.1;
        }
    }

    // Holds whether the loop finished or gave up, since the first slot changes only together with
    // the state.
    std::copy(k[0]->begin(), k[0]->end(), final_derivative.begin());
    result.elapsed = elapsed;
    result.completed = elapsed >= end;
    // The positive floor matters because the next call reads zero or less as no carried step.
    result.next_step = (step > min_carried_step && std::isfinite(step)) ? step : min_carried_step;
    return result;
}

} // namespace vt
