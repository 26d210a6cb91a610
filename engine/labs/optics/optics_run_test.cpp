#include "labs/optics/optics_run.h"

#include "core/frame_description.h"
#include "core/scene_description.h"
#include "core/world_testing.h"
#include "labs/laboratories.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

using namespace world_testing;

doc::OpticalElement element(std::string id, doc::OpticsKind kind, doc::Vector2 center,
                            double angle = 0) {
    doc::OpticalElement e;
    e.id = id;
    e.name = std::move(id);
    e.kind = kind;
    e.center = center;
    e.angle = angle;
    return e;
}

// A laser along +x onto a screen at x = 5, with a detector beside the screen that no light
// reaches and a box marked opaque 2 m above the beam, falling into it.
doc::SceneModel falling_shutter() {
    doc::BodyModel shutter = body("shutter", doc::RectangleShape{1, 0.4f}, 0, 2);
    shutter.light = doc::LightSurface::Opaque;
    doc::SceneModel s = scene({shutter});
    s.optics = {element("laser", doc::RaySource{}, {-5, 0}),
                element("screen", doc::LightScreen{3}, {5, 0}, 3.14159265),
                element("dark", doc::LightDetector{0.3}, {5, 8})};
    return s;
}

struct OpenLab {
    explicit OpenLab(doc::SceneModel scene) : lab(doc::new_scene(doc::Date{0})) {
        attach_laboratories(lab);
        EXPECT_TRUE(lab.install(std::move(scene)).ok());
    }

    const OpticsRun& run() const { return *optics_run(lab); }

    Lab lab;
};

rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

TEST(OpticsRun, AMovingBodyChangesTheLightAndReviewShowsTheFrameReviewed) {
    OpenLab open(falling_shutter());
    ASSERT_TRUE(open.run().moving());
    ASSERT_EQ(open.run().light().hits.size(), 1u);
    EXPECT_NEAR(open.run().light().hits[0].point.x, 5, 1e-9);

    // The shutter falls 2 m in about 0.64 s; a long limit keeps a slow machine in the test.
    int frames = 0;
    while (!open.run().light().hits.empty() && frames < 1200) {
        open.lab.step(1);
        ++frames;
    }
    ASSERT_TRUE(open.run().light().hits.empty()) << "the falling box never cut the beam";
    EXPECT_GT(frames, 60);
    const rapidjson::Document cut = parsed(describe_frame(open.lab));
    ASSERT_TRUE(cut.HasMember("optics"));
    EXPECT_EQ(cut["optics"]["hits"].Size(), 0u);
    ASSERT_EQ(cut["optics"]["segments"].Size(), 1u);
    EXPECT_LT(cut["optics"]["segments"][0][2].GetDouble(), 0);

    open.lab.review(0);
    const rapidjson::Document start = parsed(describe_frame(open.lab));
    ASSERT_EQ(start["optics"]["hits"].Size(), 1u);
    EXPECT_NEAR(start["optics"]["hits"][0][0].GetDouble(), 5, 1e-9);
    EXPECT_EQ(start["optics"]["lit"].Size(), 0u);
}

TEST(OpticsRun, DescriptionHoldsTheBenchAndWhatThePageDrawsItWith) {
    doc::SceneModel s = scene({});
    s.optics = {element("laser", doc::RaySource{}, {0, 0}),
                element("gate", doc::LightDetector{0.3}, {3, 0}, 3.14159265)};
    OpenLab open(s);
    EXPECT_FALSE(open.run().moving());
    EXPECT_TRUE(open.run().lit(1));
    EXPECT_FALSE(open.run().lit(0));

    const rapidjson::Document d = parsed(describe_scene(open.lab));
    const auto& optics = d["lab"]["optics"];
    ASSERT_EQ(optics["elements"].Size(), 2u);
    EXPECT_STREQ(optics["elements"][1]["id"].GetString(), "gate");
    ASSERT_EQ(optics["lit"].Size(), 1u);
    EXPECT_EQ(optics["lit"][0].GetInt(), 1);
    ASSERT_EQ(optics["segments"].Size(), 1u);
    EXPECT_EQ(optics["segments"][0].Size(), 7u);
    EXPECT_FALSE(optics["moving"].GetBool());
    EXPECT_EQ(optics["flint"].GetDouble(), 13000);
    EXPECT_EQ(optics["crown"].GetDouble(), 4200);
    ASSERT_EQ(optics["bohr"].Size(), 6u);
    EXPECT_NEAR(optics["bohr"][0].GetDouble(), -13.6057, 1e-12);
    EXPECT_NEAR(optics["bohr"][1].GetDouble(), -13.6057 / 4, 1e-12);
    for (const char* gas : {"Hydrogen", "Helium", "Sodium", "Mercury", "Neon"}) {
        ASSERT_TRUE(optics["spectra"].HasMember(gas)) << gas;
        EXPECT_EQ(optics["spectra"][gas]["glow"].Size(), 3u);
    }
    const auto& h_alpha = optics["spectra"]["Hydrogen"]["lines"][0];
    // Bohr's levels put the red Balmer line at hc / (E₃ − E₂).
    EXPECT_NEAR(h_alpha["wavelength"].GetDouble(), 1239.842 / (13.6057 / 4 - 13.6057 / 9), 1e-9);
    EXPECT_EQ(h_alpha["upper"].GetInt(), 3);
    EXPECT_EQ(h_alpha["lower"].GetInt(), 2);
    EXPECT_FALSE(optics["spectra"]["Neon"]["lines"][0].HasMember("upper"));

    // A scene without optics has no optics members at all.
    OpenLab empty(scene({}));
    EXPECT_FALSE(parsed(describe_scene(empty.lab))["lab"].HasMember("optics"));
    EXPECT_FALSE(parsed(describe_frame(empty.lab)).HasMember("optics"));
}

// What a formula reads of the light: a detector lit or dark, and where on a turned screen its
// light lands, measured along the screen from its centre; hits on another screen do not count.
TEST(OpticsElementValue, ReadsDetectorsAndScreens) {
    std::vector<doc::OpticalElement> elements(4);
    elements[0].kind = doc::RaySource{};
    elements[1].kind = doc::LightDetector{};
    // A screen at (1, 1) turned a quarter turn: it runs along x, its "along" pointing to −x.
    elements[2].kind = doc::LightScreen{.length = 2};
    elements[2].center = {1, 1};
    elements[2].angle = 1.5707963267948966;
    elements[3].kind = doc::LightScreen{.length = 2};
    elements[3].center = {5, 0};
    Light light;
    light.lit = {1};
    light.hits = {{{0.5, 1}, 589}, {{0.3, 1}, 650}, {{5, 0.2}, 589}, {{2.5, 1}, 589}};

    const double nan = std::nan("");

    struct Case {
        std::size_t element;
        std::uint32_t quantity;
        double expected; // NaN: none
    };

    const Case cases[] = {
        {1, optics_lit_quantity, 1},    {1, optics_spot_quantity, nan},
        {2, optics_lit_quantity, 1},    {2, optics_spot_quantity, 0.6},
        {3, optics_spot_quantity, 0.2}, {0, optics_lit_quantity, nan},
        {4, optics_lit_quantity, nan},  {2, 7, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.element << "/" << c.quantity);
        const double v = element_value(elements, light, c.element, c.quantity);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(v)) << v;
        } else {
            EXPECT_NEAR(v, c.expected, 1e-6);
        }
    }
    // A screen no light reaches is dark and has no spot; a dark detector reads 0.
    light.hits.clear();
    light.lit.clear();
    EXPECT_EQ(element_value(elements, light, 2, optics_lit_quantity), 0);
    EXPECT_TRUE(std::isnan(element_value(elements, light, 2, optics_spot_quantity)));
    EXPECT_EQ(element_value(elements, light, 1, optics_lit_quantity), 0);
}

} // namespace
} // namespace vt::labs
