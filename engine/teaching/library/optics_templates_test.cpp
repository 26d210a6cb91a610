#include "teaching/library/optics_templates.h"

#include "core/lab.h"
#include "labs/laboratories.h"
#include "labs/optics/optics_run.h"
#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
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

constexpr double pi = std::numbers::pi;

double radians(double degrees) {
    return degrees * pi / 180;
}

// The angle of a segment's direction, in (−π, π].
double heading(const labs::LightSegment& s) {
    return std::atan2(s.to.y - s.from.y, s.to.x - s.from.x);
}

// The difference of two angles, in (−π, π].
double turn(double a, double b) {
    return std::remainder(a - b, 2 * pi);
}

bool near(PlaneVector p, double x, double y, double within = 1e-5) {
    return std::hypot(p.x - x, p.y - y) < within;
}

// A template opened as the page opens it, its light traced by the optics laboratory.
struct OpenTemplate {
    explicit OpenTemplate(std::string_view name) : lab(doc::SceneModel{}) {
        labs::attach_laboratories(lab);
        auto list = scene_templates();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].name == name) {
                auto built = build_template(static_cast<std::int64_t>(i), TranslationTable());
                EXPECT_TRUE(built.ok());
                scene = built->scene;
                doc::SceneModel copy = scene;
                EXPECT_TRUE(lab.install(std::move(copy), built->graph).ok());
            }
        }
    }

    const labs::Light& light() const { return labs::optics_run(lab)->light(); }

    // The segments that start at `(x, y)`.
    std::vector<labs::LightSegment> leaving(double x, double y) const {
        std::vector<labs::LightSegment> found;
        for (const labs::LightSegment& s : light().segments) {
            if (near(s.from, x, y, 1e-4)) {
                found.push_back(s);
            }
        }
        return found;
    }

    std::size_t index_of(std::string_view element) const {
        for (std::size_t i = 0; i < scene.optics.size(); ++i) {
            if (scene.optics[i].name == element) {
                return i;
            }
        }
        return scene.optics.size();
    }

    doc::SceneModel scene;
    Lab lab;
};

// Reflection: the ray leaves the mirror at 40° on the other side of the normal and lights the
// detector placed there.
TEST(OpticsTemplateLight, ReflectionLeavesAtTheAngleOfIncidence) {
    OpenTemplate open("Reflection");
    const auto out = open.leaving(0, -1.5);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(turn(heading(out[0]), pi / 2), -radians(40), 1e-6);
    EXPECT_EQ(open.light().lit, std::vector<std::size_t>{open.index_of("Detector")});
}

// Refraction: Snell's law in the block, and the ray that leaves parallel to the one that came in
// lands on the screen where the closed form puts it.
TEST(OpticsTemplateLight, RefractionFollowsSnellsLaw) {
    OpenTemplate open("Refraction");
    const auto inside = open.leaving(0, 0);
    ASSERT_EQ(inside.size(), 1u);
    const double r = std::asin(std::sin(radians(45)) / 1.5);
    EXPECT_NEAR(turn(heading(inside[0]), -pi / 2), r, 1e-6);
    ASSERT_EQ(open.light().hits.size(), 1u);
    EXPECT_TRUE(near(open.light().hits[0].point, 2 * std::tan(r) + 1, -3))
        << open.light().hits[0].point.x;
}

// Total internal reflection: below the critical angle the ray gets out at Snell's angle; above
// it the ray goes back into the glass at the angle it came.
TEST(OpticsTemplateLight, TotalInternalReflectionAboveTheCriticalAngle) {
    OpenTemplate open("Total Internal Reflection");
    const auto out = open.leaving(0, 0);
    ASSERT_EQ(out.size(), 2u);
    const auto up = std::find_if(out.begin(), out.end(), [](auto& s) { return s.to.y > 0; });
    const auto down = std::find_if(out.begin(), out.end(), [](auto& s) { return s.to.y < 0; });
    ASSERT_TRUE(up != out.end() && down != out.end());
    EXPECT_NEAR(std::abs(turn(heading(*up), pi / 2)), std::asin(1.5 * std::sin(radians(37.5))),
                1e-6);
    EXPECT_NEAR(std::abs(turn(heading(*down), -pi / 2)), radians(47.5), 1e-6);
    EXPECT_GT(radians(47.5), std::asin(1 / 1.5));
}

// The prism: each colour leaves turned by the deviation the closed form gives for its own
// index, n = 1.5 + 13000·(1/λ² − 1/589²), red least and violet most.
TEST(OpticsTemplateLight, PrismDeviatesEachColourByItsIndex) {
    OpenTemplate open("Prism and White Light");
    const labs::Light& light = open.light();
    ASSERT_EQ(light.hits.size(), 7u);
    const double prism = radians(60);
    const double incidence = std::asin(1.5 * std::sin(prism / 2));
    const double coming = incidence - prism / 2;
    std::map<double, double> deviation;
    for (const labs::ScreenHit& hit : light.hits) {
        for (const labs::LightSegment& s : light.segments) {
            if (near(s.to, hit.point.x, hit.point.y, 1e-9) && s.wavelength == hit.wavelength) {
                deviation[hit.wavelength] = coming - heading(s);
            }
        }
    }
    ASSERT_EQ(deviation.size(), 7u);
    double last = 1e9;
    for (const auto& [lambda, measured] : deviation) {
        SCOPED_TRACE(lambda);
        const double n = 1.5 + 13000 * (1 / (lambda * lambda) - 1 / (589.0 * 589.0));
        const double r1 = std::asin(std::sin(incidence) / n);
        const double exit = std::asin(n * std::sin(prism - r1));
        EXPECT_NEAR(measured, incidence + exit - prism, 1e-6);
        EXPECT_LT(measured, last); // longer waves, less deviation
        last = measured;
    }
}

// The converging lens: every ray of the lamp meets on the screen at the image the lens equation
// gives, v = 3.75 m, magnified −v/u = −1.5.
TEST(OpticsTemplateLight, ConvergingLensFormsTheImageOfTheLensEquation) {
    OpenTemplate open("Image by a Converging Lens");
    const double u = 2.5;
    const double f = 1.5;
    const double v = 1 / (1 / f - 1 / u);
    ASSERT_EQ(open.light().hits.size(), 11u);
    for (const labs::ScreenHit& hit : open.light().hits) {
        EXPECT_TRUE(near(hit.point, v, -v / u * 0.6)) << hit.point.x << ", " << hit.point.y;
    }
}

// The diverging lens: drawn backwards, every ray that leaves the lens passes the virtual focus
// 1.5 m before it.
TEST(OpticsTemplateLight, DivergingLensSpreadsFromItsVirtualFocus) {
    OpenTemplate open("Diverging Lens");
    int leaving = 0;
    for (const labs::LightSegment& s : open.light().segments) {
        if (std::abs(s.from.x) < 1e-4 && s.to.x > s.from.x) {
            ++leaving;
            const double slope = (s.to.y - s.from.y) / (s.to.x - s.from.x);
            EXPECT_NEAR(s.from.y + slope * (-1.5 - s.from.x), 0, 1e-6) << s.from.y;
        }
    }
    EXPECT_EQ(leaving, 7);
    EXPECT_EQ(open.light().hits.size(), 7u);
}

// The concave mirror: each reflected ray crosses the axis where a sphere of radius 4 sends it,
// 2/cos α from the centre of curvature (sin α = h/R): at R/2 = 2 m for rays near the axis; the
// detector at the focus is lit.
TEST(OpticsTemplateLight, ConcaveMirrorFocusesAtHalfItsRadius) {
    OpenTemplate open("Concave Mirror");
    int reflected = 0;
    for (const labs::LightSegment& s : open.light().segments) {
        if (s.to.x < s.from.x && s.from.x > 2.5) {
            ++reflected;
            const double alpha = std::asin(s.from.y / 4);
            const double crossing = s.from.x - s.from.y * (s.to.x - s.from.x) / (s.to.y - s.from.y);
            EXPECT_NEAR(crossing, -1 + 2 / std::cos(alpha), 1e-5) << s.from.y;
            EXPECT_NEAR(crossing, 1, 0.02); // paraxial: f = R/2
        }
    }
    EXPECT_EQ(reflected, 6);
    EXPECT_EQ(open.light().lit, std::vector<std::size_t>{open.index_of("Detector")});
}

// The rotating mirror: the light is traced again as the mirror turns, and the reflected ray
// always points at π + 2β for a mirror turned by β, so it turns twice as fast as the mirror.
TEST(OpticsTemplateLight, RotatingMirrorTurnsTheRayByTwiceItsAngle) {
    OpenTemplate open("Rotating Mirror");
    ASSERT_TRUE(labs::optics_run(open.lab)->moving());
    const std::size_t mirror = *open.lab.body_index(open.scene.bodies[1].id);
    std::vector<double> angles;
    for (int second = 0; second < 3; ++second) {
        open.lab.step(120);
        const double beta = open.lab.snapshot()->bodies[mirror].transform.angle;
        angles.push_back(beta);
        const auto& segments = open.light().segments;
        ASSERT_GE(segments.size(), 2u);
        EXPECT_NEAR(turn(heading(segments[1]), pi + 2 * beta), 0, 1e-5) << beta;
    }
    EXPECT_NEAR(std::abs(angles[2] - angles[1]), 0.15, 0.01);
}

// The spectra: hydrogen shows the four Balmer lines, λ = 1239.842 / (13.6057·(1/4 − 1/n²)), in
// order of wavelength across its screen; the five lamps light their own screens with their own
// numbers of lines.
TEST(OpticsTemplateLight, SpectraShowTheLinesOfEachGas) {
    OpenTemplate hydrogen("Hydrogen Spectrum");
    const auto& hits = hydrogen.light().hits;
    ASSERT_EQ(hits.size(), 4u);
    std::vector<labs::ScreenHit> sorted(hits.begin(), hits.end());
    std::sort(sorted.begin(), sorted.end(),
              [](auto& a, auto& b) { return a.wavelength > b.wavelength; });
    for (int n = 3; n <= 6; ++n) {
        const double lambda = 1239.842 / (13.6057 * (0.25 - 1.0 / (n * n)));
        EXPECT_NEAR(sorted[n - 3].wavelength, lambda, 1e-6);
    }
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_LT(sorted[i].point.y, sorted[i - 1].point.y) << "the lines out of order";
    }

    OpenTemplate five("Spectra of the Elements");
    const std::map<std::string, std::size_t> lines = {
        {"Screen 1", 4}, {"Screen 2", 7}, {"Screen 3", 2}, {"Screen 4", 5}, {"Screen 5", 6}};
    for (const auto& [screen, count] : lines) {
        const doc::OpticalElement& e = five.scene.optics[five.index_of(screen)];
        const auto on_it = std::count_if(five.light().hits.begin(), five.light().hits.end(),
                                         [&](const labs::ScreenHit& h) {
                                             return std::abs(h.point.x - e.center.x) < 0.45 &&
                                                    std::abs(h.point.y - e.center.y) < 1e-4;
                                         });
        EXPECT_EQ(static_cast<std::size_t>(on_it), count) << screen;
    }
}

// Every optics template's solution checks pass in the hidden run, in English and with the Greek
// name of the body they read.
TEST(OpticsTemplates, ChecksPassInBothLanguages) {
    TranslationTable greek;
    greek.set(R"({"Mirror":"Καθρέφτης","Stand":"Βάση"})");
    const TranslationTable english;
    std::size_t checked = 0;
    for (std::size_t index : optics_templates()) {
        for (const TranslationTable* table :
             {&english, static_cast<const TranslationTable*>(&greek)}) {
            auto built = build_template(static_cast<std::int64_t>(index), *table);
            ASSERT_TRUE(built.ok());
            const doc::SceneModel& scene = built->scene;
            if (scene.checks.empty()) {
                continue;
            }
            SCOPED_TRACE(std::string(scene_templates()[index].name) +
                         (table == &english ? "" : " (Greek)"));
            auto run = run_checks(scene);
            ASSERT_TRUE(run.ok()) << run.error().message;
            for (std::size_t i = 0; i < run->rows.size(); ++i) {
                ++checked;
                EXPECT_TRUE(run->rows[i].passed && !run->rows[i].after)
                    << scene.checks[i].formula << " gave " << run->rows[i].measured.value_or(NAN);
            }
        }
    }
    EXPECT_GT(checked, 0u);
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
