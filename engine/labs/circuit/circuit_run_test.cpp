/*
 * Tests the circuit run and its readings through a whole lab: scenes are built in code, installed,
 * stepped and then checked through the JSON they produce or the run itself. The expected numbers
 * come from Ohm's law, the charging curve of a capacitor and the effective values of a sine. 120
 * steps make one second, which the step counts below rely on.
 */
#include "labs/circuit/circuit_run.h"

#include "core/frame_description.h"
#include "core/scene_description.h"
#include "document/scene_io.h"
#include "labs/circuit/circuit_readings.h"
#include "labs/laboratories.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

// The id serves as the name too. It is copied into `id` before being moved into `name`; the other
// order would leave `id` with a moved-from string.
doc::CircuitComponent part(std::string id, doc::CircuitKind kind, doc::Vector2 a, doc::Vector2 b) {
    doc::CircuitComponent c;
    c.id = id;
    c.name = std::move(id);
    c.kind = kind;
    c.a = a;
    c.b = b;
    return c;
}

doc::SceneModel scene_of(std::vector<doc::CircuitComponent> parts) {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    s.circuit = std::move(parts);
    return s;
}

// A battery charging a capacitor through a resistor and a switch (τ = 2 s).
doc::SceneModel charging() {
    // The parts form one loop around a unit square and are joined only by equal end points. Later
    // tests use their indices: 0 battery, 1 switch, 2 resistor, 3 capacitor.
    return scene_of({part("bat", doc::BatteryPart{10, 0}, {0, 0}, {0, 1}),
                     part("sw", doc::SwitchPart{true}, {0, 1}, {1, 1}),
                     part("r", doc::ResistorPart{1000}, {1, 1}, {1, 0}),
                     part("c", doc::CapacitorPart{0.002}, {1, 0}, {0, 0})});
}

// The laboratories are attached before the scene is installed, so the circuit run is present when
// the circuit arrives. `run()` dereferences the pointer without a check and depends on that.
struct OpenLab {
    explicit OpenLab(doc::SceneModel scene) : lab(doc::new_scene(doc::Date{0})) {
        attach_laboratories(lab);
        EXPECT_TRUE(lab.install(std::move(scene)).ok());
    }

    CircuitRun& run() { return *circuit_run(lab); }

    Lab lab;
};

// This form of `Parse` copies strings into the document, so the result may outlive a temporary
// text.
rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

// 6 V across 10 Ω gives 0.6 A and 3.6 W. The LED touches neither of the other parts, so it carries
// no current and must not be listed as overloaded.
TEST(CircuitRun, FrameAndObjectValuesFollowTheSolution) {
    OpenLab open(scene_of({part("bat", doc::BatteryPart{6, 0}, {0, 0}, {0, 1}),
                           part("r", doc::ResistorPart{10}, {0, 1}, {0, 0}),
                           part("led", doc::LedPart{}, {3, 3}, {4, 4})}));
    open.lab.step(2);
    const rapidjson::Document frame = parsed(describe_frame(open.lab));
    ASSERT_TRUE(frame.HasMember("circuit"));
    const auto& circuit = frame["circuit"];
    EXPECT_NEAR(circuit["voltage"][1].GetDouble(), 6, 1e-6);
    // The battery's current is positive because the loop runs from its `a` to its `b`, then
    // through the resistor from `a` to `b`.
    EXPECT_NEAR(circuit["current"][0].GetDouble(), 0.6, 1e-7);
    EXPECT_NEAR(circuit["power"][1].GetDouble(), 3.6, 1e-6);
    EXPECT_FALSE(circuit["shortCircuit"].GetBool());
    EXPECT_EQ(circuit["overloaded"].Size(), 0u);

    EXPECT_NEAR(open.run().object_value(1, part_voltage_quantity), 6, 1e-6);
    EXPECT_NEAR(open.run().object_value(1, part_current_quantity), 0.6, 1e-7);
    EXPECT_NEAR(open.run().object_value(1, part_power_quantity), 3.6, 1e-6);
    // 47 is the first number after the power, and index 3 is the first past the three parts.
    EXPECT_TRUE(std::isnan(open.run().object_value(1, 47)));
    EXPECT_TRUE(std::isnan(open.run().object_value(3, part_voltage_quantity)));

    // No circuit: no member, no values.
    OpenLab empty(scene_of({}));
    empty.lab.step(1);
    EXPECT_FALSE(parsed(describe_frame(empty.lab)).HasMember("circuit"));
    EXPECT_TRUE(std::isnan(empty.run().object_value(0, part_voltage_quantity)));
}

// The end points become node numbers: the battery spans nodes 0 and 1, and the capacitor's `b`
// lies on the battery's `a`, so it must report node 0 again.
TEST(CircuitRun, DescriptionListsPartsWithNodesAndParameters) {
    doc::SceneModel scene = charging();
    scene.circuit[3].initial_voltage = 1.5;
    OpenLab open(std::move(scene));
    const rapidjson::Document description = parsed(describe_scene(open.lab));
    const auto& parts = description["lab"]["circuit"];
    ASSERT_EQ(parts.Size(), 4u);
    EXPECT_STREQ(parts[0]["kind"].GetString(), "battery");
    EXPECT_EQ(parts[0]["emf"].GetDouble(), 10);
    EXPECT_EQ(parts[0]["internalResistance"].GetDouble(), 0);
    EXPECT_EQ(parts[0]["nodes"][0].GetInt(), 0);
    EXPECT_EQ(parts[0]["nodes"][1].GetInt(), 1);
    EXPECT_STREQ(parts[1]["kind"].GetString(), "switchPart");
    EXPECT_TRUE(parts[1]["closed"].GetBool());
    EXPECT_EQ(parts[3]["nodes"][1].GetInt(), 0);
    EXPECT_EQ(parts[3]["capacitance"].GetDouble(), 0.002);
    EXPECT_EQ(parts[3]["initialVoltage"].GetDouble(), 1.5);
    // The member is left out when no initial voltage was set, not written as null or zero.
    EXPECT_FALSE(parts[2].HasMember("initialVoltage"));
    EXPECT_STREQ(parts[2]["id"].GetString(), "r");
    EXPECT_EQ(parts[2]["a"][0].GetDouble(), 1);
}

TEST(CircuitRun, TogglingASwitchKeepsTheRunsState) {
    OpenLab open(charging());
    open.lab.step(120); // 1 s
    const CircuitSimulator& before = *open.run().simulator();
    // Charge and time are copied out before the toggle, because it assigns a new simulator into
    // the same optional and `before` would then read the new one.
    const double charge = before.capacitor_voltage(3);
    const double time = before.time();
    // After 1 s of a 2 s time constant the capacitor is at 10 · (1 - e^-0.5), about 3.93 V.
    ASSERT_GT(charge, 3);

    EXPECT_TRUE(open.run().toggle_switch(open.lab, 1));
    EXPECT_FALSE(std::get<doc::SwitchPart>(open.lab.scene().circuit[1].kind).closed);
    const CircuitSimulator& after = *open.run().simulator();
    // Exact equality is right here: the time and the voltage are handed over to the rebuilt
    // simulator, not computed again.
    EXPECT_EQ(after.time(), time);
    EXPECT_EQ(after.capacitor_voltage(3), charge);
    // The change shows at once, and the oscilloscope keeps what it drew.
    EXPECT_NEAR(after.solution().current_of(2), 0, 1e-6);
    EXPECT_FALSE(after.trace(3).empty());

    // Open, the capacitor holds its charge while the run goes on.
    open.lab.step(60);
    EXPECT_NEAR(open.run().simulator()->capacitor_voltage(3), charge, 1e-3);
    EXPECT_TRUE(open.run().toggle_switch(open.lab, 1));
    open.lab.step(60);
    // Closed for another 0.5 s, the capacitor gains about (10 - 3.93) · (1 - e^-0.25) = 1.34 V,
    // well over the margin asked for.
    EXPECT_GT(open.run().simulator()->capacitor_voltage(3), charge + 0.5);
}

TEST(CircuitRun, ToggleRefusesWhatIsNotASwitch) {
    OpenLab open(charging());
    open.lab.step(10);
    const doc::SceneModel before = open.lab.scene();
    const double charge = open.run().simulator()->capacitor_voltage(3);
    // Covers the other three kinds in the circuit, the first index past its end and one far
    // beyond.
    for (std::size_t part : {0u, 2u, 3u, 4u, 1000u}) {
        SCOPED_TRACE(part);
        EXPECT_FALSE(open.run().toggle_switch(open.lab, part));
    }
    EXPECT_EQ(open.lab.scene().circuit, before.circuit);
    EXPECT_EQ(open.run().simulator()->capacitor_voltage(3), charge);
}

// The capacitor has reached about 2.2 V after 0.5 s, so the zero afterwards can only come from
// starting over. The checks also dereference the simulator, so the reset must leave one built at
// time 0, with no graph samples yet.
TEST(CircuitRun, ResetStartsTheCircuitOver) {
    OpenLab open(charging());
    open.lab.step(60);
    ASSERT_GT(open.run().simulator()->capacitor_voltage(3), 1);
    ASSERT_FALSE(open.run().trace(3).empty());
    ASSERT_TRUE(open.lab.reset().ok());
    EXPECT_EQ(open.run().simulator()->capacitor_voltage(3), 0);
    EXPECT_EQ(open.run().simulator()->time(), 0);
    EXPECT_TRUE(open.run().trace(3).empty());
}

TEST(CircuitRun, GraphTracesAreSpacedAndReviewReadsThem) {
    OpenLab open(charging());
    open.lab.step(120);
    const std::vector<CircuitSample>& graph = open.run().trace(3);
    // One second of 1 ms steps with every second sample kept gives about 500, so the bounds leave
    // room on both sides.
    ASSERT_GT(graph.size(), 400u);
    ASSERT_LT(graph.size(), 600u);
    for (std::size_t i = 1; i < graph.size(); ++i) {
        // The small allowance covers rounding, since the run compares a sum of times while this
        // takes a difference.
        EXPECT_GE(graph[i].time - graph[i - 1].time, CircuitRun::graph_spacing_s - 1e-12);
    }
    open.lab.review(0.5);
    const rapidjson::Document frame = parsed(describe_frame(open.lab));
    const double shown = frame["circuit"]["voltage"][3].GetDouble();
    // At 0.5 s of a 2 s time constant the exponent is -0.25, which gives about 2.21 V. The lab
    // itself stands at 1 s and about 3.93 V, so a frame that ignored the review would fail.
    EXPECT_NEAR(shown, 10 * (1 - std::exp(-0.25)), 0.02);

    std::vector<double> block;
    EXPECT_EQ(circuit_series_block(graph, 0, part_voltage_quantity, 0, block),
              static_cast<std::int32_t>(graph.size()));
    EXPECT_EQ(block.size(), 1 + 2 * graph.size());
    EXPECT_EQ(block[0], static_cast<double>(graph.size()));
    EXPECT_EQ(block[1], graph[0].time);
    EXPECT_EQ(block[2], graph[0].voltage);
    // Power on x, current on y, starting at sample 10: the first pair sits at positions 1 and 2 of
    // the block, after the total.
    EXPECT_EQ(circuit_series_block(graph, 46, 45, 10, block),
              static_cast<std::int32_t>(graph.size()) - 10);
    EXPECT_EQ(block[1], std::abs(graph[10].voltage * graph[10].current));
    EXPECT_EQ(block[2], graph[10].current);
    // Starting past the end is clamped to the end, which leaves the total alone in the block.
    EXPECT_EQ(circuit_series_block(graph, 0, 1, static_cast<std::int64_t>(graph.size()) + 5, block),
              0);
    EXPECT_EQ(block, std::vector<double>{static_cast<double>(graph.size())});
    // A negative start is clamped to 0, so all samples come. Ordinal 3 is in the catalogue but is
    // no circuit quantity, so its column is NaN rather than refused.
    EXPECT_EQ(circuit_series_block(graph, 0, 3, -4, block),
              static_cast<std::int32_t>(graph.size()));
    EXPECT_TRUE(std::isnan(block[2]));
    // The nearest values on either side of the catalogue's 0 to 54.
    for (std::int32_t bad : {-1, 55}) {
        EXPECT_EQ(circuit_series_block(graph, bad, 44, 0, block), 0);
        EXPECT_EQ(block, std::vector<double>{0.0});
    }
}

std::string readings(const CircuitRun* run, std::int64_t part) {
    doc::JsonWriter out;
    write_part_readings(out, run, part);
    return out.take();
}

TEST(CircuitReadings, PartRowsStoredEnergyAndScope) {
    OpenLab open(charging());
    EXPECT_EQ(readings(&open.run(), 7), R"({"rows":[]})");
    EXPECT_EQ(readings(&open.run(), -1), R"({"rows":[]})");
    EXPECT_EQ(readings(nullptr, 0), R"({"rows":[]})");
    open.lab.step(60);
    const rapidjson::Document r = parsed(readings(&open.run(), 3));
    const auto& rows = r["rows"];
    // Voltage, current, power and stored energy. There is no AC source, so the three effective
    // rows are absent.
    ASSERT_EQ(rows.Size(), 4u);
    EXPECT_STREQ(rows[0]["name"].GetString(), "Voltage V");
    EXPECT_STREQ(rows[0]["unit"].GetString(), "V");
    EXPECT_EQ(rows[0]["digits"].GetInt(), 3);
    EXPECT_STREQ(rows[1]["name"].GetString(), "Current I");
    EXPECT_EQ(rows[1]["digits"].GetInt(), 4);
    EXPECT_STREQ(rows[3]["name"].GetString(), "Energy Stored");
    const double v = open.run().simulator()->capacitor_voltage(3);
    EXPECT_DOUBLE_EQ(rows[3]["value"].GetDouble(), 0.5 * 0.002 * v * v);
    EXPECT_DOUBLE_EQ(rows[0]["value"].GetDouble(), std::abs(v));
    // 500 samples of 1 ms, every one kept: (t, V, I) triples.
    ASSERT_TRUE(r.HasMember("scope"));
    EXPECT_EQ(r["scope"].Size(), 3 * open.run().simulator()->trace(3).size());
    // A resistor stores nothing.
    EXPECT_EQ(parsed(readings(&open.run(), 2))["rows"].Size(), 3u);
}

// At 0.5 Hz a period lasts 2 s. A 10 V peak across 100 Ω gives a 0.1 A peak, both divided by √2
// for the effective values, and a mean power of 10 · 0.1 / 2 = 0.5 W.
TEST(CircuitReadings, EffectiveValuesNeedAWholePeriod) {
    OpenLab open(scene_of({part("ac", doc::AcSourcePart{10, 0.5}, {0, 0}, {0, 1}),
                           part("r", doc::ResistorPart{100}, {0, 1}, {0, 0})}));
    // Reads the run afresh on each call, so it can be used again after more steps.
    auto names = [&] {
        std::vector<std::string> out;
        const rapidjson::Document r = parsed(readings(&open.run(), 1));
        for (const auto& row : r["rows"].GetArray()) {
            out.push_back(row["name"].GetString());
        }
        return out;
    };
    open.lab.step(200); // 1.67 s: less than one period
    EXPECT_EQ(names().size(), 3u);
    // 360 steps in all make 3 s, which holds one whole period, so the three effective rows appear.
    open.lab.step(160); // 3 s
    const rapidjson::Document r = parsed(readings(&open.run(), 1));
    ASSERT_EQ(r["rows"].Size(), 6u);
    EXPECT_STREQ(r["rows"][3]["name"].GetString(), "Effective Voltage V_rms");
    EXPECT_NEAR(r["rows"][3]["value"].GetDouble(), 10 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(r["rows"][4]["value"].GetDouble(), 0.1 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(r["rows"][5]["value"].GetDouble(), 0.5, 0.002);
    // 3000 samples thin to every fifth.
    EXPECT_EQ(r["scope"].Size(), 3u * 600u);
}

TEST(CircuitReadings, ThinningKeepsEveryStrideFromTheFirst) {
    // Two samples are too few for a trace; three are the fewest that give one.
    EXPECT_TRUE(thinned(2).empty());
    EXPECT_EQ(thinned(3), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(thinned(1200).size(), 600u);
    EXPECT_EQ(thinned(1201)[1], 2u);
    // The stride is still 2 here, keeping 0, 2, up to 1798, which is 900 samples. The 600 is
    // therefore a rough target and not an upper limit.
    EXPECT_EQ(thinned(1799).size(), 900u);
}

} // namespace
} // namespace vt::labs
