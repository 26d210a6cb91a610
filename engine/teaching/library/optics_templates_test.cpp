#include "teaching/library/optics_templates.h"

#include "teaching/library/library.h"
#include "teaching/library/template_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace vt::teaching {
namespace {

// The templates built on the optics bench, the spectra of the atomic topic among them.
std::vector<std::size_t> optics_templates() {
    std::vector<std::size_t> found;
    auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].laboratory == Laboratory::Optics && list[i].content != nullptr) {
            found.push_back(i);
        }
    }
    return found;
}

TranslationTable greek_names() {
    TranslationTable table;
    table.set(R"({"Laser":"Λέιζερ","Mirror":"Καθρέφτης","Screen":"Πέτασμα",)"
              R"("Detector":"Ανιχνευτής","Glass Block":"Γυάλινο πλακίδιο"})");
    return table;
}

// Every optics experiment builds in both languages with a bench of uniquely named pieces whose
// kinds hold sizes a tracer can use, and the Greek table renames the pieces it knows.
TEST(OpticsTemplates, BuildInBothLanguagesWithSoundPieces) {
    const std::vector<std::size_t> found = optics_templates();
    ASSERT_EQ(found.size(), 10u);
    const TranslationTable english;
    const TranslationTable greek = greek_names();
    for (std::size_t index : found) {
        for (const TranslationTable* table : {&english, &greek}) {
            SCOPED_TRACE(std::string(scene_templates()[index].name) +
                         (table == &greek ? " (Greek)" : ""));
            auto built = build_template(static_cast<std::int64_t>(index), *table);
            ASSERT_TRUE(built.ok()) << built.error().message;
            const doc::SceneModel& scene = built->scene;
            ASSERT_FALSE(scene.optics.empty());
            std::set<std::string> ids;
            std::set<std::string> names;
            bool has_source = false;
            for (const doc::OpticalElement& e : scene.optics) {
                EXPECT_TRUE(ids.insert(e.id).second) << e.name << " shares an id";
                EXPECT_TRUE(names.insert(e.name).second) << e.name << " is named twice";
                EXPECT_TRUE(std::isfinite(e.center.x) && std::isfinite(e.center.y)) << e.name;
                EXPECT_TRUE(std::isfinite(e.angle)) << e.name;
                if (table == &greek) {
                    EXPECT_NE(e.name, "Laser");
                    EXPECT_NE(e.name, "Screen");
                }
                has_source = has_source || std::holds_alternative<doc::RaySource>(e.kind) ||
                             std::holds_alternative<doc::BeamSource>(e.kind) ||
                             std::holds_alternative<doc::LampSource>(e.kind);
                if (const auto* g = std::get_if<doc::GlassPolygon>(&e.kind)) {
                    EXPECT_GE(g->vertices.size(), 3u) << e.name;
                    EXPECT_GT(g->index, 1.0) << e.name;
                }
            }
            EXPECT_TRUE(has_source);
            ASSERT_TRUE(scene.problem);
            EXPECT_EQ(scene.problem->rfind("### ", 0), 0u);
        }
    }
}

// The page shows a stored zoom of 1 as 80 px per metre of a 900 × 480 canvas: every piece and
// label of a bench lies inside the view the scene opens with, so no mirror or screen starts off
// the canvas.
TEST(OpticsTemplates, OpenWithTheWholeBenchInView) {
    for (std::size_t index : optics_templates()) {
        SCOPED_TRACE(std::string(scene_templates()[index].name));
        auto built = build_template(static_cast<std::int64_t>(index), TranslationTable());
        ASSERT_TRUE(built.ok());
        const doc::SceneModel& scene = built->scene;
        ASSERT_TRUE(scene.view_settings.viewport_zoom && scene.view_settings.viewport_center);
        const float zoom = *scene.view_settings.viewport_zoom;
        ASSERT_GT(zoom, 0.2f);
        const doc::Vector2 c = *scene.view_settings.viewport_center;
        const float half_w = 900.0f / 80 / zoom / 2;
        const float half_h = 480.0f / 80 / zoom / 2;
        auto inside = [&](doc::Vector2 p) {
            return std::abs(p.x - c.x) < half_w && std::abs(p.y - c.y) < half_h;
        };
        for (const doc::OpticalElement& e : scene.optics) {
            EXPECT_TRUE(inside(e.center)) << e.name;
        }
        for (const doc::AnnotationModel& a : scene.annotations) {
            EXPECT_TRUE(inside(a.position)) << a.text;
        }
    }
}

// The lesson on refraction opens on its experiment with steps in both languages.
TEST(OpticsTemplates, RefractionOfLightOpensWithItsSteps) {
    auto list = worksheets();
    std::size_t index = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].title == "Refraction of Light") {
            index = i;
        }
    }
    ASSERT_LT(index, list.size());
    auto sheet = build_worksheet(static_cast<std::int64_t>(index), TranslationTable());
    ASSERT_TRUE(sheet.ok()) << sheet.error().message;
    ASSERT_TRUE(sheet->scene.lesson);
    EXPECT_EQ(sheet->scene.lesson->title, "Refraction of Light");
    EXPECT_GE(sheet->scene.lesson->steps.size(), 5u);
    EXPECT_EQ(sheet->scene.metadata.title, "Refraction");
}

} // namespace
} // namespace vt::teaching
