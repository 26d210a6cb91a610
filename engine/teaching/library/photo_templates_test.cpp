#include "teaching/library/photo_templates.h"

#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace vt::teaching {
namespace {

// Greek object names, so that nothing reads an object by its English name.
TranslationTable greek_names() {
    TranslationTable table;
    table.set(R"({"Violet Light":"Ιώδες φως","Red Light":"Κόκκινο φως","Photocell":"Φωτοκύτταρο",)"
              R"("Photogate":"Φωτοπύλη","Laser":"Λέιζερ","Bob":"Σφαιρίδιο"})");
    return table;
}

std::int64_t index_of(std::string_view name) {
    const auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<std::int64_t>(i);
        }
    }
    ADD_FAILURE() << "no template " << name;
    return -1;
}

double variable(const doc::SceneModel& scene, std::string_view name) {
    for (const doc::SceneVariable& v : scene.variables) {
        if (v.name == name) {
            return v.value;
        }
    }
    ADD_FAILURE() << "no variable " << name;
    return NAN;
}

std::vector<doc::Photocell> photocells(const doc::SceneModel& scene) {
    std::vector<doc::Photocell> cells;
    for (const doc::WaveObject& w : scene.waves) {
        if (const auto* c = std::get_if<doc::WaveCase<doc::Photocell>>(&w.kind)) {
            cells.push_back(c->record);
        }
    }
    return cells;
}

const std::vector<std::string_view> photo_templates = {"Photoelectric Effect", "Stopping Voltage",
                                                       "Photogate and Pendulum"};

TEST(PhotoTemplates, OpenInTheirPlacesAndPassTheirChecksInBothLanguages) {
    EXPECT_EQ(index_of("Photoelectric Effect"), 71);
    EXPECT_EQ(index_of("Stopping Voltage"), 72);
    EXPECT_EQ(index_of("Photogate and Pendulum"), 93);
    EXPECT_TRUE(laboratory_built(Laboratory::Photocell));
    const TranslationTable english;
    const TranslationTable greek = greek_names();
    for (std::string_view name : photo_templates) {
        for (const TranslationTable* table : {&english, &greek}) {
            SCOPED_TRACE(std::string(name) + (table == &greek ? " (Greek)" : ""));
            auto built = build_template(index_of(name), *table);
            ASSERT_TRUE(built.ok()) << built.error().message;
            const doc::SceneModel& scene = built->scene;
            ASSERT_FALSE(scene.checks.empty());
            EXPECT_FALSE(scene.meters.empty());
            auto run = run_checks(scene);
            ASSERT_TRUE(run.ok()) << run.error().message;
            ASSERT_EQ(run->rows.size(), scene.checks.size());
            for (std::size_t i = 0; i < run->rows.size(); ++i) {
                EXPECT_TRUE(run->rows[i].passed && !run->rows[i].after)
                    << *scene.checks[i].label << ": " << scene.checks[i].formula << " gave "
                    << run->rows[i].measured.value_or(NAN) << ", expected "
                    << scene.checks[i].expected;
            }
        }
    }
}

// The checks and meters read the scene's variables: each variable must say what the objects
// are, or a changed object would leave its checks passing on numbers it no longer has.
TEST(PhotoTemplates, TheirVariablesAreTheObjectsOfTheScene) {
    auto effect = build_template(index_of("Photoelectric Effect"), TranslationTable());
    ASSERT_TRUE(effect.ok());
    auto cells = photocells(effect->scene);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].metal, doc::Metal::Sodium);
    EXPECT_EQ(cells[1].metal, doc::Metal::Sodium);
    EXPECT_DOUBLE_EQ(variable(effect->scene, "phi"), 2.28);
    EXPECT_DOUBLE_EQ(variable(effect->scene, "lambda1"), cells[0].wavelength);
    EXPECT_DOUBLE_EQ(variable(effect->scene, "lambda2"), cells[1].wavelength);
    // The red cell's light is the brighter one: brightness does not make up for frequency.
    EXPECT_GT(cells[1].intensity, cells[0].intensity);

    auto stopping = build_template(index_of("Stopping Voltage"), TranslationTable());
    ASSERT_TRUE(stopping.ok());
    cells = photocells(stopping->scene);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].metal, doc::Metal::Sodium);
    EXPECT_DOUBLE_EQ(variable(stopping->scene, "phi"), 2.28);
    EXPECT_DOUBLE_EQ(variable(stopping->scene, "lambda"), cells[0].wavelength);
    // The anode starts between the stopping voltage and 0: some of the electrons get through.
    EXPECT_LT(cells[0].voltage, 0);
    EXPECT_GT(cells[0].voltage, -(1239.842 / cells[0].wavelength - 2.28));

    auto gate = build_template(index_of("Photogate and Pendulum"), TranslationTable());
    ASSERT_TRUE(gate.ok());
    const doc::SceneModel& scene = gate->scene;
    ASSERT_EQ(scene.bodies.size(), 2u);
    ASSERT_EQ(scene.joints.size(), 1u);
    const doc::BodyModel& bob = scene.bodies[1];
    EXPECT_EQ(bob.light, doc::LightSurface::Opaque);
    const doc::Vector2 pivot = scene.joints[0].anchor_a;
    const double length =
        std::hypot(bob.transform.position.x - pivot.x, bob.transform.position.y - pivot.y);
    EXPECT_NEAR(variable(scene, "L"), length, 1e-5);
    EXPECT_DOUBLE_EQ(variable(scene, "g"), -scene.world_settings.gravity.y);
    // The beam runs across the lowest point of the swing, from the laser to the detector.
    ASSERT_EQ(scene.optics.size(), 2u);
    EXPECT_NEAR(scene.optics[0].center.y, pivot.y - length, 1e-5);
    EXPECT_NEAR(scene.optics[1].center.y, pivot.y - length, 1e-5);
    EXPECT_TRUE(std::holds_alternative<doc::LightDetector>(scene.optics[1].kind));
}

} // namespace
} // namespace vt::teaching
