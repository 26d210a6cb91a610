/*
 * Runs the assistant's tools as a call would arrive: JSON text goes into call_assistant with a
 * Lab, and the reply's text, its changed flag or its error is compared with what is expected. A
 * lab is usually installed with a small scene first and often stepped, so that answers about the
 * run have a time and a moving body to report. Further tests read single arguments through
 * ToolArguments. The last two parse the JSON tool table and hold it against the decoder and
 * against the keys the editing records read, so table, decoder and records cannot drift apart
 * unnoticed.
 */
#include "teaching/assistant/assistant_tools.h"

#include "document/json_codec.h"
#include "editing/body_spec.h"
#include "editing/connection_payloads.h"
#include "teaching/assistant/tool_arguments.h"
#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

#include <set>

namespace vt::teaching {
namespace {

using testing::dropped_ball;

// Constructing a Lab does not start a run, since read_state on such a lab answers "No state yet.";
// install gives it a state at t = 0. The scene is copied into the constructor first because
// install then takes it by move. EXPECT is used since gtest's ASSERT macros need a function
// returning void.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    Status s = lab.install(std::move(scene));
    EXPECT_TRUE(s.ok()) << s.error().message;
    return lab;
}

TEST(AssistantCall, RefusesWhatDoesNotDecodeAndLeavesTheSceneAlone) {
    struct Case {
        const char* call;
        ErrorCode code;
        std::string message; // a prefix of the message
    };

    // The rows go from the outside in. A call whose own shape is wrong is Unreadable; once it
    // decodes, an unknown tool or a bad argument is Refused. Lookup is case-sensitive
    // (Describe_Scene is unknown), a null argument counts as missing, "2" is not taken for a
    // number, and a variable name may hold neither a leading digit nor an accented letter.
    const Case cases[] = {
        {"not json", ErrorCode::Unreadable, ""},
        {"[]", ErrorCode::Unreadable, "A tool call is a JSON object"},
        {R"({"arguments":{}})", ErrorCode::Unreadable, "Missing argument 'tool'."},
        {R"({"tool":3})", ErrorCode::Unreadable, "Wrong type for 'tool'."},
        {R"({"tool":"describe_scene","arguments":[1]})", ErrorCode::Unreadable,
         "Wrong type for 'arguments'."},
        {R"({"tool":"describe_scene","running":"yes"})", ErrorCode::Unreadable,
         "Wrong type for 'running'."},
        {R"({"tool":"fly_away"})", ErrorCode::Refused, "Unknown tool fly_away."},
        {R"({"tool":"Describe_Scene"})", ErrorCode::Refused, "Unknown tool Describe_Scene."},
        {R"({"tool":"set_variable"})", ErrorCode::Refused, "Missing argument 'name'."},
        {R"({"tool":"set_variable","arguments":{"name":null,"value":1}})", ErrorCode::Refused,
         "Missing argument 'name'."},
        {R"({"tool":"set_variable","arguments":{"name":"k"}})", ErrorCode::Refused,
         "Missing argument 'value'."},
        {R"({"tool":"set_variable","arguments":{"name":5,"value":1}})", ErrorCode::Refused,
         "Wrong type for 'name'."},
        {R"({"tool":"set_variable","arguments":{"name":"k","value":"2"}})", ErrorCode::Refused,
         "Wrong type for 'value'."},
        {R"({"tool":"set_variable","arguments":{"name":"2k","value":1}})", ErrorCode::Refused,
         "'2k' is not a valid variable name (a letter, then letters, digits or _)."},
        {R"({"tool":"set_variable","arguments":{"name":"k_é","value":1}})", ErrorCode::Refused,
         "'k_é' is not a valid variable name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Lab lab = installed(dropped_ball());
        // The written record stands for the whole scene, so comparing the two texts shows a change
        // in whatever part of it is recorded. Each case gets its own lab, so one call cannot
        // affect the next.
        const std::string before = doc::write_record(lab.scene());
        auto reply = call_assistant(lab, c.call);
        ASSERT_FALSE(reply.ok());
        EXPECT_EQ(reply.error().code, c.code);
        // An empty expected message matches everything here, as it does for "not json", where the
        // parser's wording is left open; the next line still demands some message.
        EXPECT_EQ(reply.error().message.substr(0, c.message.size()), c.message);
        EXPECT_FALSE(reply.error().message.empty());
        EXPECT_EQ(doc::write_record(lab.scene()), before);
    }
}

TEST(ToolArguments, ReadSnakeCaseOrTheFieldsOwnSpelling) {
    struct Case {
        const char* json;
        const char* field;
        // An empty value with an empty error means the argument is absent, which is a successful
        // read and not a failure.
        std::optional<double> value;
        std::string error;
    };

    // The snake_case key wins when both are given: stop_after 2 with stopAfter 3 reads 2. Null and
    // the unknown spelling "stopafter" both read as absent. Errors name the field as the caller
    // asked for it, even when the JSON used the snake_case key.
    const Case cases[] = {
        {R"({"stop_after":2})", "stopAfter", 2, ""},
        {R"({"stopAfter":3})", "stopAfter", 3, ""},
        {R"({"stop_after":2,"stopAfter":3})", "stopAfter", 2, ""},
        {R"({"stop_after":null})", "stopAfter", std::nullopt, ""},
        {R"({"stopafter":2})", "stopAfter", std::nullopt, ""},
        {R"({"stop_after":true})", "stopAfter", std::nullopt, "Wrong type for 'stopAfter'."},
        {R"({"stop_after":"2"})", "stopAfter", std::nullopt, "Wrong type for 'stopAfter'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string text = c.json;
        rapidjson::Document json;
        ASSERT_TRUE(doc::parse_json(text, json).ok());
        auto value = ToolArguments(json).number(c.field);
        if (c.error.empty()) {
            ASSERT_TRUE(value.ok()) << value.error().message;
            EXPECT_EQ(*value, c.value);
        } else {
            ASSERT_FALSE(value.ok());
            EXPECT_EQ(value.error().message, c.error);
        }
    }
    // Each capital becomes an underscore and its small letter, a final one too; a name without
    // capitals passes unchanged.
    EXPECT_EQ(snake_case("pointOther"), "point_other");
    EXPECT_EQ(snake_case("bodyA"), "body_a");
    EXPECT_EQ(snake_case("name"), "name");
}

TEST(ToolArguments, NameTheElementOfAListThatIsNotANumber) {
    std::string text = R"({"times":[0.5,1,"2"]})";
    rapidjson::Document json;
    ASSERT_TRUE(doc::parse_json(text, json).ok());
    auto times = ToolArguments(json).numbers("times");
    ASSERT_FALSE(times.ok());
    // The index counts from zero: 0.5 and 1 are read as numbers, and the string at position 2 is
    // the one named.
    EXPECT_EQ(times.error().message, "Wrong type for 'times.2'.");
}

TEST(DescribeScene, AnEmptySceneHasItsLineTheModelAndNoBodies) {
    doc::SceneModel scene = world_testing::scene({});
    scene.metadata.title = "Κενή";
    Lab lab = installed(scene);
    auto reply = call_assistant(lab, R"({"tool":"describe_scene"})");
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    EXPECT_FALSE(reply->changed);
    // The whole text is compared, so this also fixes the order of the parts, the missing final
    // line break and the title passing through with its Greek letters intact.
    EXPECT_EQ(reply->text,
              "Scene \"Κενή\": gravity (0, -9.81) m/s², t = 0 s.\n"
              "Physics model: the engine's own (bodies turn and touch along whole sides, two "
              "bodies rub with √(μ1·μ2) of their own μ unless a pair is set); set_world "
              "school_physics true runs it as the textbook takes it.\n"
              "No bodies.");
}

TEST(DescribeScene, ListsBodiesTheirStateAndTheScenesOtherParts) {
    doc::SceneModel scene = dropped_ball();
    scene.world_settings.stop_condition = "t >= 2";
    scene.checks = {testing::check("Ball.y", 0.5, 1.77, 0.01)};
    scene.variables.push_back({"v1", "k", 2.5, "N/m"});
    scene.solution = "λύση";
    Lab lab = installed(scene);
    // Sixty steps bring the run to t = 0.5 s, so a step is 1/120 s, well short of the stop at 2 s.
    EXPECT_FALSE(lab.step(60)); // the run has not reached its stop
    auto reply = call_assistant(lab, R"({"tool":"describe_scene","arguments":{}})");
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    const std::string& text = reply->text;
    // The ball is listed at its starting height of 3.00 m although the run is at 0.5 s, when free
    // fall has taken it to about 3 - 9.81·0.5²/2 = 1.77 m. The solution's length is counted in
    // characters: its four Greek letters take eight bytes in UTF-8.
    for (const char* part : {
             ": gravity (0, -9.81) m/s², t = 0.5 s.",
             "\n- Ball (moving): circle r = 0.100 m at (0, 3.00) m, ",
             "\n- Ground (fixed): box ",
             "\nChecks (run_checks runs them):\n- Ball.y: Ball.y at t = 0.500 s",
             "\nVariables:\n- k = 2.50 N/m",
             "\nThe run stops when t >= 2",
             "\nSolution card shown (4 characters).",
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin:\n" << text;
    }
}

TEST(DescribeScene, NamesThePairsTouchingAtTheStartWithTheirFriction) {
    // A crate resting on the floor, a ball in the air, and the crate's pair with a second crate
    // beside it set by hand.
    doc::SceneModel scene = dropped_ball();
    scene.bodies.push_back(world_testing::body("Crate", doc::RectangleShape{1, 1}, 2, 0.5f));
    scene.bodies.push_back(world_testing::body("Box", doc::RectangleShape{1, 1}, 3, 0.5f));
    // With its own friction of 0.5 the box would mix with the ground's 0.3 to √(0.3·0.5) ≈ 0.39;
    // the pair set below takes precedence, and the answer must say so.
    scene.bodies.back().material.friction = 0.5f;
    scene.contact_pairs.push_back(
        {"Ground", "Box", 0.1f, std::nullopt, std::nullopt, std::nullopt});
    Lab lab = installed(scene);
    auto reply = call_assistant(lab, R"({"tool":"describe_scene"})");
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    EXPECT_NE(reply->text.find("\nTouching at the start (the friction the engine uses):\n"
                               "- Ground and Crate: √(μ1·μ2) of their own 0.300 and 0.300; "
                               "set_contact sets the pair\n"
                               "- Ground and Box: set for the pair"),
              std::string::npos)
        << reply->text;
    // The ball starts 3 m up, so it must not open a pair in the touching list.
    EXPECT_EQ(reply->text.find("Ball and"), std::string::npos);
    // Finding the touching pairs must not add to the lab's own run, so its history is as long as
    // that of a lab just installed with the same scene.
    EXPECT_EQ(lab.history().size(), installed(scene).history().size())
        << "the open run is untouched";
}

TEST(DescribeScene, UnderSchoolPhysicsNamesThePointsAndTheTurningBodies) {
    doc::SceneModel scene = dropped_ball();
    scene.bodies.push_back(world_testing::body("Crate", doc::RectangleShape{1, 1}, 2, 1));
    scene.world_settings.school_physics = true;
    Lab lab = installed(scene);
    auto reply = call_assistant(lab, R"({"tool":"describe_scene"})");
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    // The same scene splits in two: the box-shaped crate becomes a material point, while the round
    // ball stays among the bodies that turn. This section replaces the "Physics model:" line of
    // the engine's own model.
    EXPECT_NE(reply->text.find("School physics is on"), std::string::npos);
    EXPECT_NE(reply->text.find("- Material points (do not turn, touch fixed bodies at one "
                               "point): Crate\n"),
              std::string::npos)
        << reply->text;
    EXPECT_NE(reply->text.find("in gears or welded): Ball\n"), std::string::npos);
    EXPECT_EQ(reply->text.find("Physics model:"), std::string::npos);
}

TEST(SetVariable, InstallsTheChangedSceneAsANewStart) {
    Lab lab = installed(dropped_ball());
    // Moves the run off t = 0, so that the zero timestamp below can only come from the new start.
    EXPECT_FALSE(lab.step(30)); // the run has not reached its stop
    auto reply = call_assistant(
        lab, R"({"tool":"set_variable","arguments":{"name":"k","value":4,"unit":"N"}})");
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    EXPECT_TRUE(reply->changed);
    EXPECT_EQ(reply->text, "Variable k = 4.00 N; formulas (forces, motors, meters, stop "
                           "conditions) can use it by name.");
    ASSERT_EQ(lab.scene().variables.size(), 1u);
    ASSERT_NE(lab.shown_snapshot(), nullptr);
    EXPECT_EQ(lab.shown_snapshot()->timestamp, 0);

    // An existing variable keeps its value when only the unit changes.
    reply = call_assistant(lab, R"({"tool":"set_variable","arguments":{"name":"k","unit":"kN"}})");
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    // Still one variable: the second call finds k by name and edits it in place. Leaving out the
    // value is accepted only because k exists; on a scene without it the same omission is refused
    // as a missing 'value'.
    ASSERT_EQ(lab.scene().variables.size(), 1u);
    EXPECT_EQ(lab.scene().variables[0].value, 4);
    EXPECT_EQ(lab.scene().variables[0].unit, "kN");
}

TEST(ReadingTools, AnswerWithoutChangingTheScene) {
    // Built without install on purpose: with no run begun there is no state to read.
    Lab empty(world_testing::scene({}));
    auto state = call_assistant(empty, R"({"tool":"read_state"})");
    ASSERT_TRUE(state.ok()) << state.error().message;
    EXPECT_EQ(state->text, "No state yet.");

    Lab lab = installed(dropped_ball());
    EXPECT_FALSE(lab.step(12)); // the run has not reached its stop
    state = call_assistant(lab, R"({"tool":"read_state"})");
    ASSERT_TRUE(state.ok()) << state.error().message;
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    EXPECT_EQ(state->text.rfind("At t = 0.100 s:\n- Ground: at (0, ", 0), 0u) << state->text;
    // After 12 steps, 0.1 s, free fall gives 3 - 9.81·0.1²/2 ≈ 2.95 m and about -0.98 m/s; the
    // velocity's last digit is left open.
    EXPECT_NE(state->text.find("\n- Ball: at (0, 2.95) m, velocity (0, -0.98"), std::string::npos)
        << state->text;

    auto checks = call_assistant(lab, R"({"tool":"run_checks"})");
    ASSERT_TRUE(checks.ok()) << checks.error().message;
    EXPECT_EQ(checks->text, "The scene has no checks; set_checks writes them.");
    EXPECT_FALSE(checks->changed);
}

TEST(ReadingTools, ReadMetersGivesEachInstrumentItsValueNow) {
    doc::SceneModel scene = dropped_ball();
    doc::MeterModel height;
    height.id = "m1";
    height.target = "Ball";
    height.quantity = "Pos Y";
    height.label = "h";
    // Without a label the meter is listed under its quantity, with the formula in brackets; 2*t at
    // 0.1 s reads 0.200 and carries no unit.
    doc::MeterModel formula;
    formula.id = "m2";
    formula.quantity = "Formula";
    formula.formula = "2*t";
    scene.meters = {height, formula};
    scene.variables.push_back({"v1", "k", 2.5, "N/m"});

    Lab empty(world_testing::scene({}));
    auto none = call_assistant(empty, R"({"tool":"read_meters"})");
    ASSERT_TRUE(none.ok()) << none.error().message;
    EXPECT_EQ(none->text.rfind("The scene has no meters, controls or variables", 0), 0u);

    Lab lab = installed(scene);
    EXPECT_FALSE(lab.step(12)); // the run has not reached its stop
    auto read = call_assistant(lab, R"({"tool":"read_meters"})");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read->text, "At t = 0.100 s:\n"
                          "Meters:\n"
                          "- h (Pos Y of Ball): 2.95 m\n"
                          "- Formula (2*t): 0.200\n"
                          "Variables:\n"
                          "- k = 2.50 N/m");
    EXPECT_FALSE(read->changed);
}

TEST(AssistantTools, TheListedTableIsTheOneCallsAreDecodedWith) {
    std::string text = assistant_tools_json();
    rapidjson::Document json;
    ASSERT_TRUE(doc::parse_json(text, json).ok());
    ASSERT_TRUE(json.IsArray());
    ASSERT_EQ(json.Size(), assistant_tools().size());
    std::set<std::string> names;
    for (const auto& tool : json.GetArray()) {
        const std::string name = tool["name"].GetString();
        SCOPED_TRACE(name);
        // insert reports false for a name already in the set, so a tool listed twice fails here.
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_GT(tool["description"].GetStringLength(), 20u);
        ASSERT_TRUE(tool["inputSchema"].IsObject());
        EXPECT_STREQ(tool["inputSchema"]["type"].GetString(), "object");
        EXPECT_TRUE(tool["inputSchema"]["properties"].IsObject());
        Lab lab(world_testing::scene({}));
        // Every listed tool is called by name with no arguments. It may answer or refuse for its
        // own reasons; only "Unknown tool" would mean that the list and the decoder disagree.
        auto reply = call_assistant(lab, R"({"tool":")" + name + R"("})");
        if (!reply.ok()) {
            EXPECT_EQ(reply.error().message.find("Unknown tool"), std::string::npos);
        }
    }
    EXPECT_TRUE(names.contains("describe_scene"));
}

// Collects the keys a record's reader takes.
struct RecordKeys {
    std::vector<std::string> keys;

    // Takes the same calls as a real reader but ignores the value and notes the key, in the
    // snake_case spelling the schemas use. Required and optional keys are collected alike.
    template <class T>
    void member(std::string_view key, T&) {
        keys.push_back(snake_case(key));
    }

    template <class T>
    void optional(std::string_view key, T&) {
        keys.push_back(snake_case(key));
    }
};

// The keys come from the same describe function the record is read with, so a field added there is
// demanded of the schemas without touching this test. The default record only gives describe
// something to refer to.
template <class Record>
std::vector<std::string> keys_of() {
    RecordKeys io;
    Record record;
    editing::describe(io, record);
    return io.keys;
}

// Every key the body and connection records read is shown to the assistant, in the place the
// tool takes it: a key the schema leaves out is one the assistant never learns to give.
TEST(AssistantTools, SchemasShowEveryKeyOfTheRecordsTheToolsTake) {
    std::string text = assistant_tools_json();
    rapidjson::Document json;
    ASSERT_TRUE(doc::parse_json(text, json).ok());
    // The pointer returned leads into json, which must outlive it; null means that no tool has
    // that name.
    auto properties = [&](std::string_view tool) -> const rapidjson::Value* {
        for (const auto& t : json.GetArray()) {
            if (t["name"].GetString() == tool) {
                return &t["inputSchema"]["properties"];
            }
        }
        return nullptr;
    };
    const rapidjson::Value* add = properties("add_bodies");
    // Must stop the test here, because the table below dereferences add.
    ASSERT_NE(add, nullptr);

    struct Case {
        std::string_view tool;
        const rapidjson::Value* properties;
        std::vector<std::string> keys;
    };

    // add_bodies takes a list, so a body's keys sit under the items of "bodies"; the other two
    // tools take the record's keys directly as arguments.
    const Case cases[] = {
        {"add_bodies", &(*add)["bodies"]["items"]["properties"], keys_of<editing::BodySpec>()},
        {"update_body", properties("update_body"), keys_of<editing::BodySpec>()},
        {"connect", properties("connect"), keys_of<editing::ConnectionSpec>()},
    };
    // The check runs one way: each record key must be in the schema, while a schema may show
    // further properties of its own.
    for (const Case& c : cases) {
        ASSERT_NE(c.properties, nullptr) << c.tool;
        for (const std::string& key : c.keys) {
            EXPECT_TRUE(c.properties->HasMember(key.c_str())) << c.tool << " lacks " << key;
        }
    }
}

} // namespace
} // namespace vt::teaching
