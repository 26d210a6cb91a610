#include "teaching/library/circuit_templates.h"

#include "core/lab.h"
#include "labs/laboratories.h"
#include "teaching/exercise_measure.h"
#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vt::teaching {
namespace {

// The circuit templates: the experiments and the solved problems.
std::vector<std::size_t> circuit_templates() {
    std::vector<std::size_t> found;
    auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].laboratory == Laboratory::Circuits) {
            found.push_back(i);
        }
    }
    return found;
}

// Greek part names with spaces, accents and Greek capitals, so that a formula that names a part
// by its English name, or without brackets, reads nothing.
TranslationTable greek_names() {
    TranslationTable table;
    table.set(R"({"Battery":"Μπαταρία","Resistor":"Αντιστάτης","Ammeter":"Αμπερόμετρο",)"
              R"("Voltmeter":"Βολτόμετρο","Bulb 1":"Λαμπτήρας 1","Bulb 2":"Λαμπτήρας 2",)"
              R"("Bulb 3":"Λαμπτήρας 3","Bulb 4":"Λαμπτήρας 4","Switch":"Διακόπτης",)"
              R"("Capacitor":"Πυκνωτής","Coil":"Πηνίο","Diode 1":"Δίοδος 1","Diode 2":"Δίοδος 2",)"
              R"("Diode":"Δίοδος","AC Source":"Πηγή AC","Load":"Φορτίο",)"
              R"("Lamp A1":"Λάμπα Α1","Lamp B1":"Λάμπα Β1","Lamp A2":"Λάμπα Α2",)"
              R"("Lamp B2":"Λάμπα Β2","Wire":"Αγωγός"})");
    return table;
}

// What each experiment's exercise measures, from its closed form.
const std::map<std::string, double, std::less<>> exercise_answers = {
    {"Ohm's Law", 0.6},                         // 6 V / 10 Ω
    {"Bulbs in Series and in Parallel", 0.75},  // 3 V · 0.25 A
    {"Voltage Divider", 3},                     // 9 V · 10 / 30
    {"Charging a Capacitor", 3.793},            // 6·(1 − e⁻¹)
    {"Diodes and LEDs", 0.0190},                // 4.2 V / 221 Ω
    {"A Coil Delays the Current", 0.316},       // 0.5·(1 − e⁻¹)
    {"LC Oscillation", 1.987},                  // 2π·√(10 · 0.01)
    {"RLC Resonance", 0.6},                     // 6 V / 10 Ω at resonance
    {"Alternating Current in a Resistor", 0.6}, // 6 V / 10 Ω
    {"Half-Wave Rectifier", 5.25},              // (6 − 0.7)·100 / 101
    {"AC to DC: Bridge Rectifier", 4.51},       // (6 − 1.4)·100 / 102
};

// Every circuit template, in English and with Greek part names: its solution checks pass in the
// hidden run, and its exercise measures the closed form's answer on the part it names.
TEST(CircuitTemplates, ChecksAndExercisesGiveTheClosedForms) {
    const TranslationTable english;
    const TranslationTable greek = greek_names();
    for (std::size_t index : circuit_templates()) {
        for (const TranslationTable* table : {&english, &greek}) {
            const std::string name(scene_templates()[index].name);
            SCOPED_TRACE(name + (table == &greek ? " (Greek)" : ""));
            auto built = build_template(static_cast<std::int64_t>(index), *table);
            ASSERT_TRUE(built.ok()) << built.error().message;
            const doc::SceneModel& scene = built->scene;
            ASSERT_FALSE(scene.circuit.empty());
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

            auto answer = exercise_answers.find(name);
            if (answer == exercise_answers.end()) {
                continue;
            }
            ASSERT_TRUE(scene.exercise);
            Lab lab(doc::SceneModel{});
            labs::attach_laboratories(lab);
            doc::SceneModel copy = scene;
            ASSERT_TRUE(lab.install(std::move(copy), built->graph).ok());
            while (lab.snapshot()->timestamp < 8) {
                lab.step(60);
            }
            const double measured = measure_exercise(lab, *scene.exercise);
            EXPECT_NEAR(measured, answer->second, 0.02 * answer->second);
        }
    }
}

using Key = std::pair<long, long>;

// A point of the canvas as the solver joins ends: to the millimetre.
Key key_of(doc::Vector2 p) {
    return {std::lround(p.x * 1000.0), std::lround(p.y * 1000.0)};
}

// Drawn as on the board: every part runs straight across or up, no two parts lie on top of each
// other, and every end meets another part, so that no wire was left hanging by a typing slip.
TEST(CircuitTemplates, AreDrawnAsClosedRectangularCircuits) {
    for (std::size_t index : circuit_templates()) {
        SCOPED_TRACE(std::string(scene_templates()[index].name));
        auto built = build_template(static_cast<std::int64_t>(index), TranslationTable());
        ASSERT_TRUE(built.ok());
        const auto& parts = built->scene.circuit;
        std::map<Key, int> ends;
        for (const doc::CircuitComponent& part : parts) {
            const Key a = key_of(part.a);
            const Key b = key_of(part.b);
            EXPECT_NE(a, b) << part.name;
            EXPECT_TRUE(a.first == b.first || a.second == b.second)
                << part.name << " is drawn at a slant";
            ++ends[a];
            ++ends[b];
        }
        for (const auto& [at, count] : ends) {
            EXPECT_GE(count, 2) << "an end at (" << at.first << ", " << at.second
                                << ") mm meets nothing";
        }
        // Two parts on one line overlap when their spans share more than a point.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const Key a1 = key_of(parts[i].a), b1 = key_of(parts[i].b);
                const Key a2 = key_of(parts[j].a), b2 = key_of(parts[j].b);
                auto overlap = [](long p1, long q1, long p2, long q2) {
                    return std::min(std::max(p1, q1), std::max(p2, q2)) >
                           std::max(std::min(p1, q1), std::min(p2, q2));
                };
                const bool same_x =
                    a1.first == b1.first && a2.first == b2.first && a1.first == a2.first;
                const bool same_y =
                    a1.second == b1.second && a2.second == b2.second && a1.second == a2.second;
                EXPECT_FALSE((same_x && overlap(a1.second, b1.second, a2.second, b2.second)) ||
                             (same_y && overlap(a1.first, b1.first, a2.first, b2.first)))
                    << parts[i].name << " and " << parts[j].name << " overlap";
            }
        }
    }
}

// The circuit lessons' measured questions point at the parts of their scene and measure a number.
TEST(CircuitTemplates, LessonsMeasureTheirParts) {
    auto sheets = worksheets();
    int lessons = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        auto templates = scene_templates();
        const bool circuit = std::any_of(templates.begin(), templates.end(), [&](const auto& t) {
            return t.name == sheets[i].template_name && t.laboratory == Laboratory::Circuits;
        });
        if (!circuit) {
            continue;
        }
        ++lessons;
        SCOPED_TRACE(std::string(sheets[i].title));
        auto built = build_worksheet(static_cast<std::int64_t>(i), greek_names());
        ASSERT_TRUE(built.ok()) << built.error().message;
        Lab lab(doc::SceneModel{});
        labs::attach_laboratories(lab);
        doc::SceneModel copy = built->scene;
        ASSERT_TRUE(lab.install(std::move(copy), built->graph).ok());
        while (lab.snapshot()->timestamp < 6) {
            lab.step(60);
        }
        for (const doc::LessonStep& step : built->scene.lesson->steps) {
            if (step.question && std::holds_alternative<doc::MeasuredQuestion>(*step.question)) {
                const doc::Exercise& e = std::get<doc::MeasuredQuestion>(*step.question).exercise;
                ASSERT_TRUE(e.body_id) << e.question;
                EXPECT_TRUE(std::isfinite(measure_exercise(lab, e))) << e.question;
            }
        }
    }
    EXPECT_EQ(lessons, 7);
}

} // namespace
} // namespace vt::teaching
