// A circuit's parts read in the places a teacher reads them: the solution checks' hidden run, an
// exercise measured on a part's samples, and a stop condition on a part.

#include "measure/instrument_meter.h"
#include "teaching/exercise_measure.h"
#include "teaching/hidden_run.h"
#include "teaching/hidden_run_testing.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::teaching {
namespace {

using testing::check;

doc::CircuitComponent part(std::string id, doc::CircuitKind kind, doc::Vector2 a, doc::Vector2 b) {
    doc::CircuitComponent c;
    c.name = id;
    c.id = std::move(id);
    c.kind = kind;
    c.a = a;
    c.b = b;
    return c;
}

// An ideal 6 V battery (+ at its b end) across a 10 Ω resistor "R" turned so that its current
// runs from a to b: 0.6 A.
doc::SceneModel battery_and_resistor() {
    doc::SceneModel s = world_testing::scene({});
    s.circuit = {
        part("Battery", doc::BatteryPart{.emf = 6, .internal_resistance = 0}, {0, 0}, {0, 1}),
        part("R", doc::ResistorPart{.resistance = 10}, {0, 1}, {0, 0})};
    return s;
}

// 10 V through 1 kΩ into a 2 mF capacitor "C": τ = 2 s, V_C = 10·(1 − e^(−t/τ)).
doc::SceneModel rc_charging() {
    doc::SceneModel s = world_testing::scene({});
    s.circuit = {
        part("Battery", doc::BatteryPart{.emf = 10, .internal_resistance = 0}, {0, 0}, {0, 1}),
        part("R", doc::ResistorPart{.resistance = 1000}, {0, 1}, {1, 1}),
        part("C", doc::CapacitorPart{.capacitance = 0.002}, {1, 1}, {0, 0})};
    return s;
}

double charged(double t) {
    return 10 * (1 - std::exp(-t / 2));
}

TEST(CircuitFormulas, SolutionChecksReadPartsInTheHiddenRun) {
    doc::SceneModel scene = battery_and_resistor();
    scene.checks = {check("[R].I", 1, 0.6, 1e-6), check("R.V * R.I", 1, 3.6, 1e-6),
                    check("Battery.I", 0.5, 0.6, 1e-6), check("[R].P", 1, 1, 0.1)};
    auto run = run_checks(scene);
    ASSERT_TRUE(run.ok()) << run.error().message;
    ASSERT_EQ(run->rows.size(), 4u);
    EXPECT_TRUE(run->rows[0].passed) << run->rows[0].measured.value_or(-1);
    EXPECT_TRUE(run->rows[1].passed) << run->rows[1].measured.value_or(-1);
    EXPECT_TRUE(run->rows[2].passed) << "a battery driving current carries it from a to b";
    EXPECT_FALSE(run->rows[3].passed) << "3.6 W is not 1 W";

    scene.checks = {check("[R].I", 1, 0.6, 0), check("[Bulb].I", 1, 0, 0)};
    auto refused = run_checks(scene);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message,
              "The formula \"[Bulb].I\" does not read: No circuit part is called “Bulb”.");
}

TEST(CircuitFormulas, ExercisesMeasureAPartsSamples) {
    auto started = start_hidden_run(rc_charging(), RunBudget{});
    ASSERT_TRUE(started.ok()) << started.error().message;
    Lab& lab = **started;
    lab.step(3 * 120);

    struct Case {
        std::string id;
        std::string quantity;
        doc::Statistic statistic;
        double expected; // NaN: no result
        double tolerance;
    };

    const double nan = std::nan("");
    const Case cases[] = {
        {"C", "Voltage V", doc::Statistic::ValueAtTime, charged(2), 0.01},
        {"C", "Voltage V", doc::Statistic::Maximum, charged(3), 0.01},
        {"R", "Current I", doc::Statistic::Minimum, (10 - charged(3)) / 1000, 1e-4},
        {"R", "Power P", doc::Statistic::ValueAtTime, std::pow(10 - charged(2), 2) / 1000, 1e-3},
        {"C", "Time", doc::Statistic::Final, 3, 0.002},
        {"C", "Speed", doc::Statistic::Maximum, nan, 0},
        {"C", "Voltage V", doc::Statistic::FirstContactTime, nan, 0},
        {"Ghost", "Voltage V", doc::Statistic::Maximum, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " " + c.quantity);
        doc::Exercise exercise;
        exercise.body_id = c.id;
        exercise.quantity = c.quantity;
        exercise.statistic = c.statistic;
        exercise.time = 2;
        const double measured = measure_exercise(lab, exercise);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(measured)) << measured;
        } else {
            EXPECT_NEAR(measured, c.expected, c.tolerance);
        }
    }
}

// A formula meter reads the charging capacitor live and, in review, at the moment shown.
TEST(CircuitFormulas, FormulaMetersReadPartsLiveAndInReview) {
    doc::SceneModel scene = rc_charging();
    doc::MeterModel meter;
    meter.id = "m";
    meter.quantity = "Formula";
    meter.formula = "[C].V + 0*R.I";
    scene.meters = {meter};
    auto started = start_hidden_run(scene, RunBudget{});
    ASSERT_TRUE(started.ok()) << started.error().message;
    Lab& lab = **started;
    lab.step(3 * 120);
    const MeterReading reading(lab.scene(), lab.scene().meters[0]);
    EXPECT_NEAR(*reading.value(lab, shown_moment(lab, std::nullopt)), charged(3), 0.01);
    EXPECT_NEAR(*reading.value(lab, shown_moment(lab, 1.0)), charged(1), 0.01);
}

// Half charged at τ·ln 2 = 1.386 s; the condition reads the part as it stood at the frame
// before, so the run stops within two frames of that moment.
TEST(CircuitFormulas, StopConditionOnACapacitorStopsTheRunInTime) {
    doc::SceneModel scene = rc_charging();
    scene.world_settings.stop_condition = "[C].V >= 5";
    auto started = start_hidden_run(scene, RunBudget{});
    ASSERT_TRUE(started.ok()) << started.error().message;
    Lab& lab = **started;
    bool stopped = false;
    for (int frame = 0; frame < 3 * 120 && !stopped; ++frame) {
        stopped = lab.step(1);
    }
    ASSERT_TRUE(stopped);
    const double half = 2 * std::log(2.0);
    EXPECT_GE(run_time_s(lab), half);
    EXPECT_LE(run_time_s(lab), half + 2 / 120.0);
}

} // namespace
} // namespace vt::teaching
