/*
 * Checks the block layout, the clamping of the start index, and how axes, a reference body and a
 * centre of mass enter the values. Most tests build a falling body whose motion is known in closed
 * form, run one of the block functions and compare the flat output by index. In that output, pair
 * i stands at 1 + 2·i and 2 + 2·i, after the count.
 */
#include "measure/series_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

// A body falling from rest at (0, 10), one sample every 0.1 s.
std::vector<BodyTraceSample> falling(std::size_t count) {
    // Time is computed from the index rather than summed up, so rounding errors do not pile up
    // over 120 samples.
    std::vector<BodyTraceSample> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = 0.1 * static_cast<double>(i);
        samples[i].t = t;
        samples[i].position = {0, static_cast<float>(10 - 4.9 * t * t)};
        samples[i].velocity = {0, static_cast<float>(-9.8 * t)};
        samples[i].acceleration = {0, -9.8f};
    }
    return samples;
}

TEST(SeriesBlock, ReturnsOnlyTheSamplesTheCallerLacks) {
    const std::vector<BodyTraceSample> samples = falling(120);
    std::vector<double> out;
    EXPECT_EQ(series_block(samples, GraphQuantity::Time, GraphQuantity::PositionX, 0, {}, out),
              120);
    // The header and 120 pairs: 1 + 2·120 = 241.
    ASSERT_EQ(out.size(), 241u);
    EXPECT_EQ(out[0], 120.0);
    // Pair 7 starts at index 15 and belongs to t = 0.7.
    EXPECT_DOUBLE_EQ(out[1 + 2 * 7], 0.7);

    // One start index with the pairs expected and the time of the first. For 100 that is 120 − 100
    // = 20 pairs, starting at 10.0 s.
    struct Case {
        std::int64_t from;
        std::int32_t count;
        double first_time;
    };

    // At or below zero, the whole history; beyond the end, the header alone.
    const Case cases[] = {{-5, 120, 0.0}, {100, 20, 10.0}, {119, 1, 11.9},
                          {120, 0, 0},    {121, 0, 0},     {1LL << 40, 0, 0}};
    // The header must stay 120 for every start index. The index 2^40 does not fit in 32 bits, so
    // narrowing it before the clamp would show up here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(
            series_block(samples, GraphQuantity::Time, GraphQuantity::PositionY, c.from, {}, out),
            c.count);
        ASSERT_EQ(out.size(), 1u + 2u * static_cast<std::size_t>(c.count));
        EXPECT_EQ(out[0], 120.0);
        if (c.count > 0) {
            EXPECT_NEAR(out[1], c.first_time, 1e-12);
            // Positions are stored in single precision.
            EXPECT_NEAR(out[2], 10 - 4.9 * c.first_time * c.first_time, 1e-4);
        }
    }
    // An empty history still yields a header, and `out` loses what the loop left in it.
    EXPECT_EQ(series_block({}, GraphQuantity::Time, GraphQuantity::Speed, 0, {}, out), 0);
    EXPECT_EQ(out, std::vector<double>{0.0});
}

// Turned by 90°, the new x is the old y and the new y the negated old x. Speed and kinetic energy
// must match exactly, since axes do not touch them.
TEST(SeriesBlock, TurnedAxesSwapPositionsButNotSpeed) {
    std::vector<BodyTraceSample> samples = falling(5);
    // Off the y axis, so that the sign of the turned y can be checked.
    for (BodyTraceSample& s : samples) {
        s.position.x = 2;
    }
    std::vector<double> plain;
    std::vector<double> turned;
    const SeriesView quarter{
        .axes = doc::MeasuringAxes{.origin = {}, .angle = static_cast<float>(std::numbers::pi / 2)},
        .reference = {}};
    for (auto [x, y] : {std::pair{GraphQuantity::PositionX, GraphQuantity::PositionY},
                        std::pair{GraphQuantity::Speed, GraphQuantity::KineticEnergy}}) {
        series_block(samples, x, y, 0, {}, plain);
        series_block(samples, x, y, 0, quarter, turned);
        ASSERT_EQ(plain.size(), turned.size());
        // Starts behind the header and moves pair by pair, with x at i and y at i + 1.
        for (std::size_t i = 1; i < plain.size(); i += 2) {
            if (x == GraphQuantity::PositionX) {
                EXPECT_NEAR(turned[i], plain[i + 1], 1e-5);
                EXPECT_NEAR(turned[i + 1], -plain[i], 1e-5);
            } else {
                EXPECT_EQ(turned[i], plain[i]);
                EXPECT_EQ(turned[i + 1], plain[i + 1]);
            }
        }
    }
}

TEST(SeriesBlock, ReferenceBodyIsFoundByTime) {
    // The reference moves right at 1 m/s from x = 5; its samples start at 0.15 s.
    std::vector<BodyTraceSample> reference(3);
    // The samples lie at 0.15, 0.25 and 0.35 s, between those of the falling body, so the lookup
    // has to take the latest earlier one.
    for (std::size_t i = 0; i < reference.size(); ++i) {
        reference[i].t = 0.15 + 0.1 * static_cast<double>(i);
        reference[i].position = {static_cast<float>(5 + 0.1 * static_cast<double>(i)), 0};
        reference[i].velocity = {1, 0};
    }
    const std::vector<BodyTraceSample> samples = falling(5);
    std::vector<double> out;
    const SeriesView view{.axes = {}, .reference = reference};
    ASSERT_EQ(
        series_block(samples, GraphQuantity::PositionX, GraphQuantity::VelocityX, 0, view, out), 5);
    // t = 0 and 0.1: no reference sample yet, plain values; t = 0.2 finds the one at 0.15.
    const double expected_x[] = {0, 0, 0, -0.1, -0.2};
    // At 0.2 s the reference has not yet moved from its first sample, so x stays 0 while the
    // velocity is already 0 − 1. At 0.3 and 0.4 s the samples at 0.25 and 0.35 give displacements
    // of 0.1 and 0.2.
    const double expected_vx[] = {0, 0, -1, -1, -1};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(out[1 + 2 * i], expected_x[i], 1e-6);
        EXPECT_NEAR(out[2 + 2 * i], expected_vx[i], 1e-6);
    }
    // Within the slack, a time just short of a sample's own finds that sample.
    auto exact = reference_motion(reference, 0.35 - 1e-10);
    ASSERT_TRUE(exact.has_value());
    EXPECT_NEAR(exact->dx, 0.2, 1e-6);
    // A time before the first sample and a body without samples both give no motion, rather than a
    // motion of zero.
    EXPECT_FALSE(reference_motion(reference, 0.1).has_value());
    EXPECT_FALSE(reference_motion({}, 1).has_value());
}

TEST(SeriesBlock, PathFollowsTheCentreOfMass) {
    // Starting at index 1 skips the first sample, yet the header still says 2. The centre lands at
    // (1, 2) + (0, 0.5) = (1, 2.5).
    std::vector<BodyTraceSample> samples(2);
    samples[1].t = 0.5;
    samples[1].position = {1, 2};
    samples[1].angle = std::numbers::pi / 2;
    std::vector<double> out;
    // The centre 0.5 m along the body's own x axis: after a quarter turn it lies above the origin.
    EXPECT_EQ(path_block(samples, {0.5f, 0}, 1, out), 1);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], 2.0);
    EXPECT_NEAR(out[1], 1, 1e-7);
    EXPECT_NEAR(out[2], 2.5, 1e-7);
    // A start beyond the two samples leaves the header alone.
    EXPECT_EQ(path_block(samples, {}, 3, out), 0);
    EXPECT_EQ(out, std::vector<double>{2.0});
}

} // namespace
} // namespace vt
