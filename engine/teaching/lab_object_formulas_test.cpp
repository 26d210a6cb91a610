// Optical elements and wave objects read by name in the places a teacher reads them: the solution
// checks' hidden run (the world's formulas) and formula meters (live and at a reviewed moment).

#include "core/world_testing.h"
#include "labs/optics/optics_run.h"
#include "labs/waves/wave_run.h"
#include "measure/instrument_meter.h"
#include "teaching/hidden_run.h"
#include "teaching/hidden_run_testing.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

// A 1 m pendulum swinging 0.2 rad through a vertical beam onto the detector "Gate", and a
// sodium photocell in violet light (400 nm, K_max = 0.8196 eV) with 0.6 µA of saturation.
doc::SceneModel timed_pendulum() {
    const double amplitude = 0.2;
    doc::BodyModel bob = world_testing::ball("bob", static_cast<float>(std::sin(amplitude)),
                                             static_cast<float>(1 - std::cos(amplitude)), 0.05f);
    bob.light = doc::LightSurface::Opaque;
    const doc::BodyModel pivot =
        world_testing::body("pivot", doc::CircleShape{0.02f}, 0, 1, doc::BodyType::Static);
    doc::SceneModel s = world_testing::scene(
        {bob, pivot},
        {world_testing::joint("rod", doc::JointType::Distance, "bob", "pivot",
                              {bob.transform.position.x, bob.transform.position.y}, {0, 1})});
    doc::OpticalElement laser = element("Laser", doc::RaySource{}, 0, -1);
    laser.angle = std::numbers::pi / 2;
    doc::OpticalElement gate = element("Gate", doc::LightDetector{}, 0, 0.5);
    gate.angle = -std::numbers::pi / 2;
    s.optics = {laser, gate};
    doc::WaveObject cell;
    cell.id = "P";
    cell.name = "Photoelectric Effect";
    cell.kind = doc::WaveCase<doc::Photocell>{};
    s.waves = {cell};
    return s;
}

TEST(LabObjectFormulas, ChecksAndMetersReadAPhotocellAndAPhotogate) {
    doc::SceneModel scene = timed_pendulum();
    const double g = 9.81;
    const double period = 2 * std::numbers::pi * std::sqrt(1 / g) * (1 + 0.2 * 0.2 / 16);
    scene.checks = {check("[Photoelectric Effect].I", 1, 0.6, 1e-9),
                    check("[Photoelectric Effect].V0", 1, 0.8196, 1e-4),
                    check("[Photoelectric Effect].K - [Photoelectric Effect].V0", 1, 0, 1e-12),
                    check("[Gate].cuts", 5, 5, 1e-9),
                    check("[Gate].period", 5, period, 0.02),
                    check("Gate.dark", 5, 0.1 / (0.2 * std::sqrt(g)), 0.03),
                    check("[Gate].period", 2, 0, 1e9)};
    auto run = run_checks(scene);
    ASSERT_TRUE(run.ok()) << run.error().message;
    for (std::size_t i = 0; i + 1 < run->rows.size(); ++i) {
        EXPECT_TRUE(run->rows[i].passed)
            << scene.checks[i].formula << " read " << run->rows[i].measured.value_or(-1);
    }
    EXPECT_FALSE(run->rows.back().passed) << "two cuts time no period yet";

    scene.checks.clear();
    for (const char* formula : {"[Gate].cuts", "[Gate].dark", "[Photoelectric Effect].I"}) {
        doc::MeterModel meter;
        meter.id = formula;
        meter.quantity = "Formula";
        meter.formula = formula;
        scene.meters.push_back(meter);
    }
    auto started = start_hidden_run(scene, RunBudget{});
    ASSERT_TRUE(started.ok()) << started.error().message;
    Lab& lab = **started;
    lab.step(5 * 120);
    const std::optional<double> times[] = {std::nullopt, 2.2, 0.2};
    const double cuts[] = {5, 2, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const MeterReading reading(lab.scene(), lab.scene().meters[0]);
        EXPECT_EQ(reading.value(lab, shown_moment(lab, times[i])).value_or(-1), cuts[i]);
    }
    // At 0.2 s no dark spell had ended yet; the current reads the same at any moment.
    const MeterReading dark(lab.scene(), lab.scene().meters[1]);
    EXPECT_FALSE(dark.value(lab, shown_moment(lab, 0.2)).has_value() &&
                 std::isfinite(*dark.value(lab, shown_moment(lab, 0.2))));
    const MeterReading current(lab.scene(), lab.scene().meters[2]);
    EXPECT_NEAR(current.value(lab, shown_moment(lab, 2.0)).value_or(-1), 0.6, 1e-9);
}

} // namespace
} // namespace vt::teaching
