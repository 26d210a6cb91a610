/*
 * Builds small scenes, runs them through RigidBodyAdapter and checks the contact rules mostly by
 * where bodies end up and how fast they move. A few tests look at the Box2D world or the rules
 * object directly, for the mixed friction and the filter's answer. Body indices follow the order
 * in which the scene lists the bodies, so the ground or other support comes first as index 0.
 */
#include "core/contact_rules.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using namespace world_testing;

// The world also lists contacts whose bounding boxes merely overlap, so those not touching are
// skipped. The pointer belongs to the world and may dangle once it is stepped again.
const b2Contact* first_touching(b2World& world) {
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (c->IsTouching()) {
            return c;
        }
    }
    return nullptr;
}

// Ghost and Other start in the same column, one above the other. Both can end at height 0.1 only
// by overlapping, which shows that a single collides_with_moving = false is enough, while the
// ground still carries both.
TEST(ContactFilter, PairRulesLetBodiesPassThrough) {
    doc::BodyModel ghost = ball("Ghost", -1, 0.3f);
    ghost.collides_with_moving = false;
    doc::BodyModel other = ball("Other", -1, 0.6f);
    doc::SceneModel s = scene({ground(), ball("Sinker", 1, 0.3f), ghost, other});
    doc::ContactPair pair;
    pair.body_a = "Sinker";
    pair.body_b = "Ground";
    pair.collides = false;
    s.contact_pairs.push_back(pair);
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    run(adapter, 1);
    const auto& bodies = adapter.snapshot()->bodies;
    EXPECT_LT(bodies[1].transform.position.y, -1) << "the pair passes through";
    EXPECT_NEAR(bodies[2].transform.position.y, 0.1, 0.01) << "still rests on the fixed ground";
    EXPECT_NEAR(bodies[3].transform.position.y, 0.1, 0.01) << "and lets moving bodies through";
}

// The same two overlapping bars are loaded twice with only the joint's name changed: the first
// name puts them into a shared group, "Pin" leaves both at group 0.
TEST(ContactFilter, LinksOfOneMechanismPassThroughEachOther) {
    const doc::Shape bar = doc::RectangleShape{1, 0.1f};
    auto pinned = [&](std::string name) {
        doc::SceneModel s =
            scene({body("Crank", bar, 0, 1), body("Rod", bar, 0.4f, 1)},
                  {joint(name, doc::JointType::Revolute, "Rod", "Crank", {0.2f, 1}, {0.2f, 1})});
        return s;
    };
    for (const char* name : {"Crank\xE2\x80\x93Rod1", "Pin"}) {
        SCOPED_TRACE(name);
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(pinned(name)).ok());
        ContactRules& rules = *adapter.records()->rules;
        const bool grouped = std::string(name) != "Pin";
        EXPECT_EQ(rules.bodies()[0].group != 0, grouped);
        EXPECT_EQ(rules.bodies()[0].group, rules.bodies()[1].group);
        // Asks the filter directly instead of stepping, so a joint that itself suppresses contact
        // between its bodies can't influence the result.
        EXPECT_EQ(rules.ShouldCollide(world_body(adapter, 0)->GetFixtureList(),
                                      world_body(adapter, 1)->GetFixtureList()),
                  !grouped);
    }
}

TEST(ContactFriction, MixesTheSurfacesOrTakesThePair) {
    for (bool with_pair : {false, true}) {
        SCOPED_TRACE(with_pair);
        doc::BodyModel floor = ground();
        floor.material.friction = 0.4f;
        doc::BodyModel block = body("Block", doc::RectangleShape{0.4f, 0.2f}, 0, 0.1f);
        block.material.friction = 0.1f;
        doc::SceneModel s = scene({floor, block});
        if (with_pair) {
            doc::ContactPair pair;
            // The pair is named in the opposite order to the scene list, so this also relies on
            // the lookup ignoring order.
            pair.body_a = "Block";
            pair.body_b = "Ground";
            pair.friction = 0.7f;
            s.contact_pairs.push_back(pair);
        }
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(s).ok());
        run(adapter, 0.1);
        const b2Contact* c = first_touching(*adapter.records()->world);
        ASSERT_NE(c, nullptr);
        // Mixed, √(0.4 * 0.1) = 0.2; the pair's 0.7 replaces that outright.
        EXPECT_NEAR(c->GetFriction(), with_pair ? 0.7f : 0.2f, 1e-6);
    }
}

// A block on a 20° slope whose surfaces hold with μs = 0.5 and slide with μk = 0.2: tan 20° lies
// between them, so the block stays where it is put at rest and keeps sliding once moving.
TEST(ContactFriction, StaticFrictionHoldsUntilTheBlockSlides) {
    const float theta = 20 * std::numbers::pi_v<float> / 180;
    // At rest the contact starts below the first-slide speed and gets μs; at 1 it starts above it
    // and gets μk.
    for (float start_speed : {0.0f, 1.0f}) {
        SCOPED_TRACE(start_speed);
        doc::Material m;
        m.friction = 0.2f;
        m.static_friction = 0.5f;
        doc::BodyModel slope =
            body("Slope", doc::RectangleShape{20, 0.5f}, 0, 0, doc::BodyType::Static);
        slope.transform.angle = theta;
        slope.material = m;
        // Half the slope's thickness, half the block's height and a gap of 0.0005, measured along
        // the slope's normal (-sin θ, cos θ).
        const float lift = 0.25f + 0.1f + 0.0005f;
        doc::BodyModel block = body("Block", doc::RectangleShape{0.4f, 0.2f},
                                    -lift * std::sin(theta), lift * std::cos(theta));
        block.transform.angle = theta;
        block.material = m;
        block.velocity = {-start_speed * std::cos(theta), -start_speed * std::sin(theta)};
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(scene({slope, block})).ok());
        run(adapter, 1);
        const Vector2 v = adapter.snapshot()->bodies[1].velocity;
        const float speed = std::hypot(v.x, v.y);
        if (start_speed == 0) {
            EXPECT_LT(speed, 1e-3);
            // Held by the slope: its push and its friction carry the block's weight between them.
            const BodySnapshot& b = adapter.snapshot()->bodies[1];
            // The block's area, 0.4 * 0.2 = 0.08, serves as its mass, which takes a density of 1.
            const float weight = 0.08f * 9.81f;
            // The weight of about 0.785 splits into 0.737 along the normal and 0.268 along the
            // slope; that ratio, 0.364, is the friction needed, and it lies below μs.
            EXPECT_NEAR(std::hypot(b.support_normal_force.x, b.support_normal_force.y),
                        weight * std::cos(theta), 0.01 * weight);
            EXPECT_NEAR(std::hypot(b.support_traction_force.x, b.support_traction_force.y),
                        weight * std::sin(theta), 0.01 * weight);
            EXPECT_NEAR(b.support_normal_force.y + b.support_traction_force.y, weight,
                        0.01 * weight);
        } else {
            // Sliding with μk: a = g(sin θ − μk cos θ) down the slope.
            const float expected = 1 + 9.81f * (std::sin(theta) - 0.2f * std::cos(theta));
            // The acceleration is 9.81 * (0.342 - 0.188) = 1.51, so one second takes the speed
            // from 1 to about 2.51.
            EXPECT_NEAR(speed, expected, 0.02 * expected);
        }
    }
}

// With restitution 1 no energy is lost, so the ball should climb back to its starting height of 1.
TEST(ContactRestitution, PairRestitutionReplacesTheMaterials) {
    doc::SceneModel s = scene({ground(), ball("Ball", 0, 1)});
    doc::ContactPair pair;
    pair.body_a = "Ground";
    pair.body_b = "Ball";
    pair.restitution = 1;
    s.contact_pairs.push_back(pair);
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(s).ok());
    // Falling 0.9 m takes 0.43 s; the ball is back near its height a little after 0.86 s.
    float highest_after_bounce = 0;
    bool bounced = false;
    for (int frame = 0; frame < 120; ++frame) {
        adapter.step(1.0 / 120);
        const float vy = adapter.snapshot()->bodies[1].velocity.y;
        bounced = bounced || vy > 0;
        // Heights count only once the ball has moved upwards; otherwise the starting height would
        // satisfy the check without any bounce.
        if (bounced) {
            highest_after_bounce =
                std::max(highest_after_bounce, adapter.snapshot()->bodies[1].transform.position.y);
        }
    }
    EXPECT_NEAR(highest_after_bounce, 1, 0.02);
}

// The fall takes about 0.45 s of the simulated second, so the rest of the run shows that a ball
// lying on the floor raises no further events.
TEST(ContactImpacts, ABallHittingTheFloorIsReportedOnce) {
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(scene({ground(), ball("Ball", 0, 1.1f)})).ok());
    std::vector<ImpactEvent> events;
    for (int frame = 0; frame < 120; ++frame) {
        adapter.step(1.0 / 120);
        // Events are drained after every frame, and gathering them all lets the count below catch
        // a duplicate from any frame.
        for (const ImpactEvent& e : adapter.take_impact_events()) {
            events.push_back(e);
        }
    }
    ASSERT_EQ(events.size(), 1u);
    const ImpactEvent& e = events[0];
    // Which body becomes A is up to Box2D, so the indices are compared sorted, and the normal
    // further down by magnitude.
    EXPECT_EQ(std::min(e.body_a, e.body_b), 0u);
    EXPECT_EQ(std::max(e.body_a, e.body_b), 1u);
    // It fell 1 m: it arrives at √(2g) m/s.
    EXPECT_NEAR(e.normal_speed, -std::sqrt(2 * 9.81f), 0.05);
    EXPECT_NEAR(std::fabs(e.normal.y), 1, 1e-4);
    EXPECT_NEAR(e.point.y, 0, 0.01);
    EXPECT_GE(e.time_fraction, 0);
    EXPECT_LE(e.time_fraction, 1);
    EXPECT_EQ(e.velocity_after_solve, e.time_fraction > 0);
    EXPECT_TRUE(adapter.take_impact_events().empty());
}

// Both blocks are 0.4 wide and overlap the ledge, so ordinary contact would catch either one. Only
// the centre's side of the edge differs, and that decides whether the ray finds the ledge.
TEST(ContactPointContact, ABodyRestsOnlyOverTheSurface) {
    // A ledge ending at x = 0; blocks overhanging it with their centres on either side.
    for (float centre : {-0.05f, 0.05f}) {
        SCOPED_TRACE(centre);
        doc::BodyModel ledge =
            body("Ledge", doc::RectangleShape{2, 0.5f}, -1, -0.25f, doc::BodyType::Static);
        doc::BodyModel block = body("Block", doc::RectangleShape{0.4f, 0.2f}, centre, 0.1005f);
        block.point_contact = true;
        // Without rotation the block can't tip off the edge, so a fall can only come from the
        // contact being disabled.
        block.fixed_rotation = true;
        RigidBodyAdapter adapter;
        ASSERT_TRUE(adapter.load(scene({ledge, block})).ok());
        run(adapter, 0.5);
        const float y = adapter.snapshot()->bodies[1].transform.position.y;
        if (centre < 0) {
            EXPECT_NEAR(y, 0.1, 0.005);
        } else {
            // Free fall for 0.5 s covers about 1.2, well past this limit.
            EXPECT_LT(y, -0.5);
        }
    }
}

} // namespace
} // namespace vt
