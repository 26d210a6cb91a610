#include "teaching/library/field_templates.h"

#include "core/lab.h"
#include "core/setup_issues.h"
#include "labs/laboratories.h"
#include "teaching/exercise_measure.h"
#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace vt::teaching {
namespace {

// The templates of the fields laboratory: the experiments, Rutherford's and the solved problems.
std::vector<std::size_t> field_templates() {
    std::vector<std::size_t> found;
    auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].laboratory == Laboratory::Fields) {
            found.push_back(i);
        }
    }
    return found;
}

// Greek names with spaces, signs, accents and Greek capitals, so that a formula or a stop
// condition that names a body by its English name, or without brackets, reads nothing.
TranslationTable greek_names() {
    TranslationTable table;
    table.set(R"({"Charge":"Φορτίο","Proton":"Πρωτόνιο","Electron":"Ηλεκτρόνιο",)"
              R"("Fast Proton":"Γρήγορο πρωτόνιο","Slow Proton":"Αργό πρωτόνιο",)"
              R"("Proton at E/B":"Πρωτόνιο με υ = E/B","Neon-20":"Νέο-20","Neon-22":"Νέο-22",)"
              R"("Carbon-12":"Άνθρακας-12","Carbon-13":"Άνθρακας-13","Carbon-14":"Άνθρακας-14",)"
              R"("Alpha 1":"Άλφα 1","Alpha 2":"Άλφα 2","Alpha 3":"Άλφα 3","Alpha 4":"Άλφα 4",)"
              R"("Alpha 5":"Άλφα 5","Gold Nucleus":"Πυρήνας χρυσού","Long Wire":"Μακρύς αγωγός",)"
              R"("Test Wire":"Δοκιμαστικός αγωγός","Wire 1":"Αγωγός 1","Wire 2":"Αγωγός 2",)"
              R"("Wire 3":"Αγωγός 3","Wire 4":"Αγωγός 4","Rod":"Ράβδος","Loop":"Πλαίσιο",)"
              R"("Axle":"Άξονας"})");
    return table;
}

// What each experiment's exercise measures, from its closed form.
const std::map<std::string, double, std::less<>> exercise_answers = {
    {"Charge in a Capacitor", -0.5},                      // ½·(q·V/(d·m))·1²
    {"Charge in a Magnetic Field", 2 * std::numbers::pi}, // 2π·m/(q·B)
    {"Velocity Selector", 1e5},                           // E / B
    {"Mass Spectrometer", 0.09119},                       // 2·m·υ/(q·B'), neon-22
    {"Electron in a Capacitor", 2.748e-3},                // ½·(e·E/m)·(ℓ/υ)²
    {"Proton in a Magnetic Field", 4.176e-2},             // 2·m·υ/(q·B)
    {"Carbon Isotopes", 5.805e-2},                        // 2·m·υ/(q·B), carbon-14
    {"Rutherford Scattering", -4.550e-14},                // k·2e·79e / 5 MeV, left of the nucleus
    {"Field of a Straight Wire", 0.02},                   // μ₀·I₁·I₂/(2π·r·m)
    {"Parallel Currents", 1},                             // μ₀·I²/(2π·d·m)
    {"Rod Falling on Rails", 1.962},                      // m·g·R/(B²·L²)
    {"Rod Turning in a Magnetic Field", 1.5708},          // ½·B·ω·L²
    {"Rod Pushed on Rails", 0.5},                         // B·L·F·R/(B²·L²)
    {"Loop Through a Magnetic Field", 0.75},              // B·a·υ
};

// Runs a lab on as a class would, until it stops or `time_units` of the scene's own time have
// passed.
void run_on(Lab& lab, double time_units) {
    const auto& scale = lab.scene().world_settings.unit_scale;
    const double until = time_units * (scale ? scale->time : 1.0);
    while (lab.snapshot()->timestamp < until && !lab.step(1)) {
    }
}

// Every field template, in English and with Greek body names: its solution checks pass in the
// hidden run, it starts without setup issues, it reaches its stop condition when it has one,
// and its exercise measures the closed form's answer on the body it names.
TEST(FieldTemplates, ChecksAndExercisesGiveTheClosedForms) {
    const TranslationTable english;
    const TranslationTable greek = greek_names();
    const auto indices = field_templates();
    ASSERT_EQ(indices.size(), 18u);
    for (std::size_t index : indices) {
        for (const TranslationTable* table : {&english, &greek}) {
            const std::string name(scene_templates()[index].name);
            SCOPED_TRACE(name + (table == &greek ? " (Greek)" : ""));
            auto built = build_template(static_cast<std::int64_t>(index), *table);
            ASSERT_TRUE(built.ok()) << built.error().message;
            const doc::SceneModel& scene = built->scene;
            ASSERT_FALSE(scene.checks.empty());

            auto run = run_checks(scene);
            ASSERT_TRUE(run.ok()) << run.error().message;
            for (std::size_t i = 0; i < run->rows.size(); ++i) {
                const doc::SceneCheck& check = scene.checks[i];
                const doc::SceneCheckResult& row = run->rows[i];
                EXPECT_TRUE(row.passed && !row.after)
                    << *check.label << ": " << check.formula << " at " << row.time << " s gave "
                    << row.measured.value_or(NAN) << ", expected " << check.expected;
            }

            Lab lab(doc::SceneModel{});
            labs::attach_laboratories(lab);
            doc::SceneModel copy = scene;
            ASSERT_TRUE(lab.install(std::move(copy), built->graph).ok());
            EXPECT_EQ(describe_setup_issues(lab), "[]");
            bool stopped = false;
            for (int frame = 0; frame < 1200 && !stopped; ++frame) {
                stopped = lab.step(1);
            }
            EXPECT_EQ(stopped, scene.world_settings.stop_condition.has_value());
            if (!stopped) {
                // Long enough for a full turn, or for the last alpha particle to come back.
                run_on(lab, name == "Rutherford Scattering" ? 110 : 14);
            }

            // The motion does not depend on the language: its measurement is read once.
            auto answer = exercise_answers.find(name);
            if (table == &greek || answer == exercise_answers.end()) {
                continue;
            }
            ASSERT_TRUE(scene.exercise);
            const double measured = measure_exercise(lab, *scene.exercise);
            EXPECT_NEAR(measured, answer->second, 0.015 * std::fabs(answer->second));
        }
    }
}

// What the measured question of each field worksheet measures, from its worked solution.
const std::map<std::string, double, std::less<>> measured_answers = {
    {"A Charge in a Capacitor", -0.5},            // ½·a·t², towards the − plate
    {"Accelerated by a Voltage", 4.377e5},        // √(2·e·V / m)
    {"Deflecting an Electron Beam", 1.563e-3},    // ½·(e/m)·E·(ℓ/υ₀)²
    {"Charge Circling in a Magnetic Field", 2e6}, // the field does no work
    {"Rod Pulled on Rails", 2},                   // F·R / (B²·L²)
};

// The field lesson and problems, with Greek body names: each opens on its template's scene
// with its steps, and every measured question points at a body of that scene and, after the
// run a class would make, measures the worked solution's answer.
TEST(FieldTemplates, WorksheetsMeasureTheirSolutions) {
    auto sheets = worksheets();
    int found = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        auto answer = measured_answers.find(sheets[i].title);
        if (answer == measured_answers.end()) {
            continue;
        }
        ++found;
        SCOPED_TRACE(std::string(sheets[i].title));
        auto built = build_worksheet(static_cast<std::int64_t>(i), greek_names());
        ASSERT_TRUE(built.ok()) << built.error().message;
        ASSERT_TRUE(built->scene.lesson);
        EXPECT_GE(built->scene.lesson->steps.size(), 5u);
        Lab lab(doc::SceneModel{});
        labs::attach_laboratories(lab);
        doc::SceneModel copy = built->scene;
        ASSERT_TRUE(lab.install(std::move(copy), built->graph).ok());
        // A turn and a half of the circling proton; the others stop before.
        run_on(lab, 14);
        int measured = 0;
        for (const doc::LessonStep& step : built->scene.lesson->steps) {
            if (!step.question || !std::holds_alternative<doc::MeasuredQuestion>(*step.question)) {
                continue;
            }
            const doc::Exercise& e = std::get<doc::MeasuredQuestion>(*step.question).exercise;
            ASSERT_TRUE(e.body_id && lab.body_index(*e.body_id)) << e.question;
            EXPECT_NEAR(measure_exercise(lab, e), answer->second, 0.01 * std::fabs(answer->second))
                << e.question;
            ++measured;
        }
        EXPECT_EQ(measured, 1);
    }
    EXPECT_EQ(found, 5);
}

} // namespace
} // namespace vt::teaching
