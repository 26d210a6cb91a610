/*
 * Checks the view edit against a small scene whose settings start away from empty, so that
 * keeping, setting and clearing a value give different results. Each expectation applies one
 * request to a freshly built scene, and no edit carries over to the next. The cases cover the
 * value rules, the reference body, the title and the refusals.
 */
#include "editing/view_edit.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::editing {
namespace {

using world_testing::ball;
using world_testing::ground;

// The preset grid, snap and number format give the clearing requests something to clear and the
// partial ones something to keep.
doc::SceneModel fixture() {
    doc::SceneModel s = world_testing::scene({ground("Ground"), ball("A", 0, 1), ball("B", 2, 1)});
    s.metadata.title = "Old";
    s.view_settings.grid_steps = doc::Vector2{2, 2};
    s.view_settings.grid_snap = doc::GridSnap::Edges;
    s.view_settings.number_format = doc::NumberFormat{doc::NumberStyle::Scientific, 3};
    return s;
}

// After a refusal this reports the request and returns an empty change, so the calling test goes
// on without reading a missing value.
ViewChange edited(std::string_view text) {
    auto change = apply_view_edit(fixture(), text);
    EXPECT_TRUE(change) << text;
    return change ? *change : ViewChange{};
}

TEST(ViewEdit, ValuesAreSetClearedOrKeptByTheirRules) {
    EXPECT_EQ(edited(R"({"gridSteps": [0.5]})").view.grid_steps, (doc::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(edited(R"({"gridSteps": [1, 3]})").view.grid_steps, (doc::Vector2{1, 3}));
    EXPECT_FALSE(edited(R"({"gridSteps": [0, 1]})").view.grid_steps);
    // Digits outside 0 to 10 are clamped, not refused.
    EXPECT_EQ(edited(R"({"digits": 15})").view.number_format->digits, 10);
    EXPECT_EQ(edited(R"({"digits": -2})").view.number_format->digits, 0);
    // An unknown style word leaves the style; the digits are kept with it.
    EXPECT_EQ(edited(R"({"numberFormat": "roman"})").view.number_format->style,
              doc::NumberStyle::Scientific);
    // The fixture's 3 digits survive a change of style alone.
    EXPECT_EQ(edited(R"({"numberFormat": "decimals"})").view.number_format->digits, 3);
    EXPECT_FALSE(edited(R"({"gridSnap": "both"})").view.grid_snap);
    EXPECT_EQ(edited(R"({"gridSnap": "centre"})").view.grid_snap, doc::GridSnap::Centre);
    EXPECT_EQ(edited(R"({"strobeInterval": 0.1})").view.strobe_interval, 0.1);
    EXPECT_FALSE(edited(R"({"strobeInterval": 0})").view.strobe_interval);
    // A negative scale is ignored, so the starting value of 1 remains.
    EXPECT_EQ(edited(R"({"forceVectorScale": -1})").view.force_vector_scale, 1);
    EXPECT_FALSE(edited(R"({"bodyMagnification": 0.5})").view.body_magnification);
    EXPECT_EQ(edited(R"({"bodyMagnification": 2})").view.body_magnification, 2);
    EXPECT_FALSE(edited(R"({"showGrid": false})").view.show_grid);
    EXPECT_EQ(edited(R"({"showOrbits": true})").view.show_orbits, true);
}

// The scene has three bodies, so 2 is the last valid index and 3 the first outside. Comparing with
// a second fixture relies on both builds giving the body the same identifier.
TEST(ViewEdit, TheReferenceBodyIsNamedByIndexAndClearedOutsideTheList) {
    EXPECT_EQ(edited(R"({"referenceBody": 2})").view.reference_body_id, fixture().bodies[2].id);
    auto cleared = apply_view_edit(fixture(), R"({"referenceBody": 3})");
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(cleared->view.reference_body_id);
}

TEST(ViewEdit, TheTitleIsTrimmedCutAndNeverMadeEmpty) {
    EXPECT_EQ(edited(R"({"title": "   "})").title, "Old");
    EXPECT_EQ(edited(R"({"title": "  Κεκλιμένο  "})").title, "Κεκλιμένο");
    // 130 Greek letters (two bytes each) keep 120 whole letters.
    std::string long_title;
    for (int i = 0; i < 130; ++i) {
        long_title += "α";
    }
    // 120 letters of two bytes each make 240 bytes; a limit counted in bytes would keep only 60
    // letters.
    EXPECT_EQ(edited(R"({"title": ")" + long_title + "\"}").title.size(), 240u);
}

// Covers broken JSON, a top level that is not an object, wrong types, an unknown snap word and
// fractional digits. In one request a valid member comes before the bad one, and the whole request
// must still fail.
TEST(ViewEdit, UnreadableRequestsChangeNothing) {
    for (std::string_view text :
         {"", "[1]", "{", R"({"showGrid": "yes"})", R"({"showAxes": false, "gridSteps": "1"})",
          R"({"gridSnap": "middle"})", R"({"digits": 2.5})"}) {
        auto change = apply_view_edit(fixture(), text);
        ASSERT_FALSE(change) << text;
        EXPECT_EQ(change.error().code, ErrorCode::Refused);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and lets a key follow.
        EXPECT_EQ(change.error().message.rfind("Δεν διαβάστηκε η ρύθμιση.", 0), 0u) << text;
    }
    EXPECT_NE(apply_view_edit(fixture(), R"({"showGrid": 1})").error().message.find("showGrid"),
              std::string::npos);
}

} // namespace
} // namespace vt::editing
