/*
 * Checks how the records of the circuit, gas, optics, field, wave and liquid laboratories are read
 * from JSON and written back. Tables of texts go through two shared helpers: one reads a text,
 * writes the record and repeats the trip on its own output, the other expects reading to stop with
 * a given message. The last part pastes sample records of the same types into a whole scene and
 * sends that through read_scene and write_scene, so member paths gain the name of the list and an
 * index. The sample strings are shared between tests and must stay in the writer's own form, since
 * they serve both as input and as the expected output.
 */
#include "document/document_testing.h"
#include "document/json_codec.h"
#include "document/scene_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vt::doc {
namespace {

// A record text as it may arrive (any order, unknown members, nulls) and the engine's own form.
struct RoundTrip {
    // Both members are views, so the strings behind them must outlive the helper call. Literals,
    // the constants of this file and local strings of a test all do.
    std::string_view text;
    std::string_view written;
};

// A text that must be refused, and the start of the message: the member path and the problem.
struct Refusal {
    std::string_view text;
    // Only a prefix is compared, so an entry may stop in the middle of a long list of accepted
    // values. Adding a value at the end of such a list then leaves the entry valid.
    std::string_view message;
};

// T appears only in the body, so callers have to name it. The ASSERT macros return from this
// helper alone: when a text cannot be read, the remaining entries of that table are skipped, while
// a mismatch found by an EXPECT lets the loop go on.
template <class T>
void expect_written_back(const std::vector<RoundTrip>& cases) {
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.text);
        auto record = read_record_text<T>(c.text);
        ASSERT_TRUE(record.ok()) << record.error().message;
        std::string written = write_record(*record);
        EXPECT_EQ(written, c.written);
        // The engine's own form reads back to the same record and the same text.
        auto again = read_record_text<T>(written);
        // The second trip starts from the text just written, not from the expected one. Comparing
        // the records as well as the texts shows that whatever the first trip normalised (member
        // order, nulls, extra digits) is stable from then on.
        ASSERT_TRUE(again.ok()) << again.error().message;
        EXPECT_TRUE(*again == *record);
        EXPECT_EQ(write_record(*again), written);
    }
}

// Reading has to fail before error() is looked at, hence the ASSERT. The trace prints the
// offending text, which is what tells the entries of a table apart in the test output.
template <class T>
void expect_refused(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.text);
        auto record = read_record_text<T>(c.text);
        ASSERT_FALSE(record.ok());
        // Syntax aside, a wrong type, an unknown word, a missing member and a number out of range
        // all share this one code. Only the message distinguishes them, so the tests below lean on
        // its wording.
        EXPECT_EQ(record.error().code, ErrorCode::Unreadable);
        // Taking a prefix from position 0 cannot throw. If the real message is shorter than the
        // expected one, substr returns all of it and the comparison simply fails, with the full
        // message printed.
        EXPECT_EQ(record.error().message.substr(0, c.message.size()), c.message)
            << record.error().message;
    }
}

// ---- circuit ---------------------------------------------------------------------------------

TEST(CircuitComponentRead, WritesEveryKindBack) {
    // One entry for each kind a component can take here. The battery entry arrives with shuffled
    // members at three levels and an unknown "colour", which the output drops. The resistor entry
    // gives initialVoltage as null, and the output has no such member, so null counts as absent
    // for an optional value. In the capacitor entry 5.000000000000001 would shrink to 5 if it
    // passed through a float.
    expect_written_back<CircuitComponent>({
        {R"({"name":"Battery","id":"B","kind":{"battery":{"internalResistance":0.5,"emf":6}},)"
         R"("a":{"x":0,"y":0},"b":{"y":1.0002,"x":-2.5},"colour":"red"})",
         R"({"a":{"x":0,"y":0},"b":{"x":-2.5,"y":1.0002},"id":"B",)"
         R"("kind":{"battery":{"emf":6,"internalResistance":0.5}},"name":"Battery"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"R","kind":{"resistor":{"resistance":220}},)"
         R"("name":"Resistor","initialVoltage":null})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"R","kind":{"resistor":{"resistance":220}},)"
         R"("name":"Resistor"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"L","kind":{"bulb":{"resistance":12}},)"
         R"("name":"Bulb"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"L","kind":{"bulb":{"resistance":12}},)"
         R"("name":"Bulb"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"S","kind":{"switchPart":{"closed":false}},)"
         R"("name":"Switch"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"S","kind":{"switchPart":{"closed":false}},)"
         R"("name":"Switch"})"},
        // A capacitor's charge keeps double precision: it is a 64-bit member.
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"C","kind":{"capacitor":{"capacitance":0.2}},)"
         R"("name":"Capacitor","initialVoltage":5.000000000000001})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"C","initialVoltage":5.000000000000001,)"
         R"("kind":{"capacitor":{"capacitance":0.2}},"name":"Capacitor"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"D","kind":{"diode":{"forwardVoltage":0.7}},)"
         R"("name":"Diode"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"D","kind":{"diode":{"forwardVoltage":0.7}},)"
         R"("name":"Diode"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"E","kind":{"led":{"color":"Blue"}},)"
         R"("name":"LED"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"E","kind":{"led":{"color":"Blue"}},)"
         R"("name":"LED"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"I","kind":{"inductor":{"inductance":0.8}},)"
         R"("name":"Inductor"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"I","kind":{"inductor":{"inductance":0.8}},)"
         R"("name":"Inductor"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"A","kind":{"acSource":{"frequency":0.5,)"
         R"("amplitude":10}},"name":"AC Source"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"A","kind":{"acSource":{"amplitude":10,)"
         R"("frequency":0.5}},"name":"AC Source"})"},
        // Kinds without parameters hold an empty object; whatever it carries is ignored.
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"W","kind":{"wire":{"resistance":1}},)"
         R"("name":"Wire"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"W","kind":{"wire":{}},"name":"Wire"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"M","kind":{"ammeter":{}},"name":"Ammeter"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"M","kind":{"ammeter":{}},"name":"Ammeter"})"},
        {R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"V","kind":{"voltmeter":{}},)"
         R"("name":"Voltmeter"})",
         R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"V","kind":{"voltmeter":{}},)"
         R"("name":"Voltmeter"})"},
    });
}

TEST(CircuitComponentRead, RefusesBadParts) {
    // Holds the members a component needs apart from kind and ends in a comma, so each text only
    // adds its kind and the closing brace. With the rest valid, the message can come from nothing
    // but the kind.
    const std::string ends = R"("a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"P","name":"P",)";
    // The kind must be an object with exactly one member, whose name selects the part. That rules
    // out the unknown "transistor", the pair of wire and ammeter, and the plain string "wire". A
    // part without parameters still needs its object, so null is refused there. The last text is
    // spelled out in full because it leaves out b, which the shared members contain.
    const std::string texts[] = {
        "{" + ends + R"("kind":{"led":{"color":"red"}}})",
        "{" + ends + R"("kind":{"transistor":{}}})",
        "{" + ends + R"("kind":{"wire":{},"ammeter":{}}})",
        "{" + ends + R"("kind":{"battery":{"emf":6}}})",
        "{" + ends + R"("kind":{"switchPart":{"closed":1}}})",
        "{" + ends + R"("kind":{"wire":null}})",
        "{" + ends + R"("kind":"wire"})",
        R"({"a":{"x":0,"y":0},"id":"P","name":"P","kind":{"wire":{}}})",
    };
    // Entries pair with texts by index, so a text inserted in the middle shifts the ones after it.
    // Paths join member names with dots and go down to the value at fault: the lowercase "red" is
    // reported at kind.led.color, whereas a name that selects no part is reported at kind itself.
    expect_refused<CircuitComponent>({
        {texts[0], R"(kind.led.color: unknown value "red" (expected "Red", "Yellow", "Green" or)"},
        {texts[1], R"(kind: unknown kind "transistor")"},
        {texts[2], "kind: expected an object with exactly one of battery, "},
        {texts[3], "kind.battery.internalResistance: required member is missing"},
        {texts[4], "kind.switchPart.closed: expected a boolean, got a number"},
        {texts[5], "kind.wire: expected an object, got null"},
        {texts[6], "kind: expected an object, got a string"},
        {texts[7], "b: required member is missing"},
    });
}

// These defaults belong to records made in code and do not fill gaps when reading: a battery text
// without internalResistance is refused in the test above, although a fresh battery has 0 there. A
// CircuitKind made with no argument holds a battery, so the order or initial value of its
// alternatives matters. The calls also show that write_record accepts a kind alone, without the
// component around it.
TEST(CircuitComponentRead, NewPartTakesItsKindsDefaults) {
    // The defaults a newly added part gets: a 6 V ideal battery, a closed switch, a red LED.
    EXPECT_EQ(write_record(CircuitKind{}), R"({"battery":{"emf":6,"internalResistance":0}})");
    EXPECT_EQ(write_record(CircuitKind{SwitchPart{}}), R"({"switchPart":{"closed":true}})");
    EXPECT_EQ(write_record(CircuitKind{LedPart{}}), R"({"led":{"color":"Red"}})");
    EXPECT_EQ(write_record(CircuitKind{AcSourcePart{}}),
              R"({"acSource":{"amplitude":6,"frequency":1}})");
}

// ---- gases -----------------------------------------------------------------------------------

const std::string default_gas =
    R"({"center":{"x":1,"y":2},"count":150,"drawScale":0.35,"height":12,"id":"G","lid":"Held",)"
    R"("molecularMass":28,"name":"Gas","outsidePressure":5000,"pistonMass":3000,)"
    R"("startHeight":12,"startTemperature":300,"timeScale":20,"wallTemperature":300,)"
    R"("walls":"Insulated","width":10})";

// The first entry uses default_gas as both input and expected output, which holds only while the
// constant keeps its members in key order and its numbers in shortest form. The second gives the
// members in another order with an unknown "molecules" list, which is dropped. Its count goes in
// as -3.0 and comes out as -3.
TEST(GasContainerRead, WritesContainersBack) {
    expect_written_back<GasContainer>({
        {default_gas, default_gas},
        // An empty box (count 0 or less) is a valid container; integral numbers written with a
        // fraction are integers too.
        {R"({"walls":"Heat Bath","lid":"Free Piston","count":-3.0,"width":7.25,"timeScale":1,)"
         R"("wallTemperature":600,"startTemperature":273.15,"startHeight":9,"pistonMass":1,)"
         R"("outsidePressure":101.325,"name":"Air","molecularMass":4.0026,"id":"H","height":6,)"
         R"("drawScale":0.1,"center":{"x":-1,"y":0.5},"molecules":[1,2]})",
         R"({"center":{"x":-1,"y":0.5},"count":-3,"drawScale":0.1,"height":6,"id":"H",)"
         R"("lid":"Free Piston","molecularMass":4.0026,"name":"Air","outsidePressure":101.325,)"
         R"("pistonMass":1,"startHeight":9,"startTemperature":273.15,"timeScale":1,)"
         R"("wallTemperature":600,"walls":"Heat Bath","width":7.25})"},
    });
    // Only id and center are set, so the other members of the expected text come from the defaults
    // of GasContainer, for example count 150, drawScale 0.35 and timeScale 20. Changing a default
    // therefore means changing default_gas, which the refusal and scene tests use too.
    GasContainer fresh;
    fresh.id = "G";
    fresh.center = {1, 2};
    EXPECT_EQ(write_record(fresh), default_gas);
}

TEST(GasContainerRead, RefusesBadContainers) {
    // Returns a copy of default_gas with one value swapped: with("count", "1.5") turns "count":150
    // into "count":1.5 and leaves the rest alone. The member must be present in default_gas. Its
    // old value must be a plain one, because the cut ends at the first comma or closing brace,
    // which for an object such as center would fall inside the value.
    auto with = [](std::string_view member, std::string_view value) {
        std::string text = default_gas;
        // The quotes and the colon make the search match a whole member name, not a part of a
        // longer name or a value with the same letters.
        std::string key = "\"" + std::string(member) + "\":";
        std::size_t at = text.find(key) + key.size();
        std::size_t end = text.find_first_of(",}", at);
        text.replace(at, end - at, value);
        return text;
    };
    std::string without_time_scale = default_gas;
    // The 15 characters are the member together with its trailing comma, so what remains is still
    // valid JSON and the refusal is about the missing member. The count has to follow if the value
    // 20 in default_gas changes length.
    without_time_scale.erase(without_time_scale.find(R"("timeScale":20,)"), 15);
    // The strings returned by with() are temporaries, and Refusal keeps only views of them. They
    // last until the end of this full expression, which includes the call, so the table must be
    // built inside the argument and not stored in a variable first. A null pistonMass is reported
    // as missing, the same as leaving it out. 3000000000 is a whole number, so it fails for its
    // size and not for a fraction.
    expect_refused<GasContainer>({
        {with("lid", R"("free piston")"), R"(lid: unknown value "free piston" (expected "Held")"},
        {with("walls", R"("HeatBath")"), R"(walls: unknown value "HeatBath")"},
        {with("count", "1.5"), "count: expected an integer, got a number with a fraction"},
        {with("count", "3000000000"), "count: integer is out of range"},
        {with("width", R"("10")"), "width: expected a number, got a string"},
        {with("pistonMass", "null"), "pistonMass: required member is missing"},
        {without_time_scale, "timeScale: required member is missing"},
    });
}

// ---- optics ----------------------------------------------------------------------------------

TEST(OpticalElementRead, WritesEveryKindBack) {
    // The angle of the beam keeps all its digits, 3.141592653589793, so it is held in 64 bits,
    // while the glass vertices beside it are cut to float precision: -0.46188021535170065 comes
    // back as -0.4618802. The negative radius and focal length are valid input and keep their
    // sign. Null spectrum and dispersion vanish from the first entry, but a given spectrum or
    // dispersion is written in its place by key order.
    expect_written_back<OpticalElement>({
        {R"({"id":"O1","name":"Laser","kind":{"ray":{}},"center":{"x":0,"y":0},"angle":0,)"
         R"("white":false,"wavelength":650,"spectrum":null,"dispersion":null})",
         R"({"angle":0,"center":{"x":0,"y":0},"id":"O1","kind":{"ray":{}},"name":"Laser",)"
         R"("wavelength":650,"white":false})"},
        {R"({"id":"O2","name":"Beam","kind":{"beam":{"width":1.2,"count":7}},)"
         R"("center":{"x":-3,"y":0},"angle":3.141592653589793,"white":true,"wavelength":589})",
         R"({"angle":3.141592653589793,"center":{"x":-3,"y":0},"id":"O2",)"
         R"("kind":{"beam":{"count":7,"width":1.2}},"name":"Beam","wavelength":589,"white":true})"},
        {R"({"id":"O3","name":"Lamp","kind":{"lamp":{"spread":6.5,"count":13}},)"
         R"("center":{"x":0,"y":0},"angle":0,"white":false,"wavelength":589,)"
         R"("spectrum":"Hydrogen"})",
         R"({"angle":0,"center":{"x":0,"y":0},"id":"O3","kind":{"lamp":{"count":13,"spread":6.5}},)"
         R"("name":"Lamp","spectrum":"Hydrogen","wavelength":589,"white":false})"},
        {R"({"id":"O4","name":"Mirror","kind":{"planeMirror":{"length":2}},)"
         R"("center":{"x":2,"y":0},"angle":-1.5,"white":false,"wavelength":589})",
         R"({"angle":-1.5,"center":{"x":2,"y":0},"id":"O4","kind":{"planeMirror":{"length":2}},)"
         R"("name":"Mirror","wavelength":589,"white":false})"},
        {R"({"id":"O5","name":"Concave Mirror","kind":{"curvedMirror":{"radius":-4,"length":2}},)"
         R"("center":{"x":2,"y":0},"angle":0,"white":false,"wavelength":589})",
         R"({"angle":0,"center":{"x":2,"y":0},"id":"O5",)"
         R"("kind":{"curvedMirror":{"length":2,"radius":-4}},"name":"Concave Mirror",)"
         R"("wavelength":589,"white":false})"},
        {R"({"id":"O6","name":"Diverging Lens","kind":{"lens":{"length":2,"focalLength":-2}},)"
         R"("center":{"x":0,"y":0},"angle":0,"white":false,"wavelength":589})",
         R"({"angle":0,"center":{"x":0,"y":0},"id":"O6","kind":{"lens":{"focalLength":-2,)"
         R"("length":2}},"name":"Diverging Lens","wavelength":589,"white":false})"},
        // Glass vertices are 32-bit points; the dispersion constant is 64-bit.
        {R"({"id":"O7","name":"Prism","kind":{"glass":{"index":1.5,"vertices":[)"
         R"({"x":-0.8,"y":-0.46188021535170065},{"x":0.8,"y":-0.46188021535170065},)"
         R"({"x":0,"y":0.9237604307034013}]}},"center":{"x":0,"y":0},"angle":0,)"
         R"("white":false,"wavelength":589,"dispersion":13000})",
         R"({"angle":0,"center":{"x":0,"y":0},"dispersion":13000,"id":"O7","kind":{"glass":)"
         R"({"index":1.5,"vertices":[{"x":-0.8,"y":-0.4618802},{"x":0.8,"y":-0.4618802},)"
         R"({"x":0,"y":0.9237604}]}},"name":"Prism","wavelength":589,"white":false})"},
        {R"({"id":"O8","name":"Screen","kind":{"screen":{"length":3}},"center":{"x":5,"y":0},)"
         R"("angle":0,"white":false,"wavelength":589})",
         R"({"angle":0,"center":{"x":5,"y":0},"id":"O8","kind":{"screen":{"length":3}},)"
         R"("name":"Screen","wavelength":589,"white":false})"},
        {R"({"id":"O9","name":"Detector","kind":{"detector":{"length":0.3}},)"
         R"("center":{"x":5,"y":1},"angle":0,"white":false,"wavelength":589})",
         R"({"angle":0,"center":{"x":5,"y":1},"id":"O9","kind":{"detector":{"length":0.3}},)"
         R"("name":"Detector","wavelength":589,"white":false})"},
    });
}

TEST(OpticalElementRead, RefusesBadElements) {
    // Contains everything but the kind, including white, and ends in a comma so that a text can go
    // on with its kind. Optional members such as spectrum are added by the text that needs them.
    const std::string common =
        R"("id":"O","name":"O","center":{"x":0,"y":0},"angle":0,"white":false,"wavelength":589,)";
    // A prism is no kind of its own: the element named Prism in the test above has the kind glass.
    // Vertices are objects with x and y, so the array [1,0] is refused, and its index in the
    // message counts from zero. The last text does not use the shared members because it has to
    // leave out white.
    const std::string texts[] = {
        "{" + common + R"("kind":{"ray":{}},"spectrum":"Argon"})",
        "{" + common + R"("kind":{"prism":{}}})",
        "{" + common + R"("kind":{"lens":{"length":2}}})",
        "{" + common + R"("kind":{"glass":{"index":1.5,"vertices":[{"x":0,"y":0},[1,0]]}}})",
        "{" + common + R"("kind":{"beam":{"width":1,"count":6.5}}})",
        R"({"id":"O","name":"O","center":{"x":0,"y":0},"angle":0,"wavelength":589,)"
        R"("kind":{"ray":{}}})",
    };
    expect_refused<OpticalElement>({
        {texts[0], R"(spectrum: unknown value "Argon" (expected "Hydrogen", "Helium", "Sodium")"},
        {texts[1], R"(kind: unknown kind "prism")"},
        {texts[2], "kind.lens.focalLength: required member is missing"},
        {texts[3], "kind.glass.vertices[1]: expected an object, got an array"},
        {texts[4], "kind.beam.count: expected an integer, got a number with a fraction"},
        {texts[5], "white: required member is missing"},
    });
}

// Here the top level is an array, so paths start with an index and no member name comes before it.
// An empty array is a valid list and gives an empty vector, not an error.
TEST(OpticalElementRead, ReadsAListAsTheTracerIsGivenIt) {
    auto none = read_record_text<std::vector<OpticalElement>>("[]");
    ASSERT_TRUE(none.ok()) << none.error().message;
    EXPECT_TRUE(none->empty());
    // The first element is complete, so the error has to come from the second, which has only an
    // id. It lacks several members, yet the message names one, angle, which comes first in key
    // order.
    auto bad = read_record_text<std::vector<OpticalElement>>(
        R"([{"id":"O","name":"O","center":{"x":0,"y":0},"angle":0,"white":false,)"
        R"("wavelength":589,"kind":{"ray":{}}},{"id":"P"}])");
    ASSERT_FALSE(bad.ok());
    // The whole message is compared here, not a prefix, so this also pins that nothing follows the
    // problem.
    EXPECT_EQ(bad.error().message, "[1].angle: required member is missing");
}

// ---- field regions ---------------------------------------------------------------------------

TEST(FieldRegionRead, WritesRegionsBack) {
    // The voltage 100.00000001 comes back as 100 because floats near 100 lie about 0.0000076
    // apart, far more than the extra 0.00000001. The density 0.33333334 is already the shortest
    // float form and survives as it is. A null coil or liquid is left out of the output, as is the
    // unknown "plates", and the members of a coil or liquid that is given are sorted like those of
    // the region.
    expect_written_back<FieldRegion>({
        // Every number of a region is 32-bit: a voltage given to more digits is rounded.
        {R"({"id":"F1","name":"Capacitor","kind":"capacitor","center":{"x":0,"y":1},"angle":0,)"
         R"("width":4,"height":1.5,"isCircle":false,"voltage":100.00000001,"magneticField":0,)"
         R"("coil":null,"liquid":null,"plates":2})",
         R"({"angle":0,"center":{"x":0,"y":1},"height":1.5,"id":"F1","isCircle":false,)"
         R"("kind":"capacitor","magneticField":0,"name":"Capacitor","voltage":100,"width":4})"},
        {R"({"id":"F2","name":"Coil","kind":"magnetic","center":{"x":0,"y":0},"angle":0.5,)"
         R"("width":4,"height":4,"isCircle":true,"voltage":0,"magneticField":0,)"
         R"("coil":{"turns":1000,"current":1,"length":0.5}})",
         R"({"angle":0.5,"center":{"x":0,"y":0},"coil":{"current":1,"length":0.5,"turns":1000},)"
         R"("height":4,"id":"F2","isCircle":true,"kind":"magnetic","magneticField":0,)"
         R"("name":"Coil","voltage":0,"width":4})"},
        {R"({"id":"F3","name":"Liquid","kind":"fluid","center":{"x":0,"y":-2},"angle":0,)"
         R"("width":6,"height":3,"isCircle":false,"voltage":0,"magneticField":-0.5,)"
         R"("liquid":{"viscosity":0.5,"dragCoefficient":1,"density":0.33333334}})",
         R"({"angle":0,"center":{"x":0,"y":-2},"height":3,"id":"F3","isCircle":false,)"
         R"("kind":"fluid","liquid":{"density":0.33333334,"dragCoefficient":1,"viscosity":0.5},)"
         R"("magneticField":-0.5,"name":"Liquid","voltage":0,"width":6})"},
    });
}

TEST(FieldRegionRead, RefusesBadRegions) {
    // Leaves out kind and magneticField, which the texts supply themselves, so that one of them
    // can omit magneticField without a second copy of the other members.
    const std::string common = R"("id":"F","name":"F","center":{"x":0,"y":0},"angle":0,)"
                               R"("width":4,"height":3,"isCircle":false,"voltage":0,)";
    // The coil and the liquid are optional, but once one is present its own members are required,
    // so a coil without length is refused. The number 1e39 is finite as a double but lies above
    // the float maximum of about 3.4e38, and reading refuses it rather than storing infinity,
    // which the writer could not put into JSON. The word "liquid" names a member, whereas the
    // matching kind is "fluid".
    const std::string texts[] = {
        "{" + common + R"("kind":"liquid","magneticField":0})",
        "{" + common + R"("kind":"magnetic","magneticField":0,"coil":{"turns":10,"current":1}})",
        "{" + common +
            R"("kind":"fluid","magneticField":0,"liquid":{"density":"1",)"
            R"("dragCoefficient":1,"viscosity":0.5}})",
        "{" + common + R"("kind":"magnetic","magneticField":1e39})",
        "{" + common + R"("kind":"magnetic"})",
    };
    expect_refused<FieldRegion>({
        {texts[0], R"(kind: unknown value "liquid" (expected "capacitor", "magnetic" or "fluid"))"},
        {texts[1], "coil.length: required member is missing"},
        {texts[2], "liquid.density: expected a number, got a string"},
        {texts[3], "magneticField: number is out of range for a 32-bit value"},
        {texts[4], "magneticField: required member is missing"},
    });
}

// ---- waves -----------------------------------------------------------------------------------

TEST(WaveObjectRead, WritesEveryKindBack) {
    // Each kind wraps its setup in a further object under "_0", and the writer puts that level
    // back. An optional flag is written when it was given, even as false: marksInterference stays
    // in the tank entry, while the first string has no marksNodes and gets none. Listener places
    // keep their order, [9,1.5] before [3,-1.5], because sorting applies to object members and not
    // to arrays. The "electrons" list of the photocell is unknown and dropped.
    expect_written_back<WaveObject>({
        {R"({"id":"W1","name":"String","center":{"x":0,"y":0},"angle":0,"kind":{"string":{"_0":)"
         R"({"length":6,"speed":2,"damping":0,"left":"One Pulse","right":"No Reflection",)"
         R"("amplitude":0.4,"frequency":1,"rightPulse":0,"probe":null}}}})",
         R"({"angle":0,"center":{"x":0,"y":0},"id":"W1","kind":{"string":{"_0":{"amplitude":0.4,)"
         R"("damping":0,"frequency":1,"left":"One Pulse","length":6,"right":"No Reflection",)"
         R"("rightPulse":0,"speed":2}}},"name":"String"})"},
        // The probe is a 64-bit position along the string, unlike the tank's 32-bit point.
        {R"({"id":"W2","name":"String","center":{"x":0,"y":0},"angle":0.1,"kind":{"string":)"
         R"({"_0":{"length":6,"speed":2,"damping":0.05,"left":"Oscillator","right":"Free",)"
         R"("amplitude":0.4,"frequency":1,"rightPulse":-0.2,"probe":1.0000000001,)"
         R"("marksNodes":true}}}})",
         R"({"angle":0.1,"center":{"x":0,"y":0},"id":"W2","kind":{"string":{"_0":)"
         R"({"amplitude":0.4,"damping":0.05,"frequency":1,"left":"Oscillator","length":6,)"
         R"("marksNodes":true,"probe":1.0000000001,"right":"Free","rightPulse":-0.2,)"
         R"("speed":2}}},"name":"String"})"},
        {R"({"id":"W3","name":"Ripple Tank","center":{"x":0,"y":0},"angle":0,"kind":{"tank":)"
         R"({"_0":{"width":8,"height":5,"speed":1,"frequency":1.5,"amplitude":1,"sources":0,)"
         R"("sourceSeparation":1.2,"barrier":"Double Slit","barrierX":2.5,"slitWidth":0.3,)"
         R"("slitSeparation":1,"probe":{"x":1.0000000001,"y":-0.5},)"
         R"("marksInterference":false}}}})",
         R"({"angle":0,"center":{"x":0,"y":0},"id":"W3","kind":{"tank":{"_0":{"amplitude":1,)"
         R"("barrier":"Double Slit","barrierX":2.5,"frequency":1.5,"height":5,)"
         R"("marksInterference":false,"probe":{"x":1,"y":-0.5},"slitSeparation":1,)"
         R"("slitWidth":0.3,"sourceSeparation":1.2,"sources":0,"speed":1,"width":8}}},)"
         R"("name":"Ripple Tank"})"},
        {R"({"id":"W4","name":"Doppler Effect","center":{"x":0,"y":0},"angle":0,"kind":)"
         R"({"doppler":{"_0":{"waveSpeed":3,"frequency":2,"sourceSpeed":1.2,"length":12,)"
         R"("listenerOffset":1.5,"listenersFromStart":[[9,1.5],[3,-1.5]]}}}})",
         R"({"angle":0,"center":{"x":0,"y":0},"id":"W4","kind":{"doppler":{"_0":{"frequency":2,)"
         R"("length":12,"listenerOffset":1.5,"listenersFromStart":[[9,1.5],[3,-1.5]],)"
         R"("sourceSpeed":1.2,"waveSpeed":3}}},"name":"Doppler Effect"})"},
        // An empty list of listeners is kept as it was: present, and holding no places.
        {R"({"id":"W5","name":"D","center":{"x":0,"y":0},"angle":0,"kind":{"doppler":{"_0":)"
         R"({"waveSpeed":3,"frequency":2,"sourceSpeed":1.2,"length":12,"listenerOffset":1.5,)"
         R"("listenersFromStart":[]}}}})",
         R"({"angle":0,"center":{"x":0,"y":0},"id":"W5","kind":{"doppler":{"_0":{"frequency":2,)"
         R"("length":12,"listenerOffset":1.5,"listenersFromStart":[],"sourceSpeed":1.2,)"
         R"("waveSpeed":3}}},"name":"D"})"},
        {R"({"id":"W6","name":"Photoelectric Effect","center":{"x":1,"y":1},"angle":0,"kind":)"
         R"({"photocell":{"_0":{"metal":"Sodium","wavelength":400,"intensity":0.6,)"
         R"("voltage":1,"electrons":[]}}}})",
         R"({"angle":0,"center":{"x":1,"y":1},"id":"W6","kind":{"photocell":{"_0":)"
         R"({"intensity":0.6,"metal":"Sodium","voltage":1,"wavelength":400}}},)"
         R"("name":"Photoelectric Effect"})"},
    });
}

TEST(WaveObjectRead, RefusesBadObjects) {
    const std::string common = R"("id":"W","name":"W","center":{"x":0,"y":0},"angle":0,)";
    // Holds the Doppler members without a trailing comma, unlike the shared members above. The
    // texts that use it therefore begin their listenersFromStart with a comma.
    const std::string doppler =
        R"("waveSpeed":3,"frequency":2,"sourceSpeed":1.2,"length":12,"listenerOffset":1.5)";
    // The first text puts a member of the setup directly under string, without the "_0" level, and
    // is refused for the missing level before its length is looked at. The three Doppler texts
    // cover the shape of a listener place: too many numbers, a string in place of a number, and an
    // object in place of the pair. Points elsewhere are objects with x and y, so the two forms are
    // not interchangeable.
    const std::string texts[] = {
        "{" + common + R"("kind":{"string":{"length":6}}})",
        "{" + common +
            R"("kind":{"string":{"_0":{"length":6,"speed":2,"damping":0,)"
            R"("left":"one pulse","right":"Fixed","amplitude":0.4,"frequency":1,)"
            R"("rightPulse":0}}}})",
        "{" + common +
            R"("kind":{"tank":{"_0":{"width":8,"height":5,"speed":1,)"
            R"("frequency":1.5,"amplitude":1,"sources":2,"sourceSeparation":1.2,)"
            R"("barrier":"Triple Slit","barrierX":2.5,"slitWidth":0.3,)"
            R"("slitSeparation":1}}}})",
        "{" + common + R"("kind":{"doppler":{"_0":{)" + doppler +
            R"(,"listenersFromStart":[[9,1.5,0]]}}}})",
        "{" + common + R"("kind":{"doppler":{"_0":{)" + doppler +
            R"(,"listenersFromStart":[[9,1.5],["3",1]]}}}})",
        "{" + common + R"("kind":{"doppler":{"_0":{)" + doppler +
            R"(,"listenersFromStart":[{"x":9,"y":1.5}]}}}})",
        "{" + common +
            R"("kind":{"photocell":{"_0":{"metal":"Gold","wavelength":400,)"
            R"("intensity":0.6,"voltage":1}}}})",
        "{" + common + R"("kind":{"pendulum":{"_0":{}}}})",
    };
    // Indices chain in the path, so listenersFromStart[1][0] is the first number of the second
    // place. The "_0" level shows up in the path as well, because paths follow the text as
    // written.
    expect_refused<WaveObject>({
        {texts[0], "kind.string._0: required member is missing"},
        {texts[1], R"(kind.string._0.left: unknown value "one pulse" (expected "One Pulse")"},
        {texts[2], R"(kind.tank._0.barrier: unknown value "Triple Slit")"},
        {texts[3], "kind.doppler._0.listenersFromStart[0]: expected [along, across], an array of "
                   "two numbers, got 3 values"},
        {texts[4], "kind.doppler._0.listenersFromStart[1][0]: expected a number, got a string"},
        {texts[5], "kind.doppler._0.listenersFromStart[0]: expected an array, got an object"},
        {texts[6], R"(kind.photocell._0.metal: unknown value "Gold" (expected "Caesium")"},
        {texts[7], R"(kind: unknown kind "pendulum")"},
    });
}

TEST(WaveObjectWrite, ListenerPlaceThatJsonCannotHoldWritesNull) {
    DopplerSetup doppler;
    // The first place is fine and only the second holds an infinity, which JSON has no way to
    // write. One such number anywhere is enough to turn the whole record into "null", so a partly
    // valid text never comes out.
    doppler.listeners_from_start = {{9, 1.5}, {std::numeric_limits<double>::infinity(), 0}};
    WaveObject wave;
    wave.kind = WaveCase<DopplerSetup>{doppler};
    EXPECT_EQ(write_record(wave), "null");
}

// ---- liquids ---------------------------------------------------------------------------------

TEST(LiquidModelRead, WritesBlocksAndTapsBack) {
    // Both forms share one set of members, so a block carries speed and isOn too. Only maxVolume
    // is optional: the block gives null and it disappears, the tap gives 0.01 and it is written.
    // The tap's isOn is false and is still written, since it is a required member. The unknown
    // "particles" is dropped.
    expect_written_back<LiquidModel>({
        {R"({"id":"L1","name":"Water","material":"water","form":"block",)"
         R"("center":{"x":0,"y":1},"width":0.6,"height":0.4,"angle":-0.15,"speed":2.2,)"
         R"("isOn":true,"maxVolume":null})",
         R"({"angle":-0.15,"center":{"x":0,"y":1},"form":"block","height":0.4,"id":"L1",)"
         R"("isOn":true,"material":"water","name":"Water","speed":2.2,"width":0.6})"},
        {R"({"id":"L2","name":"Tap","material":"sand","form":"tap","center":{"x":-1,"y":3},)"
         R"("width":0.15,"height":0.08,"angle":-0.15,"speed":2.2,"isOn":false,)"
         R"("maxVolume":0.01,"particles":96})",
         R"({"angle":-0.15,"center":{"x":-1,"y":3},"form":"tap","height":0.08,"id":"L2",)"
         R"("isOn":false,"material":"sand","maxVolume":0.01,"name":"Tap","speed":2.2,)"
         R"("width":0.15})"},
    });
}

TEST(LiquidModelRead, RefusesBadLiquids) {
    // Stops short of material, form and isOn, which vary between the texts or are left out on
    // purpose.
    const std::string common = R"("id":"L","name":"L","center":{"x":0,"y":0},"width":0.6,)"
                               R"("height":0.4,"angle":0,"speed":2.2,)";
    // Words must match exactly, including case: "Water" is refused although "water" is a material.
    // The fourth text has a valid material and form and fails only for its missing isOn. In the
    // last one maxVolume may be absent or null, but a value of the wrong type is an error and is
    // not treated as absent.
    const std::string texts[] = {
        "{" + common + R"("material":"oil","form":"block","isOn":true})",
        "{" + common + R"("material":"Water","form":"block","isOn":true})",
        "{" + common + R"("material":"honey","form":"pipe","isOn":true})",
        "{" + common + R"("material":"jelly","form":"tap"})",
        "{" + common + R"("material":"jelly","form":"tap","isOn":true,"maxVolume":"all"})",
    };
    expect_refused<LiquidModel>({
        {texts[0], R"(material: unknown value "oil" (expected "water", "honey", "jelly" or)"},
        {texts[1], R"(material: unknown value "Water")"},
        {texts[2], R"(form: unknown value "pipe" (expected "block" or "tap"))"},
        {texts[3], "isOn: required member is missing"},
        {texts[4], "maxVolume: expected a number, got a string"},
    });
}

// ---- a scene holding every laboratory --------------------------------------------------------

using test_support::metadata_member;
using test_support::view_settings_member;
using test_support::world_settings_member;

// This record and the four after it must be in the writer's own form, with sorted keys and
// shortest numbers, because the round trip compares the whole scene text with them inside. The
// refusal test edits them by searching for a word, here Green, so that word has to stay in place.
const std::string circuit_part =
    R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"C1","kind":{"led":{"color":"Green"}},)"
    R"("name":"LED"})";
const std::string field_region =
    R"({"angle":0,"center":{"x":0,"y":0},"height":3,"id":"F1","isCircle":false,)"
    R"("kind":"fluid","liquid":{"density":1,"dragCoefficient":1,"viscosity":0.5},)"
    R"("magneticField":0,"name":"Liquid","voltage":0,"width":6})";
// The later edit searches for the lowercase word honey and so reaches the material, while the name
// keeps its capital letter.
const std::string liquid_block =
    R"({"angle":-0.15,"center":{"x":0,"y":1},"form":"block","height":0.4,"id":"L1",)"
    R"("isOn":true,"material":"honey","name":"Honey","speed":2.2,"width":0.6})";
const std::string optical_element =
    R"({"angle":0,"center":{"x":0,"y":0},"id":"O1","kind":{"lamp":{"count":13,"spread":0.6}},)"
    R"("name":"Lamp","spectrum":"Neon","wavelength":589,"white":true})";
// Keeps the "_0" level of a wave kind, so the refusal test can check that the level also appears
// in a path that starts at the scene.
const std::string wave_object =
    R"({"angle":0,"center":{"x":1,"y":1},"id":"W1","kind":{"photocell":{"_0":)"
    R"({"intensity":0.6,"metal":"Zinc","voltage":-2,"wavelength":250}}},)"
    R"("name":"Photoelectric Effect"})";

// A scene in the engine's own form holding every laboratory section, each list as given.
std::string laboratory_scene(const std::string& circuit, const std::string& field,
                             const std::string& gas, const std::string& liquid,
                             const std::string& optics, const std::string& wave) {
    // Each argument is pasted between brackets as the content of a list: an empty string would
    // give an empty list, and two records joined by a comma give two elements. The members stand
    // in byte order of their keys, which the round trip relies on. For example, liquidResolution
    // comes before liquids because the capital R sorts ahead of the small s. The shared metadata,
    // view and world members bring their own keys, and the commas around them are added here.
    return R"({"annotations":[],"bodies":[],"circuit":[)" + circuit +
           R"(],"contactPairs":[],"fieldRegions":[)" + field + R"(],"gases":[)" + gas +
           R"(],"joints":[],"liquidResolution":"fine","liquids":[)" + liquid + "]," +
           metadata_member + R"(,"optics":[)" + optics +
           R"(],"schemaVersion":1,"units":"metric",)" + view_settings_member + R"(,"waves":[)" +
           wave + "]," + world_settings_member + "}";
}

TEST(LaboratoryScene, EverySectionRoundTrips) {
    const std::string text = laboratory_scene(circuit_part, field_region, default_gas, liquid_block,
                                              optical_element, wave_object);
    auto scene = read_scene(text);
    ASSERT_TRUE(scene.ok()) << scene.error().message;
    // The sizes are checked before the text so that a section read into the wrong list, or
    // skipped, is named directly and does not only show up as a difference between two long
    // strings.
    EXPECT_EQ(scene->circuit.size(), 1u);
    EXPECT_EQ(scene->field_regions.size(), 1u);
    EXPECT_EQ(scene->gases.size(), 1u);
    EXPECT_EQ(scene->liquids.size(), 1u);
    EXPECT_EQ(scene->liquid_resolution, LiquidResolution::Fine);
    EXPECT_EQ(scene->optics.size(), 1u);
    EXPECT_EQ(scene->waves.size(), 1u);
    // Equality with the input holds because laboratory_scene already builds the sorted, compact
    // form. With members in another order the scene would read the same but this comparison would
    // fail.
    EXPECT_EQ(write_scene(*scene), text);
    // Saved under `scene` beside the page's own members, it opens the same.
    auto wrapped = read_scene(R"({"graphs":[],"scene":)" + text + "}");
    ASSERT_TRUE(wrapped.ok()) << wrapped.error().message;
    // The result is the bare scene again: neither the scene wrapper nor the graphs beside it is
    // part of what write_scene produces.
    EXPECT_EQ(write_scene(*wrapped), text);
}

TEST(LaboratoryScene, RefusalsNameTheListAndTheMember) {
    // Takes the text by value, so the shared constants stay unchanged. Only the first match is
    // replaced, and the word must occur in the text. Where a word could match elsewhere, the
    // callers include the quotes or the member name, as with "fluid" and liquidResolution.
    auto replace = [](std::string text, std::string_view from, std::string_view to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };

    // Owns its strings, unlike Refusal above. The texts are temporaries made while the array is
    // initialised and would be gone by the time the loop reads them through views.
    struct Case {
        std::string text;
        std::string message;
    };

    // In the first case the second component repeats the id C1 as well as naming an unknown
    // colour, and the expected message is the one about the colour, so a member error is reported
    // ahead of a shared id. The cases with a record pasted twice are valid in every member and
    // fail for the id alone; their path points at the later record and the message names the
    // earlier one. A setting of the scene itself, such as liquidResolution, has a path without an
    // index.
    const Case cases[] = {
        {laboratory_scene(circuit_part + "," + replace(circuit_part, "Green", "Infrared"),
                          field_region, default_gas, liquid_block, optical_element, wave_object),
         R"(circuit[1].kind.led.color: unknown value "Infrared")"},
        {laboratory_scene(circuit_part, replace(field_region, R"("fluid")", R"("gravity")"),
                          default_gas, liquid_block, optical_element, wave_object),
         R"(fieldRegions[0].kind: unknown value "gravity")"},
        {laboratory_scene(circuit_part, field_region, replace(default_gas, "Held", "Loose"),
                          liquid_block, optical_element, wave_object),
         R"(gases[0].lid: unknown value "Loose")"},
        {laboratory_scene(circuit_part, field_region, default_gas,
                          replace(liquid_block, "honey", "lava"), optical_element, wave_object),
         R"(liquids[0].material: unknown value "lava")"},
        {laboratory_scene(circuit_part, field_region, default_gas, liquid_block,
                          replace(optical_element, "Neon", "Xenon"), wave_object),
         R"(optics[0].spectrum: unknown value "Xenon")"},
        {laboratory_scene(circuit_part, field_region, default_gas, liquid_block, optical_element,
                          replace(wave_object, "Zinc", "Tin")),
         R"(waves[0].kind.photocell._0.metal: unknown value "Tin")"},
        {replace(laboratory_scene(circuit_part, field_region, default_gas, liquid_block,
                                  optical_element, wave_object),
                 R"("liquidResolution":"fine")", R"("liquidResolution":"medium")"),
         R"(liquidResolution: unknown value "medium")"},
        // Ids index each laboratory's objects, so two of one kind may not share one.
        {laboratory_scene(circuit_part, field_region, default_gas + "," + default_gas, liquid_block,
                          optical_element, wave_object),
         R"(gases[1].id: the id "G" is already used by gases[0])"},
        {laboratory_scene(circuit_part, field_region, default_gas, liquid_block,
                          optical_element + "," + optical_element, wave_object),
         R"(optics[1].id: the id "O1" is already used by optics[0])"},
        {laboratory_scene(circuit_part, field_region, default_gas, liquid_block, optical_element,
                          wave_object + "," + wave_object),
         R"(waves[1].id: the id "W1" is already used by waves[0])"},
    };
    // The trace shows the expected message and not the text, because a whole scene would bury the
    // part that differs between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto scene = read_scene(c.text);
        ASSERT_FALSE(scene.ok());
        EXPECT_EQ(scene.error().code, ErrorCode::Unreadable);
        // As in expect_refused, the comparison covers only the length of the expected message, so
        // the lists of accepted words that follow an unknown value need not be repeated here.
        EXPECT_EQ(scene.error().message.substr(0, c.message.size()), c.message)
            << scene.error().message;
    }
}

} // namespace
} // namespace vt::doc
