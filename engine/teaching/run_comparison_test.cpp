/*
 * Checks the parameter list, the setting of values and the measured runs against numbers that can
 * be worked out by hand. Most cases rest on two scenes: a ball thrown from the origin, whose range
 * has a closed form, and a ball dropped from a known height. The helpers build a sweep request
 * that each test then alters in one respect.
 */
#include "teaching/run_comparison.h"

#include "core/world_testing.h"
#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt::teaching {
namespace {

using world_testing::ball;
using world_testing::scene;

constexpr double degree = std::numbers::pi / 180;

// A ball thrown from the origin at `speed` m/s, 45° up, with nothing to land on: the run
// stops when it comes back down through y = 0.
doc::SceneModel projectile(float speed = 20) {
    // At 20 m/s both components are 14.14 m/s, which gives a flight of about 2.9 s and a range of
    // about 40.8 m.
    doc::BodyModel b = ball("Ball");
    b.velocity = {speed * std::cos(0.25f * std::numbers::pi_v<float>),
                  speed * std::sin(0.25f * std::numbers::pi_v<float>)};
    doc::SceneModel s = scene({b});
    // The time term keeps the launch itself, where the ball is at y = 0, from ending the run.
    s.world_settings.stop_condition = "t > 0.05 and Ball.y < 0";
    return s;
}

SweepParameter of_body(std::string kind, std::int64_t body = 0) {
    SweepParameter p;
    p.kind = std::move(kind);
    p.body = body;
    return p;
}

// x grows for the whole flight, so its maximum is the range. The 10 s are more than any of these
// throws lasts, so the stop condition ends the run.
SweepRun angle_run(double degrees) {
    SweepRun run;
    run.parameter = of_body("angle");
    run.value = degrees;
    run.quantity = "Pos X";
    run.statistic = doc::Statistic::Maximum;
    run.duration = 10;
    return run;
}

TEST(SweepParameters, OneBodyOffersItsMotionMaterialAndGravity) {
    const auto list = sweep_parameters(testing::dropped_ball());
    std::vector<std::string> kinds;
    for (const ParameterEntry& e : list) {
        kinds.push_back(e.parameter.kind);
    }
    // The order matters as well as the content. No charge is expected, as nothing in this scene is
    // charged or makes a field.
    EXPECT_EQ(kinds, (std::vector<std::string>{"mass", "speed", "angle", "friction", "restitution",
                                               "gravity"}));
    EXPECT_EQ(list[0].owner, "Ball");
    // With r = 0.1 m the area, and at density 1 also the mass, is about 0.0314.
    EXPECT_NEAR(*list[0].value, std::numbers::pi * 0.01, 1e-6); // density 1 × π r²
    EXPECT_NEAR(*list.back().value, 9.81, 1e-5);
}

TEST(SweepParameters, VariablesComeFirstAndChargeAppearsWithAField) {
    doc::SceneModel s = testing::dropped_ball();
    s.variables.push_back({.id = "V", .name = "k", .value = 2, .unit = "N/m"});
    doc::FieldRegion region;
    region.id = "B";
    region.name = "Field";
    region.kind = doc::FieldRegionKind::Magnetic;
    region.magnetic_field = 0.5f;
    s.field_regions.push_back(region);
    const auto list = sweep_parameters(s);
    // One variable, five entries for the ball, its charge, the magnetic region and gravity make
    // nine; the charge therefore sits at index 6.
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0].parameter.variable, "k");
    EXPECT_EQ(list[6].parameter.kind, "charge");
    EXPECT_EQ(list[7].parameter.kind, "magnetic");
    // An exact comparison works because 0.5 has an exact float form.
    EXPECT_EQ(list[7].value, 0.5);
}

TEST(SweepParameters, ValuesChangeTheCopyAsTheirKindSays) {
    doc::SceneModel s = projectile();
    // On failure the unchanged scene is returned, so the test records the error without reading an
    // empty optional.
    const auto set = [&](std::string kind, double value) {
        auto copy = with_parameter(s, of_body(std::move(kind)), value);
        EXPECT_TRUE(copy);
        return copy ? *copy : s;
    };
    // 20 m/s at 30° rises at 20 · sin 30° = 10 m/s.
    EXPECT_NEAR(set("angle", 30).bodies[0].velocity.y, 10, 1e-4);
    EXPECT_NEAR(set("speed", 10).bodies[0].velocity.x, 10 * std::cos(45 * degree), 1e-4);
    EXPECT_NEAR(set("mass", 2).bodies[0].material.density, 2 / (std::numbers::pi * 0.01), 1e-3);
    // A negative mass still returns a copy, with the density left at 1; it is not refused like the
    // requests below.
    EXPECT_EQ(set("mass", -1).bodies[0].material.density, 1);
    EXPECT_FALSE(set("charge", 0).bodies[0].charge);
    EXPECT_NEAR(set("gravity", 1.62).world_settings.gravity.y, -1.62, 1e-6);
    // The scene has a single body, so index 3 names nothing; the next line has a valid body but an
    // unknown kind.
    EXPECT_FALSE(with_parameter(s, of_body("angle", 3), 10));
    EXPECT_FALSE(with_parameter(s, of_body("wind"), 10));
    SweepParameter variable;
    variable.kind = "variable";
    variable.variable = "q";
    EXPECT_FALSE(with_parameter(s, variable, 10));
}

TEST(Sweep, ProjectileRangeFollowsTheClosedFormAndPeaksAt45Degrees) {
    const doc::SceneModel s = projectile();
    double best_angle = 0;
    double best_range = 0;
    // Steps of 10 from 5 pass through 45 exactly, which is why the best angle can be compared
    // without a tolerance.
    for (double angle = 5; angle <= 85; angle += 10) {
        const double range = sweep_run(s, angle_run(angle)).value;
        // The range on level ground is v² sin(2θ) / g. Angles equally far from 45° share a range,
        // for example 15° and 75° with about 20.4 m.
        const double expected = 20.0 * 20.0 * std::sin(2 * angle * degree) / testing::g;
        EXPECT_NEAR(range, expected, 0.005 * expected) << angle << "°";
        if (range > best_range) {
            best_range = range;
            best_angle = angle;
        }
    }
    EXPECT_EQ(best_angle, 45);
}

TEST(Sweep, BadRequestsMeasureNothing) {
    const doc::SceneModel s = projectile();
    SweepRun run = angle_run(30);
    // Only index 0 exists in this scene.
    run.body = 1;
    EXPECT_TRUE(std::isnan(sweep_run(s, run).value));
    run = angle_run(30);
    run.statistic = doc::Statistic::FirstContactTime; // it never lands on anything
    EXPECT_TRUE(std::isnan(sweep_run(s, run).value));
    // An unknown quantity reads as Pos X.
    run = angle_run(30);
    run.quantity = "Wind";
    EXPECT_NEAR(sweep_run(s, run).value, sweep_run(s, angle_run(30)).value, 1e-12);
}

TEST(Sweep, AKeptSweepRunHoldsTheSamplesOfThatRun) {
    const doc::SceneModel s = projectile();
    SweepRun run = angle_run(60);
    run.keep = "60°";
    SweepOutcome outcome = sweep_run(s, run);
    ASSERT_TRUE(outcome.kept);
    EXPECT_EQ(outcome.kept->label, "60°");
    const auto& samples = outcome.kept->traces.at("Ball");
    ASSERT_FALSE(samples.empty());
    double most = 0;
    for (const BodyTraceSample& sample : samples) {
        most = std::max(most, double{sample.position.x});
    }
    // Exact equality holds because both sides take the maximum of the same float samples, widened
    // to double.
    EXPECT_EQ(most, outcome.value);
}

TEST(Expected, MeasuresTheExerciseOnARunOfItsOwnWithoutTouchingTheLab) {
    doc::SceneModel s = testing::dropped_ball(3);
    ExpectedRun request;
    request.exercise.body_id = "Ball";
    request.exercise.quantity = "Time";
    // The final value of "Time" is the length of the run, which makes the limits on the duration
    // visible.
    request.exercise.statistic = doc::Statistic::Final;
    request.duration = 200;
    // Never more than 12 000 frames of 1/120 s.
    EXPECT_NEAR(expected_value(s, request), 100, 1e-6);
    request.duration = -1;
    // A negative duration still runs one frame.
    EXPECT_NEAR(expected_value(s, request), 1.0 / 120, 1e-9);
    request.exercise.statistic = doc::Statistic::FirstContactTime;
    request.duration = 2;
    // The ball of radius 0.1 m starts at 3 m, so it falls 2.9 m before touching, which takes about
    // 0.77 s.
    EXPECT_NEAR(expected_value(s, request), std::sqrt(2 * 2.9 / testing::g), 0.01);
    request.exercise.body_id.reset();
    EXPECT_TRUE(std::isnan(expected_value(s, request)));
}

} // namespace
} // namespace vt::teaching
