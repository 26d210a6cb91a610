#include "labs/liquids/liquid_run.h"

#include "core/frame_description.h"
#include "core/scene_description.h"
#include "core/world_testing.h"
#include "labs/laboratories.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vt::labs {
namespace {

using world_testing::body;

doc::LiquidModel block(std::string id, doc::LiquidMaterial material, float cx, float cy,
                       float width, float height) {
    doc::LiquidModel l;
    l.id = id;
    l.name = std::move(id);
    l.material = material;
    l.form = doc::LiquidForm::Block;
    l.center = {cx, cy};
    l.width = width;
    l.height = height;
    return l;
}

doc::LiquidModel tap(std::string id, float x, float y, float width, float speed) {
    doc::LiquidModel l = block(std::move(id), doc::LiquidMaterial::Water, x, y, width, 0.08f);
    l.form = doc::LiquidForm::Tap;
    l.speed = speed;
    l.angle = 0;
    return l;
}

doc::BodyModel wall(std::string id, float cx, float cy, float width, float height) {
    return body(std::move(id), doc::RectangleShape{width, height}, cx, cy, doc::BodyType::Static);
}

// An open tank from x0 to x1 with its floor at y = 0, walls `height` high.
std::vector<doc::BodyModel> tank(std::string name, float x0, float x1, float height) {
    return {wall(name + "Floor", (x0 + x1) / 2, -0.05f, x1 - x0 + 0.2f, 0.1f),
            wall(name + "Left", x0 - 0.05f, height / 2, 0.1f, height),
            wall(name + "Right", x1 + 0.05f, height / 2, 0.1f, height)};
}

doc::SceneModel scene_of(std::vector<doc::BodyModel> bodies, std::vector<doc::LiquidModel> liquids,
                         doc::LiquidResolution resolution = doc::LiquidResolution::Coarse) {
    doc::SceneModel s = world_testing::scene(std::move(bodies));
    s.liquids = std::move(liquids);
    s.liquid_resolution = resolution;
    return s;
}

struct OpenLab {
    explicit OpenLab(doc::SceneModel scene) : lab(doc::new_scene(doc::Date{0})) {
        attach_laboratories(lab);
        EXPECT_TRUE(lab.install(std::move(scene)).ok());
    }

    const LiquidFrame& frame() const {
        const LiquidFrame* f = liquid_run(lab)->shown_frame(lab.review_time());
        EXPECT_NE(f, nullptr);
        return *f;
    }

    const ParticleLiquid& liquid() { return liquid_coupling(lab)->liquid(); }

    void run(double seconds) { lab.step(static_cast<int>(seconds * 120 + 0.5)); }

    Lab lab;
};

bool all_finite(const LiquidFrame& f) {
    return std::ranges::all_of(f.positions, [](float v) { return std::isfinite(v); });
}

// The highest particle over [x0, x1], m.
double level_over(const ParticleLiquid& liquid, double x0, double x1) {
    double top = -INFINITY;
    for (std::size_t i = 0; i < liquid.size(); ++i) {
        const PlaneVector p = liquid.position(i);
        if (p.x >= x0 && p.x <= x1) {
            top = std::max(top, p.y);
        }
    }
    return top;
}

TEST(LiquidRun, BlocksFillAtTheResolutionsSpacing) {
    struct Case {
        doc::LiquidResolution resolution;
        std::size_t count;
    };

    // 0.6 × 0.4 m: 12 × 8 at 0.05 m, 17 × 11 at 0.035 m, 24 × 16 at 0.025 m.
    for (const Case c :
         {Case{doc::LiquidResolution::Coarse, 96}, Case{doc::LiquidResolution::Normal, 187},
          Case{doc::LiquidResolution::Fine, 384}}) {
        OpenLab open(
            scene_of({}, {block("W", doc::LiquidMaterial::Water, 0, 1, 0.6f, 0.4f)}, c.resolution));
        EXPECT_EQ(open.frame().kinds.size(), c.count);
        EXPECT_FLOAT_EQ(open.frame().spacing,
                        static_cast<float>(resolution_parameters(c.resolution).spacing));
    }
}

TEST(LiquidRun, JellyIsHeldTogetherBySprings) {
    ParticleLiquid jelly(std::vector{block("J", doc::LiquidMaterial::Jelly, 0, 0, 0.3f, 0.3f)},
                         doc::LiquidResolution::Coarse, {0, 0}, {0, 0});
    // Each grain has its four side and four corner neighbours within 0.8·H = 1.6·S.
    EXPECT_EQ(jelly.size(), 36u);
    EXPECT_EQ(jelly.spring_count(), 2u * 6 * 5 + 2u * 5 * 5);
}

TEST(LiquidRun, TapsPourRowsAndStopWhenTheirVolumeIsPoured) {
    // Normal: rows of round(0.15/0.035) = 4, one every 0.035/2.2 s.
    ParticleLiquid normal(std::vector{tap("T", 0, 1, 0.15f, 2.2f)}, doc::LiquidResolution::Normal,
                          {0, 0}, {0, 0});
    const double row_time = 0.035 / 2.2;
    const int steps = static_cast<int>(std::ceil(10 * row_time * 360)) + 1;
    for (int i = 0; i < steps; ++i) {
        normal.step({0, 0}, {});
    }
    const auto rows = static_cast<std::size_t>(std::floor(steps / 360.0 * 2.2 / 0.035 + 1e-9));
    EXPECT_EQ(normal.size(), 4 * rows);
    // Coarse with 0.01 m² to pour: left = 4, rows of 3: two rows, then it closes.
    doc::LiquidModel limited = tap("T", 0, 1, 0.15f, 2.2f);
    limited.max_volume = 0.01f;
    ParticleLiquid coarse(std::vector{limited}, doc::LiquidResolution::Coarse, {0, 0}, {0, 0});
    for (int i = 0; i < 240; ++i) {
        coarse.step({0, 0}, {});
    }
    EXPECT_EQ(coarse.size(), 6u);
    EXPECT_FALSE(coarse.taps()[0].is_on);
}

TEST(LiquidRun, TapCanBeClosedWhileTheRunGoesOn) {
    OpenLab open(scene_of(tank("T", -1, 1, 1), {tap("Tap", 0, 0.8f, 0.15f, 1)}));
    open.run(0.2);
    EXPECT_EQ(open.frame().open_taps, std::vector<doc::UniqueID>{"Tap"});
    EXPECT_TRUE(set_tap_open(open.lab, 0, false));
    EXPECT_FALSE(set_tap_open(open.lab, 7, false));
    open.run(0.05);
    const std::size_t poured = open.frame().kinds.size();
    open.run(0.2);
    EXPECT_EQ(open.frame().kinds.size(), poured);
    EXPECT_TRUE(open.frame().open_taps.empty());
    // The document keeps its tap open, and a reset pours again.
    EXPECT_TRUE(open.lab.scene().liquids[0].is_on);
}

// Water let go in one of two vessels joined at the bottom ends at one level in both.
TEST(LiquidRun, ConnectedVesselsSettleToOneLevel) {
    std::vector<doc::BodyModel> bodies = {
        wall("Floor", 0, -0.05f, 2.4f, 0.1f), wall("Left", -1.05f, 0.6f, 0.1f, 1.2f),
        wall("Right", 1.05f, 0.6f, 0.1f, 1.2f),
        // A wall between the vessels, open for 0.2 m above the floor.
        wall("Middle", 0, 0.7f, 0.1f, 1.0f)};
    OpenLab open(scene_of(std::move(bodies),
                          {block("W", doc::LiquidMaterial::Water, -0.525f, 0.3f, 0.95f, 0.6f)}));
    open.run(8);
    const double left = level_over(open.liquid(), -1, -0.05);
    const double right = level_over(open.liquid(), 0.05, 1);
    EXPECT_NEAR(left, right, 0.08);
    EXPECT_GT(right, 0.2);
}

// Water spurts from a hole at depth h with Torricelli's speed √(2·g·h).
TEST(LiquidRun, WaterLeavesAHoleWithTorricellisSpeed) {
    const double h = 0.6;
    std::vector<doc::BodyModel> bodies = {wall("Floor", 0, -0.05f, 1.2f, 0.1f),
                                          wall("Left", -0.55f, 0.6f, 0.1f, 1.2f),
                                          // The right wall leaves a hole 0.1 m high at the floor.
                                          wall("Right", 0.55f, 0.7f, 0.1f, 1.0f)};
    OpenLab open(scene_of(std::move(bodies), {block("W", doc::LiquidMaterial::Water, 0, 0.35f, 1.0f,
                                                    static_cast<float>(h + 0.1))}));
    double fastest = 0;
    for (int frame = 0; frame < 36; ++frame) {
        open.run(1.0 / 120);
        const ParticleLiquid& liquid = open.liquid();
        for (std::size_t i = 0; i < liquid.size(); ++i) {
            if (liquid.position(i).x > 0.65 && liquid.position(i).y < 0.15) {
                fastest = std::max(fastest, liquid.velocity(i).x);
            }
        }
    }
    EXPECT_NEAR(fastest, std::sqrt(2 * 9.81 * h), 0.15 * std::sqrt(2 * 9.81 * h));
}

// The same dam let go spreads more slowly as honey than as water.
TEST(LiquidRun, HoneyFlowsMoreSlowlyThanWater) {
    auto front = [](doc::LiquidMaterial material) {
        OpenLab open(
            scene_of(tank("T", -1, 2, 0.8f), {block("L", material, -0.7f, 0.25f, 0.6f, 0.5f)}));
        open.run(0.6);
        double x = -INFINITY;
        for (std::size_t i = 0; i < open.liquid().size(); ++i) {
            x = std::max(x, open.liquid().position(i).x);
        }
        return x;
    };
    const double water = front(doc::LiquidMaterial::Water);
    const double honey = front(doc::LiquidMaterial::Honey);
    EXPECT_GT(water, honey + 0.1);
}

TEST(LiquidRun, ReviewShowsTheLiquidAsItWas) {
    OpenLab open(scene_of(tank("T", -1, 1, 1),
                          {block("W", doc::LiquidMaterial::Water, 0, 0.8f, 0.4f, 0.3f)}));
    const std::vector<float> start = open.frame().positions;
    open.run(0.5);
    const std::vector<float> later = open.frame().positions;
    ASSERT_NE(start, later);
    open.lab.review(0);
    EXPECT_EQ(open.frame().positions, start);
    open.lab.review(-1);
    EXPECT_EQ(open.frame().positions, later);
    // A frame is kept for every fourth recorded frame: 61 recorded, 16 kept.
    EXPECT_EQ(liquid_run(open.lab)->history().size(), 16u);
}

TEST(LiquidRun, FrameAndDescriptionCarryTheLiquid) {
    OpenLab open(
        scene_of(tank("T", -1, 1, 1), {block("W", doc::LiquidMaterial::Sand, 0, 0.3f, 0.4f, 0.2f),
                                       tap("Tap", 0.5f, 0.9f, 0.1f, 1)}));
    rapidjson::Document frame;
    const std::string text = describe_frame(open.lab);
    frame.Parse(text.c_str());
    ASSERT_TRUE(frame.HasMember("liquid")) << text;
    EXPECT_EQ(frame["liquid"]["count"].GetDouble(), 32);
    EXPECT_STREQ(frame["liquid"]["openTaps"][0].GetString(), "Tap");
    rapidjson::Document scene;
    const std::string described = describe_scene(open.lab);
    scene.Parse(described.c_str());
    const auto& lab = scene["lab"];
    EXPECT_STREQ(lab["liquidResolution"].GetString(), "coarse");
    EXPECT_DOUBLE_EQ(lab["liquidSpacing"].GetDouble(), 0.05);
    EXPECT_STREQ(lab["wetSandColor"].GetString(), "#8f6d3c");
    ASSERT_EQ(lab["liquidMaterials"].Size(), 4u);
    EXPECT_STREQ(lab["liquidMaterials"][3]["spray"].GetString(), "#e2c999");
    EXPECT_STREQ(lab["liquids"][1]["form"].GetString(), "tap");
}

TEST(LiquidRun, BadEntriesAddNothingAndNothingBecomesNaN) {
    doc::LiquidModel nan_block = block("N", doc::LiquidMaterial::Water, NAN, 0, 0.5f, 0.5f);
    doc::LiquidModel flat = block("Z", doc::LiquidMaterial::Honey, 0, 0.5f, 0.5f, 0);
    doc::LiquidModel wild = tap("Far", 1e30f, 1e30f, NAN, NAN);
    doc::LiquidModel outside = tap("Out", 50, 50, 0.1f, 2);
    doc::LiquidModel far = tap("Far", 1e7f, -1e7f, 0.2f, 1e6f);
    doc::LiquidModel fast = tap("Fast", 0.5f, 0.5f, 0.2f, 1e6f);
    fast.max_volume = 1e38f;
    doc::LiquidModel huge = block("Huge", doc::LiquidMaterial::Sand, 0, 0, 1e30f, 1e30f);
    OpenLab open(scene_of(tank("T", -1, 1, 1),
                          {nan_block, flat, wild, outside, far, huge, fast,
                           block("W", doc::LiquidMaterial::Water, 0, 0.3f, 0.2f, 0.2f)}));
    EXPECT_EQ(open.frame().kinds.size(), 16u);
    open.run(1);
    EXPECT_TRUE(all_finite(open.frame()));
}

TEST(LiquidRun, SceneInOtherUnitsHasNoParticleLiquid) {
    doc::SceneModel s = scene_of({}, {block("W", doc::LiquidMaterial::Water, 0, 1, 0.6f, 0.4f)});
    s.world_settings.unit_scale = doc::UnitScale{2, 1, 1};
    OpenLab open(std::move(s));
    EXPECT_EQ(liquid_run(open.lab)->shown_frame(std::nullopt), nullptr);
    EXPECT_EQ(liquid_coupling(open.lab), nullptr);
}

// A box of half the water's density dropped into a tank floats, about half under the surface.
TEST(LiquidRun, ALightBoxFloatsOnParticleWater) {
    std::vector<doc::BodyModel> bodies = tank("T", -0.6f, 0.6f, 1);
    doc::BodyModel box = body("Box", doc::RectangleShape{0.3f, 0.2f}, 0, 0.55f);
    box.material.density = 0.5f;
    bodies.push_back(box);
    OpenLab open(
        scene_of(std::move(bodies), {block("W", doc::LiquidMaterial::Water, 0, 0.2f, 1.2f, 0.4f)}));
    open.run(4);
    const BodySnapshot& b = open.lab.snapshot()->bodies.back();
    // It rides on the water, well clear of the floor, with part of it under the surface.
    EXPECT_GT(b.transform.position.y, 0.35);
    EXPECT_LT(std::fabs(b.velocity.y), 0.1);
    ASSERT_TRUE(open.frame().submerged.contains("Box"));
    EXPECT_NEAR(open.frame().submerged.at("Box"), 0.5, 0.2);
}

// The floor of a tank, resting on its supports, carries the weight of the water over it: the
// pressure ρ·g·h at the bottom times its width.
TEST(LiquidRun, TheFloorCarriesTheHydrostaticPressure) {
    std::vector<doc::BodyModel> bodies = {wall("Support", 0, -0.15f, 2, 0.1f),
                                          wall("Left", -0.55f, 0.5f, 0.1f, 1.2f),
                                          wall("Right", 0.55f, 0.5f, 0.1f, 1.2f)};
    doc::BodyModel plate = body("Plate", doc::RectangleShape{0.98f, 0.1f}, 0, -0.05f);
    plate.material.density = 1;
    bodies.push_back(plate);
    OpenLab open(scene_of(std::move(bodies),
                          {block("W", doc::LiquidMaterial::Water, 0, 0.25f, 1.0f, 0.5f)}));
    open.run(3);
    double sum = 0;
    for (int i = 0; i < 60; ++i) {
        open.run(1.0 / 120);
        sum += open.lab.snapshot()->bodies.back().support_normal_force.y;
    }
    // 0.5 m² of water of density 1 over the plate, and the plate's own 0.098 kg.
    EXPECT_NEAR(sum / 60, (0.5 + 0.098) * 9.81, 0.05 * 0.5 * 9.81);
}

// What a formula reads of a liquid by its entry's name: the volume, count, surface and front of
// the particles of its material, a tap having no surface of its own; a past moment reads the
// kept frame.
TEST(LiquidRun, FormulasReadTheLiquidOfAnEntry) {
    doc::LiquidModel pour = tap("P", 0.5f, 2, 0.15f, 1);
    pour.is_on = false;
    OpenLab open(scene_of(tank("T", -1, 1, 1),
                          {block("W", doc::LiquidMaterial::Water, -0.7f, 0.2f, 0.6f, 0.4f), pour}));
    const LiquidRun& run = *liquid_run(open.lab);
    const double s = 0.05;
    const double nan = std::nan("");

    struct Case {
        std::size_t entry;
        std::uint32_t quantity;
        double expected; // NaN: none
        double tolerance;
    };

    // 12 × 8 particles; the top row S/2 under the block's top, the right column S/2 inside it.
    const Case cases[] = {
        {0, 0, 96 * s * s, 1e-6},
        {0, 1, 96, 0},
        {0, 2, 0.4 - s / 2, 0.002},
        {0, 3, -0.4 - s / 2, 0.002},
        {0, 5, 0, 0},
        {1, 1, 96, 0},
        {1, 2, nan, 0},
        {0, 6, nan, 0},
        {2, 1, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << "/" << c.quantity);
        const double v = run.object_value(c.entry, c.quantity);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(v)) << v;
        } else {
            EXPECT_NEAR(v, c.expected, c.tolerance);
        }
    }
    open.run(1);
    // The block has slumped: its front has run right and its surface has sunk, falling water
    // the fastest; at the start the kept frame still reads the block as it stood.
    EXPECT_GT(run.object_value(0, 3), -0.3);
    EXPECT_LT(run.object_value(0, 2), 0.35);
    EXPECT_NEAR(run.object_value_at(0, 2, 0), 0.4 - s / 2, 0.002);
    EXPECT_EQ(run.object_value_at(0, 1, 0), 96);
}

} // namespace
} // namespace vt::labs
