/*
 * Tests how connections, forces, marked points, variables, labels and contact pairs pass through
 * JSON, and which values a connection falls back on. The record tests hand text to a `reread`
 * function for the type, which answers with the text written back or with "error: " and a message.
 * Fixed tables go to `run`; loops are used where the input is assembled in code or only the start
 * of a message is compared. The defaults tests set the fields of a JointModel directly, and some
 * reuse one object, so there the order of the lines matters.
 */
#include "document/annotation_model.h"
#include "document/body_point.h"
#include "document/contact_pair.h"
#include "document/document_testing.h"
#include "document/force_model.h"
#include "document/joint_model.h"
#include "document/json_codec.h"
#include "document/scene_variable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace vt::doc {
namespace {

using test_support::Case;
using test_support::reread;
using test_support::run;

// Success and failure both come back as a string, so one comparison covers either outcome.
constexpr auto joint = reread<JointModel>;

// Every member of a connection at once, in the engine's own form.
constexpr std::string_view full_joint =
    R"({"anchorA":{"x":0,"y":1.5},"anchorB":{"x":2,"y":1.5},"axis":{"x":0,"y":1},)"
    R"("bodyA":"A","bodyB":"B","breakCondition":"t > 0.1 and F > 500",)"
    R"("color":{"alpha":1,"blue":0.25,"green":0.5,"red":1},"constrainToAxis":true,)"
    R"("damping":0.5,"enableLimit":true,"gearJointA":"J1","gearJointB":"J2","gearKind":"belt",)"
    R"("gearRadiusA":0.2,"gearRadiusB":0.4,"id":"J","lowerLimit":-0.5,"maxMotorForce":250,)"
    R"~("motorFormula":"2*sin(t)","motorMode":"torque","motorSpeed":3.1415925,)~"
    R"("motorTorque":-10,"name":"Spring 2","pulleyCenter":{"x":1,"y":3},"pulleyRadius":0.15,)"
    R"("pulleyRatio":2,"restAngle":0.7853982,"restLength":1.25,"slotRadius":0.8,)"
    R"("stiffness":120,"type":"spring","upperLimit":0.5})";

TEST(JointRecord, ReadsAndWritesInOwnForm) {
    // The first case has its members already in written order, so input and output are the same
    // text. The second shows what reading forgives: any order, spaces, unknown members even when
    // nested, and null for an optional member. None of these reach the output, where absent
    // optional members are left out rather than written as null.
    const Case cases[] = {
        {"every member", joint, full_joint, full_joint},
        {"only the required members, unordered, with unknown and null members", joint,
         R"({ "type": "rope", "name": "Rope", "id": "R", "bodyB": "B", "bodyA": "A",
              "anchorB": {"y": 0, "x": 0}, "anchorA": {"x": 0.1, "y": -2},
              "stiffness": null, "color": null, "wobble": {"deep": [1, 2]} })",
         R"({"anchorA":{"x":0.1,"y":-2},"anchorB":{"x":0,"y":0},"bodyA":"A","bodyB":"B",)"
         R"("id":"R","name":"Rope","type":"rope"})"},
        // Lengths and angles are single precision: the written form is the shortest float32 text.
        {"32-bit members", joint,
         R"({"anchorA":{"x":0,"y":0},"anchorB":{"x":0,"y":0},"bodyA":"A","bodyB":"B","id":"T",)"
         R"("name":"T","restAngle":0.7853981633974483,"restLength":0.123456789012,)"
         R"("stiffness":1e-3,"type":"torsionSpring"})",
         R"({"anchorA":{"x":0,"y":0},"anchorB":{"x":0,"y":0},"bodyA":"A","bodyB":"B","id":"T",)"
         R"("name":"T","restAngle":0.7853982,"restLength":0.12345679,"stiffness":0.001,)"
         R"("type":"torsionSpring"})"},
    };
    run(cases);
}

// Covers the stored name of each connection kind. A new kind needs its name here and in the list
// of expected values in the "hinge" message below.
TEST(JointRecord, ReadsEveryKind) {
    const std::string_view kinds[] = {
        "spring",   "rope",           "distance", "damper", "separator",
        "pulley",   "revolute",       "motor",    "slot",   "prismatic",
        "actuator", "lengthActuator", "gear",     "weld",   "torsionSpring",
    };
    for (std::string_view kind : kinds) {
        SCOPED_TRACE(kind);
        std::string text = R"({"anchorA":{"x":0,"y":0},"anchorB":{"x":1,"y":0},"bodyA":"A",)"
                           R"("bodyB":"B","id":"J","name":"N","type":")" +
                           std::string(kind) + "\"}";
        // The input can serve as its own expected result only because it has sorted members, no
        // spaces and numbers in their shortest form.
        EXPECT_EQ(joint(text), text);
    }
}

TEST(JointRecord, RefusesBadMembers) {
    // A connection with everything required, and one member to be replaced.
    auto with = [](std::string_view member) {
        // The type is not part of the fixed text, so a case about another member has to bring a
        // valid type along with it.
        return R"({"anchorA":{"x":0,"y":0},"anchorB":{"x":1,"y":0},"bodyA":"A","bodyB":"B",)"
               R"("id":"J","name":"N",)" +
               std::string(member) + "}";
    };

    // Unlike the fixed tables passed to `run`, these cases own their text, since `with` builds it
    // at run time, and their message may be just the beginning of the real one.
    struct Bad {
        std::string text;
        std::string_view message;
    };

    // Null for a required member counts as missing, while for an optional one it is dropped
    // without complaint. Names are matched by case, so "Spring" fails, and an error inside a
    // nested object gives the path, as in "pulleyCenter.y". The value 1e39 is a valid double but
    // lies above the largest float, about 3.4e38. The last two cases are written out whole because
    // `with` always supplies both anchors and an object.
    const Bad cases[] = {
        {with(R"("type":"hinge")"),
         R"(type: unknown value "hinge" (expected "spring", "rope", "distance", "damper", )"
         R"("separator", "pulley", "revolute", "motor", "slot", "prismatic", "actuator", )"
         R"("lengthActuator", "gear", "weld" or "torsionSpring"))"},
        {with(R"("type":"Spring")"), R"(type: unknown value "Spring" (expected "spring", )"},
        {with(R"("type":2)"), "type: expected a string, got a number"},
        {with(R"("type":null)"), "type: required member is missing"},
        {with(R"("type":"motor","motorMode":"power")"),
         R"(motorMode: unknown value "power" (expected "speed" or "torque"))"},
        {with(R"("type":"gear","gearKind":"chain")"),
         R"(gearKind: unknown value "chain" (expected "mesh" or "belt"))"},
        {with(R"("type":"spring","stiffness":"50")"), "stiffness: expected a number, got a string"},
        {with(R"("type":"revolute","enableLimit":1)"),
         "enableLimit: expected a boolean, got a number"},
        {with(R"("type":"pulley","pulleyCenter":{"x":1})"),
         "pulleyCenter.y: required member is missing"},
        {with(R"("type":"spring","color":{"red":1,"green":1,"blue":1})"),
         "color.alpha: required member is missing"},
        {with(R"("type":"rope","restLength":1e39)"),
         "restLength: number is out of range for a 32-bit value"},
        {R"({"anchorA":{"x":0,"y":0},"bodyA":"A","bodyB":"B","id":"J","name":"N","type":"weld"})",
         "anchorB: required member is missing"},
        {R"([])", "expected an object, got an array"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        std::string answer = joint(c.text);
        // Comparing the start alone lets the "Spring" case stop after the first expected name
        // instead of repeating the whole list.
        EXPECT_TRUE(answer.starts_with("error: " + std::string(c.message))) << answer;
    }
}

TEST(JointDefaults, SpringLengthAndLimitsOfEffort) {
    JointModel j;
    j.anchor_a = {1, 1};
    j.anchor_b = {4, 5};
    // With no stored rest length the distance between the anchors is used: (1, 1) to (4, 5) is 3
    // across and 4 up, so 5.
    EXPECT_FLOAT_EQ(j.rest_length_or_default(), 5);
    EXPECT_FLOAT_EQ(j.stiffness_or_default(), 50);
    EXPECT_FLOAT_EQ(j.damping_or_default(), 5);
    EXPECT_EQ(j.motor_mode_or_default(), MotorMode::Speed);
    EXPECT_FLOAT_EQ(j.motor_torque_or_default(), 100);
    EXPECT_FLOAT_EQ(j.max_motor_force_or_default(), 100);

    j.rest_length = 2;
    // Stored values now replace the defaults. Negative stiffness and damping are raised to 0
    // rather than replaced by 50 and 5, so a stored value below zero differs from a missing one.
    j.stiffness = -3;
    j.damping = -0.5f;
    EXPECT_FLOAT_EQ(j.rest_length_or_default(), 2);
    EXPECT_FLOAT_EQ(j.stiffness_or_default(), 0);
    EXPECT_FLOAT_EQ(j.damping_or_default(), 0);

    // A torque-mode motor with no effort of its own pushes gently; a stored effort keeps its sign.
    j.motor_mode = MotorMode::Torque;
    // Both members are still unset on this object, yet they gave 100 in speed mode above: the
    // fallback depends on the motor mode, so the mode has to be set before these checks.
    EXPECT_FLOAT_EQ(j.motor_torque_or_default(), 5);
    EXPECT_FLOAT_EQ(j.max_motor_force_or_default(), 10);
    j.motor_torque = -10;
    EXPECT_FLOAT_EQ(j.motor_torque_or_default(), -10);
}

// The fallback speed depends on the connection kind, so the type must be set before it is asked
// for.
TEST(JointDefaults, MotorSpeedByKind) {
    struct Expect {
        JointType type;
        float speed;
    };

    const Expect cases[] = {
        {JointType::Motor, 3.1415925f}, {JointType::Revolute, 3.1415925f},
        {JointType::Slot, 0.5f},        {JointType::Prismatic, 0.5f},
        {JointType::Actuator, 0.5f},    {JointType::LengthActuator, 0.2f},
    };
    for (const Expect& c : cases) {
        // A scoped enum has no stream output of its own, so the trace shows its number.
        SCOPED_TRACE(static_cast<int>(c.type));
        JointModel j;
        j.type = c.type;
        // The comparison is exact: even the neighbouring float 3.1415927 would fail for the first
        // two kinds.
        EXPECT_EQ(j.motor_speed_or_default(), c.speed);
        j.motor_speed = -1.5f;
        // A negative speed is a direction and comes back as stored, with no lower bound as for
        // stiffness.
        EXPECT_EQ(j.motor_speed_or_default(), -1.5f);
    }
}

TEST(JointDefaults, AxisRatioAndRadiiAreKeptUsable) {
    struct AxisCase {
        std::optional<Vector2> axis;
        Vector2 unit;
    };

    // A missing or zero axis has no direction and falls back to (1, 0). Others are scaled to
    // length 1 with their sign kept: (3, 4) has length 5 and becomes (0.6, 0.8), and (0, -2)
    // becomes (0, -1).
    const AxisCase axes[] = {
        {std::nullopt, {1, 0}},        {Vector2{0, 0}, {1, 0}},   {Vector2{1e-7f, 0}, {1, 0}},
        {Vector2{3, 4}, {0.6f, 0.8f}}, {Vector2{0, -2}, {0, -1}},
    };
    for (const AxisCase& c : axes) {
        JointModel j;
        j.axis = c.axis;
        Vector2 u = j.axis_or_default();
        EXPECT_FLOAT_EQ(u.x, c.unit.x);
        EXPECT_FLOAT_EQ(u.y, c.unit.y);
    }

    JointModel j;
    EXPECT_FLOAT_EQ(j.pulley_ratio_or_default(), 1);
    EXPECT_FLOAT_EQ(j.gear_radius_a_or_default(), 1);
    EXPECT_FLOAT_EQ(j.gear_radius_b_or_default(), 1);
    EXPECT_EQ(j.gear_kind_or_default(), GearKind::Mesh);
    // These three lie below the permitted minimum. They are raised to it, not reset to the default
    // of 1, so the ratio reads 0.1 and both radii 0.0001.
    j.pulley_ratio = 0.05f;
    j.gear_radius_a = 0;
    j.gear_radius_b = -1;
    EXPECT_FLOAT_EQ(j.pulley_ratio_or_default(), 0.1f);
    EXPECT_FLOAT_EQ(j.gear_radius_a_or_default(), 0.0001f);
    EXPECT_FLOAT_EQ(j.gear_radius_b_or_default(), 0.0001f);
    // Above the minimum a ratio is returned as stored; there is no upper bound at 1.
    j.pulley_ratio = 3;
    EXPECT_FLOAT_EQ(j.pulley_ratio_or_default(), 3);
}

// The instantiations for different records fit the same field of `Case`, which lets one table mix
// all five.
constexpr auto force = reread<ForceModel>;
constexpr auto point = reread<BodyPoint>;
constexpr auto variable = reread<SceneVariable>;
constexpr auto label = reread<AnnotationModel>;
constexpr auto pair = reread<ContactPair>;

TEST(SceneAttachments, ReadAndWriteInOwnForm) {
    const Case cases[] = {
        {"force", force,
         R"~({"y":"if(t < 4, 85, 0)","x":"20","turnsWithBody":false,"torque":"",)~"
         R"("point":{"y":0.5,"x":-1},"name":"ΣF","id":"F1","body":"B","note":"ignored"})",
         R"({"body":"B","id":"F1","name":"ΣF","point":{"x":-1,"y":0.5},"torque":"",)"
         R"~("turnsWithBody":false,"x":"20","y":"if(t < 4, 85, 0)"})~"},
        {"force with quotes in a formula", force,
         R"({"body":"B","id":"F","name":"F","point":{"x":0,"y":0},"torque":"\u0031",)"
         R"("turnsWithBody":true,"x":"[Circle \"1\"].x","y":"0"})",
         R"({"body":"B","id":"F","name":"F","point":{"x":0,"y":0},"torque":"1",)"
         R"("turnsWithBody":true,"x":"[Circle \"1\"].x","y":"0"})"},
        {"point", point,
         R"({"body":"B","id":"P","local":{"x":0.25,"y":0},"name":"Κ","showPath":true})",
         R"({"body":"B","id":"P","local":{"x":0.25,"y":0},"name":"Κ","showPath":true})"},
        // A variable is 64-bit: it keeps digits a float member would round away.
        {"variable", variable, R"({"id":"V","name":"k_1","unit":"","value":0.123456789012345})",
         R"({"id":"V","name":"k_1","unit":"","value":0.123456789012345})"},
        {"variable with an integral value", variable,
         R"({"id":"V","name":"m","unit":"kg","value":2.0})",
         R"({"id":"V","name":"m","unit":"kg","value":2})"},
        {"label", label,
         R"({"anchorX":0.5,"anchorY":1,"color":{"alpha":1,"blue":0,"green":0.3,"red":1},)"
         R"("fontSize":14,"id":"L","position":{"x":1,"y":2},"text":"v = {Ball.v} m/s"})",
         R"({"anchorX":0.5,"anchorY":1,"color":{"alpha":1,"blue":0,"green":0.3,"red":1},)"
         R"("fontSize":14,"id":"L","position":{"x":1,"y":2},"text":"v = {Ball.v} m/s"})"},
        {"pair with only its bodies", pair, R"({"bodyB":"B","bodyA":"A","friction":null})",
         R"({"bodyA":"A","bodyB":"B"})"},
        {"pair with every member", pair,
         R"({"bodyA":"A","bodyB":"B","collides":false,"friction":0.3,"restitution":1,)"
         R"("staticFriction":0.5})",
         R"({"bodyA":"A","bodyB":"B","collides":false,"friction":0.3,"restitution":1,)"
         R"("staticFriction":0.5})"},
    };
    run(cases);
}

TEST(SceneAttachments, RefuseMissingAndMistypedMembers) {
    // Each input has a single fault, so the expected message does not depend on which member is
    // checked first. Values are not converted between types: the number 20 is no formula, the text
    // "3" no number and "no" no boolean. Members such as `unit` and `turnsWithBody` are required
    // even though an empty text or false would be a natural default.
    const Case cases[] = {
        {"force without turnsWithBody", force,
         R"({"body":"B","id":"F","name":"F","point":{"x":0,"y":0},"torque":"","x":"1","y":"0"})",
         "error: turnsWithBody: required member is missing"},
        {"force with a number for a formula", force,
         R"({"body":"B","id":"F","name":"F","point":{"x":0,"y":0},"torque":"",)"
         R"("turnsWithBody":false,"x":20,"y":"0"})",
         "error: x: expected a string, got a number"},
        {"point without local", point, R"({"body":"B","id":"P","name":"Κ","showPath":true})",
         "error: local: required member is missing"},
        {"variable with a text value", variable, R"({"id":"V","name":"k","unit":"","value":"3"})",
         "error: value: expected a number, got a string"},
        {"variable without unit", variable, R"({"id":"V","name":"k","value":3})",
         "error: unit: required member is missing"},
        {"label without anchorY", label,
         R"({"anchorX":0,"color":{"alpha":1,"blue":0,"green":0,"red":0},"fontSize":14,)"
         R"("id":"L","position":{"x":0,"y":0},"text":""})",
         "error: anchorY: required member is missing"},
        {"pair without bodyB", pair, R"({"bodyA":"A","friction":0.2})",
         "error: bodyB: required member is missing"},
        {"pair with a text for collides", pair, R"({"bodyA":"A","bodyB":"B","collides":"no"})",
         "error: collides: expected a boolean, got a string"},
    };
    run(cases);
}

} // namespace
} // namespace vt::doc
