/*
 * Checks recorded energies, momenta, torques and oscillation data against values worked out by
 * hand. Each test builds a small scene, and all but the last also write the matching
 * PhysicsSnapshot field by field, so no simulation runs and the expected numbers follow from the
 * inputs alone. Frame entries refer to bodies and joints by id, which is why the snapshots copy
 * their ids from the scene. The history that frame_samples consults comes in through a callback,
 * so a test can offer no earlier sample or one with a chosen time and spin. The last test instead
 * loads a world, steps it for a second and checks that the energy carries through.
 */
#include "core/trace_recording.h"

#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vt {
namespace {

using world_testing::ball;
using world_testing::ground;
using world_testing::joint;

constexpr double pi = std::numbers::pi;
constexpr double g = 9.81;

// The origin and the centre of mass share one position here, which suits a body whose centre lies
// at its origin. Velocity, inertia, acceleration and contacts keep their defaults until a test
// sets them.
BodySnapshot at(const doc::BodyModel& body, doc::Vector2 position) {
    BodySnapshot b;
    b.id = body.id;
    b.transform.position = position;
    b.world_center = position;
    return b;
}

// Searches by the id's value, not its address. The result points into the vector passed in, so
// that vector must outlive any use of the sample; a temporary will do only for a comparison with
// null.
const BodyTraceSample* sample_of(const std::vector<FrameSample>& all, const doc::UniqueID& id) {
    for (const auto& [key, sample] : all) {
        if (*key == id) {
            return &sample;
        }
    }
    return nullptr;
}

// An empty history: no body is held back for resting too soon after its last sample, and there is
// no earlier spin to take an angular acceleration from.
const LatestSample no_samples = [](const doc::UniqueID&) {
    return nullptr;
};

TEST(TraceRecording, FillsABodySampleFromTheFrame) {
    // A disc of radius 0.5 m and density 1: m = π/4 kg, I = m·r²/2.
    doc::BodyModel disc = ball("Disc", 1, 2, 0.5f);
    disc.potential_zero_y = 0.5f;
    doc::SceneModel scene = world_testing::scene({ground(), disc});
    const double m = pi / 4;
    const double inertia = m * 0.25 / 2;

    PhysicsSnapshot frame;
    frame.timestamp = 0.25;
    frame.bodies.push_back(at(scene.bodies[0], {0, -0.25f}));
    BodySnapshot b = at(disc, {1, 2});
    b.velocity = {3, 4};
    b.angular_velocity = 2;
    b.inertia = inertia;
    b.acceleration = {0, -9.81f};
    // Two contacts with the same body show that the sample adds them up: normal forces 5 + 3 = 8 N
    // and friction 1 + 0 = 1 N.
    b.contacts.push_back(
        {.other = "Ground", .normal_force = {0, 5}, .friction_force = {1, 0}, .point = {}});
    b.contacts.push_back(
        {.other = "Ground", .normal_force = {0, 3}, .friction_force = {0, 0}, .point = {}});
    frame.bodies.push_back(b);

    auto samples = frame_samples(scene, frame, no_samples);
    const BodyTraceSample* s = sample_of(samples, "Disc");
    ASSERT_NE(s, nullptr);
    // The speed of (3, 4) is 5, hence 25 for its square, and the spin of 2 rad/s gives 4. That
    // makes about 9.82 J of motion and 0.20 J of rotation.
    const double kinetic = 0.5 * m * 25 + 0.5 * inertia * 4;
    // Height counts from potential_zero_y, so the disc at y = 2 stands 1.5 m above its zero level,
    // about 11.56 J.
    const double potential = m * g * (2 - 0.5);
    EXPECT_EQ(s->t, 0.25);
    EXPECT_NEAR(s->kinetic_energy, kinetic, 1e-6);
    EXPECT_NEAR(s->potential_energy, potential, 1e-5);
    EXPECT_NEAR(s->total_energy, kinetic + potential, 1e-5);
    // The disc is the only dynamic body, so the sums over the scene equal its own values.
    EXPECT_NEAR(s->scene_kinetic_energy, kinetic, 1e-6);
    EXPECT_NEAR(s->scene_potential_energy, potential, 1e-5);
    // The net force matches mass times the frame's acceleration of −9.81 m/s²; the contact forces
    // listed in the frame are not added to it.
    EXPECT_NEAR(s->force.y, -m * g, 1e-5);
    EXPECT_NEAR(s->momentum, 5 * m, 1e-6);
    EXPECT_NEAR(s->linear_momentum.x, 3 * m, 1e-6);
    EXPECT_NEAR(s->scene_momentum.y, 4 * m, 1e-6);
    EXPECT_NEAR(s->angular_momentum, 2 * inertia, 1e-7);
    // c × m·v + I·ω with c = (1, 2): m·(1·4 − 2·3) + 2·I.
    EXPECT_NEAR(s->angular_momentum_at_origin, -2 * m + 2 * inertia, 1e-6);
    // Gravity alone, at the centre (1, 2), with no spin-up yet: 1·(−m·g).
    EXPECT_NEAR(s->torque_at_origin, -m * g, 1e-5);
    EXPECT_NEAR(s->normal_force, 8, 1e-6);
    EXPECT_NEAR(s->friction, 1, 1e-6);
    EXPECT_FALSE(s->oscillation.has_value());

    // The ground records a sample too, with nothing of the moving bodies' quantities.
    const BodyTraceSample* floor = sample_of(samples, "Ground");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->kinetic_energy, 0);
    EXPECT_EQ(floor->momentum, 0);
    EXPECT_NEAR(floor->scene_kinetic_energy, kinetic, 1e-6);

    // A later frame spinning up at 4 rad/s² adds I·α to the torque.
    BodyTraceSample previous = *s;
    // The angular acceleration comes from two samples: (2 − 1.6) / (0.25 − 0.15) = 4 rad/s².
    previous.t = 0.15;
    previous.angular_velocity = 1.6f;
    auto later = frame_samples(
        scene, frame, [&](const doc::UniqueID& id) { return id == "Disc" ? &previous : nullptr; });
    EXPECT_NEAR(sample_of(later, "Disc")->torque_at_origin, -m * g + 4 * inertia, 1e-4);

    const EnergySplit split = scene_energy(scene, frame);
    EXPECT_NEAR(split.kinetic, kinetic, 1e-6);
    EXPECT_NEAR(split.gravitational, potential, 1e-5);
    EXPECT_EQ(split.elastic, 0);
    EXPECT_EQ(split.interaction, 0);
}

TEST(TraceRecording, ElasticEnergyOfConnections) {
    doc::BodyModel block = ball("Block", 0, -2);
    doc::SceneModel scene = world_testing::scene({ground("Ceiling"), block});
    // With gravity off, the connections are the only thing under test.
    scene.world_settings.gravity = {0, 0};
    auto spring = joint("Spring", doc::JointType::Spring, "Ceiling", "Block", {0, 0}, {0, -1});
    spring.stiffness = 10;
    auto separator = joint("Sep", doc::JointType::Separator, "Ceiling", "Block", {0, 0}, {0, -1});
    separator.rest_length = 3;
    auto pushing_apart = separator;
    // Joint snapshots and the set of broken joints name a joint by its id, so the copy needs one
    // of its own.
    pushing_apart.id = "Apart";
    pushing_apart.rest_length = 1;
    auto damper = joint("Damper", doc::JointType::Damper, "Ceiling", "Block", {0, 0}, {0, -1});
    auto torsion =
        joint("Twist", doc::JointType::TorsionSpring, "Ceiling", "Block", {0, 0}, {0, 0});
    scene.joints = {spring, separator, pushing_apart, damper, torsion};

    PhysicsSnapshot frame;
    frame.bodies.push_back(at(scene.bodies[0], {0, -0.25f}));
    BodySnapshot turned = at(block, {0, -2});
    // The energy goes with the square of the angle, so turning backwards by 0.5 rad stores as much
    // as turning forwards.
    turned.transform.angle = -0.5f;
    frame.bodies.push_back(turned);
    // Every joint spans the same 2 m between its anchors, so the differences in stored energy come
    // from type, rest length and stiffness.
    for (const doc::JointModel& j : scene.joints) {
        JointSnapshot s;
        s.id = j.id;
        s.anchor_a = {0, 0};
        s.anchor_b = {0, -2};
        frame.joints.push_back(s);
    }
    // Spring: ½·10·(2 − 1)²; separator squeezed from 3 to 2: ½·50·1²; one stretched beyond its
    // length stores nothing, nor does a damper; the torsion spring turned by 0.5 rad: ½·50·0.25.
    EXPECT_NEAR(scene_energy(scene, frame).elastic, 5 + 25 + 6.25, 1e-5);

    // Breaking the squeezed separator takes exactly its 25 J away, leaving 11.25 J.
    frame.broken_joints.insert("Sep");
    EXPECT_NEAR(scene_energy(scene, frame).elastic, 5 + 6.25, 1e-5);
}

TEST(TraceRecording, ChargesShareTheirPairEnergy) {
    doc::BodyModel a = ball("A", 0, 0);
    doc::BodyModel b = ball("B", 1, 0);
    a.charge = 1e-6f;
    b.charge = 1e-6f;
    doc::SceneModel scene = world_testing::scene({a, b});
    scene.world_settings.gravity = {0, 0};
    PhysicsSnapshot frame;
    frame.bodies = {at(a, {0, 0}), at(b, {1, 0})};
    // k·q² over the softened distance √(1 + 10⁻⁶) m.
    const double pair = 8987551792.3 * 1e-12 / std::sqrt(1 + 1e-6);
    // The pair energy is only about 0.009 J, so the tolerance is relative to it; a fixed one could
    // hide a real error.
    EXPECT_NEAR(scene_energy(scene, frame).interaction, pair, 1e-6 * pair);

    auto samples = frame_samples(scene, frame, no_samples);
    // Each body carries half of the pair's energy, so adding up the bodies counts the pair once,
    // while the scene value holds the whole of it.
    EXPECT_NEAR(sample_of(samples, "A")->potential_energy, pair / 2, 1e-6 * pair);
    EXPECT_NEAR(sample_of(samples, "B")->scene_potential_energy, pair, 1e-6 * pair);

    // A body taken out of the run has no sample and no energy.
    frame.removed_bodies.insert("B");
    EXPECT_EQ(scene_energy(scene, frame).interaction, 0);
    EXPECT_EQ(sample_of(frame_samples(scene, frame, no_samples), "B"), nullptr);
}

TEST(TraceRecording, SpringToAStaticBodyMakesAnOscillationLine) {
    // A disc hanging at (0, −1) on a spring from (0, 0), rest length 0.5 m, k = 50 N/m.
    doc::BodyModel bob = ball("Bob", 0, -1);
    doc::SceneModel scene = world_testing::scene({ground("Ceiling"), bob});
    auto spring = joint("Spring", doc::JointType::Spring, "Ceiling", "Bob", {0, 0}, {0, -1});
    spring.rest_length = 0.5f;
    scene.joints = {spring};
    // The expected mass is that of a disc of radius 0.1 m and density 1: π·0.1² kg.
    const double m = pi * 0.01;

    auto line = oscillation_line(scene, 1);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(line->axis.y, 1, 1e-7);
    EXPECT_NEAR(line->stiffness, 50, 1e-9);
    // The axis points up, so a rest length of 0.5 m below the anchor at 0 gives −0.5, and gravity
    // along it is negative as well.
    EXPECT_NEAR(line->unweighted_rest, -0.5, 1e-7);
    EXPECT_NEAR(line->gravity_along, -g, 1e-5);
    EXPECT_NEAR(line->damping, 5, 1e-9);

    PhysicsSnapshot frame;
    frame.bodies = {at(scene.bodies[0], {0, -0.25f}), at(bob, {0, -1})};
    frame.bodies[1].velocity = {0, 0.5f};
    auto samples = frame_samples(scene, frame, no_samples);
    // Here m·g/k is about 0.0062 m, so equilibrium lies near −0.5062 and the body at −1 is
    // displaced by about −0.4938 m.
    const BodyTraceSample* s = sample_of(samples, "Bob");
    ASSERT_TRUE(s->oscillation.has_value());
    // Equilibrium hangs m·g/k below the rest point at −0.5 m.
    EXPECT_NEAR(s->oscillation->x, -1 - (-0.5 - m * g / 50), 1e-6);
    EXPECT_NEAR(s->oscillation->v, 0.5, 1e-7);
    EXPECT_NEAR(s->oscillation->mass, m, 1e-7);

    // Anything but springs to static bodies has no line.
    doc::SceneModel roped = scene;
    roped.joints[0].type = doc::JointType::Rope;
    EXPECT_FALSE(oscillation_line(roped, 1).has_value());
    doc::SceneModel to_moving = scene;
    to_moving.bodies[0].type = doc::BodyType::Dynamic;
    EXPECT_FALSE(oscillation_line(to_moving, 1).has_value());
    doc::SceneModel slack = scene;
    // A negative total stiffness gives no restoring force to oscillate on.
    slack.joints[0].stiffness = -3;
    EXPECT_FALSE(oscillation_line(slack, 1).has_value());
    // Body 0 is the static ceiling, and index 7 lies past the end of the two bodies; both must
    // give an empty result.
    EXPECT_FALSE(oscillation_line(scene, 0).has_value());
    EXPECT_FALSE(oscillation_line(scene, 7).has_value());
}

TEST(TraceRecording, RestingBodiesAreSampledAtMostThirtyTimesASecond) {
    doc::BodyModel resting = ball("Rest", 0, 0);
    doc::SceneModel scene = world_testing::scene({resting});
    PhysicsSnapshot frame;
    frame.timestamp = 1.0;
    frame.bodies = {at(resting, {0, 0})};
    BodyTraceSample previous;

    struct Case {
        double previous_t;
        float speed;
        bool sampled;
    };

    // At time 1.0 a sample from 0.99 is 0.01 s old, under the 1/30 s limit, and one from 0.95 is
    // 0.05 s old, over it. A speed of 0.01 counts as moving and is sampled regardless of age,
    // while 0.0009 still counts as rest.
    const Case cases[] = {
        {0.99, 0, false}, {0.95, 0, true}, {0.99, 0.01f, true}, {0.99, 0.0009f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous_t);
        previous.t = c.previous_t;
        frame.bodies[0].velocity = {c.speed, 0};
        auto samples = frame_samples(scene, frame, [&](const doc::UniqueID&) { return &previous; });
        EXPECT_EQ(sample_of(samples, "Rest") != nullptr, c.sampled);
    }
}

TEST(TraceRecording, MarkedPointsMoveWithTheirBody) {
    doc::BodyModel wheel = ball("Wheel", 0, 0, 1);
    doc::SceneModel scene = world_testing::scene({wheel});
    scene.points.push_back(
        {.id = "P", .name = "P", .body = "Wheel", .local = {1, 0}, .show_path = false});
    PhysicsSnapshot frame;
    frame.bodies = {at(wheel, {0, 0})};
    // A quarter turn carries the local point (1, 0) to (0, 1), so a mix-up of local and world axes
    // would show in every check below.
    frame.bodies[0].transform.angle = static_cast<float>(pi / 2);
    frame.bodies[0].velocity = {1, 0};
    frame.bodies[0].angular_velocity = 2;
    auto samples = frame_samples(scene, frame, no_samples);
    const BodyTraceSample* p = sample_of(samples, "P");
    ASSERT_NE(p, nullptr);
    // Turned a quarter, the point sits at (0, 1): v = (1, 0) + 2·(−1, 0), a = −ω²·(0, 1).
    EXPECT_NEAR(p->position.x, 0, 1e-6);
    EXPECT_NEAR(p->position.y, 1, 1e-6);
    EXPECT_NEAR(p->velocity.x, -1, 1e-6);
    EXPECT_NEAR(p->velocity.y, 0, 1e-6);
    EXPECT_NEAR(p->acceleration.y, -4, 1e-6);
}

} // namespace
} // namespace vt

namespace vt {
namespace {

// Runs the real adapter: load must succeed before the first snapshot is read, and the frame is
// fetched again after the run. From 10 m the ball falls about 4.9 m in the second, and nothing
// else is in the scene to hit.
TEST(TraceRecording, FallingBallKeepsItsEnergyInTheWorld) {
    doc::SceneModel scene = world_testing::scene({world_testing::ball("Ball", 0, 10, 0.2f)});
    RigidBodyAdapter adapter;
    ASSERT_TRUE(adapter.load(scene).ok());
    const double start = scene_energy(scene, *adapter.snapshot()).total();
    const double m = std::numbers::pi * 0.04;
    EXPECT_NEAR(start, m * 9.81 * 10, 1e-4);
    world_testing::run(adapter, 1.0);
    const PhysicsSnapshot& frame = *adapter.snapshot();
    auto samples = frame_samples(scene, frame, [](const doc::UniqueID&) { return nullptr; });
    ASSERT_EQ(samples.size(), 1u);
    const BodyTraceSample& s = samples[0].sample;
    // Energy of free fall stays within the integrator's error; the net force is the weight.
    EXPECT_NEAR(s.kinetic_energy + s.potential_energy, start, 1e-3 * start);
    // After 1 s the speed is near 9.81 m/s, so the kinetic energy is about 48.1·m, and the
    // tolerance is one percent of that.
    EXPECT_NEAR(s.kinetic_energy, 0.5 * m * 9.81 * 9.81, 0.01 * m * 48);
    EXPECT_NEAR(s.force.y, -m * 9.81, 1e-3);
}

} // namespace
} // namespace vt
