#include "core/dormand_prince.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace vt {
namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

// Advances `state` from t = 0 to `duration` in calls of h, the step size carried between calls
// as the sub-step loop carries it; the last call covers what is left.
struct RunTotals {
    int calls = 0;
    int trials = 0;
    int accepted = 0;
    bool all_completed = true;
};

template <class F>
RunTotals run(std::vector<double>& state, double duration, double h, F&& f, bool carry = true) {
    DormandPrinceWorkspace workspace;
    std::vector<double> final_derivative(state.size());
    RunTotals totals;
    double t = 0;
    double carried = 0;
    while (t < duration) {
        const double step = std::min(h, duration - t);
        const DormandPrinceResult r =
            dormand_prince_advance(state, t, step, carried, f, final_derivative, workspace);
        carried = carry ? r.next_step : 0.0;
        t += step;
        ++totals.calls;
        totals.trials += r.trials;
        totals.accepted += r.accepted;
        totals.all_completed = totals.all_completed && r.completed;
    }
    return totals;
}

TEST(DormandPrince, HarmonicOscillatorKeepsEnergyAndPhaseOverManyPeriods) {
    // x'' = −ω²x with period 1, from x = 1 at rest, over 100 periods; x = cos(ωt) exactly.
    struct Case {
        double h;
    };

    const Case cases[] = {{1.0 / 960.0}, {1.0 / 480.0}, {0.05}, {0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        const double omega = two_pi;
        std::vector<double> state{1.0, 0.0};
        const RunTotals totals =
            run(state, 100.0, c.h, [&](double, std::span<const double> y, std::span<double> dy) {
                dy[0] = y[1];
                dy[1] = -omega * omega * y[0];
            });
        EXPECT_TRUE(totals.all_completed);
        const double energy = 0.5 * state[1] * state[1] + 0.5 * omega * omega * state[0] * state[0];
        const double start_energy = 0.5 * omega * omega;
        EXPECT_LT(std::abs(energy / start_energy - 1.0), 5e-9);
        // Phase of (x, v/ω) against the start after exactly 100 turns.
        const double phase = std::atan2(-state[1] / omega, state[0]);
        EXPECT_LT(std::abs(phase), 2e-9);
    }
}

TEST(DormandPrince, ExponentialDecayMatchesClosedForm) {
    struct Case {
        double rate;
        double h;
        double duration;
    };

    // Durations keep the solution far above the absolute tolerance of 1e-13, where the
    // relative tolerance is the one that counts.
    const Case cases[] = {
        {1.0, 1.0 / 960.0, 3.0}, {1.0, 0.1, 3.0}, {-0.5, 0.25, 3.0}, {20.0, 0.01, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " h " << c.h);
        std::vector<double> state{2.0};
        const double duration = c.duration;
        run(state, duration, c.h, [&](double, std::span<const double> y, std::span<double> dy) {
            dy[0] = -c.rate * y[0];
        });
        const double expected = 2.0 * std::exp(-c.rate * duration);
        EXPECT_NEAR(state[0] / expected, 1.0, 1e-9);
    }
}

TEST(DormandPrince, StiffProblemRejectsTrialsAndStaysAccurate) {
    // y' = −λ(y − cos t), y(0) = 0: a fast transient onto the slow solution. Whole-second calls
    // start from a step far beyond the explicit stability limit, so trials must be rejected.
    const double lambda = 1000.0;
    std::vector<double> state{0.0};
    DormandPrinceWorkspace workspace;
    std::vector<double> final_derivative(1);
    auto f = [&](double t, std::span<const double> y, std::span<double> dy) {
        dy[0] = -lambda * (y[0] - std::cos(t));
    };
    const DormandPrinceResult r =
        dormand_prince_advance(state, 0.0, 1.0, 0.0, f, final_derivative, workspace);
    EXPECT_TRUE(r.completed);
    EXPECT_GT(r.trials, r.accepted);
    EXPECT_DOUBLE_EQ(r.elapsed, 1.0);
    const double l2 = lambda * lambda;
    const double expected = (l2 * std::cos(1.0) + lambda * std::sin(1.0)) / (l2 + 1.0) -
                            l2 / (l2 + 1.0) * std::exp(-lambda);
    EXPECT_NEAR(state[0], expected, 1e-9);
}

TEST(DormandPrince, FirstTrialStartsFromTheCarriedStepWithinLimits) {
    // The second derivative call of the first trial is at t0 + step/5, which reveals the step.
    const double h = 0.01;
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        double carried;
        double first_step;
    };

    const Case cases[] = {
        {0.0, h},          {-1.0, h},           {nan, h}, {2 * h, h}, {h / 4, h / 4},
        {1e-30, h * 1e-6}, {h * 1e-6, h * 1e-6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        std::vector<double> times;
        auto f = [&](double t, std::span<const double>, std::span<double> dy) {
            times.push_back(t);
            dy[0] = 1.0;
        };
        std::vector<double> state{0.0};
        std::vector<double> final_derivative(1);
        DormandPrinceWorkspace workspace;
        (void)dormand_prince_advance(state, 5.0, h, c.carried, f, final_derivative, workspace);
        ASSERT_GE(times.size(), 2u);
        EXPECT_DOUBLE_EQ(times[0], 5.0);
        EXPECT_NEAR((times[1] - 5.0) * 5.0, c.first_step, 1e-12 * h);
        EXPECT_NEAR(state[0], h, 1e-15);
    }
}

TEST(DormandPrince, CarriedStepSizeSavesTrials) {
    // A motion whose natural step is a fraction of the call's h: carried between calls, the
    // step needs no search; started afresh from h in every call, it is found by rejections.
    auto f = [](double, std::span<const double> y, std::span<double> dy) {
        dy[0] = y[1];
        dy[1] = -two_pi * two_pi * y[0];
    };
    std::vector<double> carried_state{1.0, 0.0};
    std::vector<double> fresh_state{1.0, 0.0};
    const RunTotals carried = run(carried_state, 10.0, 0.05, f, true);
    const RunTotals fresh = run(fresh_state, 10.0, 0.05, f, false);
    const int carried_rejections = carried.trials - carried.accepted;
    const int fresh_rejections = fresh.trials - fresh.accepted;
    EXPECT_GE(fresh_rejections, fresh.calls);
    EXPECT_LT(carried_rejections * 10, fresh_rejections);
    EXPECT_NEAR(carried_state[0], 1.0, 1e-9);
    EXPECT_NEAR(fresh_state[0], 1.0, 1e-9);
}

TEST(DormandPrince, ReportsTheDerivativeAtTheFinalState) {
    auto f = [](double t, std::span<const double> y, std::span<double> dy) {
        dy[0] = y[1];
        dy[1] = -4.0 * y[0] + t;
    };
    std::vector<double> state{1.0, 0.5};
    std::vector<double> final_derivative(2);
    DormandPrinceWorkspace workspace;
    const DormandPrinceResult r =
        dormand_prince_advance(state, 2.0, 0.25, 0.0, f, final_derivative, workspace);
    ASSERT_TRUE(r.completed);
    EXPECT_DOUBLE_EQ(final_derivative[0], state[1]);
    EXPECT_NEAR(final_derivative[1], -4.0 * state[0] + 2.25, 1e-12);
}

TEST(DormandPrince, GivesUpAfterTenThousandTrials) {
    // Stability alone limits the step of y' = −10⁶·y to about 3·10⁻⁶, so a whole unit of time
    // would need some 300 000 steps; the loop stops at 10000 trials instead of stalling.
    auto f = [](double, std::span<const double> y, std::span<double> dy) {
        dy[0] = -1e6 * y[0];
    };
    std::vector<double> state{1.0};
    std::vector<double> final_derivative(1);
    DormandPrinceWorkspace workspace;
    const DormandPrinceResult r =
        dormand_prince_advance(state, 0.0, 1.0, 0.0, f, final_derivative, workspace);
    EXPECT_EQ(r.trials, 10000);
    EXPECT_FALSE(r.completed);
    EXPECT_GT(r.elapsed, 0.0);
    EXPECT_LT(r.elapsed, 0.1);
    EXPECT_NEAR(state[0], std::exp(-1e6 * r.elapsed), 1e-9);
    EXPECT_GT(r.next_step, 0.0);
}

TEST(DormandPrince, ANonFiniteDerivativeLeavesTheStateAndAStepToCarry) {
    // Every trial fails, the step collapses below h·1e-13 and the loop ends without a change.
    auto f = [](double, std::span<const double> y, std::span<double> dy) {
        dy[0] = y[0] > 1.0 ? std::numeric_limits<double>::quiet_NaN() : 1.0;
        dy[1] = std::numeric_limits<double>::infinity();
    };
    std::vector<double> state{0.5, 3.0};
    std::vector<double> final_derivative(2);
    DormandPrinceWorkspace workspace;
    const DormandPrinceResult r =
        dormand_prince_advance(state, 0.0, 1.0 / 960.0, 0.0, f, final_derivative, workspace);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.accepted, 0);
    EXPECT_LT(r.trials, 20);
    EXPECT_EQ(r.elapsed, 0.0);
    EXPECT_EQ(state[0], 0.5);
    EXPECT_EQ(state[1], 3.0);
    EXPECT_EQ(r.next_step, 1e-9);
}

} // namespace
} // namespace vt
