/*
 * Checks the library end to end: the two lists, their JSON, the refusals, the translation of a
 * finished scene, the lessons of worksheets, and a run of each template that has content. The
 * first tests pin sizes and positions; later ones rely on index 0 being the ball drop and
 * worksheet 0 its free-fall lesson. The language tests build scenes with an empty table for
 * English and a small Greek one, which is enough to switch guides and body names. The last test
 * installs scenes in a Lab and steps them, so builders, laboratories and stop conditions are
 * exercised together.
 */
#include "teaching/library/library.h"

#include "core/lab.h"
#include "core/setup_issues.h"
#include "document/json_codec.h"
#include "labs/laboratories.h"
#include "teaching/exercise_measure.h"
#include "teaching/library/template_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace vt::teaching {
namespace {

// EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns a document. After a failed parse the caller still receives a document.
rapidjson::Document parsed(std::string text) {
    rapidjson::Document document;
    EXPECT_TRUE(doc::parse_json(text, document).ok()) << text;
    return document;
}

TEST(TemplateList, HoldsEveryTemplateInOrder) {
    auto list = scene_templates();
    ASSERT_EQ(list.size(), 156u);
    EXPECT_EQ(list[0].name, "Ball Drop");
    EXPECT_EQ(list[0].topic, "Motion");
    EXPECT_EQ(list[119].name, "AC to DC: Bridge Rectifier");
    EXPECT_EQ(list[120].name, "Puck Gliding on Ice");
    EXPECT_EQ(list[120].topic, "Problems: Gymnasium");
    EXPECT_EQ(list[155].name, "Third Harmonic on a String");
    EXPECT_EQ(list[155].topic, "Problems: Lyceum Year 3");

    std::set<std::string_view> names;
    for (const SceneTemplate& t : list) {
        // insert reports false in second when the name is already in the set. Names must be unique
        // because worksheets look their templates up by name.
        EXPECT_TRUE(names.insert(t.name).second) << "twice: " << t.name;
    }
    // Nine solved problems for each school year, in the worksheets' order.
    const char* years[] = {"Problems: Gymnasium", "Problems: Lyceum Year 1",
                           "Problems: Lyceum Year 2", "Problems: Lyceum Year 3"};
    // Integer division maps the 36 entries to four years: 120 to 128 give 0, and 155 gives 35 / 9
    // = 3. The worksheets of the problems begin at 29, so template 120 pairs with 120 - 91 = 29
    // and template 155 with 64.
    for (std::size_t i = 120; i < 156; ++i) {
        EXPECT_EQ(list[i].topic, years[(i - 120) / 9]) << list[i].name;
        EXPECT_EQ(worksheets()[i - 91].template_name, list[i].name);
    }
}

TEST(WorksheetList, EveryWorksheetStartsFromATemplate) {
    auto sheets = worksheets();
    ASSERT_EQ(sheets.size(), 65u);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE(sheets[i].title);
        // Indexes 0 to 28 must be plain worksheets and 29 to 64 solved problems; the offset 91 in
        // the test above rests on this split.
        EXPECT_EQ(sheets[i].problem, i >= 29);
        auto t = scene_templates();
        EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const SceneTemplate& e) {
            return e.name == sheets[i].template_name;
        }));
    }
    EXPECT_EQ(sheets[51].title, "Off the Edge of a Roof");
    EXPECT_EQ(sheets[51].template_name, "Ball Off a Shed Roof");
}

TEST(LibraryLists, WriteTheEntriesAsThePageReadsThem) {
    const std::string templates = templates_json();
    auto list = parsed(templates);
    ASSERT_TRUE(list.IsArray());
    ASSERT_EQ(list.Size(), 156u);
    EXPECT_TRUE(templates.starts_with(R"([{"index":0,"name":"Ball Drop","topic":"Motion"},)"));
    EXPECT_TRUE(templates.ends_with(
        R"({"index":155,"name":"Third Harmonic on a String","topic":"Problems: Lyceum Year 3"}])"));

    const std::string sheets = worksheets_json();
    ASSERT_EQ(parsed(sheets).Size(), 65u);
    // The delimiter x is needed in the first literal because its text holds a closing parenthesis
    // followed by a quote, after "Science", which would end a plain raw string. The excerpt spans
    // indexes 28 and 29, where the problem flag changes.
    EXPECT_NE(
        sheets.find(R"x({"chapter":"Collisions and Doppler","grade":"Lyceum, Year 3 (Science)",)x"
                    R"("index":28,"problem":false,"template":"Collision",)"
                    R"("title":"Elastic Collision"},)"
                    R"({"chapter":"Ch. 2 Motion","grade":"Gymnasium, Year 2","index":29,)"
                    R"("problem":true,"template":"Puck Gliding on Ice",)"
                    R"("title":"Puck Gliding on Ice"})"),
        std::string::npos);
}

TEST(BuildTemplate, RefusesWhatItCannotBuild) {
    struct Case {
        std::int64_t index;
        ErrorCode code;
        const char* message;
    };

    // These are the values just outside each end of the valid range. The messages name the last
    // valid index, not the count.
    const Case cases[] = {
        {-1, ErrorCode::Invalid, "Template index -1 is out of range (0 to 155)."},
        {156, ErrorCode::Invalid, "Template index 156 is out of range (0 to 155)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto built = build_template(c.index, TranslationTable());
        ASSERT_FALSE(built.ok());
        EXPECT_EQ(built.error().code, c.code);
        EXPECT_EQ(built.error().message, c.message);
    }
    auto sheet = build_worksheet(65, TranslationTable());
    ASSERT_FALSE(sheet.ok());
    EXPECT_EQ(sheet.error().message, "Worksheet index 65 is out of range (0 to 64).");
}

// The library refuses an experiment only for a laboratory the engine has not got: every template
// and worksheet of a built laboratory opens.
TEST(BuildTemplate, OpensEveryExperimentOfABuiltLaboratory) {
    const auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].name);
        auto built = build_template(static_cast<std::int64_t>(i), TranslationTable());
        if (laboratory_built(list[i].laboratory)) {
            // The streamed message is evaluated only when the expectation fails, so error() is not
            // called on a scene that was built.
            EXPECT_TRUE(built.ok()) << built.error().message;
        } else {
            // This has to be ASSERT: the next line reads an error that is there only if the build
            // failed.
            ASSERT_FALSE(built.ok());
            EXPECT_EQ(built.error().message, not_built_message(list[i].laboratory));
        }
    }
    const auto sheets = worksheets();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE(sheets[i].title);
        const auto from = std::find_if(list.begin(), list.end(), [&](const SceneTemplate& t) {
            return t.name == sheets[i].template_name;
        });
        ASSERT_NE(from, list.end());
        auto built = build_worksheet(static_cast<std::int64_t>(i), TranslationTable());
        // A worksheet must open exactly when its template's laboratory is built, so one left
        // without steps in a built laboratory fails here.
        EXPECT_EQ(built.ok(), laboratory_built(from->laboratory));
    }
}

// Returns a pointer into the scene's own bodies, valid only as long as that scene lives unchanged,
// or null when no body has the name.
const doc::BodyModel* body_named(const doc::SceneModel& scene, std::string_view name) {
    for (const doc::BodyModel& b : scene.bodies) {
        if (b.name == name) {
            return &b;
        }
    }
    return nullptr;
}

TEST(BuildTemplate, FinishesTheSceneInTheLanguageSet) {
    auto english = build_template(0, TranslationTable());
    ASSERT_TRUE(english.ok()) << english.error().message;
    const doc::SceneModel& en = english->scene;
    EXPECT_EQ(en.metadata.title, "Ball Drop");
    ASSERT_NE(body_named(en, "Ball"), nullptr);
    EXPECT_TRUE(en.problem->starts_with("### What we will see\n"));
    EXPECT_EQ(en.problem_kind, doc::ProblemKind::About);
    EXPECT_EQ(*en.world_settings.stop_condition,
              "max((Ball.vy > 0) * (Ball.y > 1), (Ball.y < 0.6) * (abs(Ball.vy) < 0.2)) > 0.5");
    ASSERT_TRUE(english->graph);
    EXPECT_EQ(english->graph->x, "Time");

    TranslationTable greek;
    // Two entries are enough: a table that is not empty selects the Greek guide, while these two
    // supply the title and the body name that the stop condition must carry.
    greek.set(R"({"Ball Drop":"Πτώση μπάλας","Ball":"Μπάλα"})");
    auto built = build_template(0, greek);
    ASSERT_TRUE(built.ok());
    const doc::SceneModel& el = built->scene;
    EXPECT_EQ(el.metadata.title, "Πτώση μπάλας");
    const doc::BodyModel* ball = body_named(el, "Μπάλα");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(el.problem->starts_with("### Τι θα δούμε\n"));
    EXPECT_EQ(*el.world_settings.stop_condition,
              "max((Μπάλα.vy > 0) * (Μπάλα.y > 1), (Μπάλα.y < 0.6) * (abs(Μπάλα.vy) < 0.2)) > 0.5");
    // The graph refers to the ball by id, so translating the name must not break the link.
    EXPECT_EQ(built->graph->series.at(0).body, ball->id);
}

TEST(BuildWorksheet, GivesTheTemplatesSceneWithItsLesson) {
    TranslationTable greek;
    // The table leaves out "Ball Drop", so the scene's title is expected in English in both passes
    // while the lesson's title is translated.
    greek.set(R"({"Free Fall":"Ελεύθερη πτώση","Ball":"Μπάλα"})");
    TranslationTable english;
    for (const TranslationTable* table : {&english, &greek}) {
        auto built = build_worksheet(0, *table);
        ASSERT_TRUE(built.ok()) << built.error().message;
        const doc::SceneModel& scene = built->scene;
        EXPECT_EQ(scene.metadata.title, "Ball Drop");
        ASSERT_TRUE(scene.lesson);
        EXPECT_EQ(scene.lesson->title, table == &english ? "Free Fall" : "Ελεύθερη πτώση");
        ASSERT_GE(scene.lesson->steps.size(), 3u);
        // A measured question points at the very ball of this scene.
        const doc::BodyModel* ball = body_named(scene, table == &english ? "Ball" : "Μπάλα");
        ASSERT_NE(ball, nullptr);
        // Without this flag the loop would pass on a lesson that holds no measured question at
        // all.
        bool measured = false;
        for (const doc::LessonStep& step : scene.lesson->steps) {
            if (step.question && std::holds_alternative<doc::MeasuredQuestion>(*step.question)) {
                measured = true;
                EXPECT_EQ(std::get<doc::MeasuredQuestion>(*step.question).exercise.body_id,
                          ball->id);
            }
        }
        EXPECT_TRUE(measured);
    }
}

// The Markdown headings of a guide, in order.
std::vector<std::string> headings(std::string_view guide) {
    std::vector<std::string> found;
    std::size_t at = 0;
    // Each search resumes at the end of the heading just found. A heading on the last line has no
    // newline, so end is npos: substr clips to the end of the text, and the next find from npos
    // returns npos and ends the loop.
    while ((at = guide.find("### ", at)) != std::string_view::npos) {
        std::size_t end = guide.find('\n', at);
        found.emplace_back(guide.substr(at, end - at));
        at = end;
    }
    return found;
}

// Every built template, in both languages: it opens, runs 10 s (of its time units) with finite
// values, reaches its stop condition when it has one, and its exercise measures a number.
TEST(BuiltTemplates, OpenRunAndMeasure) {
    TranslationTable greek;
    greek.set(R"({"Ball":"Μπάλα","Projectile":"Βλήμα","Dropped":"Αφημένη","Thrown":"Ριγμένη",)"
              R"("Balloon":"Μπαλόνι","Stone":"Πέτρα"})");
    const std::vector<std::string> en_headings = {"### What we will see", "### Look for",
                                                  "### Try this", "### In everyday life"};
    const std::vector<std::string> el_headings = {"### Τι θα δούμε", "### Τι να προσέξουμε",
                                                  "### Δοκίμασε", "### Στην καθημερινή ζωή"};
    int built_count = 0;
    for (std::size_t i = 0; i < scene_templates().size(); ++i) {
        const SceneTemplate& entry = scene_templates()[i];
        if (!entry.content) {
            continue;
        }
        ++built_count;
        TranslationTable english;
        for (const TranslationTable* table : {&english, &greek}) {
            const TranslationTable& t = *table;
            SCOPED_TRACE(std::string(entry.name) + (table == &greek ? " (Greek)" : ""));
            auto built = build_template(static_cast<std::int64_t>(i), t);
            ASSERT_TRUE(built.ok()) << built.error().message;
            // A solved problem shows its statement; every other scene its guide.
            if (built->scene.problem_kind == doc::ProblemKind::About) {
                EXPECT_EQ(headings(*built->scene.problem),
                          table == &greek ? el_headings : en_headings);
            } else {
                EXPECT_TRUE(entry.topic.starts_with("Problems: ")) << entry.topic;
                EXPECT_TRUE(built->scene.solution.has_value());
            }

            Lab lab(doc::SceneModel{});
            labs::attach_laboratories(lab);
            // The scene is moved into install, so a copy is given; the original is still read
            // below for the stop condition, the exercise and the time scale.
            doc::SceneModel scene = built->scene;
            ASSERT_TRUE(lab.install(std::move(scene), built->graph).ok());
            EXPECT_EQ(describe_setup_issues(lab), "[]");
            bool stopped = false;
            // Takes up to 1200 single steps and leaves early at the step that reports a stop. The
            // expectation that follows works both ways: a scene without a stop condition must not
            // report one.
            for (int frame = 0; frame < 1200 && !stopped; ++frame) {
                stopped = lab.step(1);
            }
            const bool has_stop = built->scene.world_settings.stop_condition.has_value();
            EXPECT_EQ(stopped, has_stop) << "stopped at " << lab.snapshot()->timestamp;
            if (built->scene.exercise) {
                double measured = measure_exercise(lab, *built->scene.exercise);
                EXPECT_TRUE(std::isfinite(measured)) << measured;
            }
            // 10 s, or ten of the scene's time units for a proton's or a planet's scene.
            const auto& scale = built->scene.world_settings.unit_scale;
            const double run_for = 10 * (scale ? scale->time : 1.0);
            // Time goes on in batches of 60 steps, so the run may end somewhat past run_for. For a
            // scene whose time unit is 3600 s it lasts at least 36000 s.
            while (lab.snapshot()->timestamp < run_for) {
                lab.step(60);
            }
            // A simulation that diverged shows up as NaN or infinity in a position or a velocity,
            // so every body is looked at.
            for (const BodySnapshot& b : lab.snapshot()->bodies) {
                EXPECT_TRUE(std::isfinite(b.transform.position.x) &&
                            std::isfinite(b.transform.position.y) && std::isfinite(b.velocity.x) &&
                            std::isfinite(b.velocity.y));
            }
        }
    }
    // Guards against a pass in which the loop skipped nearly every entry for lack of content.
    EXPECT_GE(built_count, 6);
}

} // namespace
} // namespace vt::teaching
