/*
 * Tests the part edits from outside, by sending JSON requests through apply_edit to a Lab that
 * holds a known scene. The helper edited returns the changed scene and leaves the lab as it was,
 * so successive requests in a test start from the same scene unless the result is installed in
 * between. Successful edits are checked per group of keys, and one table of requests at the end
 * checks the refusals and their wording. Requests name records by index, so the order in which
 * fixture fills its lists is part of what the tests rely on.
 */
#include "editing/scene_part_edits.h"

#include "core/world_testing.h"
#include "document/json_codec.h"
#include "document/scene_io.h"
#include "editing/edit_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace vt::editing {
namespace {

using world_testing::ball;
using world_testing::body;
using world_testing::ground;

// A floor, a ball and a box turned a quarter turn, with one of each of the scene's other parts.
doc::SceneModel fixture() {
    // The bodies are Ground, Ball and Box at indices 0, 1 and 2, and 3 is the first index out of
    // range. The requests below depend on this order.
    doc::BodyModel box = body("Box", doc::RectangleShape{1, 0.5f}, 3, 1);
    // The turn makes the box's own axes differ from the scene's; without it a missing rotation in
    // addPoint would go unnoticed.
    box.transform.angle = static_cast<float>(std::numbers::pi / 2);
    doc::SceneModel s = world_testing::scene({ground("Ground"), ball("Ball", 1, 2), box});
    // The id F1 and the name F differ on purpose: the name decides what a new force is called, the
    // id tells the records apart.
    s.forces.push_back({"F1", "F", "Ball", {1, 2}, "10", "0", "", false});
    s.variables.push_back({"V1", "k", 80, "N/m"});
    // Must be the Greek capital, as names are compared by their bytes. With a Latin K the Greek
    // letter would still be free and addPoint would hand it out in place of Λ.
    s.points.push_back({"P1", "Κ", "Box", {0.2f, 0}, false});
    s.annotations.push_back({"L1", "v = {Ball.v}", {0, 3}, 16, {0, 0, 0, 1}, 0, 0.5f});
    // Reads the point P1, not its body, so it has to disappear when the point is removed.
    s.meters.push_back(
        {"M1", "P1", "Speed", {}, {}, {}, doc::MeterStyle::Digital, {}, {}, {0.15f, 0.08f}, {}});
    // Sets the variable V1 and must go with it.
    s.controls.push_back({"C1",
                          "V1",
                          doc::ControlProperty::Variable,
                          0,
                          160,
                          {0.15f, 0.9f},
                          doc::ControlStyle::Slider,
                          {},
                          {}});
    // Lets a check without a time be accepted, as it is read where the scene stops. The test of
    // refusals clears it to get the opposite result.
    s.world_settings.stop_condition = "t >= 2";
    return s;
}

Lab installed(doc::SceneModel scene = fixture()) {
    // The lab is built from a copy, since the next line moves the scene away.
    Lab lab(scene);
    // An EXPECT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(lab.install(std::move(scene)));
    return lab;
}

// Gives the scene that a request leads to, without installing it. A test that needs the result as
// its new starting point calls lab.install itself.
doc::SceneModel edited(const Lab& lab, std::string_view request) {
    Result<EditOutcome> outcome = apply_edit(request, lab);
    // The streamed part is evaluated on failure alone, so the error is not read from a successful
    // outcome.
    EXPECT_TRUE(outcome) << request << ": " << outcome.error().message;
    // After a failed edit the unchanged scene is returned, so the test goes on to report its own
    // mismatches and does not read a result that is not there.
    return outcome ? std::move(outcome->scene) : lab.scene();
}

TEST(ForceEdits, AddUpdateAndRemove) {
    Lab lab = installed();
    // Body 1 is the ball; the ground at index 0 would be refused because it does not move.
    doc::SceneModel s = edited(lab, R"({"addForce":{"body":1,"point":[1.1,2]}})");
    ASSERT_EQ(s.forces.size(), 2u);
    const doc::ForceModel& added = s.forces[1];
    EXPECT_EQ(added.name, "F2"); // "F" is taken
    EXPECT_EQ(added.body, "Ball");
    // Kept in scene coordinates. Relative to the ball at (1, 2) it would have been (0.1, 0).
    EXPECT_EQ(added.point, (doc::Vector2{1.1f, 2}));
    EXPECT_EQ(added.x, "0");
    // The new force needs an identity of its own, which the caller does not supply.
    EXPECT_NE(added.id, "F1");

    // Starts from the fixture again, where F1 is the sole force. The name and the y formula carry
    // blanks to show that both are trimmed, and the empty torque must be accepted.
    s = edited(lab,
               R"j({"updateForce":{"index":0,"name":" Fσ ","x":"5*sin(t)","y":" y - Ball.x ",)j"
               R"j("torque":"","turnsWithBody":true}})j");
    EXPECT_EQ(s.forces[0].name, "Fσ");
    EXPECT_EQ(s.forces[0].x, "5*sin(t)");
    EXPECT_EQ(s.forces[0].y, "y - Ball.x"); // a bare y is the force's own body's
    EXPECT_EQ(s.forces[0].torque, "");
    EXPECT_TRUE(s.forces[0].turns_with_body);

    // One force in the lab, so removing index 0 leaves an empty list.
    s = edited(lab, R"({"removeForce":0})");
    EXPECT_TRUE(s.forces.empty());
}

TEST(VariableEdits, AddWithControlRenameAndRemoveWithItsControl) {
    Lab lab = installed();
    // No name is given, so the number comes from the fixture's "k"; the unit has blanks to be
    // trimmed.
    doc::SceneModel s = edited(lab, R"({"addVariable":{"value":-3,"unit":" m ","control":true}})");
    ASSERT_EQ(s.variables.size(), 2u);
    EXPECT_EQ(s.variables[1].name, "k2");
    EXPECT_EQ(s.variables[1].value, -3);
    EXPECT_EQ(s.variables[1].unit, "m");
    ASSERT_EQ(s.controls.size(), 2u);
    // Holds because the control is built after the variable gets its id.
    EXPECT_EQ(s.controls[1].target, s.variables[1].id);
    EXPECT_EQ(s.controls[1].property, doc::ControlProperty::Variable);
    // Twice the size of the value on either side: -3 gives -6 to 6.
    EXPECT_EQ(s.controls[1].minimum, -6); // symmetric about 0 for a value below 0
    EXPECT_EQ(s.controls[1].maximum, 6);

    s = edited(lab, R"({"updateVariable":{"index":0,"name":"k_1","value":2.5}})");
    EXPECT_EQ(s.variables[0].name, "k_1");
    EXPECT_EQ(s.variables[0].value, 2.5);
    // Not in the request, so it stays as it was.
    EXPECT_EQ(s.variables[0].unit, "N/m");
    // Keeping its own name is no clash.
    EXPECT_EQ(edited(lab, R"({"updateVariable":{"index":0,"name":"k"}})").variables[0].name, "k");

    // The lab never received the added variable, so V1 and its control C1 are the only ones of
    // their kind, and both lists end up empty.
    s = edited(lab, R"({"removeVariable":0})");
    EXPECT_TRUE(s.variables.empty());
    EXPECT_TRUE(s.controls.empty());
}

TEST(PointEdits, AddKeepsThePointInTheBodysAxes) {
    Lab lab = installed();
    // The box at (3, 1) is turned a quarter turn: 0.5 m above its centre is +x in its axes.
    doc::SceneModel s = edited(lab, R"({"addPoint":{"body":2,"at":[3,1.5]}})");
    ASSERT_EQ(s.points.size(), 2u);
    EXPECT_EQ(s.points[1].body, "Box");
    // Compared with a tolerance because the float angle is not exactly π/2: its cosine is about
    // -4e-8, not 0, and leaves a tiny remainder in the other coordinate.
    EXPECT_NEAR(s.points[1].local.x, 0.5, 1e-6);
    EXPECT_NEAR(s.points[1].local.y, 0, 1e-6);
    EXPECT_EQ(s.points[1].name, "Λ"); // Κ is taken

    // The new name is not among the letters that addPoint offers; a rename may use any name that
    // is not taken.
    s = edited(lab, R"({"updatePoint":{"index":0,"name":"Α","showPath":true}})");
    EXPECT_EQ(s.points[0].name, "Α");
    EXPECT_TRUE(s.points[0].show_path);

    s = edited(lab, R"({"removePoint":0})");
    EXPECT_TRUE(s.points.empty());
    EXPECT_TRUE(s.meters.empty()); // its meter went with it
}

TEST(LabelEdits, AddUpdateAndRemove) {
    Lab lab = installed();
    // The blanks around h must go; size, colour and anchor are left out to show the defaults.
    doc::SceneModel s = edited(lab, R"({"addLabel":{"text":" h ","at":[1,2]}})");
    ASSERT_EQ(s.annotations.size(), 2u);
    const doc::AnnotationModel& added = s.annotations[1];
    EXPECT_EQ(added.text, "h");
    EXPECT_EQ(added.position, (doc::Vector2{1, 2}));
    EXPECT_EQ(added.font_size, 16);
    EXPECT_EQ(added.color, (doc::Color{0, 0, 0, 1}));
    EXPECT_EQ(added.anchor_y, 0.5f);

    // Leaves out the text, which must survive, and gives a size far above the limit.
    s = edited(lab, R"({"updateLabel":{"index":0,"at":[-1,0],"fontSize":1e6,"color":"#FF8000"}})");
    EXPECT_EQ(s.annotations[0].text, "v = {Ball.v}");
    EXPECT_EQ(s.annotations[0].position, (doc::Vector2{-1, 0}));
    EXPECT_EQ(s.annotations[0].font_size, 200); // held to a readable size
    // The hex pair 80 is 128, and a channel is its value divided by 255.
    EXPECT_EQ(s.annotations[0].color, (doc::Color{1, 128.0f / 255, 0, 1}));

    EXPECT_TRUE(edited(lab, R"({"removeLabel":0})").annotations.empty());
}

TEST(ContactPairEdits, SetMergesEitherOrderAndRemoveClears) {
    Lab lab = installed();
    // Both numbers are out of range on purpose: friction -1 is raised to 0 and restitution 3 is
    // lowered to 1.
    doc::SceneModel s =
        edited(lab, R"({"contactPair":{"a":1,"b":2,"friction":-1,"restitution":3}})");
    ASSERT_EQ(s.contact_pairs.size(), 1u);
    EXPECT_EQ(s.contact_pairs[0].body_a, "Ball");
    EXPECT_EQ(s.contact_pairs[0].body_b, "Box");
    EXPECT_EQ(s.contact_pairs[0].friction, 0.0f);
    EXPECT_EQ(s.contact_pairs[0].restitution, 1.0f);
    EXPECT_FALSE(s.contact_pairs[0].collides);

    // Installed so that the next request meets an existing pair; without it the merge would not be
    // tested.
    ASSERT_TRUE(lab.install(s));
    // Names the bodies the other way round and sends one member alone.
    s = edited(lab, R"({"contactPair":{"a":2,"b":1,"collides":false}})");
    ASSERT_EQ(s.contact_pairs.size(), 1u); // the same unordered pair
    EXPECT_EQ(s.contact_pairs[0].collides, false);
    // The merge must not reset what the second request left out.
    EXPECT_EQ(s.contact_pairs[0].restitution, 1.0f);

    ASSERT_TRUE(lab.install(s));
    // The reversed order has to find the pair for removal as well.
    EXPECT_TRUE(
        edited(lab, R"({"contactPair":{"a":2,"b":1,"remove":true}})").contact_pairs.empty());
}

TEST(InstrumentEdits, MetersAndControlsSuitTheirTarget) {
    Lab lab = installed();
    // The style is written in lower case in the request and read as MeterStyle::Bar.
    doc::SceneModel s = edited(lab, R"({"addMeter":{"body":1,"quantity":"Kinetic Energy",)"
                                    R"("style":"bar"}})");
    ASSERT_EQ(s.meters.size(), 2u);
    EXPECT_EQ(s.meters[1].target, "Ball");
    EXPECT_EQ(s.meters[1].quantity, "Kinetic Energy");
    EXPECT_EQ(s.meters[1].style, doc::MeterStyle::Bar);
    EXPECT_EQ(s.meters[1].position, (doc::Vector2{0.15f, 0.2f})); // below the first meter

    s = edited(lab, R"({"addMeter":{"body":1,"quantity":"Speed","position":[2,-1]}})");
    // A position is held to the range 0 to 1 along both axes: 2 becomes 1 and -1 becomes 0.
    EXPECT_EQ(s.meters[1].position, (doc::Vector2{1, 0}));

    // The ball of radius 0.1 m and density 1 has a mass of 0.0314 kg: its range is 0 … 1.
    s = edited(lab, R"({"addControl":{"body":1,"property":"Mass"}})");
    // One control from the fixture and the new one; the meter added above was never installed.
    ASSERT_EQ(s.controls.size(), 2u);
    EXPECT_EQ(s.controls[1].target, "Ball");
    EXPECT_EQ(s.controls[1].minimum, 0);
    EXPECT_EQ(s.controls[1].maximum, 1);

    // The limits are given the wrong way round and must come back sorted, as 5 and 30.
    s = edited(lab, R"({"addControl":{"body":0,"property":"Gravity g","minimum":30,"maximum":5}})");
    EXPECT_FALSE(s.controls[1].target.has_value()); // gravity is the world's
    EXPECT_EQ(s.controls[1].minimum, 5);
    EXPECT_EQ(s.controls[1].maximum, 30);

    // Two keys in one request. The indices count in separate lists, so removing the meter does not
    // shift the control.
    s = edited(lab, R"({"removeMeter":0,"removeControl":0})");
    EXPECT_TRUE(s.meters.empty());
    EXPECT_TRUE(s.controls.empty());
}

TEST(TeachingEdits, TextsAndRecordsAreSetAndRemoved) {
    Lab lab = installed();
    // Exercise, lesson and checks arrive here as JSON text inside a string, hence the escaped
    // quotes. The request further down sends lesson and checks as plain JSON, and both forms must
    // be read.
    doc::SceneModel s = edited(
        lab,
        R"({"problem":"","solution":"**v = 3 m/s**",)"
        R"("exercise":"{\"bodyID\":\"Ball\",\"question\":\"v?\",\"quantity\":\"Speed\",)"
        R"(\"statistic\":\"maximum\",\"tolerance\":0.05,\"unit\":\"m/s\"}",)"
        R"("lesson":"{\"title\":\"T\",\"steps\":[{\"text\":\"a\"},{\"id\":\"S2\",\"text\":\"b\",)"
        R"(\"question\":{\"text\":{\"prompt\":\"why?\"}}}]}",)"
        R"("checks":"[{\"formula\":\"Ball.y\",\"expected\":0,\"tolerance\":0.1},)"
        R"({\"formula\":\"k*2\",\"expected\":160,\"tolerance\":1,\"time\":1}]"})");
    EXPECT_EQ(s.problem, ""); // an empty statement is still a statement
    EXPECT_EQ(s.solution, "**v = 3 m/s**");
    // An ASSERT, because the next line reads through the value and must not run without one.
    ASSERT_TRUE(s.exercise);
    EXPECT_EQ(s.exercise->body_id, "Ball");
    ASSERT_TRUE(s.lesson);
    ASSERT_EQ(s.lesson->steps.size(), 2u);
    // The identity is newly made, so its length can be tested but not its text.
    EXPECT_EQ(s.lesson->steps[0].id.size(), 36u); // a new identity for the step without one
    EXPECT_EQ(s.lesson->steps[1].id, "S2");
    ASSERT_TRUE(s.lesson->steps[1].question);
    // Position of the alternative for a "text" question, counted from 0; reordering the
    // alternatives changes this number.
    EXPECT_EQ(s.lesson->steps[1].question->index(), 3u);
    // The first check has no time and is accepted because the fixture has a stop condition. The
    // second one's formula, k*2, uses the fixture's variable of 80.
    ASSERT_EQ(s.checks.size(), 2u);
    EXPECT_EQ(s.checks[1].time, 1.0);

    // The removals below need something to remove.
    ASSERT_TRUE(lab.install(s));
    s = edited(lab, R"({"removeExercise":true,"lesson":{"title":"T","steps":[]},"checks":[]})");
    EXPECT_FALSE(s.exercise);
    EXPECT_FALSE(s.lesson); // a lesson without steps is no lesson
    EXPECT_TRUE(s.checks.empty());
    // This and the next request both start from the installed scene that still has the lesson, so
    // the pair shows that true removes it and false does nothing.
    EXPECT_FALSE(edited(lab, R"({"removeLesson":true})").lesson);
    EXPECT_TRUE(edited(lab, R"({"removeLesson":false})").lesson);
}

TEST(LaboratoryEdits, ResolutionAndRemovingWorkOnTheDocument) {
    doc::SceneModel scene = fixture();
    // The sole liquid, at index 0, with an id for the meter below to refer to.
    scene.liquids.push_back({"Q1",
                             "Honey",
                             doc::LiquidMaterial::Honey,
                             doc::LiquidForm::Block,
                             {0, 1},
                             0.6f,
                             0.4f,
                             -0.15f,
                             2.2f,
                             true,
                             {}});
    // Targets the liquid, so that removing the liquid has an instrument to take along.
    scene.meters.push_back(
        {"M2", "Q1", "Formula", "t", {}, {}, doc::MeterStyle::Digital, {}, {}, {0.72f, 0.08f}, {}});
    Lab lab = installed(scene);
    EXPECT_EQ(edited(lab, R"({"liquidResolution":"fine"})").liquid_resolution,
              doc::LiquidResolution::Fine);
    // The normal resolution is stored as no value at all.
    EXPECT_FALSE(edited(lab, R"({"liquidResolution":"normal"})").liquid_resolution);
    doc::SceneModel s = edited(lab, R"({"removeObject":{"kind":"liquid","index":0}})");
    EXPECT_TRUE(s.liquids.empty());
    // M2 went with the liquid; M1, which reads the point, stays.
    EXPECT_EQ(s.meters.size(), 1u);
}

// A battery across a resistor, the resistor read by a meter.
doc::SceneModel with_circuit() {
    // Builds on the fixture, so the bodies and M1 are there too. The battery has index 0 in the
    // circuit and the resistor index 1.
    doc::SceneModel s = fixture();
    s.circuit.push_back({"K1", "Battery", doc::BatteryPart{9, 0.5}, {0, 0}, {0, 1}, {}});
    s.circuit.push_back({"K2", "R", doc::ResistorPart{100}, {0, 1}, {1, 1}, {}});
    // Appended last, which the tests use: meters.back() is the one on the resistor, meters.front()
    // the one on the point.
    s.meters.push_back(
        {"M2", "K2", "Current I", {}, {}, {}, doc::MeterStyle::Digital, {}, {}, {0.7f, 0.1f}, {}});
    return s;
}

TEST(CircuitEdits, AnAddedPartHasItsKindsDefaultsAndTheShownName) {
    Lab lab = installed(with_circuit());

    struct Case {
        // Spelled as the request must spell it, capitals and spaces included; the refusals below
        // show that "battery" and "AC source" are not accepted.
        const char* kind;
        doc::CircuitKind expected;
    };

    // The expected values are the defaults a part receives when the request gives nothing but its
    // kind and its two ends. Changing a default means changing it here.
    const Case cases[] = {
        {"Battery", doc::BatteryPart{6, 0}},
        {"Resistor", doc::ResistorPart{10}},
        {"Bulb", doc::BulbPart{12}},
        {"Switch", doc::SwitchPart{true}},
        {"Capacitor", doc::CapacitorPart{0.1}},
        {"Diode", doc::DiodePart{0.7}},
        {"LED", doc::LedPart{doc::LedColor::Red}},
        {"Inductor", doc::InductorPart{1}},
        {"AC Source", doc::AcSourcePart{6, 1}},
        {"Wire", doc::WirePart{}},
        {"Ammeter", doc::AmmeterPart{}},
        {"Voltmeter", doc::VoltmeterPart{}},
    };
    for (const Case& c : cases) {
        // Joined from pieces of raw text because the kind varies. The coordinates are exact in a
        // float, so the comparisons below need no tolerance.
        const std::string request =
            std::string(R"({"addCircuit":{"kind":")") + c.kind + R"(","a":[1,1],"b":[2.5,-0.25]}})";
        // The lab is not changed by this, so an iteration begins with two parts and must end with
        // three.
        doc::SceneModel s = edited(lab, request);
        ASSERT_EQ(s.circuit.size(), 3u) << c.kind;
        const doc::CircuitComponent& added = s.circuit[2];
        EXPECT_EQ(added.kind, c.expected) << c.kind;
        EXPECT_EQ(added.name, c.kind);
        EXPECT_EQ(added.a, (doc::Vector2{1, 1}));
        EXPECT_EQ(added.b, (doc::Vector2{2.5f, -0.25f}));
        EXPECT_FALSE(added.initial_voltage);
        EXPECT_FALSE(added.id.empty());
        EXPECT_NE(added.id, "K1");
        EXPECT_NE(added.id, "K2");
        // Adding must leave the parts already there exactly as they were.
        EXPECT_EQ(s.circuit[0], lab.scene().circuit[0]);
        EXPECT_EQ(s.circuit[1], lab.scene().circuit[1]);
    }
    // Each part added is a part of its own.
    ASSERT_TRUE(lab.install(edited(lab, R"({"addCircuit":{"kind":"Wire","a":[0,0],"b":[1,0]}})")));
    // The same request as the one just installed. Two identical wires are allowed and are told
    // apart by their ids.
    doc::SceneModel s = edited(lab, R"({"addCircuit":{"kind":"Wire","a":[0,0],"b":[1,0]}})");
    ASSERT_EQ(s.circuit.size(), 4u);
    EXPECT_NE(s.circuit[2].id, s.circuit[3].id);
}

TEST(CircuitEdits, ReplacingAPartReadsTheRecordAsTheDocumentDoes) {
    Lab lab = installed(with_circuit());
    // A capacitor charged to 3 V in the resistor's place, under the resistor's id: the meter on
    // it stays, and the battery is untouched.
    doc::SceneModel s = edited(
        lab, R"({"replaceObject":{"kind":"circuit","index":1,"object":"{\"a\":{\"x\":0,\"y\":1},)"
             R"(\"b\":{\"x\":2,\"y\":1},\"id\":\"K2\",\"initialVoltage\":3,)"
             R"(\"kind\":{\"capacitor\":{\"capacitance\":0.002}},\"name\":\"C\"}"}})");
    ASSERT_EQ(s.circuit.size(), 2u);
    EXPECT_EQ(s.circuit[0], lab.scene().circuit[0]);
    // Compares the whole record, so a member lost in reading shows up here; the last value is the
    // initial voltage.
    const doc::CircuitComponent expected{"K2", "C", doc::CapacitorPart{0.002}, {0, 1}, {2, 1}, 3.0};
    EXPECT_EQ(s.circuit[1], expected);
    // The id is unchanged, so the meter's reference still holds.
    EXPECT_EQ(s.meters.back().target, "K2");

    // Under a new id the meter follows the part.
    s = edited(lab, R"({"replaceObject":{"kind":"Circuit","index":1,"object":"{\"a\":{\"x\":0,)"
                    R"(\"y\":1},\"b\":{\"x\":1,\"y\":1},\"id\":\"K9\",)"
                    R"(\"kind\":{\"led\":{\"color\":\"Blue\"}},\"name\":\"LED 1\"}"}})");
    // The lab still has the resistor K2 at index 1, as the capacitor was not installed. The kind
    // is written "Circuit" here and "circuit" above, and both are accepted.
    EXPECT_EQ(s.circuit[1].id, "K9");
    EXPECT_EQ(s.circuit[1].kind, doc::CircuitKind(doc::LedPart{doc::LedColor::Blue}));
    // The old id K2 no longer names a part, so the meter must be moved to the new one to keep its
    // target.
    EXPECT_EQ(s.meters.back().target, "K9");
    // A meter on something else is not retargeted.
    EXPECT_EQ(s.meters.front().target, "P1");

    // A removed part takes its meter with it; the other part stays.
    s = edited(lab, R"({"removeObject":{"kind":"circuit","index":1}})");
    ASSERT_EQ(s.circuit.size(), 1u);
    EXPECT_EQ(s.circuit[0].id, "K1");
    EXPECT_EQ(s.meters.size(), 1u);
}

TEST(ScenePartEdits, RefusalsNameTheFault) {
    doc::SceneModel scene = fixture();
    // Takes the parts alone, without the resistor's meter. With two parts, index 2 is the first
    // one out of range.
    scene.circuit = with_circuit().circuit;
    // Without a stop condition a check that gives no time has no moment to be read at, which is
    // one of the refusals below.
    scene.world_settings.stop_condition.reset();
    // A single liquid, so that index 0 reaches the reading of the replacement record while index 1
    // is refused for its place.
    scene.liquids.push_back({"Q1",
                             "Water",
                             doc::LiquidMaterial::Water,
                             doc::LiquidForm::Block,
                             {0, 1},
                             0.6f,
                             0.4f,
                             0,
                             0,
                             true,
                             {}});
    Lab lab = installed(scene);

    struct Case {
        const char* request;
        // The full text expected, or just its beginning when it ends in a colon and a space.
        const char* message;
    };

    // The requests all run against the same installed scene, so the cases do not affect one
    // another and may be added in any order. The indices are chosen at the edges: -1, and one past
    // the last record.
    const Case cases[] = {
        {R"({"addForce":{"body":3,"point":[0,0]}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"addForce":{"body":-1,"point":[0,0]}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"addForce":{"body":0,"point":[0,0]}})", "Η δύναμη μπαίνει σε σώμα που κινείται."},
        {R"({"addForce":{"body":1,"point":[0,0],"name":"F"}})",
         "Υπάρχει ήδη κάτι με το όνομα «F»."},
        {R"({"addForce":{"body":1}})", "addForce.point: required member is missing"},
        {R"({"addForce":{"body":1,"point":[0,1e39]}})",
         "addForce.point: must be [x, y] of numbers no larger than 1e30"},
        {R"({"addForce":{"body":1,"point":[0]}})", "addForce.point: must be [x, y]"},
        {R"({"updateForce":{"index":1}})", "Δεν υπάρχει τέτοια δύναμη."},
        {R"({"updateForce":{"index":0,"x":"2*"}})",
         "Ο τύπος δεν διαβάζεται: The formula ends too soon"},
        {R"({"updateForce":{"index":0,"y":""}})", "Ο τύπος δεν διαβάζεται: Write a formula"},
        {R"({"updateForce":{"index":0,"torque":"Ball.x + w"}})",
         "Ο τύπος «Ball.x + w» δεν ταιριάζει στη σκηνή: Unknown name “w”"},
        {R"({"updateForce":{"index":0,"x":"Cart.x"}})",
         "Ο τύπος «Cart.x» δεν ταιριάζει στη σκηνή: No body is called “Cart”"},
        {R"({"removeForce":1})", "Δεν υπάρχει τέτοια δύναμη."},
        {R"({"removeForce":"0"})", "removeForce: expected an integer, got a string"},
        {R"({"addVariable":{"name":"k"}})", "Υπάρχει ήδη μεταβλητή «k»."},
        {R"({"addVariable":{"name":"Ball"}})", "Υπάρχει ήδη κάτι με το όνομα «Ball»."},
        {R"({"addVariable":{"name":"2k"}})", "«2k» δεν μπορεί να είναι όνομα μεταβλητής."},
        {R"({"addVariable":{"name":"a b"}})", "«a b» δεν μπορεί να είναι όνομα μεταβλητής."},
        {R"({"addVariable":{"name":"t"}})", "«t» δεν μπορεί να είναι όνομα μεταβλητής."},
        {R"({"addVariable":{"name":"vx"}})", "«vx» δεν μπορεί να είναι όνομα μεταβλητής."},
        // A number beyond a double never gets past reading the request.
        {R"({"addVariable":{"value":1e400}})", "The edit does not read as JSON: "},
        {R"({"updateVariable":{"index":0,"name":"και"}})",
         "«και» δεν μπορεί να είναι όνομα αυτής της μεταβλητής."},
        {R"({"updateVariable":{"index":0,"name":""}})",
         "«» δεν μπορεί να είναι όνομα αυτής της μεταβλητής."},
        {R"({"updateVariable":{"index":1}})", "Δεν υπάρχει τέτοια μεταβλητή."},
        {R"({"removeVariable":1})", "Δεν υπάρχει τέτοια μεταβλητή."},
        {R"({"addPoint":{"body":9,"at":[0,0]}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"updatePoint":{"index":1}})", "Δεν υπάρχει τέτοιο σημείο."},
        {R"({"updatePoint":{"index":0,"name":"Box"}})", "Υπάρχει ήδη κάτι με το όνομα «Box»."},
        {R"({"removePoint":-1})", "Δεν υπάρχει τέτοιο σημείο."},
        {R"({"addLabel":{"text":"  ","at":[0,0]}})", "Γράψε το κείμενο της ετικέτας."},
        {R"({"addLabel":{"at":[0,0]}})", "Γράψε το κείμενο της ετικέτας."},
        {R"({"addLabel":{"text":"x","at":[0,0],"color":"red"}})", "Το χρώμα δίνεται ως #RRGGBB."},
        {R"({"updateLabel":{"index":0,"color":"#12345G"}})", "Το χρώμα δίνεται ως #RRGGBB."},
        {R"({"updateLabel":{"index":0,"text":""}})", "Γράψε το κείμενο της ετικέτας."},
        {R"({"updateLabel":{"index":1}})", "Δεν υπάρχει τέτοια ετικέτα."},
        {R"({"removeLabel":1})", "Δεν υπάρχει τέτοια ετικέτα."},
        {R"({"contactPair":{"a":1,"b":1}})", "Διάλεξε δύο διαφορετικά σώματα."},
        {R"({"contactPair":{"a":1,"b":3}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"addMeter":{"body":3,"quantity":"Speed"}})", "No such body."},
        {R"({"addMeter":{"body":1,"quantity":"Loudness"}})", "Unknown quantity Loudness."},
        {R"({"addControl":{"body":1,"property":"Colour"}})", "Unknown property Colour."},
        {R"({"addControl":{"body":0,"property":"Mass"}})", "Unknown property Mass."},
        {R"({"addControl":{"property":"Mass"}})", "Unknown property Mass."},
        {R"({"removeMeter":1})", "Δεν υπάρχει αυτός ο μετρητής."},
        {R"({"removeControl":1})", "Δεν υπάρχει αυτός ο ολισθητής."},
        {R"({"exercise":"{\"question\":\"v?\"}"})",
         "exercise.quantity: required member is missing"},
        {R"({"exercise":"{"})", "exercise: "},
        {R"({"lesson":"{\"title\":\"T\",\"steps\":[{\"text\":\"a\",)"
         R"(\"question\":{\"choice\":{\"prompt\":\"p\",\"options\":[]}}}]}"})",
         "lesson.steps[0].question.choice.correct: required member is missing"},
        {R"({"checks":"[{\"formula\":\"Ball.y\",\"expected\":0}]"})",
         "Δώσε αναμενόμενη τιμή και ανοχή."},
        {R"({"checks":[{"formula":"Ball.y","expected":0,"tolerance":-1,"time":1}]})",
         "Δώσε αναμενόμενη τιμή και ανοχή."},
        {R"({"checks":[{"formula":"Ball.y","expected":0,"tolerance":1}]})",
         "Ένας έλεγχος χωρίς χρόνο διαβάζεται εκεί που σταματά η σκηνή: δώσε συνθήκη τέλους ή "
         "χρόνο."},
        {R"({"checks":[{"formula":"Ball.","expected":0,"tolerance":1,"time":1}]})",
         "Ο τύπος δεν διαβάζεται: "},
        {R"({"problem":3})", "problem: expected a string, got a number"},
        {R"({"removeExercise":1})", "removeExercise: expected a boolean, got a number"},
        {R"({"replaceObject":{"kind":"optics","index":0,"object":"{}"}})", "No such object."},
        {R"({"addOptics":{"kind":"laser","at":[0,0]}})", "Unknown optics piece laser."},
        {R"({"addField":{"kind":"gravity"}})", "Unknown field gravity."},
        {R"({"addWave":{"kind":4}})", "Unknown wave 4."},
        {R"({"addWave":{"kind":"sound"}})", "Unknown wave sound."},
        {R"({"addGas":{"at":[0]}})", "addGas.at: must be [x, y]"},
        {R"({"addCircuit":{"kind":"battery","a":[0,0],"b":[1,0]}})",
         "Unknown circuit part battery."},
        {R"({"addCircuit":{"kind":"AC source","a":[0,0],"b":[1,0]}})",
         "Unknown circuit part AC source."},
        {R"({"addCircuit":{"kind":" Wire","a":[0,0],"b":[1,0]}})", "Unknown circuit part  Wire."},
        {R"({"addCircuit":{"kind":"Battery","a":[0,0]}})",
         "addCircuit.b: required member is missing"},
        {R"({"addCircuit":{"kind":"Battery","a":[0,0],"b":[1]}})", "addCircuit.b: must be [x, y]"},
        {R"({"addCircuit":{"kind":"Wire","a":[0,0],"b":[3e9,0]}})",
         "'Wire' would be out of reach: a scene lies within 1e+09 m of its origin."},
        {R"({"removeObject":{"kind":"circuit","index":2}})", "No such object."},
        {R"({"removeObject":{"kind":"circuit","index":-1}})", "No such object."},
        {R"({"replaceObject":{"kind":"circuit","index":2,"object":"{}"}})", "No such object."},
        {R"({"replaceObject":{"kind":"circuit","index":0}})",
         "replaceObject.object: required member is missing"},
        {R"({"replaceObject":{"kind":"circuit","index":0,"object":"{\"id\":\"K1\"}"}})",
         "replaceObject.object: a: required member is missing"},
        {R"({"replaceObject":{"kind":"circuit","index":0,"object":"{\"a\":{\"x\":0,)"
         R"(\"y\":0},\"b\":{\"x\":0,\"y\":1},\"id\":\"K1\",\"kind\":)"
         R"({\"fuse\":{}},\"name\":\"F\"}"}})",
         "replaceObject.object: kind: unknown kind \"fuse\""},
        {R"({"replaceObject":{"kind":"circuit","index":0,"object":"{\"a\":{\"x\":0,)"
         R"(\"y\":0},\"b\":{\"x\":0,\"y\":1},\"id\":\"K2\",\"kind\":)"
         R"({\"wire\":{}},\"name\":\"W\"}"}})",
         "Another circuit part already has the id \"K2\"."},
        {R"({"replaceObject":{"kind":"circuit","index":0,"object":"{\"a\":{\"x\":-2e9,)"
         R"(\"y\":0},\"b\":{\"x\":0,\"y\":1},\"id\":\"K1\",\"kind\":)"
         R"({\"wire\":{}},\"name\":\"W\"}"}})",
         "'W' would be out of reach: a scene lies within 1e+09 m of its origin."},
        {R"({"replaceObject":{"kind":"circuit","index":0,"object":"{\"a\":"}})",
         "replaceObject.object: "},
        {R"({"addLiquid":{"kind":"tap","at":[0]}})", "addLiquid.at: must be [x, y]"},
        {R"({"addLiquid":{"kind":"oil","at":[0,0]}})", "Unknown liquid oil."},
        {R"({"liquidResolution":"ultra"})", "Unknown resolution ultra."},
        {R"({"removeObject":{"kind":"optics","index":0}})", "No such object."},
        {R"({"removeObject":{"kind":"rocket","index":0}})", "No such object."},
        {R"({"replaceObject":{"kind":"liquid","index":1,"object":"{}"}})", "No such object."},
        {R"({"replaceObject":{"kind":"liquid","index":0,"object":"{\"id\":\"Q1\"}"}})",
         "replaceObject.object: angle: required member is missing"},
        {R"({"replaceObject":{"kind":"liquid","index":0,"object":"{\"angle\":0,)"
         R"(\"center\":{\"x\":0,\"y\":0},\"form\":\"tap\",\"height\":0,\"id\":\"Q1\",)"
         R"(\"isOn\":true,\"material\":\"water\",\"name\":\"Tap\",\"speed\":2,\"width\":0}"}})",
         "A tap's mouth width must be positive."},
    };
    for (const Case& c : cases) {
        Result<EditOutcome> outcome = apply_edit(c.request, lab);
        // Stops the test at a request that is wrongly accepted, as there would be no error to read
        // on the next line.
        ASSERT_FALSE(outcome) << c.request;
        const std::string& message = outcome.error().message;
        // Used where the rest of the message comes from a parser and its wording is not pinned
        // down here, as after "exercise: ".
        if (std::string_view(c.message).ends_with(": ")) {
            // Searching backwards from position 0 can match at the very start or not at all, so
            // this tests for a prefix.
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.request << ": " << message;
        } else {
            EXPECT_EQ(message, c.message) << c.request;
        }
    }
}

} // namespace
} // namespace vt::editing
