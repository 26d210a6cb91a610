#include "labs/gases/gas_run.h"

#include "core/frame_description.h"
#include "core/scene_description.h"
#include "document/scene_io.h"
#include "labs/laboratories.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

doc::GasContainer container(std::string id) {
    doc::GasContainer g;
    g.id = id;
    g.name = std::move(id);
    return g;
}

doc::SceneModel scene_of(std::vector<doc::GasContainer> gases) {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    s.gases = std::move(gases);
    return s;
}

struct OpenLab {
    explicit OpenLab(doc::SceneModel scene) : lab(doc::new_scene(doc::Date{0})) {
        attach_laboratories(lab);
        EXPECT_TRUE(lab.install(std::move(scene)).ok());
    }

    GasRun& run() { return *gas_run(lab); }

    Lab lab;
};

rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

constexpr std::uint32_t temperature = catalogue_ordinal(GasQuantity::Temperature);
constexpr std::uint32_t pressure = catalogue_ordinal(GasQuantity::Pressure);
constexpr std::uint32_t volume = catalogue_ordinal(GasQuantity::Volume);

TEST(GasRun, FrameShowsEveryContainerAndItsReadings) {
    doc::GasContainer empty = container("E");
    empty.count = 0;
    OpenLab open(scene_of({container("G"), empty}));
    open.lab.step(30);
    const rapidjson::Document frame = parsed(describe_frame(open.lab));
    ASSERT_TRUE(frame.HasMember("gases"));
    const auto& gases = frame["gases"];
    ASSERT_EQ(gases.Size(), 2u);
    const auto& g = gases[0];
    EXPECT_EQ(g["x"].Size(), 150u);
    EXPECT_EQ(g["y"].Size(), 150u);
    ASSERT_EQ(g["heat"].Size(), 150u);
    for (const auto& h : g["heat"].GetArray()) {
        EXPECT_GE(h.GetDouble(), 0);
        EXPECT_LE(h.GetDouble(), 1);
    }
    EXPECT_DOUBLE_EQ(g["lid"].GetDouble(), 12);
    EXPECT_NEAR(g["temperature"].GetDouble(), 300, 15);
    EXPECT_GT(g["pressure"].GetDouble(), 0);
    EXPECT_DOUBLE_EQ(g["volume"].GetDouble(), 120);
    EXPECT_DOUBLE_EQ(open.run().object_value(0, volume), 120);
    EXPECT_DOUBLE_EQ(open.run().object_value(0, pressure), g["pressure"].GetDouble());
    EXPECT_TRUE(std::isnan(open.run().object_value(0, 46)));
    EXPECT_TRUE(std::isnan(open.run().object_value(2, temperature)));

    const auto& e = gases[1];
    EXPECT_EQ(e["x"].Size(), 0u);
    EXPECT_EQ(e["temperature"].GetDouble(), 0);
    EXPECT_EQ(e["pressure"].GetDouble(), 0);

    const rapidjson::Document description = parsed(describe_scene(open.lab));
    const auto& described = description["lab"]["gases"];
    ASSERT_EQ(described.Size(), 2u);
    EXPECT_STREQ(described[0]["id"].GetString(), "G");
    EXPECT_DOUBLE_EQ(described[0]["lidBounds"][0].GetDouble(), 1.8);
    EXPECT_EQ(described[0]["lidBounds"][1].GetDouble(), 24);
}

} // namespace
} // namespace vt::labs
