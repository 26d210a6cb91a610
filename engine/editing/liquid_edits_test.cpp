/*
 * Covers liquid entries from both sides: additions go through JSON requests to `apply_edit`,
 * replacements call `replace_liquid` on a scene directly. Edited scenes come back as separate
 * values, so the lab keeps its contents until a test installs a result. Refusals are compared by
 * their full message, and the scene's liquids are compared with a copy taken beforehand.
 */
#include "editing/liquid_edits.h"

#include "core/world_testing.h"
#include "editing/edit_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vt::editing {
namespace {

// The constructor reads `scene` first, because the `install` that follows moves from it.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    EXPECT_TRUE(lab.install(std::move(scene)));
    return lab;
}

// On a refusal the failure is recorded and the lab's unchanged scene is returned, so the caller
// still has a scene to look at.
doc::SceneModel edited(const Lab& lab, std::string_view request) {
    Result<EditOutcome> outcome = apply_edit(request, lab);
    EXPECT_TRUE(outcome) << request << ": " << outcome.error().message;
    return outcome ? std::move(outcome->scene) : lab.scene();
}

TEST(LiquidEdits, EachKindAddsItsEntryWhereAsked) {
    struct Case {
        const char* request;
        doc::LiquidForm form;
        doc::LiquidMaterial material;
        const char* name;
        doc::Vector2 center;
        float width;
        float height;
    };
    using enum doc::LiquidMaterial;
    const Case cases[] = {
        {R"({"addLiquid":{"kind":"tap","at":[1,2]}})",
         doc::LiquidForm::Tap,
         Water,
         "Tap",
         {1, 2},
         0.15f,
         0.08f},
        {R"({"addLiquid":{"kind":"water","at":[1,2]}})",
         doc::LiquidForm::Block,
         Water,
         "Water",
         {1, 2},
         0.6f,
         0.4f},
        {R"({"addLiquid":{"kind":"honey"}})",
         doc::LiquidForm::Block,
         Honey,
         "Honey",
         {0, 0},
         0.6f,
         0.4f},
        {R"({"addLiquid":{"kind":"jelly","at":[2,1],"to":[0,0]}})",
         doc::LiquidForm::Block,
         Jelly,
         "Jelly",
         {1, 0.5f},
         2,
         1},
        // A block drawn between close points keeps sides of 0.1 m.
        {R"({"addLiquid":{"kind":"sand","at":[0,0],"to":[1,0.02]}})",
         doc::LiquidForm::Block,
         Sand,
         "Sand",
         {0.5f, 0.01f},
         1,
         0.1f},
    };
    // One lab serves all the cases: no result is installed, so each request starts from a scene
    // without liquids and must leave exactly one.
    const Lab lab = installed(world_testing::scene({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const doc::SceneModel s = edited(lab, c.request);
        ASSERT_EQ(s.liquids.size(), 1u);
        const doc::LiquidModel& l = s.liquids[0];
        EXPECT_EQ(l.form, c.form);
        EXPECT_EQ(l.material, c.material);
        EXPECT_EQ(l.name, c.name);
        // Centres and sizes may be computed from two points in float, so they are compared with a
        // small tolerance, not bit for bit.
        EXPECT_FLOAT_EQ(l.center.x, c.center.x);
        EXPECT_FLOAT_EQ(l.center.y, c.center.y);
        EXPECT_FLOAT_EQ(l.width, c.width);
        EXPECT_FLOAT_EQ(l.height, c.height);
        // Expected of blocks as well as the tap, since the same values are set for each kind.
        EXPECT_FLOAT_EQ(l.angle, -0.15f);
        EXPECT_FLOAT_EQ(l.speed, 2.2f);
        EXPECT_TRUE(l.is_on);
        EXPECT_FALSE(l.id.empty());
    }
}

TEST(LiquidEdits, ASecondTapIsNumberedAndEveryEntryHasItsOwnId) {
    Lab lab = installed(world_testing::scene({}));
    // The first tap has to be installed, or the second request would find "Tap" free and no number
    // would be added.
    ASSERT_TRUE(lab.install(edited(lab, R"({"addLiquid":{"kind":"tap"}})")));
    const doc::SceneModel s = edited(lab, R"({"addLiquid":{"kind":"tap"}})");
    ASSERT_EQ(s.liquids.size(), 2u);
    // The number follows the name without a space, unlike the "Gas 2" of gas containers.
    EXPECT_EQ(s.liquids[1].name, "Tap2");
    EXPECT_NE(s.liquids[0].id, s.liquids[1].id);
}

TEST(LiquidEdits, ReplacementIsCheckedBeforeItIsTaken) {
    doc::SceneModel scene = world_testing::scene({});
    // Added one at a time, so the second call sees the first entry when it picks an identifier.
    scene.liquids.push_back(*new_liquid(scene, "water", std::nullopt, std::nullopt));
    scene.liquids.push_back(*new_liquid(scene, "tap", doc::Vector2{1, 1}, std::nullopt));
    const doc::SceneModel before = scene;
    // Returns a changed copy of entry 0, the water block, and leaves the scene alone. Starting
    // from a sound entry means that each case breaks just the rule its change touches, and
    // explains why the size messages speak of a block.
    auto with = [&](auto change) {
        doc::LiquidModel l = scene.liquids[0];
        change(l);
        return l;
    };

    struct Case {
        doc::LiquidModel record;
        std::string message;
    };

    const Case cases[] = {
        {with([](auto& l) { l.center.x = NAN; }),
         "A liquid's centre, sizes, angle, speed and volume must be finite numbers."},
        {with([](auto& l) { l.max_volume = INFINITY; }),
         "A liquid's centre, sizes, angle, speed and volume must be finite numbers."},
        {with([](auto& l) { l.width = 0; }), "A block of liquid's width must be positive."},
        {with([](auto& l) { l.height = -1; }), "A block of liquid's height must be positive."},
        {with([](auto& l) { l.speed = -2; }), "A tap's speed cannot be negative."},
        {with([](auto& l) { l.max_volume = -1; }), "A tap's volume cannot be negative."},
        {with([&](auto& l) { l.id = scene.liquids[1].id; }),
         "Another liquid already has the id \"" + scene.liquids[1].id + "\"."},
    };
    // The cases share one scene without resetting it, which works because a refusal must leave the
    // liquids equal to `before`.
    for (const Case& c : cases) {
        const Status s = replace_liquid(scene, 0, c.record);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().message, c.message);
        EXPECT_EQ(scene.liquids, before.liquids);
    }
    // Two entries are present, so index 2 is just past the end; the record itself is a valid one.
    EXPECT_FALSE(replace_liquid(scene, 2, scene.liquids[0]));
    // A record without id or name keeps the id and takes its material's name.
    ASSERT_TRUE(replace_liquid(scene, 0, with([](auto& l) {
                                   // The material changes along with the clearing, so the test can
                                   // tell a name taken from the new record, "Sand", from one kept
                                   // from the old entry, "Water".
                                   l.id.clear();
                                   l.name.clear();
                                   l.material = doc::LiquidMaterial::Sand;
                               })));
    EXPECT_EQ(scene.liquids[0].id, before.liquids[0].id);
    EXPECT_EQ(scene.liquids[0].name, "Sand");
}

} // namespace
} // namespace vt::editing
