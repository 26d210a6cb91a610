/*
 * Checks name look-up, formula checking and the assistant's wording against small made-up scenes.
 * The tests are tables of cases: a loop takes or builds a NameScope for the case, calls look_up or
 * check_formula, and compares the whole target, or the message and mostly the position. The shared
 * lists repeat names and clash with built-in ones, and the expected indices depend on their order,
 * so a name put in front shifts them.
 */
#include "formula/formula_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vt::formula {
namespace {

using Kind = NameTarget::Kind;

// "Ball" stands at 0 and 2; the cases expect index 0.
const std::string_view bodies[] = {"Ball", "Circle 1", "Ball"};
// "t", "F" and "x" also have a meaning of their own in some places, so the cases can tell which
// reading wins: "F" is variable 2 in a scene and the force in a connection.
const std::string_view variables[] = {"k", "t", "F", "x", "pi"};
// "Ball" is also a body's name.
const std::string_view parts[] = {"Bulb 1", "R", "Ball", "R"};

TEST(FormulaNames, LooksNamesUpInTheirOrder) {
    // An empty target means Kind::Unknown, the default of NameTarget.
    struct Case {
        FormulaVariable variable;
        FormulaPlace place;
        NameTarget target;
    };

    const Case cases[] = {
        // Time and gravity win over variables of the same name.
        {{std::nullopt, "t"}, FormulaPlace::Body, {Kind::Time}},
        {{std::nullopt, "g"}, FormulaPlace::Scene, {Kind::Gravity}},
        // F and L belong to a connection's condition, and win there over a variable.
        {{std::nullopt, "F"}, FormulaPlace::Connection, {Kind::Force}},
        {{std::nullopt, "L"}, FormulaPlace::Connection, {Kind::Length}},
        {{std::nullopt, "F"}, FormulaPlace::Scene, {Kind::Variable, 2}},
        {{std::nullopt, "L"}, FormulaPlace::Body, {}},
        // A variable comes before a quantity of the place's own body.
        {{std::nullopt, "x"}, FormulaPlace::Body, {Kind::Variable, 3}},
        {{std::nullopt, "y"}, FormulaPlace::Body, {Kind::OwnBody, 0, BodyQuantity::Y}},
        {{std::nullopt, "θ"}, FormulaPlace::Body, {Kind::OwnBody, 0, BodyQuantity::Angle}},
        {{std::nullopt, "ω"}, FormulaPlace::Body, {Kind::OwnBody, 0, BodyQuantity::Omega}},
        {{std::nullopt, "y"}, FormulaPlace::Scene, {}},
        {{std::nullopt, "y"}, FormulaPlace::Connection, {}},
        {{std::nullopt, "k"}, FormulaPlace::Scene, {Kind::Variable, 0}},
        {{std::nullopt, "K"}, FormulaPlace::Scene, {}},
        // Of two bodies with one name the first is read.
        {{"Ball", "x"}, FormulaPlace::Scene, {Kind::Body, 0, BodyQuantity::X}},
        {{"Circle 1", "at"}, FormulaPlace::Scene, {Kind::Body, 1, BodyQuantity::At}},
        {{"Ghost", "x"}, FormulaPlace::Body, {}},
        // A part's V, I and P; a body and a part of one name each keep their own quantities.
        {{"Bulb 1", "I"}, FormulaPlace::Scene, {Kind::Part, 0, {}, PartQuantity::Current}},
        {{"R", "P"}, FormulaPlace::Body, {Kind::Part, 1, {}, PartQuantity::Power}},
        {{"Ball", "V"}, FormulaPlace::Scene, {Kind::Part, 2, {}, PartQuantity::Voltage}},
        {{"Ball", "v"}, FormulaPlace::Scene, {Kind::Body, 0, BodyQuantity::V}},
        {{"R", "x"}, FormulaPlace::Scene, {}},
        {{"Circle 1", "V"}, FormulaPlace::Scene, {}},
        {{std::nullopt, "V"}, FormulaPlace::Body, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.name);
        const NameScope scope{bodies, variables, c.place, parts};
        // Compares all four fields, so index and both quantities must keep their defaults where
        // the kind does not use them.
        EXPECT_EQ(look_up(c.variable, scope), c.target);
    }
}

TEST(FormulaCheck, RefusesNamesTheSceneLacks) {
    struct Case {
        std::string_view text;
        FormulaPlace place;
        std::string_view message; // empty: the formula passes
        // In characters from the start, and left at 0 for a formula that passes, where it is not
        // compared.
        std::size_t position = 0;
    };

    // Missing bodies are reported in sorted order, at their first use: in "1 + Zed.x + Ghost.y +
    // Ghost.x" Ghost sorts before Zed and first stands at character 12. "Ball.speed" fails in the
    // parser, before Ghost is looked for.
    const Case cases[] = {
        {"Ghost.x", FormulaPlace::Scene, "No body is called “Ghost”", 0},
        {"1 + Zed.x + Ghost.y + Ghost.x", FormulaPlace::Scene, "No body is called “Ghost”", 12},
        {"k*2 + Ghost.x", FormulaPlace::Scene, "No body is called “Ghost”", 6},
        {"kk*2", FormulaPlace::Scene, "Unknown name “kk”", 0},
        {"zz + aa", FormulaPlace::Scene, "Unknown name “aa”", 5},
        {"F > 30", FormulaPlace::Connection, ""},
        {"L > 2 and F > 30", FormulaPlace::Body, "Unknown name “L”", 0},
        {"y > 3", FormulaPlace::Scene, "Unknown name “y”", 0},
        {"y > 3 and θ < 1", FormulaPlace::Body, ""},
        {"t >= 2 and Ball.vx < 0 and [Circle 1].y > g * k", FormulaPlace::Scene, ""},
        {"Ball.speed + Ghost.x", FormulaPlace::Scene, "“speed” is not a quantity of a body", 5},
        {"", FormulaPlace::Scene, "Write a formula", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaResult r = check_formula(c.text, NameScope{bodies, variables, c.place});
        if (c.message.empty()) {
            // The message is built when the expectation fails and not otherwise, so error() is not
            // asked of a good result.
            EXPECT_TRUE(r.ok()) << message(r.error());
            continue;
        }
        // ASSERT ends the whole test, with the cases after this one, because the lines below need
        // an error to read.
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(message(r.error()), c.message);
        EXPECT_EQ(r.error().position, c.position);
    }
}

TEST(FormulaCheck, ReadsCircuitPartsAndRefusesWhatTheyLack) {
    struct Case {
        std::string_view text;
        // False gives the scene no parts at all, which turns an unknown part quantity into
        // NotABodyQuantity.
        bool with_parts;
        std::string_view message; // empty: the formula passes
        std::size_t position = 0;
    };

    // The message quotes the stored name of the quantity, not the written one: "[R].ω" is reported
    // as "omega". In "Ghost.x + Ball.I" the part quantity is checked before missing bodies, so
    // character 15 is named though Ghost stands first.
    const Case cases[] = {
        {"[Bulb 1].I * R.V + R.P", true, ""},
        {"Ball.V + Ball.v + Ball.x", true, ""},
        {"R.I > 0.5 and t > 1", true, ""},
        {"R.x", true, "“x” is not a quantity of a circuit part", 2},
        {"Ball.y + [R].ω", true, "“omega” is not a quantity of a circuit part", 13},
        {"[Bulb 9].P", true, "No circuit part is called “Bulb 9”", 0},
        {"[Circle 1].I", true, "“I” is not a quantity of a body", 11},
        {"R.V + Ghost.x", true, "No body is called “Ghost”", 6},
        {"R.V + kk", true, "Unknown name “kk”", 6},
        // A scene without a circuit refuses a part's quantity as any quantity a body lacks.
        {"Ball.V", false, "“V” is not a quantity of a body", 5},
        {"Ghost.x + Ball.I", false, "“I” is not a quantity of a body", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NameScope scope{bodies, variables, FormulaPlace::Scene,
                              c.with_parts ? std::span<const std::string_view>(parts)
                                           : std::span<const std::string_view>()};
        const FormulaResult r = check_formula(c.text, scope);
        if (c.message.empty()) {
            EXPECT_TRUE(r.ok()) << message(r.error());
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(message(r.error()), c.message);
        EXPECT_EQ(r.error().position, c.position);
    }
    const NameScope scope{bodies, variables, FormulaPlace::Scene, parts};
    const FormulaResult r = check_formula("[Bulb 9].I", scope);
    ASSERT_FALSE(r.ok());
    // The list drops the second "R" and is sorted, which also makes "Ball" the name in the
    // example.
    EXPECT_EQ(assistant_message(r.error(), scope),
              "No circuit part is called “Bulb 9”. The circuit parts are: Ball, Bulb 1, R. A "
              "part's voltage, current and power are written [Ball].V, .I and .P.");
}

// Optical elements and wave objects are read as circuit parts are; "y" is also a body's
// quantity, so it reads an object only after a name no body has.
TEST(FormulaCheck, ReadsOpticsAndWaveObjects) {
    // "Ball" is a body too, while Gate and Rope are names of objects alone, so "Ball.y" reads the
    // body and "Rope.y" the object.
    const std::string_view objects[] = {"Gate", "Rope", "Ball"};
    const NameScope scope{bodies, variables, FormulaPlace::Scene, objects};

    struct LookUp {
        FormulaVariable variable;
        NameTarget target;
    };

    // "Ball" gives body 0 for "y" and part 2 for "f1": the quantity picks the list. "Rope.x" finds
    // nothing, since "x" is no quantity of an object.
    const LookUp look_ups[] = {
        {{"Gate", "lit"}, {Kind::Part, 0, {}, PartQuantity::Lit}},
        {{"Gate", "spot"}, {Kind::Part, 0, {}, PartQuantity::Spot}},
        {{"Gate", "cuts"}, {Kind::Part, 0, {}, PartQuantity::Cuts}},
        {{"Gate", "dark"}, {Kind::Part, 0, {}, PartQuantity::Dark}},
        {{"Gate", "period"}, {Kind::Part, 0, {}, PartQuantity::Period}},
        {{"Rope", "V0"}, {Kind::Part, 1, {}, PartQuantity::Stopping}},
        {{"Rope", "K"}, {Kind::Part, 1, {}, PartQuantity::Kinetic}},
        {{"Rope", "y"}, {Kind::Part, 1, {}, PartQuantity::Displacement}},
        {{"Rope", "f2"}, {Kind::Part, 1, {}, PartQuantity::Heard2}},
        {{"Ball", "y"}, {Kind::Body, 0, BodyQuantity::Y}},
        {{"Ball", "f1"}, {Kind::Part, 2, {}, PartQuantity::Heard1}},
        {{"Ghost", "y"}, {}},
        {{"Rope", "x"}, {}},
    };
    for (const LookUp& c : look_ups) {
        // Reads the body without a test, so each row above must have one.
        SCOPED_TRACE(*c.variable.body + "." + c.variable.name);
        EXPECT_EQ(look_up(c.variable, scope), c.target);
    }

    struct Check {
        std::string_view text;
        std::string_view message; // empty: the formula passes
        std::size_t position = 0;
    };

    // "Gate.glow" is turned down by the parser, which knows no such quantity, so it gets the
    // wording for bodies though Gate is an object. "[Lamp].lit" parses, and fails against the
    // scene.
    const Check checks[] = {
        {"[Gate].lit + Gate.spot + Rope.y * [Rope].f1 - Rope.f2", ""},
        {"[Gate].period / 2 + Gate.dark * Gate.cuts + [Rope].V0 - Rope.K * Rope.I", ""},
        {"Ball.y + Ball.lit", ""},
        {"Rope.y + Rope.x", "“x” is not a quantity of a circuit part", 14},
        {"Ghost.y", "No body is called “Ghost”", 0},
        {"[Lamp].lit", "No circuit part is called “Lamp”", 0},
        {"Gate.glow", "“glow” is not a quantity of a body", 5},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.text);
        const FormulaResult r = check_formula(c.text, scope);
        if (c.message.empty()) {
            EXPECT_TRUE(r.ok()) << message(r.error());
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(message(r.error()), c.message);
        EXPECT_EQ(r.error().position, c.position);
    }
}

TEST(FormulaCheck, ExtendsMessagesForTheAssistant) {
    // Sorted by bytes, the Greek name comes last, as its UTF-8 bytes are above the ASCII ones.
    const std::string_view two[] = {"Circle 1", "Ball", "Μεγάλο ψάρι", "Box 2"};
    const std::string_view one[] = {"Ball"};
    const std::string_view vars[] = {"k2", "a"};
    // Owns the characters that the views in `many` point at, so it must outlive them.
    std::vector<std::string> many_names;
    // 31 names, B0 to B30, is one more than the message will list.
    for (int i = 0; i < 31; ++i) {
        many_names.push_back(std::string(1, 'B').append(std::to_string(i)));
    }
    // Made after the loop because push_back may move the strings and leave earlier views dangling.
    const std::vector<std::string_view> many(many_names.begin(), many_names.end());

    struct Case {
        std::string_view text;
        NameScope scope;
        std::string_view message;
    };

    // An unexpected token lists the bodies but not the variables; an unknown name lists both. With
    // 31 bodies the list is left out whole and not cut short. Function errors and an empty formula
    // get the full stop alone.
    const Case cases[] = {
        {"2 + )",
         {two, {}},
         "Unexpected “)”. The bodies are: Ball, Box 2, Circle 1, Μεγάλο ψάρι. A name with spaces "
         "is written [Box 2].x (or Box 2.x)."},
        {"k * 2", {one, vars}, "Unknown name “k”. The bodies are: Ball. Variables: a, k2."},
        {"k * 2", {{}, vars}, "Unknown name “k”. Variables: a, k2."},
        {"k * 2", {many, {}}, "Unknown name “k”."},
        {"Ball.speed", {one, vars}, "“speed” is not a quantity of a body. The bodies are: Ball."},
        {"Ghost.x", {one, vars}, "No body is called “Ghost”. The bodies are: Ball."},
        {"2 +", {one, {}}, "The formula ends too soon. The bodies are: Ball."},
        {"foo(1)", {one, vars}, "Unknown function “foo”."},
        {"max(1)", {one, vars}, "max takes 2 values."},
        {"  ", {one, vars}, "Write a formula."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaResult r = check_formula(c.text, c.scope);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(assistant_message(r.error(), c.scope), c.message);
    }
}

} // namespace
} // namespace vt::formula
