/*
 * Checks that a JSON description of a body becomes the expected document body, or fails with the
 * expected message. Descriptions go through `read_body_spec` and then `build_body`, mostly by way
 * of `built`, and the results are compared by shape, area, mass, position and stored settings.
 * Tests that need other bodies start from `bench`, whose Table, Ball and Ramp the descriptions
 * refer to by name. Updates are tested by handing `built` a body already in the scene as
 * `previous`.
 */
#include "editing/body_spec.h"

#include "core/shape_geometry.h"
#include "document/scene_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt::editing {
namespace {

constexpr double pi = std::numbers::pi;

// A floor 20 m wide with its top at y = 0, a ball on it and a slope beside.
doc::SceneModel bench() {
    doc::SceneModel scene = doc::new_scene(doc::Date{});
    // Each body is appended before the next is built, so every build sees a scene holding the
    // earlier ones. Sizes and positions left out here come from the defaults, and later tests rely
    // on them.
    for (const char* spec :
         {R"({"name":"Table","shape":"table"})", R"({"name":"Ball","shape":"ball","y":1})",
          R"({"name":"Ramp","shape":"ramp","x":-5,"slopeAngle":30,"slopeLength":4})"}) {
        rapidjson::Document json;
        json.Parse(spec);
        auto body = build_body(*read_body_spec(json), scene);
        EXPECT_TRUE(body) << spec;
        scene.bodies.push_back(*body);
    }
    return scene;
}

// A description the reader rejects comes back with the reader's own error, so a test handles one
// kind of result whether reading or building failed. With `previous` set the call is an update of
// that body, and the pointer must stay valid until it returns.
Result<doc::BodyModel> built(const doc::SceneModel& scene, const char* spec,
                             const doc::BodyModel* previous = nullptr) {
    rapidjson::Document json;
    json.Parse(spec);
    auto read = read_body_spec(json);
    if (!read) {
        return read.error();
    }
    return build_body(*read, scene, previous);
}

// Gives 0 for a body that is not a polygon, so a wrong shape fails the comparison instead of
// throwing from the variant.
std::size_t corners(const doc::BodyModel& b) {
    const auto* p = std::get_if<doc::PolygonShape>(&b.shape);
    return p ? p->vertices.size() : 0;
}

TEST(BodySpec, ShapeWordsAndTheirDefaults) {
    const doc::SceneModel scene = doc::new_scene(doc::Date{});

    struct Case {
        const char* spec;
        // Position of the expected type among the alternatives of the body's shape variant;
        // reordering that variant changes these numbers.
        std::size_t shape_index; // circle, rectangle, polygon
        bool fixed;
        double area; // m²
    };

    // The areas pin the defaults as well as the shape words. With no radius a ball is 0.5 m,
    // giving π · 0.25. The incline of length 2 at 45° has run and rise √2, so its area is √2 · √2
    // / 2 = 1. The triangle keeps three corners although `sides` says 8: with R = 0.5 its area is
    // 3√3/4 · 0.25. The pill is a 1 by 1 middle plus two half discs of radius 0.5.
    const Case cases[] = {
        {R"({"name":"A"})", 0, false, pi * 0.25},
        {R"({"name":"A","shape":"Ball"})", 0, false, pi * 0.25},
        {R"({"name":"A","shape":"disc","radius":2})", 0, false, pi * 4},
        {R"({"name":"A","shape":"cart"})", 1, false, 1},
        {R"({"name":"A","shape":"block","width":2,"height":0.5})", 1, false, 1},
        {R"({"name":"A","shape":"floor"})", 1, true, 20},
        {R"({"name":"A","shape":"incline","slopeLength":2,"slopeAngle":45})", 2, true, 1},
        {R"({"name":"A","shape":"triangle","sides":8})", 2, false, 3 * std::sqrt(3.0) / 4 * 0.25},
        {R"({"name":"A","shape":"regular_polygon","sides":4,"radius":1})", 2, false, 2},
        {R"({"name":"A","shape":"pill","width":2,"height":1})", 2, false, 1 + pi * 0.25},
        {R"({"name":"A","shape":"rail","points":[[0,0],[4,0]],"thickness":0.5})", 2, true, 2},
    };
    for (const Case& c : cases) {
        auto body = built(scene, c.spec);
        ASSERT_TRUE(body) << c.spec << ": " << body.error().message;
        EXPECT_EQ(body->shape.index(), c.shape_index) << c.spec;
        EXPECT_EQ(body->type == doc::BodyType::Static, c.fixed) << c.spec;
        // The margin is 2 % of the expected area, because a pill is stored as a polygon whose
        // straight edges only approximate its round ends.
        EXPECT_NEAR(area_of(*body).area, c.area, c.area * 0.02) << c.spec;
        EXPECT_FALSE(body->id.empty());
    }
}

TEST(BodySpec, NamedPolygonsSlopesTracksAndSpirals) {
    const doc::SceneModel scene = doc::new_scene(doc::Date{});
    // The word pentagon settles the number of sides by itself, while a plain polygon without
    // `sides` gets six.
    EXPECT_EQ(corners(*built(scene, R"({"name":"A","shape":"pentagon"})")), 5u);
    EXPECT_EQ(corners(*built(scene, R"({"name":"A","shape":"polygon"})")), 6u);

    auto slope = built(scene, R"({"name":"S","shape":"slope","risesTo":"left","smoothFoot":0.5})");
    ASSERT_TRUE(slope);
    std::optional<WedgeForm> form = wedge_form(*slope);
    ASSERT_TRUE(form);
    // Neither the angle nor the length is in the description, so these are the defaults, 30° and 5
    // m, recovered from the outline alone. The margins allow for corners stored as floats.
    EXPECT_NEAR(form->angle, pi / 6, 1e-6);
    EXPECT_NEAR(form->length, 5, 1e-5);
    EXPECT_FALSE(form->rises_right);
    EXPECT_EQ(slope->smooth_foot_radius, 0.5f);
    // It rises to the left of its low corner, the origin: the high corner stands over the left
    // end of the base, as a slope the library builds does.
    const auto& v = std::get<doc::PolygonShape>(slope->shape).vertices;
    // Still three corners although a rounded foot was asked for: the radius is stored beside the
    // outline and the outline stays a plain triangle. The check must stop the test here, since the
    // lines below index the corners.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_LT(v[1].x, 0.0f);
    EXPECT_GT(v[1].y, 0.0f);
    EXPECT_EQ(v[2].x, v[1].x);
    EXPECT_EQ(v[2].y, 0.0f);

    auto spiral = built(scene, R"({"name":"P","shape":"spiral","turns":2,"clockwise":true})");
    ASSERT_TRUE(spiral && spiral->strip);
    EXPECT_EQ(spiral->strip->kind, doc::StripKind::Spiral);
    // No radius was given, so 2 m is the default for a spiral.
    EXPECT_EQ(spiral->strip->radius, 2.0f);
    EXPECT_EQ(spiral->strip->clockwise, true);
    // Its outer end lies on the given radius.
    const doc::Vector2 end = spiral->strip->points.back();
    // The points are relative to the body's origin and run from the inside out, so the distance of
    // the last one from (0, 0) is the outer radius.
    EXPECT_NEAR(std::hypot(end.x, end.y), 2, 1e-4);

    auto smooth = built(
        scene,
        R"({"name":"T","shape":"track","points":[[0,0],[1,1],[2,0]],"smooth":true,"tolerance":0.001,"roundEnds":true})");
    ASSERT_TRUE(smooth && smooth->strip);
    // Smoothing puts extra points along the curve, so the three given points become more; how many
    // depends on the tolerance, and the test does not fix the number.
    EXPECT_GT(smooth->strip->points.size(), 3u);
    EXPECT_TRUE(smooth->strip->round_ends);
}

TEST(BodySpec, MaterialMotionAndConditions) {
    // The scene has to hold Ball, because `freezeWhen` refers to it and a condition naming an
    // unknown body is refused.
    doc::SceneModel scene = bench();
    auto box = built(scene, R"({"name":"Box","shape":"box","width":2,"height":1,"mass":4,"angle":90,
        "vx":1,"vy":-2,"omega":3,"restitution":1.5,"friction":0.2,"staticFriction":0.4,"charge":1e-6,
        "color":"Green","look":"plain","fixedRotation":true,"potentialZeroY":-1,"pointContact":true,
        "removeWhen":"y < -5","freezeWhen":"Ball.vy < 0 and vx < 0"})");
    ASSERT_TRUE(box) << box.error().message;
    // The mass is turned into a density over the area: 4 kg / (2 m · 1 m) = 2 kg/m². The next
    // check goes the other way and must arrive at 4 kg again.
    EXPECT_FLOAT_EQ(box->material.density, 2);
    EXPECT_NEAR(mass_of(*box), 4, 1e-5);
    EXPECT_FLOAT_EQ(box->transform.angle, static_cast<float>(pi / 2));
    EXPECT_EQ(box->velocity, (doc::Vector2{1, -2}));
    EXPECT_EQ(box->angular_velocity, 3.0f);
    // A restitution above 1 is lowered to 1 rather than refused, so the given 1.5 still yields a
    // body.
    EXPECT_EQ(box->material.restitution, 1.0f);
    EXPECT_EQ(box->material.static_friction, 0.4f);
    EXPECT_EQ(box->style.fill_color, *body_color("green"));
    EXPECT_EQ(box->style.look, doc::SurfaceLook::Plain);
    EXPECT_TRUE(box->fixed_rotation);
    EXPECT_EQ(box->remove_condition, "y < -5");
    EXPECT_EQ(box->freeze_condition, "Ball.vy < 0 and vx < 0");
    EXPECT_EQ(box->point_contact, true);
}

TEST(BodySpec, StandsOnTheTopOfAnotherBody) {
    doc::SceneModel scene = bench();
    auto box =
        built(scene, R"({"name":"Box","shape":"box","width":1,"height":0.5,"on":"Table","atX":3})");
    ASSERT_TRUE(box) << box.error().message;
    EXPECT_NEAR(box->transform.position.x, 3, 1e-5);
    // The table's top is at y = 0 and the origin of a box is its centre, so it stands half its
    // height, 0.25 m, above the top.
    EXPECT_NEAR(box->transform.position.y, 0.25, 1e-5);
    EXPECT_NEAR(box->transform.angle, 0, 1e-6);

    // On the ramp it turns with the face, its bottom 1 m up the face from the foot.
    auto block = built(
        scene, R"({"name":"Block","shape":"box","width":0.4,"height":0.2,"on":"Ramp","along":1})");
    ASSERT_TRUE(block) << block.error().message;
    EXPECT_NEAR(block->transform.angle, pi / 6, 1e-5);
    const double c = std::cos(pi / 6);
    const double s = std::sin(pi / 6);
    // From the ramp's foot at (-5, 0) the contact point lies 1 m along the face direction (c, s),
    // and the centre another 0.1 m, half the height, along the normal (-s, c). That gives x ≈ -5 +
    // 0.866 - 0.05 = -4.184 and y ≈ 0.5 + 0.087 = 0.587.
    EXPECT_NEAR(block->transform.position.x, -5 + c * 1 - s * 0.1, 1e-4);
    EXPECT_NEAR(block->transform.position.y, s * 1 + c * 0.1, 1e-4);
}

TEST(BodySpec, UpdateKeepsIdentityAndOptionallyTheMass) {
    doc::SceneModel scene = bench();
    auto box = built(scene, R"({"name":"Box","shape":"box","mass":2,"x":4,"charge":2})");
    ASSERT_TRUE(box);
    scene.bodies.push_back(*box);

    // An update needs no name and keeps whatever the description leaves out. `previous` points
    // into the scene's own vector, so no body may be pushed while it is in use.
    auto wider = built(scene, R"({"width":2})", &scene.bodies.back());
    ASSERT_TRUE(wider) << wider.error().message;
    EXPECT_EQ(wider->id, box->id);
    EXPECT_EQ(wider->name, "Box");
    EXPECT_EQ(wider->transform.position.x, 4.0f);
    EXPECT_EQ(wider->charge, 2.0f);
    // Doubling the width from the default 1 m doubles the area, and at the same density the mass
    // goes from 2 kg to 4 kg.
    EXPECT_NEAR(mass_of(*wider), 4, 1e-5); // the density stays

    // Giving the body its own name again is no clash, although the scene holds a Box. With
    // `keepMass` the density gives way instead: 2 kg over twice the area.
    auto kept = built(scene, R"({"name":"Box","width":2,"keepMass":true})", &scene.bodies.back());
    ASSERT_TRUE(kept);
    EXPECT_NEAR(mass_of(*kept), 2, 1e-5);

    // An update may replace the kind of shape altogether; the id survives, so whatever refers to
    // the body by id still finds it.
    auto ball = built(scene, R"({"name":"Box","shape":"ball","radius":1})", &scene.bodies.back());
    ASSERT_TRUE(ball);
    EXPECT_TRUE(std::holds_alternative<doc::CircleShape>(ball->shape));
    EXPECT_EQ(ball->id, box->id);
}

TEST(BodySpec, RefusalsInTheOrderOfTheRules) {
    const doc::SceneModel scene = bench();

    struct Case {
        const char* spec;
        const char* message; // exact, or the beginning when `prefix`
        bool prefix = false;
    };

    // Some descriptions break two rules, and the message shows which comes first: the unknown
    // shape cube is reported before its negative radius. The limits of a slope's angle are
    // themselves refused, both 0° and 90°. `sides` is read as a real number, so 4.5 passes the
    // reader and is turned down only when the body is built.
    const Case cases[] = {
        {R"({})", "A body needs a name."},
        {R"({"name":""})", "A body needs a name."},
        {R"({"name":"Ball"})", "A body named 'Ball' already exists."},
        {R"({"name":"A","shape":"cube","radius":-1})",
         "Unknown shape 'cube': use circle, box, ground or slope."},
        {R"({"name":"A","radius":-1})", "radius must be positive."},
        {R"({"name":"A","shape":"box","width":0})", "width must be positive."},
        {R"({"name":"A","x":1e35})", "x must be a number no larger than 1e30."},
        {R"({"name":"A","shape":"slope","slopeAngle":90})",
         "A slope's angle must be between 0° and 90°."},
        {R"({"name":"A","shape":"slope","slopeAngle":0})",
         "A slope's angle must be between 0° and 90°."},
        {R"({"name":"A","shape":"polygon","sides":13})", "A regular polygon has 3 to 12 sides."},
        {R"({"name":"A","shape":"polygon","sides":4.5})", "A regular polygon has 3 to 12 sides."},
        {R"({"name":"A","shape":"track","points":[[0,0]]})",
         "A track needs 2 to 400 points [[x, y], …]."},
        {R"({"name":"A","shape":"track"})", "A track needs 2 to 400 points [[x, y], …]."},
        {R"({"name":"A","shape":"track","points":[[0,0],[1]]})", "points[1] must be [x, y]."},
        {R"({"name":"A","shape":"track","points":[[0,0],[0.05,0]]})",
         "The track is shorter than its thickness."},
        {R"({"name":"A","mass":0})", "A mass must be positive."},
        {R"({"name":"A","density":-1})", "A density must be positive."},
        {R"({"name":"A","color":"mauve"})",
         "Unknown colour 'mauve': use red, blue, green, orange, purple, yellow,", true},
        {R"({"name":"A","look":"shiny"})", "Unknown look 'shiny'"},
        {R"({"name":"A","shape":"box","smoothFoot":0.2})", "Only a slope gets a rounded foot."},
        {R"({"name":"A","shape":"slope","smoothFoot":100})",
         "A rounded foot of 100.0 m does not fit this slope: give a smaller radius."},
        {R"({"name":"A","on":"Ball"})",
         "'Ball' has no top surface to rest on (a circle has none)."},
        {R"({"name":"A","on":"Ghost"})", "No body named Ghost"},
        {R"({"name":"A","shape":"box","width":30,"on":"Table"})",
         "'A' does not fit on 'Table': its top runs from x = ", true},
        {R"({"name":"A","shape":"box","on":"Table","atX":9.8})", "x = 9.80 m is off 'Table'."},
        {R"({"name":"A","shape":"box","on":"Ramp","along":-1})", "along = -1.00 m is off 'Ramp'."},
        {R"({"name":"A","removeWhen":"Ghost.y < 0"})", "remove_when cannot be read: ", true},
        {R"({"name":"A","freezeWhen":"vy <"})", "freeze_when cannot be read: ", true},
    };
    for (const Case& c : cases) {
        auto body = built(scene, c.spec);
        ASSERT_FALSE(body) << c.spec;
        if (c.prefix) {
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the message begins with the expected text.
            EXPECT_EQ(body.error().message.rfind(c.message, 0), 0u)
                << c.spec << ": " << body.error().message;
        } else {
            EXPECT_EQ(body.error().message, c.message) << c.spec;
        }
    }
    // A field of the wrong type fails with the reader's message, naming it.
    auto wrong = built(scene, R"({"name":3})");
    ASSERT_FALSE(wrong);
    // Only the field's name is looked for, because the rest of the wording belongs to the JSON
    // reader.
    EXPECT_NE(wrong.error().message.find("name"), std::string::npos) << wrong.error().message;
}

} // namespace
} // namespace vt::editing
