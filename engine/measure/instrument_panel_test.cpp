/*
 * Checks the panel's JSON on a scene with a falling ball, two meters, two controls and a label.
 * Both tests run it for one second with the latches following, then parse the JSON that comes out.
 * The expected numbers are those of free fall from rest: the speed after t seconds is g t, and the
 * first metre takes sqrt(2 / g), about 0.45 s.
 */
#include "measure/instrument_panel.h"

#include "measure/instrument_latches.h"
#include "measure/instrument_testing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

using instrument_testing::control;
using instrument_testing::meter;
using instrument_testing::parsed;
using instrument_testing::running;

// Has to agree with the gravity of falling_ball(), since the gravity control is compared with it
// to within 1e-5.
constexpr double g = 9.81;

// The tests pick meters and controls by position, so a new one belongs at the end of its list.
doc::SceneModel panel() {
    doc::SceneModel s = instrument_testing::falling_ball();
    s.variables.push_back({.id = "k", .name = "k", .value = 2, .unit = "N"});
    s.meters.push_back(meter("speed", "Ball", "Speed"));
    s.meters[0].label = "υ";
    s.meters.push_back(meter("fall", "Ball", "Speed"));
    // Holds once the ball has dropped one metre, which is where the expected catch time and speed
    // come from.
    s.meters[1].condition = "y < 9";
    s.meters[1].style = doc::MeterStyle::Bar;
    s.controls.push_back(control("g", std::nullopt, doc::ControlProperty::Gravity));
    s.controls.push_back(control("k", "k", doc::ControlProperty::Variable));
    s.controls[1].action = doc::ControlAction::Reset;
    doc::AnnotationModel label;
    label.id = "L";
    // Covers four cases in one text: a quantity of a named body, a variable, a formula that does
    // not parse and a brace that is not closed.
    label.text = "v = {Ball.v} m/s, k = {k}, {2 +} {t";
    s.annotations.push_back(label);
    return s;
}

TEST(InstrumentPanel, DescribesMetersControlsAndLabels) {
    InstrumentLatches latches;
    Lab lab = running(panel(), 1, &latches);
    const auto json = parsed(instruments_json(lab, shown_moment(lab, std::nullopt), latches, {}));

    const auto& speed = json["meters"][0];
    EXPECT_STREQ(speed["label"].GetString(), "υ");
    EXPECT_STREQ(speed["target"].GetString(), "Ball");
    EXPECT_STREQ(speed["quantity"].GetString(), "Speed");
    EXPECT_STREQ(speed["unit"].GetString(), "m/s");
    EXPECT_STREQ(speed["style"].GetString(), "digital");
    EXPECT_NEAR(speed["value"].GetDouble(), g, 0.01 * g);
    EXPECT_FLOAT_EQ(speed["position"][0].GetFloat(), 0.15f);
    EXPECT_TRUE(speed["choices"].IsArray());
    // Optional members must be missing altogether, not null or empty.
    EXPECT_FALSE(speed.HasMember("caught"));
    EXPECT_FALSE(speed.HasMember("condition"));

    // A "When" meter shows what it caught, not the speed now.
    const auto& fall = json["meters"][1];
    EXPECT_STREQ(fall["condition"].GetString(), "y < 9");
    EXPECT_STREQ(fall["style"].GetString(), "bar");
    EXPECT_NEAR(fall["caught"].GetDouble(), std::sqrt(2 / g), 1e-3);
    // The speed after one metre is sqrt(2 * 9.81), about 4.43 m/s, far enough from the 9.81 m/s at
    // the end of the run to tell a caught value from a running one.
    EXPECT_NEAR(fall["value"].GetDouble(), std::sqrt(2 * g), 0.01 * std::sqrt(2 * g));

    const auto& gravity = json["controls"][0];
    EXPECT_STREQ(gravity["property"].GetString(), "Gravity g");
    EXPECT_STREQ(gravity["unit"].GetString(), "m/s²");
    EXPECT_STREQ(gravity["style"].GetString(), "Slider");
    EXPECT_NEAR(gravity["value"].GetDouble(), g, 1e-5);
    // Without a target the control has a single property to offer.
    EXPECT_EQ(gravity["choices"].Size(), 1u);
    EXPECT_FALSE(gravity.HasMember("target"));
    const auto& variable = json["controls"][1];
    EXPECT_STREQ(variable["variable"].GetString(), "k");
    EXPECT_STREQ(variable["target"].GetString(), "k");
    EXPECT_STREQ(variable["unit"].GetString(), "N");
    EXPECT_STREQ(variable["action"].GetString(), "Back to Start");
    EXPECT_EQ(variable["value"].GetDouble(), 2);

    ASSERT_EQ(json["labels"].Size(), 1u);
    const std::string text = json["labels"][0].GetString();
    EXPECT_TRUE(text.starts_with("v = 9.8")) << text;
    // The variable's 2 is printed as 2.00, while the last two parts come back with their braces;
    // "{t" stays as it is although t alone is a name formulas can read.
    EXPECT_TRUE(text.ends_with(" m/s, k = 2.00, {2 +} {t")) << text;
    EXPECT_TRUE(json["forces"].IsArray());
}

TEST(InstrumentPanel, ReviewShowsCatchesAsRecordedWhenAsked) {
    InstrumentLatches latches;
    Lab lab = running(panel(), 1, &latches);
    const double caught = std::sqrt(2 / g);

    struct Case {
        bool as_recorded;
        double review_s;
        bool shown;
    };

    // The catch lies at about 0.45 s, so the review times are roughly 0.40 and 0.50 s, well beyond
    // the tolerance of the catch time. With as_recorded off it shows even at time 0, before it
    // happened.
    const Case cases[] = {
        {true, caught - 0.05, false},
        {true, caught + 0.05, true},
        {false, caught - 0.05, true},
        {false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.review_s);
        SCOPED_TRACE(c.as_recorded);
        // The review time is passed in and the lab is left as it is, so one run serves all the
        // cases.
        const auto json = parsed(instruments_json(lab, shown_moment(lab, c.review_s), latches,
                                                  {.as_recorded = c.as_recorded}));
        EXPECT_EQ(json["meters"][1].HasMember("caught"), c.shown);
        // The caught time and value must come and go together: a hidden catch may not leave a
        // running value behind.
        EXPECT_EQ(json["meters"][1].HasMember("value"), c.shown);
        // A plain meter shows the speed of that time.
        EXPECT_NEAR(json["meters"][0]["value"].GetDouble(), g * c.review_s, 0.02);
    }
    // Live, a catch always shows.
    const auto live = parsed(
        instruments_json(lab, shown_moment(lab, std::nullopt), latches, {.as_recorded = true}));
    // The flag is on here, yet a live moment carries no time to compare the catch with.
    EXPECT_TRUE(live["meters"][1].HasMember("caught"));
}

} // namespace
} // namespace vt
