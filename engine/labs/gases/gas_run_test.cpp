/*
 * Tests the gas run both inside a lab, through stepping and the JSON it writes, and alone, with
 * advance called at chosen times. The lab tests cover frames, descriptions and review; the direct
 * ones cover restarts, matching by id and the cutting of the trace. Many expected numbers rest on
 * the default container: 150 molecules, a lid at 12 nm, a width of 10 nm and 20 ps of gas time per
 * second of run.
 */
#include "labs/gases/gas_run.h"

#include "core/frame_description.h"
#include "core/scene_description.h"
#include "document/scene_io.h"
#include "labs/laboratories.h"
#include "measure/graph_quantity.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

// The id is copied before the parameter is moved into the name; the other way round it would be
// left unspecified.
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

// The laboratories are attached to a blank scene before the real one is installed, so the gas run
// is already there to receive it.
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
    // Width 10 times lid 12; with no held height the lid stays where it started, so the value is
    // exact.
    EXPECT_DOUBLE_EQ(g["volume"].GetDouble(), 120);
    EXPECT_DOUBLE_EQ(open.run().object_value(0, volume), 120);
    EXPECT_DOUBLE_EQ(open.run().object_value(0, pressure), g["pressure"].GetDouble());
    // 46 is the number just below the gas quantities, and index 2 is one past the last container.
    EXPECT_TRUE(std::isnan(open.run().object_value(0, 46)));
    EXPECT_TRUE(std::isnan(open.run().object_value(2, temperature)));

    const auto& e = gases[1];
    EXPECT_EQ(e["x"].Size(), 0u);
    // This gas has been built, so the zero comes from its state, which has no molecules, and not
    // from the start temperature.
    EXPECT_EQ(e["temperature"].GetDouble(), 0);
    EXPECT_EQ(e["pressure"].GetDouble(), 0);

    const rapidjson::Document description = parsed(describe_scene(open.lab));
    const auto& described = description["lab"]["gases"];
    ASSERT_EQ(described.Size(), 2u);
    EXPECT_STREQ(described[0]["id"].GetString(), "G");
    EXPECT_DOUBLE_EQ(described[0]["lidBounds"][0].GetDouble(), 1.8);
    EXPECT_EQ(described[0]["lidBounds"][1].GetDouble(), 24);
}

// The quantities are cast from plain numbers, so a quantity inserted or moved in the catalogue
// would silently give a gas reading another name or unit. This comparison catches that.
TEST(GasRun, QuantitiesAreTheCataloguesGasMembers) {
    ASSERT_EQ(gas_quantity_names().size(), gas_quantity_count);
    for (std::size_t i = 0; i < gas_quantity_count; ++i) {
        const GraphQuantityInfo& info = info_of(static_cast<GraphQuantity>(gas_first_quantity + i));
        EXPECT_EQ(gas_quantity_names()[i].name, info.name);
        EXPECT_EQ(gas_quantity_names()[i].unit, info.unit);
        EXPECT_EQ(gas_quantity_named(info.name), static_cast<GasQuantity>(i));
    }
}

TEST(GasRun, GoingBackOrChangingTheMakeUpStartsTheGasAgain) {
    doc::SceneModel scene = scene_of({container("G")});
    GasRun run;
    run.restart(scene);
    // The slack lets the last step in although repeated adding of 0.05 may land slightly above 1.
    // That makes 21 samples, from 0 to 1 s.
    for (double t = 0; t <= 1 + 1e-9; t += 0.05) {
        run.advance(scene, t);
    }
    // Copied out, because going back below replaces the state these velocities belong to.
    const std::vector<double> first(run.state(0)->vx().begin(), run.state(0)->vx().end());
    ASSERT_EQ(run.trace(0).size(), 21u);
    EXPECT_DOUBLE_EQ(run.state(0)->time(), 20);

    // Back to the start: the same gas again, its trace begun anew.
    run.advance(scene, 0);
    EXPECT_EQ(run.trace(0).size(), 1u);
    for (double t = 0.05; t <= 1 + 1e-9; t += 0.05) {
        run.advance(scene, t);
    }
    // Exact equality: building must give the same molecules each time, and the same sequence of
    // frame times must move them identically.
    EXPECT_TRUE(std::ranges::equal(run.state(0)->vx(), first));
    EXPECT_EQ(run.trace(0).size(), 21u);

    // A held height acts on the running gas; another molecule count starts it over.
    scene.gases[0].height = 6;
    run.advance(scene, 1.5);
    EXPECT_LT(run.state(0)->lid_height(), 12);
    EXPECT_GT(run.state(0)->time(), 20);
    scene.gases[0].count = 40;
    run.advance(scene, 1.6);
    EXPECT_EQ(run.state(0)->size(), 40u);

    // A container added before it keeps its gas by id.
    const GasState* kept = run.state(0);
    // Read now, since the insertion makes the run replace its entries and the pointer must not be
    // used afterwards.
    const double lid = kept->lid_height();
    scene.gases.insert(scene.gases.begin(), container("F"));
    run.advance(scene, 1.65);
    ASSERT_NE(run.state(1), nullptr);
    EXPECT_EQ(run.state(1)->size(), 40u);
    // The held height of 6 goes on drawing the lid down, so it may be lower than before but not
    // higher.
    EXPECT_LE(run.state(1)->lid_height(), lid);
    EXPECT_EQ(run.state(0)->size(), 150u);
    // The new container starts at 0 ps and is brought to 33 ps within a single call.
    EXPECT_DOUBLE_EQ(run.state(0)->time(), 1.65 * 20);
}

TEST(GasRun, TraceIsCutToItsNewestSamples) {
    doc::GasContainer empty = container("E");
    empty.count = 0;
    // With no molecules and no gas time to run, the 60001 frames stay cheap.
    empty.time_scale = 0;
    const doc::SceneModel scene = scene_of({empty});
    GasRun run;
    run.restart(scene);
    // The last pass brings the trace to its cap and so triggers the cut. The samples left run from
    // 100.01 s to 600 s.
    for (std::size_t i = 0; i < GasRun::trace_cap; ++i) {
        run.advance(scene, 0.01 * static_cast<double>(i));
    }
    ASSERT_EQ(run.trace(0).size(), GasRun::trace_keep);
    EXPECT_DOUBLE_EQ(run.trace(0).back().time, 0.01 * (GasRun::trace_cap - 1));
    EXPECT_DOUBLE_EQ(run.trace(0).front().time, 0.01 * (GasRun::trace_cap - GasRun::trace_keep));
    const GasValues v = run.trace(0).back().values;
    // The volume is 10 × 12 = 120 and the other readings of an empty gas are 0.
    EXPECT_TRUE(std::ranges::all_of(v, [](double x) { return x == 0 || x == 120; }));
}

TEST(GasRun, ReviewShowsTheReadingsOfTheMomentReviewed) {
    doc::GasContainer gas = container("G");
    gas.height = 6;
    OpenLab open(scene_of({gas}));
    // 240 steps make 2 s, or 40 ps, by which time the lid has come down 0.8 nm; the review below
    // asks for the halfway point.
    open.lab.step(240);
    doc::JsonWriter out;
    // write_frame begins with a key, so it needs an open object around it.
    out.begin_object();
    open.run().write_frame(out, 1.0);
    out.end_object();
    const rapidjson::Document reviewed = parsed(out.take());
    const auto& g = reviewed["gases"][0];
    // 0.02 nm/ps for 20 ps.
    EXPECT_NEAR(g["lid"].GetDouble(), 12 - 0.4, 0.02);
    // The tolerance is the lid's 0.02 times the width of 10.
    EXPECT_NEAR(g["volume"].GetDouble(), 10 * (12 - 0.4), 0.2);
    EXPECT_NEAR(open.run().object_value_at(0, volume, 1.0), g["volume"].GetDouble(), 1e-9);
    EXPECT_NEAR(open.run().object_value(0, volume), 10 * (12 - 0.8), 0.2);
    // The molecules are still written during review, though they are the latest ones.
    EXPECT_EQ(g["x"].Size(), 150u);
}

} // namespace
} // namespace vt::labs
