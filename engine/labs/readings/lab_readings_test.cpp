/*
 * Checks the JSON readings of wave objects, gases and light detectors against values worked out
 * from physics. Each test builds a scene, installs it through OpenLab, steps it to a chosen time
 * where motion matters, and parses what write_lab_readings wrote. Small helpers then pick rows out
 * of the parsed document by name, so most checks do not depend on a row's position.
 */
#include "labs/readings/lab_readings.h"

#include "core/world_testing.h"
#include "labs/gases/gas_run.h"
#include "labs/laboratories.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

// A lab with one scene installed. Readings can be taken repeatedly between steps, since taking
// them leaves the lab const.
struct OpenLab {
    explicit OpenLab(doc::SceneModel scene) : lab(doc::new_scene(doc::Date{0})) {
        attach_laboratories(lab);
        const Status installed = lab.install(std::move(scene));
        // The streamed message is evaluated only when the check fails, so error() is not asked of
        // a successful status.
        EXPECT_TRUE(installed.ok()) << installed.error().message;
    }

    // The kind is cast back to the plain integer the writer takes, so a test can also pass values
    // outside the enum.
    rapidjson::Document readings(ReadingKind kind, std::int32_t index) const {
        doc::JsonWriter out;
        write_lab_readings(out, lab, static_cast<std::int32_t>(kind), index);
        const std::string text = out.take();
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        EXPECT_FALSE(d.HasParseError()) << text;
        return d;
    }

    void run_to(double time_s) {
        // The slack of 1e-9 s keeps rounding in the summed steps from costing one step more. The
        // guard ends the loop if physics time stops advancing, and the caller's checks then see
        // the earlier time.
        for (int guard = 0; lab.snapshot()->physics_time < time_s - 1e-9 && guard < 200000;
             ++guard) {
            lab.step(1);
        }
    }

    Lab lab;
};

// The record's type picks the wave case: a doc::Photocell argument is stored as
// doc::WaveCase<doc::Photocell>.
template <class Record>
doc::WaveObject wave(std::string id, Record record) {
    doc::WaveObject w;
    w.id = id;
    w.name = std::move(id);
    w.kind = doc::WaveCase<Record>{std::move(record)};
    return w;
}

doc::OpticalElement piece(std::string id, doc::OpticsKind kind, doc::Vector2 center,
                          double angle = 0) {
    doc::OpticalElement e;
    e.id = id;
    e.name = std::move(id);
    e.kind = kind;
    e.center = center;
    e.angle = angle;
    return e;
}

std::vector<std::string> row_names(const rapidjson::Value& reading) {
    std::vector<std::string> names;
    for (const auto& row : reading["rows"].GetArray()) {
        names.push_back(row["name"].GetString());
    }
    return names;
}

// The value of the row named `name`; NaN when there is none.
double row_value(const rapidjson::Value& reading, std::string_view name) {
    for (const auto& row : reading["rows"].GetArray()) {
        if (name == row["name"].GetString()) {
            return row["value"].GetDouble();
        }
    }
    // NaN compares unequal and near to nothing, so a missing row fails the caller's check instead
    // of passing as zero.
    return std::nan("");
}

// Exactly one member is required, so an object with no rows but with a plot does not count as
// empty.
bool is_empty(const rapidjson::Document& d) {
    return d.IsObject() && d.MemberCount() == 1 && d["rows"].IsArray() && d["rows"].Empty();
}

doc::SceneModel photocells() {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    // At 600 nm this cell lies beyond the threshold wavelength of 543.8 nm, while the default cell
    // lies below its own.
    doc::Photocell red;
    red.wavelength = 600;
    red.intensity = 50;
    s.waves = {wave("blue", doc::Photocell{}), wave("red", red)};
    return s;
}

TEST(LabReadings, PhotocellRowsAndCharacteristic) {
    OpenLab open(photocells());
    const rapidjson::Document blue = open.readings(ReadingKind::WaveObject, 0);
    EXPECT_EQ(row_names(blue),
              (std::vector<std::string>{"Photon Energy hf", "Work Function φ", "Frequency f",
                                        "Threshold Frequency f₀", "Threshold Wavelength λ₀",
                                        "K_max = hf − φ", "Stopping Voltage V₀", "Current I",
                                        "Saturation Current"}));
    // The two values differ by the work function: 3.0996 − 0.8196 = 2.28 eV, which also gives f₀ =
    // 2.28 / 4.135667 = 0.5513.
    EXPECT_NEAR(row_value(blue, "Photon Energy hf"), 3.0996, 1e-4);
    EXPECT_NEAR(row_value(blue, "Stopping Voltage V₀"), 0.8196, 1e-4);
    // f = c/λ = 0.7495·10¹⁵ Hz; f₀ = φ/h = 0.5513·10¹⁵ Hz; λ₀ = hc/φ = 543.8 nm.
    EXPECT_NEAR(row_value(blue, "Frequency f"), 0.74948, 1e-5);
    EXPECT_NEAR(row_value(blue, "Threshold Frequency f₀"), 0.55130, 1e-5);
    EXPECT_NEAR(row_value(blue, "Threshold Wavelength λ₀"), 543.79, 0.01);
    EXPECT_DOUBLE_EQ(row_value(blue, "Current I"), 0.6);
    EXPECT_STREQ(blue["rows"][7]["unit"].GetString(), "µA");
    EXPECT_EQ(blue["rows"][7]["digits"].GetInt(), 3);

    const auto& photo = blue["photo"];
    // The sizes are asserted because the indexes below would otherwise run past the arrays; 6 V in
    // steps of 0.05 V makes 121 points.
    ASSERT_EQ(photo["u"].Size(), 121u);
    ASSERT_EQ(photo["i"].Size(), 121u);
    // From −⌈1.25 · 0.8196⌉ = −2 V to 4 V in steps of 0.05 V.
    EXPECT_DOUBLE_EQ(photo["u"][0].GetDouble(), -2);
    EXPECT_NEAR(photo["u"][1].GetDouble(), -1.95, 1e-12);
    EXPECT_DOUBLE_EQ(photo["u"][120].GetDouble(), 4);
    // At −2 V the plate is well past the stopping voltage of 0.82 V, so no electron arrives and
    // the current is exactly zero.
    EXPECT_EQ(photo["i"][0].GetDouble(), 0);
    EXPECT_DOUBLE_EQ(photo["i"][120].GetDouble(), 0.6);
    EXPECT_NEAR(photo["stopping"].GetDouble(), 0.8196, 1e-4);
    EXPECT_EQ(photo["planck"].GetDouble(), 4.135667);
    EXPECT_EQ(photo["metals"].Size(), 6u);
    EXPECT_EQ(photo["metals"][1][1].GetInt(), 1);
    EXPECT_EQ(photo["metals"][0][1].GetInt(), 0);
    // A metal's entry begins with its threshold frequency φ/h: 5.65 / 4.135667 = 1.366, in 10¹⁵
    // Hz.
    EXPECT_NEAR(photo["metals"][5][0].GetDouble(), 5.65 / 4.135667, 1e-9);

    // Below the threshold nothing is emitted, however strong the light.
    const rapidjson::Document red = open.readings(ReadingKind::WaveObject, 1);
    // Two rows fewer than the blue cell's nine, K_max being one of them.
    EXPECT_EQ(row_names(red).size(), 7u);
    EXPECT_TRUE(std::isnan(row_value(red, "K_max = hf − φ")));
    EXPECT_EQ(row_value(red, "Current I"), 0);
    EXPECT_EQ(row_value(red, "Saturation Current"), 0);
    EXPECT_FALSE(red["photo"].HasMember("stopping"));
    EXPECT_EQ(red["photo"]["kinetic"].GetDouble(), 0);
    // Without a stopping voltage to make room for, the curve starts at −1 V instead of −2 V.
    EXPECT_DOUBLE_EQ(red["photo"]["u"][0].GetDouble(), -1);
}

TEST(LabReadings, ObjectsWithoutReadingsAnswerEmpty) {
    doc::SceneModel s = world_testing::scene({});
    doc::WaveString probed;
    probed.probe = 2;
    s.waves = {wave("string", doc::WaveString{}), wave("tank", doc::RippleTank{}),
               wave("doppler", doc::DopplerSetup{}), wave("probed", probed)};
    s.optics = {piece("laser", doc::RaySource{}, {0, 0}),
                piece("gate", doc::LightDetector{}, {2, 0})};
    doc::GasContainer gas;
    gas.id = "G";
    s.gases = {gas};
    OpenLab open(s);

    struct Case {
        ReadingKind kind;
        std::int32_t index;
    };

    // Wave objects 0 to 2 exist but have no probe or are a Doppler set-up, while 4 and −7 lie
    // outside the list of four. Optics element 0 is the laser and 2 is one past the end. Kinds 4
    // and −1 lie just outside the enum, whose fixed underlying type makes those casts valid.
    const Case cases[] = {{ReadingKind::CircuitPart, 0},    {ReadingKind::GasContainer, 1},
                          {ReadingKind::GasContainer, -1},  {ReadingKind::WaveObject, 0},
                          {ReadingKind::WaveObject, 1},     {ReadingKind::WaveObject, 2},
                          {ReadingKind::WaveObject, 4},     {ReadingKind::WaveObject, -7},
                          {ReadingKind::OpticsElement, 0},  {ReadingKind::OpticsElement, 2},
                          {static_cast<ReadingKind>(4), 0}, {static_cast<ReadingKind>(-1), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.index);
        EXPECT_TRUE(is_empty(open.readings(c.kind, c.index)));
    }
    // The probed string and the detector share the same lab, so the empty answers above cannot
    // come from a scene that failed to load.
    EXPECT_FALSE(is_empty(open.readings(ReadingKind::WaveObject, 3)));
    EXPECT_FALSE(is_empty(open.readings(ReadingKind::OpticsElement, 1)));
}

TEST(LabReadings, GasRowsPlotAndSpeedHistogram) {
    doc::GasContainer gas;
    gas.id = "G";
    gas.count = 200;
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    s.gases = {gas};
    OpenLab open(s);
    // At the start the gas has taken no step: its p–V trace has fewer than 3 points.
    rapidjson::Document r = open.readings(ReadingKind::GasContainer, 0);
    ASSERT_EQ(row_names(r).size(), 10u);
    EXPECT_FALSE(r.HasMember("pv"));
    open.run_to(1);
    r = open.readings(ReadingKind::GasContainer, 0);
    EXPECT_EQ(row_names(r),
              (std::vector<std::string>{"Temperature T", "Pressure P", "N·k·T/V", "Volume V",
                                        "Internal Energy U", "Heat In Q", "Work on Gas W",
                                        "ΔU = Q + W", "Mean Speed", "RMS Speed"}));
    EXPECT_EQ(row_value(r, "Volume V"), 120);
    // An insulated box with a held lid neither takes heat nor has work done on it.
    EXPECT_NEAR(row_value(r, "ΔU = Q + W"), 0, 1e-6 * row_value(r, "Internal Energy U"));
    // Ideal gas in two dimensions: N·k·T/V from the measured T.
    const double t = row_value(r, "Temperature T");
    // In SI units, with 120 nm³ = 120e-27 m³ and the last division giving kPa: at 300 K this would
    // be about 6903 kPa.
    EXPECT_NEAR(row_value(r, "N·k·T/V"), 200 * 1.380649e-23 * t / 120e-27 / 1e3, 1);
    ASSERT_TRUE(r.HasMember("pv"));
    // Volume and pressure alternate, so the length is even, at most 1200 points are kept, and
    // element 0 is the starting volume.
    EXPECT_EQ(r["pv"].Size() % 2, 0u);
    EXPECT_LE(r["pv"].Size(), 2u * 1200u);
    EXPECT_EQ(r["pv"][0].GetDouble(), 120);

    // The histogram and the curve are densities per nm/ps over 0 … v_max: both add up to about
    // one (the curve's tail past 3·√(2R′T/m) holds e^−9 of the molecules).
    ASSERT_EQ(r["histogram"].Size(), 20u);
    ASSERT_EQ(r["curve"].Size(), 81u);
    const double v_max = r["top"].GetDouble() / 1000;
    double histogram = 0;
    for (const auto& bin : r["histogram"].GetArray()) {
        histogram += bin.GetDouble() * v_max / 20;
    }
    // The tight tolerance also demands that no molecule is faster than v_max: a single one of the
    // 200 left out would give 0.995.
    EXPECT_NEAR(histogram, 1, 1e-9);
    double curve = 0;
    for (rapidjson::SizeType k = 1; k < 81; ++k) {
        // Trapezoid rule over the 80 intervals between the 81 points.
        curve += (r["curve"][k - 1].GetDouble() + r["curve"][k].GetDouble()) / 2 * v_max / 80;
    }
    // The missing tail is only e^−9 ≈ 0.00012; the rest of the tolerance leaves room for the
    // trapezoid error.
    EXPECT_NEAR(curve, 1, 2e-3);
    EXPECT_EQ(r["curve"][0].GetDouble(), 0);
}

TEST(LabReadings, StringAndTankProbes) {
    doc::WaveString string;
    string.left = doc::LeftEnd::Oscillator;
    string.right = doc::RightEnd::NoReflection;
    string.probe = 3;     // λ = c/f = 2 m
    doc::RippleTank tank; // two sources 1.2 m apart, 0.6 m from the left edge
    tank.probe = doc::Vector2{1, 0.6};
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    s.waves = {wave("string", string), wave("tank", tank)};
    OpenLab open(s);
    rapidjson::Document r = open.readings(ReadingKind::WaveObject, 0);
    // The wave has not reached the probe yet (x / c = 1.5 s): no phase.
    EXPECT_EQ(row_names(r), (std::vector<std::string>{"Point P: x", "Displacement y",
                                                      "Behind the Source 2πx/λ"}));
    // 2π · 3 / 2 = 3π, fixed by the probe's place alone, so it is there before the wave arrives.
    EXPECT_NEAR(row_value(r, "Behind the Source 2πx/λ"), 3 * std::numbers::pi, 1e-12);
    open.run_to(2.5);
    r = open.readings(ReadingKind::WaveObject, 0);
    ASSERT_EQ(row_names(r).size(), 4u);
    // With T = 1 s this is 5π − 3π = 2π. The tolerance of 0.05 rad corresponds to about 8 ms of
    // run time.
    EXPECT_NEAR(row_value(r, "Phase φ = 2π(t/T − x/λ)"),
                2 * std::numbers::pi * 2.5 - 3 * std::numbers::pi, 0.05);
    // Far behind the front the string moves as the source did x / c earlier.
    EXPECT_NEAR(row_value(r, "Displacement y"), 0.4 * std::sin(2 * std::numbers::pi * 1.0), 0.05);
    ASSERT_TRUE(r.HasMember("trace"));
    const auto& trace = r["trace"];
    EXPECT_GE(trace[0].GetDouble(), 2.5 - 4 - 1e-9);
    // The trace is a flat list of pairs led by the time, so the last time stands second from the
    // end.
    EXPECT_NEAR(trace[trace.Size() - 2].GetDouble(), 2.5, 0.01);

    // P at (1, 0.6) from the tank's centre; the sources stand at (−3.4, ±0.6).
    r = open.readings(ReadingKind::WaveObject, 1);
    // P is level with the upper source, so r₁ is just the horizontal distance 1 + 3.4; the lower
    // source lies 1.2 m further down.
    const double r1 = 4.4;
    const double r2 = std::hypot(4.4, 1.2);
    EXPECT_NEAR(row_value(r, "r₁"), r1, 1e-6);
    EXPECT_NEAR(row_value(r, "r₂"), r2, 1e-6);
    // The factor 1.5 is 1/λ per metre: (4.4 − 4.5607) · 1.5 ≈ −0.241, and the relative amplitude
    // below is then |cos(0.241π)| ≈ 0.727.
    EXPECT_NEAR(row_value(r, "(r₁ − r₂)/λ"), (r1 - r2) * 1.5, 1e-6);
    EXPECT_NEAR(row_value(r, "A/2A₀ = |cos(π(r₁ − r₂)/λ)|"),
                std::abs(std::cos(std::numbers::pi * (r1 - r2) * 1.5)), 1e-6);
    EXPECT_NEAR(row_value(r, "Amplitude at P"), 0, 1); // present once a period is traced
    EXPECT_STREQ(r["rows"][4]["unit"].GetString(), "");
}

// A 1 m pendulum swinging 0.2 rad through a vertical beam from a laser below the lowest point
// of the bob to a detector above it.
doc::SceneModel pendulum_through_a_beam() {
    const double amplitude = 0.2;
    // The pivot is at (0, 1), so 0.2 rad puts the bob at x = sin 0.2 ≈ 0.199 and y = 1 − cos 0.2 ≈
    // 0.020. The lowest point of the swing is the origin, right on the beam's line x = 0.
    doc::BodyModel bob = world_testing::ball("bob", static_cast<float>(std::sin(amplitude)),
                                             static_cast<float>(1 - std::cos(amplitude)), 0.05f);
    bob.light = doc::LightSurface::Opaque;
    const doc::BodyModel pivot =
        world_testing::body("pivot", doc::CircleShape{0.02f}, 0, 1, doc::BodyType::Static);
    doc::SceneModel s = world_testing::scene(
        {bob, pivot},
        {world_testing::joint("rod", doc::JointType::Distance, "bob", "pivot",
                              {bob.transform.position.x, bob.transform.position.y}, {0, 1})});
    // The laser points straight up and the detector faces down at it. The pivot at y = 1 lies
    // above the detector, so only the bob can come between them.
    s.optics = {piece("laser", doc::RaySource{}, {0, -1}, std::numbers::pi / 2),
                piece("gate", doc::LightDetector{0.3}, {0, 0.5}, -std::numbers::pi / 2)};
    return s;
}

TEST(LabReadings, APendulumThroughABeamIsTimedByItsGate) {
    OpenLab open(pendulum_through_a_beam());
    rapidjson::Document r = open.readings(ReadingKind::OpticsElement, 1);
    // The bob starts about 0.2 m to the side with a radius of 0.05 m, so the beam is clear.
    EXPECT_TRUE(r["lit"].GetBool());
    EXPECT_EQ(row_names(r), (std::vector<std::string>{"Interruptions"}));
    open.run_to(5);
    r = open.readings(ReadingKind::OpticsElement, 1);
    // Asserted because rows[3] is read below.
    ASSERT_EQ(row_names(r), (std::vector<std::string>{"Interruptions", "Last Dark Time",
                                                      "Time Between Interruptions",
                                                      "Time per Two Interruptions"}));
    // Two cuts a period, the first a quarter period in: 0.5, 1.5, 2.5, 3.5, 4.5 s or so.
    EXPECT_EQ(row_value(r, "Interruptions"), 5);
    const double g = std::abs(open.lab.scene().world_settings.gravity.y);
    // The rod is 1 m long, and the last factor is the first correction for a finite swing: 1 +
    // 0.04 / 16 = 1.0025. With g = 9.81, for example, the period is about 2.011 s.
    const double period = 2 * std::numbers::pi * std::sqrt(1 / g) * (1 + 0.2 * 0.2 / 16);
    EXPECT_NEAR(row_value(r, "Time per Two Interruptions"), period, 0.02);
    // Successive cuts come from opposite sides, each when the bob's leading edge meets the beam,
    // which by symmetry is half a period apart.
    EXPECT_NEAR(row_value(r, "Time Between Interruptions"), period / 2, 0.02);
    // The bob (0.1 m across) crosses the beam at the bottom at about A·√(g·L) = 0.63 m/s.
    EXPECT_NEAR(row_value(r, "Last Dark Time"), 0.1 / (0.2 * std::sqrt(g)), 0.03);
    EXPECT_STREQ(r["rows"][3]["unit"].GetString(), "s");
    EXPECT_EQ(r["rows"][3]["digits"].GetInt(), 3);

    // Reset: the run starts over and so does the log.
    ASSERT_TRUE(open.lab.reset());
    r = open.readings(ReadingKind::OpticsElement, 1);
    EXPECT_EQ(row_names(r), (std::vector<std::string>{"Interruptions"}));
    EXPECT_EQ(row_value(r, "Interruptions"), 0);
}

TEST(LabReadings, ADetectorDarkAtTheStartCountsNoCut) {
    // The bob hangs at rest in the beam.
    doc::SceneModel s = pendulum_through_a_beam();
    // Bob and rod anchor move together to the point 1 m below the pivot, so the rod keeps its
    // length and gravity has no sideways pull to start a swing.
    s.bodies[0].transform.position = {0, 0};
    s.joints[0].anchor_a = {0, 0};
    OpenLab open(s);
    open.run_to(1);
    const rapidjson::Document r = open.readings(ReadingKind::OpticsElement, 1);
    EXPECT_FALSE(r["lit"].GetBool());
    EXPECT_EQ(row_value(r, "Interruptions"), 0);
    // The darkness neither began with a cut nor ended, so there is no time to show and the count
    // is the only row.
    EXPECT_EQ(row_names(r).size(), 1u);
}

} // namespace
} // namespace vt::labs
