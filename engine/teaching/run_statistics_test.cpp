#include "teaching/run_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vt::teaching {
namespace {

using doc::Statistic;

// Samples of f at the recorded frame rate, 120 a second, from t = 0 to `duration`.
template <class F>
std::vector<SeriesPoint> recorded(F f, double duration) {
    std::vector<SeriesPoint> series;
    for (int i = 0; i / 120.0 <= duration + 1e-12; ++i) {
        series.push_back({i / 120.0, f(i / 120.0)});
    }
    return series;
}

TEST(RunStatistics, ValueAtTimeInterpolatesBetweenTheSamplesAround) {
    const std::vector<SeriesPoint> series = {{0, 1}, {1.0 / 120, 3}, {2.0 / 120, 7}};

    struct Case {
        double time;
        double value;
    };

    const Case cases[] = {
        {0, 1},
        {1.0 / 120, 3},
        {0.005, 1 + 2 * (0.005 * 120)},
        {2.0 / 120, 7},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(measure_statistic(Statistic::ValueAtTime, series, c.time, {}), c.value)
            << c.time;
    }
    for (double outside : {-0.001, 0.02, std::nan("")}) {
        EXPECT_TRUE(std::isnan(measure_statistic(Statistic::ValueAtTime, series, outside, {})));
    }
    EXPECT_TRUE(std::isnan(measure_statistic(Statistic::ValueAtTime, series, {}, {})));
}

TEST(RunStatistics, EachStatisticOnAKnownSeries) {
    // A ball dropped from rest: speed g·t until it lands at t = 0.5 s, then a bounce at 60 %.
    auto speed = [](double t) {
        return t <= 0.5 ? 9.81 * t : std::fabs(0.6 * 9.81 * 0.5 - 9.81 * (t - 0.5));
    };
    const auto series = recorded(speed, 1.0);
    const std::optional<double> contact = 0.5;
    EXPECT_NEAR(measure_statistic(Statistic::Maximum, series, {}, contact), 9.81 * 0.5, 1e-12);
    EXPECT_NEAR(measure_statistic(Statistic::Minimum, series, {}, contact), 0, 0.05);
    EXPECT_NEAR(measure_statistic(Statistic::AtFirstContact, series, {}, contact), 9.81 * 0.5,
                1e-12);
    EXPECT_DOUBLE_EQ(measure_statistic(Statistic::FirstContactTime, series, {}, contact), 0.5);
    EXPECT_DOUBLE_EQ(measure_statistic(Statistic::Final, series, {}, contact), speed(1.0));
    for (Statistic s : {Statistic::AtFirstContact, Statistic::FirstContactTime}) {
        EXPECT_TRUE(std::isnan(measure_statistic(s, series, {}, std::nullopt)));
    }
    for (Statistic s :
         {Statistic::Maximum, Statistic::Minimum, Statistic::Final, Statistic::Period}) {
        EXPECT_TRUE(std::isnan(measure_statistic(s, {}, {}, {})));
    }
}

TEST(RunStatistics, PeriodOfOscillationsAndOfWhatIsNone) {
    const double period = 1.7;
    auto swing = [&](double t) {
        return 0.3 * std::cos(2 * std::numbers::pi * t / period);
    };
    // Over several swings the period comes out far better than the sample spacing.
    EXPECT_NEAR(period_of(recorded(swing, 10)), period, 1e-4);
    // A damped oscillation still has a period between its (falling) peaks.
    auto damped = [&](double t) {
        return std::exp(-0.2 * t) * swing(t);
    };
    EXPECT_NEAR(period_of(recorded(damped, 10)), period, 0.01);
    // Ripples on a crest are not crests of their own: the period does not halve. (They move
    // each crest by a few samples, so the figure is only good to a few hundredths.)
    auto rippled = [&](double t) {
        return swing(t) + 0.002 * std::sin(2 * std::numbers::pi * 40 * t);
    };
    EXPECT_NEAR(period_of(recorded(rippled, 10)), period, 0.05);
    // Less than one full period shows one peak at most; a body at rest has no range.
    EXPECT_TRUE(std::isnan(period_of(recorded(swing, 1.2))));
    EXPECT_TRUE(std::isnan(period_of(recorded([](double) { return 2.0; }, 5))));
    EXPECT_TRUE(std::isnan(period_of(recorded(swing, 3.0 / 120))));
}

TEST(Grading, RelativeToTheMeasuredValue) {
    struct Case {
        double prediction;
        double measured;
        bool right;
    };

    const Case cases[] = {
        {9.6, 10, true}, {10.6, 10, false}, {10.5, 10, true}, {-9.6, -10, true},
        {0.03, 0, true}, {0.06, 0, false},  {0, 0, true},     {1e-3, 1e-3, true},
    };
    for (const Case& c : cases) {
        auto g = grade_prediction(c.prediction, c.measured, 0.05);
        ASSERT_TRUE(g) << c.prediction;
        EXPECT_EQ(g->is_right, c.right) << c.prediction << " for " << c.measured;
    }
    EXPECT_FALSE(grade_prediction(1, std::nan(""), 0.05));
}

TEST(Grading, DescribesWhatARunMeasures) {
    EXPECT_EQ(describe_measurement(2.5, 6.26137, "m/s", 0.05),
              "A run of 2.5 s measures 6.261 m/s; predictions within 5 % count as right.");
    EXPECT_EQ(describe_measurement(10, 12345.6, "", 0.1),
              "A run of 10 s measures 1.235e+04; predictions within 10 % count as right.");
    EXPECT_EQ(describe_measurement(10, std::nan(""), "m", 0.05),
              "A run of 10 s does not show the answer yet (no contact, or not enough motion).");
}

} // namespace
} // namespace vt::teaching
