/*
 * Loads small scenes into a fresh `RigidBodyAdapter` and checks the result through its Box2D
 * bodies, its engine records and its snapshot. The load tests cover refused documents, the
 * translation of materials, shapes, masses and unit scales, and what the start frame shows before
 * any step. The step tests cover how frame durations turn into sub-steps, how time carries over,
 * and what contacts and school bodies look like after a run. World bodies, records and snapshot
 * bodies are all indexed in document order, so a ground listed first takes index 0. Expected
 * numbers are worked out by hand from the scene, with tolerances wide enough for single-precision
 * solving.
 */
#include "core/rigid_body_adapter.h"

#include "core/contact_rules.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace vt {
namespace {

using namespace world_testing;
using doc::JointType;

// Every ordered comparison with NaN is false, so a check written as `x <= 0` lets it through; the
// cases below that use it need a test that catches it explicitly.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Each case spoils one thing, and the exact message shows which check refused it. A refused load
// must leave the adapter as if nothing had been loaded: no snapshot, no records and a clock still
// at 0.
TEST(WorldLoad, RefusesDocumentsWhoseWorldCannotBeBuilt) {
    struct Case {
        const char* what;
        doc::SceneModel scene;
        std::string message;
    };

    // Only one factor is spoiled per case while the other two stay 1, so the message has to name
    // the right one.
    auto with_scale = [](double length, double time, double mass) {
        doc::SceneModel s = scene({ball("B")});
        s.world_settings.unit_scale = doc::UnitScale{length, time, mass};
        return s;
    };
    // Its case supplies both A and B, so the body lookup succeeds and the refusal has to come from
    // the pulley's own requirement.
    auto pulley = joint("P", JointType::Pulley, "A", "B", {-1, 0}, {1, 0});
    // Bodies A and B exist in its case; what is missing is the connection that both members name,
    // so this reaches the joint lookup instead of the body lookup.
    auto gear = joint("G", JointType::Gear, "A", "B", {}, {});
    gear.gear_joint_a = "nothing";
    gear.gear_joint_b = "nothing";
    Case cases[] = {
        {"missing body",
         scene({ball("A")}, {joint("J", JointType::Distance, "A", "Z", {}, {1, 0})}),
         "Body not found: Z"},
        {"missing gear member", scene({ball("A"), ball("B", 1)}, {gear}),
         "Joint not found: nothing"},
        {"pulley without a wheel", scene({ball("A"), ball("B", 2)}, {pulley}),
         "A pulley needs a wheel"},
        {"zero radius", scene({ball("A", 0, 0, 0)}), "Invalid shape configuration"},
        {"flat rectangle", scene({body("R", doc::RectangleShape{1, 0})}),
         "Invalid shape configuration"},
        {"vertex not a number", scene({body("P", doc::PolygonShape{{{0, 0}, {1, 0}, {nan, 1}}})}),
         "Invalid shape configuration"},
        {"strip of no length", scene({[] {
             // All points coincide, in the outline and along the strip, while the thickness stays
             // positive: the length is what makes this strip impossible.
             doc::BodyModel b = body("S", doc::PolygonShape{{{0, 0}, {0, 0}, {0, 0}}});
             b.strip.emplace();
             b.strip->points = {{0, 0}, {0, 0}};
             b.strip->thickness = 0.1f;
             b.strip->round_ends = true;
             return b;
         }()}),
         "Invalid shape configuration"},
        {"position not a number", scene({ball("A", nan)}), "Invalid parameter: transform"},
        {"zero length unit", with_scale(0, 1, 1), "Invalid parameter: unitScale.length"},
        {"negative time unit", with_scale(1, -1, 1), "Invalid parameter: unitScale.time"},
        {"infinite mass unit", with_scale(1, 1, INFINITY), "Invalid parameter: unitScale.mass"},
        {"stiffness not a number",
         scene({ball("A"), ball("B", 1)}, {[] {
                   auto j = joint("S", JointType::Spring, "A", "B", {}, {1, 0});
                   j.stiffness = nan;
                   return j;
               }()}),
         "Invalid parameter: stiffness"},
        {"pin on one body", scene({ball("A")}, {joint("J", JointType::Revolute, "A", "A", {}, {})}),
         "Failed to create pin joint"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        RigidBodyAdapter adapter;
        Status s = adapter.load(c.scene);
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().code, ErrorCode::WorldNotBuilt);
        EXPECT_EQ(s.error().message, c.message);
        EXPECT_FALSE(adapter.loaded());
        EXPECT_EQ(adapter.records(), nullptr);
        adapter.step(1.0 / 120); // stepping without a world does nothing, and does not trap
        EXPECT_EQ(adapter.physics_time(), 0);
    }
}

// The counts sit on either side of the limit. With 20 balls the ground makes 21 bodies, yet the
// step stays 1/960, which shows that only moving bodies are counted.
TEST(WorldLoad, StepSizeHalvesWithMoreThanTwentyMovingBodies) {
    for (int n : {20, 21}) {
        SCOPED_TRACE(n);
        std::vector<doc::BodyModel> bodies{ground()};
        for (int i = 0; i < n; ++i) {
            // Appended, not `"B" + ...`: GCC 12 warns falsely of an overlapping copy there.
            std::string id = "B";
            id += std::to_string(i);
            bodies.push_back(ball(id, float(i), 1));
        }
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(scene(bodies)).ok());
        EXPECT_DOUBLE_EQ(adapter.step_size(), n > 20 ? 1.0 / 480 : 1.0 / 960);
        adapter.step(1.0 / 120);
        // A frame of 1/120 holds 8 steps of 1/960 or 4 of 1/480. The count is the same if the load
        // already ran the first sub-step, since that one is included and the first frame then runs
        // one fewer.
        EXPECT_EQ(adapter.sub_steps(), n > 20 ? 4u : 8u);
    }
}

TEST(WorldLoad, MaterialsAreMadeSafeForTheSolver) {
    struct Case {
        float friction;
        float restitution;
        float used_friction;
        float used_restitution;
    };

    // Restitution above 1 would add energy at each bounce, so 1.5 becomes 1; negative values
    // become 0. NaN must become 0 too, which a plain `std::clamp` would not do: both its
    // comparisons fail and it returns NaN.
    const Case cases[] = {{0.4f, 1.5f, 0.4f, 1}, {-0.3f, -0.2f, 0, 0}, {nan, nan, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restitution);
        doc::BodyModel b = ball("B");
        b.material.friction = c.friction;
        b.material.restitution = c.restitution;
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(scene({b})).ok());
        const b2Fixture* f = world_body(adapter, 0)->GetFixtureList();
        EXPECT_FLOAT_EQ(f->GetFriction(), c.used_friction);
        EXPECT_FLOAT_EQ(f->GetRestitution(), c.used_restitution);
        // Impacts slower than this threshold do not bounce. Box2D's default is 1 m/s, which would
        // swallow the small bounces of a laboratory scene.
        EXPECT_FLOAT_EQ(f->GetRestitutionThreshold(), 0.05f);
        // Box2D sweeps ordinary dynamic bodies against static ones only; the bullet flag extends
        // this to other dynamic bodies, so that fast ones do not pass through each other.
        EXPECT_TRUE(world_body(adapter, 0)->IsBullet());
    }
}

// Static friction matters only as a higher limit before sliding starts. The rough ball's 0.5 over
// 0.3 is kept; the smooth ball's 0.3 under 0.5 is dropped.
TEST(WorldLoad, StaticFrictionIsRegisteredOnlyAboveTheKineticOne) {
    doc::BodyModel rough = ball("Rough");
    rough.material.friction = 0.3f;
    rough.material.static_friction = 0.5f;
    doc::BodyModel smooth = ball("Smooth", 1);
    smooth.material.friction = 0.5f;
    smooth.material.static_friction = 0.3f;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(scene({rough, smooth})).ok());
    const auto& info = adapter.records()->rules->bodies();
    EXPECT_EQ(info[0].static_friction, 0.5f);
    EXPECT_FALSE(info[1].static_friction);
}

TEST(WorldLoad, BodyDefinitionFollowsTheDocument) {
    doc::BodyModel b = ball("B", 1, 2);
    // Both bodies ask to start asleep and only this one has a velocity, so the velocity alone must
    // account for the different outcome.
    b.is_awake = false;
    b.velocity = {1, 0};
    b.linear_damping = 0.5f;
    b.angular_damping = 0.25f;
    b.gravity_scale = 0.5f;
    doc::BodyModel asleep = ball("Asleep", 3);
    asleep.is_awake = false;
    doc::SceneModel s = scene({b, asleep});
    // The world's damping is added to each body's own: 0.5 + 0.1 = 0.6 linear and 0.25 + 0.2 =
    // 0.45 angular.
    s.world_settings.linear_damping = 0.1f;
    s.world_settings.angular_damping = 0.2f;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    const b2Body* body = world_body(adapter, 0);
    EXPECT_TRUE(body->IsAwake()) << "a body that starts moving starts awake";
    EXPECT_FALSE(world_body(adapter, 1)->IsAwake());
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0.6f);
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0.45f);
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 1);
}

TEST(WorldLoad, ShapesBecomeFixtures) {
    // The parts replace this outer circle. Kept as a fixture, it would add a second circle and a
    // mass of π to the parts' 1.285.
    doc::BodyModel compound = body("C", doc::CircleShape{1});
    compound.parts = std::vector<doc::BodyPart>{{doc::CircleShape{0.5f}, {1, 0}, 0},
                                                {doc::RectangleShape{1, 0.5f}, {-1, 0}, 0.3f}};
    std::vector<doc::Vector2> dodecagon;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * i / 12;
        dodecagon.push_back({float(std::cos(a)), float(std::sin(a))});
    }
    // Twelve vertices exceed Box2D's limit of 8 per polygon, so the shape has to be split. The
    // pieces must neither overlap nor leave gaps: a regular 12-gon of radius 1 has area ½·12·sin
    // 30° = 3, hence the mass of 3 expected below.
    doc::BodyModel round = body("R", doc::PolygonShape{dodecagon}, 5);

    // A thick line of three points, drawn as its outline.
    doc::Strip strip;
    strip.points = {{0, 0}, {1, 0}, {2, 0}};
    strip.thickness = 0.2f;
    strip.round_ends = true;
    const doc::Shape outline =
        doc::PolygonShape{{{0, -0.1f}, {2, -0.1f}, {2, 0.1f}, {1, 0.1f}, {0, 0.1f}}};
    doc::BodyModel track = body("T", outline, 0, 5, doc::BodyType::Static);
    track.strip = strip;
    // Same outline and strip as the track, but on a body that moves. Box2D chains have no mass, so
    // a chain serves the static track while the rail needs solid polygons, with a circle at either
    // end for the rounding.
    doc::BodyModel rail = body("Rail", outline, 0, 8);
    rail.strip = strip;

    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(scene({compound, round, track, rail})).ok());
    const b2Body* c = world_body(adapter, 0);
    EXPECT_EQ(fixture_count(c, b2Shape::e_circle), 1);
    EXPECT_EQ(fixture_count(c, b2Shape::e_polygon), 1);
    // The parts' mass, not the ignored outer circle's.
    EXPECT_NEAR(c->GetMass(), std::numbers::pi * 0.25 + 0.5, 1e-4);
    // Mass-weighted mean of the part centres at x = 1 and x = -1: (0.785 - 0.5) / 1.285 ≈ 0.222.
    EXPECT_NEAR(c->GetLocalCenter().x, (std::numbers::pi * 0.25 - 0.5) / c->GetMass(), 1e-4);

    EXPECT_GE(fixture_count(world_body(adapter, 1), b2Shape::e_polygon), 2);
    EXPECT_NEAR(world_body(adapter, 1)->GetMass(), 3.0, 1e-4);

    EXPECT_EQ(fixture_count(world_body(adapter, 2), b2Shape::e_chain), 1);
    const b2Body* r = world_body(adapter, 3);
    EXPECT_EQ(fixture_count(r, b2Shape::e_chain), 0);
    EXPECT_GE(fixture_count(r, b2Shape::e_polygon), 1);
    EXPECT_EQ(fixture_count(r, b2Shape::e_circle), 2) << "round ends";
}

TEST(WorldLoad, CustomMassKeepsTheMassAndMovesTheCentre) {
    doc::BodyModel plate = body("P", doc::RectangleShape{2, 1});
    plate.material.density = 3;
    plate.custom_center_of_mass = doc::Vector2{0.5f, 0};
    // Only the inertia is overridden here. The disc's own would be ½·π·1² ≈ 1.57, and the mass
    // must stay π. Its centre is at the origin, so `GetInertia` needs no shift.
    doc::BodyModel wheel = ball("W", 4, 0, 1);
    wheel.custom_inertia = 10;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(scene({plate, wheel})).ok());
    const b2Body* p = world_body(adapter, 0);
    EXPECT_NEAR(p->GetMass(), 6, 1e-5);
    EXPECT_NEAR(p->GetLocalCenter().x, 0.5, 1e-6);
    // The plate's own m(w² + h²)/12 moved by the parallel-axis theorem to the new centre, and
    // Box2D's inertia is about the origin.
    const double about_centre = 6 * (4 + 1) / 12.0 + 6 * 0.25;
    // In numbers: 2.5 about the plate's middle plus 6 · 0.5² = 1.5 gives 4 about the new centre.
    // Box2D reports 5.5 about the origin, and taking off m·0.25 = 1.5 brings it back to 4.
    EXPECT_NEAR(p->GetInertia() - p->GetMass() * 0.25, about_centre, 1e-4);
    const b2Body* w = world_body(adapter, 1);
    EXPECT_NEAR(w->GetInertia(), 10, 1e-5);
    EXPECT_NEAR(w->GetMass(), std::numbers::pi, 1e-5);
}

TEST(WorldLoad, SchoolPhysicsMakesSimpleBodiesSlideLikeParticles) {
    doc::BodyModel block = body("Block", doc::RectangleShape{0.4f, 0.2f}, 0, 1);
    doc::BodyModel wheel = ball("Wheel", 2, 1);
    doc::BodyModel arm = body("Arm", doc::RectangleShape{1, 0.1f}, 4, 1);
    // Block and arm are both rectangles, so the pin is what separates them: a point-like arm could
    // not swing about it.
    doc::SceneModel s = scene({ground(), block, wheel, arm},
                              {joint("Pin", JointType::Revolute, "Arm", "Ground", {4, 1}, {})});
    s.world_settings.school_physics = true;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    const auto& info = adapter.records()->rules->bodies();
    EXPECT_TRUE(world_body(adapter, 1)->IsFixedRotation());
    EXPECT_TRUE(info[1].point_contact);
    EXPECT_FALSE(info[2].point_contact) << "circles roll";
    EXPECT_FALSE(world_body(adapter, 3)->IsFixedRotation()) << "a pinned arm must turn";
}

// A school body's rotation is fixed, so contact torques cannot turn it; the angle has to be set by
// the adapter. Friction 1 is well above tan 0.3 ≈ 0.31, so the block settles on the slope instead
// of sliding away.
TEST(WorldStep, SchoolBodiesTurnToTheSlopeTheyRestOn) {
    const float theta = 0.3f;
    doc::BodyModel slope =
        body("Slope", doc::RectangleShape{20, 0.5f}, 0, 0, doc::BodyType::Static);
    slope.transform.angle = theta;
    slope.material.friction = 1;
    doc::BodyModel block = body("Block", doc::RectangleShape{0.4f, 0.2f}, 0, 0.6f);
    block.material.friction = 1;
    doc::SceneModel s = scene({slope, block});
    s.world_settings.school_physics = true;
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    run(adapter, 1);
    EXPECT_NEAR(adapter.snapshot()->bodies[1].transform.angle, theta, 1e-4);
}

TEST(WorldLoad, UnitScaleSimulatesInItsOwnUnitsAndReportsInTheDocument) {
    // Kilometres and ten-second units: one second of fall is twelve frames of a tenth of a unit.
    // Its sub-steps last 1/96 s, so the fall is that of the solver's semi-implicit Euler steps,
    // g·t²/2·(1 + 1/n) for n sub-steps.
    doc::SceneModel s = scene({ball("B", 0, 100, 0.1f)});
    // In these units 100 m becomes 0.1, and gravity becomes 9.81 · 10² / 1000 = 0.981.
    s.world_settings.unit_scale = doc::UnitScale{1000, 10, 1};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    EXPECT_NEAR(adapter.records()->bodies[0]->GetPosition().y, 0.1, 1e-6);
    EXPECT_NEAR(adapter.records()->world->GetGravity().y, -0.981, 1e-6);
    for (int i = 0; i < 12; ++i) {
        // `step` takes document seconds, so a frame of 1/120 unit is 10/120 s here. Twelve frames
        // of 8 sub-steps give the 96 that the expected fall relies on.
        adapter.step(10.0 / 120);
    }
    const PhysicsSnapshot& snap = *adapter.snapshot();
    EXPECT_NEAR(snap.physics_time, 1, 1e-9);
    const double fallen = 100 - snap.bodies[0].transform.position.y;
    ASSERT_EQ(adapter.sub_steps(), 96u);
    // 4.905 · (1 + 1/96) ≈ 4.956 m. The exact parabola's 4.905 m would miss the tolerance.
    EXPECT_NEAR(fallen, 9.81 / 2 * (1 + 1 / 96.0), 1e-4);
    EXPECT_NEAR(snap.bodies[0].velocity.y, -9.81, 9.81 * 0.001);
}

TEST(WorldStep, OwedTimeCarriesOverAndToleranceRoundsUp) {
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(scene({ball("B")})).ok());
    // `step_size` is in internal units and `step` takes document seconds; the value can be passed
    // on directly because this scene keeps the default unit scale. The lone ball touches nothing,
    // so no sub-step is run at load and the count starts at 0.
    const double h = adapter.step_size();
    adapter.step(h / 2);
    EXPECT_EQ(adapter.sub_steps(), 0u);
    EXPECT_NEAR(adapter.owed_time(), h / 2, 1e-15);
    adapter.step(h / 2);
    EXPECT_EQ(adapter.sub_steps(), 1u);
    // Short of a whole sub-step by less than a millionth of one: still one sub-step.
    adapter.step(h * (1 - 1e-7));
    EXPECT_EQ(adapter.sub_steps(), 2u);
    // The missing sliver is forgiven, not carried on as a negative debt.
    EXPECT_EQ(adapter.owed_time(), 0);
    adapter.step(3 * h);
    EXPECT_EQ(adapter.sub_steps(), 5u);
    // The clock counts whole sub-steps, not the durations passed in. Those add up to (5 - 1e-7)·h,
    // about 1e-10 short, which this tolerance would notice.
    EXPECT_NEAR(adapter.physics_time(), 5 * h, 1e-12);
}

TEST(WorldLoad, FirstFrameShowsTheSupportForcesOfTheStartState) {
    // A 2 kg block resting on the ground: before any step its frame already carries the normal
    // force m·g from the ground, in document units also under a unit scale.
    doc::BodyModel block = body("Block", doc::RectangleShape{0.5f, 0.5f}, 0, 0.25f);
    // 0.5 · 0.5 · 8 = 2 kg.
    block.material.density = 8;
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled" : "SI");
        doc::SceneModel s = scene({ground(), block});
        if (scaled) {
            // The internal force unit becomes 3 · 2 / 0.5² = 24 N, so the 19.62 N is about 0.82
            // inside the world and has to be converted back for the snapshot.
            s.world_settings.unit_scale = doc::UnitScale{2, 0.5, 3};
        }
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(s));
        // The contact forces come from a sub-step already run, yet the frame itself must still
        // stand at time 0.
        EXPECT_EQ(adapter.snapshot()->timestamp, 0);
        const BodySnapshot& b = adapter.snapshot()->bodies[1];
        ASSERT_EQ(b.contacts.size(), 1u);
        EXPECT_EQ(b.contacts[0].other, "Ground");
        EXPECT_NEAR(b.support_normal_force.y, 2 * 9.81, 0.05);
        EXPECT_NEAR(b.support_normal_force.x, 0, 1e-3);
    }
}

TEST(WorldStep, EachContactShowsOppositeForcesOnItsTwoBodies) {
    // A ball resting on a block resting on the ground, the ball listed before the block: every
    // contact a body lists appears in its partner's list with exactly the opposite forces and
    // the same point, whichever of the two was read first.
    doc::BodyModel resting = ball("Ball", 0.05f, 0.7f, 0.2f);
    doc::BodyModel block = body("Block", doc::RectangleShape{0.5f, 0.5f}, 0, 0.25f);
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(scene({ground(), resting, block})));
    for (int frame = 0; frame < 60; ++frame) {
        adapter.step(1.0 / 120);
    }
    const std::vector<BodySnapshot>& bodies = adapter.snapshot()->bodies;
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[2].contacts.size(), 2u);
    EXPECT_GT(bodies[1].support_normal_force.y, 0);
    // Counts the pairs compared, so that empty contact lists cannot let the loop pass unnoticed.
    // Ball–block and block–ground are each seen from both sides, which makes 4.
    std::size_t checked = 0;
    for (const BodySnapshot& b : bodies) {
        for (const ContactForce& c : b.contacts) {
            SCOPED_TRACE(b.id + " against " + c.other);
            auto other = std::find_if(bodies.begin(), bodies.end(),
                                      [&](const BodySnapshot& o) { return o.id == c.other; });
            ASSERT_NE(other, bodies.end());
            auto back = std::find_if(other->contacts.begin(), other->contacts.end(),
                                     [&](const ContactForce& f) { return f.other == b.id; });
            ASSERT_NE(back, other->contacts.end());
            // Compared exactly on purpose: two sides converted separately could differ by
            // rounding.
            EXPECT_EQ(back->normal_force.x, -c.normal_force.x);
            EXPECT_EQ(back->normal_force.y, -c.normal_force.y);
            EXPECT_EQ(back->friction_force.x, -c.friction_force.x);
            EXPECT_EQ(back->friction_force.y, -c.friction_force.y);
            ASSERT_TRUE(back->point && c.point);
            EXPECT_EQ(back->point->x, c.point->x);
            EXPECT_EQ(back->point->y, c.point->y);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4u);
}

TEST(WorldLoad, FirstFrameShowsTheAccelerationOfTheStartState) {
    // Before any frame there is no velocity change to read: the first sub-step gives a ball let go
    // in the air g, a block resting on the ground nothing, and a fixed body never anything.
    doc::BodyModel ball = body("Ball", doc::CircleShape{0.2f}, 2, 3);
    doc::BodyModel block = body("Block", doc::RectangleShape{0.5f, 0.5f}, 0, 0.25f);
    doc::SceneModel s = scene({ground(), block, ball});
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s));
    const auto& bodies = adapter.snapshot()->bodies;
    EXPECT_EQ(bodies[0].acceleration.x, 0);
    EXPECT_EQ(bodies[0].acceleration.y, 0);
    EXPECT_NEAR(bodies[1].acceleration.y, 0, 0.05);
    // The ball touches nothing, but the resting block makes the load run the first sub-step; the
    // ball's velocity change over it, divided by its length, is g.
    EXPECT_NEAR(bodies[2].acceleration.y, -9.81, 1e-3);
    EXPECT_NEAR(bodies[2].acceleration.x, 0, 1e-6);
}

// A load skips the sub-step when the start accelerations can be worked out directly. That shortcut
// must agree with the solver, so its result is compared with a real first sub-step, and the cases
// after it must each refuse the shortcut.
TEST(WorldLoad, SolvesTheStartByASubStepOnlyWhenABodyMayTouchOrBeHeld) {
    // Thrown, damped and lightened, in scaled units, far above the ground: the start frame reads
    // exactly what the first sub-step gives, without running it.
    doc::BodyModel thrown = ball("Ball", 0, 5);
    thrown.velocity = {3, 4};
    thrown.linear_damping = 0.3f;
    thrown.gravity_scale = 0.5f;
    doc::SceneModel s = scene({ground(), thrown});
    s.world_settings.unit_scale = doc::UnitScale{2, 0.5, 3};
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s));
    EXPECT_EQ(adapter.worlds_built(), 1u);
    EXPECT_FALSE(adapter.start_solved_ahead());
    const Vector2 start = adapter.snapshot()->bodies[1].acceleration;
    // Rules out an acceleration that was never filled in; zeros on both sides would satisfy the
    // comparison below.
    EXPECT_LT(start.y, -1);
    // One sub-step converted from internal units to document seconds, (1/960) · 0.5 s here, so
    // that the frame's mean acceleration is that of the first sub-step alone.
    adapter.step(adapter.step_size() * adapter.units().time_s);
    ASSERT_EQ(adapter.sub_steps(), 1u);
    const Vector2 stepped = adapter.snapshot()->bodies[1].acceleration;
    EXPECT_FLOAT_EQ(start.x, stepped.x);
    EXPECT_FLOAT_EQ(start.y, stepped.y);

    // Resting on the ground, hanging on a rod, or pushed by a formula, a body needs the run's
    // first sub-step, taken in its one world.
    doc::BodyModel resting = ball("Ball", 0, 0.1f);
    doc::BodyModel pushed = ball("Ball", 0, 5);
    // High above the ground and unconnected, this ball differs from a free one only by its
    // formula, whose force the shortcut does not cover.
    pushed.formula_force = doc::FormulaForce{.x = "1", .y = "0", .torque = ""};
    const doc::SceneModel held[] = {
        scene({ground(), resting}),
        scene({ground(), ball("Ball", 0, 5)},
              {joint("Rod", JointType::Distance, "Ground", "Ball", {0, 8}, {0, 5})}),
        scene({ground(), pushed}),
    };
    for (const doc::SceneModel& h : held) {
        RigidBodyAdapter solved;
        ASSERT_TRUE(solved.load(h));
        EXPECT_TRUE(solved.start_solved_ahead()) << h.bodies[1].transform.position.y;
        EXPECT_EQ(solved.worlds_built(), 1u);
    }
}

} // namespace
} // namespace vt
