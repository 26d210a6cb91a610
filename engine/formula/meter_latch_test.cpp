#include "formula/meter_latch.h"

#include "formula/formula_test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string_view>

namespace vt::formula {
namespace {

constexpr double frame_s = 1.0 / 60.0;

// Records a run frame by frame, as the meters do: at each frame the scene's values come from
// `motion`, the meter reads `meter` and the latch takes one step.
struct Run {
    std::string_view condition;
    std::function<void(double t, TestScene&)> motion;
    std::string_view meter;
    double offset_s = 0; // time of the first frame
    int frames = 600;
};

MeterLatch record(const Run& run) {
    TestScene scene({{"t", 0}, {"Ball.x", 0}, {"Ball.y", 0}, {"Ball.v", 0}, {"Box.vx", 0}});
    const MeterCondition condition(run.condition, scene);
    const FormulaResult meter_formula = parse_formula(run.meter);
    const FormulaProgram meter(meter_formula.value(), scene);
    MeterLatch latch;
    for (int k = 0; k < run.frames; ++k) {
        const double t = run.offset_s + k * frame_s;
        scene.set("t", t);
        run.motion(t, scene);
        const double value = meter.evaluate(scene);
        latch_step(latch, t, std::isnan(value) ? std::nullopt : std::optional<double>(value),
                   condition.analyse(scene));
    }
    return latch;
}

TEST(MeterLatch, PlacesAnEqualityBetweenTheFramesAroundIt) {
    // The ball moves at 2 m/s; no frame falls on t = 5, so the catch is placed between two.
    const MeterLatch latch = record(
        {"t = 5", [](double t, TestScene& s) { s.set("Ball.x", 1 + 2 * t); }, "Ball.x", 0.007});
    ASSERT_TRUE(latch.caught);
    EXPECT_NEAR(latch.caught->time, 5.0, 1e-9);
    ASSERT_TRUE(latch.caught->value);
    EXPECT_NEAR(*latch.caught->value, 11.0, 1e-9);
}

TEST(MeterLatch, PlacesAnInequalityWhereTheGapCrossesZero) {
    const MeterLatch latch = record({"Ball.x > 4",
                                     [](double t, TestScene& s) {
                                         s.set("Ball.x", t * t);
                                         s.set("Ball.v", 2 * t);
                                     },
                                     "Ball.v", 0.005});
    ASSERT_TRUE(latch.caught);
    // The gap x − 4 is met at t = 2, where v = 4; the placement is linear in the last gaps.
    EXPECT_NEAR(latch.caught->time, 2.0, 1e-3);
    EXPECT_NEAR(*latch.caught->value, 4.0, 2e-3);
    EXPECT_GT(latch.caught->time, 0.005 + 119 * frame_s);
    EXPECT_LT(latch.caught->time, 0.005 + 120 * frame_s);
}

TEST(MeterLatch, GuardKeepsTheLatchShut) {
    // vx = cos t is zero at π/2 and 3π/2, but the guard holds only after 6 s: the catch is at 5π/2.
    // No frame comes within the tolerance of "=", so the moment is placed between two frames.
    const MeterLatch latch =
        record({"t > 6 and Box.vx = 0",
                [](double t, TestScene& s) { s.set("Box.vx", std::cos(t)); }, "t", 0.011});
    ASSERT_TRUE(latch.caught);
    EXPECT_NEAR(latch.caught->time, 2.5 * std::numbers::pi, 1e-4);
}

TEST(MeterLatch, EqualityCatchesAtTheClosestApproach) {
    // The top is exactly 3 m at t = 1 s, between frames; no frame comes within 0.1 % of 3 m, so the
    // gap never changes sign: the catch is the frame where it is within 1 % and stops shrinking.
    const auto motion = [](double t, TestScene& s) {
        s.set("Ball.y", 3 - 50 * (t - 1) * (t - 1));
    };
    const double offset = 1 - 60 * frame_s + frame_s / 2;
    const MeterLatch latch = record({"Ball.y = 3", motion, "Ball.y", offset, 120});
    ASSERT_TRUE(latch.caught);
    EXPECT_NEAR(latch.caught->time, 1 + frame_s / 2, 1e-12);
    EXPECT_NEAR(*latch.caught->value, 3 - 50 * frame_s * frame_s / 4, 1e-12);
}

TEST(MeterLatch, CatchesTheFirstFrameWhenItAlreadyHolds) {
    const MeterLatch latch =
        record({"Ball.v < 0.01", [](double t, TestScene& s) { s.set("Ball.v", 0.001 * (1 + t)); },
                "Ball.v", 0.5});
    ASSERT_TRUE(latch.caught);
    EXPECT_EQ(latch.caught->time, 0.5);
    EXPECT_DOUBLE_EQ(*latch.caught->value, 0.0015);
}

TEST(MeterLatch, NeverCatchesAConditionThatNeverHolds) {
    const MeterLatch latch =
        record({"Ball.x > 100", [](double t, TestScene& s) { s.set("Ball.x", t); }, "Ball.x"});
    EXPECT_FALSE(latch.caught);
    ASSERT_TRUE(latch.previous && latch.earlier);
    EXPECT_NEAR(*latch.previous->gap, 599 * frame_s - 100, 1e-9);
    EXPECT_NEAR(latch.earlier->time, 598 * frame_s, 1e-12);
}

TEST(MeterLatch, WithoutAComparisonCatchesTheFirstValueNeitherZeroNorNaN) {
    const auto motion = [](double t, TestScene& s) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        s.set("Ball.x", t < 0.1 ? nan : (t < 0.2 ? 0.0 : 0.5));
    };
    const MeterLatch latch = record({"Ball.x", motion, "t"});
    ASSERT_TRUE(latch.caught);
    EXPECT_NEAR(latch.caught->time, 12 * frame_s, 1e-12);
}

TEST(MeterLatch, StepsWithoutValueOrReadingOnlyShiftTheFrames) {
    MeterLatch latch;
    FormulaCondition reading;
    reading.holds = true;
    reading.gap = 0.5;
    latch_step(latch, 1.0, std::nullopt, reading);
    latch_step(latch, 2.0, 3.0, std::nullopt);
    EXPECT_FALSE(latch.caught);
    EXPECT_EQ(latch.earlier, (MeterLatch::Frame{1.0, 0.5, std::nullopt}));
    EXPECT_EQ(latch.previous, (MeterLatch::Frame{2.0, std::nullopt, 3.0}));

    latch_step(latch, 3.0, 4.0, reading);
    ASSERT_TRUE(latch.caught);
    EXPECT_EQ(*latch.caught, (MeterLatch::Catch{3.0, 4.0}));
    // A catch lasts: later frames change nothing.
    latch_step(latch, 4.0, 9.0, reading);
    EXPECT_EQ(*latch.caught, (MeterLatch::Catch{3.0, 4.0}));
    EXPECT_EQ(latch.previous->time, 3.0);
}

} // namespace
} // namespace vt::formula
