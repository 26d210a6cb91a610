/*
 * Publishes the assistant's tools and carries out one call to them. A static table ties each
 * tool's name to its description, argument schema and handler; the same table is listed as JSON
 * for the assistant and searched when a call arrives. A call is parsed, its envelope checked and
 * its handler run, and the handler answers with text and, where the scene is to change, a changed
 * copy of it. Only after the handler has succeeded are runs stored and the copy put into the
 * laboratory. The handlers defined here read the laboratory and return text alone.
 */
#include "teaching/assistant/assistant_tools.h"

#include "base/number_text.h"
#include "base/unique_id.h"
#include "document/json_codec.h"
#include "teaching/assistant/building_tools.h"
#include "teaching/assistant/instrument_tools.h"
#include "teaching/assistant/laboratory_tools.h"
#include "teaching/assistant/run_tools.h"
#include "teaching/assistant/scene_text.h"
#include "teaching/assistant/teaching_tools.h"
#include "teaching/check_report.h"

#include <array>

namespace vt::teaching {

namespace {

// Marks a request that was understood but can't be met. Calls whose JSON envelope is at fault use
// ErrorCode::Unreadable instead, so a caller can tell the two apart by the code.
Error refused(std::string message) {
    return Error{ErrorCode::Refused, std::move(message)};
}

// The nullopt beside the text means there is no changed scene, and call_assistant then returns the
// text without installing anything. The other reading handlers below answer in the same way.
Result<ToolOutcome> describe_scene_tool(const ToolContext& context, const ToolArguments&) {
    const Lab& lab = context.lab;
    return ToolOutcome{scene_text(lab), std::nullopt};
}

// Joins two sources: the snapshot has the motion and the body ids, the scene has the names people
// gave those bodies. The text therefore describes the moment the laboratory shows, not the
// starting positions in the document.
Result<ToolOutcome> read_state_tool(const ToolContext& context, const ToolArguments&) {
    const Lab& lab = context.lab;
    const PhysicsSnapshot* shown = lab.shown_snapshot();
    // No snapshot is an ordinary answer here and not an error, so the assistant gets a sentence it
    // can act on. The test must stay ahead of every use of the pointer below.
    if (!shown) {
        return ToolOutcome{"No state yet.", std::nullopt};
    }
    const doc::SceneModel& scene = lab.scene();
    std::string text = "At t = " + number_text(shown->timestamp, "s") + ":";
    // Lines follow the snapshot's order of bodies, which need not be the order in the scene, so
    // names are matched by id and not by position in the list.
    for (const BodySnapshot& b : shown->bodies) {
        // The id is the fallback: a snapshot body with no counterpart in the scene is still
        // listed, under its id. With id "b3" and a scene body of that id named "Ball", the line
        // starts "- Ball"; without that scene body it starts "- b3".
        std::string name = b.id;
        for (const doc::BodyModel& model : scene.bodies) {
            if (model.id == b.id) {
                name = model.name;
                break;
            }
        }
        // The unit is written once after each pair, so number_text gets the bare numbers. A body
        // at x 1, y 2 with velocity 3, 0 reads "at (1, 2) m, velocity (3, 0) m/s".
        text += "\n- " + name + ": at (" + number_text(b.transform.position.x) + ", " +
                number_text(b.transform.position.y) + ") m, velocity (" +
                number_text(b.velocity.x) + ", " + number_text(b.velocity.y) + ") m/s";
        // Bodies without a recorded impact get no clause at all, which keeps "no impact" distinct
        // from an impact at t = 0. The test also guards the access to the time.
        if (b.last_impact) {
            text += ", last impact at t = " + number_text(b.last_impact->time, "s");
        }
    }
    // Without this line an empty scene would answer with the time and a bare colon, which reads
    // like a reply cut short.
    if (shown->bodies.empty()) {
        text += "\nNo bodies.";
    }
    return ToolOutcome{std::move(text), std::nullopt};
}

// The checks get only the scene and not the laboratory, so this handler has nothing to store
// afterwards: a finished report is the whole answer.
Result<ToolOutcome> run_checks_tool(const ToolContext& context, const ToolArguments&) {
    const Lab& lab = context.lab;
    auto report = run_and_report_checks(lab.scene());
    if (!report) {
        // Only the message is carried over. Whatever code the report's error had, the caller sees
        // Refused, as with other requests that can't be met.
        return refused(report.error().message);
    }
    return ToolOutcome{std::move(*report), std::nullopt};
}

// One reading of the instruments' JSON as text: its value with its unit, or what stands in for
// a value not there.
std::string reading(const rapidjson::Value& item, std::string_view none) {
    // Both look-ups may come back null: a meter still waiting for its condition may have no value,
    // and a plain number may have no unit. Each pointer is tested before it is used.
    const rapidjson::Value* value = find_member(item, "value");
    const rapidjson::Value* unit = find_member(item, "unit");
    if (!value || !value->IsNumber()) {
        return std::string(none);
    }
    // A missing unit, or one that is not a string, becomes an empty one, and the number is still
    // shown. The unit never decides whether there is a reading; only the value does.
    return number_text(value->GetDouble(),
                       unit && unit->IsString() ? std::string_view(unit->GetString()) : "");
}

// An absent member, one of another type and an empty string all give "". read_meters_tool leans on
// this: it picks fallbacks with empty() alone and needs no separate test for a missing key.
std::string text_member(const rapidjson::Value& item, std::string_view key) {
    const rapidjson::Value* value = find_member(item, key);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                      : std::string();
}

// Meters and controls are taken from the JSON that instruments_json builds, while variables come
// straight from the scene. Each group gets its heading only when it has entries, so a scene with
// variables alone answers with the time and the variables.
Result<ToolOutcome> read_meters_tool(const ToolContext& context, const ToolArguments&) {
    const Lab& lab = context.lab;
    const doc::SceneModel& scene = lab.scene();
    // All three lists must be empty for this answer. It names the tools that would fill them, so
    // the assistant learns its next step and not just that nothing was found. A scene with only a
    // control goes on to the full reading.
    if (scene.meters.empty() && scene.controls.empty() && scene.variables.empty()) {
        return ToolOutcome{"The scene has no meters, controls or variables; add_meter, add_control "
                           "and set_variable make them.",
                           std::nullopt};
    }
    // Stands in when the caller passed no latches, since instruments_json is given a reference and
    // a null pointer can't be dereferenced. It is a local that lives to the end of the handler,
    // past the call that uses it.
    const InstrumentLatches none;
    const InstrumentMoment moment = shown_moment(lab, std::nullopt);
    // The text is made from the instruments' JSON and not from a second calculation, so a change
    // to that JSON's member names must be followed in the look-ups below. A renamed member would
    // not fail there; it would read as absent.
    std::string json =
        instruments_json(lab, moment, context.latches ? *context.latches : none, context.display);
    rapidjson::Document panel;
    // Parsing comes first in the test, so IsObject is asked only of a document that was read. The
    // parser's own message is left out: the JSON was made by the program, and its syntax would
    // tell the assistant nothing about its request.
    if (Status parsed = doc::parse_json(json, panel); !parsed || !panel.IsObject()) {
        return refused("The meters could not be read.");
    }
    const PhysicsSnapshot* shown = lab.shown_snapshot();
    // With no snapshot the time is given as 0 and the listing still goes on, unlike
    // read_state_tool, which stops there. Instruments and variables exist in the scene before any
    // state does, and their names are worth listing even without values.
    std::string text = "At t = " + number_text(shown ? shown->timestamp : 0, "s") + ":";
    // The look-up may give null, so the tests run from left to right: present, then an array, then
    // not empty. Size() may only be asked of an array, and the last test keeps the heading from
    // standing over nothing.
    if (const rapidjson::Value* meters = find_member(panel, "meters");
        meters && meters->IsArray() && meters->Size() > 0) {
        text += "\nMeters:";
        for (const auto& m : meters->GetArray()) {
            // A label given by the user is preferred as the name. Without one the quantity serves,
            // so a meter of "Speed" with no label is still listed under a word that the assistant
            // can recognise.
            std::string name = text_member(m, "label");
            if (name.empty()) {
                name = text_member(m, "quantity");
            }
            // Says what is measured, apart from what the meter is called. A formula wins;
            // otherwise it is the quantity, with its target when there is one. A meter labelled
            // "v" that reads Speed of the target Ball gives "- v (Speed of Ball): "; with the
            // formula "Ball.vy" it gives "- v (Ball.vy): ".
            std::string what = text_member(m, "formula");
            if (what.empty()) {
                what = text_member(m, "quantity");
                // The target is added only in the branch without a formula, since a formula
                // already names the bodies it reads. An empty target adds no dangling " of ".
                if (std::string target = text_member(m, "target"); !target.empty()) {
                    what += " of " + target;
                }
            }
            const std::string condition = text_member(m, "condition");
            // A meter with a condition that has no number yet explains what it is waiting for.
            // With the condition "Ball.vy < 0" the line ends "no value yet (it shows the first
            // moment Ball.vy < 0 holds)", so the assistant does not take the gap for a fault. The
            // text built here is a temporary, but it lives until the whole statement ends, after
            // reading has copied what it needs.
            text += "\n- " + name + " (" + what + "): " +
                    reading(m, condition.empty() ? "no value yet"
                                                 : "no value yet (it shows the first moment " +
                                                       condition + " holds)");
            if (!condition.empty() && find_member(m, "value")) {
                text += " at the first moment " + condition + " held";
            }
        }
    }
    // Guarded in the same order as the meters. A missing or unsuitable "controls" member only
    // drops this section, and the meters already gathered in the text stay.
    if (const rapidjson::Value* controls = find_member(panel, "controls");
        controls && controls->IsArray() && controls->Size() > 0) {
        text += "\nControls:";
        for (const auto& c : controls->GetArray()) {
            // Unlike a meter's name, the fallback is chosen while the line is built, because the
            // property is printed in the brackets in either case.
            std::string name = text_member(c, "label");
            const std::string property = text_member(c, "property");
            const std::string target = text_member(c, "target");
            // The property and target follow even when a label exists, because a label alone need
            // not say what the control sets. A slider labelled "m" for the mass of Cart gives "- m
            // (mass of Cart): "; without a label the line starts "- mass (mass of Cart): ".
            // Gravity has no target, so " of " is left out.
            text += "\n- " + (name.empty() ? property : name) + " (" + property +
                    (target.empty() ? std::string() : " of " + target) +
                    "): " + reading(c, "no value");
        }
    }
    // Variables are read from the scene's own list and do not depend on the panel's JSON. They are
    // shown whether or not a control on the canvas is tied to them.
    if (!scene.variables.empty()) {
        text += "\nVariables:";
        for (const doc::SceneVariable& v : scene.variables) {
            text += "\n- " + v.name + " = " + number_text(v.value, v.unit);
        }
    }
    return ToolOutcome{std::move(text), std::nullopt};
}

// A tool without arguments still gives a full object schema, because assistant_tools_json writes a
// schema for each entry as raw JSON and an empty text there would leave the key without a value.
// Five entries of the table share it.
constexpr std::string_view no_arguments = R"({"type":"object","properties":{}})";

// The keys of a body's description, as add_bodies takes them in its list and update_body whole.
#define VT_BODY_SPEC_PROPERTIES                                                                    \
    R"("name":{"type":"string"},"shape":{"type":"string"},"x":{"type":"number"},)"                 \
    R"("y":{"type":"number"},"radius":{"type":"number"},"width":{"type":"number"},)"               \
    R"("height":{"type":"number"},"thickness":{"type":"number"},"sides":{"type":"number"},)"       \
    R"("points":{"type":"array","items":{"type":"array","items":{"type":"number"}}},)"             \
    R"("turns":{"type":"number"},"clockwise":{"type":"boolean"},)"                                 \
    R"("round_ends":{"type":"boolean"},"smooth":{"type":"boolean"},)"                              \
    R"("tolerance":{"type":"number"},"slope_angle":{"type":"number"},)"                            \
    R"("slope_length":{"type":"number"},"rises_to":{"type":"string"},)"                            \
    R"("smooth_foot":{"type":"number"},"angle":{"type":"number"},"fixed":{"type":"boolean"},)"     \
    R"("fixed_rotation":{"type":"boolean"},"point_contact":{"type":"boolean"},)"                   \
    R"("mass":{"type":"number"},"density":{"type":"number"},"keep_mass":{"type":"boolean"},)"      \
    R"("vx":{"type":"number"},"vy":{"type":"number"},"omega":{"type":"number"},)"                  \
    R"("friction":{"type":"number"},"static_friction":{"type":"number"},)"                         \
    R"("restitution":{"type":"number"},"charge":{"type":"number"},)"                               \
    R"("on":{"type":"string"},"at_x":{"type":"number"},"along":{"type":"number"},)"                \
    R"("color":{"type":"string"},"look":{"type":"string"},)"                                       \
    R"("remove_when":{"type":"string"},"freeze_when":{"type":"string"},)"                          \
    R"("potential_zero_y":{"type":"number"})"

// A macro and not a constant, because the schemas are joined from neighbouring string literals,
// which the compiler does only with literals. It is a whole JSON value with its own braces and
// belongs straight after a key such as "at":, whereas VT_BODY_SPEC_PROPERTIES is a bare run of
// members to be placed inside braces. The limits of 2 agree with point_argument, which rejects a
// list of any other length.
#define VT_POINT R"({"type":"array","items":{"type":"number"},"minItems":2,"maxItems":2})"

// Each entry gives name, description, schema and handler in that order. The size must grow with
// the list: too small a number fails to compile, but too large a one leaves blank entries without
// a handler at the end, and these would be listed too. Names must be unique, since find_tool stops
// at the first match. A schema is pasted unchecked into the published JSON, so a missing brace
// breaks the whole list. Schemas only inform the assistant; call_assistant does not test arguments
// against them, so handlers must check what they read.
constexpr std::array<AssistantTool, 40> tools{{
    {"describe_scene",
     "Describes the open scene as text: title, gravity and time, the physics model, every body "
     "(shape, size, position, mass, velocity, material, options), connections, fields, checks, "
     "points, instruments, variables and teaching content. Call it first to learn the names.",
     no_arguments, describe_scene_tool},
    {"new_scene",
     "Replaces the scene by a new, empty one with the default world and view. The scene "
     "starts from t = 0.",
     R"({"type":"object","properties":{)"
     R"("title":{"type":"string"},"gravity":{"type":"number","description":"size of g, m/s²"},)"
     R"("school":{"type":"boolean","description":"run as school physics"}}})",
     new_scene_tool},
    {"add_bodies",
     "Adds bodies in the order given; a later one may stand on an earlier one. Shapes: circle, "
     "box, ground, slope, regular_polygon, capsule, track, spiral. Angles in degrees.",
     R"({"type":"object","properties":{)"
     R"("bodies":{"type":"array","items":{"type":"object","properties":{)" VT_BODY_SPEC_PROPERTIES
     R"(},"required":["name"]}}},"required":["bodies"]})",
     add_bodies_tool},
    {"update_body",
     "Changes only the given fields of the body that name picks (the fields of add_bodies; "
     "keep_mass keeps its mass when its size changes).",
     R"({"type":"object","properties":{)" VT_BODY_SPEC_PROPERTIES R"(},"required":["name"]})",
     update_body_tool},
    {"remove_body", "Removes the body and its connections.",
     R"({"type":"object","properties":{"name":{"type":"string"}},"required":["name"]})",
     remove_body_tool},
    {"connect",
     "Connects body_a to body_b, or to the fixed point point_b: spring, rope, rod, pin, damper, "
     "separator, length_actuator, pulley or chain.",
     R"({"type":"object","properties":{)"
     R"("type":{"type":"string"},"body_a":{"type":"string"},"body_b":{"type":"string"},)"
     R"("point_a":{"type":"array","items":{"type":"number"}},)"
     R"("point_b":{"type":"array","items":{"type":"number"}},"stiffness":{"type":"number"},)"
     R"("damping":{"type":"number"},"length":{"type":"number"},"radius":{"type":"number"},)"
     R"("wheel":{"type":"array","items":{"type":"number"}},)"
     R"("link":{"type":"number"},"break_when":{"type":"string"}},)"
     R"("required":["type","body_a"]})",
     connect_tool},
    {"set_contact", "Sets the friction and restitution of the contact between two bodies.",
     R"({"type":"object","properties":{)"
     R"("body_a":{"type":"string"},"body_b":{"type":"string"},"friction":{"type":"number"},)"
     R"("static_friction":{"type":"number"},"restitution":{"type":"number"}},)"
     R"("required":["body_a","body_b"]})",
     set_contact_tool},
    {"set_world",
     "World settings. Given only stop_when and max_duration while a run is under way, the run "
     "goes on; otherwise the scene starts from t = 0.",
     R"({"type":"object","properties":{)"
     R"("gravity":{"type":"number"},"gravity_x":{"type":"number"},"gravity_y":{"type":"number"},)"
     R"("universal_gravitation":{"type":"boolean"},"stop_when":{"type":"string"},)"
     R"("conserve_energy":{"type":"boolean"},"accurate":{"type":"boolean"},)"
     R"("linear_damping":{"type":"number"},"angular_damping":{"type":"number"},)"
     R"("max_duration":{"type":"number"},"school_physics":{"type":"boolean"}}})",
     set_world_tool},
    {"read_state",
     "Positions, velocities and recent impacts of the bodies at the time the laboratory shows.",
     no_arguments, read_state_tool},
    {"simulate",
     "Runs a copy of the scene from t = 0 for seconds (at most 600) without showing it or "
     "changing the open scene, and tabulates values at sample times: for each body named in "
     "bodies (default: every moving body) t, x, y, vx, vy, ax, ay, normal force and friction; "
     "for a connection named there its force and its length or angle; and the value of each "
     "formula (e.g. \"Ball.speed\", \"Cart.x - Wall.x\"). samples (default 11, 2 to 60) "
     "spreads the times evenly; times gives them instead.",
     R"({"type":"object","properties":{)"
     R"("seconds":{"type":"number","description":"length of the run, s, above 0 and at most 600"},)"
     R"("bodies":{"type":"array","items":{"type":"string"},)"
     R"("description":"names of bodies or connections"},)"
     R"("samples":{"type":"integer","description":"evenly spread sample times, 2 to 60"},)"
     R"("times":{"type":"array","items":{"type":"number"},"description":"sample times, s"},)"
     R"("formulas":{"type":"array","items":{"type":"string"}}},)"
     R"("required":["seconds"]})",
     simulate_tool},
    {"add_force",
     "Adds a force on a moving body: magnitude and angle (degrees), or fx and fy, each a number "
     "or a formula; torque; at (point); from and until (s); turns_with_body.",
     R"({"type":"object","properties":{)"
     R"("body":{"type":"string"},"name":{"type":"string"},)"
     R"("magnitude":{"type":["number","string"]},"angle":{"type":"number"},)"
     R"("fx":{"type":["number","string"]},"fy":{"type":["number","string"]},)"
     R"("torque":{"type":["number","string"]},"at":{"type":"array","items":{"type":"number"}},)"
     R"("from":{"type":"number"},"until":{"type":"number"},)"
     R"("turns_with_body":{"type":"boolean"}},"required":["body"]})",
     add_force_tool},
    {"remove_force", "Removes the force of that name.",
     R"({"type":"object","properties":{"name":{"type":"string"}},"required":["name"]})",
     remove_force_tool},
    {"set_exercise",
     "Sets the exercise card: a prediction question answered by measuring one quantity of one "
     "body in a run (statistic maximum, minimum, value_at_time with time, at_first_contact, "
     "first_contact_time, period or final; quantity a catalogue name such as Speed, Height, "
     "Velocity Y, Kinetic Energy). The answer says what a hidden run measures. An empty "
     "question removes the exercise. The scene starts from t = 0.",
     R"({"type":"object","properties":{)"
     R"("question":{"type":"string","description":"the question the card asks; empty removes it"},)"
     R"("body":{"type":"string","description":"the body or point measured"},)"
     R"("quantity":{"type":"string","description":"a quantity catalogue name, e.g. Speed"},)"
     R"("statistic":{"type":"string","enum":["maximum","minimum","value_at_time",)"
     R"("at_first_contact","first_contact_time","period","final"]},)"
     R"("time":{"type":"number","description":"s, for value_at_time"},)"
     R"("unit":{"type":"string","description":"shown beside the answer"},)"
     R"("tolerance":{"type":"number","description":"accepted fraction, default 0.05"},)"
     R"("explanation":{"type":"string","description":"shown after the answer"}},)"
     R"("required":["question"]})",
     set_exercise_tool},
    {"set_lesson",
     "Sets a step-by-step lesson: a title and steps, each a Markdown text and at will one "
     "question: choice (prompt, options, correct index from 0), number (prompt, answer, unit, "
     "tolerance as a fraction), measured (prompt, body, quantity, statistic, time, unit, "
     "tolerance: checked against a run, as the exercise is) or text (prompt, marked by the "
     "teacher). No steps removes the lesson. The scene starts from t = 0.",
     R"({"type":"object","properties":{"title":{"type":"string"},)"
     R"("steps":{"type":"array","items":{"type":"object","properties":{)"
     R"("text":{"type":"string","description":"Markdown"},)"
     R"("question":{"type":"object","properties":{)"
     R"("kind":{"type":"string","enum":["choice","number","measured","text"]},)"
     R"("prompt":{"type":"string"},"options":{"type":"array","items":{"type":"string"}},)"
     R"("correct":{"type":"integer"},"answer":{"type":"number"},"unit":{"type":"string"},)"
     R"("tolerance":{"type":"number"},"explanation":{"type":"string"},)"
     R"("body":{"type":"string"},"quantity":{"type":"string"},"statistic":{"type":"string"},)"
     R"("time":{"type":"number"}},"required":["kind"]}}}}},)"
     R"("required":["steps"]})",
     set_lesson_tool},
    {"set_body_physics",
     "Changes a body's physical options: air drag, a test body (probe), a conductor (none, rod "
     "or loop) and its resistance, a periodic force, the impact mode, charge, gravity scale, "
     "own damping, sensor, light and refractive index, a wire's current and length.",
     R"({"type":"object","properties":{"body":{"type":"string"},"air_drag":{"type":"boolean"},)"
     R"("drag_linear":{"type":"number"},"drag_quadratic":{"type":"number"},)"
     R"("probe":{"type":"boolean"},"conductor":{"type":"string"},"resistance":{"type":"number"},)"
     R"("periodic_force":{"type":"object","properties":{"amplitude":{"type":"number"},)"
     R"("frequency":{"type":"number"},"angle":{"type":"number"},"phase":{"type":"number"}}},)"
     R"("impact":{"type":"string"},"impact_resistance":{"type":"number"},)"
     R"("collides_with_moving":{"type":"boolean"},"charge":{"type":"number"},)"
     R"("gravity_scale":{"type":"number"},"linear_damping":{"type":"number"},)"
     R"("angular_damping":{"type":"number"},"sensor":{"type":"boolean"},)"
     R"("light":{"type":"boolean"},"refractive_index":{"type":"number"},)"
     R"("wire_current":{"type":"number"},"wire_length":{"type":"number"}},)"
     R"("required":["body"]})",
     set_body_physics_tool},
    {"cut_bodies", "Cuts in two every body that the segment from-to crosses right through.",
     R"({"type":"object","properties":{)"
     R"("from":{"type":"array","items":{"type":"number"}},)"
     R"("to":{"type":"array","items":{"type":"number"}}},"required":["from","to"]})",
     cut_bodies_tool},
    {"combine_bodies",
     "Combines the outlines of the bodies, in the order given, into the first: union, "
     "difference (the first minus the others) or intersection.",
     R"({"type":"object","properties":{)"
     R"("operation":{"type":"string"},"bodies":{"type":"array","items":{"type":"string"}}},)"
     R"("required":["operation","bodies"]})",
     combine_bodies_tool},
    {"mirror_bodies",
     "Mirrors the bodies across the line through a and b, or across a horizontal or vertical "
     "line through their centre (axis).",
     R"({"type":"object","properties":{)"
     R"("bodies":{"type":"array","items":{"type":"string"}},)"
     R"("a":{"type":"array","items":{"type":"number"}},)"
     R"("b":{"type":"array","items":{"type":"number"}},"axis":{"type":"string"}},)"
     R"("required":["bodies"]})",
     mirror_bodies_tool},
    {"add_mechanism",
     "Adds a mechanism on a moving body: motor, slot, keyed_slot, linear_motor, wheel, weld, "
     "torsion_spring, rotational_damper, length_actuator, gears or belt.",
     R"({"type":"object","properties":{)"
     R"("type":{"type":"string"},"body":{"type":"string"},"other":{"type":"string"},)"
     R"("name":{"type":"string"},"point":{"type":"array","items":{"type":"number"}},)"
     R"("point_other":{"type":"array","items":{"type":"number"}},"speed":{"type":"number"},)"
     R"("torque":{"type":"number"},"force":{"type":"number"},"mode":{"type":"string"},)"
     R"("formula":{"type":"string"},"axis_angle":{"type":"number"},"lower":{"type":"number"},)"
     R"("upper":{"type":"number"},"stiffness":{"type":"number"},"damping":{"type":"number"},)"
     R"("rest_angle":{"type":"number"},"length":{"type":"number"},"radius_a":{"type":"number"},)"
     R"("radius_b":{"type":"number"},"break_when":{"type":"string"}},"required":["type","body"]})",
     add_mechanism_tool},
    {"remove_object",
     "Removes the one object other than a body with that name: a connection, force, variable, "
     "point, optical element, circuit part, field, wave, gas, liquid, ruler or protractor.",
     R"({"type":"object","properties":{"name":{"type":"string"}},"required":["name"]})",
     remove_object_tool},
    {"set_view",
     "View settings: vectors, values, energy bars, strobe, paths, centres of mass, grid and "
     "axes, the vectors drawn on one body (body, body_vectors), the body the view follows "
     "(view_from). The run goes on.",
     R"({"type":"object","properties":{)"
     R"("velocity":{"type":"boolean"},"acceleration":{"type":"boolean"},)"
     R"("forces":{"type":"boolean"},"components":{"type":"boolean"},"values":{"type":"boolean"},)"
     R"("energy_bars":{"type":"boolean"},"energy_labels":{"type":"boolean"},)"
     R"("strobe":{"type":"boolean"},"strobe_interval":{"type":"number"},)"
     R"("paths":{"type":"boolean"},"center_of_mass":{"type":"boolean"},)"
     R"("system_center_of_mass":{"type":"boolean"},"orbits":{"type":"boolean"},)"
     R"("equipotentials":{"type":"boolean"},"field_lines":{"type":"boolean"},)"
     R"("grid":{"type":"boolean"},"axes":{"type":"boolean"},"body":{"type":"string"},)"
     R"("body_vectors":{"type":"object","properties":{"velocity":{"type":"boolean"},)"
     R"("acceleration":{"type":"boolean"},"forces":{"type":"boolean"},)"
     R"("net_force":{"type":"boolean"},"path":{"type":"boolean"},"strobe":{"type":"boolean"},)"
     R"("free_body":{"type":"boolean"}}},"view_from":{"type":"string"},)"
     R"("grid_step":{"type":"number"},"grid_step_y":{"type":"number"},)"
     R"("grid_labels":{"type":"boolean"},"snap_to_grid":{"type":"boolean"},)"
     R"("grid_snap":{"type":"string"}}})",
     set_view_tool},
    {"add_meter",
     "Puts a meter on the canvas: target (a body, point or connection) with quantity (a body's "
     "catalogue name such as Speed, Pos X, Kinetic Energy; a connection's Length, Force, "
     "Tension, Angle Turned ...), or a formula (e.g. \"Ball.speed^2/2\"). when (a condition "
     "such as \"Ball.vy < 0\") makes it show the value at the first moment the condition "
     "holds. style bar with minimum and maximum draws a bar. The scene starts from t = 0.",
     R"({"type":"object","properties":{)"
     R"("target":{"type":"string"},"quantity":{"type":"string"},"formula":{"type":"string"},)"
     R"("label":{"type":"string"},"unit":{"type":"string","description":"for a formula"},)"
     R"("style":{"type":"string","enum":["digital","bar"]},)"
     R"("minimum":{"type":"number"},"maximum":{"type":"number"},)"
     R"("when":{"type":"string","description":"a condition that latches the value"}}})",
     add_meter_tool},
    {"read_meters",
     "Every meter, control and variable of the scene with its value at the time the laboratory "
     "shows.",
     no_arguments, read_meters_tool},
    {"set_checks",
     "Replaces (append: true extends) the scene's solution checks and runs them on a hidden "
     "copy: each check reads a formula (e.g. \"Ball.vy\", \"Ball.x - Box.x\") at its time, or "
     "where the run ends by its stop condition when no time is given, and passes within an "
     "absolute tolerance of expected. An empty list removes them. The scene starts from t = 0.",
     R"({"type":"object","properties":{)"
     R"("checks":{"type":"array","items":{"type":"object","properties":{)"
     R"("label":{"type":"string"},"time":{"type":"number","description":"s, 0 to 600"},)"
     R"("formula":{"type":"string"},"expected":{"type":"number"},)"
     R"("tolerance":{"type":"number","description":"largest accepted difference, in unit"},)"
     R"("unit":{"type":"string"}},"required":["formula","expected","tolerance"]}},)"
     R"("append":{"type":"boolean"}},"required":["checks"]})",
     set_checks_tool},
    {"run_checks", "Runs the scene's solution checks on a copy and reports each one.", no_arguments,
     run_checks_tool},
    {"add_control",
     "Puts a control on the canvas that sets one property while the scene runs: target (a body "
     "or connection) with property mass, friction, elasticity, charge (μC), stiffness, damping, "
     "natural_length, motor_speed or motor_effort; property gravity needs no target; variable "
     "names a scene variable instead. style slider (default), number_field or button; a button "
     "with action run_pause, reset or step runs the scene instead. minimum and maximum give "
     "the range. The scene starts from t = 0.",
     R"({"type":"object","properties":{)"
     R"("target":{"type":"string"},"property":{"type":"string","enum":["mass","friction",)"
     R"("elasticity","charge","stiffness","damping","natural_length","motor_speed",)"
     R"("motor_effort","gravity"]},"variable":{"type":"string"},)"
     R"("style":{"type":"string","enum":["slider","number_field","button"]},)"
     R"("action":{"type":"string","enum":["run_pause","reset","step"]},)"
     R"("minimum":{"type":"number"},"maximum":{"type":"number"},"label":{"type":"string"}}})",
     add_control_tool},
    {"set_variable",
     "Creates or changes a scene variable that formulas (forces, motors, meters, stop "
     "conditions) can use by name; control slider, number_field, switch (0 or 1) or button "
     "puts a control for it on the canvas (minimum, maximum give its range), none removes it. "
     "The scene starts again from t = 0.",
     R"({"type":"object","properties":{)"
     R"("name":{"type":"string","description":"a letter, then letters, digits or _"},)"
     R"("value":{"type":"number","description":"the value in its unit; needed for a new variable"},)"
     R"("unit":{"type":"string","description":"shown beside the value, e.g. m/s"},)"
     R"("control":{"type":"string","enum":["none","slider","number_field","switch","button"]},)"
     R"("minimum":{"type":"number"},"maximum":{"type":"number"}},)"
     R"("required":["name"]})",
     set_variable_tool},
    {"add_field",
     "Adds a field region: capacitor (also electric), magnetic, coil (also solenoid) or liquid "
     "(also fluid, water). center [x, y] (or x, y) in m, width and height in m, angle in "
     "degrees; a capacitor's voltage (V), a magnetic region's b (T, + out of the page), a coil's "
     "turns, current (A) and length (m), a liquid's name (water, salt_water, oil, mercury) or "
     "density (g/cm³), drag_coefficient and viscosity.",
     R"({"type":"object","properties":{"kind":{"type":"string"},"name":{"type":"string"},)"
     R"("center":)" VT_POINT R"(,"x":{"type":"number"},"y":{"type":"number"},)"
     R"("width":{"type":"number"},"height":{"type":"number"},"angle":{"type":"number"},)"
     R"("voltage":{"type":"number"},"b":{"type":"number"},"turns":{"type":"number"},)"
     R"("current":{"type":"number"},"length":{"type":"number"},"liquid":{"type":"string"},)"
     R"("density":{"type":"number"},"drag_coefficient":{"type":"number"},)"
     R"("viscosity":{"type":"number"}},"required":["kind"]})",
     add_field_tool},
    {"add_circuit_part",
     "Adds a circuit part between the terminals from and to ([x, y] in m, at least 0.5 m "
     "apart; ends closer than 1 mm are joined): wire, battery (+ at 'to'), resistor, bulb, "
     "switch, capacitor, ammeter, voltmeter, diode, led, inductor or ac_source, with its values.",
     R"({"type":"object","properties":{"kind":{"type":"string"},"from":)" VT_POINT
     R"(,"to":)" VT_POINT R"(,"name":{"type":"string"},)"
     R"("emf":{"type":"number","description":"V"},)"
     R"("internal_resistance":{"type":"number","description":"Ω"},)"
     R"("resistance":{"type":"number","description":"Ω"},"closed":{"type":"boolean"},)"
     R"("capacitance":{"type":"number","description":"F"},)"
     R"("initial_voltage":{"type":"number","description":"V"},)"
     R"("forward_voltage":{"type":"number","description":"V"},)"
     R"("color":{"type":"string","description":"red, yellow, green or blue"},)"
     R"("inductance":{"type":"number","description":"H"},)"
     R"("amplitude":{"type":"number","description":"V"},)"
     R"("frequency":{"type":"number","description":"Hz"}},"required":["kind","from","to"]})",
     add_circuit_part_tool},
    {"read_circuit",
     "Runs a copy of the scene to the time given (s; the laboratory's time when absent) and "
     "reads every circuit part's voltage, current and power.",
     R"({"type":"object","properties":{"time":{"type":"number"}}})", read_circuit_tool},
    {"add_optics",
     "Adds an optical element: laser, beam, lamp, mirror, concave_mirror, convex_mirror, "
     "converging_lens, diverging_lens, glass_block, prism, screen or light_detector, at [x, y] "
     "m with its axis at angle (degrees); length, radius, focal_length (m), index, glass (flint "
     "or crown), width and height, count and spread (degrees) of rays, white, wavelength (nm), "
     "spectrum (hydrogen, helium, sodium, mercury, neon) for a source.",
     R"({"type":"object","properties":{"kind":{"type":"string"},"at":)" VT_POINT
     R"(,"angle":{"type":"number"},"name":{"type":"string"},"length":{"type":"number"},)"
     R"("radius":{"type":"number"},"focal_length":{"type":"number"},"index":{"type":"number"},)"
     R"("width":{"type":"number"},"height":{"type":"number"},"count":{"type":"integer"},)"
     R"("spread":{"type":"number"},"white":{"type":"boolean"},"wavelength":{"type":"number"},)"
     R"("spectrum":{"type":"string"},"glass":{"type":"string"}},"required":["kind"]})",
     add_optics_tool},
    {"trace_optics", "Traces the light of the optics bench and lists where rays reach screens.",
     no_arguments, trace_optics_tool},
    {"add_wave",
     "Adds a wave object: string (also rope; ends left and right fixed, free or open), "
     "ripple_tank (sources 0, 1 or 2; barrier single_slit, double_slit or none), doppler (a "
     "moving source, source_speed) or photocell (metal caesium, sodium, calcium, zinc, copper "
     "or platinum; wavelength nm, intensity, voltage V). Sizes in m, speeds m/s, frequency Hz.",
     R"({"type":"object","properties":{"kind":{"type":"string"},"at":)" VT_POINT
     R"(,"angle":{"type":"number"},"name":{"type":"string"},"length":{"type":"number"},)"
     R"("speed":{"type":"number"},"damping":{"type":"number"},"left":{"type":"string"},)"
     R"("right":{"type":"string"},"amplitude":{"type":"number"},"frequency":{"type":"number"},)"
     R"("width":{"type":"number"},"height":{"type":"number"},"sources":{"type":"integer"},)"
     R"("source_separation":{"type":"number"},"barrier":{"type":"string"},)"
     R"("barrier_x":{"type":"number"},"slit_width":{"type":"number"},)"
     R"("slit_separation":{"type":"number"},"source_speed":{"type":"number"},)"
     R"("listener_offset":{"type":"number"},"metal":{"type":"string"},)"
     R"("wavelength":{"type":"number"},"intensity":{"type":"number"},)"
     R"("voltage":{"type":"number"},"probe_x":{"type":"number"},"probe_at":)" VT_POINT
     R"(,"marks":{"type":"boolean"}},"required":["kind"]})",
     add_wave_tool},
    {"add_gas",
     "Adds a gas container drawn at [x, y] m: molecules, molecular_mass (u), temperature (K), "
     "width and height of the box (nm), lid piston or fixed, outside_pressure (kPa), "
     "piston_mass (u), walls insulated or heat_bath, wall_temperature (K), time_scale (ps of "
     "gas time per s).",
     R"({"type":"object","properties":{"at":)" VT_POINT
     R"(,"name":{"type":"string"},"molecules":{"type":"integer"},)"
     R"("molecular_mass":{"type":"number"},"temperature":{"type":"number"},)"
     R"("width":{"type":"number"},"height":{"type":"number"},"lid":{"type":"string"},)"
     R"("outside_pressure":{"type":"number"},"piston_mass":{"type":"number"},)"
     R"("walls":{"type":"string"},"wall_temperature":{"type":"number"},)"
     R"("time_scale":{"type":"number"}}})",
     add_gas_tool},
    {"add_liquid",
     "Adds a block of particle liquid between the opposite corners from and to, or a tap at "
     "tap: material water, honey, jelly or sand; a tap's angle (degrees), speed (m/s), mouth "
     "width (m), amount (m² it pours) and open; particle_size coarse, normal or fine.",
     R"({"type":"object","properties":{"material":{"type":"string"},"from":)" VT_POINT
     R"(,"to":)" VT_POINT R"(,"tap":)" VT_POINT
     R"(,"name":{"type":"string"},"angle":{"type":"number"},"speed":{"type":"number"},)"
     R"("width":{"type":"number"},"amount":{"type":"number"},"open":{"type":"boolean"},)"
     R"("particle_size":{"type":["string","number"]}}})",
     add_liquid_tool},
    {"read_gas",
     "Runs a copy of the scene for seconds (default 2) and reads the gas container's "
     "temperature, pressure, volume, heat taken in and work done on it.",
     R"({"type":"object","properties":{"name":{"type":"string"},"seconds":{"type":"number"}}})",
     read_gas_tool},
    {"add_point",
     "Marks a point on a body at at ([x, y] in the body's own axes, default its origin), named "
     "name (default P); show_path draws its path. Graphs, meters and set_exercise can use it "
     "like a body. The scene starts from t = 0.",
     R"({"type":"object","properties":{"body":{"type":"string"},)"
     R"("at":{"type":"array","items":{"type":"number"}},"name":{"type":"string"},)"
     R"("show_path":{"type":"boolean"}},"required":["body"]})",
     add_point_tool},
    {"add_ruler",
     "Puts a ruler between two ends, each a point from/to ([x, y] in m) or a body from_body/"
     "to_body with a point from_at/to_at in its own axes (default its origin), which the end "
     "then follows. The scene starts from t = 0.",
     R"({"type":"object","properties":{)"
     R"("from":{"type":"array","items":{"type":"number"}},"from_body":{"type":"string"},)"
     R"("from_at":{"type":"array","items":{"type":"number"}},)"
     R"("to":{"type":"array","items":{"type":"number"}},"to_body":{"type":"string"},)"
     R"("to_at":{"type":"array","items":{"type":"number"}},"name":{"type":"string"}}})",
     add_ruler_tool},
    {"add_protractor",
     "Puts a protractor measuring the angle at a vertex between arms towards a and b; each of "
     "the three is a point ([x, y] in m) or a body (vertex_body, a_body, b_body) with a point "
     "in its own axes (vertex_at, a_at, b_at), which it then follows. The scene starts from "
     "t = 0.",
     R"({"type":"object","properties":{)"
     R"("vertex":{"type":"array","items":{"type":"number"}},"vertex_body":{"type":"string"},)"
     R"("vertex_at":{"type":"array","items":{"type":"number"}},)"
     R"("a":{"type":"array","items":{"type":"number"}},"a_body":{"type":"string"},)"
     R"("a_at":{"type":"array","items":{"type":"number"}},)"
     R"("b":{"type":"array","items":{"type":"number"}},"b_body":{"type":"string"},)"
     R"("b_at":{"type":"array","items":{"type":"number"}},"name":{"type":"string"}}})",
     add_protractor_tool},
    {"sweep",
     "Runs the scene once per value of one parameter, each run a hidden copy from t = 0, and "
     "measures each run as an exercise does (body, quantity, statistic, time), e.g. the range "
     "of a projectile against its launch angle. parameter: variable (target: its name), mass, "
     "speed, launch_angle, friction, elasticity, charge (target: the body changed, default "
     "body), magnetic_field (target: the region) or gravity. Values from 'from' to 'to': in "
     "steps of step (at most 30 values), or steps values evenly (default 8, 2 to 40). duration "
     "per run, s (default 10, 0.1 to 120). keep_runs keeps the runs on the graphs and as "
     "dashed paths; the open scene is otherwise unchanged.",
     R"({"type":"object","properties":{)"
     R"("parameter":{"type":"string","enum":["variable","mass","speed","launch_angle",)"
     R"("friction","elasticity","charge","magnetic_field","gravity"]},)"
     R"("target":{"type":"string","description":"the variable, body or magnetic region changed"},)"
     R"("from":{"type":"number"},"to":{"type":"number"},)"
     R"("steps":{"type":"integer","description":"number of values, 2 to 40"},)"
     R"("step":{"type":"number","description":"distance between values"},)"
     R"("body":{"type":"string","description":"the body or point measured"},)"
     R"("quantity":{"type":"string","description":"a quantity catalogue name, e.g. Pos X"},)"
     R"("statistic":{"type":"string","enum":["maximum","minimum","value_at_time",)"
     R"("at_first_contact","first_contact_time","period","final"]},)"
     R"("time":{"type":"number","description":"s, for value_at_time"},)"
     R"("duration":{"type":"number","description":"s per run"},)"
     R"("keep_runs":{"type":"boolean"},)"
     R"("show":{"type":"boolean","description":"accepted; the answer is the same"}},)"
     R"("required":["parameter","from","to","quantity","statistic"]})",
     sweep_tool},
}};

#undef VT_POINT

// The match is exact, letter case included: "sweep" is found and "Sweep" is not. The pointer leads
// into the static table and stays valid for the life of the program. A plain walk is enough for 40
// entries looked up once per call.
const AssistantTool* find_tool(std::string_view name) {
    for (const AssistantTool& tool : tools) {
        if (tool.name == name) {
            return &tool;
        }
    }
    // Null means unknown; the caller must test for it before using the handler, and call_assistant
    // turns it into a refusal that quotes the name.
    return nullptr;
}

} // namespace

// The span views the static table without copying it, so it may be kept for as long as the program
// runs. Its order is the table's order.
std::span<const AssistantTool> assistant_tools() {
    return tools;
}

// Gives the table as a JSON array in table order, one object per tool with three members. The
// handler is left out, since it means something only inside the program. The text depends on
// nothing but the table, so each call gives the same result.
std::string assistant_tools_json() {
    doc::JsonWriter out;
    out.begin_array();
    for (const AssistantTool& tool : tools) {
        out.begin_object();
        // The keys are written in alphabetical order, and each must be followed at once by its
        // value before the next key is opened.
        out.key("description");
        out.string(tool.description);
        out.key("inputSchema");
        // The schema is JSON text already, so it goes in as it stands. Written through string() it
        // would arrive as one quoted text with escaped quotes, and a reader would find a string
        // where it expects an object.
        out.raw(tool.schema);
        out.key("name");
        out.string(tool.name);
        out.end_object();
    }
    out.end_array();
    return out.take();
}

// Runs one call of the form {"tool":"set_view","arguments":{...}}. The steps are ordered so that
// nothing in the laboratory is altered by this function until the envelope is read, the tool found
// and its handler has succeeded. Faults of the envelope come back as Unreadable and an unknown
// tool as Refused, while a handler's own error is passed on unchanged. Both latches and display
// are only handed through to the handler; latches may be null.
Result<AssistantReply> call_assistant(Lab& lab, std::string_view call_json,
                                      const InstrumentLatches* latches, LatchDisplay display) {
    std::string text(call_json);
    rapidjson::Document call;
    // The parser's message is kept but its code is replaced, so that any text that can't be parsed
    // reaches the caller as Unreadable, like the other envelope faults below.
    if (Status parsed = doc::parse_json(text, call); !parsed) {
        return Error{ErrorCode::Unreadable, parsed.error().message};
    }
    // Valid JSON need not be an object: [1] or "sweep" parses well and is stopped here, before
    // find_member looks for members in it.
    if (!call.IsObject()) {
        return Error{ErrorCode::Unreadable,
                     "A tool call is a JSON object with tool and arguments."};
    }
    // Absent and wrongly typed are told apart, because the assistant mends them differently: {}
    // gives "Missing argument 'tool'." and {"tool":5} gives "Wrong type for 'tool'.".
    const rapidjson::Value* tool_name = find_member(call, "tool");
    if (!tool_name) {
        return Error{ErrorCode::Unreadable, "Missing argument 'tool'."};
    }
    if (!tool_name->IsString()) {
        return Error{ErrorCode::Unreadable, "Wrong type for 'tool'."};
    }
    // Stands in for arguments that were left out, so a tool that needs none can be called with
    // {"tool":"read_state"}. It is static because a pointer to it is used further down, and const
    // because all calls share the one value.
    static const rapidjson::Value empty(rapidjson::kObjectType);
    const rapidjson::Value* arguments = find_member(call, "arguments");
    // Only a missing member gets the empty object. An explicit null is present but not an object,
    // so {"tool":"read_state","arguments":null} is turned away as a wrong type.
    if (!arguments) {
        arguments = &empty;
    } else if (!arguments->IsObject()) {
        return Error{ErrorCode::Unreadable, "Wrong type for 'arguments'."};
    }
    if (const rapidjson::Value* running = find_member(call, "running");
        running && !running->IsBool()) {
        return Error{ErrorCode::Unreadable, "Wrong type for 'running'."};
    }

    // The view points into the parsed document, which lives until this function returns. Passing
    // the length keeps the whole name even if it contains a zero character.
    const std::string_view name(tool_name->GetString(), tool_name->GetStringLength());
    const AssistantTool* tool = find_tool(name);
    if (!tool) {
        // Refused and not Unreadable, because the call itself was well formed. Quoting the name
        // lets the assistant see a misspelling, for instance "Unknown tool add_body." when
        // add_bodies was meant.
        return refused("Unknown tool " + std::string(name) + ".");
    }
    // The handler gets the laboratory through the context and its arguments as a wrapper around
    // the parsed object. A handler that wants another scene puts the copy into the outcome, and
    // the steps below decide how it enters the laboratory, so that choice is made in one place for
    // all tools.
    auto outcome = tool->run(ToolContext{lab, latches, display}, ToolArguments(*arguments));
    // A failed handler ends the call here, ahead of the loop and the install below, so neither
    // runs nor a changed scene of a failed call are taken over.
    if (!outcome) {
        return outcome.error();
    }
    // Runs are stored before the test for a changed scene, because a tool may hand over runs and
    // leave the scene alone, as sweep says it does with keep_runs. Placed after that early return,
    // the loop would miss them. It also means the runs stay stored if the install further down
    // fails. Each run is moved out, so the outcome's list must not be read again.
    for (KeptRun& run : outcome->kept_runs) {
        lab.keep(std::move(run));
    }
    // The usual end for a tool that only reads. The false tells the caller that the scene is as it
    // was, so it has no new document to take over.
    if (!outcome->changed) {
        return AssistantReply{std::move(outcome->text), false};
    }
    // Two ways in for a changed scene. A tool sets kept when its change need not restart the run,
    // as set_view promises; otherwise the copy is installed below and the run begins afresh. Just
    // one of the two branches runs, which matters because each moves the scene out of the outcome.
    if (outcome->kept) {
        // The run goes on with the changed document where the running world can take it;
        // otherwise the change starts the run anew.
        auto went_on = lab.change_values(std::move(*outcome->changed));
        // On failure the laboratory's error replaces the tool's text, which was written as though
        // the change had gone through and would mislead the assistant.
        if (!went_on) {
            return went_on.error();
        }
        // The third value passes on what change_values reported, so the caller can tell a run that
        // went on from one begun anew. The other replies leave it at its default.
        return AssistantReply{std::move(outcome->text), true, *went_on};
    }
    // A copy whose world cannot be built is not kept: the scene and its run stay as they were.
    if (Status installed = lab.install_if_built(std::move(*outcome->changed)); !installed) {
        // The handler's text is dropped here for the same reason as above: it speaks of a change
        // that was not taken over. Errors from building the world therefore reach the assistant as
        // the answer to its call.
        return installed.error();
    }
    // Reached only once the new scene is in place, so true here means that the laboratory already
    // holds the changed document when the caller reads the reply.
    return AssistantReply{std::move(outcome->text), true};
}

} // namespace vt::teaching
