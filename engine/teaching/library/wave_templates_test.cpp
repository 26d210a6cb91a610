#include "teaching/library/wave_templates.h"

#include "core/lab.h"
#include "labs/laboratories.h"
#include "labs/waves/wave_run.h"
#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/solution_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vt::teaching {
namespace {

// The wave templates: the experiments and the two solved problems on a string.
std::vector<std::size_t> wave_templates() {
    std::vector<std::size_t> found;
    auto list = scene_templates();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].laboratory == Laboratory::Waves) {
            found.push_back(i);
        }
    }
    return found;
}

// Greek object names, so that nothing reads an object by its English name.
TranslationTable greek_names() {
    TranslationTable table;
    table.set(R"({"String":"Χορδή","Ripple Tank":"Λεκάνη κυματισμών","Same Side":"Ίδια πλευρά",)"
              R"("Opposite Sides":"Αντίθετες πλευρές","Doppler Effect":"Φαινόμενο Doppler"})");
    return table;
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

template <class Record>
const Record& first(const doc::SceneModel& scene) {
    for (const doc::WaveObject& w : scene.waves) {
        if (const auto* c = std::get_if<doc::WaveCase<Record>>(&w.kind)) {
            return c->record;
        }
    }
    ADD_FAILURE() << "no wave object of the kind asked for";
    static const Record none{};
    return none;
}

// The checks and meters read the scene's variables: each variable must say what the wave
// objects are, or a changed object would leave its checks passing on numbers it no longer has.
using Agreement = std::function<void(const doc::SceneModel&)>;

void string_l_v(const doc::SceneModel& s) {
    const auto& r = first<doc::WaveString>(s);
    EXPECT_DOUBLE_EQ(variable(s, "L"), r.length);
    EXPECT_DOUBLE_EQ(variable(s, "v"), r.speed);
}

const std::map<std::string, Agreement, std::less<>> agreements = {
    {"Pulse on a String", string_l_v},
    {"Reflection at a Free End", string_l_v},
    {"Two Pulses Meet", string_l_v},
    {"Standing Waves",
     [](const doc::SceneModel& s) {
         string_l_v(s);
         const auto& r = first<doc::WaveString>(s);
         EXPECT_DOUBLE_EQ(variable(s, "n") * r.speed / (2 * r.length), r.frequency);
     }},
    {"Interference of Two Sources",
     [](const doc::SceneModel& s) {
         const auto& r = first<doc::RippleTank>(s);
         EXPECT_DOUBLE_EQ(variable(s, "v"), r.speed);
         EXPECT_DOUBLE_EQ(variable(s, "f"), r.frequency);
         EXPECT_DOUBLE_EQ(variable(s, "d"), r.source_separation);
         EXPECT_EQ(r.sources, 2);
     }},
    {"Double Slit",
     [](const doc::SceneModel& s) {
         const auto& r = first<doc::RippleTank>(s);
         EXPECT_DOUBLE_EQ(variable(s, "v"), r.speed);
         EXPECT_DOUBLE_EQ(variable(s, "f"), r.frequency);
         EXPECT_DOUBLE_EQ(variable(s, "d"), r.slit_separation);
         EXPECT_DOUBLE_EQ(variable(s, "D"), r.width - r.barrier_x);
         EXPECT_EQ(r.barrier, doc::Barrier::DoubleSlit);
     }},
    {"Diffraction by a Slit",
     [](const doc::SceneModel& s) {
         const auto& r = first<doc::RippleTank>(s);
         EXPECT_DOUBLE_EQ(variable(s, "v"), r.speed);
         EXPECT_DOUBLE_EQ(variable(s, "f"), r.frequency);
         EXPECT_DOUBLE_EQ(variable(s, "a"), r.slit_width);
         EXPECT_EQ(r.barrier, doc::Barrier::SingleSlit);
     }},
    {"Doppler Effect",
     [](const doc::SceneModel& s) {
         const auto& r = first<doc::DopplerSetup>(s);
         EXPECT_DOUBLE_EQ(variable(s, "v"), r.wave_speed);
         EXPECT_DOUBLE_EQ(variable(s, "f"), r.frequency);
         EXPECT_DOUBLE_EQ(variable(s, "vs"), r.source_speed);
     }},
    {"Faster Than Sound",
     [](const doc::SceneModel& s) {
         const auto& r = first<doc::DopplerSetup>(s);
         EXPECT_DOUBLE_EQ(variable(s, "v"), r.wave_speed);
         EXPECT_DOUBLE_EQ(variable(s, "vs"), r.source_speed);
         EXPECT_GT(r.source_speed, r.wave_speed);
     }},
    {"Wavelength on a String",
     [](const doc::SceneModel& s) {
         const auto& r = first<doc::WaveString>(s);
         EXPECT_DOUBLE_EQ(variable(s, "v"), r.speed);
         EXPECT_DOUBLE_EQ(variable(s, "f"), r.frequency);
     }},
    {"Third Harmonic on a String",
     [](const doc::SceneModel& s) {
         const auto& r = first<doc::WaveString>(s);
         EXPECT_DOUBLE_EQ(std::sqrt(variable(s, "T") / variable(s, "mu")), r.speed);
         EXPECT_DOUBLE_EQ(variable(s, "L"), r.length);
         EXPECT_DOUBLE_EQ(variable(s, "n") * r.speed / (2 * r.length), r.frequency);
     }},
};

TEST(WaveTemplates, ChecksPassAndTheirNumbersAreTheWaveObjects) {
    const TranslationTable english;
    const TranslationTable greek = greek_names();
    const auto indices = wave_templates();
    ASSERT_EQ(indices.size(), 11u);
    for (std::size_t index : indices) {
        for (const TranslationTable* table : {&english, &greek}) {
            const std::string name(scene_templates()[index].name);
            SCOPED_TRACE(name + (table == &greek ? " (Greek)" : ""));
            auto built = build_template(static_cast<std::int64_t>(index), *table);
            ASSERT_TRUE(built.ok()) << built.error().message;
            const doc::SceneModel& scene = built->scene;
            ASSERT_FALSE(scene.waves.empty());
            ASSERT_FALSE(scene.checks.empty());
            auto run = run_checks(scene);
            ASSERT_TRUE(run.ok()) << run.error().message;
            for (std::size_t i = 0; i < run->rows.size(); ++i) {
                EXPECT_TRUE(run->rows[i].passed && !run->rows[i].after)
                    << *scene.checks[i].label << ": " << scene.checks[i].formula << " gave "
                    << run->rows[i].measured.value_or(NAN) << ", expected "
                    << scene.checks[i].expected;
            }
            auto agreement = agreements.find(name);
            ASSERT_NE(agreement, agreements.end());
            agreement->second(scene);
        }
    }
}

// A template's scene in a lab with its laboratories, run to `time_s`.
struct RunTemplate {
    explicit RunTemplate(std::string_view name) : lab(doc::SceneModel{}) {
        labs::attach_laboratories(lab);
        const auto list = scene_templates();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].name == name) {
                auto built = build_template(static_cast<std::int64_t>(i), TranslationTable());
                EXPECT_TRUE(built.ok());
                EXPECT_TRUE(lab.install(std::move(built->scene), built->graph).ok());
                return;
            }
        }
        ADD_FAILURE() << "no template " << name;
    }

    void run_to(double time_s) {
        while (lab.snapshot()->timestamp < time_s - 1e-9) {
            lab.step(1);
        }
    }

    // The displacements of string `index`, m.
    const std::vector<double>& string(std::size_t index) const {
        const labs::WaveState* state = labs::wave_run(lab)->shown_state(index, std::nullopt);
        const auto* s = state == nullptr ? nullptr : std::get_if<labs::StringWave>(state);
        EXPECT_NE(s, nullptr);
        static const std::vector<double> none(301, NAN);
        return s == nullptr ? none : s->displacements();
    }

    Lab lab;
};

double highest(const std::vector<double>& y) {
    return *std::max_element(y.begin(), y.end());
}

double lowest(const std::vector<double>& y) {
    return *std::min_element(y.begin(), y.end());
}

// The pulses do what the guides say: back from a fixed end upside down, from a free end the
// same way up, both after L / v = 3 s out and a little back (the pulse's middle leaves at
// 0.25 s); two pulses in the middle at 1.75 s add up, or cancel when one is upside down.
TEST(WaveTemplates, PulsesReflectAndAddAsTheGuidesSay) {
    struct Case {
        std::string_view name;
        double time_s;
        std::size_t string;
        double high; ///< m, the string's highest point then
        double low;  ///< m, its lowest
    };

    const Case cases[] = {
        {"Pulse on a String", 4.5, 0, 0, -0.4},
        {"Reflection at a Free End", 4.5, 0, 0.4, 0},
        {"Two Pulses Meet", 1.75, 0, 0.8, 0},
        {"Two Pulses Meet", 1.75, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " string " + std::to_string(c.string));
        RunTemplate run(c.name);
        run.run_to(c.time_s);
        const std::vector<double>& y = run.string(c.string);
        // A string may stand one of its steps (0.01 s) behind the lab's frame, which moves each
        // pulse's steepest side by 2 cm: some 0.05 m of height at most.
        EXPECT_NEAR(highest(y), c.high, 0.06);
        EXPECT_NEAR(lowest(y), c.low, 0.06);
    }
}

// Once the resonance has built up, the nodes of the harmonic the template drives (half a
// wavelength apart from the fixed end) swing far less than the antinodes between them.
TEST(WaveTemplates, StandingWavesHaveTheirNodesWhereTheGuidesPutThem) {
    struct Case {
        std::string_view name;
        std::vector<double> nodes;     ///< m from the left end, the fixed end left out
        std::vector<double> antinodes; ///< m from the left end
    };

    const Case cases[] = {
        {"Standing Waves", {2, 4}, {1, 3, 5}},
        {"Third Harmonic on a String", {2, 4}, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        RunTemplate run(c.name);
        run.run_to(30);
        // The widest swing at each point over the next two periods at least (4 s).
        auto at = [](double x) {
            return static_cast<std::size_t>(std::lround(x / 6 * 300));
        };
        std::vector<double> node(c.nodes.size(), 0);
        std::vector<double> antinode(c.antinodes.size(), 0);
        for (double t = 30; t < 34; t += 1.0 / 120) {
            run.run_to(t);
            const std::vector<double>& y = run.string(0);
            for (std::size_t k = 0; k < c.nodes.size(); ++k) {
                node[k] = std::max(node[k], std::abs(y[at(c.nodes[k])]));
            }
            for (std::size_t k = 0; k < c.antinodes.size(); ++k) {
                antinode[k] = std::max(antinode[k], std::abs(y[at(c.antinodes[k])]));
            }
        }
        const double smallest_antinode = *std::min_element(antinode.begin(), antinode.end());
        EXPECT_GT(smallest_antinode, 0.05);
        for (std::size_t k = 0; k < node.size(); ++k) {
            EXPECT_LT(node[k], 0.2 * smallest_antinode) << "node at " << c.nodes[k] << " m";
        }
    }
}

} // namespace
} // namespace vt::teaching
