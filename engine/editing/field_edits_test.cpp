/*
 * Drives the field keys through whole edit requests, and once calls replace_field_region directly
 * for a number JSON cannot carry. The helpers build a small installed scene and return the edited
 * copy. As apply_edit never changes the laboratory, one laboratory serves several requests, each
 * starting from the same scene.
 */
#include "editing/field_edits.h"

#include "core/world_testing.h"
#include "editing/edit_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace vt::editing {
namespace {

// The constructor gets a copy of the scene first, so moving it into install afterwards is sound.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    EXPECT_TRUE(lab.install(std::move(scene)));
    return lab;
}

doc::SceneModel ball_scene() {
    return world_testing::scene({world_testing::ball("Ball", 0, 1)});
}

doc::SceneModel edited(const Lab& lab, std::string_view request) {
    Result<EditOutcome> outcome = apply_edit(request, lab);
    EXPECT_TRUE(outcome) << request << ": " << outcome.error().message;
    // On failure the test is marked failed but goes on with the installed scene, because reading a
    // scene from an empty result would not be allowed.
    return outcome ? std::move(outcome->scene) : lab.scene();
}

TEST(FieldEdits, EachKindAddsItsRegionWhereAsked) {
    struct Case {
        const char* kind;
        doc::FieldRegionKind region;
        const char* name;
        float width;
        float height;
        bool circle;
        float voltage;
        float field;
        bool coil;
        bool liquid;
    };

    // One row for each kind on offer. The coil shares its region kind with "magnetic" and differs
    // by its circle, its coil record and a field of 0.
    const Case cases[] = {
        {"capacitor", doc::FieldRegionKind::Capacitor, "Capacitor", 4, 1.5f, false, 100, 0, false,
         false},
        {"magnetic", doc::FieldRegionKind::Magnetic, "Magnetic Field", 4, 3, false, 0, -0.5f, false,
         false},
        {"liquid", doc::FieldRegionKind::Fluid, "Liquid", 6, 3, false, 0, 0, false, true},
        {"coil", doc::FieldRegionKind::Magnetic, "Coil", 4, 4, true, 0, 0, true, false},
    };
    Lab lab = installed(ball_scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The raw strings join to {"addField":{"kind":"capacitor","at":[1.5,-2]}} for the first
        // row.
        const doc::SceneModel s =
            edited(lab, std::string(R"({"addField":{"kind":")") + c.kind + R"(","at":[1.5,-2]}})");
        // There is one region in every round, since the additions of earlier rounds went into
        // copies that were never installed.
        ASSERT_EQ(s.field_regions.size(), 1u);
        const doc::FieldRegion& r = s.field_regions[0];
        EXPECT_EQ(r.kind, c.region);
        EXPECT_EQ(r.name, c.name);
        EXPECT_FALSE(r.id.empty());
        // Both 1.5 and -2 are exact in a float, so plain equality will do.
        EXPECT_EQ(r.center, (doc::Vector2{1.5f, -2}));
        EXPECT_EQ(r.angle, 0);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.is_circle, c.circle);
        EXPECT_EQ(r.voltage, c.voltage);
        EXPECT_EQ(r.magnetic_field, c.field);
        // Comparing whole optionals also shows that kinds without a coil did not get one.
        EXPECT_EQ(r.coil, c.coil ? std::optional(doc::Coil{1000, 1, 0.5f}) : std::nullopt);
        EXPECT_EQ(r.liquid, c.liquid ? std::optional(doc::Liquid{1, 1, 0.5f}) : std::nullopt);
    }
    // Without a point the region goes to the origin, and each gets its own identifier.
    Lab two = installed(edited(lab, R"({"addField":{"kind":"magnetic"}})"));
    // The first addition had to be installed in a second laboratory; only then does this request
    // see two regions whose identifiers can be compared.
    const doc::SceneModel s = edited(two, R"({"addField":{"kind":"magnetic"}})");
    ASSERT_EQ(s.field_regions.size(), 2u);
    EXPECT_EQ(s.field_regions[1].center, (doc::Vector2{0, 0}));
    EXPECT_NE(s.field_regions[0].id, s.field_regions[1].id);
}

TEST(FieldEdits, ReplacingKeepsTheIdentityAndRemovingTakesTheRegionsMeterWithIt) {
    doc::SceneModel scene = ball_scene();
    scene.field_regions.push_back(*new_field_region("capacitor", std::nullopt));
    const doc::UniqueID id = scene.field_regions[0].id;
    Lab lab = installed(scene);
    // The record travels as a string of JSON inside the request, hence the escaped quotes. Its id
    // and name are empty, so the old identifier must stay and the name must come from the kind.
    const doc::SceneModel s =
        edited(lab, R"({"replaceObject":{"kind":"field","index":0,"object":"{\"angle\":0,)"
                    R"(\"center\":{\"x\":1,\"y\":0},\"height\":0.5,\"id\":\"\",\"isCircle\":false,)"
                    R"(\"kind\":\"capacitor\",\"magneticField\":0,\"name\":\"\",\"voltage\":50,)"
                    R"(\"width\":2}"}})");
    ASSERT_EQ(s.field_regions.size(), 1u);
    EXPECT_EQ(s.field_regions[0].id, id);
    EXPECT_EQ(s.field_regions[0].name, "Capacitor");
    EXPECT_EQ(s.field_regions[0].voltage, 50);
    EXPECT_EQ(s.field_regions[0].height, 0.5f);
    // Runs on the laboratory as installed, not on the replaced copy, and so removes the original
    // capacitor.
    EXPECT_TRUE(
        edited(lab, R"({"removeObject":{"kind":"field","index":0}})").field_regions.empty());
}

TEST(FieldEdits, ARegionThatCouldMakeNoSoundFieldIsRefused) {
    doc::SceneModel scene = ball_scene();
    scene.field_regions.push_back(*new_field_region("magnetic", std::nullopt));
    scene.field_regions.push_back(*new_field_region("liquid", std::nullopt));
    // A fixed identifier for the second region lets a case below claim it for region 0.
    scene.field_regions[1].id = "L";
    Lab lab = installed(scene);
    // A good region with some members changed or added.
    auto with = [](std::map<std::string, std::string> changed) {
        // Values are JSON text, so a string carries its own quotes. The map sorts its keys, which
        // gives the record a fixed order of members.
        std::map<std::string, std::string> members = {
            {"angle", "0"},         {"center", R"({"x":0,"y":0})"},
            {"height", "3"},        {"id", R"("")"},
            {"isCircle", "false"},  {"kind", R"("magnetic")"},
            {"magneticField", "1"}, {"name", R"("B")"},
            {"voltage", "0"},       {"width", "4"}};
        for (auto& [key, value] : changed) {
            members[key] = value;
        }
        std::string record = "{";
        for (const auto& [key, value] : members) {
            // The record starts as "{", so a size above 1 means a member is already there and a
            // comma is due.
            record += std::string(record.size() > 1 ? R"(,\")" : R"(\")") + key + R"(\":)";
            for (char c : value) {
                // Only quotes are escaped, which is enough while no value holds a backslash. A
                // changed name "B" is written as \"B\" inside the outer string.
                if (c == '"') {
                    record += '\\';
                }
                record += c;
            }
        }
        record += "}";
        return R"({"replaceObject":{"kind":"field","index":0,"object":")" + record + R"("}})";
    };

    struct Case {
        std::string request;
        const char* message;
    };

    // Each changed record breaks a single rule and is otherwise good, so the message can come from
    // that rule alone. Index 2 is the first past the end of two regions.
    const Case cases[] = {
        {with({{"width", "0"}}), "A field region's width must be positive."},
        {with({{"width", "-4"}}), "A field region's width must be positive."},
        {with({{"height", "0"}}), "A field region's height must be positive."},
        {with({{"coil", R"({"turns":100,"current":1,"length":0})"}}),
         "A coil's length must be positive."},
        {with({{"liquid", R"({"density":0,"dragCoefficient":1,"viscosity":1})"}}),
         "A liquid's density must be positive."},
        {with({{"id", R"("L")"}}), "Another field region has the identifier L."},
        {R"({"replaceObject":{"kind":"field","index":2,"object":"{}"}})", "No such object."},
        {R"({"addField":{"kind":"gravity"}})", "Unknown field gravity."},
    };
    for (const Case& c : cases) {
        Result<EditOutcome> outcome = apply_edit(c.request, lab);
        ASSERT_FALSE(outcome) << c.request;
        EXPECT_EQ(outcome.error().message, c.message) << c.request;
    }
    // A disc needs no height.
    const doc::SceneModel s = edited(lab, with({{"height", "0"}, {"isCircle", "true"}}));
    EXPECT_TRUE(s.field_regions[0].is_circle);

    // Numbers that are not finite never come through a request, but a record given directly
    // is held to the same rule.
    doc::FieldRegion bad = scene.field_regions[0];
    // The region is otherwise good, so the message must name the one number spoiled here.
    bad.magnetic_field = NAN;
    doc::SceneModel copy = scene;
    const Status refused = replace_field_region(copy, 0, bad);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "A field region's magnetic field must be a finite number.");
    // Compares every region, which shows that the refusal came before anything was written.
    EXPECT_EQ(copy.field_regions, scene.field_regions);
}

} // namespace
} // namespace vt::editing
