/*
 * Exercises the gas container edits, mostly through JSON requests to `apply_edit` and, for the
 * table of bad records, by calling `replace_gas_container` directly. The helpers build a lab
 * around a scene, run one request against it and hand back the resulting scene. That result is not
 * put back in the lab, so a test that wants to build on an edit has to install it in a lab itself.
 * Refusals are compared by their exact message, so rewording one in the engine means changing it
 * here too.
 */
#include "editing/gas_edits.h"

#include "core/world_testing.h"
#include "document/json_codec.h"
#include "editing/edit_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vt::editing {
namespace {

// The lab is built from `scene` before `install` moves from it; the other order would build it
// from a moved-from scene.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    EXPECT_TRUE(lab.install(std::move(scene)));
    return lab;
}

// A refused request is recorded as a failure and the lab's own scene is returned, so the calling
// test can carry on without reading an outcome that isn't there. The error text is read only when
// the expectation fails.
doc::SceneModel edited(const Lab& lab, std::string_view request) {
    Result<EditOutcome> outcome = apply_edit(request, lab);
    EXPECT_TRUE(outcome) << request << ": " << outcome.error().message;
    return outcome ? std::move(outcome->scene) : lab.scene();
}

// The fixed identifier "G1" lets tests write records that keep it, and the default name makes the
// next container's name predictable.
doc::SceneModel gas_scene() {
    doc::SceneModel s = world_testing::scene({world_testing::ball("Ball", 0, 1)});
    doc::GasContainer g;
    g.id = "G1";
    s.gases.push_back(g);
    return s;
}

// The replaceObject request putting `gas` at index 0, its record written as the document does.
std::string replacing(const doc::GasContainer& gas) {
    // The record is JSON text carried inside a JSON string, so its quotes and backslashes need a
    // backslash in front: {"id":"G1"} travels as {\"id\":\"G1\"}.
    const std::string record = doc::write_record(gas);
    std::string escaped;
    for (char c : record) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return R"({"replaceObject":{"kind":"gas","index":0,"object":")" + escaped + R"("}})";
}

TEST(GasEdits, AddGasMakesADefaultContainerWithAFreeName) {
    Lab lab = installed(gas_scene());
    const doc::SceneModel once = edited(lab, R"({"addGas":{"kind":"gas","at":[1.5,-2]}})");
    ASSERT_EQ(once.gases.size(), 2u);
    doc::GasContainer expected;
    // The identifier is new on each run, so it is copied from the result to let the whole
    // containers be compared. The checks after that comparison make sure it is neither empty nor
    // the existing "G1".
    expected.id = once.gases[1].id;
    expected.name = "Gas 2";
    // Both coordinates are exact in binary, so the comparison needs no tolerance.
    expected.center = {1.5f, -2};
    EXPECT_EQ(once.gases[1], expected);
    EXPECT_FALSE(once.gases[1].id.empty());
    EXPECT_NE(once.gases[1].id, "G1");
    EXPECT_TRUE(check_gas_container(expected));

    // The edited scene goes into a second lab so that the next request finds both "Gas" and "Gas
    // 2" taken.
    Lab again = installed(once);
    const doc::SceneModel twice = edited(again, R"({"addGas":{}})");
    ASSERT_EQ(twice.gases.size(), 3u);
    EXPECT_EQ(twice.gases[2].name, "Gas 3");
    EXPECT_EQ(twice.gases[2].center, (doc::Vector2{0, 0}));
}

TEST(GasEdits, ReplaceTakesASoundRecordAndKeepsTheId) {
    Lab lab = installed(gas_scene());
    doc::GasContainer helium;
    helium.id = "G1";
    helium.name = "Helium";
    helium.molecular_mass = 4;
    helium.count = 300;
    helium.walls = doc::GasWalls::HeatBath;
    helium.lid = doc::GasLid::FreePiston;
    // The record is written to text and read back on the way, so the equality below also covers
    // the trip through the codec.
    const doc::SceneModel s = edited(lab, replacing(helium));
    ASSERT_EQ(s.gases.size(), 1u);
    EXPECT_EQ(s.gases[0], helium);

    // An empty box is a sound container.
    doc::GasContainer empty = helium;
    empty.count = 0;
    EXPECT_EQ(edited(lab, replacing(empty)).gases[0].count, 0);

    // Index 0 still holds the original container here, because neither replacement above was
    // installed in the lab.
    const doc::SceneModel removed = edited(lab, R"({"removeObject":{"kind":"gas","index":0}})");
    EXPECT_TRUE(removed.gases.empty());
}

TEST(GasEdits, BadRecordsAreRefusedAndChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // `change` is a plain function pointer, so the lambdas in the table capture nothing; the NaN
    // reaches them as the second argument.
    struct Case {
        void (*change)(doc::GasContainer&, double);
        const char* message;
    };

    const Case cases[] = {
        {[](doc::GasContainer& g, double) { g.count = -1; },
         "A gas container holds from 0 to 20000 molecules."},
        {[](doc::GasContainer& g, double) { g.count = 20001; },
         "A gas container holds from 0 to 20000 molecules."},
        {[](doc::GasContainer& g, double) { g.width = -10; },
         "A gas container's width must be above 0 and at most 200 nm."},
        {[](doc::GasContainer& g, double) { g.width = 201; },
         "A gas container's width must be above 0 and at most 200 nm."},
        {[](doc::GasContainer& g, double) { g.start_height = 0; },
         "A gas container's start height must be above 0 and at most 200 nm."},
        {[](doc::GasContainer& g, double) {
             // The molecules need 1000 nm², which at a width of 10 takes a start height of 100 nm.
             // The case relies on the default start height being less than that.
             g.count = 20000;
             g.width = 10;
         },
         "A gas container needs at least 0.05 nm² of box for each molecule: make the box larger "
         "or take fewer molecules."},
        {[](doc::GasContainer& g, double) { g.molecular_mass = 0; },
         "A gas's molecular mass must be above 0."},
        {[](doc::GasContainer& g, double) { g.start_temperature = -5; },
         "A gas's start temperature must be above 0 K."},
        {[](doc::GasContainer& g, double) { g.wall_temperature = 0; },
         "A gas container's wall temperature must be above 0 K."},
        {[](doc::GasContainer& g, double) { g.height = -1; },
         "A gas container's lid height must be above 0."},
        {[](doc::GasContainer& g, double) { g.outside_pressure = -1; },
         "The outside pressure on a gas container's lid cannot be negative."},
        {[](doc::GasContainer& g, double) { g.piston_mass = 0; },
         "A gas container's piston mass must be above 0."},
        {[](doc::GasContainer& g, double) { g.draw_scale = 0; },
         "A gas container's drawing scale must be above 0."},
        {[](doc::GasContainer& g, double) { g.time_scale = 1e6; },
         "A gas container's time scale must be from 0 to 1000 ps per second."},
        {[](doc::GasContainer& g, double) { g.id = "G2"; },
         "Another gas container has that identifier."},
        // Numbers that are not finite never come from text; a record built in the engine may
        // still carry one.
        {[](doc::GasContainer& g, double bad) { g.width = bad; },
         "A gas container's width must be a finite number."},
        {[](doc::GasContainer& g, double bad) { g.wall_temperature = bad; },
         "A gas container's wall temperature must be a finite number."},
        {[](doc::GasContainer& g, double bad) { g.time_scale = bad; },
         "A gas container's time scale must be a finite number."},
    };
    // The second container gives the case that takes the id "G2" something to clash with. The
    // record under test starts as a copy of the first container, whose other members are sound, so
    // the message belongs to the rule the case breaks.
    doc::SceneModel scene = gas_scene();
    doc::GasContainer second;
    second.id = "G2";
    scene.gases.push_back(second);
    for (const Case& c : cases) {
        // Each case gets a fresh copy of the scene, so one that wrongly changed it could not
        // affect the comparison of the next.
        doc::SceneModel changed = scene;
        doc::GasContainer record = scene.gases[0];
        c.change(record, nan);
        const Status status = replace_gas_container(changed, 0, record);
        ASSERT_FALSE(status) << c.message;
        EXPECT_EQ(status.error().message, c.message);
        EXPECT_EQ(changed.gases, scene.gases) << c.message;
    }
    doc::SceneModel changed = scene;
    // With two containers, 2 is the first index out of range. The record itself is sound, so only
    // the index can cause the refusal.
    EXPECT_EQ(replace_gas_container(changed, 2, scene.gases[0]).error().message, "No such object.");
}

TEST(GasEdits, RequestsThatDoNotReadAreRefused) {
    Lab lab = installed(gas_scene());
    // The first case pairs a bad index with an empty record and expects the index to be reported,
    // so the index has to be tested before the record is read. The second has a valid index and
    // stops at the first missing member.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"replaceObject":{"kind":"gas","index":1,"object":"{}"}})", "No such object."},
        {R"({"replaceObject":{"kind":"gas","index":0,"object":"{\"id\":\"G1\"}"}})",
         "replaceObject.object: center: required member is missing"},
        {R"({"removeObject":{"kind":"gas","index":1}})", "No such object."},
        {R"({"addGas":{"at":"here"}})", "addGas.at: must be [x, y]"},
    };
    for (const auto& [request, message] : cases) {
        Result<EditOutcome> outcome = apply_edit(request, lab);
        ASSERT_FALSE(outcome) << request;
        EXPECT_EQ(outcome.error().message, message) << request;
    }
    EXPECT_EQ(lab.scene().gases.size(), 1u);
}

} // namespace
} // namespace vt::editing
