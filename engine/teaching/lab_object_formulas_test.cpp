// Optical elements and wave objects read by name in the places a teacher reads them: the solution
// checks' hidden run (the world's formulas) and formula meters (live and at a reviewed moment).

#include "labs/optics/optics_run.h"
#include "labs/waves/wave_run.h"
#include "measure/instrument_meter.h"
#include "teaching/hidden_run.h"
#include "teaching/hidden_run_testing.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::teaching {
namespace {

using testing::check;

doc::OpticalElement element(std::string name, doc::OpticsKind kind, float x, float y) {
    doc::OpticalElement e;
    e.id = name;
    e.name = std::move(name);
    e.kind = std::move(kind);
    e.center = {x, y};
    return e;
}

// Two rays along +x: the upper (y = 0.5) ends on the detector "Gate", the lower (y = −0.5) on
// the screen "Wall" 0.5 m below its centre; the detector "Off" is out of both. A wire and a gas
// container come first, so the elements' numbers follow the other laboratories' objects.
doc::SceneModel bench() {
    doc::SceneModel s = testing::dropped_ball();
    doc::CircuitComponent wire;
    wire.id = "w";
    wire.name = "Wire";
    wire.b = {1, 0};
    s.circuit = {wire};
    doc::GasContainer gas;
    gas.id = "G";
    gas.name = "Box";
    s.gases = {gas};
    s.optics = {
        element("Laser 1", doc::RaySource{}, 0, 0.5), element("Laser 2", doc::RaySource{}, 0, -0.5),
        element("Gate", doc::LightDetector{}, 2, 0.5), element("Off", doc::LightDetector{}, 2, 3),
        element("Wall", doc::LightScreen{.length = 2}, 4, 0)};
    return s;
}

// A string driven at its left end with a probe 1 m along it, and a Doppler set-up.
doc::SceneModel waves() {
    doc::SceneModel s = bench();
    doc::WaveObject string;
    string.id = "S";
    string.name = "Rope";
    doc::WaveString rope;
    rope.left = doc::LeftEnd::Oscillator;
    rope.amplitude = 0.2;
    rope.probe = 1.0;
    string.kind = doc::WaveCase<doc::WaveString>{rope};
    doc::WaveObject doppler;
    doppler.id = "D";
    doppler.name = "Horn";
    doppler.kind = doc::WaveCase<doc::DopplerSetup>{};
    s.waves = {string, doppler};
    return s;
}

TEST(LabObjectFormulas, ChecksReadTheLightByElementName) {
    doc::SceneModel scene = bench();
    scene.checks = {check("[Gate].lit", 0.5, 1, 1e-9),    check("Off.lit", 0.5, 0, 1e-9),
                    check("Wall.lit", 0.5, 1, 1e-9),      check("[Wall].spot", 0.5, -0.5, 1e-6),
                    check("[Laser 1].lit", 0.5, 0, 1e-9), check("Gate.spot", 0.5, 0, 1)};
    auto run = run_checks(scene);
    ASSERT_TRUE(run.ok()) << run.error().message;
    ASSERT_EQ(run->rows.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(run->rows[i].passed)
            << scene.checks[i].formula << " read " << run->rows[i].measured.value_or(-1);
    }
    // A source is neither lit nor dark, and a detector has no spot.
    EXPECT_FALSE(run->rows[4].passed);
    EXPECT_FALSE(run->rows[5].passed);

    // The ball's own quantities still read as before beside the elements.
    scene.checks = {check("Ball.y", 0, 3, 1e-6)};
    auto ball = run_checks(scene);
    ASSERT_TRUE(ball.ok()) << ball.error().message;
    EXPECT_TRUE(ball->rows[0].passed);

    for (const char* wrong : {"[Gate].brightness", "[Lamp].lit"}) {
        scene.checks = {check(wrong, 1, 0, 1)};
        EXPECT_FALSE(run_checks(scene).ok()) << wrong;
    }
}

TEST(LabObjectFormulas, ChecksAndMetersReadWavesAsTheirRunGivesThem) {
    doc::SceneModel scene = waves();
    for (const char* formula : {"[Rope].y", "Horn.f1", "[Horn].f2 + 0 * Ball.y", "[Wall].spot"}) {
        doc::MeterModel meter;
        meter.id = formula;
        meter.quantity = "Formula";
        meter.formula = formula;
        scene.meters.push_back(meter);
    }
    auto started = start_hidden_run(scene, RunBudget{});
    ASSERT_TRUE(started.ok()) << started.error().message;
    Lab& lab = **started;
    lab.step(8 * 120);
    const labs::WaveRun* run = labs::wave_run(lab);
    ASSERT_NE(run, nullptr);
    const double now = run->time();
    // The listeners hear the source once its sound has reached them.
    const auto heard = [&](std::size_t listener, double time) {
        return run->heard(1, listener, time).value_or(std::nan(""));
    };

    struct Case {
        std::size_t meter;
        std::optional<double> time;
        double expected;
    };

    const Case cases[] = {
        {0, std::nullopt, run->object_value(0, labs::wave_probe_quantity)},
        {0, 1.5, run->object_value_at(0, labs::wave_probe_quantity, 1.5)},
        {1, std::nullopt, heard(0, now)},
        {2, 7.0, heard(1, 7.0)},
        {3, 1.0, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(lab.scene().meters[c.meter].formula.value_or(""));
        ASSERT_TRUE(std::isfinite(c.expected));
        const MeterReading reading(lab.scene(), lab.scene().meters[c.meter]);
        const std::optional<double> value = reading.value(lab, shown_moment(lab, c.time));
        ASSERT_TRUE(value.has_value());
        EXPECT_NEAR(*value, c.expected, 1e-9);
    }
    // The string is moving at the probe by 8 s, so the reviewed value is not the latest one.
    EXPECT_NE(cases[0].expected, cases[1].expected);

    scene.meters.clear();
    scene.checks = {check("[Rope].y", 2, run->object_value_at(0, 0, 2.0), 1e-6),
                    check("[Horn].f1 - [Horn].f2", 7, heard(0, 7) - heard(1, 7), 1e-6),
                    check("[Rope].f1", 1, 0, 1e9)};
    auto checked = run_checks(scene);
    ASSERT_TRUE(checked.ok()) << checked.error().message;
    EXPECT_TRUE(checked->rows[1].passed) << checked->rows[1].measured.value_or(-1);
    EXPECT_NEAR(checked->rows[0].measured.value_or(99), run->object_value_at(0, 0, 2.0), 0.02);
    EXPECT_FALSE(checked->rows[2].passed) << "a string has no heard frequency";
}

} // namespace
} // namespace vt::teaching
