/*
 * Drives the connection edits through whole JSON requests and checks the document that comes back,
 * or the exact refusal. A test builds a scene by hand, installs it in a Lab and passes text to
 * apply_edit, which takes the lab as const. The edited scene is therefore a separate result: a
 * test that builds on an earlier edit must first install that result in a new Lab. Many results
 * are also installed and stepped, to show that the simulation accepts what the edit wrote.
 * Requests address bodies and connections by their index in the scene, so the order in which the
 * fixtures add them is part of the tests.
 */
#include "core/shape_geometry.h"
#include "document/scene_io.h"
#include "editing/edit_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

namespace vt::editing {
namespace {

using doc::JointType;

// Bodies refer to one another by id in joints, points and meters, so the id is derived from the
// name in one fixed way: "Ball" gives "Ball-id". Expectations further down spell these ids out.
doc::BodyModel body(std::string name, doc::Shape shape, float x, float y,
                    doc::BodyType type = doc::BodyType::Dynamic) {
    // The id has to be built before the name is moved from, otherwise it would be made from a
    // moved-from string.
    doc::BodyModel b;
    b.id = name + "-id";
    b.name = std::move(name);
    b.type = type;
    b.shape = std::move(shape);
    b.transform.position = {x, y};
    return b;
}

// A floor, a ball above it, a box to its right and a wheel further on; nothing touches.
doc::SceneModel fixture() {
    // Requests use the indices that result from this order: 0 Ground, 1 Ball, 2 Box, 3 Wheel. The
    // floor is 1 m high and centred at -0.5, which puts its top at y = 0. A new body belongs at
    // the end, and the tests that use index 4 as one past the last would then need a new number.
    doc::SceneModel s = doc::new_scene(doc::Date{});
    s.bodies.push_back(body("Ground", doc::RectangleShape{20, 1}, 0, -0.5f, doc::BodyType::Static));
    s.bodies.push_back(body("Ball", doc::CircleShape{0.5f}, 0, 3));
    s.bodies.push_back(body("Box", doc::RectangleShape{1, 1}, 3, 3));
    s.bodies.push_back(body("Wheel", doc::CircleShape{0.4f}, 6, 3));
    return s;
}

// Uses EXPECT rather than ASSERT because ASSERT returns without a value and does not compile in a
// function that returns a Lab. A failed install is reported, but the test goes on with that lab.
Lab lab_of(doc::SceneModel scene) {
    Lab lab(scene);
    EXPECT_TRUE(lab.install(scene));
    return lab;
}

// Swaps the arguments so that calls read as lab, then request. The lab stays as it was; the new
// scene is found only in the outcome.
Result<EditOutcome> edit(const Lab& lab, const std::string& text) {
    return apply_edit(text, lab);
}

// Installs the document and runs it for a moment: every body must stay finite.
void runs_cleanly(const doc::SceneModel& scene, const std::string& what) {
    // Builds its own lab, so stepping does not disturb the one a test edits. A failed ASSERT in
    // here leaves only this helper, and the calling test carries on.
    Lab lab(scene);
    Status installed = lab.install(scene);
    ASSERT_TRUE(installed) << what << ": " << installed.error().message;
    lab.step(30);
    ASSERT_TRUE(lab.snapshot()) << what;
    EXPECT_GT(lab.snapshot()->timestamp, 0) << what;
    // A connection that is absent from the snapshot after the 30 steps fails here, even if the
    // bodies still move sensibly.
    EXPECT_EQ(lab.snapshot()->joints.size(), scene.joints.size()) << what;
    for (const auto& b : lab.snapshot()->bodies) {
        EXPECT_TRUE(std::isfinite(b.transform.position.x) &&
                    std::isfinite(b.transform.position.y) && std::isfinite(b.transform.angle))
            << what << ": " << b.id;
    }
}

// The result refers into `s`, so the scene must outlive it. A missing name records a failure and
// falls back to the first body, which lets the caller finish; the scene must hold at least one
// body for that.
const doc::BodyModel& named(const doc::SceneModel& s, std::string_view name) {
    for (const auto& b : s.bodies) {
        if (b.name == name) {
            return b;
        }
    }
    ADD_FAILURE() << "no body " << name;
    return s.bodies.front();
}

// Each refusal leaves the installed document as it was and answers the exact message.
struct Refusal {
    // `message` is compared in full, so a change of wording in the editor, Greek or English, has
    // to be repeated in the cases.
    std::string request;
    std::string message;
};

void expect_refusals(const Lab& lab, const std::vector<Refusal>& cases) {
    // Comparing the written form covers whatever the scene file stores, without a field-by-field
    // check. It is taken once before the loop, so a change left by one case would also show in the
    // later ones.
    const std::string before = doc::write_scene(lab.scene());
    for (const Refusal& c : cases) {
        auto edited = edit(lab, c.request);
        // Stops at the first request that is unexpectedly accepted, since there would be no error
        // to read on the next line. The remaining cases are then not run.
        ASSERT_FALSE(edited) << c.request;
        EXPECT_EQ(edited.error().message, c.message) << c.request;
        EXPECT_EQ(doc::write_scene(lab.scene()), before) << c.request;
    }
}

// Like expect_refusals, for messages that end in text of another layer's making.
void expect_refusal_starting(const Lab& lab, const std::string& request, const std::string& start) {
    auto edited = edit(lab, request);
    ASSERT_FALSE(edited) << request;
    // With start position 0, rfind can match only at index 0, so this tests for a prefix: it gives
    // 0 on a match and npos otherwise.
    EXPECT_EQ(edited.error().message.rfind(start, 0), 0u) << edited.error().message;
}

// Runs fifteen words in two forms each, thirty edits in all, against the same lab. That works
// because no edit is installed back into it, so each request meets the bare fixture.
TEST(Connect, EveryKindIsAddedByItsWordAndRuns) {
    struct Case {
        const char* word;
        JointType type;
        const char* name;
    };

    // `type` is the type of the last joint the edit adds. For a chain that is its final pin, hence
    // Revolute, and only the name tells it from a plain pin.
    const Case cases[] = {
        {"spring", JointType::Spring, "Spring"},
        {"rope", JointType::Rope, "Rope"},
        {"rod", JointType::Distance, "Rod"},
        {"damper", JointType::Damper, "Damper"},
        {"separator", JointType::Separator, "Separator"},
        {"pulley", JointType::Pulley, "Pulley"},
        {"pin", JointType::Revolute, "Pin"},
        {"motor", JointType::Motor, "Motor"},
        {"slot", JointType::Slot, "Slot"},
        {"keyed_slot", JointType::Prismatic, "Keyed Slot"},
        {"linear_motor", JointType::Actuator, "Linear Motor"},
        {"length_actuator", JointType::LengthActuator, "Length Actuator"},
        {"weld", JointType::Weld, "Weld"},
        {"torsion_spring", JointType::TorsionSpring, "Rotational Spring"},
        {"chain", JointType::Revolute, "Chain"},
    };
    Lab lab = lab_of(fixture());
    for (const Case& c : cases) {
        // The fragment is spliced in straight after bodyA, so it has to bring its own leading
        // comma.
        for (const char* other : {R"(,"bodyB":"Box")", ""}) {
            const std::string request = std::string(R"({"connect":{"type":")") + c.word +
                                        R"(","bodyA":"Ball")" + other + "}}";
            auto edited = edit(lab, request);
            ASSERT_TRUE(edited) << request << ": " << edited.error().message;
            const doc::SceneModel& s = edited->scene;
            ASSERT_FALSE(s.joints.empty()) << request;
            // New joints are appended, so the last one belongs to this edit. The reference points
            // into `edited`, which lives until the end of the loop body.
            const doc::JointModel& j = s.joints.back();
            EXPECT_EQ(j.type, c.type) << request;
            // Only the beginning of the name is compared, so a number after the word is accepted.
            EXPECT_EQ(j.name.rfind(c.name, 0), 0u) << request << ": " << j.name;
            // These types hold two bodies at one common point, so both anchors must be equal. The
            // final pin of a chain is covered too, being Revolute.
            if (c.type == JointType::Revolute || c.type == JointType::Motor ||
                c.type == JointType::Weld) {
                EXPECT_EQ(j.anchor_a, j.anchor_b) << request;
            }
            if (*other == '\0') {
                // The other end holds a fixed point: a small static circle, made by this edit.
                ASSERT_FALSE(edited->made.empty()) << request;
                // The name carries no number because the fixture has no "Pivot" yet. `made` is
                // only required to be non-empty, since a chain lists its links there as well.
                const doc::BodyModel& pivot = named(s, "Pivot");
                EXPECT_EQ(pivot.type, doc::BodyType::Static);
                EXPECT_EQ(pivot.shape, doc::Shape{doc::CircleShape{0.08f}});
            }
            runs_cleanly(s, request);
        }
    }
}

TEST(Connect, EndsSnapLengthsDefaultAndNamesNumber) {
    Lab lab = lab_of(fixture());
    // 0.53 from the ball's centre is within 0.05 of its edge: the end moves onto the edge.
    auto near = edit(lab, R"({"connect":{"type":"rope","bodyA":"Ball","bodyB":"Box",
        "pointA":[0.53,3],"pointB":[3,3]},"connectTolerance":0.05})");
    ASSERT_TRUE(near) << near.error().message;
    const doc::JointModel& rope = near->scene.joints.back();
    EXPECT_NEAR(rope.anchor_a.x, 0.5, 1e-3);
    ASSERT_TRUE(rope.rest_length);
    // The stored length is measured after snapping: from 0.5 to the box's centre at 3 is 2.5.
    // Measured from the requested 0.53 it would be 2.47 and fail.
    EXPECT_NEAR(*rope.rest_length, 2.5, 1e-3);

    // Beyond the tolerance the end stays where it was asked for.
    auto far = edit(lab, R"({"connect":{"type":"spring","bodyA":"Ball","bodyB":"Box",
        "pointA":[0.7,3],"length":1.5,"stiffness":80},"connectTolerance":0.05})");
    ASSERT_TRUE(far);
    const doc::JointModel& spring = far->scene.joints.back();
    // The point at 0.7 lies 0.2 m outside the ball's edge, four times the tolerance, so it is not
    // moved. The given length of 1.5 is kept as well, although the ends are 2.3 m apart.
    EXPECT_FLOAT_EQ(spring.anchor_a.x, 0.7f);
    EXPECT_EQ(spring.rest_length, 1.5f);
    EXPECT_EQ(spring.stiffness, 80.0f);

    // A second rope is "Rope 2".
    Lab with_rope = lab_of(near->scene);
    // This lab holds the scene with the first rope in it; the same request to `lab` would find no
    // rope to count. The number follows the connection's name, not the bodies, which differ here.
    auto second = edit(with_rope, R"({"connect":{"type":"rope","bodyA":"Wheel","bodyB":"Box"}})");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->scene.joints.back().name, "Rope 2");
}

TEST(Connect, PulleyChainAndBreakCondition) {
    Lab lab = lab_of(fixture());
    auto pulley = edit(lab, R"({"connect":{"type":"pulley","bodyA":"Ball","bodyB":"Box",
        "wheel":[1.5,6],"radius":0.3}})");
    ASSERT_TRUE(pulley) << pulley.error().message;
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside the vector would split the macro's arguments.
    EXPECT_EQ(pulley->scene.joints.back().pulley_center, (doc::Vector2{1.5f, 6}));
    EXPECT_EQ(pulley->scene.joints.back().pulley_radius, 0.3f);

    // Without a wheel the pulley hangs halfway between the bodies, a metre above the higher.
    auto default_wheel = edit(lab, R"({"connect":{"type":"pulley","bodyA":"Ball","bodyB":"Box"}})");
    ASSERT_TRUE(default_wheel);
    // The ends are the body origins (0, 3) and (3, 3): halfway is x = 1.5, and a metre above the
    // higher end is y = 4.
    EXPECT_EQ(default_wheel->scene.joints.back().pulley_center, (doc::Vector2{1.5f, 4}));

    // Ball centre to box centre is 3 m: twelve links of 0.25 m, thirteen pins.
    auto chain = edit(lab, R"({"connect":{"type":"chain","bodyA":"Ball","bodyB":"Box",
        "link":0.25,"breakWhen":"F > 50"}})");
    ASSERT_TRUE(chain) << chain.error().message;
    EXPECT_EQ(chain->made.size(), 12u);
    EXPECT_EQ(chain->scene.bodies.size(), 4u + 12u);
    EXPECT_EQ(chain->scene.joints.size(), 13u);
    // The pins at both ends of the chain name the held body as body_b, so the first pin has the
    // ball there and the last one the box.
    EXPECT_EQ(chain->scene.joints.front().body_b, "Ball-id");
    EXPECT_EQ(chain->scene.joints.back().body_b, "Box-id");
    EXPECT_EQ(chain->scene.joints.back().break_condition, "F > 50");
}

TEST(Connect, RefusalsChangeNothing) {
    Lab lab = lab_of(fixture());
    // Several cases depend on the fixture's distances. The rope with both points at (0, 3) gives
    // no length, so the default is the distance of its ends, 0, and is refused like a given 0. The
    // pulley's wheel at (0, 3) sits on the ball's centre, which is its first end. A link of 0.001
    // m over 3 m would need 3000 links; one of 1e-30 m gives a count no integer type holds, and
    // must get the same answer. The coordinate 1e300 is a valid double but lies outside the range
    // of a float.
    expect_refusals(
        lab,
        {
            {R"({"connect":{"type":"rope","bodyA":"Nobody"}})", "No body named Nobody"},
            {R"({"connect":{"type":"rope","bodyA":"Ball","bodyB":"Nobody"}})",
             "No body named Nobody"},
            {R"({"connect":{"type":"glue","bodyA":"Ball"}})", "Unknown connection glue"},
            {R"({"connect":{"type":"gear","bodyA":"Ball","bodyB":"Box"}})",
             "Αυτή η σύνδεση δεν μπαίνει μόνη της."},
            {R"({"connect":{"type":"rope","bodyA":"Ball","bodyB":"Ball"}})",
             "Διάλεξε δύο διαφορετικά σώματα."},
            {R"({"connect":{"type":"spring","bodyA":"Ball","stiffness":-1}})",
             "stiffness must not be negative."},
            {R"({"connect":{"type":"spring","bodyA":"Ball","damping":1e30}})",
             "damping must be at most 1000000000."},
            {R"({"connect":{"type":"rod","bodyA":"Ball","length":0}})", "length must be positive."},
            {R"({"connect":{"type":"rod","bodyA":"Ball","length":1e7}})",
             "length must be at most 100000 m."},
            {R"({"connect":{"type":"rope","bodyA":"Ball","bodyB":"Box","pointA":[0,3],
                "pointB":[0,3]}})",
             "length must be positive."},
            {R"({"connect":{"type":"pulley","bodyA":"Ball","bodyB":"Box","wheel":[0,3]}})",
             "The pulley's wheel must stand clear of both ends."},
            {R"({"connect":{"type":"chain","bodyA":"Ball","bodyB":"Box","link":0.001}})",
             "A chain has at most 200 links: give a longer link."},
            {R"({"connect":{"type":"chain","bodyA":"Ball","bodyB":"Box","link":1e-30}})",
             "A chain has at most 200 links: give a longer link."},
            {R"({"connect":{"type":"rope","bodyA":"Ball"},"connectTolerance":-1})",
             "connectTolerance must be a distance of 0 m or more."},
            {R"({"connect":{"type":"rope"}})", "connect.bodyA: required member is missing"},
            {R"({"connect":{"type":"rope","bodyA":"Ball","pointA":[1]}})",
             "connect.pointA: must be [x, y]"},
            {R"({"connect":{"type":"rope","bodyA":"Ball","pointA":[1e300,0]}})",
             "connect.pointA: must be [x, y] of numbers no larger than 1e30"},
        });
    expect_refusal_starting(lab, R"({"connect":{"type":"rope","bodyA":"Ball","breakWhen":"F >"}})",
                            "break_when cannot be read: ");
    // This condition is well formed but names a body the scene does not have. It is refused with
    // the same opening words as the unfinished one above.
    expect_refusal_starting(
        lab, R"({"connect":{"type":"rope","bodyA":"Ball","breakWhen":"Nobody.x > 1"}})",
        "break_when cannot be read: ");
}

// The fixture with connections, by index: 0 a spring from the ball to the box, 1 a slot holding
// the wheel on the box, 2 a pin holding the ball on the ground, 3 a rope from the wheel to the
// ground, 4 a pin holding the box on the ground, 5 gears coupling the pins 2 and 4.
doc::SceneModel connected() {
    doc::SceneModel s = fixture();
    // Returns a pointer into the vector, which the next push_back may invalidate. Only the last
    // call keeps it, so a joint that needs more fields must set them before another is added.
    auto joint = [&](std::string id, JointType type, std::string a, std::string b,
                     doc::Vector2 at_a, doc::Vector2 at_b) {
        doc::JointModel j;
        // Id and name are the same text here, so expectations such as a meter's target "Rope" hold
        // the joint's id.
        j.id = id;
        j.name = id;
        j.type = type;
        j.body_a = a + "-id";
        j.body_b = b + "-id";
        j.anchor_a = at_a;
        j.anchor_b = at_b;
        s.joints.push_back(j);
        return &s.joints.back();
    };
    joint("Spring", JointType::Spring, "Ball", "Box", {0, 3}, {3, 3});
    joint("Slot", JointType::Slot, "Wheel", "Box", {6, 3}, {6, 3});
    joint("Pin", JointType::Revolute, "Ball", "Ground", {0, 3}, {0, 3});
    joint("Rope", JointType::Rope, "Wheel", "Ground", {6, 3}, {6, 0});
    joint("Pin 2", JointType::Revolute, "Box", "Ground", {3, 3}, {3, 3});
    doc::JointModel* gears = joint("Gears", JointType::Gear, "Ball", "Box", {0, 3}, {3, 3});
    // The gears refer to the two pins by text, not by index, so the pins can change place in the
    // list without breaking the coupling.
    gears->gear_joint_a = "Pin";
    gears->gear_joint_b = "Pin 2";
    return s;
}

// The edits in this test all start from the same installed scene, so none sees the changes of the
// one before.
TEST(UpdateJoint, ChangesOnlyTheFieldsGiven) {
    Lab lab = lab_of(connected());
    auto spring = edit(lab, R"({"updateJoint":{"index":0,"stiffness":120,"length":2,
        "name":"Main spring","breakCondition":" F > 30 ","constrainToAxis":true,"damping":-3}})");
    ASSERT_TRUE(spring) << spring.error().message;
    const doc::JointModel& s = spring->scene.joints[0];
    EXPECT_EQ(s.stiffness, 120.0f);
    EXPECT_EQ(s.rest_length, 2.0f);
    EXPECT_EQ(s.name, "Main spring");
    // The condition was sent with a space on either side and is stored without them.
    EXPECT_EQ(s.break_condition, "F > 30");
    EXPECT_EQ(s.constrain_to_axis, true);
    // A damping of -3 becomes 0 and the rest of the request still applies. This differs from
    // connect, which refuses a negative stiffness.
    EXPECT_EQ(s.damping, 0.0f);
    EXPECT_FALSE(s.motor_speed);

    auto slot = edit(lab, R"({"updateJoint":{"index":1,"slotAngle":1.5707963,"suspension":true,
        "drivesWheel":true,"motorMode":"torque"}})");
    ASSERT_TRUE(slot) << slot.error().message;
    const doc::JointModel& w = slot->scene.joints[1];
    ASSERT_TRUE(w.axis);
    // An angle of 1.5707963 is a quarter turn, so the axis (cos, sin) comes out as about (0, 1).
    EXPECT_NEAR(w.axis->y, 1, 1e-6);
    // The request switches suspension and drive on without giving a stiffness or a torque. The
    // values 50 and 100 checked here are what such a slot holds when none is named.
    EXPECT_EQ(w.stiffness, 50.0f);
    EXPECT_EQ(w.motor_torque, 100.0f);
    EXPECT_EQ(w.motor_mode, doc::MotorMode::Torque);
    runs_cleanly(slot->scene, "driven wheel slot");

    auto keyed = edit(lab, R"({"updateJoint":{"index":1,"keepsAngle":true,"slotRadius":2}})");
    ASSERT_TRUE(keyed);
    // Keeping the body's angle is stored as a change of type, from Slot to Prismatic, not as a
    // flag. The radius from the same request must survive that change.
    EXPECT_EQ(keyed->scene.joints[1].type, JointType::Prismatic);
    EXPECT_EQ(keyed->scene.joints[1].slot_radius, 2.0f);
    runs_cleanly(keyed->scene, "curved keyed slot");

    auto belt = edit(lab, R"({"updateJoint":{"index":5,"belt":true,"gearRadiusA":0.5}})");
    ASSERT_TRUE(belt);
    EXPECT_EQ(belt->scene.joints[5].gear_kind, doc::GearKind::Belt);
    EXPECT_EQ(belt->scene.joints[5].gear_radius_a, 0.5f);
}

TEST(UpdateJoint, RefusalsChangeNothing) {
    Lab lab = lab_of(connected());
    // The scene has six connections, so index 6 is the first one past the end. The case with
    // slotRadius and drivesWheel shows that fields of one request are judged together: the slot is
    // straight before the edit, and the radius sent along with it is what rules out the drive.
    // Renaming the spring to "Ball" is refused because a connection may not take a body's name
    // here.
    expect_refusals(
        lab,
        {
            {R"({"updateJoint":{"index":6}})", "Δεν υπάρχει τέτοια σύνδεση."},
            {R"({"updateJoint":{"index":-1}})", "Δεν υπάρχει τέτοια σύνδεση."},
            {R"({"updateJoint":{"index":0,"gearRadiusA":1}})", "Μόνο τα γρανάζια έχουν ακτίνες."},
            {R"({"updateJoint":{"index":0,"slotRadius":1}})", "Μόνο μια σχισμή γίνεται καμπύλη."},
            {R"({"updateJoint":{"index":2,"slotAngle":1}})", "Μόνο μια σχισμή έχει γωνία."},
            {R"({"updateJoint":{"index":2,"keepsAngle":true}})",
             "Μόνο μια σχισμή κρατά τη γωνία του σώματος."},
            {R"({"updateJoint":{"index":1,"slotRadius":1,"drivesWheel":true}})",
             "Μόνο μια ευθεία σχισμή κινεί τροχό."},
            {R"({"updateJoint":{"index":0,"suspension":true}})",
             "Μόνο μια ευθεία σχισμή έχει ανάρτηση."},
            {R"({"updateJoint":{"index":3,"constrainToAxis":true}})",
             "Μόνο ένα ελατήριο περιορίζεται στον άξονά του."},
            {R"({"updateJoint":{"index":2,"motorMode":"fast"}})", "Άγνωστος τρόπος κινητήρα."},
            {R"({"updateJoint":{"index":3,"length":0}})", "Το μήκος πρέπει να είναι θετικό."},
            {R"({"updateJoint":{"index":3,"pulleyRatio":-2}})", "Ο λόγος πρέπει να είναι θετικός."},
            {R"({"updateJoint":{"index":5,"gearRadiusB":0}})",
             "Η ακτίνα πρέπει να είναι πάνω από μηδέν."},
            {R"({"updateJoint":{"index":2,"restAngle":1e30}})", "Η γωνία πρέπει να είναι αριθμός."},
            {R"({"updateJoint":{"index":0,"name":"Ball"}})",
             "Υπάρχει ήδη κάτι με το όνομα «Ball»."},
            {R"({"updateJoint":{"index":0,"stiffness":"soft"}})",
             "updateJoint.stiffness: expected a number, got a string"},
        });
    expect_refusal_starting(lab, R"({"updateJoint":{"index":0,"breakCondition":"F >"}})",
                            "Η συνθήκη «F >» δεν διαβάζεται: ");
    // Index 2 is a pin. The formula is quoted back inside the message, and the reason after the
    // colon is left open.
    expect_refusal_starting(lab, R"({"updateJoint":{"index":2,"motorFormula":"sin("}})",
                            "Ο τύπος «sin(» δεν διαβάζεται: ");
}

TEST(UpdateJoint, GearedSlotStaysStraight) {
    doc::SceneModel s = connected();
    // Joint 4 is "Pin 2", the second joint the gears refer to.
    // UpdateJoint.ChangesOnlyTheFieldsGiven bends a Prismatic slot without gears, so the refusal
    // here comes from the coupling and not from the type.
    s.joints[4].type = JointType::Prismatic; // the box slides; the gears now drive a rack
    Lab lab = lab_of(s);
    expect_refusals(lab, {{R"({"updateJoint":{"index":4,"slotRadius":1}})",
                           "Μια σχισμή με γρανάζια μένει ευθεία."}});
}

TEST(RemoveJoint, TakesItsGearsAndInstrumentsWithIt) {
    doc::SceneModel s = connected();
    doc::MeterModel m;
    m.id = "meter";
    // The meter watches the pin that is about to go, so that it has to go too.
    m.target = "Pin";
    m.quantity = "Force";
    s.meters.push_back(m);
    Lab lab = lab_of(s);
    auto removed = edit(lab, R"({"removeJoint":2})");
    ASSERT_TRUE(removed);
    // Six connections less the pin and the gears that used it leave four. Gears left behind would
    // refer to a joint that no longer exists.
    ASSERT_EQ(removed->scene.joints.size(), 4u);
    for (const auto& j : removed->scene.joints) {
        EXPECT_NE(j.type, JointType::Gear);
        EXPECT_NE(j.id, "Pin");
    }
    EXPECT_TRUE(removed->scene.meters.empty());
    // Index 6 is one past the last. A number sent as text is refused rather than converted.
    expect_refusals(lab,
                    {{R"({"removeJoint":6})", "Δεν υπάρχει τέτοια σύνδεση."},
                     {R"({"removeJoint":"2"})", "removeJoint: expected an integer, got a string"}});
}

TEST(MoveJointEnd, LandsOnWhatLiesThere) {
    Lab lab = lab_of(connected());
    // The spring's second end leaves the box for the wheel.
    auto moved = edit(lab, R"({"moveJointEnd":{"index":0,"end":1,"at":[6.1,3]}})");
    ASSERT_TRUE(moved) << moved.error().message;
    // The point (6.1, 3) is 0.1 m from the wheel's centre and inside its 0.4 m radius, so the
    // wheel is what lies there. The anchor stays at that point and is not drawn to the centre.
    EXPECT_EQ(moved->scene.joints[0].body_b, "Wheel-id");
    EXPECT_EQ(moved->scene.joints[0].anchor_b, (doc::Vector2{6.1f, 3}));

    // Into empty space: a fixed point there.
    auto loose_end = edit(lab, R"({"moveJointEnd":{"index":3,"end":1,"at":[6,8]}})");
    ASSERT_TRUE(loose_end);
    ASSERT_EQ(loose_end->made.size(), 1u);
    // `made` holds ids, so the rope's new end can be compared with it directly.
    EXPECT_EQ(loose_end->scene.joints[3].body_b, loose_end->made[0]);
    runs_cleanly(loose_end->scene, "rope to a new fixed point");

    // Only 0 and 1 name an end. The last case drops the spring's second end on the ball, which
    // already holds its first end, and a connection needs two different bodies.
    expect_refusals(
        lab,
        {
            {R"({"moveJointEnd":{"index":9,"end":0,"at":[0,0]}})", "Δεν υπάρχει τέτοια σύνδεση."},
            {R"({"moveJointEnd":{"index":0,"end":2,"at":[0,0]}})", "Λείπουν τα άκρα."},
            {R"({"moveJointEnd":{"index":0,"end":1,"at":[0,3]}})",
             "Διάλεξε δύο διαφορετικά σώματα."},
        });
}

TEST(MoveJointEnd, PulleyEndStaysOnItsBody) {
    Lab lab = lab_of(fixture());
    auto pulley = edit(lab, R"({"connect":{"type":"pulley","bodyA":"Ball","bodyB":"Box"}})");
    ASSERT_TRUE(pulley);
    // The pulley gets index 0 because the plain fixture has no connections.
    Lab with_pulley = lab_of(pulley->scene);
    auto slid = edit(with_pulley, R"({"moveJointEnd":{"index":0,"end":1,"at":[3.2,3.3]}})");
    ASSERT_TRUE(slid) << slid.error().message;
    // The box covers 2.5 to 3.5 in both directions, so (3.2, 3.3) is still on it and the end may
    // slide there.
    EXPECT_EQ(slid->scene.joints[0].anchor_b, (doc::Vector2{3.2f, 3.3f}));
    const std::string other =
        "Το άκρο της τροχαλίας μετακινείται σε άλλο σημείο του ίδιου σώματος.";
    // The first point lies on the wheel and the second on nothing. Both are refused, so a pulley's
    // end gets no new fixed point in empty space as the rope's end did.
    expect_refusals(with_pulley, {{R"({"moveJointEnd":{"index":0,"end":1,"at":[6,3]}})", other},
                                  {R"({"moveJointEnd":{"index":0,"end":0,"at":[10,10]}})", other}});
}

TEST(LooseAndDrawn, EndsAttachToWhatLiesThere) {
    Lab lab = lab_of(fixture());
    auto loose = edit(lab, R"({"loose":{"type":"spring","from":[0,3.4],"to":[0,6]}})");
    ASSERT_TRUE(loose) << loose.error().message;
    const doc::JointModel& spring = loose->scene.joints.back();
    // The stroke starts 0.4 m above the ball's centre, inside its radius of 0.5 m.
    EXPECT_EQ(spring.body_a, "Ball-id");
    ASSERT_EQ(loose->made.size(), 1u);
    EXPECT_EQ(spring.body_b, loose->made[0]);
    // The end keeps the height where it was put, so the length is 6 - 3.4 = 2.6.
    EXPECT_EQ(spring.rest_length, 2.6f);
    runs_cleanly(loose->scene, "loose spring");

    auto drawn_rope = edit(lab, R"({"drawn":{"from":[0.2,3],"to":[3,3.2]}})");
    ASSERT_TRUE(drawn_rope);
    EXPECT_EQ(drawn_rope->scene.joints.back().type, JointType::Rope);
    EXPECT_EQ(drawn_rope->scene.joints.back().body_b, "Box-id");
    // Both ends of the stroke lie on bodies, so the rope needs no fixed point.
    EXPECT_TRUE(drawn_rope->made.empty());

    // A stroke through empty space is a plank as long as the stroke.
    auto plank = edit(lab, R"({"drawn":{"from":[-5,6],"to":[-2,10]}})");
    ASSERT_TRUE(plank);
    ASSERT_EQ(plank->made.size(), 1u);
    const doc::BodyModel& p = plank->scene.bodies.back();
    // The stroke runs 3 m across and 4 m up, so the plank is sqrt(9 + 16) = 5 m long.
    EXPECT_EQ(p.shape, doc::Shape{(doc::RectangleShape{5, 0.1f})});
    EXPECT_TRUE(plank->scene.joints.empty());

    // In the second case both points lie inside the ball, so both ends would hold the same body.
    // The last stroke is 1 mm long and is refused for its length before it can become anything.
    expect_refusals(lab, {
                             {R"({"loose":{"type":"rope","from":[0,3]}})", "Λείπουν τα άκρα."},
                             {R"({"loose":{"type":"rope","from":[0,3],"to":[0.1,3.1]}})",
                              "Διάλεξε δύο διαφορετικά σώματα."},
                             {R"({"loose":{"type":"gear","from":[0,3],"to":[3,3]}})",
                              "Αυτή η σύνδεση δεν μπαίνει μόνη της."},
                             {R"({"drawn":{"from":[0,3],"to":[0.001,3]}})", "Draw a longer line."},
                         });
}

TEST(Mechanism, EachTypeAndItsName) {
    struct Case {
        const char* word;
        JointType type;
        const char* name;
    };

    // Some words share a type: "wheel" and "slot" are both Slot, and the rotational spring and
    // damper are both TorsionSpring. For those pairs the name is what tells them apart in this
    // test.
    const Case cases[] = {
        {"pin", JointType::Revolute, "Pin"},
        {"motor", JointType::Motor, "Motor"},
        {"wheel", JointType::Slot, "Wheel"},
        {"slot", JointType::Slot, "Slot"},
        {"keyed_slot", JointType::Prismatic, "Keyed Slot"},
        {"linear_motor", JointType::Actuator, "Linear Motor"},
        {"weld", JointType::Weld, "Weld"},
        {"torsion_spring", JointType::TorsionSpring, "Rotational Spring"},
        {"rotational_damper", JointType::TorsionSpring, "Rotational Damper"},
    };
    Lab lab = lab_of(fixture());
    for (const Case& c : cases) {
        for (const char* other : {R"(,"other":2)", ""}) {
            // `other` is a body index here, not a name, and 2 is the box. The speed is sent with
            // every word, so types that have no motor must accept it too.
            const std::string request = std::string(R"({"mechanism":{"type":")") + c.word +
                                        R"(","body":1,"point":[0,3.2],"speed":2)" + other + "}}";
            auto edited = edit(lab, request);
            ASSERT_TRUE(edited) << request << ": " << edited.error().message;
            const doc::JointModel& j = edited->scene.joints.back();
            EXPECT_EQ(j.type, c.type) << request;
            EXPECT_EQ(j.name, c.name) << request;
            EXPECT_EQ(j.body_a, "Ball-id") << request;
            EXPECT_EQ(j.anchor_a, (doc::Vector2{0, 3.2f})) << request;
            // With a second body nothing new is made; without one the edit adds exactly one body,
            // the fixed point.
            EXPECT_EQ(edited->made.size(), *other ? 0u : 1u) << request;
            runs_cleanly(edited->scene, request);
        }
    }
    auto motor = edit(lab, R"({"mechanism":{"type":"motor","body":1,"speed":2}})");
    ASSERT_TRUE(motor);
    EXPECT_EQ(motor->scene.joints.back().motor_speed, 2.0f);
    // No point was given, so the motor sits at the ball's origin.
    EXPECT_EQ(motor->scene.joints.back().anchor_a, (doc::Vector2{0, 3}));

    // The fixture has bodies 0 to 3, so 4 is the first index past the end. Body 0 exists but is
    // static, and the refusal gives its name.
    expect_refusals(lab,
                    {
                        {R"({"mechanism":{"type":"hinge","body":1}})", "Unknown mechanism hinge"},
                        {R"({"mechanism":{"type":"pin","body":4}})", "No such body."},
                        {R"({"mechanism":{"type":"pin","body":1,"other":-1}})", "No such body."},
                        {R"({"mechanism":{"type":"pin","body":0}})",
                         "Ground is fixed: a mechanism holds a moving body."},
                    });
}

// Bodies 1 and 2 are the ball and the box, each pinned to the ground, and the edit finds those
// pins by itself. The scene already has gears on the same two pins, which does not prevent another
// coupling.
TEST(Gears, CoupleTheBodiesPins) {
    Lab lab = lab_of(connected());
    auto geared = edit(lab, R"({"gears":{"bodyA":1,"bodyB":2,"kind":"belt"}})");
    ASSERT_TRUE(geared) << geared.error().message;
    const doc::JointModel& g = geared->scene.joints.back();
    EXPECT_EQ(g.type, JointType::Gear);
    EXPECT_EQ(g.name, "Belt");
    EXPECT_EQ(g.gear_joint_a, "Pin");
    EXPECT_EQ(g.gear_joint_b, "Pin 2");
    // The ball's own radius is used as its gear radius. The box has none, so its area of 1 m² is
    // turned into a disc: 1 / sqrt(pi), about 0.564.
    EXPECT_EQ(g.gear_radius_a, 0.5f);
    EXPECT_NEAR(*g.gear_radius_b, 1 / std::sqrt(3.14159265), 1e-4); // the box's equal-area disc
    runs_cleanly(geared->scene, "belt");

    // The wheel, body 3, has a slot and a rope but no pin, so there is nothing for the gears to
    // couple.
    expect_refusals(
        lab, {
                 {R"({"gears":{"bodyA":1,"bodyB":3}})", "Αυτή η σύνδεση δεν μπαίνει μόνη της."},
                 {R"({"gears":{"bodyA":1,"bodyB":1}})", "Διάλεξε δύο διαφορετικά σώματα."},
                 {R"({"gears":{"bodyA":1,"bodyB":9}})", "Δεν υπάρχει τέτοιο σώμα."},
             });
}

TEST(JoinAndSplit, TouchingBodiesBecomeOneAndComeApartAgain) {
    doc::SceneModel s = fixture();
    // The box's left side is now at 1 - 0.5 = 0.5, exactly where the ball's edge is.
    s.bodies[2].transform.position = {1, 3}; // the box now touches the ball's right side
    // Different densities make the mass check meaningful: if the joined body used the ball's
    // density for both shapes, the total would change.
    s.bodies[2].material.density = 2;
    doc::BodyPoint point;
    point.id = "point";
    point.name = "P";
    point.body = "Box-id";
    // In world terms this is (1.5, 3), the same place as the rope's anchor below, so both must
    // follow the box's shape through the join and the split.
    point.local = {0.5f, 0};
    s.points.push_back(point);
    doc::JointModel rope;
    rope.id = "rope";
    rope.name = "Rope";
    rope.type = JointType::Rope;
    rope.body_a = "Box-id";
    rope.body_b = "Ground-id";
    rope.anchor_a = {1.5f, 3};
    rope.anchor_b = {1.5f, 0};
    s.joints.push_back(rope);
    doc::MeterModel meter;
    meter.id = "meter";
    meter.target = "Box-id";
    meter.quantity = "Speed";
    s.meters.push_back(meter);
    // One pair is with a body outside the join and one with the ball, because joining has to treat
    // them differently.
    for (const char* other : {"Ground-id", "Ball-id"}) {
        doc::ContactPair pair;
        pair.body_a = "Box-id";
        pair.body_b = other;
        s.contact_pairs.push_back(pair);
    }
    Lab lab = lab_of(s);
    const double mass = mass_of(s.bodies[1]) + mass_of(s.bodies[2]);

    auto joined = edit(lab, R"({"join":1})");
    ASSERT_TRUE(joined) << joined.error().message;
    ASSERT_EQ(joined->scene.bodies.size(), 3u);
    // The body named in the request keeps its index and its id, and the box becomes a part of it.
    const doc::BodyModel& one = joined->scene.bodies[1];
    ASSERT_TRUE(one.parts);
    EXPECT_EQ(one.parts->size(), 2u);
    EXPECT_NEAR(mass_of(one), mass, 1e-4);
    EXPECT_EQ(joined->scene.joints[0].body_a, "Ball-id");
    EXPECT_EQ(joined->scene.points[0].body, "Ball-id");
    // The point does not move in the world, but it is now measured from the ball's origin at x =
    // 0: 1 + 0.5 = 1.5.
    EXPECT_NEAR(joined->scene.points[0].local.x, 1.5, 1e-5);
    EXPECT_EQ(joined->scene.meters[0].target, "Ball-id");
    ASSERT_EQ(joined->scene.contact_pairs.size(), 1u); // the pair of the ball with itself goes
    EXPECT_EQ(joined->scene.contact_pairs[0].body_a, "Ball-id");
    EXPECT_EQ(joined->scene.contact_pairs[0].body_b, "Ground-id");
    runs_cleanly(joined->scene, "joined");

    // Splitting needs the joined document installed, since `lab` still holds the two separate
    // bodies.
    Lab joined_lab = lab_of(joined->scene);
    auto split = edit(joined_lab, R"({"split":1})");
    ASSERT_TRUE(split) << split.error().message;
    ASSERT_EQ(split->scene.bodies.size(), 4u);
    // One part stays in the original body, so splitting two parts makes just one new body.
    ASSERT_EQ(split->made.size(), 1u);
    const doc::BodyModel& piece = split->scene.bodies.back();
    EXPECT_EQ(piece.name, "Ball 2");
    EXPECT_NEAR(piece.transform.position.x, 1, 1e-5);
    EXPECT_NEAR(mass_of(split->scene.bodies[1]) + mass_of(piece), mass, 1e-4);
    // The rope's anchor lies on the box's piece, and so does the point.
    EXPECT_EQ(split->scene.joints[0].body_a, piece.id);
    // Here the references move to the new piece, because they lie on its shape and not on the
    // ball. The point's local place returns to 0.5, measured from the box's centre again.
    EXPECT_EQ(split->scene.points[0].body, piece.id);
    EXPECT_NEAR(split->scene.points[0].local.x, 0.5, 1e-5);

    // These run on the scene from before the join. Body 0 is static, body 3 is the wheel far from
    // the others, 4 is past the end, and body 1 is still a plain ball with nothing to split.
    expect_refusals(lab, {
                             {R"({"join":0})", "Ενώνεται μόνο σώμα που κινείται."},
                             {R"({"join":3})", "Κανένα σώμα που κινείται δεν ακουμπά αυτό."},
                             {R"({"join":4})", "Δεν υπάρχει τέτοιο σώμα."},
                             {R"({"split":1})", "Το σώμα είναι ήδη ένα σχήμα."},
                             {R"({"split":-1})", "Δεν υπάρχει τέτοιο σώμα."},
                         });
}

// The quantity or property is not part of the request; the edit picks it from the type of the
// connection: tension for a rope, stiffness for a spring.
TEST(JointInstruments, MeterControlAndMeasuringAxesSuitTheConnection) {
    Lab lab = lab_of(connected());
    auto meter = edit(lab, R"({"addJointMeter":3})");
    ASSERT_TRUE(meter);
    ASSERT_EQ(meter->scene.meters.size(), 1u);
    EXPECT_EQ(meter->scene.meters[0].target, "Rope");
    EXPECT_EQ(meter->scene.meters[0].quantity, "Tension");

    auto control = edit(lab, R"({"addJointControl":0})");
    ASSERT_TRUE(control);
    ASSERT_EQ(control->scene.controls.size(), 1u);
    const doc::ControlModel& c = control->scene.controls[0];
    EXPECT_EQ(c.target, "Spring");
    EXPECT_EQ(c.property, doc::ControlProperty::Stiffness);
    EXPECT_EQ(c.minimum, 0);
    EXPECT_EQ(c.maximum, 150); // three times the spring's 50 N/m

    auto axes = edit(lab, R"({"measureAlong":3})");
    ASSERT_TRUE(axes);
    ASSERT_TRUE(axes->scene.view_settings.measuring_axes);
    // The axes start at the rope's first end and point along it to the second.
    EXPECT_EQ(axes->scene.view_settings.measuring_axes->origin, (doc::Vector2{6, 3}));
    // From (6, 3) to (6, 0) the direction is straight down, hence minus a quarter turn.
    EXPECT_NEAR(axes->scene.view_settings.measuring_axes->angle, -3.14159265 / 2, 1e-6);

    // Joint 2 is a plain pin, which has no value a slider could change.
    expect_refusals(
        lab, {
                 {R"({"addJointControl":2})", "Δεν υπάρχει τιμή για ολισθητή σε αυτή τη σύνδεση."},
                 {R"({"addJointMeter":6})", "Δεν υπάρχει τέτοια σύνδεση."},
                 {R"({"addJointControl":6})", "Δεν υπάρχει τέτοια σύνδεση."},
                 {R"({"measureAlong":-1})", "Δεν υπάρχει τέτοια σύνδεση."},
             });
}

} // namespace
} // namespace vt::editing
