/*
 * Compares two ways of starting a run: one solves the first sub-step at load so that the start
 * frame already shows contacts and forces, the other waits for the first frame. The same scene is
 * loaded both ways and stepped side by side, and every later frame must agree exactly. Further
 * tests check the start frame's values, value changes made before the first frame, and that a
 * failed install_if_built leaves a lab's run alone. The shared scene's body order, ground,
 * Resting, Hanging, Pin, is what the indices below rely on.
 */
#include "core/contact_rules.h"
#include "core/lab.h"
#include "core/world_testing.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace vt {
namespace {

using namespace world_testing;
using doc::JointType;

// Compares without tolerance, since both runs should do the same arithmetic in the same order.
void expect_same(const Vector2& a, const Vector2& b, const char* what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
}

// Every reading of two frames is the same, bit for bit; the start frame's contact readings
// are left out when `contacts` is false.
void expect_same_frame(const PhysicsSnapshot& a, const PhysicsSnapshot& b, bool contacts = true) {
    EXPECT_EQ(a.timestamp, b.timestamp);
    EXPECT_EQ(a.physics_time, b.physics_time);
    // A failed ASSERT returns from this helper only, before the loop can index past the shorter
    // list; the calling test goes on.
    ASSERT_EQ(a.bodies.size(), b.bodies.size());
    for (std::size_t i = 0; i < a.bodies.size(); ++i) {
        SCOPED_TRACE(a.bodies[i].id);
        const BodySnapshot& x = a.bodies[i];
        const BodySnapshot& y = b.bodies[i];
        expect_same(x.transform.position, y.transform.position, "position");
        EXPECT_EQ(x.transform.angle, y.transform.angle);
        expect_same(x.velocity, y.velocity, "velocity");
        EXPECT_EQ(x.angular_velocity, y.angular_velocity);
        EXPECT_EQ(x.is_awake, y.is_awake);
        EXPECT_EQ(x.last_impact.has_value(), y.last_impact.has_value());
        // A missing impact on one side has been reported just above, so the times are compared
        // only where both exist.
        if (x.last_impact && y.last_impact) {
            EXPECT_EQ(x.last_impact->time, y.last_impact->time);
        }
        // Accelerations are skipped along with the contact readings because they too come out of a
        // solved sub-step. Joint forces are compared either way.
        if (contacts) {
            expect_same(x.acceleration, y.acceleration, "acceleration");
            expect_same(x.support_normal_force, y.support_normal_force, "support");
            expect_same(x.support_traction_force, y.support_traction_force, "traction");
            EXPECT_EQ(x.contacts.size(), y.contacts.size());
        }
    }
    ASSERT_EQ(a.joints.size(), b.joints.size());
    for (std::size_t i = 0; i < a.joints.size(); ++i) {
        expect_same(a.joints[i].reaction_force, b.joints[i].reaction_force, "reaction");
        EXPECT_EQ(a.joints[i].tension, b.joints[i].tension);
    }
    EXPECT_EQ(a.broken_joints, b.broken_joints);
    EXPECT_EQ(a.removed_bodies, b.removed_bodies);
}

// A ball resting on the ground, and one hanging from a fixed point by a rod, 1 mm above it.
doc::SceneModel resting_and_hanging() {
    doc::BodyModel resting = ball("Resting", 0, 0.1f);
    resting.material.restitution = 0.6f;
    doc::BodyModel hanging = ball("Hanging", 1, 0.101f);
    hanging.material.restitution = 0.6f;
    doc::BodyModel pin = body("Pin", doc::CircleShape{0.02f}, 1, 2, doc::BodyType::Static);
    return scene({ground(), resting, hanging, pin},
                 {joint("Rod", JointType::Distance, "Pin", "Hanging", {1, 2}, {1, 0.101f})});
}

// A scene with the outcome its first frame must have, so that the comparison cannot pass merely
// because nothing happened in both runs.
struct Case {
    const char* name;
    doc::SceneModel scene;
    bool stops = false;      ///< the first frame stops the run
    std::size_t broken = 0;  ///< connections broken by the first frame
    std::size_t removed = 0; ///< bodies removed by the first frame
};

std::vector<Case> cases() {
    std::vector<Case> out;
    out.push_back({"resting and hanging", resting_and_hanging()});
    {
        // The stop condition turns true in the very first sub-step.
        doc::SceneModel s = resting_and_hanging();
        // Time is 0 at load, so the condition is false at the start and true after any sub-step.
        s.world_settings.stop_condition = "t > 0";
        out.push_back({"stops in the first sub-step", std::move(s), true});
    }
    {
        doc::SceneModel s = resting_and_hanging();
        // The rod carries Hanging's weight, so its force is above zero once solved. The freeze
        // acts on Resting and has no count of its own; the frame comparison covers it.
        s.joints[0].break_condition = "F > 0";
        s.bodies[1].freeze_condition = "t > 0";
        out.push_back({"breaks and freezes in the first sub-step", std::move(s), false, 1});
    }
    {
        doc::SceneModel s = resting_and_hanging();
        // Hanging takes its rod along when it is removed, hence one broken connection besides the
        // one removed body.
        s.bodies[2].remove_condition = "t > 0";
        out.push_back({"removes in the first sub-step", std::move(s), false, 1, 1});
    }
    {
        // Two balls on springs, integrated accurately, one of them touching the ground.
        doc::SceneModel s = resting_and_hanging();
        // Only the rod becomes a spring, undamped; Resting has none and is the ball that touches
        // the ground.
        s.joints[0].type = JointType::Spring;
        s.joints[0].stiffness = 40;
        s.joints[0].damping = 0;
        s.world_settings.accurate_integration = true;
        out.push_back({"accurate", std::move(s)});
    }
    return out;
}

TEST(StartStep, SolvingTheStartAtLoadLeavesEveryLaterFrameAsADeferredStartShowsIt) {
    for (const Case& c : cases()) {
        // Divisor 4 asks for 1/480 s per frame instead of 1/120 s. The expectations for the first
        // frame hold for both, so even the short frame has to run a sub-step.
        for (const int divisor : {1, 4}) {
            SCOPED_TRACE(std::string(c.name) + ", divisor " + std::to_string(divisor));
            RigidBodyAdapter solved;
            RigidBodyAdapter deferred;
            ASSERT_TRUE(solved.load(c.scene));
            ASSERT_TRUE(deferred.load(c.scene, StartStep::Deferred));
            EXPECT_TRUE(solved.start_solved_ahead());
            EXPECT_FALSE(deferred.start_solved_ahead());
            // Solving ahead must not cost a second world.
            EXPECT_EQ(solved.worlds_built(), 1u);
            // The deferred start has no contacts solved yet, so those readings are left out here
            // and compared from the first frame on.
            expect_same_frame(*solved.snapshot(), *deferred.snapshot(), false);
            EXPECT_FALSE(solved.take_stop_request()) << "the start frame has not stopped";
            // Impacts met while solving ahead belong to the first frame and must not show up
            // before it.
            EXPECT_TRUE(solved.take_impact_events().empty());

            const double frame = 1.0 / (120 * divisor);
            for (int i = 0; i < 30; ++i) {
                SCOPED_TRACE(i);
                solved.step(frame);
                deferred.step(frame);
                // The first step uses up the start solved ahead, and no later step may set the
                // flag again.
                EXPECT_FALSE(solved.start_solved_ahead());
                expect_same_frame(*solved.snapshot(), *deferred.snapshot());
                EXPECT_EQ(solved.sub_steps(), deferred.sub_steps());
                EXPECT_EQ(solved.owed_time(), deferred.owed_time());
                // Asked once and kept, because the answer is checked against both the other world
                // and the case.
                const bool stopped = solved.take_stop_request();
                EXPECT_EQ(stopped, deferred.take_stop_request());
                if (i == 0) {
                    EXPECT_EQ(stopped, c.stops);
                    EXPECT_EQ(solved.snapshot()->broken_joints.size(), c.broken);
                    EXPECT_EQ(solved.snapshot()->removed_bodies.size(), c.removed);
                }
                const std::vector<ImpactEvent> a = solved.take_impact_events();
                const std::vector<ImpactEvent> b = deferred.take_impact_events();
                // Equal counts are required before the loop indexes both lists.
                ASSERT_EQ(a.size(), b.size());
                for (std::size_t e = 0; e < a.size(); ++e) {
                    EXPECT_EQ(a[e].body_a, b[e].body_a);
                    EXPECT_EQ(a[e].normal_speed, b[e].normal_speed);
                    EXPECT_EQ(a[e].time_fraction, b[e].time_fraction);
                }
            }
        }
    }
}

TEST(StartStep, TheStartFrameShowsWhatTheFirstSubStepSolves) {
    RigidBodyAdapter solved;
    RigidBodyAdapter deferred;
    ASSERT_TRUE(solved.load(resting_and_hanging()));
    ASSERT_TRUE(deferred.load(resting_and_hanging(), StartStep::Deferred));
    // Refers into the snapshot, so solved must not be stepped while this is in use.
    const BodySnapshot& resting = solved.snapshot()->bodies[1];
    ASSERT_EQ(resting.contacts.size(), 1u);
    // A radius of 0.1 m and a density of 1 give a mass of π * 0.01 = 0.0314 kg, and a weight of
    // about 0.308 N for the ground to carry.
    EXPECT_NEAR(resting.support_normal_force.y, std::numbers::pi * 0.01 * 9.81, 0.01);
    EXPECT_NEAR(resting.acceleration.y, 0, 0.05);
    EXPECT_NEAR(solved.snapshot()->bodies[2].acceleration.y, 0, 0.05) << "held by its rod";
    EXPECT_EQ(solved.snapshot()->timestamp, 0);
    // A deferred start leaves the world itself where it starts.
    EXPECT_TRUE(deferred.snapshot()->bodies[1].contacts.empty());
    EXPECT_EQ(deferred.physics_time(), 0);
    // Solving on request must give the same frame as solving at load, this time with contacts
    // included.
    deferred.solve_start();
    EXPECT_TRUE(deferred.start_solved_ahead());
    expect_same_frame(*solved.snapshot(), *deferred.snapshot());
}

TEST(StartStep, ControlsMovedBeforeTheFirstFrameActAsIfNoSubStepHadRun) {
    // Against a lab whose world waits for its first frame, where the changes reach the world
    // before any sub-step: two changes at the start, then a run.
    doc::SceneModel start = resting_and_hanging();
    Lab solved(doc::new_scene(doc::Date{0}));
    Lab deferred(doc::new_scene(doc::Date{0}));
    // Set before install, which is what loads the world.
    deferred.set_start_step(StartStep::Deferred);
    ASSERT_TRUE(solved.install(start));
    ASSERT_TRUE(deferred.install(start));
    doc::SceneModel changed = start;
    // Hanging's density and the gravity change once, in the first round; the loop raises Resting's
    // density again each time, to 1.7 * 1.7 = 2.89 in the end. The second round shows that a
    // change also works on top of an earlier one.
    changed.bodies[2].material.density *= 3;
    changed.world_settings.gravity = {0, -4};
    for (int change = 0; change < 2; ++change) {
        changed.bodies[1].material.density *= 1.7f;
        for (Lab* lab : {&solved, &deferred}) {
            const Result<bool> went_on = lab->change_values(changed);
            ASSERT_TRUE(went_on);
            // True means the running world took the values; false would mean that the run was
            // started over.
            EXPECT_TRUE(*went_on);
        }
    }
    EXPECT_TRUE(solved.adapter().start_solved_ahead());
    EXPECT_EQ(solved.recorded_frames(), 1u) << "the run went on";
    // Gravity 4 times a mass of 2.89 * 0.0314 kg makes about 0.363 N. Values left from the start
    // solved at install would still give 0.308 N.
    EXPECT_NEAR(solved.snapshot()->bodies[1].support_normal_force.y,
                4 * 1.7 * 1.7 * std::numbers::pi * 0.01, 1e-3)
        << "the start frame shows the new values";
    solved.step(60);
    deferred.step(60);
    // The start frame and 60 steps.
    ASSERT_EQ(solved.history().size(), 61u);
    // Begins at 1 because the two start frames may differ in their contact readings.
    for (std::size_t i = 1; i < solved.history().size(); ++i) {
        SCOPED_TRACE(i);
        expect_same_frame(solved.history()[i], deferred.history()[i]);
    }

    // A change no running world can take still starts the run over.
    changed.bodies[1].charge = 1e-6f;
    ASSERT_TRUE(solved.reset());
    const Result<bool> went_on = solved.change_values(changed);
    // The call succeeds with the value false: the change is accepted, as the scene's new charge
    // shows, but not by the running world.
    ASSERT_TRUE(went_on);
    EXPECT_FALSE(*went_on);
    EXPECT_EQ(solved.scene().bodies[1].charge, 1e-6f);
}

TEST(LabInstall, IfBuiltLeavesTheLabAsItWasWhenTheWorldCannotBeBuilt) {
    Lab lab(doc::new_scene(doc::Date{0}));
    ASSERT_TRUE(lab.install(resting_and_hanging()));
    lab.step(30);
    const std::size_t worlds = lab.worlds_built();
    const std::uint32_t kept = lab.kept_version();
    // A copy, so that the later comparison does not depend on what the lab does with its own
    // snapshot.
    const PhysicsSnapshot before = *lab.snapshot();

    // A body more and a rod to a body that does not exist.
    doc::SceneModel broken = resting_and_hanging();
    broken.bodies.push_back(ball("Extra", 3, 3));
    // The missing end is found before any world is made, so this failure leaves the count of
    // worlds unchanged.
    broken.joints.push_back(joint("Lost", JointType::Distance, "Extra", "Nowhere", {3, 3}, {}));
    const Status s = lab.install_if_built(broken);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, ErrorCode::WorldNotBuilt);
    EXPECT_EQ(s.error().message, "Body not found: Nowhere");
    EXPECT_EQ(lab.scene().bodies.size(), 4u);
    EXPECT_EQ(lab.body_index("Extra"), std::nullopt);
    EXPECT_EQ(lab.kept_version(), kept);
    // The start frame and 30 steps are still there.
    EXPECT_EQ(lab.recorded_frames(), 31u);
    EXPECT_EQ(lab.history().size(), 31u);
    expect_same_frame(*lab.snapshot(), before);
    EXPECT_EQ(lab.worlds_built(), worlds) << "no world built for it";

    // A world that fails once built (a shape no solver can take) costs that world only.
    doc::SceneModel flat = resting_and_hanging();
    // A height of zero leaves a box without area, which is noticed only while the world is being
    // built; hence the count rises by one.
    flat.bodies[1].shape = doc::RectangleShape{1, 0};
    ASSERT_FALSE(lab.install_if_built(flat));
    EXPECT_EQ(lab.worlds_built(), worlds + 1);
    EXPECT_EQ(lab.recorded_frames(), 31u);

    // The run goes on as if nothing had been asked.
    lab.step(1);
    EXPECT_EQ(lab.recorded_frames(), 32u);

    doc::SceneModel bigger = resting_and_hanging();
    bigger.bodies.push_back(ball("Extra", 3, 3));
    ASSERT_TRUE(lab.install_if_built(bigger));
    EXPECT_EQ(lab.scene().bodies.size(), 5u);
    // A successful install begins a new run with its start frame alone. The kept version rises by
    // just one because the two failed attempts did not touch it.
    EXPECT_EQ(lab.recorded_frames(), 1u);
    EXPECT_EQ(lab.kept_version(), kept + 1);
}

} // namespace
} // namespace vt
