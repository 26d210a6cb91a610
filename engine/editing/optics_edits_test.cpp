/*
 * Checks the optics edits mostly as a user of the engine meets them: a JSON request goes through
 * apply_edit against a Lab, and the resulting scene or refusal message is compared. The helpers
 * build a scene of default pieces, install it and write replacement requests. An edit's scene is
 * returned, not put back into the Lab, so the cases of a table all start from the same state
 * unless a test installs a result itself. Numbers that are not finite are tried by calling
 * replace_optical_element directly.
 */
#include "editing/optics_edits.h"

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

// Uses EXPECT because googletest's ASSERT macros return without a value and so cannot stand in a
// function that returns one.
Lab installed(doc::SceneModel scene) {
    Lab lab(scene);
    EXPECT_TRUE(lab.install(std::move(scene)));
    return lab;
}

// Leaves `lab` unchanged and returns the scene the edit produced. On failure it records the error
// and returns the lab's current scene, so the calling test goes on with a usable value.
doc::SceneModel edited(const Lab& lab, std::string_view request) {
    Result<EditOutcome> outcome = apply_edit(request, lab);
    EXPECT_TRUE(outcome) << request << ": " << outcome.error().message;
    return outcome ? std::move(outcome->scene) : lab.scene();
}

// Each piece is appended before the next is made, so the next identifier is compared with all
// earlier ones. The result is dereferenced directly, so the words must be ones new_optical_element
// knows.
doc::SceneModel with_pieces(std::initializer_list<const char*> kinds) {
    doc::SceneModel scene = world_testing::scene({});
    for (const char* kind : kinds) {
        scene.optics.push_back(*new_optical_element(scene, kind, std::nullopt));
    }
    return scene;
}

// The request that puts `element` in place of element `index`.
std::string replace_request(const doc::OpticalElement& element, int index = 0) {
    doc::JsonWriter out;
    out.begin_object();
    out.key("replaceObject");
    out.begin_object();
    out.key("index");
    out.integer(index);
    out.key("kind");
    out.string("optics");
    out.key("object");
    // The record travels as a string that holds JSON, not as a nested object, hence string()
    // around write_record.
    out.string(doc::write_record(element));
    out.end_object();
    out.end_object();
    return out.take();
}

TEST(OpticsEdits, EachPieceIsAddedWithItsOwnDefaults) {
    struct Case {
        const char* kind;
        const char* name;
        // Position of the expected alternative in doc::OpticsKind; reordering the variant breaks
        // this column.
        std::size_t variant;
        bool white;
        double wavelength;
        std::function<void(const doc::OpticsKind&)> parameters;
    };

    // Makes a checker for one exact value, with the alternative taken from the argument's type.
    // The ASSERT leaves the checker before std::get could throw on a different alternative.
    const auto is = [](auto expected) {
        return [expected](const doc::OpticsKind& k) {
            ASSERT_TRUE(std::holds_alternative<decltype(expected)>(k));
            EXPECT_EQ(std::get<decltype(expected)>(k), expected);
        };
    };
    const Case cases[] = {
        {"Laser", "Laser", 0, false, 650, is(doc::RaySource{})},
        {"Beam", "Beam", 1, true, 589, is(doc::BeamSource{1.2, 7})},
        {"Lamp", "Lamp", 2, true, 589, is(doc::LampSource{13, 0.6})},
        {"Mirror", "Mirror", 3, false, 589, is(doc::PlaneMirror{2})},
        {"Concave Mirror", "Concave Mirror", 4, false, 589, is(doc::CurvedMirror{2, -4})},
        {"Convex Mirror", "Convex Mirror", 4, false, 589, is(doc::CurvedMirror{2, 4})},
        {"Converging Lens", "Converging Lens", 5, false, 589, is(doc::ThinLens{2, 2})},
        {"Diverging Lens", "Diverging Lens", 5, false, 589, is(doc::ThinLens{2, -2})},
        {"Glass Block", "Glass Block", 6, false, 589,
         is(doc::GlassPolygon{{{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}}, 1.5})},
        {"Prism", "Prism", 6, false, 589,
         [](const doc::OpticsKind& k) {
             const auto& prism = std::get<doc::GlassPolygon>(k);
             ASSERT_EQ(prism.vertices.size(), 3u);
             EXPECT_EQ(prism.index, 1.5);
             // Equilateral, of side 1.6, its centroid at the centre.
             for (std::size_t i = 0; i < 3; ++i) {
                 // Taking the next corner modulo 3 measures the closing side too. The corners are
                 // floats, so lengths are compared within 1e-6.
                 const doc::Vector2 a = prism.vertices[i];
                 const doc::Vector2 b = prism.vertices[(i + 1) % 3];
                 EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 1.6, 1e-6);
             }
             EXPECT_NEAR(prism.vertices[0].y + prism.vertices[1].y + prism.vertices[2].y, 0, 1e-6);
             // Exact, because the apex is given x = 0 and not computed.
             EXPECT_EQ(prism.vertices[2].x, 0);
         }},
        {"Screen", "Screen", 7, false, 589, is(doc::LightScreen{3})},
        {"Light Detector", "Detector", 8, false, 589, is(doc::LightDetector{0.3})},
    };
    // One empty lab serves every case: the edits are not installed, so each result holds exactly
    // one piece.
    Lab lab = installed(world_testing::scene({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // 1.5 and -2 are exact as floats, which lets the centre be compared for equality below.
        const doc::SceneModel s =
            edited(lab, std::string(R"({"addOptics":{"kind":")") + c.kind + R"(","at":[1.5,-2]}})");
        ASSERT_EQ(s.optics.size(), 1u);
        const doc::OpticalElement& e = s.optics[0];
        EXPECT_EQ(e.name, c.name);
        EXPECT_FALSE(e.id.empty());
        EXPECT_EQ(e.kind.index(), c.variant);
        c.parameters(e.kind);
        EXPECT_EQ(e.center, (doc::Vector2{1.5f, -2}));
        EXPECT_EQ(e.angle, 0);
        EXPECT_EQ(e.white, c.white);
        EXPECT_EQ(e.wavelength, c.wavelength);
        EXPECT_FALSE(e.spectrum);
        EXPECT_FALSE(e.dispersion);
    }
    // Without a point the piece goes to the origin, and each gets its own identifier.
    Lab two = installed(edited(lab, R"({"addOptics":{"kind":"Prism"}})"));
    const doc::SceneModel s = edited(two, R"({"addOptics":{"kind":"Prism"}})");
    ASSERT_EQ(s.optics.size(), 2u);
    EXPECT_EQ(s.optics[1].center, (doc::Vector2{0, 0}));
    EXPECT_NE(s.optics[0].id, s.optics[1].id);
}

TEST(OpticsEdits, ReplacingKeepsTheIdentityAndRemovingTakesThePieceOut) {
    const doc::SceneModel scene = with_pieces({"Laser", "Converging Lens", "Screen"});
    Lab lab = installed(scene);

    // Clearing the identifier and the name exercises both fallbacks: the identifier comes from the
    // replaced lens, and the name from the new kind, where the focal length of -5 gives "Diverging
    // Lens".
    doc::OpticalElement weaker = scene.optics[1];
    weaker.id.clear();
    weaker.name.clear();
    weaker.kind = doc::ThinLens{3, -5};
    weaker.angle = 0.5;
    const doc::SceneModel s = edited(lab, replace_request(weaker, 1));
    ASSERT_EQ(s.optics.size(), 3u);
    EXPECT_EQ(s.optics[1].id, scene.optics[1].id);
    EXPECT_EQ(s.optics[1].name, "Diverging Lens");
    EXPECT_EQ(s.optics[1].kind, doc::OpticsKind(doc::ThinLens{3, -5}));
    EXPECT_EQ(s.optics[1].angle, 0.5);
    // The neighbour must come through untouched.
    EXPECT_EQ(s.optics[0], scene.optics[0]);

    // Runs against the original three pieces, not against `s`. With the laser gone, the lens moves
    // from index 1 to index 0.
    const doc::SceneModel removed = edited(lab, R"({"removeObject":{"kind":"optics","index":0}})");
    ASSERT_EQ(removed.optics.size(), 2u);
    EXPECT_EQ(removed.optics[0].id, scene.optics[1].id);
}

TEST(OpticsEdits, APieceThatCouldGiveNoSoundLightIsRefusedAndNothingChanges) {
    const doc::SceneModel scene = with_pieces({"Beam", "Glass Block"});
    Lab lab = installed(scene);
    // The beam (element 0) or the glass (element 1) with one change.
    const auto beam = [&](std::function<void(doc::OpticalElement&)> change) {
        doc::OpticalElement e = scene.optics[0];
        change(e);
        return replace_request(e, 0);
    };
    // Swaps only the kind and keeps the rest of the valid glass element, its identifier included,
    // so the parameters under test are the sole reason for a refusal.
    const auto piece = [&](doc::OpticsKind kind) {
        doc::OpticalElement e = scene.optics[1];
        e.kind = std::move(kind);
        return replace_request(e, 1);
    };
    // The default index is valid, so a bad outline is refused for its corners alone; the case with
    // index 0 uses a sound triangle for the same reason.
    const auto glass = [&](std::vector<doc::Vector2> corners, double index = 1.5) {
        return piece(doc::GlassPolygon{std::move(corners), index});
    };

    struct Case {
        std::string request;
        std::string message;
    };

    // Several rows sit at the edge of a rule: 0 and 1001 rays lie just outside 1 to 1000, and
    // index 2 is one past the two pieces. That row's record is empty, yet the index is what gets
    // reported. The crossing outline has a doubled area of -2, so it passes the area test and
    // reaches the crossing one. "laser" shows that the words are matched with their capitals.
    const Case cases[] = {
        {piece(doc::ThinLens{2, 0}), "A lens's focal length must be a number other than 0."},
        {piece(doc::ThinLens{0, 2}), "An optics piece's length must be positive."},
        {piece(doc::PlaneMirror{-1}), "An optics piece's length must be positive."},
        {piece(doc::LightScreen{0}), "An optics piece's length must be positive."},
        {piece(doc::LightDetector{0}), "An optics piece's length must be positive."},
        {piece(doc::CurvedMirror{2, 0}), "A curved mirror's radius must be a number other than 0."},
        {piece(doc::BeamSource{1, 0}), "A light source sends 1 to 1000 rays."},
        {piece(doc::LampSource{1001, 0.5}), "A light source sends 1 to 1000 rays."},
        {piece(doc::BeamSource{-1, 3}), "A beam's width must be zero or more."},
        {piece(doc::LampSource{5, -0.1}), "A lamp's spread must be zero or more."},
        {glass({{0, 0}, {1, 0}}), "A piece of glass needs three corners or more."},
        {glass({{0, 0}, {1, 1}, {2, 2}}), "The glass has no area: its corners lie on one line."},
        {glass({{0, 0}, {2, 2}, {2, 0}, {0, 1}}), "The sides of the glass must not cross."},
        {glass({{0, 0}, {1, 0}, {0, 1}}, 0), "A refractive index must be a positive number."},
        {beam([](doc::OpticalElement& e) { e.wavelength = 0; }),
         "A light source's wavelength must be a positive number of nanometres."},
        {beam([&](doc::OpticalElement& e) { e.id = scene.optics[1].id; }),
         "Another optics piece has the identifier " + scene.optics[1].id + "."},
        {R"({"replaceObject":{"kind":"optics","index":2,"object":"{}"}})", "No such object."},
        {R"({"replaceObject":{"kind":"optics","index":0,"object":"{\"id\":\"x\"}"}})",
         "replaceObject.object: angle: required member is missing"},
        {R"({"addOptics":{"kind":"laser","at":[0,0]}})", "Unknown optics piece laser."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        Result<EditOutcome> outcome = apply_edit(c.request, lab);
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.error().message, c.message);
        // A refused request must leave the lab's pieces as they were.
        EXPECT_EQ(lab.scene().optics, scene.optics);
    }

    // Numbers that are not finite never come through a request, but a record given directly is
    // held to the same rule.
    doc::SceneModel copy = scene;
    // Each bad record is a valid element with one field spoiled, so the message can only come from
    // that field.
    doc::OpticalElement bad = scene.optics[0];
    bad.angle = NAN;
    const Status refused = replace_optical_element(copy, 0, bad);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message,
              "An optics piece's centre and angle must be finite numbers.");
    bad = scene.optics[1];
    bad.dispersion = INFINITY;
    EXPECT_EQ(replace_optical_element(copy, 1, bad).error().message,
              "A glass's dispersion must be a finite number.");
    // Compared after both refusals, so neither may have written to the scene.
    EXPECT_EQ(copy.optics, scene.optics);
}

} // namespace
} // namespace vt::editing
