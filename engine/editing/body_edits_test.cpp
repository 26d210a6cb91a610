/*
 * Sends JSON edit requests through `apply_edit` to a `Lab` and checks the scene that comes back,
 * or the refusal. Most tests start from `bench`, put it into a lab with `installed` and read the
 * result through `edited`. The lab is taken as const there, so two edits on the same lab both
 * start from the same scene; a test that wants to build on a result installs it in a new lab.
 * Requests name bodies by index, which for the bench is 0 for the floor, 1 for the box and 2 for
 * the ball.
 */
#include "editing/body_edits.h"

#include "core/shape_geometry.h"
#include "document/base64.h"
#include "document/scene_io.h"
#include "editing/body_spec.h"
#include "editing/edit_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt::editing {
namespace {

// Derives the id from the name, so "Box" gets "Box-id", and joints, forces and meters in the tests
// can refer to a body without looking it up. The id must be set before `name` is moved from.
doc::BodyModel body(std::string name, doc::Shape shape, doc::Vector2 at, doc::BodyType type) {
    doc::BodyModel b;
    b.id = name + "-id";
    b.name = std::move(name);
    b.shape = std::move(shape);
    b.transform.position = at;
    b.type = type;
    return b;
}

// A floor, a box on it and a ball above, with a spring from the box to the ball, a force and
// a point on the box, meters and controls on both, a contact pair and a ruler from the box.
doc::SceneModel bench() {
    doc::SceneModel s = doc::new_scene(doc::Date{});
    s.bodies.push_back(
        body("Floor", doc::RectangleShape{20, 1}, {0, -0.5f}, doc::BodyType::Static));
    // The floor's top is at -0.5 + 1/2 = 0, so a box 1 m high centred at 0.5 just rests on it with
    // its own top at y = 1. The ball's lowest point is at 2.75, well clear of the box.
    s.bodies.push_back(body("Box", doc::RectangleShape{1, 1}, {0, 0.5f}, doc::BodyType::Dynamic));
    s.bodies.push_back(body("Ball", doc::CircleShape{0.25f}, {0, 3}, doc::BodyType::Dynamic));
    doc::JointModel spring;
    spring.id = "spring";
    spring.name = "Spring";
    spring.body_a = "Box-id";
    spring.body_b = "Ball-id";
    // Anchors are in scene coordinates, not relative to the bodies: (0, 1) is the middle of the
    // box's top and (0, 3) the ball's centre. The move test depends on this, as the anchors have
    // to be carried along.
    spring.anchor_a = {0, 1};
    spring.anchor_b = {0, 3};
    spring.stiffness = 20;
    s.joints.push_back(spring);
    doc::ForceModel force;
    force.id = "force";
    force.name = "F";
    force.body = "Box-id";
    force.point = {0.5f, 0.5f};
    force.x = "1";
    s.forces.push_back(force);
    s.points.push_back(doc::BodyPoint{"point", "P", "Box-id", {0.5f, 0}, false});
    // Two bodies, a joint and a point each get a meter and a control. Removing the box must then
    // also take the meters of the spring and the point, which go with it, and leave just those of
    // the ball.
    for (const char* target : {"Box-id", "Ball-id", "spring", "point"}) {
        doc::MeterModel m;
        m.id = std::string("meter-") + target;
        m.target = target;
        m.quantity = "Speed";
        s.meters.push_back(m);
        doc::ControlModel c;
        c.id = std::string("control-") + target;
        c.target = target;
        s.controls.push_back(c);
    }
    doc::ContactPair pair;
    pair.body_a = "Box-id";
    pair.body_b = "Floor-id";
    s.contact_pairs.push_back(pair);
    doc::RulerMeasurement ruler;
    ruler.id = "ruler";
    ruler.start_point = {0, 1};
    ruler.end_point = {0, 3};
    ruler.start_body = "Box-id";
    ruler.end_body = "Ball-id";
    s.rulers.push_back(ruler);
    // Makes the box the view's reference, so that its removal has a setting to clear.
    s.view_settings.reference_body_id = "Box-id";
    return s;
}

// Uses EXPECT and not ASSERT because an ASSERT macro returns without a value, which a function
// returning a `Lab` cannot do.
Lab installed(doc::SceneModel scene) {
    Lab lab(doc::new_scene(doc::Date{}));
    Status ok = lab.install(std::move(scene));
    EXPECT_TRUE(ok) << (ok ? "" : ok.error().message);
    return lab;
}

// When the edit is refused, the failure is recorded with the request's text and the lab's unedited
// scene is returned, so the caller can go on without reading an empty outcome.
doc::SceneModel edited(const Lab& lab, std::string_view request) {
    auto outcome = apply_edit(request, lab);
    EXPECT_TRUE(outcome) << request << ": " << (outcome ? "" : outcome.error().message);
    return outcome ? outcome->scene : lab.scene();
}

// Keeps the order of the list, so a comparison with the result checks the order as well as the
// members.
std::vector<std::string> ids_of(const auto& list) {
    std::vector<std::string> ids;
    for (const auto& item : list) {
        ids.push_back(item.id);
    }
    return ids;
}

TEST(BodyEdits, AddAppendsTheBodyAndRemembersIt) {
    Lab lab = installed(bench());
    auto outcome =
        apply_edit(R"({"add":{"name":"Crate","shape":"box","mass":3,"x":5,"y":2}})", lab);
    ASSERT_TRUE(outcome) << outcome.error().message;
    ASSERT_EQ(outcome->scene.bodies.size(), 4u);
    const doc::BodyModel& crate = outcome->scene.bodies.back();
    EXPECT_EQ(crate.name, "Crate");
    // The box has no size in the request and is built 1 by 1 m. Its area of 1 turns a mass of 3
    // into a density of 3, stored as a 32-bit float, hence the tolerance.
    EXPECT_NEAR(mass_of(crate), 3, 1e-5);
    EXPECT_EQ(outcome->made, std::vector<doc::UniqueID>{crate.id});
}

TEST(BodyEdits, AddSnapsToTheGridAndNeighboursAndLiftsClear) {
    Lab lab = installed(bench());
    // A new body is appended, so the one just placed is the last in the list.
    auto placed = [&](std::string_view request) {
        return edited(lab, request).bodies.back().transform.position;
    };
    // 3.3 / 0.5 = 6.6 goes to 7 steps, or 3.5, and 1.8 / 0.25 = 7.2 goes to 7 steps, or 1.75. In
    // the snap case below, the box's underside is at 0.65 - 0.5 = 0.15, within the 0.2 allowed. In
    // the lift case the box's top at 1 plus the radius of 0.25 gives 1.25.
    EXPECT_EQ(placed(R"({"add":{"name":"A","x":3.3,"y":1.8},"grid":[0.5,0.25]})"),
              (doc::Vector2{3.5f, 1.75f}));
    // Within 0.2 m of the floor's top, a box comes down to rest on it.
    EXPECT_NEAR(placed(R"({"add":{"name":"A","shape":"box","x":4,"y":0.65},"snap":0.2})").y, 0.5,
                1e-5);
    // Dropped into the box, a ball is lifted to sit on its top.
    EXPECT_NEAR(placed(R"({"add":{"name":"A","radius":0.25,"x":0,"y":0.6},"lift":true})").y, 1.25,
                1e-5);
}

TEST(BodyEdits, RemoveTakesWhatDependsOnTheBody) {
    Lab lab = installed(bench());
    doc::SceneModel s = edited(lab, R"({"remove":1})");
    EXPECT_EQ(ids_of(s.bodies), (std::vector<std::string>{"Floor-id", "Ball-id"}));
    EXPECT_TRUE(s.joints.empty());
    EXPECT_TRUE(s.forces.empty());
    EXPECT_TRUE(s.points.empty());
    EXPECT_TRUE(s.contact_pairs.empty());
    EXPECT_EQ(ids_of(s.meters), std::vector<std::string>{"meter-Ball-id"});
    EXPECT_EQ(ids_of(s.controls), std::vector<std::string>{"control-Ball-id"});
    // A ruler outlives the bodies it is tied to: it loses the end held by the removed body and
    // keeps the other.
    ASSERT_EQ(s.rulers.size(), 1u);
    EXPECT_FALSE(s.rulers[0].start_body);
    EXPECT_EQ(s.rulers[0].end_body, "Ball-id");
    EXPECT_FALSE(s.view_settings.reference_body_id);

    // The list is out of order and names the ball twice. The indices have to be read against the
    // scene as it was, since after two removals index 2 no longer exists.
    doc::SceneModel both = edited(lab, R"({"removeBodies":[2,1,2]})");
    EXPECT_EQ(ids_of(both.bodies), std::vector<std::string>{"Floor-id"});
    EXPECT_TRUE(both.rulers[0].start_body == std::nullopt &&
                both.rulers[0].end_body == std::nullopt);
}

TEST(BodyEdits, MovingABodyCarriesWhatItHolds) {
    Lab lab = installed(bench());
    const double half_turn = std::numbers::pi;
    // The box goes from (0, 0.5) to (2, 0.5) and makes half a turn. The anchor 0.5 above its
    // centre ends 0.5 below it, at (2, 0); the force 0.5 to the right of the centre ends 0.5 to
    // the left, at x = 1.5.
    doc::SceneModel s =
        edited(lab, R"({"move":{"body":1,"x":2,"y":0.5,"angle":3.141592653589793}})");
    EXPECT_EQ(s.bodies[1].transform.position, (doc::Vector2{2, 0.5f}));
    EXPECT_FLOAT_EQ(s.bodies[1].transform.angle, static_cast<float>(half_turn));
    // The spring's end on the box turned with it; its end on the ball stayed.
    EXPECT_NEAR(s.joints[0].anchor_a.x, 2, 1e-5);
    EXPECT_NEAR(s.joints[0].anchor_a.y, 0, 1e-5);
    EXPECT_EQ(s.joints[0].anchor_b, (doc::Vector2{0, 3}));
    EXPECT_NEAR(s.forces[0].point.x, 1.5, 1e-5);
    EXPECT_NEAR(s.rulers[0].start_point.y, 0, 1e-5);

    // Starts again from the bench. Both ends of the spring shift by (1, -0.5) this time, because
    // both bodies that hold them are in the list.
    doc::SceneModel shifted = edited(lab, R"({"moveBodies":{"bodies":[1,2],"dx":1,"dy":-0.5}})");
    EXPECT_EQ(shifted.bodies[2].transform.position, (doc::Vector2{1, 2.5f}));
    EXPECT_EQ(shifted.joints[0].anchor_a, (doc::Vector2{1, 0.5f}));
    EXPECT_EQ(shifted.joints[0].anchor_b, (doc::Vector2{1, 2.5f}));
}

TEST(BodyEdits, UpdateRebuildsInPlace) {
    Lab lab = installed(bench());
    doc::SceneModel s =
        edited(lab, R"({"update":{"body":1,"spec":{"width":2,"keepMass":true,"x":1}}})");
    const doc::BodyModel& box = s.bodies[1];
    EXPECT_EQ(box.id, "Box-id");
    EXPECT_EQ(box.shape, (doc::Shape{doc::RectangleShape{2, 1}}));
    // Doubling the width doubles the area from 1 to 2, so `keepMass` has to halve the density for
    // the mass to stay at 1.
    EXPECT_NEAR(mass_of(box), 1, 1e-5);
    EXPECT_EQ(s.joints[0].anchor_a, (doc::Vector2{1, 1}));
}

// Builds the start of a PNG file with no pixel data after its header, which is enough for
// `bodyImage` to accept. The literals hold zero bytes, so their lengths are passed explicitly;
// without them the string would end at the first zero.
std::string png_text() {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 21);
    bytes += std::string(4, '\0');
    return doc::encode_base64(bytes);
}

TEST(BodyEdits, LookOrderAndPhysicsOfOneBody) {
    Lab lab = installed(bench());
    doc::SceneModel s =
        edited(lab, R"({"bodyColor":{"body":2,"color":"#FF8000"},"order":{"body":0,"front":true},
        "bodyVectors":{"body":1,"vectors":["velocity","freeBody"]},
        "massProperties":{"body":1,"inertia":2,"center":[0.1,0]},
        "bodyPhysics":{"body":1,"impact":"pass","resistance":5,"sensor":true,"rotates":false,
                       "gravityScale":0.5,"potentialZeroHere":true,"light":"glass","lightIndex":1.5,
                       "freezeCondition":"vy < 0","conductor":"loop","conductorResistance":2,
                       "driveAtNaturalFrequency":true}})");
    // Moving to the front means moving to the end of the list. The other keys of the same request
    // still reach the right bodies, so their indices count in the order before this move: index 1
    // is the box, although it ends up at index 0.
    EXPECT_EQ(ids_of(s.bodies), (std::vector<std::string>{"Box-id", "Ball-id", "Floor-id"}));
    const doc::BodyModel& ball = s.bodies[1];
    // Hex pairs are divided by 255, so 80 becomes 128/255, and the alpha is 1.
    EXPECT_EQ(ball.style.fill_color, (doc::Color{1, 128.0f / 255, 0, 1}));
    const doc::BodyModel& box = s.bodies[0];
    EXPECT_TRUE(box.vectors->velocity && box.vectors->free_body && !box.vectors->path);
    EXPECT_EQ(box.custom_inertia, 2.0f);
    EXPECT_EQ(box.custom_center_of_mass, (doc::Vector2{0.1f, 0}));
    ASSERT_TRUE(box.impact && std::holds_alternative<doc::ImpactPassThrough>(*box.impact));
    EXPECT_EQ(std::get<doc::ImpactPassThrough>(*box.impact).resistance, 5.0f);
    // `rotates` is the opposite of the stored field: false in the request sets `fixed_rotation`.
    EXPECT_TRUE(box.is_sensor && box.fixed_rotation);
    EXPECT_EQ(box.gravity_scale, 0.5f);
    // `potentialZeroHere` stores the body's own height, which is 0.5 for the box.
    EXPECT_EQ(box.potential_zero_y, 0.5f);
    EXPECT_EQ(box.light, doc::LightSurface::Glass);
    EXPECT_EQ(box.freeze_condition, "vy < 0");
    EXPECT_EQ(box.conductor->kind, doc::ConductorKind::Loop);
    EXPECT_EQ(box.conductor->resistance, 2.0f);
    // The 20 N/m spring on the 1 kg box: f = √20 / 2π.
    ASSERT_TRUE(box.driving_force);
    // This comes to about 0.71 Hz.
    EXPECT_NEAR(box.driving_force->frequency, std::sqrt(20.0) / (2 * std::numbers::pi), 1e-5);

    doc::SceneModel pictured =
        edited(lab, R"({"bodyImage":{"body":1,"png":")" + png_text() + R"("}})");
    ASSERT_TRUE(pictured.bodies[1].style.image_data);
    // A `bodyImage` without `png` takes the picture away. The pictured scene needs a lab of its
    // own, as the first lab never received it.
    doc::SceneModel cleared =
        edited(installed(pictured),
               R"({"bodyImage":{"body":1},"massProperties":{"body":1,"clear":true}})");
    EXPECT_FALSE(cleared.bodies[1].style.image_data);
    EXPECT_FALSE(cleared.bodies[1].custom_inertia);
}

TEST(BodyEdits, ExtrasWedgeAndWorld) {
    doc::SceneModel scene = bench();
    // A run of 4 and a rise of 3 make a face 5 m long. This body gets index 3.
    scene.bodies.push_back(body("Ramp", wedge_outline(4, 3, true), {5, 0}, doc::BodyType::Static));
    Lab lab = installed(scene);
    doc::SceneModel s = edited(
        lab, R"({"bodyExtras":{"body":2,"charge":1e-6,"airDrag":{"linear":0.1,"quadratic":0.01},
        "formulaForce":{"x":"-2*x","y":"","torque":""},"removeCondition":"t > 2"},
        "wedge":{"body":3,"angle":0.5,"length":2,"smoothFoot":0.1},
        "world":{"gravity":[0,-10],"maxDuration":5,"stopCondition":"Ball.y < 0","gravitationalConstant":1,"accurate":true}})");
    const doc::BodyModel& ball = s.bodies[2];
    EXPECT_EQ(ball.charge, 1e-6f);
    EXPECT_EQ(ball.air_drag->quadratic, 0.01f);
    EXPECT_EQ(ball.formula_force->x, "-2*x");
    EXPECT_EQ(ball.remove_condition, "t > 2");
    // The slope is not stored as angle and length, so the test recovers them from the edited
    // outline. The `wedge` key takes its angle in radians, unlike `slopeAngle` in a body's
    // specification, which is in degrees.
    std::optional<WedgeForm> ramp = wedge_form(s.bodies[3]);
    ASSERT_TRUE(ramp);
    EXPECT_NEAR(ramp->angle, 0.5, 1e-6);
    EXPECT_NEAR(ramp->length, 2, 1e-6);
    EXPECT_EQ(s.bodies[3].smooth_foot_radius, 0.1f);
    EXPECT_EQ(s.world_settings.gravity, (doc::Vector2{0, -10}));
    EXPECT_EQ(s.world_settings.max_duration, 5.0);
    EXPECT_EQ(s.world_settings.stop_condition, "Ball.y < 0");
    EXPECT_EQ(s.world_settings.gravitational_constant, 1.0);
    EXPECT_TRUE(s.world_settings.accurate_integration);

    // `clear` drops the named properties and leaves the rest, so the air drag stays. For the
    // world, null removes the duration and a blank text removes the stop condition.
    doc::SceneModel cleared =
        edited(installed(s), R"({"bodyExtras":{"body":2,"clear":["charge","formulaForce"]},
        "world":{"maxDuration":null,"stopCondition":" "}})");
    EXPECT_FALSE(cleared.bodies[2].charge || cleared.bodies[2].formula_force);
    EXPECT_TRUE(cleared.bodies[2].air_drag);
    EXPECT_FALSE(cleared.world_settings.max_duration || cleared.world_settings.stop_condition);
}

TEST(BodyEdits, RealScaleSuitsTheUnitsToPlanets) {
    doc::SceneModel scene = doc::new_scene(doc::Date{});
    scene.world_settings.universal_gravitation = true;
    scene.bodies.push_back(body("Earth", doc::CircleShape{6.4e6f}, {0, 0}, doc::BodyType::Dynamic));
    // Density is mass per area, so dividing by πr² gives the disc a mass of about 6e24 kg.
    scene.bodies[0].material.density = static_cast<float>(6e24 / (3.14159 * 6.4e6 * 6.4e6));
    Lab lab = installed(scene);
    std::optional<doc::UnitScale> scale =
        edited(lab, R"({"world":{"realScale":true}})").world_settings.unit_scale;
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->length, 1e7);
    // 6e24 has a logarithm of about 24.78, which is nearer to 25 than to 24.
    EXPECT_EQ(scale->mass, 1e25);
    // T = √(L³ / (G·M)) to the nearest power of ten: √(1e21 / 6.674e14) ≈ 1.2e3 s.
    EXPECT_EQ(scale->time, 1e3);
    // Puts the scale in by hand, so that turning `realScale` off has something to remove.
    scene.world_settings.unit_scale = scale;
    EXPECT_FALSE(
        edited(installed(scene), R"({"world":{"realScale":false}})").world_settings.unit_scale);
    // Bodies of ordinary size keep SI units.
    EXPECT_FALSE(
        edited(installed(bench()), R"({"world":{"realScale":true}})").world_settings.unit_scale);
}

TEST(BodyEdits, StartStateFromTheArrayAndFromTheRun) {
    Lab lab = installed(bench());
    // 6 + 6·3 + 4·1 numbers; null keeps an element.
    std::string state =
        "[0,0,0,0,3,1, 0,-0.5,0,0,0,0, 1,0.5,0,2,0,0, null,4,null,0,-1,0.5, 1,1,0,4]";
    doc::SceneModel s = edited(lab, R"({"startState":)" + state + "}");
    EXPECT_EQ(s.bodies[1].transform.position, (doc::Vector2{1, 0.5f}));
    EXPECT_EQ(s.bodies[1].velocity, (doc::Vector2{2, 0}));
    // The ball's x is null in the array and stays at 0, while its y is replaced by 4.
    EXPECT_EQ(s.bodies[2].transform.position, (doc::Vector2{0, 4}));
    EXPECT_EQ(s.bodies[2].velocity, (doc::Vector2{0, -1}));
    EXPECT_EQ(s.bodies[2].angular_velocity, 0.5f);
    EXPECT_EQ(s.joints[0].anchor_a, (doc::Vector2{1, 1}));
    EXPECT_EQ(s.joints[0].anchor_b, (doc::Vector2{0, 4}));

    // After half a second of falling the ball is lower and moving down; that becomes its start.
    doc::SceneModel falling = doc::new_scene(doc::Date{});
    falling.bodies.push_back(
        body("Ball", doc::CircleShape{0.25f}, {0, 10}, doc::BodyType::Dynamic));
    Lab run = installed(falling);
    // Before any step the present state is still the start, so the body keeps its height of 10.
    EXPECT_EQ(edited(run, R"({"newStart":true})").bodies[0].transform.position.y, 10.0f);
    run.step(60); // 0.5 s
    doc::SceneModel now = edited(run, R"({"newStart":true})");
    // With gravity near 9.8, half a second gives a drop of about 1.2 m and a speed of about 4.9
    // m/s. The limits are loose so that the integrator's exact result doesn't matter.
    EXPECT_LT(now.bodies[0].transform.position.y, 9.5f);
    EXPECT_LT(now.bodies[0].velocity.y, -2.0f);
}

TEST(BodyEdits, RefusalsChangeNothing) {
    doc::SceneModel scene = bench();
    // With the ramp at index 3, the first index that names no body is 4.
    scene.bodies.push_back(body("Ramp", wedge_outline(4, 3, true), {5, 0}, doc::BodyType::Static));
    Lab lab = installed(scene);

    struct Case {
        const char* request;
        const char* message; // exact, or the beginning when `prefix`
        // Set where the message goes on with the formula reader's own explanation, whose wording
        // this test leaves open.
        bool prefix = false;
    };

    // Some cases sit close to a limit. 1.6 rad is just over a right angle (1.571), and 1e40 is
    // beyond a 32-bit float. A foot of radius 50 on the 3-4-5 ramp would reach 50 · 1/3 ≈ 16.7 m
    // along a face of 5 m. The start state needs 6 + 6·4 + 4·1 = 34 numbers for four bodies and
    // one joint.
    const Case cases[] = {
        {R"({"add":{"name":"Box"}})", "A body named 'Box' already exists."},
        {R"({"add":{"name":"A"},"grid":[0,1]})", "grid must be [x, y]."},
        {R"({"remove":4})", "No such body."},
        {R"({"remove":-1})", "No such body."},
        {R"({"remove":1.5})", "No such body."},
        {R"({"move":{"body":4,"x":0,"y":0}})", "No such body."},
        {R"({"move":{"body":1,"x":0}})", "A move needs 'x' and 'y'."},
        {R"({"update":{"body":9,"spec":{}}})", "No such body."},
        {R"({"update":{"body":1,"spec":{"name":"Ball"}}})", "A body named 'Ball' already exists."},
        {R"({"bodyExtras":{"body":9}})", "No such body."},
        {R"({"bodyExtras":{"body":1,"formulaForce":{"x":"1 +","y":"","torque":""}}})",
         "Ο τύπος «1 +» δεν διαβάζεται: ", true},
        {R"({"bodyExtras":{"body":1,"removeCondition":"Ghost.y < 0"}})",
         "Η συνθήκη «Ghost.y < 0» δεν διαβάζεται: ", true},
        {R"({"bodyExtras":{"body":1,"clear":["mass"]}})", "Unknown property mass"},
        {R"({"bodyColor":{"body":1,"color":"red"}})", "Το χρώμα δίνεται ως #RRGGBB."},
        {R"({"bodyColor":{"body":1,"color":"#12345G"}})", "Το χρώμα δίνεται ως #RRGGBB."},
        {R"({"bodyColor":{"body":7,"color":"#123456"}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"moveBodies":{"bodies":[1,7],"dx":1,"dy":0}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"removeBodies":[0,4]})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"order":{"body":4,"front":false}})", "Δεν υπάρχει τέτοιο σώμα."},
        {R"({"bodyVectors":{"body":1,"vectors":["speed"]}})", "Unknown property speed"},
        {R"({"bodyImage":{"body":1,"png":"aGVsbG8="}})", "Η εικόνα δεν διαβάστηκε."},
        {R"({"bodyImage":{"body":1,"png":"%%%"}})", "Η εικόνα δεν διαβάστηκε."},
        {R"({"massProperties":{"body":1,"inertia":0}})",
         "Η ροπή αδράνειας πρέπει να είναι θετική."},
        {R"({"massProperties":{"body":1,"inertia":"big"}})",
         "Η ροπή αδράνειας πρέπει να είναι θετική."},
        {R"({"wedge":{"body":1,"angle":0.3}})", "Δεν είναι κεκλιμένο επίπεδο."},
        {R"({"wedge":{"body":3,"angle":"steep"}})", "Η γωνία πρέπει να είναι αριθμός."},
        {R"({"wedge":{"body":3,"angle":1.6}})", "A slope's angle must be between 0° and 90°."},
        {R"({"wedge":{"body":3,"length":-1}})", "Το μήκος πρέπει να είναι θετικό."},
        {R"({"wedge":{"body":3,"smoothFoot":50}})",
         "Η στρογγυλεμένη βάση δεν χωρά σε αυτό το κεκλιμένο: δώσε μικρότερη ακτίνα."},
        {R"({"bodyPhysics":{"body":1,"impact":"bounce"}})", "Unknown property bounce"},
        {R"({"bodyPhysics":{"body":1,"freezeCondition":"vy <"}})",
         "Η συνθήκη «vy <» δεν διαβάζεται: ", true},
        {R"({"bodyPhysics":{"body":1,"linearDamping":-1}})",
         "'linearDamping' must not be negative."},
        {R"({"world":{"maxDuration":0}})", "Η διάρκεια πρέπει να είναι θετικός αριθμός."},
        {R"({"world":{"maxDuration":"long"}})", "Η διάρκεια πρέπει να είναι θετικός αριθμός."},
        {R"({"world":{"gravitationalConstant":-1}})", "Το G πρέπει να είναι θετικός αριθμός."},
        {R"({"world":{"stopCondition":"Ghost.y < 0"}})",
         "Η συνθήκη «Ghost.y < 0» δεν διαβάζεται: ", true},
        {R"({"world":{"gravity":[0,1e40]}})", "'gravity' must be [x, y] or a number."},
        {R"({"startState":[0,0,0]})", "Η κατάσταση έναρξης θέλει 34 αριθμούς", true},
    };
    // The written text of the scene is compared before and after the whole loop, so a change left
    // behind by any refused request would show up at the end.
    const std::string before = doc::write_scene(lab.scene());
    for (const Case& c : cases) {
        auto outcome = apply_edit(c.request, lab);
        // Must be an ASSERT, since the lines after it read the error, which a successful outcome
        // doesn't have.
        ASSERT_FALSE(outcome) << c.request;
        EXPECT_EQ(outcome.error().code, ErrorCode::Refused) << c.request;
        if (c.prefix) {
            // `rfind` with position 0 can match just at the start, so a result of 0 means that the
            // message begins with the expected text.
            EXPECT_EQ(outcome.error().message.rfind(c.message, 0), 0u)
                << c.request << ": " << outcome.error().message;
        } else {
            EXPECT_EQ(outcome.error().message, c.message) << c.request;
        }
    }
    EXPECT_EQ(doc::write_scene(lab.scene()), before);
}

} // namespace
} // namespace vt::editing
