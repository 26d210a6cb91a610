/*
 * Drives the laboratory tools the way an assistant does: JSON text goes into call_assistant, and
 * the tests look at the reply's text, its changed flag and the scene left in the Lab. A test
 * installs a scene, adds parts through the adding tools, then checks either the stored record or
 * what a reading tool says about it. Expected numbers come from textbook formulas, so the wording,
 * the rounding and the physics are tested together. Part of the reply is often matched by a short
 * piece of text, which leaves room for the small errors of a simulated run. Reading tools must
 * report changed as false, and several tests also compare the scene or its history before and
 * after the call.
 */
#include "document/json_codec.h"
#include "teaching/assistant/assistant_tools.h"
#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vt::teaching {
namespace {

// Hands the scene over twice, so the order matters: the constructor is given it as an lvalue
// first, and only the install that follows may move from it. The check is an EXPECT because
// gtest's ASSERT macros return without a value and cannot be used in a function that returns a
// Lab.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    Status s = lab.install(std::move(scene));
    EXPECT_TRUE(s.ok()) << s.error().message;
    return lab;
}

// Pastes both strings in unescaped, so `arguments` must already be the text of a JSON object. For
// example, call("read_gas", "{}") gives {"tool":"read_gas","arguments":{}}.
std::string call(std::string_view tool, std::string_view arguments) {
    return "{\"tool\":\"" + std::string(tool) + "\",\"arguments\":" + std::string(arguments) + "}";
}

// Calls the tools one after another on `lab`, failing the test at the first refusal.
void build(Lab& lab, const std::vector<std::pair<const char*, const char*>>& calls) {
    // ASSERT_TRUE returns from this helper, not from the test that called it. After a refusal the
    // rest of the list is skipped and the caller goes on with the parts added so far, so a test
    // that indexes the scene should assert its size first.
    for (const auto& [tool, arguments] : calls) {
        auto reply = call_assistant(lab, call(tool, arguments));
        ASSERT_TRUE(reply.ok()) << tool << ": " << reply.error().message;
    }
}

// Plain, case-sensitive search for a substring. A cut-off number such as "V = 3.7" therefore
// accepts 3.70 up to 3.79.
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Each refusal leaves the open scene exactly as it was.
TEST(LaboratoryTools, RefuseBadArgumentsInTheirOwnWordsAndChangeNothing) {
    // `message` is compared only as far as it reaches, so a row may stop before the list of
    // choices or the rest of the sentence. An empty one matches any wording.
    struct Case {
        const char* tool;
        const char* arguments;
        std::string message; // a prefix of the refusal
    };

    // The rows cover an unknown word, a missing argument, a wrong JSON type, a value out of range
    // and an argument that belongs to another kind, such as a spectrum on a screen. The battery
    // from (0, 0) to (0.3, 0) is 0.3 m long, under the 0.5 m grid step. The rows with kind "tank"
    // are refused for their sources or barrier, which shows that the short name itself is
    // understood.
    const Case cases[] = {
        {"add_circuit_part", R"({"kind":"battery","from":[0,0],"to":[0.3,0]})",
         "The two terminals must be at least one grid step (0.5 m) apart."},
        {"add_circuit_part", R"({"kind":"battery","from":[0,0]})", "Give from and to."},
        {"add_circuit_part", R"({"kind":"flux capacitor","from":[0,0],"to":[1,0]})",
         "Unknown part 'flux capacitor'; use wire, battery, resistor, bulb, switch, capacitor, "
         "ammeter, voltmeter, diode, led, inductor or ac_source."},
        {"add_circuit_part", R"({"from":[0,0],"to":[1,0]})", "Missing argument 'kind'."},
        {"add_circuit_part", R"({"kind":"wire","from":[0],"to":[1,0]})", "Wrong type for 'from'."},
        {"add_circuit_part", R"({"kind":"resistor","from":[0,0],"to":[1,0],"resistance":-5})",
         "resistance must be a positive number."},
        {"add_circuit_part", R"({"kind":"led","from":[0,0],"to":[1,0],"color":"purple"})",
         "Unknown colour 'purple'; use red, yellow, green or blue."},
        {"add_wave", R"({"kind":"slinky"})",
         "Unknown wave object 'slinky'; use string, ripple_tank, doppler or photocell."},
        {"add_wave", R"({"kind":"photocell","metal":"unobtainium"})",
         "Unknown metal 'unobtainium'"},
        {"add_wave", R"({"kind":"string","right":"sticky"})", "Unknown right end 'sticky'"},
        {"add_wave", R"({"kind":"string","speed":0})", "speed must be a positive number."},
        {"add_wave", R"({"kind":"tank","sources":3})", "sources is 0"},
        {"add_wave", R"({"kind":"tank","barrier":"triple_slit"})", "Unknown barrier"},
        {"add_liquid", R"({"material":"lava","from":[0,0],"to":[1,1]})",
         "Unknown material 'lava'; use water, honey, jelly or sand."},
        {"add_liquid", R"({"material":"water","from":[0,0]})",
         "Give from and to (opposite corners of a block of liquid), or tap (where a tap pours "
         "from)."},
        {"add_liquid", R"({"tap":[0,1],"particle_size":"huge"})", "Unknown particle size 'huge'"},
        {"add_field", R"({"kind":"gravity"})",
         "Unknown field 'gravity'; use capacitor, magnetic, coil or liquid."},
        {"add_field", R"({"kind":"liquid","liquid":"milk"})", "Unknown liquid 'milk'"},
        {"add_field", R"({"kind":"capacitor","width":0})", "width must be a positive number."},
        {"add_optics", R"({"kind":"telescope"})", "Unknown optical element 'telescope'"},
        {"add_optics", R"({"kind":"prism","glass":"sapphire"})",
         "Unknown glass 'sapphire'; use flint or crown."},
        {"add_optics", R"({"kind":"screen","spectrum":"neon"})", "spectrum is for a light source"},
        {"add_optics", R"({"kind":"beam","count":2.5})", "count must be a whole number"},
        {"add_optics", R"({"kind":"laser","wavelength":-3})",
         "wavelength must be a positive number."},
        {"add_gas", R"({"lid":"cork"})", "Unknown lid 'cork'; use piston or fixed."},
        {"add_gas", R"({"walls":"glass"})", "Unknown walls 'glass'"},
        {"add_gas", R"({"molecules":90000})", ""}, // the container's own check words it
        {"add_gas", R"({"temperature":-20})", ""},
    };
    for (const Case& c : cases) {
        // The assertions below are shared by the whole table, so a failure needs the tool and
        // arguments printed with it to show which row it came from.
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments);
        // A new lab for each row keeps a tool that wrongly changes the scene from affecting the
        // rows after it.
        Lab lab = installed(testing::dropped_ball());
        // The written record stands in for the scene: comparing two strings covers whatever the
        // codec writes, with no need to list the fields here.
        const std::string before = doc::write_record(lab.scene());
        auto reply = call_assistant(lab, call(c.tool, c.arguments));
        // Must be an ASSERT, since error() is read next and has meaning only for a failed result.
        // The text after << is evaluated only when the check fails, and then the reply does hold a
        // value.
        ASSERT_FALSE(reply.ok()) << reply->text;
        EXPECT_EQ(reply.error().code, ErrorCode::Refused);
        // For the two gas rows with an empty message this is the only check on the wording.
        EXPECT_FALSE(reply.error().message.empty());
        // substr stops at the end of a shorter string, so a refusal shorter than the expected
        // prefix compares unequal instead of throwing.
        EXPECT_EQ(reply.error().message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(doc::write_record(lab.scene()), before);
    }
}

// Having nothing to read is an answer and not a refusal: the reply is ok, carries one fixed
// sentence and reports no change.
TEST(LaboratoryTools, ReadingToolsAnswerAnEmptySceneWithoutRunningIt) {
    struct Case {
        const char* tool;
        const char* text;
    };

    const Case cases[] = {
        {"read_circuit", "The scene has no circuit."},
        {"trace_optics", "The scene has no optics."},
        {"read_gas", "The scene has no gas."},
    };
    for (const Case& c : cases) {
        Lab lab = installed(testing::dropped_ball());
        auto reply = call_assistant(lab, call(c.tool, "{}"));
        ASSERT_TRUE(reply.ok()) << reply.error().message;
        EXPECT_EQ(reply->text, c.text);
        EXPECT_FALSE(reply->changed);
    }
}

// An RC circuit: a 6 V cell charging 1 F through 1 Ω, read at the time constant.
TEST(LaboratoryTools, BuildAnRcCircuitAndReadItAtAGivenTime) {
    // Starts from a blank scene so that the indexes into `circuit` below count only the parts this
    // test adds.
    Lab lab = installed(doc::SceneModel{});
    // "Cell" is accepted as another word for a battery, whatever its capitals. Neither a name nor
    // an internal resistance is given, so the reply also shows what the tool fills in: 'Battery'
    // and 0 Ω.
    auto first = call_assistant(
        lab, call("add_circuit_part", R"({"kind":"Cell","from":[0,0],"to":[0,1],"emf":6})"));
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_TRUE(first->changed);
    EXPECT_EQ(first->text, "Added the battery 'Battery' from (0, 0) to (0, 1.00) m: emf 6.00 V, "
                           "internal resistance 0 Ω (ends closer than 1 mm are joined; a "
                           "battery's + is its 'to' end, a diode conducts from 'from' to 'to').");
    // Parts connect where their ends share coordinates. The loop runs (0, 0), (0, 1), (1, 1), (1,
    // 0) and back to (0, 0) through battery, resistor, capacitor and wire. The last wire, to (1,
    // -1), is a dead end that carries no current; it is there so that a second unnamed wire has to
    // be numbered.
    build(lab, {
                   {"add_circuit_part",
                    R"({"kind":"resistor","from":[0,1],"to":[1,1],"resistance":1,"name":"R"})"},
                   {"add_circuit_part", R"({"kind":"capacitor","from":[1,1],"to":[1,0],)"
                                        R"("capacitance":1,"name":"C"})"},
                   {"add_circuit_part", R"({"kind":"wire","from":[1,0],"to":[0,0]})"},
                   {"add_circuit_part", R"({"kind":"wire","from":[1,0],"to":[1,-1]})"},
               });
    // Guards the indexes that follow. Parts are kept in the order they were added, so 0 is the
    // battery, 2 the capacitor, and 3 and 4 the wires.
    ASSERT_EQ(lab.scene().circuit.size(), 5u);
    EXPECT_EQ(lab.scene().circuit[3].name, "Wire");
    EXPECT_EQ(lab.scene().circuit[4].name, "Wire 2") << "a second part is numbered";
    // std::get throws on the wrong alternative, so the kind is asserted before the value is read.
    ASSERT_TRUE(std::holds_alternative<doc::BatteryPart>(lab.scene().circuit[0].kind));
    EXPECT_EQ(std::get<doc::BatteryPart>(lab.scene().circuit[0].kind).emf, 6);

    // Taken after the last part is added, so that a difference later can only come from
    // read_circuit.
    const std::string before = doc::write_record(lab.scene());
    auto read = call_assistant(lab, call("read_circuit", R"({"time":1})"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_FALSE(read->changed);
    EXPECT_EQ(doc::write_record(lab.scene()), before);
    // The heading fixes the sign convention. The resistor and the capacitor are both laid along
    // the current leaving the battery's + end at (0, 1), so their readings come out positive.
    EXPECT_TRUE(read->text.starts_with(
        "Circuit at t = 1.00 s (V = Va − Vb from 'from' to 'to', I from 'from' to 'to'):\n"))
        << read->text;
    // At t = RC the capacitor holds 6·(1 − 1/e) = 3.79 V and 6/e = 2.21 A flows.
    EXPECT_TRUE(contains(read->text, "\n- C (capacitor): V = 3.7")) << read->text;
    // Across 1 Ω the voltage and the current have the same number, 6/e = 2.21, so the same digits
    // are looked for in V and in I.
    EXPECT_TRUE(contains(read->text, "\n- R (resistor): V = 2.2")) << read->text;
    EXPECT_TRUE(contains(read->text, "I = 2.2")) << read->text;
    EXPECT_FALSE(contains(read->text, "Short circuit!"));

    // An exercise may measure a circuit part as it measures a body.
    auto exercise = call_assistant(
        lab, call("set_exercise", R"({"question":"V_C at t = RC?","body":"C",)"
                                  R"("quantity":"Voltage V","statistic":"value_at_time",)"
                                  R"("time":1,"unit":"V"})"));
    ASSERT_TRUE(exercise.ok()) << exercise.error().message;
    // Asserted before the exercise is dereferenced below.
    ASSERT_TRUE(lab.scene().exercise.has_value());
    // The name "C" given as "body" is resolved to the id of the circuit part, here index 2, and
    // that id is stored in the field that otherwise holds a body's.
    EXPECT_EQ(lab.scene().exercise->body_id, lab.scene().circuit[2].id);
    // The statistic is taken at t = 1 s, so it must agree with the capacitor voltage that
    // read_circuit gave above.
    EXPECT_TRUE(contains(exercise->text, "3.7")) << exercise->text;

    // One second past the upper limit. The whole message is compared here, not a prefix.
    auto refused = call_assistant(lab, call("read_circuit", R"({"time":601})"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "time must be between 0 and 600 s.");
}

// The LED's 'from' end sits on the battery's + end at (0, 1), so it conducts, and with no resistor
// in the loop its current passes the 30 mA limit. A wire laid straight across the battery's two
// ends then makes the short circuit.
TEST(LaboratoryTools, ReadCircuitNamesAShortCircuitAndAnOverloadedLed) {
    Lab lab = installed(doc::SceneModel{});
    build(lab, {
                   {"add_circuit_part", R"({"kind":"battery","from":[0,0],"to":[0,1]})"},
                   {"add_circuit_part", R"({"kind":"led","from":[0,1],"to":[1,1]})"},
                   {"add_circuit_part", R"({"kind":"wire","from":[1,1],"to":[0,0]})"},
               });
    auto read = call_assistant(lab, call("read_circuit", "{}"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_TRUE(contains(read->text, "\nAn LED carries more than 30 mA.")) << read->text;

    build(lab, {{"add_circuit_part", R"({"kind":"wire","from":[0,0],"to":[0,1]})"}});
    read = call_assistant(lab, call("read_circuit", "{}"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_TRUE(contains(read->text, "\nShort circuit!")) << read->text;
}

// Each row is tried in its own lab, and the last part checks that an argument left out keeps its
// preset value.
TEST(LaboratoryTools, AddFieldsOfEveryKindWithTheirValues) {
    struct Case {
        const char* arguments;
        std::string text; // a part of the answer
    };

    // The kinds are written with spaces, hyphens, capitals and synonyms on purpose: "Electric
    // field" gives a capacitor, "solenoid" a coil, "fluid" and "water" a liquid. The numbers can
    // be checked by hand: E = 300 / 2 = 150 V/m, and B = 4π·10⁻⁷ · 500 · 2 / 0.5 = 0.00251 T.
    // Giving only x leaves y at 0, and a negative B keeps its sign.
    const Case cases[] = {
        {R"({"kind":"Electric field","center":[1,2],"voltage":300,"height":2})",
         "a capacitor of U = 300.0 V across its plates 2.00 m apart, E = U/d = 150.0 V/m"},
        {R"({"kind":"magnetic-field","x":3,"b":0.25})", "at (3.00, 0) m"},
        {R"({"kind":"magnetic","b":-0.25})", "a magnetic field B = -0.250 T"},
        {R"({"kind":"solenoid","turns":500,"current":2,"length":0.5})", "B = μ₀NI/L = 0.00251 T"},
        {R"({"kind":"fluid","liquid":"mercury"})", "density 13.60 g/cm³"},
        {R"({"kind":"water","density":1.2,"angle":90})", "turned 90.00 °"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Lab lab = installed(testing::dropped_ball());
        auto reply = call_assistant(lab, call("add_field", c.arguments));
        ASSERT_TRUE(reply.ok()) << reply.error().message;
        EXPECT_TRUE(reply->changed);
        EXPECT_TRUE(reply->text.starts_with("Added the field region '")) << reply->text;
        EXPECT_TRUE(contains(reply->text, c.text)) << reply->text;
        ASSERT_EQ(lab.scene().field_regions.size(), 1u);
        // No row gives a name, so the tool has to supply one.
        EXPECT_FALSE(lab.scene().field_regions[0].name.empty());
    }
    Lab lab = installed(doc::SceneModel{});
    build(lab, {{"add_field", R"({"kind":"coil","turns":200})"}});
    const doc::FieldRegion& coil = lab.scene().field_regions.at(0);
    ASSERT_TRUE(coil.coil.has_value());
    EXPECT_EQ(coil.coil->turns, 200);
    EXPECT_EQ(coil.coil->length, 0.5f) << "what is not given keeps the add key's value";
}

// Laser, lens and screen form a bench whose result is known exactly: a ray 0.5 m above the axis of
// a lens with f = 2 m must land on the axis 2 m behind it.
TEST(LaboratoryTools, AddOpticsAndTraceTheLightToAScreen) {
    Lab lab = installed(doc::SceneModel{});
    auto laser = call_assistant(lab, call("add_optics", R"({"kind":"Laser","at":[-3,0.5]})"));
    ASSERT_TRUE(laser.ok()) << laser.error().message;
    EXPECT_EQ(laser->text, "Added the laser 'Laser' at (-3.00, 0.500) m, its axis at 0 °, light "
                           "of 650 nm. trace_optics follows the rays.");
    // The focal length is given as -2 against the word "converging". The kind decides the sign and
    // the number only the size, so the lens gets +2 m.
    auto lens = call_assistant(
        lab, call("add_optics", R"({"kind":"converging lens","at":[0,0],"focal_length":-2})"));
    ASSERT_TRUE(lens.ok()) << lens.error().message;
    EXPECT_TRUE(contains(lens->text, ", f = 2.00 m")) << "a converging lens stays converging";
    // The screen faces the light: its normal along the axis, at the focal plane.
    build(lab, {{"add_optics", R"({"kind":"screen","at":[2,0],"angle":180,"length":4})"}});
    ASSERT_EQ(lab.scene().optics.size(), 3u);
    // The tool takes degrees and the record holds radians, so 180 becomes π.
    EXPECT_NEAR(lab.scene().optics[2].angle, std::numbers::pi, 1e-9);

    auto traced = call_assistant(lab, call("trace_optics", "{}"));
    ASSERT_TRUE(traced.ok()) << traced.error().message;
    EXPECT_FALSE(traced->changed);
    // A ray parallel to the axis crosses it at the focus.
    EXPECT_EQ(traced->text, "Rays reach screens at:\n- (2.000, 0.000) m, 650 nm") << traced->text;

    // Added after the trace, so it cannot disturb the rays checked above. The word "flint" is
    // turned into a dispersion value and the width into a three-cornered polygon stored on the
    // element.
    build(lab, {{"add_optics", R"({"kind":"prism","at":[5,5],"glass":"flint","width":2})"}});
    const doc::OpticalElement& prism = lab.scene().optics.back();
    EXPECT_EQ(prism.dispersion, 13000);
    EXPECT_EQ(std::get<doc::GlassPolygon>(prism.kind).vertices.size(), 3u);

    // A lamp without a screen tells two answers apart: this scene does have optics, so the reply
    // speaks of rays that reach nothing and not of missing optics.
    Lab dark = installed(doc::SceneModel{});
    build(dark, {{"add_optics", R"({"kind":"lamp","spectrum":"Hydrogen","spread":30})"}});
    auto none = call_assistant(dark, call("trace_optics", "{}"));
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none->text, "No ray reaches a screen.");
}

// Replies of add_wave carry derived values, so each row lists pieces of text whose numbers follow
// from its arguments.
TEST(LaboratoryTools, AddWavesAnswerTheirWavelengthsHarmonicsAndShifts) {
    struct Case {
        const char* arguments;
        std::vector<std::string> parts;
    };

    // With v = 4 m/s and f = 2 Hz, λ is 2 m. On the 2 m string the harmonics are multiples of v/2L
    // = 1 Hz, with nodes λ/2 = 1 m apart. A free right end gives odd multiples of v/4L = 0.5 Hz
    // and an antinode at 2 m, with the nearest node a quarter wave back at 1.50 m. For the moving
    // source, f is 2·3/(3 − 1) = 3 Hz ahead and 2·3/(3 + 1) = 1.5 Hz behind. At 4 m/s it outruns
    // its 3 m/s waves, so no frequency ahead is given.
    const Case cases[] = {
        {R"({"kind":"string","length":2,"speed":4,"frequency":2,"left":"oscillator"})",
         {"λ = v/f = 2.00 m; harmonics f₁, f₂, f₃ = 1.00, 2.00, 3.00 Hz.",
          " Nodes at 0, 1.00, 2.00 m and antinodes at 0.500, 1.50 m from the left end."}},
        {R"({"kind":"rope","length":2,"speed":4,"frequency":2,"right":"free"})",
         {"harmonics f₁, f₂, f₃ = 0.500, 1.50, 2.50 Hz.",
          " Nodes at 0.500, 1.50 m and antinodes at 0, 1.00, 2.00 m from the left end."}},
        {R"({"kind":"string","right":"open"})", {"no standing wave"}},
        {R"({"kind":"ripple tank","speed":1,"frequency":2,"barrier":"double_slit"})",
         {"λ = v/f = 0.500 m."}},
        {R"({"kind":"doppler","speed":3,"frequency":2,"source_speed":1})",
         {"λ = v/f = 1.50 m; ", "f = f·v/(v − vs) = 3.00 Hz, behind it 1.50 Hz, Mach 0.333."}},
        {R"({"kind":"doppler","speed":3,"source_speed":4})",
         {"no sound (faster than the waves), Mach 1.33."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Lab lab = installed(doc::SceneModel{});
        auto reply = call_assistant(lab, call("add_wave", c.arguments));
        ASSERT_TRUE(reply.ok()) << reply.error().message;
        EXPECT_TRUE(reply->changed);
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(contains(reply->text, part)) << part << "\nin: " << reply->text;
        }
        ASSERT_EQ(lab.scene().waves.size(), 1u);
    }
    // The rows above look only at the reply; this part checks that probe, end and marks also reach
    // the stored record.
    Lab lab = installed(doc::SceneModel{});
    build(lab, {{"add_wave", R"({"kind":"string","probe_x":1.5,"left":"fixed","marks":true})"}});
    // A wave object wraps its own settings in a WaveCase, so the string's values are reached
    // through `record`. std::get throws if the object is of another kind.
    const auto& s = std::get<doc::WaveCase<doc::WaveString>>(lab.scene().waves[0].kind).record;
    EXPECT_EQ(s.probe, 1.5);
    EXPECT_EQ(s.left, doc::LeftEnd::Fixed);
    EXPECT_EQ(s.marks_nodes, true);
}

TEST(LaboratoryTools, AddGasAndReadItFromARunOfACopy) {
    Lab lab = installed(testing::dropped_ball());
    // The walls are held at the gas's own starting temperature, 400 K. "heat bath" with a space is
    // understood and stored as HeatBath.
    auto added = call_assistant(lab, call("add_gas", R"({"at":[4,2],"name":"Jar","molecules":100,)"
                                                     R"("temperature":400,"walls":"heat bath",)"
                                                     R"("wall_temperature":400})"));
    ASSERT_TRUE(added.ok()) << added.error().message;
    EXPECT_TRUE(added->text.ends_with("read_gas runs it and reads T, P, V, Q and W."));
    EXPECT_TRUE(
        contains(added->text, "'Jar' at (4.00, 2.00) m: 100 molecules of 28.00 u at 400.0 K"))
        << added->text;
    ASSERT_EQ(lab.scene().gases.size(), 1u);
    EXPECT_EQ(lab.scene().gases[0].walls, doc::GasWalls::HeatBath);

    // Counted before the reading: read_gas simulates one second, and a run on the open lab instead
    // of a copy would show up as a longer history.
    const std::size_t frames = lab.history().size();
    auto read = call_assistant(lab, call("read_gas", R"({"name":"Jar","seconds":1})"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_FALSE(read->changed);
    EXPECT_EQ(lab.history().size(), frames) << "the open run is untouched";
    // The pieces include units and line breaks, so they pin the layout of the reply while leaving
    // the measured numbers free.
    for (std::string_view part : {"\nT = ", " K\nP = ", " kPa (ideal gas N·k·T/V = ", " nm³\n",
                                  "\nheat in Q = ", "\nwork on the gas W = "}) {
        EXPECT_TRUE(contains(read->text, part)) << part << "\nin: " << read->text;
    }
    EXPECT_TRUE(contains(read->text, "after 1.00 s")) << read->text;
    // The ideal gas's N·k·T/V is worked out from the measured T (k = 13.80649 kPa·nm³/K), and
    // the measured pressure is near it.
    const auto value = [&](std::string_view after) {
        // Returns the number that follows the first match of `after`, or -1 if the label is
        // absent; std::stod stops at the unit. Labels start with a line break where they can,
        // because "V = " alone also occurs inside "N·k·T/V = ".
        const std::size_t at = read->text.find(after);
        return at == std::string::npos ? -1.0 : std::stod(read->text.substr(at + after.size()));
    };
    // Numerator and denominator use the reply's own T and V, so the check holds however the
    // temperature drifts in the run. At exactly 400 K the numerator would be 100 · 13.80649 · 400
    // = 552,260 kPa·nm³.
    const double ideal = 100 * 13.80649 * value("\nT = ") / value("\nV = ");
    // The 1 % leaves room for the rounding of the printed T and V. The measured pressure below
    // gets 30 %, because so few molecules make it fluctuate.
    EXPECT_NEAR(value("(ideal gas N·k·T/V = "), ideal, 0.01 * ideal);
    EXPECT_NEAR(value("\nP = "), ideal, 0.3 * ideal);
    // A held lid does no work on the gas.
    EXPECT_TRUE(contains(read->text, "work on the gas W = 0 zJ")) << read->text;

    struct Refusal {
        const char* arguments;
        std::string message;
    };

    // These messages are compared whole. The unknown name must be answered with the containers
    // that do exist, here only Jar, and 0 seconds is refused, so the lower limit is not itself
    // allowed.
    for (const Refusal& r : {Refusal{R"({"name":"Flask"})", "No gas container is called 'Flask'; "
                                                            "there are: Jar."},
                             Refusal{R"({"seconds":0})", "seconds must be between 0 and 600."},
                             Refusal{R"({"seconds":"long"})", "Wrong type for 'seconds'."}}) {
        auto refused = call_assistant(lab, call("read_gas", r.arguments));
        ASSERT_FALSE(refused.ok()) << r.arguments;
        EXPECT_EQ(refused.error().message, r.message);
    }
}

// A block is given by two opposite corners and a tap by a single point; both end up in `liquids`,
// told apart by `form`.
TEST(LaboratoryTools, AddLiquidBlocksAndTaps) {
    Lab lab = installed(testing::dropped_ball());
    // The corners (1, 0) and (2.2, 0.6) give the 1.20 × 0.600 m in the reply. No name is given, so
    // the block is called after its material.
    auto block = call_assistant(
        lab, call("add_liquid", R"({"material":"Honey","from":[1,0],"to":[2.2,0.6]})"));
    ASSERT_TRUE(block.ok()) << block.error().message;
    EXPECT_TRUE(block->text.starts_with("Added a block of honey 'Honey' from (1.00, 0) to "
                                        "(2.20, 0.600) m (1.20 × 0.600 m), its particles "
                                        "3.5 cm apart."))
        << block->text;
    EXPECT_TRUE(block->text.ends_with(" cm apart. The liquid moves with the bodies when the "
                                      "scene runs (a 1 m deep slice: areas are volumes); "
                                      "bodies lighter than it float."));

    // The coarse particle size moves the spacing from the honey block's 3.5 cm to 5.0 cm. It is
    // stored once on the scene, as `liquid_resolution`, and not on the tap.
    auto tap = call_assistant(lab, call("add_liquid", R"({"tap":[0,2],"material":"sand",)"
                                                      R"("angle":-90,"speed":1,"amount":0.02,)"
                                                      R"("open":false,"particle_size":"coarse"})"));
    ASSERT_TRUE(tap.ok()) << tap.error().message;
    EXPECT_TRUE(contains(tap->text, "5.0 cm apart")) << tap->text;
    ASSERT_EQ(lab.scene().liquids.size(), 2u);
    const doc::LiquidModel& t = lab.scene().liquids[1];
    EXPECT_EQ(t.form, doc::LiquidForm::Tap);
    EXPECT_EQ(t.material, doc::LiquidMaterial::Sand);
    // Degrees become radians here too: -90 is stored as -π/2.
    EXPECT_NEAR(t.angle, -std::numbers::pi / 2, 1e-6);
    // "amount" is stored as `max_volume`, and "open" as `is_on` below. The f suffix matters, since
    // 0.02 has no exact binary form and a float would not equal the double.
    EXPECT_EQ(t.max_volume, 0.02f);
    EXPECT_FALSE(t.is_on);
    EXPECT_EQ(lab.scene().liquid_resolution, doc::LiquidResolution::Coarse);
}

// The two calls lie on either side of sodium's threshold wavelength of 544 nm: light of 400 nm
// frees electrons and light of 600 nm does not.
TEST(LaboratoryTools, APhotocellAnswersEinsteinsRelation) {
    Lab lab = installed(doc::SceneModel{});
    // With hc = 1240 eV·nm, hf = 1240 / 400 = 3.10 eV. Taking off φ = 2.28 eV leaves K_max = 0.820
    // eV, and the stopping voltage has the same number in volts. The threshold is 1240 / 2.28 =
    // 544 nm.
    auto reply =
        call_assistant(lab, call("add_wave", R"({"kind":"photoelectric effect","metal":"Sodium",)"
                                             R"("wavelength":400})"));
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    EXPECT_TRUE(contains(reply->text, "hf = 3.10 eV, φ = 2.28 eV, threshold λ₀ = 544 nm, "
                                      "K_max = hf − φ = 0.820 eV, stopping voltage V₀ = 0.820 V."))
        << reply->text;
    // At 600 nm hf is only about 2.07 eV, below φ, so the reply must say that no electrons leave
    // instead of giving a negative energy.
    auto dark = call_assistant(lab, call("add_wave", R"({"kind":"photocell","metal":"sodium",)"
                                                     R"("wavelength":600})"));
    ASSERT_TRUE(dark.ok()) << dark.error().message;
    EXPECT_TRUE(contains(dark->text, "; no electrons leave the metal (hf ≤ φ or no light)."))
        << dark->text;
}

} // namespace
} // namespace vt::teaching
