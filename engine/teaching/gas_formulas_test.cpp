// A gas container read in the places a teacher reads it: formulas by the container's name in the
// solution checks' hidden run and in formula meters, and an exercise measured on its trace.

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

// The default container (150 molecules at 300 K, 10 nm × 12 nm, insulated, its lid held), named
// "Box", beside a circuit part so that the container's number comes after the parts'.
doc::SceneModel box_of_gas() {
    doc::SceneModel s = world_testing::scene({});
    doc::CircuitComponent wire;
    wire.id = "w";
    wire.name = "Wire";
    wire.b = {1, 0};
    s.circuit = {wire};
    doc::GasContainer gas;
    gas.id = "G";
    gas.name = "Box";
    s.gases = {gas};
    return s;
}

// N·k·T / V for 150 molecules at 300 K in 120 nm³, kPa.
constexpr double ideal_pressure = 150 * 13.80649 * 300 / 120;

TEST(GasFormulas, SolutionChecksReadContainersByName) {
    doc::SceneModel scene = box_of_gas();
    scene.checks = {check("[Box].T", 1, 300, 1e-6),
                    check("Box.V", 1, 120, 1e-9),
                    check("[Box].P", 2, ideal_pressure, 0.15 * ideal_pressure),
                    check("[Box].U / [Box].T", 1, 150 * 0.0083144626 * 1.660539, 1e-6),
                    check("[Box].vrms", 1, 1000 * std::sqrt(2 * 0.0083144626 * 300 / 28), 1e-3),
                    check("[Box].W + [Box].Q", 1, 0, 1e-12),
                    check("[Box].I", 1, 0, 1)};
    auto run = run_checks(scene);
    ASSERT_TRUE(run.ok()) << run.error().message;
    ASSERT_EQ(run->rows.size(), 7u);
    for (std::size_t i = 0; i + 1 < run->rows.size(); ++i) {
        EXPECT_TRUE(run->rows[i].passed)
            << scene.checks[i].formula << " read " << run->rows[i].measured.value_or(-1);
    }
    EXPECT_FALSE(run->rows[6].passed) << "a gas container has no current";

    scene.checks = {check("[Jar].T", 1, 300, 1)};
    auto refused = run_checks(scene);
    ASSERT_FALSE(refused.ok());
}

TEST(GasFormulas, ExercisesMeasureAContainersTrace) {
    auto started = start_hidden_run(box_of_gas(), RunBudget{});
    ASSERT_TRUE(started.ok()) << started.error().message;
    Lab& lab = **started;
    lab.step(2 * 120);

    struct Case {
        std::string quantity;
        doc::Statistic statistic;
        double expected; // NaN: no result
        double tolerance;
    };

    const double nan = std::nan("");
    const Case cases[] = {
        {"Temperature T", doc::Statistic::ValueAtTime, 300, 1e-6},
        {"Volume V", doc::Statistic::Maximum, 120, 1e-9},
        {"Pressure P", doc::Statistic::Final, ideal_pressure, 0.15 * ideal_pressure},
        {"Time", doc::Statistic::Final, 2, 0.01},
        {"Speed", doc::Statistic::Maximum, nan, 0},
        {"Voltage V", doc::Statistic::Maximum, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        doc::Exercise exercise;
        exercise.body_id = "G";
        exercise.quantity = c.quantity;
        exercise.statistic = c.statistic;
        exercise.time = 1;
        const double measured = measure_exercise(lab, exercise);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(measured)) << measured;
        } else {
            EXPECT_NEAR(measured, c.expected, c.tolerance);
        }
    }
}

// A formula meter reads the container live and, in review, at the moment shown: its lid held at
// 12 nm is asked down to 6 nm at the start, and moves at 0.02 nm/ps (0.4 nm per second of run).
TEST(GasFormulas, FormulaMetersReadContainersLiveAndInReview) {
    doc::SceneModel scene = box_of_gas();
    scene.gases[0].height = 6;
    doc::MeterModel meter;
    meter.id = "m";
    meter.quantity = "Formula";
    meter.formula = "[Box].V / 10";
    scene.meters = {meter};
    auto started = start_hidden_run(scene, RunBudget{});
    ASSERT_TRUE(started.ok()) << started.error().message;
    Lab& lab = **started;
    lab.step(3 * 120);
    const MeterReading reading(lab.scene(), lab.scene().meters[0]);
    EXPECT_NEAR(*reading.value(lab, shown_moment(lab, std::nullopt)), 12 - 3 * 0.4, 0.01);
    EXPECT_NEAR(*reading.value(lab, shown_moment(lab, 1.0)), 12 - 0.4, 0.01);
}

} // namespace
} // namespace vt::teaching
