#include "teaching/library/gas_templates.h"

#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt::teaching {
namespace {

std::vector<std::size_t> gas_templates() {
    std::vector<std::size_t> found;
    auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].laboratory == Laboratory::Gases) {
            found.push_back(i);
        }
    }
    return found;
}

// A Greek container name with an accent, so that a formula that names the gas by its English
// name, or without brackets, reads nothing.
TranslationTable greek_names() {
    TranslationTable table;
    table.set(R"({"Gas":"Αέριο"})");
    return table;
}

// Every gas experiment, in English and with the Greek container name: one box of gas, and its
// checks, the ideal gas laws read from the run, pass in the hidden run.
TEST(GasTemplates, ChecksPassInBothLanguages) {
    const TranslationTable english;
    const TranslationTable greek = greek_names();
    ASSERT_EQ(gas_templates().size(), 5u);
    for (std::size_t index : gas_templates()) {
        for (const TranslationTable* table : {&english, &greek}) {
            const std::string name(scene_templates()[index].name);
            SCOPED_TRACE(name + (table == &greek ? " (Greek)" : ""));
            auto built = build_template(static_cast<std::int64_t>(index), *table);
            ASSERT_TRUE(built.ok()) << built.error().message;
            const doc::SceneModel& scene = built->scene;
            ASSERT_EQ(scene.gases.size(), 1u);
            EXPECT_EQ(scene.gases[0].name, table == &greek ? "Αέριο" : "Gas");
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
        }
    }
}

// The closed forms each gas lesson's number questions answer, from the box its template builds:
// a lesson that asks for 600 K or "twice the pressure" must be about the very container it
// opens on.
std::vector<double> closed_forms(std::string_view title, const doc::GasContainer& g) {
    constexpr double gas_constant = 0.0083144626; // k per u, in nm²/ps² per K
    constexpr double boltzmann = 13.80649;        // kPa·nm³/K
    const double t = g.start_temperature;
    if (title == "What Is Temperature?") {
        return {t - 273};
    }
    if (title == "Speeds of Molecules") {
        // nm/ps is km/s; helium is 4 u.
        return {1000 * std::sqrt(2 * gas_constant * t / g.molecular_mass),
                1000 * std::sqrt(2 * gas_constant * t / 4)};
    }
    if (title == "Isothermal Compression") {
        return {g.count * boltzmann * t / (g.width * g.height)};
    }
    if (title == "Adiabatic Compression") {
        const double ratio = g.start_height / g.height; // γ = 2: T·V and P·V² stay the same
        return {t * ratio, ratio * ratio};
    }
    return {};
}

TEST(GasTemplates, LessonNumbersFollowFromTheirBox) {
    const TranslationTable english;
    auto sheets = worksheets();
    int found = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const Worksheet& sheet = sheets[i];
        bool gas = false;
        for (const SceneTemplate& t : scene_templates()) {
            gas = gas || (t.name == sheet.template_name && t.laboratory == Laboratory::Gases);
        }
        if (!gas) {
            continue;
        }
        ++found;
        SCOPED_TRACE(std::string(sheet.title));
        auto built = build_worksheet(static_cast<std::int64_t>(i), english);
        ASSERT_TRUE(built.ok()) << built.error().message;
        ASSERT_EQ(built->scene.gases.size(), 1u);
        ASSERT_TRUE(built->scene.lesson);
        EXPECT_EQ(built->scene.lesson->title, sheet.title);

        std::vector<const doc::NumberQuestion*> numbers;
        for (const doc::LessonStep& step : built->scene.lesson->steps) {
            if (step.question) {
                if (const auto* q = std::get_if<doc::NumberQuestion>(&*step.question)) {
                    numbers.push_back(q);
                }
            }
        }
        const std::vector<double> expected = closed_forms(sheet.title, built->scene.gases[0]);
        ASSERT_EQ(numbers.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(numbers[k]->answer, expected[k],
                        std::max(numbers[k]->tolerance, 0.01) * std::abs(expected[k]))
                << numbers[k]->prompt;
        }
    }
    EXPECT_EQ(found, 4);
}

} // namespace
} // namespace vt::teaching
