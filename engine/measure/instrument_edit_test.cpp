/*
 * Runs edits of one meter or control as JSON text and checks the resulting scene or the refusal
 * message. Each scene comes from `panel`, and `edited` chains decoding and applying, so one test
 * can meet a failure of either step. The tests cover what an edit sets, clears or leaves alone,
 * what is refused, and how a change of property interacts with the control's range.
 */
#include "measure/instrument_edit.h"

#include "document/json_codec.h"
#include "formula/formula_error.h"
#include "measure/instrument_testing.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using instrument_testing::control;
using instrument_testing::meter;

// Meter 0 belongs to Ball, so its formulas may use bare names such as `y`. Meter 1 has no target
// and must write `Ball.vy`. The tests address instruments by these positions, so the order of the
// pushes matters.
doc::SceneModel panel() {
    doc::SceneModel s = instrument_testing::falling_ball();
    s.variables.push_back({.id = "k", .name = "k", .value = 2, .unit = ""});
    s.meters.push_back(meter("M", "Ball", "Speed"));
    s.meters.push_back(meter("F", std::nullopt, "Formula"));
    s.controls.push_back(control("C", "Ball", doc::ControlProperty::Friction));
    return s;
}

// A decoding error is returned unchanged, so callers compare messages without knowing which step
// refused.
Result<doc::SceneModel> edited(const doc::SceneModel& s, std::string_view json) {
    Result<InstrumentEdit> edit = read_instrument_edit(json);
    if (!edit) {
        return edit.error();
    }
    return edit_instrument(s, *edit, formula::message);
}

TEST(InstrumentEdit, ChangesOnlyTheMembersGiven) {
    const doc::SceneModel s = panel();
    auto r = edited(s, R"({"meter":0,"style":"bar","label":"  υ  ","minimum":0,"maximum":20,)"
                       R"("condition":" y = 9 "})");
    ASSERT_TRUE(r) << r.error().message;
    const doc::MeterModel& m = r->meters[0];
    EXPECT_EQ(m.style, doc::MeterStyle::Bar);
    EXPECT_EQ(m.label, "υ");
    EXPECT_EQ(m.condition, "y = 9") << "bare names read the meter's own body";
    EXPECT_EQ(m.minimum, 0.0f);
    EXPECT_EQ(m.maximum, 20.0f);
    // The JSON has no "quantity", so the value set by `panel` must survive.
    EXPECT_EQ(m.quantity, "Speed");

    // Text the meter does not know leaves its style; an empty text clears a field.
    auto cleared = edited(*r, R"({"meter":0,"style":"round","label":"","condition":"  "})");
    // This edit starts from `*r`, where style, label and condition are already set, so a kept
    // style and two cleared fields can be told from fields that were never filled.
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->meters[0].style, doc::MeterStyle::Bar);
    EXPECT_FALSE(cleared->meters[0].label);
    EXPECT_FALSE(cleared->meters[0].condition);

    auto formula = edited(s, R"({"meter":1,"formula":"2*k + Ball.vy","unit":"m/s"})");
    ASSERT_TRUE(formula) << formula.error().message;
    EXPECT_EQ(formula->meters[1].formula, "2*k + Ball.vy");
    EXPECT_EQ(formula->meters[1].unit, "m/s");
}

TEST(InstrumentEdit, RefusesWithTheMessageAndChangesNothing) {
    const doc::SceneModel s = panel();

    struct Case {
        const char* json;
        std::string message;
    };

    // The scene has two meters and one control, so meter 2 and control 1 are each one past the
    // end. Index -1 decodes as a number and is refused only by the range check. The last two cases
    // name neither instrument or both.
    const Case cases[] = {
        {R"({"meter":0,"formula":"Ghost.x"})", "No body is called “Ghost”"},
        {R"({"meter":0,"label":"x","condition":"2 +"})", "The formula ends too soon"},
        {R"({"meter":1,"formula":"vy"})", "Unknown name “vy”"},
        {R"({"meter":0,"condition":"Ball.speed > 1"})", "“speed” is not a quantity of a body"},
        {R"({"meter":2,"label":"x"})", "Δεν υπάρχει αυτός ο μετρητής."},
        {R"({"meter":-1})", "Δεν υπάρχει αυτός ο μετρητής."},
        {R"({"control":1,"label":"x"})", "Δεν υπάρχει αυτός ο ολισθητής."},
        {R"({"label":"x"})", "Δεν διαβάστηκε η ρύθμιση."},
        {R"({"meter":0,"control":0})", "Δεν διαβάστηκε η ρύθμιση."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto r = edited(s, c.json);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().message, c.message);
    }
    // Text that is not an edit at all says why after the fixed words.
    for (const char* json : {"", "[1]", R"({"meter":"first"})", R"({"meter":0,"maximum":1e40})"}) {
        // The four texts are empty, an array, a word where an index belongs, and 1e40, which is
        // beyond the largest float of about 3.4e38.
        SCOPED_TRACE(json);
        auto r = read_instrument_edit(json);
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().message.starts_with("Δεν διαβάστηκε η ρύθμιση. "))
            << r.error().message;
        EXPECT_GT(r.error().message.size(), std::string_view("Δεν διαβάστηκε η ρύθμιση. ").size());
    }
}

TEST(InstrumentEdit, ANewPropertyStartsFromItsDefaultRange) {
    doc::SceneModel s = panel();
    // A range unlike the defaults makes it visible whether an edit reset it or left it alone.
    s.controls[0].minimum = 0.2f;
    s.controls[0].maximum = 0.5f;
    // The ball's mass is π·0.1² kg, so the new range is 0 … 1.
    auto r = edited(s, R"({"control":0,"property":"Mass","style":"Number Field",)"
                       R"("action":"Step","label":" m "})");
    ASSERT_TRUE(r) << r.error().message;
    const doc::ControlModel& c = r->controls[0];
    EXPECT_EQ(c.property, doc::ControlProperty::Mass);
    EXPECT_EQ(c.minimum, 0);
    EXPECT_EQ(c.maximum, 1);
    EXPECT_EQ(c.style, doc::ControlStyle::Field);
    EXPECT_EQ(c.action, doc::ControlAction::Step);
    EXPECT_EQ(c.label, "m");

    // A range in the same edit applies after the reset; the same property resets nothing.
    auto ranged = edited(s, R"({"control":0,"property":"Charge q","maximum":9})");
    // The reset to the charge's default range gives -1, and then the edit's own maximum of 9
    // replaces the default one.
    EXPECT_EQ(ranged->controls[0].minimum, -1);
    EXPECT_EQ(ranged->controls[0].maximum, 9);
    auto same = edited(s, R"({"control":0,"property":"Kinetic μk"})");
    // "Kinetic μk" is the shown name of Friction, which the control already has, so the custom 0.2
    // stays.
    EXPECT_EQ(same->controls[0].minimum, 0.2f);

    auto unknown = edited(s, R"({"control":0,"property":"Colour","style":"Knob"})");
    // Unknown names are skipped, not refused: the edit succeeds and leaves both members as they
    // were.
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->controls[0].property, doc::ControlProperty::Friction);
    EXPECT_FALSE(unknown->controls[0].style);
}

} // namespace
} // namespace vt
