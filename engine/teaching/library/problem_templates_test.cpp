/*
 * Builds the listed mechanics problems and runs them, to prove that the printed answers agree with
 * the simulation and that the worksheets open. The first test goes from template index to built
 * scene, to the hidden run of its checks, and then to a live Lab that is stepped until it stops.
 * The second goes through the worksheet list instead and looks only at the lesson steps. Both also
 * demand that they found something to test, so an empty list cannot pass unnoticed.
 */
#include "teaching/library/problem_templates.h"

#include "core/lab.h"
#include "core/setup_issues.h"
#include "labs/laboratories.h"
#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vt::teaching {
namespace {

// The solved problems that are built, by index.
std::vector<std::size_t> built_problems() {
    std::vector<std::size_t> found;
    auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The positions kept are those of the full list, not renumbered, because build_template
        // takes them: if only entries 3 and 5 match, the result is {3, 5}. Entries without content
        // are passed over.
        if (list[i].topic.starts_with("Problems: ") && list[i].content) {
            found.push_back(i);
        }
    }
    return found;
}

// Greek names with spaces and Greek letters, so that formulas must bracket them.
TranslationTable greek_names() {
    TranslationTable table;
    // The adjacent raw strings join into a single JSON object, so the comma that ends a piece is
    // part of the JSON. Keys must match the English body names exactly.
    table.set(R"({"Puck":"Δίσκος","Load":"Φορτίο","Crate":"Κιβώτιο","Seat":"Κάθισμα",)"
              R"("Sphere A":"Σφαίρα Α","Sphere B":"Σφαίρα Β","Cart":"Αμαξίδιο","Car":"Αυτοκίνητο",)"
              R"("Car A":"Αυτοκίνητο Α","Car B":"Αυτοκίνητο Β","Ball":"Μπάλα","Block":"Κουτί",)"
              R"("Weight":"Βαρίδι","Lamp":"Λάμπα","Bullet":"Βλήμα","Light Ball":"Ελαφριά μπάλα",)"
              R"("Heavy Ball":"Βαριά μπάλα","Cart A":"Αμαξίδιο Α","Cart B":"Αμαξίδιο Β"})");
    return table;
}

// Every solved problem, in English and with Greek body names: its worked solution's checks pass
// in the hidden run, it starts without setup issues, and its run reaches its stop condition
// within 20 s when it has one.
TEST(ProblemTemplates, ChecksPassInBothLanguages) {
    const TranslationTable english;
    const TranslationTable greek = greek_names();
    const auto indices = built_problems();
    ASSERT_FALSE(indices.empty());
    for (std::size_t index : indices) {
        for (const TranslationTable* table : {&english, &greek}) {
            const std::string name(scene_templates()[index].name);
            SCOPED_TRACE(name + (table == &greek ? " (Greek)" : ""));
            auto built = build_template(static_cast<std::int64_t>(index), *table);
            ASSERT_TRUE(built.ok()) << built.error().message;
            // A reference into built, which has to outlive it; both last for one turn of the loop.
            const doc::SceneModel& scene = built->scene;
            ASSERT_TRUE(scene.problem && scene.solution);
            ASSERT_FALSE(scene.checks.empty());

            auto run = run_checks(scene);
            ASSERT_TRUE(run.ok()) << run.error().message;
            // Rows and checks are paired by index below, so their counts must agree first.
            ASSERT_EQ(run->rows.size(), scene.checks.size());
            for (std::size_t i = 0; i < run->rows.size(); ++i) {
                const doc::SceneCheck& check = scene.checks[i];
                const doc::SceneCheckResult& row = run->rows[i];
                // A row reported as after the end fails even if its value matches. A missing
                // measurement prints as NaN.
                EXPECT_TRUE(row.passed && !row.after)
                    << *check.label << ": " << check.formula << " at " << row.time << " s gave "
                    << row.measured.value_or(NAN) << ", expected " << check.expected
                    << (row.after ? " (after the end)" : "");
            }

            Lab lab(doc::SceneModel{});
            labs::attach_laboratories(lab);
            // install consumes the model it is given, so it gets a copy and the built scene stays
            // whole for the stop condition test below.
            doc::SceneModel copy = scene;
            ASSERT_TRUE(lab.install(std::move(copy), built->graph).ok());
            // Asked before the first step, so it describes the starting state; "[]" is an empty
            // list of issues.
            EXPECT_EQ(describe_setup_issues(lab), "[]");
            if (scene.world_settings.stop_condition) {
                bool stopped = false;
                // 2400 steps over the 20 s limit make 1/120 s a step. The loop ends early once
                // step reports the stop.
                for (int frame = 0; frame < 2400 && !stopped; ++frame) {
                    stopped = lab.step(1);
                }
                EXPECT_TRUE(stopped);
            }
        }
    }
}

// Each solved problem's worksheet opens on its own scene, with steps that name its bodies.
TEST(ProblemTemplates, WorksheetsOpenWithTheirSteps) {
    auto sheets = worksheets();
    int opened = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The list may hold other worksheets too; only those with both a problem and steps count
        // here.
        if (!sheets[i].problem || !sheets[i].steps) {
            continue;
        }
        SCOPED_TRACE(std::string(sheets[i].title));
        auto built = build_worksheet(static_cast<std::int64_t>(i), TranslationTable());
        ASSERT_TRUE(built.ok()) << built.error().message;
        ASSERT_TRUE(built->scene.lesson);
        EXPECT_GE(built->scene.lesson->steps.size(), 4u);
        for (const doc::LessonStep& step : built->scene.lesson->steps) {
            // The question is optional, so it is tested before its variant is read.
            if (step.question && std::holds_alternative<doc::MeasuredQuestion>(*step.question)) {
                EXPECT_TRUE(std::get<doc::MeasuredQuestion>(*step.question).exercise.body_id);
            }
        }
        ++opened;
    }
    EXPECT_GT(opened, 0);
}

} // namespace
} // namespace vt::teaching
