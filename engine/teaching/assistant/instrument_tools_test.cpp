/*
 * Checks the instrument tools from the outside: a JSON call goes through call_assistant to a lab,
 * and the reply and the scene that the lab then holds are compared with what is expected.
 * instrumented() builds the scene and installed() the lab, so the tests share the names Ball, Bob,
 * Rod and Rim and the variable k, and renaming one of them changes expected messages. The tests
 * driven by a table build a new lab for each case. The other two keep one lab through several
 * calls, and their later calls count on what the earlier ones left in the scene.
 */
#include "teaching/assistant/instrument_tools.h"

#include "document/json_codec.h"
#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::teaching {
namespace {

using testing::dropped_ball;
using testing::pendulum;

// Uses EXPECT_TRUE rather than ASSERT_TRUE because a gtest ASSERT can only stand in a function
// returning void. A failed install is therefore reported, and the test still goes on with the lab.
Lab installed(doc::SceneModel scene) {
    // The scene is passed without a move since install still needs it whole; moving it into the
    // constructor would leave install with a moved-from scene.
    Lab lab(scene);
    Status s = lab.install(std::move(scene));
    EXPECT_TRUE(s.ok()) << s.error().message;
    return lab;
}

// Pastes both strings in without escaping, so the tool must be a plain word and the arguments a
// complete JSON value. For example add_point and {} give {"tool":"add_point","arguments":{}}.
std::string call(const std::string& tool, const std::string& arguments) {
    return R"({"tool":")" + tool + R"(","arguments":)" + arguments + "}";
}

// A ball on a floor, a pendulum beside it with its rod, a variable and a point on the ball.
doc::SceneModel instrumented() {
    doc::SceneModel scene = pendulum();
    doc::SceneModel ball = dropped_ball();
    // The ball's bodies go after the pendulum's. The refusal for 'Ghost' lists the names in this
    // order, bodies first, then the point, then the connection, so another order here breaks that
    // expected message.
    scene.bodies.insert(scene.bodies.end(), ball.bodies.begin(), ball.bodies.end());
    // The value 2 goes with the expected slider text "from 0 to 4.00 N/m" further down; change one
    // and the other has to follow.
    scene.variables.push_back({"v1", "k", 2, "N/m"});
    // The id p1 differs from the name Rim, so a meter aimed at "Rim" can show that the id is what
    // gets stored.
    scene.points.push_back({"p1", "Rim", "Ball", {0.1f, 0}, false});
    return scene;
}

// Each case writes the scene out as text before and after the refused call. Comparing the two
// texts catches a change in any part of the scene that the record holds, not only in the list the
// tool would add to.
TEST(InstrumentTools, RefuseBadArgumentsAndLeaveTheSceneAlone) {
    struct Case {
        const char* tool;
        const char* arguments;
        const char* message; // a prefix of the refusal
    };

    // Some rows stand on a boundary. minimum 1 with maximum 1 is refused, so equal bounds do not
    // make a range, and a ruler from [0,3] to the Ball has no length because the ball's centre is
    // at (0, 3).
    const Case cases[] = {
        {"add_meter", R"({"target":"Ball"})",
         "Give target (a body, point or connection) and quantity, or a formula."},
        {"add_meter", R"({"target":"Ghost","quantity":"Speed"})",
         "No body, point or connection is called 'Ghost'; there are: Pivot, Bob, Ground, Ball, "
         "Rim, Rod."},
        {"add_meter", R"({"target":"Ball","quantity":"Fastness"})",
         "Unknown quantity 'Fastness'; a meter on Ball reads one of "},
        {"add_meter", R"({"target":"Rod","quantity":"Speed"})",
         "A connection's quantity is one of Length, Force"},
        {"add_meter", R"({"formula":"Ghost.x"})", "The formula 'Ghost.x' cannot be read: "},
        {"add_meter", R"({"target":"Ball","quantity":"Speed","when":"Ghost.y < 0"})",
         "when cannot be read: "},
        {"add_meter", R"({"target":"Ball","quantity":"Speed","minimum":2,"maximum":1})",
         "minimum must be below maximum."},
        {"add_meter", R"({"target":5,"quantity":"Speed"})", "Wrong type for 'target'."},
        {"add_control", R"({"property":"mass"})", "Give the target body or connection."},
        {"add_control", R"({"target":"Ball"})", "property is one of mass, friction, "},
        {"add_control", R"({"target":"Ball","property":"wobble"})", "property is one of "},
        {"add_control", R"({"target":"Ghost","property":"mass"})",
         "There is no body named 'Ghost'."},
        {"add_control", R"({"target":"Ground","property":"mass"})",
         "Ground has no mass; it has friction, elasticity."},
        {"add_control", R"({"target":"Rod","property":"stiffness"})",
         "Rod has no stiffness; it has none."},
        {"add_control", R"({"variable":"q"})", "No variable 'q'; set_variable makes one."},
        {"add_control", R"({"target":"Ball","property":"mass","minimum":1,"maximum":1})",
         "minimum must be below maximum."},
        {"add_control", R"({"style":"button","action":"jump"})",
         "action is run_pause, reset or step."},
        {"set_variable", R"({"name":"k","control":"slider","minimum":3,"maximum":1})",
         "minimum must be below maximum."},
        {"add_point", R"({})", "Missing argument 'body'."},
        {"add_point", R"({"body":"Ghost"})", "There is no body named 'Ghost'."},
        {"add_point", R"({"body":"Ball","at":[1]})", "Wrong type for 'at'."},
        {"add_point", R"({"body":"Ball","name":"Bob"})",
         "Something is already called 'Bob'; give the point another name."},
        {"add_ruler", R"({"to":[1,0]})", "Give from (a point) or from_body."},
        {"add_ruler", R"({"from":[1,0]})", "Give to (a point) or to_body."},
        {"add_ruler", R"({"from":[0,3],"to_body":"Ball"})", "The two ends are at the same point."},
        {"add_ruler", R"({"from_body":"Ghost","to":[0,0]})", "There is no body named 'Ghost'."},
        {"add_ruler", R"({"from":[0,"1"],"to":[0,0]})", "Wrong type for 'from.1'."},
        {"add_protractor", R"({"a":[1,0],"b":[0,1]})", "Give vertex or vertex_body."},
        {"add_protractor", R"({"vertex":[0,0],"b":[0,1]})", "Give a or a_body."},
        {"add_protractor", R"({"vertex":[0,0],"a":[0,1]})", "Give b or b_body."},
        {"add_protractor", R"({"vertex":[0,0],"a":[1,0],"b":[0,0]})",
         "Each arm's end must be away from the vertex."},
    };
    // A new lab for each case keeps a wrongly accepted call from changing the scene under the next
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments);
        Lab lab = installed(instrumented());
        const std::string before = doc::write_record(lab.scene());
        auto reply = call_assistant(lab, call(c.tool, c.arguments));
        // Ends the test here if the call was accepted, because the lines below read the error,
        // which a successful reply does not have.
        ASSERT_FALSE(reply.ok());
        EXPECT_EQ(reply.error().code, ErrorCode::Refused);
        // rfind with start position 0 can match only at the very beginning, so this tests for a
        // prefix; a message that has the words further on gives npos and fails.
        EXPECT_EQ(reply.error().message.rfind(c.message, 0), 0u) << reply.error().message;
        EXPECT_EQ(doc::write_record(lab.scene()), before);
    }
}

TEST(InstrumentTools, MetersReadBodiesPointsConnectionsAndFormulas) {
    struct Case {
        const char* arguments;
        const char* answer;
        const char* target; // the stored target's id, "" for none
        const char* quantity;
    };

    // The last row repeats the first with a when condition added: the target and quantity stored
    // stay the same and only the answer grows.
    const Case cases[] = {
        {R"({"target":"Ball","quantity":"Speed"})", "A meter 'Speed of Ball' is on the canvas.",
         "Ball", "Speed"},
        {R"({"target":"Rim","quantity":"Pos Y","label":"h"})", "A meter 'h' is on the canvas.",
         "p1", "Pos Y"},
        {R"({"target":"Rod","quantity":"Tension"})", "A meter 'Tension of Rod' is on the canvas.",
         "Rod", "Tension"},
        {R"({"formula":"k * Ball.y","unit":"N"})", "A meter 'k * Ball.y' is on the canvas.", "",
         "Formula"},
        {R"({"target":"Ball","quantity":"Speed","when":"Ball.y < 1"})",
         "A meter 'Speed of Ball' is on the canvas; it shows the value at the first moment "
         "Ball.y < 1 holds (run the scene through it).",
         "Ball", "Speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Lab lab = installed(instrumented());
        auto reply = call_assistant(lab, call("add_meter", c.arguments));
        ASSERT_TRUE(reply.ok()) << reply.error().message;
        EXPECT_EQ(reply->text, c.answer);
        // The size is asserted before element 0 is read, as an empty list would make that read
        // undefined.
        ASSERT_EQ(lab.scene().meters.size(), 1u);
        const doc::MeterModel& meter = lab.scene().meters[0];
        // A meter made from a formula has no target; value_or turns that into the "" used in the
        // table.
        EXPECT_EQ(meter.target.value_or(""), c.target);
        EXPECT_EQ(meter.quantity, c.quantity);
    }
}

TEST(InstrumentTools, ControlsTakeTheirPropertyRangeAndStyle) {
    struct Case {
        const char* arguments;
        const char* answer;
        doc::ControlProperty property;
        doc::ControlStyle style;
    };

    // The ball's mass is π·0.1² kg: its slider runs to max(3m, 1) = 1 kg.
    const Case cases[] = {
        {R"({"target":"Ball","property":"Mass"})",
         "'Mass of Ball' is on the canvas, from 0 to 1.00 kg.", doc::ControlProperty::Mass,
         doc::ControlStyle::Slider},
        {R"({"property":"gravity","style":"Number field","label":"g"})",
         "'g' is on the canvas, from 0 to 20.00 m/s².", doc::ControlProperty::Gravity,
         doc::ControlStyle::Field},
        {R"({"variable":"k","minimum":-1,"maximum":5})",
         "'k' is on the canvas, from -1.00 to 5.00 N/m.", doc::ControlProperty::Variable,
         doc::ControlStyle::Slider},
        {R"({"style":"button","action":"back to start"})",
         "A button 'Back to Start' is on the canvas.", doc::ControlProperty::Mass,
         doc::ControlStyle::Button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Lab lab = installed(instrumented());
        auto reply = call_assistant(lab, call("add_control", c.arguments));
        ASSERT_TRUE(reply.ok()) << reply.error().message;
        EXPECT_EQ(reply->text, c.answer);
        ASSERT_EQ(lab.scene().controls.size(), 1u);
        EXPECT_EQ(lab.scene().controls[0].property, c.property);
        EXPECT_EQ(lab.scene().controls[0].style, c.style);
    }
}

// The three calls follow one another on the same lab: the slider is made, the switch takes its
// place, and "none" takes the switch away. Run alone, the second and third would not show a
// replacement or a removal.
TEST(InstrumentTools, AVariableGetsOneControlAndNoneRemovesIt) {
    Lab lab = installed(instrumented());
    auto slider = call_assistant(lab, call("set_variable", R"({"name":"k","control":"slider"})"));
    ASSERT_TRUE(slider.ok()) << slider.error().message;
    EXPECT_EQ(slider->text, "Variable k = 2.00 N/m; formulas (forces, motors, meters, stop "
                            "conditions) can use it by name. 'k' is on the canvas, from 0 to "
                            "4.00 N/m.");
    auto toggle = call_assistant(lab, call("set_variable", R"({"name":"k","control":"switch"})"));
    ASSERT_TRUE(toggle.ok()) << toggle.error().message;
    // Still one control after the second call, so the switch replaced the slider instead of
    // joining it.
    ASSERT_EQ(lab.scene().controls.size(), 1u);
    EXPECT_EQ(lab.scene().controls[0].action, doc::ControlAction::Toggle);
    // The slider ran up to 4, so a maximum of 1 shows that the range was set anew for the switch
    // and not carried over.
    EXPECT_EQ(lab.scene().controls[0].maximum, 1);
    auto none =
        call_assistant(lab, call("set_variable", R"({"name":"k","value":3,"control":"none"})"));
    ASSERT_TRUE(none.ok()) << none.error().message;
    EXPECT_TRUE(lab.scene().controls.empty());
    // The same call gives a new value and removes the control; both have to take effect.
    EXPECT_EQ(lab.scene().variables[0].value, 3);
}

// The point, exercise, ruler and protractor are added one after another to one lab. The exercise
// needs the point made by the first call and finds it under the name P, which the tool chose since
// none was given.
TEST(InstrumentTools, PointsRulersAndProtractorsStandWhereTheyAreGiven) {
    Lab lab = installed(instrumented());
    auto point =
        call_assistant(lab, call("add_point", R"({"body":"Ball","at":[0,0.1],"show_path":true})"));
    ASSERT_TRUE(point.ok()) << point.error().message;
    EXPECT_EQ(point->text, "Point P on Ball at (0, 0.100) m in its own axes; add_graph, "
                           "add_meter and set_exercise can use it like a body.");
    // Rim from instrumented() is at index 0, so the new point is at index 1.
    ASSERT_EQ(lab.scene().points.size(), 2u);
    EXPECT_TRUE(lab.scene().points[1].show_path);

    // The exercise measures a marked point as it measures a body.
    auto exercise = call_assistant(lab, call("set_exercise", R"({"question":"How high?",
        "body":"P","quantity":"Pos Y","statistic":"maximum"})"));
    ASSERT_TRUE(exercise.ok()) << exercise.error().message;
    // The exercise was given the name "P" but must store the point's id.
    EXPECT_EQ(lab.scene().exercise->body_id, lab.scene().points[1].id);

    // The ball stands at (0, 3): an end on it is placed in its axes.
    auto ruler = call_assistant(
        lab, call("add_ruler", R"({"from":[0,0],"to_body":"Ball","to_at":[0.1,0],"name":"h"})"));
    // The end on the ball is (0, 3) + (0.1, 0) = (0.1, 3). The length is √(0.01 + 9) = 3.0017 m,
    // which reads 3.00 m.
    ASSERT_TRUE(ruler.ok()) << ruler.error().message;
    EXPECT_EQ(ruler->text, "A ruler 'h' from (0, 0) to (0.100, 3.00) m reads 3.00 m; an end on a "
                           "body moves with it.");
    ASSERT_EQ(lab.scene().rulers.size(), 1u);
    EXPECT_EQ(lab.scene().rulers[0].end_body, "Ball");
    EXPECT_EQ(lab.scene().rulers[0].label, "h");

    auto protractor =
        call_assistant(lab, call("add_protractor", R"({"vertex":[0,0],"a":[1,0],"b":[-1,1]})"));
    ASSERT_TRUE(protractor.ok()) << protractor.error().message;
    // Seen from the vertex, the arm to (1, 0) points at 0° and the arm to (−1, 1) at 135°, so the
    // angle between them is 135°.
    EXPECT_EQ(protractor->text, "A protractor at (0, 0) m reads 135.0° between its arms.");
    ASSERT_EQ(lab.scene().protractors.size(), 1u);
}

} // namespace
} // namespace vt::teaching
