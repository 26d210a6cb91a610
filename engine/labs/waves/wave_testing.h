/*
 * Builds wave objects, scenes and a running lab for the tests, and parses the lab's JSON texts. A
 * test wraps its records with wave, collects them with scene_of, and hands the scene to a WaveLab.
 */
#pragma once

// Scenes of wave objects for the waves laboratory's tests.

#include "core/lab.h"
#include "document/scene_io.h"
#include "labs/laboratories.h"
#include "labs/waves/wave_run.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

namespace vt::labs::testing {

template <class Record>
doc::WaveObject wave(std::string id, Record record, doc::Vector2 center = {0, 0},
                     double angle = 0) {
    doc::WaveObject w;
    w.id = id;
    // The id is moved from only after it was copied above; the other order would lose it.
    w.name = std::move(id);
    w.kind = doc::WaveCase<Record>{std::move(record)};
    w.center = center;
    w.angle = angle;
    return w;
}

inline doc::SceneModel scene_of(std::vector<doc::WaveObject> waves) {
    doc::SceneModel s = doc::new_scene(doc::Date{0});
    s.waves = std::move(waves);
    return s;
}

/// A lab with every laboratory, holding `scene`.
struct WaveLab {
    explicit WaveLab(doc::SceneModel scene) : lab(doc::new_scene(doc::Date{0})) {
        attach_laboratories(lab);
        // Laboratories are attached before the scene is installed.
        EXPECT_TRUE(lab.install(std::move(scene)).ok());
    }

    const WaveRun& run() const { return *wave_run(lab); }

    /// Steps the lab until its time reaches `time_s`.
    void run_to(double time_s) {
        // The small margin keeps a rounding error in the time from costing an extra step.
        while (lab.snapshot()->physics_time < time_s - 1e-9) {
            lab.step(1);
        }
    }

    Lab lab;
};

inline rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    // The text is printed on failure.
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

} // namespace vt::labs::testing
