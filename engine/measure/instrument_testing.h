#pragma once

// Scenes for the instrument tests: a ball falling from rest, with the meters and controls each
// test adds, in a laboratory that runs it frame by frame.

#include "core/lab.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

namespace vt::instrument_testing {

/// A ball of radius 0.1 m and density 1 falling from (0, 10) under g = 9.81 m/s², no floor.
inline doc::SceneModel falling_ball() {
    doc::SceneModel s = world_testing::scene({world_testing::ball("Ball", 0, 10)});
    s.world_settings.gravity = {0, -9.81f};
    return s;
}

inline doc::MeterModel meter(std::string id, std::optional<std::string> target,
                             std::string quantity) {
    doc::MeterModel m;
    m.id = std::move(id);
    m.target = std::move(target);
    m.quantity = std::move(quantity);
    m.position = {0.15f, 0.08f};
    return m;
}

inline doc::ControlModel control(std::string id, std::optional<std::string> target,
                                 doc::ControlProperty property) {
    doc::ControlModel c;
    c.id = std::move(id);
    c.target = std::move(target);
    c.property = property;
    c.maximum = 1;
    c.position = {0.72f, 0.2f};
    return c;
}

/// A laboratory with `scene` installed and `seconds` run in frames of 1/120 s; `observer`, if
/// given, follows the run from the install on.
inline Lab running(const doc::SceneModel& scene, double seconds = 0,
                   RunObserver* observer = nullptr) {
    Lab lab(scene);
    if (observer != nullptr) {
        lab.attach(*observer);
    }
    EXPECT_TRUE(lab.install(scene).ok());
    lab.step(static_cast<int>(seconds * 120 + 0.5));
    return lab;
}

/// Parses JSON text for a test to read (the document copies its strings); a failure fails the
/// test.
inline rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document json;
    json.Parse(text.data(), text.size());
    EXPECT_FALSE(json.HasParseError()) << text;
    return json;
}

} // namespace vt::instrument_testing
