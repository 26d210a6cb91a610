#include "teaching/library/liquid_templates.h"

#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace vt::teaching {
namespace {

std::vector<std::size_t> fluid_templates() {
    std::vector<std::size_t> found;
    auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].laboratory == Laboratory::Fluids) {
            found.push_back(i);
        }
    }
    return found;
}

// Greek names with accents and spaces for the bodies and liquids the checks read, so that a
// formula that names them in English, or without brackets, reads nothing.
TranslationTable greek_names() {
    TranslationTable table;
    table.set(R"({"Block":"Κύβος","Water":"Νερό","Left water":"Νερό αριστερά",)"
              R"("Right water":"Νερό δεξιά","Honey":"Μέλι","Jelly":"Ζελέ","Sand":"Άμμος",)"
              R"("Tap":"Βρύση","Cork":"Φελλός","Wood":"Ξύλο","Ice":"Πάγος",)"
              R"("Plastic":"Πλαστικό","Stone":"Πέτρα","Plank":"Σανίδα"})");
    return table;
}

// Every fluid experiment and the floating plank, in English and with Greek names: each builds,
// runs hidden, and its checks (Archimedes, floating depths, connected vessels, Torricelli, the
// tap's volume, what floats, honey and sand) pass. The time each run takes is printed: the
// particle scenes are kept small enough to check in a few seconds.
TEST(LiquidTemplates, ChecksPassInBothLanguages) {
    const TranslationTable english;
    const TranslationTable greek = greek_names();
    ASSERT_EQ(fluid_templates().size(), 9u);
    for (std::size_t index : fluid_templates()) {
        for (const TranslationTable* table : {&english, &greek}) {
            const std::string name(scene_templates()[index].name);
            SCOPED_TRACE(name + (table == &greek ? " (Greek)" : ""));
            auto built = build_template(static_cast<std::int64_t>(index), *table);
            ASSERT_TRUE(built.ok()) << built.error().message;
            const doc::SceneModel& scene = built->scene;
            ASSERT_FALSE(scene.checks.empty());
            EXPECT_TRUE(!scene.liquids.empty() || !scene.field_regions.empty());

            const auto start = std::chrono::steady_clock::now();
            auto run = run_checks(scene);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf("%-32s %s checks in %.2f s\n", name.c_str(), table == &greek ? "el" : "en",
                        took.count());
            ASSERT_TRUE(run.ok()) << run.error().message;
            ASSERT_EQ(run->rows.size(), scene.checks.size());
            for (std::size_t i = 0; i < run->rows.size(); ++i) {
                const doc::SceneCheck& check = scene.checks[i];
                const doc::SceneCheckResult& row = run->rows[i];
                EXPECT_TRUE(row.passed && !row.after)
                    << *check.label << ": " << check.formula << " at " << row.time << " s gave "
                    << row.measured.value_or(NAN) << ", expected " << check.expected;
            }
        }
    }
}

const doc::BodyModel& body_named(const doc::SceneModel& scene, std::string_view name) {
    for (const doc::BodyModel& b : scene.bodies) {
        if (b.name == name) {
            return b;
        }
    }
    ADD_FAILURE() << "no body " << name;
    return scene.bodies.front();
}

double area_of(const doc::BodyModel& b) {
    const auto& r = std::get<doc::RectangleShape>(b.shape);
    return r.width * r.height;
}

double height_of(const doc::BodyModel& b) {
    return std::get<doc::RectangleShape>(b.shape).height;
}

// The values the checks expect follow from the scene each template builds: the buoyant force is
// ρ·A·g of the block's own outline, a floating block's depth ρ_body/ρ_liquid of its height.
TEST(LiquidTemplates, ExpectedValuesAreTheClosedFormsOfTheirScene) {
    const TranslationTable english;
    auto open = [&](std::string_view name) {
        for (std::size_t i = 0; i < scene_templates().size(); ++i) {
            if (scene_templates()[i].name == name) {
                auto built = build_template(static_cast<std::int64_t>(i), english);
                EXPECT_TRUE(built.ok());
                return built->scene;
            }
        }
        ADD_FAILURE() << name;
        return doc::SceneModel{};
    };
    constexpr double g = 9.81;
    {
        const doc::SceneModel s = open("Archimedes' Principle");
        const doc::BodyModel& block = body_named(s, "Stone");
        const double rho = s.field_regions.at(0).liquid->density;
        EXPECT_NEAR(s.checks.at(0).expected, rho * area_of(block) * g, 1e-6);
        EXPECT_NEAR(s.checks.at(1).expected, (block.material.density - rho) * area_of(block) * g,
                    1e-6);
    }
    {
        const doc::SceneModel s = open("Bobbing Block");
        const doc::BodyModel& block = body_named(s, "Block");
        EXPECT_NEAR(s.checks.at(0).expected, block.material.density * height_of(block), 1e-6);
    }
    {
        const doc::SceneModel s = open("What Floats");
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string name = i == 0 ? "Cork" : i == 1 ? "Wood" : "Ice";
            EXPECT_NEAR(s.checks.at(i).expected, body_named(s, name).material.density, 1e-6)
                << name;
        }
        EXPECT_GT(body_named(s, "Plastic").material.density, 1);
        EXPECT_GT(body_named(s, "Stone").material.density, 1);
    }
    {
        const doc::SceneModel s = open("How Deep Does a Plank Float?");
        const doc::BodyModel& plank = body_named(s, "Plank");
        EXPECT_NEAR(s.checks.at(0).expected, plank.material.density, 1e-6);
        EXPECT_NEAR(s.checks.at(1).expected, plank.material.density * height_of(plank), 1e-6);
    }
}

// The lesson and the problem open on their experiment with their steps, and their number
// questions are the answers of that scene.
TEST(LiquidTemplates, LessonAndProblemOpenOnTheirScene) {
    const TranslationTable english;
    auto sheets = worksheets();
    int found = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].title != "Buoyancy" && sheets[i].title != "How Deep Does a Plank Float?") {
            continue;
        }
        ++found;
        SCOPED_TRACE(std::string(sheets[i].title));
        auto built = build_worksheet(static_cast<std::int64_t>(i), english);
        ASSERT_TRUE(built.ok()) << built.error().message;
        ASSERT_TRUE(built->scene.lesson);
        EXPECT_EQ(built->scene.lesson->title, sheets[i].title);
        std::vector<double> answers;
        for (const doc::LessonStep& step : built->scene.lesson->steps) {
            if (step.question) {
                if (const auto* q = std::get_if<doc::NumberQuestion>(&*step.question)) {
                    answers.push_back(q->answer);
                }
            }
        }
        if (sheets[i].title == "Buoyancy") {
            const doc::BodyModel& block = body_named(built->scene, "Stone");
            const double w = block.material.density * area_of(block) *
                             std::abs(built->scene.world_settings.gravity.y);
            const double b = area_of(block) * std::abs(built->scene.world_settings.gravity.y);
            ASSERT_EQ(answers.size(), 3u);
            EXPECT_NEAR(answers[0], w, 0.01 * w);
            EXPECT_NEAR(answers[1], b, 0.01 * b);
            EXPECT_NEAR(answers[2], b, 0.01 * b);
        } else {
            ASSERT_EQ(answers.size(), 3u);
            EXPECT_DOUBLE_EQ(answers[0], 0.6);
        }
    }
    EXPECT_EQ(found, 2);
}

} // namespace
} // namespace vt::teaching
