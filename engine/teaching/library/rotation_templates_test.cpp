/*
 * Runs the rotation experiments headlessly and compares their outcome with physics worked out by
 * hand. A test names a template, run_template builds and simulates it, and the returned
 * TemplateRun keeps the starting scene next to the lab that holds the recorded motion. Bodies are
 * looked up by English name in the scene, and their ids then select traces and measurements in the
 * lab. The last test simulates nothing: it builds worksheets and checks which body their measured
 * question refers to.
 */
#include "teaching/library/rotation_templates.h"

#include "core/lab.h"
#include "teaching/exercise_measure.h"
#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/translation_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace vt::teaching {
namespace {

// A template opened and run as a class runs it: to its stop condition, or for `seconds`.
struct TemplateRun {
    // The scene as built, before any step. Its ids are the ones installed in the lab, so names
    // found here can address recorded data there.
    doc::SceneModel scene;
    std::unique_ptr<Lab> lab;

    // Takes the first body whose name matches exactly. The name must exist in the scene, since the
    // result is a reference to that body.
    const doc::BodyModel& body(std::string_view name) const {
        auto it = std::find_if(scene.bodies.begin(), scene.bodies.end(),
                               [&](const doc::BodyModel& b) { return b.name == name; });
        EXPECT_NE(it, scene.bodies.end()) << name;
        return *it;
    }

    // Keep the TemplateRun in a local variable while reading the trace, because the samples belong
    // to its lab.
    const std::vector<BodyTraceSample>& trace(std::string_view name) const {
        return *lab->trace(body(name).id);
    }

    // Wraps the request in a temporary exercise, so these checks go through the same measuring
    // code as the exercise a template carries. A time is passed just for ValueAtTime.
    double measure(std::string_view name, std::string_view quantity, doc::Statistic statistic,
                   std::optional<double> time = std::nullopt) const {
        doc::Exercise e;
        e.body_id = body(name).id;
        e.quantity = std::string(quantity);
        e.statistic = statistic;
        e.time = time;
        return measure_exercise(*lab, e);
    }
};

// Here `seconds` is an upper limit, counted as 120 steps per second: the default 10 allows 1200
// steps, and 3 allows 360.
TemplateRun run_template(std::string_view name, double seconds = 10) {
    auto list = scene_templates();
    auto entry = std::find_if(list.begin(), list.end(),
                              [&](const SceneTemplate& t) { return t.name == name; });
    EXPECT_NE(entry, list.end());
    // build_template takes a position in the list, so the iterator found by name is turned into an
    // index.
    auto built = build_template(entry - list.begin(), TranslationTable());
    EXPECT_TRUE(built.ok()) << built.error().message;
    // The lab starts on an empty scene and gets the real one through install, together with its
    // graph.
    TemplateRun r{built->scene, std::make_unique<Lab>(doc::SceneModel{})};
    EXPECT_TRUE(r.lab->install(built->scene, built->graph).ok());
    for (int frame = 0; frame < static_cast<int>(seconds * 120); ++frame) {
        // A true result ends the run early, leaving the last trace sample at the moment of the
        // stop.
        if (r.lab->step(1)) {
            break;
        }
    }
    return r;
}

// Each exercise measures what its explanation works out by hand.
TEST(RotationTemplates, ExercisesMeasureTheirClosedForms) {
    struct Case {
        std::string_view name;
        double expected;
        double tolerance; // relative: what the solver's contacts and small swings add
    };

    // Rolling and Sliding expects 2.667 within 1 %, so about ±0.027. Thrown Dumbbell expects 1.3 +
    // 2.153 = 3.453.
    const Case cases[] = {
        {"Rolling and Sliding", 4.0 * 2 / 3, 0.01},              // ⅔·v₀ for a solid disc
        {"Thrown Dumbbell", 1.3 + 6.5 * 6.5 / (2 * 9.81), 0.01}, // y₀ + v²/(2g)
        {"Physical Pendulum", 1.6453, 0.01},                     // 2π√(2L/3g), 15° swing
        {"Hoop and Disc Race", std::sqrt(9.81 * 1.0794), 0.02},  // √(g·h)
        {"Disc with a Hole", 3.26, 0.05},                        // small-swing period
        {"A Point on a Rolling Wheel", 6.0, 0.01},               // ¾·m·v²
        {"Uniform Circular Motion", 4.5, 0.01},                  // m·v²/r
        {"Ladder Against a Wall", 26.85, 0.02},                  // m·g·0.948/(L·sin 60°)
        {"Puck on a Thread Through a Hole", 3.0, 0.01},          // v₀·r₀/r
        {"Loop the Loop", std::sqrt(2 * 9.81 * 2.6977), 0.02},   // √(2·g·h)
        {"Ball Leaving a Spiral", 3.0, 0.02},                    // a smooth wall does no work
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateRun r = run_template(c.name);
        // This has to be an ASSERT because the next line dereferences the optional. It also ends
        // the test, so later cases do not run.
        ASSERT_TRUE(r.scene.exercise);
        const double measured = measure_exercise(*r.lab, *r.scene.exercise);
        EXPECT_NEAR(measured, c.expected, c.tolerance * c.expected);
    }
}

TEST(RotationTemplates, TheBallRollsOnAndTheBlockStops) {
    TemplateRun r = run_template("Rolling and Sliding");
    // At the final 2.667 m/s and a radius of 0.25 m the spin is about −10.67 rad/s. Rolling to the
    // right is clockwise, hence the minus sign.
    const BodyTraceSample& ball = r.trace("Ball").back();
    // Rolling without sliding: the point touching the floor is at rest.
    EXPECT_NEAR(ball.velocity.x, -ball.angular_velocity * 0.25, 0.01);
    // μ = 0.2: the block slides v₀²/(2·μ·g) = 4.08 m from x = −5.75.
    const BodyTraceSample& block = r.trace("Block").back();
    // Friction slows the block at 0.2 · 9.81 = 1.962 m/s², so it needs about 2.04 s to stop from 4
    // m/s. The run must last longer than that for this check to hold.
    EXPECT_NEAR(block.velocity.x, 0, 1e-3);
    EXPECT_NEAR(block.position.x, -5.75 + 16 / (2 * 0.2 * 9.81), 0.05);
}

TEST(RotationTemplates, NoTorqueActsOnTheThrownDumbbell) {
    TemplateRun r = run_template("Thrown Dumbbell");
    using S = doc::Statistic;
    // Minimum and maximum together bound the whole flight, which a look at the last sample would
    // not. Gravity acts at the centre of mass, so neither the spin nor the horizontal velocity may
    // drift.
    EXPECT_NEAR(r.measure("Dumbbell", "Angular Velocity", S::Minimum), 8, 0.05);
    EXPECT_NEAR(r.measure("Dumbbell", "Angular Velocity", S::Maximum), 8, 0.1);
    EXPECT_NEAR(r.measure("Dumbbell", "Vel X", S::Minimum), 3.5, 0.01);
    EXPECT_NEAR(r.measure("Dumbbell", "Vel X", S::Maximum), 3.5, 0.01);
}

TEST(RotationTemplates, TheDiscBeatsTheHoop) {
    TemplateRun r = run_template("Hoop and Disc Race");
    // Rolling down 20°: a = g·sin θ/(1 + I/(m·r²)), read at 1 s while both are on their ramps.
    const double g_sin = 9.81 * std::sin(20 * std::numbers::pi / 180);
    // From rest, the speed after 1 s equals the acceleration. With g·sin 20° = 3.355, the hoop (I
    // = m·r²) reaches 1.68 m/s and the disc (I = ½·m·r²) 2.24 m/s.
    EXPECT_NEAR(r.measure("Hoop", "Speed", doc::Statistic::ValueAtTime, 1.0), g_sin / 2, 0.02);
    EXPECT_NEAR(r.measure("Disc", "Speed", doc::Statistic::ValueAtTime, 1.0), g_sin / 1.5, 0.02);
    EXPECT_GT(r.trace("Disc").back().position.x, r.trace("Hoop").back().position.x + 1);
}

TEST(RotationTemplates, OnlyTheShapeWhoseCentreOfMassOverhangsItsFootTopples) {
    TemplateRun r = run_template("Toppling L-Shape");
    EXPECT_NEAR(r.trace("Short L").back().angle, 0, 1e-3);
    // Negative angles are clockwise, so this one falls to the right, past about 46°.
    EXPECT_LT(r.trace("Long L").back().angle, -0.8);
}

TEST(RotationTemplates, TheSteepLadderStandsAndTheShallowOneSlides) {
    TemplateRun r = run_template("Ladder Against a Wall");
    const BodyTraceSample& steep = r.trace("Steep Ladder").back();
    const doc::Vector2 start = r.body("Steep Ladder").transform.position;
    // The run does not move the bodies in r.scene, so `start` is still the placement before the
    // first step.
    EXPECT_NEAR(steep.position.x, start.x, 1e-3);
    EXPECT_NEAR(steep.position.y, start.y, 1e-3);
    EXPECT_LT(r.trace("Shallow Ladder").back().position.y, 0.4);
}

TEST(RotationTemplates, TheSupportsShareThePlanksLoadByTorques) {
    TemplateRun r = run_template("Plank on Two Supports", 3);
    const PhysicsSnapshot& frame = *r.lab->snapshot();
    // Joints in the snapshot are matched to the scene's by index. The fallback is 0.0f because all
    // returns of the lambda must deduce the same type, float.
    auto force_in = [&](std::string_view name) {
        for (std::size_t i = 0; i < r.scene.joints.size(); ++i) {
            if (r.scene.joints[i].name == name) {
                const doc::Vector2 f = frame.joints[i].reaction_force;
                return std::hypot(f.x, f.y);
            }
        }
        ADD_FAILURE() << name;
        return 0.0f;
    };
    // Torques about the left support: N_R·3 = 10·g·1.5 + 20·g·2.25.
    EXPECT_NEAR(force_in("Left Support Base"), 10 * 9.81, 1);
    // The torques give N_R = (147.15 + 441.45) / 3 = 196.2 N. The left support carries the rest of
    // the 30·g load, 98.1 N.
    EXPECT_NEAR(force_in("Right Support Base"), 20 * 9.81, 1);
}

TEST(RotationTemplates, ThePullTowardsTheHoleKeepsTheAngularMomentum) {
    TemplateRun r = run_template("Puck on a Thread Through a Hole");
    using S = doc::Statistic;
    // m·v·r at the start: 0.5 · 1 · 1.5.
    EXPECT_NEAR(r.measure("Puck", "Angular Momentum About O", S::Minimum), 0.75, 0.01);
    EXPECT_NEAR(r.measure("Puck", "Angular Momentum About O", S::Maximum), 0.75, 0.01);
    // The slowest moment is the start. As the radius shrinks from 1.5 m to 0.5 m, the speed must
    // grow to 3 m/s.
    EXPECT_NEAR(r.measure("Puck", "Speed", S::Minimum), 1, 0.02);
}

TEST(RotationTemplates, TheLoopIsRoundedAtTheTopWithSpeedToSpare) {
    TemplateRun r = run_template("Loop the Loop");
    const auto& trace = r.trace("Ball");
    const BodyTraceSample* top = nullptr;
    for (const BodyTraceSample& s : trace) {
        // The limit on x leaves out the release point, which at 2.7977 m is higher than the top of
        // the loop and would otherwise win.
        if (s.position.x > 1.5 && (!top || s.position.y > top->position.y)) {
            top = &s;
        }
    }
    ASSERT_NE(top, nullptr);
    // The centre runs on a circle of 0.9 m about (2, 1): it reaches 1.9 m.
    EXPECT_NEAR(top->position.y, 1.9, 0.01);
    const double speed = std::hypot(top->velocity.x, top->velocity.y);
    // The track's corners, a quarter degree apart, take about 3 % of the speed by the top.
    EXPECT_NEAR(speed, std::sqrt(2 * 9.81 * (2.7977 - 1.9)), 0.15);
    // Staying on the track at the top needs v² > g·r = 8.83. The ideal value there is 2·g·0.8977 =
    // 17.6, about twice that.
    EXPECT_GT(speed * speed, 9.81 * 0.9) << "it would fall off";
}

TEST(RotationTemplates, TheBallLeavesTheSpiralInAStraightLine) {
    TemplateRun r = run_template("Ball Leaving a Spiral");
    const auto& trace = r.trace("Ball");
    ASSERT_GT(trace.size(), 2u);
    // Past the end of the wall (the last half second before the stop) the velocity keeps its
    // direction.
    const double end = trace.back().t;
    const BodyTraceSample* first = nullptr;
    for (const BodyTraceSample& s : trace) {
        if (s.t >= end - 0.5) {
            if (!first) {
                // The first sample inside the window sets the direction that the later ones must
                // keep to within 0.001 rad.
                first = &s;
            }
            EXPECT_NEAR(std::atan2(s.velocity.y, s.velocity.x),
                        std::atan2(first->velocity.y, first->velocity.x), 1e-3);
        }
    }
}

TEST(RotationWorksheets, MeasuredStepsPointAtTheirTemplatesBodies) {
    struct Case {
        std::int64_t index;
        std::string_view title;
        std::string_view body;
    };

    // The index is a position in the worksheet library, so adding or reordering worksheets can
    // shift it. The title check below then reports the mismatch.
    const Case cases[] = {{16, "Centripetal Force", "Puck"}, {26, "Rolling and Sliding", "Ball"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto built = build_worksheet(c.index, TranslationTable());
        ASSERT_TRUE(built.ok()) << built.error().message;
        ASSERT_TRUE(built->scene.lesson);
        EXPECT_EQ(built->scene.lesson->title, c.title);
        const auto& bodies = built->scene.bodies;
        auto body = std::find_if(bodies.begin(), bodies.end(),
                                 [&](const doc::BodyModel& b) { return b.name == c.body; });
        ASSERT_NE(body, bodies.end());
        int measured = 0;
        for (const doc::LessonStep& step : built->scene.lesson->steps) {
            // The optional is tested before the variant inside it, since a step may have no
            // question.
            if (step.question && std::holds_alternative<doc::MeasuredQuestion>(*step.question)) {
                ++measured;
                EXPECT_EQ(std::get<doc::MeasuredQuestion>(*step.question).exercise.body_id,
                          body->id);
            }
        }
        // Without this count the loop would also pass for a lesson that has no measured question.
        EXPECT_EQ(measured, 1);
        EXPECT_GE(built->scene.lesson->steps.size(), 6u);
    }
}

} // namespace
} // namespace vt::teaching
