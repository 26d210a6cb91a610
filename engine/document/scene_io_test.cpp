/*
 * Pins down the text form of a scene by reading small edited documents and comparing what is
 * written back, or the error message, character for character. The cases start from one minimal
 * scene and one plain body, and the helpers swap a fragment of that text for another, so each row
 * shows just the member it is about. Accepted variants must come out in the engine's own form;
 * refused ones must name the member path. The later tests start from scenes held in memory and
 * cover values that JSON or UTF-8 cannot carry.
 */
#include "document/scene_io.h"

#include "document/document_testing.h"
#include "document/json_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::doc {
namespace {

// The smallest complete scene, written in the engine's own form (sorted keys, compact).
const std::string minimal_scene =
    R"({"annotations":[],"bodies":[],"contactPairs":[],"joints":[],)"
    R"("metadata":{"author":"","createdAt":"2026-12-15T08:46:03Z","description":"",)"
    R"("learningObjective":"","modifiedAt":"2026-12-15T08:46:03Z","tags":[],"title":"T",)"
    R"("version":"1.0"},"schemaVersion":1,"units":"metric",)" +
    test_support::view_settings_member + "," + test_support::world_settings_member + "}";

// A body with every required member and nothing else.
const std::string plain_body =
    R"({"allowSleep":true,"angularDamping":0,"angularVelocity":0,"fixedRotation":false,)"
    R"("gravityScale":1,"id":"B","isAwake":true,"isSensor":false,"linearDamping":0,)"
    R"("material":{"density":1,"friction":0.3,"restitution":0},"name":"Ball",)"
    R"("shape":{"radius":0.5,"type":"circle"},)"
    R"("style":{"fillColor":{"alpha":1,"blue":0,"green":0,"red":1},)"
    R"("strokeColor":{"alpha":1,"blue":0,"green":0,"red":0},"strokeWidth":1},)"
    R"("transform":{"angle":0,"position":{"x":0,"y":2}},"type":2,"velocity":{"x":0,"y":0}})";

// `minimal_scene` with one member's text replaced: the way most cases below are made.
std::string with(std::string_view from, std::string_view to) {
    // Works on a copy, since the constant is shared by the tests.
    std::string text = minimal_scene;
    auto at = text.find(from);
    // A fragment that is not found fails the test but does not stop it, because the helper has to
    // return a string; the text then comes back unedited. Only the first occurrence is replaced,
    // so `from` must be long enough to pick out the right member.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// `text` with each (from, to) replacement made in turn.
std::string edited(std::string text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> edits) {
    // Later edits see the text left by earlier ones, so an edit must not remove a fragment that a
    // following one looks for.
    for (const auto& [from, to] : edits) {
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// Makes one replacement in `plain_body` and puts the result into the minimal scene as its single
// body. Replacing a fragment by itself, or by an equal one, gives the scene with the plain body,
// which is how unchanged bodies can be compared.
std::string with_body(std::string_view from, std::string_view to) {
    std::string body = plain_body;
    auto at = body.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        body.replace(at, from.size(), to);
    }
    return with(R"("bodies":[])", R"("bodies":[)" + body + "]");
}

// Each row gives a text to read and the exact text that writing the scene must produce. Where the
// input differs from the engine's form only in spacing, order, unknown members or defaults, the
// expected text is `minimal_scene` itself.
TEST(SceneRead, AcceptedFormsWriteBackInTheEngineForm) {
    struct Case {
        const char* name;
        std::string text;
        std::string written;
    };

    // The scene with the unedited body, used below to build an expected text by a second, separate
    // replacement.
    const std::string body_scene = with(R"("bodies":[])", R"("bodies":[)" + plain_body + "]");
    // Absent or empty lists are not written alike: `annotations` and `contactPairs` come back as
    // empty arrays, while an empty `meters`, `checks` or `circuit` is left out. The schema
    // versions 0 and -3 both become 1. The date row subtracts the zone offset, 10:46:03.250 at
    // +02:00 giving 08:46:03Z, and drops the fraction of a second. In the wrapped row `graphs`,
    // `cards` and `detailPanels` stand outside the scene and are not written.
    const Case cases[] = {
        {"engine form", minimal_scene, minimal_scene},
        {"wrapped with page members",
         R"({"graphs":[{"id":"G"}],"cards":[],"detailPanels":[],)"
         R"("scene":)" +
             minimal_scene + "}",
         minimal_scene},
        {"spaced and reordered", R"({ "units" : "metric", )" + minimal_scene.substr(1),
         minimal_scene},
        {"schema version 0", with(R"("schemaVersion":1)", R"("schemaVersion":0)"), minimal_scene},
        {"schema version -3", with(R"("schemaVersion":1)", R"("schemaVersion":-3)"), minimal_scene},
        {"integral number with a fraction",
         with(R"("velocityIterations":16)", R"("velocityIterations":16.0)"), minimal_scene},
        {"optional lists absent",
         edited(minimal_scene, {{R"("annotations":[],)", ""}, {R"("contactPairs":[],)", ""}}),
         minimal_scene},
        {"empty optional lists present",
         with(R"("joints":[],)", R"("joints":[],"meters":[],)"
                                 R"("checks":[],"circuit":[],)"),
         minimal_scene},
        {"unknown members at every level",
         with(R"("gridSize":1)", R"("gridSize":1,"future":{"a":[1,2]})")
             .replace(0, 1, R"({"wormholes":true,)"),
         minimal_scene},
        {"optional members as null",
         with(R"("gridSize":1)", R"("gridSize":1,"gridLabels":null,"viewportZoom":null)"),
         minimal_scene},
        {"old world settings without the advanced switches",
         edited(minimal_scene, {{R"("accurateIntegration":false,)", ""},
                                {R"("conserveEnergy":true,)", ""},
                                {R"("gravitationalConstant":6.674e-11,)", ""},
                                {R"("universalGravitation":false,)", ""}}),
         minimal_scene},
        {"32-bit floats are rounded and written shortest",
         with_body(R"("density":1)", R"("density":0.333333333333333333)"),
         [&] {
             // The number 11 is the length of the replaced fragment, `"density":1` with its quotes
             // and colon. A density of 0.333333333333333333 is stored as the nearest 32-bit float,
             // and 0.33333334 is the shortest decimal that leads back to that float.
             std::string t = body_scene;
             t.replace(t.find(R"("density":1)"), 11, R"("density":0.33333334)");
             return t;
         }()},
        {"64-bit members keep double precision",
         with(R"("gravitationalConstant":6.674e-11)", R"("gravitationalConstant":6.67430e-11)"),
         with(R"("gravitationalConstant":6.674e-11)", R"("gravitationalConstant":6.6743e-11)")},
        {"dates in another zone are written in UTC",
         with(R"("createdAt":"2026-12-15T08:46:03Z")",
              R"("createdAt":"2026-12-15T10:46:03.250+02:00")"),
         minimal_scene},
        {"kinematic body", with_body(R"("type":2)", R"("type":1)"),
         with_body(R"("type":2)", R"("type":1)")},
        {"contactFrictions is read as contactPairs",
         with(R"("contactPairs":[])", R"("contactFrictions":[{"bodyA":"A","bodyB":"B"}])"),
         with(R"("contactPairs":[])", R"("contactPairs":[{"bodyA":"A","bodyB":"B"}])")},
        {"contactPairs wins over contactFrictions",
         with(R"("contactPairs":[])", R"("contactFrictions":[{"bodyA":"X","bodyB":"Y"}],)"
                                      R"("contactPairs":[{"bodyA":"A","bodyB":"B"}])"),
         with(R"("contactPairs":[])", R"("contactPairs":[{"bodyA":"A","bodyB":"B"}])")},
        {"body vectors with only velocity",
         with_body(R"("velocity":{"x":0,"y":0})",
                   R"("vectors":{"velocity":true},"velocity":{"x":0,"y":0})"),
         with_body(R"("velocity":{"x":0,"y":0})",
                   R"("vectors":{"acceleration":false,"forces":false,"freeBody":false,)"
                   R"("netForce":false,"path":false,"strobe":false,"velocity":true},)"
                   R"("velocity":{"x":0,"y":0})")},
        {"escaped and Greek text",
         with(R"("title":"T")", R"("title":"\u0392\u03ae\u03bc\u03b1 \"1\"\n\/")"),
         with(R"("title":"T")", "\"title\":\"Βήμα \\\"1\\\"\\n/\"")},
        {"picture bytes",
         with_body(R"("strokeWidth":1})", R"("imageData":"aGVsbG8=","strokeWidth":1})"),
         with_body(R"("strokeColor")", R"("imageData":"aGVsbG8=","strokeColor")")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = read_scene(c.text);
        // Stops the test before `*scene` is used, since a failed result holds no scene to write.
        ASSERT_TRUE(scene.ok()) << scene.error().message;
        EXPECT_EQ(write_scene(*scene), c.written);
    }
}

// The part of the message that the surrogate cases share; each row puts its own member path in
// front.
constexpr std::string_view lone_surrogate =
    "the text holds a surrogate escape without its pair (\\uD800 to \\uDFFF), which stands for "
    "no character";

// Checks that a refusal names the first problem and where it is, with list positions counted from
// 0. The whole message is compared, so a change in its wording shows up here too.
TEST(SceneRead, RefusesBadDocumentsNamingTheProblem) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };

    // A required member that is null counts as missing, as the `bodies` row shows. The density
    // 1e39 is a fine double but lies above the largest 32-bit float, about 3.4e38. In the row with
    // the broken wrapped scene the root fails as a bare scene as well, and the message must still
    // be the wrapped one, with its path starting at `scene`.
    const Case cases[] = {
        {"not JSON", "{\"bodies\":", "The text is not valid JSON: "},
        {"not an object", "[]", "The document is not a JSON object"},
        {"no metadata", with(R"("metadata":{)", R"("metaData":{)"),
         "metadata: required member is missing"},
        {"bodies null", with(R"("bodies":[])", R"("bodies":null)"),
         "bodies: required member is missing"},
        {"wrong type deep down", with_body(R"("x":0,"y":2)", R"("x":"0","y":2)"),
         "bodies[0].transform.position.x: expected a number, got a string"},
        {"unknown units", with(R"("units":"metric")", R"("units":"Metric")"),
         R"(units: unknown value "Metric" (expected "metric" or "imperial"))"},
        {"body type 3", with_body(R"("type":2)", R"("type":3)"),
         "bodies[0].type: unknown body type 3 (expected 0 static, 1 kinematic or 2 dynamic)"},
        {"body type as text", with_body(R"("type":2)", R"("type":"dynamic")"),
         "bodies[0].type: expected an integer, got a string"},
        {"integer with a fraction",
         with(R"("velocityIterations":16)", R"("velocityIterations":1.5)"),
         "worldSettings.velocityIterations: expected an integer, got a number with a fraction"},
        {"unknown shape", with_body(R"("radius":0.5,"type":"circle")", R"("type":"hexagon")"),
         "bodies[0].shape: Unknown shape type: hexagon"},
        {"circle without radius", with_body(R"("radius":0.5,)", ""),
         "bodies[0].shape.radius: required member is missing"},
        {"float beyond 32 bits", with_body(R"("density":1)", R"("density":1e39)"),
         "bodies[0].material.density: number is out of range for a 32-bit value"},
        {"bad date", with(R"("createdAt":"2026-12-15T08:46:03Z")", R"("createdAt":"2026-13-15")"),
         R"(metadata.createdAt: expected an ISO 8601 date such as "2026-12-15T08:46:03Z", got "2026-13-15")"},
        {"impact with two kinds",
         with_body(R"("isAwake":true)",
                   R"("impact":{"stick":{},"passThrough":{"resistance":1}},"isAwake":true)"),
         "bodies[0].impact: expected an object with exactly one of stick, passThrough"},
        {"bad Base64", with_body(R"("strokeWidth":1})", R"("imageData":"a$b=","strokeWidth":1})"),
         "bodies[0].style.imageData: expected Base64 data"},
        {"two bodies with one id",
         with(R"("bodies":[])", R"("bodies":[)" + plain_body + "," + plain_body + "]"),
         R"(bodies[1].id: the id "B" is already used by bodies[0])"},
        {"wrapped scene that is broken",
         R"({"scene":)" + with(R"("units":"metric")", R"("units":7)") + "}",
         "scene.units: expected a string, got a number"},
        // A surrogate escape without its partner stands for no character: UTF-8 cannot hold it.
        {"lone low surrogate", with(R"("title":"T")", R"("title":"T\uDC00")"),
         "metadata.title: " + std::string(lone_surrogate)},
        {"lone high surrogate at the end", with(R"("title":"T")", R"("title":"\uD800")"),
         "metadata.title: " + std::string(lone_surrogate)},
        {"high surrogate before a letter", with(R"("title":"T")", R"("title":"\uD83Dx")"),
         "metadata.title: " + std::string(lone_surrogate)},
        {"high surrogate before another escape",
         with(R"("tags":[])", R"("tags":["a","\uDBFF\u0041"])"),
         "metadata.tags[1]: " + std::string(lone_surrogate)},
        {"lone surrogate in a name of a value",
         with(R"("units":"metric")", R"("units":"metric\uDC00")"),
         "units: " + std::string(lone_surrogate)},
        {"lone surrogate in a body", with_body(R"("name":"Ball")", R"("name":"\udfff")"),
         "bodies[0].name: " + std::string(lone_surrogate)},
        {"lone surrogate in a wrapped scene",
         R"({"scene":)" + with_body(R"("name":"Ball")", R"("name":"\uD800 ")") + "}",
         "scene.bodies[0].name: " + std::string(lone_surrogate)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = read_scene(c.text);
        // Stops here when the document was accepted, because there is then no error to look at.
        ASSERT_FALSE(scene.ok());
        EXPECT_EQ(scene.error().code, ErrorCode::Unreadable);
        // For broken JSON the parser's own detail follows the colon, so just the start of the
        // message is compared; `rfind` from position 0 finds a match only at the start.
        if (std::string_view(c.name) == "not JSON") {
            EXPECT_EQ(scene.error().message.rfind(c.message, 0), 0u) << scene.error().message;
        } else {
            EXPECT_EQ(scene.error().message, c.message);
        }
    }
}

// The counterpart of the lone surrogates above: a high and a low half in the right order are
// accepted and joined.
TEST(SceneRead, SurrogatePairIsOneCharacter) {
    auto scene = read_scene(with(R"("title":"T")", R"("title":"\uD83D\uDE00 \u00e9")"));
    ASSERT_TRUE(scene.ok()) << scene.error().message;
    // D83D and DE00 combine as 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which takes four bytes in
    // UTF-8. The escape 00E9 takes two.
    EXPECT_EQ(scene->metadata.title, "\xF0\x9F\x98\x80 \xC3\xA9");
    // The writer puts out the characters as UTF-8 bytes and does not turn them back into escapes.
    EXPECT_NE(write_scene(*scene).find("\"title\":\"\xF0\x9F\x98\x80 \xC3\xA9\""),
              std::string::npos);
}

// One bad string turns the whole output into "null", so a caller never receives text with invalid
// UTF-8 in it.
TEST(SceneWrite, TextThatIsNotUtf8MakesTheTextNull) {
    // Text that did not come through the reader (made in code, or cut mid-character).
    for (const char* bad : {"\xED\xA0\x80", "caf\xC3", "\xFF", "\xC0\xAF", "\xF4\x90\x80\x80"}) {
        // Read afresh for each string, so that one case cannot affect the next. The five strings
        // are an encoded surrogate, a two-byte character cut after its first byte, a byte that
        // UTF-8 does not use, an overlong form of "/", and a value just above the last code point,
        // 0x10FFFF.
        auto scene = read_scene(minimal_scene);
        ASSERT_TRUE(scene.ok());
        scene->metadata.description = bad;
        EXPECT_EQ(write_scene(*scene), "null") << bad;
    }
}

// Writing must not change the scene, and reading the written text must give back a scene that
// writes the same text.
TEST(SceneWrite, IsStableAcrossRereading) {
    // 0.1 has no exact binary form and is rounded to 32 bits on reading, so a writer that showed
    // the rounding error would give a different text from the one read.
    auto scene = read_scene(with_body(R"("density":1)", R"("density":0.1)"));
    ASSERT_TRUE(scene.ok()) << scene.error().message;
    std::string once = write_scene(*scene);
    EXPECT_EQ(write_scene(*scene), once);
    // Compares the texts of both generations, which covers the written members without needing an
    // equality operator on the scene.
    auto again = read_scene(once);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(write_scene(*again), once);
}

// JSON has no notation for infinity. The value is set in memory, as reading could not supply it,
// and the result is "null" for the whole scene, not for the one member.
TEST(SceneWrite, NonFiniteValueMakesTheTextNull) {
    auto scene = read_scene(minimal_scene);
    ASSERT_TRUE(scene.ok());
    scene->world_settings.gravitational_constant = std::numeric_limits<double>::infinity();
    EXPECT_EQ(write_scene(*scene), "null");
}

// A new scene must be complete enough to be read back at once, besides carrying its time stamp,
// title and trajectory setting.
TEST(NewScene, HasTheStartingSettings) {
    // The date is counted in seconds since 1970 in UTC, so the expected text does not depend on
    // the machine's time zone.
    SceneModel s = new_scene(Date{1765788363}); // 2025-12-15T08:46:03Z
    std::string text = write_scene(s);
    EXPECT_NE(text.find(R"("createdAt":"2025-12-15T08:46:03Z")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("title":"New Scene")"), std::string::npos);
    EXPECT_NE(text.find(R"("fadeTrajectory":true)"), std::string::npos);
    // Reading back shows that the required members are present and that the defaults pass the
    // reader's checks.
    auto back = read_scene(text);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(write_scene(*back), text);
}

} // namespace
} // namespace vt::doc
