#include "teaching/library/photo_templates.h"

#include "core/lab.h"
#include "document/json_writer.h"
#include "labs/laboratories.h"
#include "labs/readings/lab_readings.h"
#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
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
    EXPECT_FLOAT_EQ(static_cast<float>(variable(scene, "g")), -scene.world_settings.gravity.y);
    // The beam runs upright through the lowest point of the swing, from the laser under it to
    // the detector over it, clear of the bob at rest.
    ASSERT_EQ(scene.optics.size(), 2u);
    const doc::OpticalElement& laser = scene.optics[0];
    const doc::OpticalElement& detector = scene.optics[1];
    EXPECT_TRUE(std::holds_alternative<doc::LightDetector>(detector.kind));
    EXPECT_NEAR(laser.center.x, pivot.x, 1e-5);
    EXPECT_NEAR(detector.center.x, pivot.x, 1e-5);
    EXPECT_NEAR(laser.angle, std::numbers::pi / 2, 1e-9);
    const auto* ball = std::get_if<doc::CircleShape>(&bob.shape);
    ASSERT_NE(ball, nullptr);
    EXPECT_LT(laser.center.y, pivot.y - length - ball->radius);
    EXPECT_GT(detector.center.y, pivot.y - length + ball->radius);
}

// The Stopping Voltage scene with its photocell changed to `metal`, `wavelength_nm` and
// `voltage`, and its checks replaced by `checks` (formula, expected, tolerance).
doc::SceneModel stopping_scene(doc::Metal metal, double wavelength_nm, double voltage,
                               std::vector<std::tuple<std::string, double, double>> checks) {
    auto built = build_template(index_of("Stopping Voltage"), TranslationTable());
    EXPECT_TRUE(built.ok());
    doc::SceneModel scene = built->scene;
    auto& cell = std::get<doc::WaveCase<doc::Photocell>>(scene.waves.at(0).kind).record;
    cell.metal = metal;
    cell.wavelength = wavelength_nm;
    cell.voltage = voltage;
    scene.checks.clear();
    for (auto& [formula, expected, tolerance] : checks) {
        doc::SceneCheck c;
        c.label = formula;
        c.formula = formula;
        c.expected = expected;
        c.tolerance = tolerance;
        c.time = 0.5;
        scene.checks.push_back(std::move(c));
    }
    return scene;
}

// The formulas the checks read a photocell by, against Einstein's relation for several metals
// and wavelengths: e·V₀ = hf − φ; no current beyond the stopping voltage; the saturation current
// with the anode positive; and nothing at all below the threshold frequency, however bright.
TEST(PhotoTemplates, TheStoppingVoltageIsHfLessTheWorkFunction) {
    struct Case {
        doc::Metal metal;
        double work_function; // eV
        double wavelength;    // nm
    };

    const Case cases[] = {
        {doc::Metal::Caesium, 2.14, 450}, {doc::Metal::Sodium, 2.28, 350},
        {doc::Metal::Calcium, 2.87, 300}, {doc::Metal::Zinc, 4.33, 250},
        {doc::Metal::Copper, 4.65, 220},  {doc::Metal::Platinum, 5.65, 200},
        {doc::Metal::Sodium, 2.28, 600},  {doc::Metal::Zinc, 4.33, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wavelength) + " nm on " + std::to_string(c.work_function));
        const double k_max = std::max(1239.842 / c.wavelength - c.work_function, 0.0);
        const bool emits = k_max > 0;
        // Intensity 1: 1 µA of saturation current while electrons leave the plate.
        for (const auto& [voltage, current] :
             {std::pair{-k_max - 0.01, 0.0}, std::pair{0.0, emits ? 1.0 : 0.0},
              std::pair{5.0, emits ? 1.0 : 0.0}}) {
            auto run = run_checks(stopping_scene(c.metal, c.wavelength, voltage,
                                                 {{"[Photocell].V0", k_max, 1e-6},
                                                  {"[Photocell].K", k_max, 1e-6},
                                                  {"[Photocell].I", current, 1e-6}}));
            ASSERT_TRUE(run.ok()) << run.error().message;
            for (const auto& row : run->rows) {
                EXPECT_TRUE(row.passed)
                    << "at " << voltage << " V: measured " << row.measured.value_or(NAN);
            }
        }
    }
}

// A template's scene in a lab with its laboratories, as the page runs it, and the readings
// panel of its objects.
struct RunTemplate {
    explicit RunTemplate(std::string_view name) : lab(doc::SceneModel{}) {
        labs::attach_laboratories(lab);
        auto built = build_template(index_of(name), TranslationTable());
        EXPECT_TRUE(built.ok());
        if (built.ok()) {
            EXPECT_TRUE(lab.install(std::move(built->scene), built->graph).ok());
        }
    }

    void run_to(double time_s) {
        while (lab.snapshot()->timestamp < time_s - 1e-9) {
            lab.step(1);
        }
    }

    rapidjson::Document readings(labs::ReadingKind kind, std::int32_t index) const {
        doc::JsonWriter out;
        labs::write_lab_readings(out, lab, static_cast<std::int32_t>(kind), index);
        const std::string text = out.take();
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        EXPECT_FALSE(d.HasParseError()) << text;
        return d;
    }

    Lab lab;
};

// The value of the row named `name`, NaN when the panel has none.
double row(const rapidjson::Document& readings, std::string_view name) {
    for (const auto& r : readings["rows"].GetArray()) {
        if (r["name"].GetString() == name) {
            return r["value"].GetDouble();
        }
    }
    return NAN;
}

// What the scenes show against the closed forms: the violet cell's saturation current and the
// red cell's none, below its threshold; the stopping cell's part of the current and its
// stopping voltage hc/λ − φ; the photogate's period of the pendulum 2π·√(L/g).
TEST(PhotoTemplates, ShowWhatTheClosedFormsSay) {
    using labs::ReadingKind;
    RunTemplate effect("Photoelectric Effect");
    effect.run_to(0.5);
    const auto violet = effect.readings(ReadingKind::WaveObject, 0);
    EXPECT_NEAR(row(violet, "Current I"), 0.6, 1e-9);
    EXPECT_NEAR(row(violet, "K_max = hf − φ"), 1239.842 / 400 - 2.28, 1e-9);
    const auto red = effect.readings(ReadingKind::WaveObject, 1);
    EXPECT_EQ(row(red, "Current I"), 0);
    EXPECT_TRUE(std::isnan(row(red, "Stopping Voltage V₀"))) << "no electrons, no stopping voltage";
    EXPECT_LT(row(red, "Frequency f"), row(red, "Threshold Frequency f₀"));

    RunTemplate stopping("Stopping Voltage");
    stopping.run_to(0.5);
    const auto cell = stopping.readings(ReadingKind::WaveObject, 0);
    const double k_max = 1239.842 / 400 - 2.28;
    EXPECT_NEAR(row(cell, "Stopping Voltage V₀"), k_max, 1e-9);
    const double x = 0.4 / k_max;
    const double share = (std::acos(std::sqrt(x)) - std::sqrt(x * (1 - x))) * 2 / std::numbers::pi;
    EXPECT_NEAR(row(cell, "Current I"), share, 1e-9);

    RunTemplate gate("Photogate and Pendulum");
    gate.run_to(7);
    const auto timed = gate.readings(ReadingKind::OpticsElement, 1);
    EXPECT_GE(row(timed, "Interruptions"), 6);
    const double period = 2 * std::numbers::pi * std::sqrt(1 / 9.81);
    EXPECT_NEAR(row(timed, "Time per Two Interruptions"), period, 0.02);
    EXPECT_NEAR(row(timed, "Time Between Interruptions"), period / 2, 0.02);
}

} // namespace
} // namespace vt::teaching
