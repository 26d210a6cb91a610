/*
 * Drives the wave edits mostly through whole JSON requests, so that decoding, dispatch and the
 * checks are tested together, and calls the replacement directly for values that a request cannot
 * carry. A lab holds the starting scene, and each edit returns a new scene without changing the
 * lab. Several requests can therefore run against one lab, each from the same start. Refusals are
 * compared by their exact message.
 */
#include "editing/wave_edits.h"

#include "core/world_testing.h"
#include "document/json_codec.h"
#include "document/json_writer.h"
#include "editing/edit_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace vt::editing {
namespace {

// The lab is built from a copy of the scene, and then the scene itself is moved into the install,
// whose success is expected here.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    EXPECT_TRUE(lab.install(std::move(scene)));
    return lab;
}

// Returns the scene the edit produced. The lab is const and keeps its own, so a further call
// starts again from the installed scene. After a failure the lab's scene comes back and the test
// can go on.
doc::SceneModel edited(const Lab& lab, std::string_view request) {
    Result<EditOutcome> outcome = apply_edit(request, lab);
    EXPECT_TRUE(outcome) << request << ": " << outcome.error().message;
    return outcome ? std::move(outcome->scene) : lab.scene();
}

// {"replaceObject":{"kind":"wave","index":…,"object":"…the record as text…"}}
std::string replace_request(std::size_t index, const doc::WaveObject& record) {
    doc::JsonWriter out;
    out.begin_object();
    out.key("replaceObject");
    out.begin_object();
    out.key("index");
    out.integer(static_cast<std::int64_t>(index));
    out.key("kind");
    out.string("wave");
    out.key("object");
    // The record goes in as a string holding JSON, not as a nested object, so the writer has to
    // escape its quotes.
    out.string(doc::write_record(record));
    out.end_object();
    out.end_object();
    return out.take();
}

// The kind may be a word in any letter case or a number. The number matches the variant index: 1
// is the tank and 3 the photocell.
TEST(WaveEdits, EachKindIsAddedWithItsDefaultsWhereAsked) {
    struct Case {
        const char* request;
        std::size_t kind;
        const char* name;
    };

    const Case cases[] = {
        {R"({"addWave":{"kind":"string","at":[1,2]}})", 0, "String"},
        {R"({"addWave":{"kind":1,"at":[1,2]}})", 1, "Ripple Tank"},
        {R"({"addWave":{"kind":"Doppler","at":[1,2]}})", 2, "Doppler Effect"},
        {R"({"addWave":{"kind":"Photocell","at":[1,2]}})", 3, "Photoelectric Effect"},
        {R"({"addWave":{"kind":3,"at":[1,2]}})", 3, "Photoelectric Effect"},
    };
    // One lab with no waves serves all cases. Each result must hold exactly one wave, which would
    // fail if an earlier edit had stayed in the lab.
    Lab lab = installed(world_testing::scene({}));
    for (const Case& c : cases) {
        const doc::SceneModel s = edited(lab, c.request);
        ASSERT_EQ(s.waves.size(), 1u) << c.request;
        const doc::WaveObject& w = s.waves[0];
        EXPECT_EQ(w.kind.index(), c.kind) << c.request;
        EXPECT_EQ(w.name, c.name);
        EXPECT_EQ(w.center, (doc::Vector2{1, 2}));
        EXPECT_EQ(w.angle, 0);
        // 36 characters is the length of a UUID written with hyphens.
        EXPECT_EQ(w.id.size(), 36u);
    }
    // The records' defaults.
    const doc::SceneModel s = edited(lab, R"({"addWave":{"kind":"tank"}})");
    const auto& tank = std::get<doc::WaveCase<doc::RippleTank>>(s.waves[0].kind).record;
    EXPECT_EQ(tank.width, 8);
    EXPECT_EQ(tank.height, 5);
    EXPECT_EQ(tank.frequency, 1.5);
    EXPECT_EQ(tank.sources, 2);
    EXPECT_EQ(tank.source_separation, 1.2);
    EXPECT_EQ(tank.barrier, doc::Barrier::NoWall);
    // The request gave no `at`, so the centre falls back to the origin.
    EXPECT_EQ(s.waves[0].center, (doc::Vector2{0, 0}));
    const doc::SceneModel c = edited(lab, R"({"addWave":{"kind":"photocell"}})");
    const auto& cell = std::get<doc::WaveCase<doc::Photocell>>(c.waves[0].kind).record;
    EXPECT_EQ(cell.metal, doc::Metal::Sodium);
    EXPECT_EQ(cell.wavelength, 400);
    EXPECT_EQ(cell.intensity, 0.6);
    EXPECT_EQ(cell.voltage, 1);
}

TEST(WaveEdits, ReplacingKeepsTheIdentityAndRemovingTakesTheObject) {
    doc::SceneModel scene = world_testing::scene({});
    scene.waves.push_back(*new_wave_object(scene, "string", std::nullopt));
    scene.waves.push_back(*new_wave_object(scene, "doppler", doc::Vector2{0, 4}));
    const doc::UniqueID id = scene.waves[0].id;
    Lab lab = installed(scene);

    doc::WaveObject record = scene.waves[0];
    // With the identifier and name emptied, the replacement has to take the first from the old
    // object and the second from the kind.
    record.id.clear();
    record.name.clear();
    auto& string = std::get<doc::WaveCase<doc::WaveString>>(record.kind).record;
    string.right = doc::RightEnd::Free;
    string.probe = 3;
    const doc::SceneModel s = edited(lab, replace_request(0, record));
    EXPECT_EQ(s.waves[0].id, id);
    EXPECT_EQ(s.waves[0].name, "String");
    const auto& taken = std::get<doc::WaveCase<doc::WaveString>>(s.waves[0].kind).record;
    EXPECT_EQ(taken.right, doc::RightEnd::Free);
    EXPECT_EQ(taken.probe, 3);

    // Applied to the lab's scene, which still holds both waves. Removing index 0 leaves the
    // Doppler set-up, now first.
    const doc::SceneModel removed = edited(lab, R"({"removeObject":{"kind":"wave","index":0}})");
    ASSERT_EQ(removed.waves.size(), 1u);
    EXPECT_EQ(removed.waves[0].name, "Doppler Effect");
}

// Starts from one default object of each kind, at indices 0 to 3 in variant order, and breaks one
// rule at a time. All other values stay valid, so the expected message can come only from the rule
// under test.
TEST(WaveEdits, ARecordThatCannotRunSoundlyIsRefusedAndNothingChanges) {
    doc::SceneModel scene = world_testing::scene({});
    scene.waves.push_back(*new_wave_object(scene, "string", std::nullopt));
    scene.waves.push_back(*new_wave_object(scene, "tank", std::nullopt));
    scene.waves.push_back(*new_wave_object(scene, "doppler", std::nullopt));
    scene.waves.push_back(*new_wave_object(scene, "photocell", std::nullopt));
    Lab lab = installed(scene);

    using Change = std::function<void(doc::WaveObject&)>;
    // Wraps a change to a string record as a change to a whole wave object, so that one table can
    // hold cases of every kind. The function is captured by value because the parameter is gone
    // once the wrapper is returned. std::get throws if a case's index points at an object of
    // another kind.
    auto on_string = [](std::function<void(doc::WaveString&)> f) -> Change {
        return [f](doc::WaveObject& w) {
            f(std::get<0>(w.kind).record);
        };
    };
    auto on_tank = [](std::function<void(doc::RippleTank&)> f) -> Change {
        return [f](doc::WaveObject& w) {
            f(std::get<1>(w.kind).record);
        };
    };
    auto on_doppler = [](std::function<void(doc::DopplerSetup&)> f) -> Change {
        return [f](doc::WaveObject& w) {
            f(std::get<2>(w.kind).record);
        };
    };
    auto on_cell = [](std::function<void(doc::Photocell&)> f) -> Change {
        return [f](doc::WaveObject& w) {
            f(std::get<3>(w.kind).record);
        };
    };

    struct Case {
        std::size_t index;
        Change change;
        const char* message;
    };

    const Case cases[] = {
        {0, on_string([](auto& s) { s.length = 0; }), "A string's length must be more than 0 m."},
        {0, on_string([](auto& s) { s.speed = -2; }),
         "A string's wave speed must be more than 0 m/s."},
        {0, on_string([](auto& s) { s.damping = -0.1; }),
         "A string's damping must not be negative."},
        {0, on_string([](auto& s) { s.frequency = 0; }),
         "A string's frequency must be more than 0 Hz."},
        {0, on_string([](auto& s) { s.probe = 6.5; }),
         "The probe must lie on the string, from 0 to its length."},
        {1, on_tank([](auto& t) { t.height = 0; }),
         "A ripple tank's width and height must be more than 0 m."},
        {1, on_tank([](auto& t) { t.height = 81; }),
         "A ripple tank may be at most ten times as tall as it is wide."},
        {1, on_tank([](auto& t) { t.speed = 0; }),
         "A ripple tank's wave speed must be more than 0 m/s."},
        {1, on_tank([](auto& t) { t.frequency = -1; }),
         "A ripple tank's frequency must be more than 0 Hz."},
        {1, on_tank([](auto& t) { t.sources = 3; }), "A ripple tank has 0, 1 or 2 sources."},
        {1, on_tank([](auto& t) { t.slit_separation = -1; }),
         "The separation of the sources or of the slits must not be negative."},
        {1, on_tank([](auto& t) {
             // A wall has to be chosen first, since its position is not tested without one. The
             // position 9 lies beyond the default width of 8.
             t.barrier = doc::Barrier::SingleSlit;
             t.barrier_x = 9;
         }),
         "The wall must stand inside the tank, from 0 to its width."},
        {1, on_tank([](auto& t) {
             t.barrier = doc::Barrier::DoubleSlit;
             // Zero width is refused only because this case also sets a barrier with slits.
             t.slit_width = 0;
         }),
         "A slit's width must be more than 0 m."},
        {1, on_tank([](auto& t) {
             // The default tank is 5 m high, so its inside ends 2.5 m from the centre and 3 lies
             // outside.
             t.probe = doc::Vector2{0, 3};
         }),
         "The probe must lie inside the tank."},
        {2, on_doppler([](auto& d) { d.wave_speed = 0; }),
         "The wave speed of a Doppler set-up must be more than 0 m/s."},
        {2, on_doppler([](auto& d) { d.frequency = 0; }),
         "The frequency of a Doppler set-up must be more than 0 Hz."},
        {2, on_doppler([](auto& d) { d.source_speed = -1; }),
         "The source's speed must not be negative."},
        {2, on_doppler([](auto& d) { d.length = 0; }),
         "The source's track must be longer than 0 m."},
        {2, [&](doc::WaveObject& w) { w.id = scene.waves[0].id; },
         nullptr}, // message checked below: it names the identifier
        {3, on_cell([](auto& p) { p.wavelength = 0; }),
         "A photocell's wavelength must be more than 0 nm."},
        {3, on_cell([](auto& p) { p.wavelength = -400; }),
         "A photocell's wavelength must be more than 0 nm."},
        {3, on_cell([](auto& p) { p.intensity = -0.1; }),
         "A photocell's light intensity must not be negative."},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so the records in `scene` stay valid for the next case
        // and for the comparison after the loop.
        doc::WaveObject record = scene.waves[c.index];
        c.change(record);
        const std::string request = replace_request(c.index, record);
        Result<EditOutcome> outcome = apply_edit(request, lab);
        ASSERT_FALSE(outcome) << request;
        // The identifier is generated at run time, so that one message cannot stand in the table
        // and is put together here.
        const std::string expected =
            c.message ? c.message
                      : "Another wave object has the identifier " + scene.waves[0].id + ".";
        EXPECT_EQ(outcome.error().message, expected) << request;
    }
    // After all the refusals the lab must still hold exactly the waves it was given.
    EXPECT_EQ(lab.scene().waves, scene.waves);

    // Requests that fail for other reasons than a bad value. Index 4 is one past the last of four
    // waves, and its empty record shows that the index is what gets reported. The second record
    // lacks a required member, so the decoder's own description comes back with the path in front.
    const std::pair<const char*, const char*> requests[] = {
        {R"({"replaceObject":{"kind":"wave","index":4,"object":"{}"}})", "No such object."},
        {R"({"replaceObject":{"kind":"wave","index":0,"object":"{\"id\":\"W\"}"}})",
         "replaceObject.object: angle: required member is missing"},
        {R"({"addWave":{"kind":"laser"}})", "Unknown wave laser."},
    };
    for (const auto& [request, message] : requests) {
        Result<EditOutcome> outcome = apply_edit(request, lab);
        ASSERT_FALSE(outcome) << request;
        EXPECT_EQ(outcome.error().message, message) << request;
    }

    // Numbers that are not finite never come through a request, but a record given directly
    // is held to the same rule.
    doc::WaveObject bad = scene.waves[1];
    // Amplitude has no range rule in a tank, so only the finite test can refuse this value.
    std::get<1>(bad.kind).record.amplitude = INFINITY;
    doc::SceneModel copy = scene;
    // Called directly on a copy of the scene, without the request and its JSON.
    const Status refused = replace_wave_object(copy, 1, bad);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Every number of a ripple tank must be a finite number.");
    // The NaN wavelength must give the message about finite numbers, not the one about the range,
    // which shows that the finite test runs first. Metal 6 is the first value after the six named
    // ones, 0 to 5.
    const std::pair<std::function<void(doc::Photocell&)>, const char*> cells[] = {
        {[](auto& p) { p.voltage = INFINITY; },
         "Every number of a photocell must be a finite number."},
        {[](auto& p) { p.wavelength = NAN; },
         "Every number of a photocell must be a finite number."},
        {[](auto& p) { p.metal = static_cast<doc::Metal>(6); },
         "A photocell's metal must be caesium, sodium, calcium, zinc, copper or platinum."},
    };
    for (const auto& [change, message] : cells) {
        // Taken afresh from the valid scene, so that one case's bad value does not reach the next.
        bad = scene.waves[3];
        change(std::get<3>(bad.kind).record);
        EXPECT_EQ(replace_wave_object(copy, 3, bad).error().message, message);
    }
    // Has to come before the accepted replacement below, which does change the copy.
    EXPECT_EQ(copy.waves, scene.waves);

    // A photocell in the dark or behind a strong retarding voltage is a sound record.
    doc::WaveObject dark = scene.waves[3];
    // Zero is the lowest intensity allowed, and the voltage may have either sign as long as it is
    // finite.
    std::get<3>(dark.kind).record.intensity = 0;
    std::get<3>(dark.kind).record.voltage = -50;
    EXPECT_TRUE(replace_wave_object(copy, 3, dark));
}

} // namespace
} // namespace vt::editing
