/*
 * Tests the JSON form of the teaching records, first one record type at a time and then together
 * inside a full scene. A record's text is read and written again, and the outcome is one string,
 * either the written text or "error: " with the message, so accepted and refused inputs fit in the
 * same table. Expected texts have their keys in sorted order, whatever order the input used. The
 * last two tests go through read_scene, which adds the full member path and the check for
 * duplicate ids.
 */
#include "document/control_model.h"
#include "document/document_testing.h"
#include "document/exercise.h"
#include "document/json_codec.h"
#include "document/lesson.h"
#include "document/measurement_tools.h"
#include "document/meter_model.h"
#include "document/scene_check.h"
#include "document/scene_io.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt::doc {
namespace {

using test_support::Case;
using test_support::reread;
using test_support::run;

// Each alias is `reread` fixed to one record type: it takes text and returns the written form or
// the error. Having one common signature lets the aliases stand as a column in the tables of
// cases.
constexpr auto lesson = reread<Lesson>;
constexpr auto exercise = reread<Exercise>;
constexpr auto meter = reread<MeterModel>;
constexpr auto control = reread<ControlModel>;
constexpr auto ruler = reread<RulerMeasurement>;
constexpr auto protractor = reread<ProtractorMeasurement>;
// Covers SceneCheck as it is stored; the result rows are only written, and are tested with
// write_record instead.
constexpr auto check = reread<SceneCheck>;

// A lesson with one step of each kind of question, in the engine's own form.
constexpr std::string_view full_lesson =
    R"({"steps":[{"id":"S1","text":"Read."},)"
    R"({"id":"S2","question":{"choice":{"correct":1,"explanation":"Because.",)"
    R"("options":["a","b","c"],"prompt":"Which?"}},"text":"Pick."},)"
    R"({"id":"S3","question":{"number":{"answer":9.81,"prompt":"g?","tolerance":0.05,)"
    R"("unit":"m/s²"}},"text":"Type."},)"
    R"({"id":"S4","question":{"measured":{"_0":{"bodyID":"B","quantity":"Speed",)"
    R"("question":"How fast?","statistic":"atFirstContact","tolerance":0.05,"unit":"m/s"}}},)"
    R"("text":"Predict."},)"
    R"({"id":"S5","question":{"text":{"prompt":"Why?"}},"text":"Write."}],)"
    R"("title":"Βήμα-βήμα: Κιβώτιο με τριβή"})";

// Covers a lesson with each kind of question, a lesson with none, and one without steps. An empty
// `steps` list is accepted and still written, as the key is required.
TEST(LessonRecord, ReadsAndWritesInOwnForm) {
    // The second row has its keys out of order and a null question: the keys come back sorted and
    // the null member is dropped, so a step without a question has a single written form. In the
    // last row `hint` is unknown and `explanation` is null, and neither reaches the output.
    const Case cases[] = {
        {"every kind of question", lesson, full_lesson, full_lesson},
        {"a reading guide: no questions, a null one left out", lesson,
         R"({"title":"T","steps":[{"text":"One.","id":"A"},{"id":"B","text":"Two.","question":null}]})",
         R"({"steps":[{"id":"A","text":"One."},{"id":"B","text":"Two."}],"title":"T"})"},
        {"no steps", lesson, R"({"title":"T","steps":[]})", R"({"steps":[],"title":"T"})"},
        {"unknown members inside a question are ignored", lesson,
         R"({"title":"T","steps":[{"id":"A","text":"x","question":{"number":)"
         R"({"prompt":"p","answer":10,"unit":"","tolerance":0.05,"hint":"h","explanation":null}}}]})",
         R"({"steps":[{"id":"A","question":{"number":{"answer":10,"prompt":"p","tolerance":0.05,)"
         R"("unit":""}},"text":"x"}],"title":"T"})"},
    };
    run(cases);
}

// A question is an object with one key that names its kind. The cases break that rule first, then
// the members within each kind, and last the step and lesson around it.
TEST(LessonRecord, RefusesMalformedQuestions) {
    // A lesson of one step whose question is `question`.
    auto with = [](std::string_view question) {
        // The question is pasted in as raw JSON, so it need not be an object. The ending closes
        // the step, the list and the lesson, which puts the faults at `steps[0].question`.
        return R"({"title":"T","steps":[{"id":"S","text":"x","question":)" + std::string(question) +
               "}]}";
    };

    struct Bad {
        std::string text;
        std::string_view message;
    };

    // Two known kinds at once and no kind at all give the same message, while a single unknown
    // kind is named. An integer member refuses 1.5 instead of rounding it, and a wrong entry in
    // `options` is reported with its own index, here 1.
    const Bad cases[] = {
        {with(R"({"choice":{"correct":0,"options":["a","b"],"prompt":"p"},"text":{"prompt":"p"}})"),
         "steps[0].question: expected an object with exactly one of choice, number, measured, "
         "text"},
        {with("{}"),
         "steps[0].question: expected an object with exactly one of choice, number, measured, "
         "text"},
        {with(R"({"essay":{"prompt":"p"}})"), R"(steps[0].question: unknown kind "essay")"},
        {with(R"("choice")"), "steps[0].question: expected an object, got a string"},
        {with(R"({"choice":{"options":["a","b"],"prompt":"p"}})"),
         "steps[0].question.choice.correct: required member is missing"},
        {with(R"({"choice":{"correct":1.5,"options":["a","b"],"prompt":"p"}})"),
         "steps[0].question.choice.correct: expected an integer, got a number with a fraction"},
        {with(R"({"choice":{"correct":0,"options":["a",2],"prompt":"p"}})"),
         "steps[0].question.choice.options[1]: expected a string, got a number"},
        {with(R"({"number":{"answer":1,"prompt":"p","tolerance":0.05}})"),
         "steps[0].question.number.unit: required member is missing"},
        {with(R"({"measured":{}})"), "steps[0].question.measured._0: required member is missing"},
        // The exercise belongs under `_0`, not straight in the case.
        {with(R"({"measured":{"question":"q","quantity":"Speed","statistic":"maximum",)"
              R"("tolerance":0.05,"unit":"m/s"}})"),
         "steps[0].question.measured._0: required member is missing"},
        {with(R"({"measured":{"_0":{"question":"q","quantity":"Speed","statistic":"mean",)"
              R"("tolerance":0.05,"unit":"m/s"}}})"),
         R"(steps[0].question.measured._0.statistic: unknown value "mean" (expected "maximum", )"
         R"("minimum", "valueAtTime", "atFirstContact", "firstContactTime", "period" or "final"))"},
        {with(R"({"text":{}})"), "steps[0].question.text.prompt: required member is missing"},
        {R"({"title":"T","steps":[{"text":"x"}]})", "steps[0].id: required member is missing"},
        {R"({"title":"T"})", "steps: required member is missing"},
    };
    // The text itself serves as the label of a failing case, as these rows have no name.
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        // The reading has to fail for this to match, since a record that was accepted would give
        // its JSON without the "error: " prefix.
        EXPECT_EQ(lesson(c.text), "error: " + std::string(c.message));
    }
}

// Runs through the stored names of the statistics, the same seven that the refusal message lists.
// A name added to the enumeration has to be added here by hand.
TEST(ExerciseRecord, ReadsEveryStatistic) {
    const std::string_view statistics[] = {"maximum",        "minimum",          "valueAtTime",
                                           "atFirstContact", "firstContactTime", "period",
                                           "final"};
    for (std::string_view statistic : statistics) {
        SCOPED_TRACE(statistic);
        // The members are already in key order and the optional ones are left out, so the text is
        // in the engine's form from the start.
        std::string text = R"({"quantity":"Pos X","question":"q","statistic":")" +
                           std::string(statistic) + R"(","tolerance":0.05,"unit":""})";
        // Comparing with the input checks reading and writing at once: a name that was not
        // recognised would give an error text instead.
        EXPECT_EQ(exercise(text), text);
    }
}

// Shows which members of an exercise may be missing. `bodyID`, `explanation` and `time` may be
// absent or null, whereas `tolerance` and `unit` must be given, although `unit` may be an empty
// string.
TEST(ExerciseRecord, ReadsWritesAndRefuses) {
    // The time 2.0000001 has more digits than a 32-bit float can keep: near 2 its steps are about
    // 0.00000024, so the value would come back changed.
    const Case cases[] = {
        // `time` and `tolerance` are 64-bit: no digit is lost.
        {"every member", exercise,
         R"({"unit":"m/s","tolerance":0.05,"time":2.0000001,"statistic":"valueAtTime",)"
         R"("question":"How fast at 2 s?","quantity":"Vel Y","explanation":"v = g·t","bodyID":"B"})",
         R"({"bodyID":"B","explanation":"v = g·t","quantity":"Vel Y","question":"How fast at 2 s?",)"
         R"("statistic":"valueAtTime","time":2.0000001,"tolerance":0.05,"unit":"m/s"})"},
        {"null optionals", exercise,
         R"({"bodyID":null,"time":null,"quantity":"Speed","question":"q","statistic":"final",)"
         R"("tolerance":0.1,"unit":"m/s"})",
         R"({"quantity":"Speed","question":"q","statistic":"final","tolerance":0.1,"unit":"m/s"})"},
        {"an unknown statistic", exercise,
         R"({"quantity":"Speed","question":"q","statistic":"average","tolerance":0.1,"unit":""})",
         R"(error: statistic: unknown value "average" (expected "maximum", "minimum", )"
         R"("valueAtTime", "atFirstContact", "firstContactTime", "period" or "final"))"},
        {"no tolerance", exercise,
         R"({"quantity":"Speed","question":"q","statistic":"final","unit":""})",
         "error: tolerance: required member is missing"},
        {"no unit", exercise,
         R"({"quantity":"Speed","question":"q","statistic":"final","tolerance":0.1})",
         "error: unit: required member is missing"},
    };
    run(cases);
}

// A meter needs its style, position, quantity and id, while target, label, range, condition,
// formula and unit may be left out.
TEST(MeterRecord, ReadsWritesAndRefuses) {
    // The bar meter is already in the engine's form and must come back unchanged, Greek letters
    // included. The style names are compared with regard to case, so "Digital" is refused although
    // "digital" is accepted. A range given as the text "0" is not converted to a number.
    const Case cases[] = {
        {"a formula meter without a target", meter,
         R"({"style":"digital","quantity":"Formula","position":{"x":0.15,"y":0.08},"id":"M",)"
         R"("formula":"Σώμα.x","target":null})",
         R"({"formula":"Σώμα.x","id":"M","position":{"x":0.15,"y":0.08},"quantity":"Formula",)"
         R"("style":"digital"})"},
        {"a latched bar meter", meter,
         R"({"condition":"t > 6 and Κιβώτιο.vx = 0","id":"M2","label":"υ","maximum":20,)"
         R"("minimum":-5,"position":{"x":0.72,"y":0.2},"quantity":"Kinetic Energy",)"
         R"("style":"bar","target":"B","unit":"J"})",
         R"({"condition":"t > 6 and Κιβώτιο.vx = 0","id":"M2","label":"υ","maximum":20,)"
         R"("minimum":-5,"position":{"x":0.72,"y":0.2},"quantity":"Kinetic Energy",)"
         R"("style":"bar","target":"B","unit":"J"})"},
        {"a style other than digital or bar", meter,
         R"({"id":"M","position":{"x":0,"y":0},"quantity":"Speed","style":"analog"})",
         R"(error: style: unknown value "analog" (expected "digital" or "bar"))"},
        {"a style in capitals", meter,
         R"({"id":"M","position":{"x":0,"y":0},"quantity":"Speed","style":"Digital"})",
         R"(error: style: unknown value "Digital" (expected "digital" or "bar"))"},
        {"no style", meter, R"({"id":"M","position":{"x":0,"y":0},"quantity":"Speed"})",
         "error: style: required member is missing"},
        {"no position", meter, R"({"id":"M","quantity":"Speed","style":"bar"})",
         "error: position: required member is missing"},
        {"a text for a range", meter,
         R"({"id":"M","minimum":"0","position":{"x":0,"y":0},"quantity":"Speed","style":"bar"})",
         "error: minimum: expected a number, got a string"},
    };
    run(cases);
}

// Goes through the names that a control may store for its property, style and action. They are the
// texts with spaces, capitals and signs, such as "Kinetic μk" or "Run / Pause", and not
// identifiers from the code.
TEST(ControlRecord, ReadsEveryShownName) {
    // A control whose member `key` is `value`, the rest filled in, written in key order.
    auto with = [](std::string_view key, std::string_view value) {
        // For the key `style` and the value `Slider` this gives `"style":"Slider"`, which is then
        // placed after `property`.
        std::string member = '"' + std::string(key) + R"(":")" + std::string(value) + '"';
        std::string text = "{";
        // `action` sorts before `id`, so it has to come first for the text to equal the written
        // form.
        if (key == "action") {
            text += member + ',';
        }
        text += R"("id":"C","maximum":1,"minimum":0,"position":{"x":0.5,"y":0.9},)";
        // `property` is required, so the rows about a style or an action get "Mass" as a filler.
        // When the property is what is tested, the member takes the filler's place, as having both
        // would repeat the key.
        text += key == "property" ? member : R"("property":"Mass")";
        // `style` sorts last, and its comma is added here because the text before it ends without
        // one.
        if (key == "style") {
            text += ',' + member;
        }
        return text + '}';
    };

    struct Name {
        std::string_view key;
        std::string_view value;
    };

    // Eleven properties, three styles and four actions, the same names that the refusal messages
    // in the next test give.
    const Name names[] = {
        {"property", "Mass"},           {"property", "Kinetic μk"},  {"property", "Elasticity"},
        {"property", "Charge q"},       {"property", "Stiffness"},   {"property", "Damping"},
        {"property", "Natural Length"}, {"property", "Motor Speed"}, {"property", "Motor Torque"},
        {"property", "Gravity g"},      {"property", "Variable"},    {"style", "Slider"},
        {"style", "Number Field"},      {"style", "Button"},         {"action", "Switch On/Off"},
        {"action", "Run / Pause"},      {"action", "Back to Start"}, {"action", "Step"},
    };
    for (const Name& n : names) {
        // The value alone is enough to find a failing row, because no value occurs twice in the
        // list.
        SCOPED_TRACE(n.value);
        std::string text = with(n.key, n.value);
        // Equality with the input shows that the name was recognised and that the same name is
        // written for it.
        EXPECT_EQ(control(text), text);
    }
}

// Covers the optional members of a control, the required ones, and names that come close to a
// valid one without matching it.
TEST(ControlRecord, ReadsWritesAndRefuses) {
    // A name in another case, such as "mass" or "slider", is unknown. So is the property written
    // with the micro sign, which looks like the Greek letter but is a different character with
    // different bytes; no normalisation takes place before the comparison. Some expected messages
    // stop after the first name of the list.
    const Case cases[] = {
        {"every member", control,
         R"({"target":"J","style":"Button","property":"Stiffness","position":{"x":0.5,"y":0.9},)"
         R"("minimum":0,"maximum":100,"label":"k","id":"C","action":"Run / Pause"})",
         R"({"action":"Run / Pause","id":"C","label":"k","maximum":100,"minimum":0,)"
         R"("position":{"x":0.5,"y":0.9},"property":"Stiffness","style":"Button","target":"J"})"},
        {"a property outside the list", control,
         R"({"id":"C","maximum":1,"minimum":0,"position":{"x":0,"y":0},"property":"Volume"})",
         R"(error: property: unknown value "Volume" (expected "Mass", "Kinetic μk", "Elasticity", )"
         R"("Charge q", "Stiffness", "Damping", "Natural Length", "Motor Speed", "Motor Torque", )"
         R"("Gravity g" or "Variable"))"},
        {"a property by its code name", control,
         R"({"id":"C","maximum":1,"minimum":0,"position":{"x":0,"y":0},"property":"mass"})",
         R"(error: property: unknown value "mass" (expected "Mass", )"},
        // The shown name is written with the Greek letter mu; the look-alike micro sign differs.
        {"friction with the micro sign", control,
         R"({"id":"C","maximum":1,"minimum":0,"position":{"x":0,"y":0},"property":"Kinetic µk"})",
         R"(error: property: unknown value "Kinetic µk" (expected "Mass", )"},
        {"a style by its code name", control,
         R"({"id":"C","maximum":1,"minimum":0,"position":{"x":0,"y":0},"property":"Mass",)"
         R"("style":"slider"})",
         R"(error: style: unknown value "slider" (expected "Slider", "Number Field" or "Button"))"},
        {"an unknown action", control,
         R"({"action":"Pause","id":"C","maximum":1,"minimum":0,"position":{"x":0,"y":0},)"
         R"("property":"Mass"})",
         R"(error: action: unknown value "Pause" (expected "Switch On/Off", "Run / Pause", )"
         R"("Back to Start" or "Step"))"},
        {"no maximum", control,
         R"({"id":"C","minimum":0,"position":{"x":0,"y":0},"property":"Mass"})",
         "error: maximum: required member is missing"},
        {"no property", control, R"({"id":"C","maximum":1,"minimum":0,"position":{"x":0,"y":0}})",
         "error: property: required member is missing"},
    };
    // This table has its own loop because its expected texts may be shorter than the answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Long lists of names are compared by their start.
        std::string answer = c.reread(c.text);
        // The first row loses nothing by this: its expected text runs to the closing brace of the
        // record, so the whole object is still compared. The answer is printed on failure because
        // the check itself would show only true or false.
        EXPECT_TRUE(answer.starts_with(c.written)) << answer;
    }
}

// A ruler and a protractor keep their points and, where given, the bodies these belong to.
TEST(MeasuringTools, ReadWriteAndRefuse) {
    // The body members are optional, and a null `startBody` is left out when written. `label` is
    // required in both tools but may be empty: the last row has an empty label and is refused for
    // its missing vertex, not for the label.
    const Case cases[] = {
        {"ruler", ruler,
         R"({"startPoint":{"x":0,"y":0},"label":"Δx₁ = 50 m","id":"R","endPoint":{"x":3,"y":0},)"
         R"("endBody":"B","startBody":null})",
         R"({"endBody":"B","endPoint":{"x":3,"y":0},"id":"R","label":"Δx₁ = 50 m",)"
         R"("startPoint":{"x":0,"y":0}})"},
        {"ruler without a label", ruler,
         R"({"endPoint":{"x":3,"y":0},"id":"R","startPoint":{"x":0,"y":0}})",
         "error: label: required member is missing"},
        {"protractor", protractor,
         R"({"vertexBody":"P","vertex":{"x":0,"y":0},"pointB":{"x":0,"y":1},)"
         R"("pointA":{"x":1,"y":0},"label":"θ","id":"A","bBody":"C","aBody":"B"})",
         R"({"aBody":"B","bBody":"C","id":"A","label":"θ","pointA":{"x":1,"y":0},)"
         R"("pointB":{"x":0,"y":1},"vertex":{"x":0,"y":0},"vertexBody":"P"})"},
        {"protractor without a vertex", protractor,
         R"({"id":"A","label":"","pointA":{"x":1,"y":0},"pointB":{"x":0,"y":1}})",
         "error: vertex: required member is missing"},
    };
    // Equal treatment of written texts and errors lets both tools share this one table.
    run(cases);
}

// A check stores what a formula should give at a moment, and how far the measured value may lie
// from it.
TEST(SceneCheckRecord, ReadsWritesAndRefuses) {
    // A null `time` is dropped when written, and its absence stands for the end of the run. A
    // tolerance of 0 is accepted as a value and stays in the text, unlike a missing one, and a
    // negative expected value is fine. The formula is kept as text; reading the record does not
    // evaluate it.
    const Case cases[] = {
        {"every member", check,
         R"({"unit":"m/s","tolerance":0.05,"time":10,"label":"υ στα 10 s","formula":"Σώμα.vx",)"
         R"("expected":20})",
         R"({"expected":20,"formula":"Σώμα.vx","label":"υ στα 10 s","time":10,"tolerance":0.05,)"
         R"("unit":"m/s"})"},
        {"a check at the end of the run", check,
         R"({"expected":-1.5,"formula":"t","tolerance":0,"time":null})",
         R"({"expected":-1.5,"formula":"t","tolerance":0})"},
        {"no expected value", check, R"({"formula":"t","tolerance":0})",
         "error: expected: required member is missing"},
        {"a text tolerance", check, R"({"expected":1,"formula":"t","tolerance":"0.1"})",
         "error: tolerance: expected a number, got a string"},
    };
    run(cases);
}

// These records go outward to whoever asked for the checks, so their exact text is compared and
// nothing is read back.
TEST(SceneCheckRecord, WritesResultRowsAndFailure) {
    SceneCheckResult passed;
    // A value that needs more than 32-bit precision to be written as 20.0004 without stray digits.
    passed.measured = 20.0004;
    passed.time = 10;
    passed.passed = true;
    // `after` was not set and is still written as false: the flags and the time are in each row,
    // and `measured` is the one member that can be missing.
    EXPECT_EQ(write_record(passed),
              R"({"after":false,"measured":20.0004,"passed":true,"time":10})");

    // A check read after the run ended, whose formula gave no number: `measured` is left out.
    SceneCheckResult late;
    // `measured` and `passed` keep their starting values, unset and false, so a row without a
    // measured value counts as not passed unless someone sets it.
    late.time = 4.2;
    late.after = true;
    EXPECT_EQ(write_record(late), R"({"after":true,"passed":false,"time":4.2})");
    // No checks give an empty list, which a reader can tell from the failure object below by its
    // outermost bracket.
    EXPECT_EQ(write_record(std::vector<SceneCheckResult>{}), "[]");
    // An object with `error` takes the place of the whole list when the run was not possible.
    EXPECT_EQ(write_record(SceneCheckFailure{"The scene could not be run."}),
              R"({"error":"The scene could not be run."})");
}

// A scene carrying every section of connections and teaching content, in the engine's own form.
const std::string full_scene =
    R"({"annotations":[{"anchorX":0,"anchorY":0.5,"color":{"alpha":1,"blue":0,"green":0,)"
    R"("red":0},"fontSize":16,"id":"L1","position":{"x":-1,"y":2.5},"text":"v = {Ball.v} m/s"}],)"
    R"("bodies":[],)"
    R"("checks":[{"expected":20,"formula":"Ball.vx","label":"υ στα 10 s","time":10,)"
    R"("tolerance":0.05,"unit":"m/s"},{"expected":0,"formula":"Ball.y","tolerance":0.01}],)"
    R"("contactPairs":[{"bodyA":"B1","bodyB":"B2","collides":false},)"
    R"({"bodyA":"B1","bodyB":"B3","friction":0.2,"staticFriction":0.25}],)"
    R"("controls":[{"id":"C1","maximum":100,"minimum":0,"position":{"x":0.15,"y":0.9},)"
    R"("property":"Stiffness","style":"Slider","target":"J1"},{"action":"Run / Pause",)"
    R"("id":"C2","label":"g","maximum":20,"minimum":0,"position":{"x":0.72,"y":0.9},)"
    R"("property":"Gravity g","style":"Button"}],)"
    R"("exercise":{"bodyID":"B1","explanation":"v = g·t","quantity":"Vel Y",)"
    R"("question":"How fast at 2 s?","statistic":"valueAtTime","time":2,"tolerance":0.05,)"
    R"("unit":"m/s"},)"
    R"("forces":[{"body":"B1","id":"F1","name":"F","point":{"x":0,"y":0.5},"torque":"",)"
    R"~("turnsWithBody":true,"x":"if(t < 4, 85, 0)","y":"0"}],)~"
    R"("joints":[{"anchorA":{"x":0,"y":3},"anchorB":{"x":0,"y":1},"bodyA":"P","bodyB":"B1",)"
    R"("id":"J1","name":"Spring","stiffness":80,"type":"spring"},)"
    R"({"anchorA":{"x":2,"y":1},"anchorB":{"x":2,"y":1},"bodyA":"B2","bodyB":"B3",)"
    R"("breakCondition":"t > 0.1 and F > 500","id":"J2","name":"Rotational spring",)"
    R"("restAngle":0.5,"type":"torsionSpring"}],)"
    R"("lesson":{"steps":[{"id":"S1","text":"Look at the spring."},)"
    R"({"id":"S2","question":{"choice":{"correct":1,"options":["up","down"],)"
    R"("prompt":"Which way?"}},"text":"Run it."},)"
    R"({"id":"S3","question":{"measured":{"_0":{"bodyID":"B1","quantity":"Period T",)"
    R"("question":"T?","statistic":"period","tolerance":0.05,"unit":"s"}}},"text":"Predict."}],)"
    R"("title":"Free Fall"},)" +
    test_support::metadata_member +
    ","
    R"("meters":[{"condition":"t = 5","id":"M1","label":"K","maximum":50,"minimum":0,)"
    R"("position":{"x":0.15,"y":0.08},"quantity":"Kinetic Energy","style":"bar",)"
    R"("target":"B1","unit":"J"},{"formula":"-2*σωμα.ax","id":"M2",)"
    R"("position":{"x":0.15,"y":0.2},"quantity":"Formula","style":"digital"}],)"
    R"("points":[{"body":"B1","id":"P1","local":{"x":0.1,"y":0},"name":"Κ","showPath":true}],)"
    R"("protractors":[{"aBody":"B1","id":"A1","label":"θ","pointA":{"x":1,"y":0},)"
    R"("pointB":{"x":0,"y":1},"vertex":{"x":0,"y":0},"vertexBody":"P"}],)"
    R"("rulers":[{"endBody":"B1","endPoint":{"x":3,"y":0},"id":"R1","label":"Δx₁ = 50 m",)"
    R"("startPoint":{"x":0,"y":0}}],)"
    R"("schemaVersion":1,"units":"metric",)"
    R"("variables":[{"id":"V1","name":"k","unit":"N/m","value":80.5}],)" +
    test_support::view_settings_member + "," + test_support::world_settings_member + "}";

// Reads the scene with its connections and teaching sections and expects the same text back. That
// shows that no section is lost, reordered or given extra members on the way.
TEST(SceneSections, FullSceneRoundTrips) {
    auto scene = read_scene(full_scene);
    // The lines below dereference the result, so the test has to stop here on a failure.
    ASSERT_TRUE(scene.ok()) << scene.error().message;
    // Text equality alone would not notice two names swapped in the same way for reading and
    // writing, so the checks below look at the values in memory.
    EXPECT_EQ(write_scene(*scene), full_scene);

    // Guards the index 2 used next; with fewer steps the test ends instead of reading past the
    // list.
    ASSERT_EQ(scene->lesson->steps.size(), 3u);
    // `*` opens the optional question and `&` gives get_if the address it needs. The result is
    // null when the question is of another kind, which the next line turns into a failure.
    const auto* measured = std::get_if<MeasuredQuestion>(&*scene->lesson->steps[2].question);
    ASSERT_NE(measured, nullptr);
    // The exercise lies under `_0` in the text but is an ordinary member in memory.
    EXPECT_EQ(measured->exercise.statistic, Statistic::Period);
    // The stored name "Gravity g" stands for the enumerator Gravity, so this would fail if the
    // list of names were shifted against the enumeration.
    EXPECT_EQ(scene->controls[1].property, ControlProperty::Gravity);
    // The second joint, stored as "torsionSpring"; the first one is a plain spring.
    EXPECT_EQ(scene->joints[1].type, JointType::TorsionSpring);
}

// Damages one spot of the full scene at a time and expects the message to lead to it from the
// root. The record tests above see just the path within their own record; here it must also carry
// the section and the index, as in `lesson.steps[1].question.choice.correct`.
TEST(SceneSections, ErrorsNameTheMemberPath) {
    struct Bad {
        std::string_view what;
        std::string_view from;
        std::string_view to;
        std::string_view message; // the start of the message
    };

    // The last two rows differ from the others: their records are well formed, and the fault is
    // found by check_scene after the reading, which names both positions. An empty `to` removes
    // the fragment. The exercise row begins at `"time":2` because its ending, the tolerance and
    // unit, also stands in the first check.
    const Bad cases[] = {
        {"unknown joint type", R"("type":"torsionSpring")", R"("type":"hinge")",
         R"(joints[1].type: unknown value "hinge")"},
        {"meter style", R"("style":"bar")", R"("style":"dial")",
         R"(meters[0].style: unknown value "dial")"},
        {"control property", R"("property":"Gravity g")", R"("property":"Gravity")",
         R"(controls[1].property: unknown value "Gravity")"},
        {"choice without correct", R"("correct":1,)", "",
         "lesson.steps[1].question.choice.correct: required member is missing"},
        {"measured exercise statistic", R"("statistic":"period")", R"("statistic":"T")",
         R"(lesson.steps[2].question.measured._0.statistic: unknown value "T")"},
        {"scene exercise without a unit", R"("time":2,"tolerance":0.05,"unit":"m/s")",
         R"("time":2,"tolerance":0.05)", "exercise.unit: required member is missing"},
        {"contact pair without bodyB", R"("bodyA":"B1","bodyB":"B2",)", R"("bodyA":"B1",)",
         "contactPairs[0].bodyB: required member is missing"},
        {"two joints with one id", R"("id":"J2")", R"("id":"J1")",
         R"(joints[1].id: the id "J1" is already used by joints[0])"},
        {"two meters with one id", R"("id":"M2")", R"("id":"M1")",
         R"(meters[1].id: the id "M1" is already used by meters[0])"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row, so that one fault does not carry over to the next.
        std::string text = full_scene;
        std::size_t at = text.find(c.from);
        // Stops when the fragment is gone from the scene; replacing at `npos` would throw.
        ASSERT_NE(at, std::string::npos);
        // A fragment found twice could put the fault in another section than the row means, and
        // the expected path would then be wrong for a reason that is hard to see.
        ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "the fragment is not unique";
        text.replace(at, c.from.size(), c.to);
        auto scene = read_scene(text);
        ASSERT_FALSE(scene.ok());
        // A duplicate id and a malformed member carry the same code, so callers tell them apart by
        // the message alone.
        EXPECT_EQ(scene.error().code, ErrorCode::Unreadable);
        // The starts are enough, because the messages about unknown values go on with the list of
        // accepted names.
        EXPECT_TRUE(scene.error().message.starts_with(c.message)) << scene.error().message;
    }
}

} // namespace
} // namespace vt::doc
