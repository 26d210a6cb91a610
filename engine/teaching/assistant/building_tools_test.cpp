/*
 * Checks the scene-building tools from the outside: a JSON call goes in through call_assistant,
 * and the answer text, the flags on the reply and the scene held by the Lab are read back. Every
 * test begins with a Lab from workbench(), so the expected positions, counts and lengths follow
 * from its floor, box and ball. Tests of accepted calls look at the changed scene and at whether
 * the run restarted or was kept. Tests of refused calls write the whole scene out as text before
 * and after and require the two to be equal. Two tables of cases share this pattern, and the later
 * tests each follow one behaviour through several calls.
 */
#include "base/number_text.h"
#include "document/json_codec.h"
#include "teaching/assistant/assistant_tools.h"
#include "teaching/hidden_run_testing.h"

#include <gtest/gtest.h>

namespace vt::teaching {
namespace {

// A floor, a moving box on it and a ball above it.
Lab workbench() {
    // The EXPECT macros are used in this helper because the ASSERT ones return without a value,
    // which does not compile in a function that returns a Lab.
    Lab lab(doc::SceneModel{});
    EXPECT_TRUE(lab.install(doc::SceneModel{}).ok());
    auto made = call_assistant(lab, R"({"tool":"add_bodies","arguments":{"bodies":[
            {"name":"Floor","shape":"ground"},
            {"name":"Box","shape":"box","on":"Floor","at_x":2,"mass":2},
            {"name":"Ball","shape":"ball","x":-2,"y":3,"radius":0.2}]}})");
    // The streamed message is evaluated only when the check fails, so error() is not touched on a
    // successful result.
    EXPECT_TRUE(made.ok()) << made.error().message;
    return lab;
}

// Finds the first body with this name, or gives nullptr. The pointer leads into the scene the lab
// holds, so look the body up again after a call that edits the scene instead of keeping the old
// pointer.
const doc::BodyModel* body(const Lab& lab, std::string_view name) {
    for (const doc::BodyModel& b : lab.scene().bodies) {
        if (b.name == name) {
            return &b;
        }
    }
    return nullptr;
}

// A text shorter than n comes back whole, since substr clips the count and position 0 is always
// valid. A too short answer therefore fails the comparison instead of throwing. With n = 0 the
// result is empty, so an empty expectation matches every text.
std::string prefix(const std::string& text, std::size_t n) {
    return text.substr(0, n);
}

// Runs each call on a lab whose run is already under way, then requires three things: the start of
// the answer, the change in the scene, and a clock that is back at zero.
TEST(BuildingTools, EachToolChangesTheSceneAndStartsItAnew) {
    struct Case {
        const char* call;
        std::string text; // a prefix of the answer
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // what they need comes in through the Lab.
        bool (*holds)(const Lab&);
    };

    const Case cases[] = {
        {R"({"tool":"new_scene","arguments":{"title":"Moon","gravity":1.62,"school":true}})",
         "A new, empty scene \"Moon\" with g = 1.62 m/s², run as school physics",
         [](const Lab& l) {
             // Gravity is given as a positive strength and stored as a downward y component: 1.62
             // becomes -1.62, so adding 1.62 must give nearly 0.
             return l.scene().bodies.empty() && l.scene().metadata.title == "Moon" &&
                    std::abs(l.scene().world_settings.gravity.y + 1.62f) < 1e-6f &&
                    l.scene().world_settings.school_physics == true;
         }},
        {R"({"tool":"new_scene"})", "A new, empty scene with g = 9.81 m/s².",
         [](const Lab& l) {
             return l.scene().metadata.title == "New Scene";
         }},
        {R"({"tool":"update_body","arguments":{"name":"Ball","vx":3,"x":-1}})", "Updated Ball.",
         [](const Lab& l) {
             // Only vx and x are in the call, so y must still be the 3 that workbench() gave the
             // ball.
             const doc::BodyModel* b = body(l, "Ball");
             return b->velocity.x == 3 && b->transform.position.x == -1 &&
                    b->transform.position.y == 3;
         }},
        {R"({"tool":"remove_body","arguments":{"name":"Box"}})", "Removed Box and its connections.",
         [](const Lab& l) {
             return l.scene().bodies.size() == 2 && !body(l, "Box");
         }},
        {R"({"tool":"connect","arguments":{"type":"String","body_a":"Ball","point_b":[-2,5]}})",
         "Connected: Rope between Ball and a fixed point at (-2.00, 5.00), 2.00 m long.",
         [](const Lab& l) {
             // "String" is taken as a rope, whatever its capital letter. The length in the answer
             // is measured from the ball's centre: (-2, 3) to (-2, 5) is 2.00 m.
             return l.scene().joints.size() == 1;
         }},
        {R"({"tool":"set_contact","arguments":{"body_a":"Box","body_b":"Floor","friction":0.3}})",
         "Contact between Box and Floor set: μk = 0.300.",
         [](const Lab& l) {
             // If the pair had no friction of its own, value_or(0) would give 0, which is 0.3 away
             // from the expected value, so a missing value fails too.
             return l.scene().contact_pairs.size() == 1 &&
                    std::abs(l.scene().contact_pairs[0].friction.value_or(0) - 0.3f) < 1e-6f;
         }},
        {R"({"tool":"set_world","arguments":{"gravity_x":1,"stop_when":" Ball.y < 0 "}})",
         "Gravity (1.00, -9.81) m/s²; universal gravitation off; the run stops when Ball.y < 0; "
         "conserve energy on; accurate mode off; school physics off.",
         [](const Lab& l) {
             // The spaces around the condition are trimmed before it is stored. Only gravity_x was
             // given, so the answer still shows -9.81 for the y part.
             return l.scene().world_settings.stop_condition == "Ball.y < 0" &&
                    l.scene().world_settings.gravity.x == 1;
         }},
        {R"({"tool":"add_force","arguments":{"body":"Box","magnitude":"2*t","angle":90,
            "from":1,"until":2}})",
         "Added the force F1 on Box",
         [](const Lab& l) {
             // An angle of 90 degrees puts the force into the y formula. The time limits become
             // part of that formula, which must begin with the test for t >= 1; find() == 0 checks
             // that it stands at the very start.
             return l.scene().forces.size() == 1 && l.scene().forces[0].y.find("if(t >= 1") == 0;
         }},
        {R"({"tool":"cut_bodies","arguments":{"from":[2,-1],"to":[2,3]}})",
         "Cut into 4 pieces: Floor, Box, ",
         [](const Lab& l) {
             // The line x = 2 passes through the floor and the box but misses the ball at x = -2.
             // Two bodies become four pieces, and with the ball that makes 5.
             return l.scene().bodies.size() == 5;
         }},
        {R"({"tool":"combine_bodies","arguments":{"operation":"Union","bodies":["Floor","Box"]}})",
         "Combined Floor, Box by union into Floor.",
         [](const Lab& l) {
             // The union takes the place of both bodies under the first one's name, so Floor and
             // Ball are left.
             return l.scene().bodies.size() == 2;
         }},
        {R"({"tool":"connect","arguments":{"type":"chain","body_a":"Ball","point_b":[-2,5]}})",
         "Connected: a chain of 8 links (2.00 m long, ",
         [](const Lab& l) {
             // Eight links need 7 joints between neighbours and one more at each end, 9 in all.
             // Over 2.00 m that is 0.25 m for each link.
             return l.scene().joints.size() == 9;
         }},
        {R"({"tool":"mirror_bodies","arguments":{"bodies":["Ball"],"a":[0,0],"b":[0,1]}})",
         "Mirrored across the line through (0, 0) and (0, 1.00): Ball.",
         [](const Lab& l) {
             // The line through (0, 0) and (0, 1) is the y axis, so x = -2 turns into 2.
             return std::abs(body(l, "Ball")->transform.position.x - 2) < 1e-4f;
         }},
        {R"({"tool":"mirror_bodies","arguments":{"bodies":["Ball"],"axis":"vertical"}})",
         "Mirrored across the line through (-2.00,",
         [](const Lab& l) {
             // With an axis instead of two points, the mirror line runs through the body itself,
             // here at x = -2, so the ball's centre stays where it was.
             return std::abs(body(l, "Ball")->transform.position.x + 2) < 1e-4f;
         }},
        {R"({"tool":"add_mechanism","arguments":{"type":"motor","body":"Ball","speed":2,
            "name":"Drive"}})",
         "Added the mechanism Drive on Ball.",
         [](const Lab& l) {
             return l.scene().joints.size() == 1;
         }},
    };
    for (const Case& c : cases) {
        // All cases fail at the same source lines, so the trace adds the call to the failure
        // message to show which one it was.
        SCOPED_TRACE(c.call);
        Lab lab = workbench();
        lab.step(10);
        // The run must have left zero before the call. Otherwise the check for a restart at the
        // end of the loop would hold even if the tool had not restarted anything.
        ASSERT_GT(lab.shown_snapshot()->timestamp, 0);
        auto reply = call_assistant(lab, c.call);
        ASSERT_TRUE(reply.ok()) << reply.error().message;
        EXPECT_EQ(prefix(reply->text, c.text.size()), c.text);
        EXPECT_TRUE(reply->changed);
        EXPECT_FALSE(reply->kept);
        EXPECT_TRUE(c.holds(lab));
        // After the call there may be no snapshot yet, or one at time 0. Both count as a fresh
        // start, so the pointer is tested before it is read.
        const PhysicsSnapshot* shown = lab.shown_snapshot();
        EXPECT_TRUE(!shown || shown->timestamp == 0) << "the run starts anew";
    }
}

// Checks how shapes and positions are worked out from the arguments, and that a list of bodies is
// taken as a whole or not at all.
TEST(BuildingTools, AddBodiesBuildsInOrderOrAddsNothing) {
    Lab lab = workbench();
    const doc::BodyModel* box = body(lab, "Box");
    const doc::BodyModel* ball = body(lab, "Ball");
    ASSERT_TRUE(box && ball);
    EXPECT_TRUE(std::holds_alternative<doc::CircleShape>(ball->shape)) << "\"ball\" is a circle";
    // The call gives the box no y. Its height comes from "on":"Floor", which places its centre
    // half its own height above the floor's top, at 0.5.
    EXPECT_NEAR(box->transform.position.y, 0.5, 1e-4) << "the box stands on the floor's top";

    // The list puts a valid body before the bad one on purpose: a tool that added bodies straight
    // to the lab's scene would leave "Fine" behind, and the written record would differ.
    const std::string before = doc::write_record(lab.scene());
    auto refused = call_assistant(lab, R"({"tool":"add_bodies","arguments":{"bodies":[
        {"name":"Fine","shape":"circle"},{"name":"Odd","shape":"cube"}]}})");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "Unknown shape 'cube': use circle, box, ground or slope.");
    EXPECT_EQ(doc::write_record(lab.scene()), before) << "not even the valid body is added";
}

TEST(BuildingTools, RefusalsLeaveTheSceneAsItWas) {
    struct Case {
        const char* call;
        std::string message; // a prefix of the message
    };

    // Messages name an argument by its camelCase key, so a missing body_a is reported as 'bodyA',
    // and a value inside a list by its path, as in 'bodies.0.x'. An empty expectation accepts any
    // wording. The chain case sits just over its limit: from y = 3 to 53.25 is 50.25 m, which at
    // 0.25 m a link makes 201 links against the 200 allowed.
    const Case cases[] = {
        {R"({"tool":"add_bodies"})", "Missing argument 'bodies'."},
        {R"({"tool":"add_bodies","arguments":{"bodies":{}}})", "Wrong type for 'bodies'."},
        {R"({"tool":"add_bodies","arguments":{"bodies":[{"name":"Box"}]}})",
         "A body named 'Box' already exists."},
        {R"({"tool":"add_bodies","arguments":{"bodies":[{"name":"P","x":"left"}]}})",
         "Wrong type for 'bodies.0.x'."},
        {R"({"tool":"update_body","arguments":{"name":"Ball","vy":[1]}})", "Wrong type for 'vy'."},
        {R"({"tool":"update_body","arguments":{"name":"Ghost","x":1}})",
         "There is no body named 'Ghost'."},
        {R"({"tool":"update_body","arguments":{"name":"Ball","mass":-1}})",
         "A mass must be positive."},
        {R"({"tool":"remove_body","arguments":{}})", "Missing argument 'name'."},
        {R"({"tool":"connect","arguments":{"type":"glue","body_a":"Ball"}})",
         "Unknown connection 'glue': use spring, rope, rod, pin, damper or pulley."},
        {R"({"tool":"connect","arguments":{"type":"spring"}})", "Missing argument 'bodyA'."},
        {R"({"tool":"connect","arguments":{"type":"spring","body_a":"Ball","body_b":"Ball"}})",
         "A connection needs two different bodies."},
        {R"({"tool":"connect","arguments":{"type":"rope","body_a":"Ball"}})",
         "Give body_b, or point_b for a fixed point."},
        {R"({"tool":"connect","arguments":{"type":"rope","body_a":"Ball","point_b":[-2,3]}})",
         "The two ends are at the same point: give a length, or other points."},
        {R"({"tool":"connect","arguments":{"type":"spring","body_a":"Ball","body_b":"Box",
            "stiffness":0}})",
         "stiffness must be positive."},
        {R"({"tool":"connect","arguments":{"type":"pulley","body_a":"Ball","point_b":[0,5]}})",
         "A pulley joins two bodies: give body_b."},
        {R"({"tool":"connect","arguments":{"type":"chain","body_a":"Ball","point_b":[-2,53.25]}})",
         "At most 200 links: make them longer."},
        {R"({"tool":"connect","arguments":{"type":"chain","body_a":"Ball","body_b":"Box",
            "length":1}})",
         "A chain cannot be shorter than the distance between its ends."},
        {R"({"tool":"connect","arguments":{"type":"rod","body_a":"Ball","body_b":"Box",
            "break_when":"F >"}})",
         "break_when cannot be read: "},
        {R"({"tool":"set_contact","arguments":{"body_a":"Box","body_b":"Ghost"}})",
         "There is no body named 'Ghost'."},
        {R"({"tool":"set_world","arguments":{"stop_when":"Ghost.y < 0"}})",
         "stop_when cannot be read: "},
        {R"({"tool":"set_world","arguments":{"accurate":"yes"}})", "Wrong type for 'accurate'."},
        {R"({"tool":"add_force","arguments":{"body":"Floor","fx":1}})",
         "Floor is fixed; a force acts only on a moving body."},
        {R"({"tool":"add_force","arguments":{"body":"Box","magnitude":1,"fx":1}})",
         "Give magnitude and angle, or fx and fy, not both."},
        {R"({"tool":"add_force","arguments":{"body":"Box","angle":30}})",
         "Give magnitude (and angle), or fx and fy."},
        {R"({"tool":"add_force","arguments":{"body":"Box","fx":"3*"}})",
         "The formula '3*' cannot be read: "},
        {R"({"tool":"remove_force","arguments":{"name":"F9"}})", "There is no force named 'F9'."},
        {R"({"tool":"cut_bodies","arguments":{"from":[0,10],"to":[1,10]}})", ""},
        {R"({"tool":"cut_bodies","arguments":{"from":[0,10,3],"to":[1,10]}})",
         "Wrong type for 'from'."},
        {R"({"tool":"combine_bodies","arguments":{"operation":"merge","bodies":["Box","Ball"]}})",
         "Unknown operation 'merge': use union, difference or intersection."},
        {R"({"tool":"combine_bodies","arguments":{"operation":"intersection",
            "bodies":["Box","Ball"]}})",
         ""},
        {R"({"tool":"mirror_bodies","arguments":{"bodies":["Ball"]}})", "Give a and b"},
        {R"({"tool":"add_mechanism","arguments":{"type":"spring","body":"Ball"}})",
         "Unknown mechanism 'spring'; use motor, slot, keyed_slot, linear_motor, wheel, weld, "
         "torsion_spring, rotational_damper, length_actuator, gears or belt. Springs, ropes, "
         "rods, pins, dampers and pulleys use connect."},
        {R"({"tool":"add_mechanism","arguments":{"type":"motor","body":"Floor"}})",
         "Floor is fixed; the mechanism holds a moving body."},
        {R"({"tool":"add_mechanism","arguments":{"type":"weld","body":"Ball","other":"Ball"}})",
         "body and other must be different bodies."},
        {R"({"tool":"add_mechanism","arguments":{"type":"wheel","body":"Ball"}})",
         "A wheel needs 'other', the body it hangs from (a car's body)."},
        {R"({"tool":"add_mechanism","arguments":{"type":"actuator","body":"Ball"}})",
         "A length actuator needs 'other', or 'point_other' for a fixed end."},
        {R"({"tool":"add_mechanism","arguments":{"type":"gear","body":"Ball"}})",
         "Gears need 'other', the second wheel."},
        {R"({"tool":"add_mechanism","arguments":{"type":"gears","body":"Ball","other":"Floor"}})",
         "Gears need two moving bodies, at least one of them on a pin (it adds pins at their "
         "centres otherwise)."},
        {R"({"tool":"remove_object","arguments":{"name":"Nobody"}})",
         "Nothing is named 'Nobody' (remove_body removes bodies; describe_scene lists the "
         "rest)."},
        {R"({"tool":"set_view","arguments":{"grid_snap":"corners"}})",
         "Unknown grid_snap 'corners'"},
        {R"({"tool":"set_view","arguments":{"view_from":"Ghost"}})",
         "There is no body named 'Ghost'."},
        {R"({"tool":"set_view","arguments":{"body":"Ghost","body_vectors":{"path":true}}})",
         "There is no body named 'Ghost'."},
        {R"({"tool":"set_view","arguments":{"body_vectors":{"path":true}}})",
         "body_vectors needs 'body', the body they are drawn on."},
        {R"({"tool":"set_view","arguments":{"velocity":true,"body":"Ball"}})",
         "Give body_vectors for Ball"},
        {R"({"tool":"set_view","arguments":{"body":"Ball","body_vectors":{"path":1}}})",
         "Wrong type for 'bodyVectors.path'."},
        {R"({"tool":"set_view","arguments":{"body":"Ball","body_vectors":["path"]}})",
         "Wrong type for 'bodyVectors'."},
        {R"({"tool":"set_view","arguments":{"body":"Ball","body_vectors":{"speed":true}}})",
         "body_vectors names none of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Lab lab = workbench();
        // Comparing the written text covers every field that the record holds, so a refused call
        // that changed some unrelated setting would show up as well.
        const std::string before = doc::write_record(lab.scene());
        auto reply = call_assistant(lab, c.call);
        ASSERT_FALSE(reply.ok());
        // Needed for the cases with an empty expected message, since the prefix check below passes
        // for them whatever the error says.
        EXPECT_FALSE(reply.error().message.empty());
        EXPECT_EQ(prefix(reply.error().message, c.message.size()), c.message);
        EXPECT_EQ(doc::write_record(lab.scene()), before);
    }
}

// Follows the kept flag through a run: set_world with only end conditions restarts a scene that
// has not run yet, but leaves a run under way at its present time. A view change also leaves it
// there.
TEST(BuildingTools, StopConditionAloneKeepsARunUnderWay) {
    Lab lab = workbench();
    auto early = call_assistant(lab, R"({"tool":"set_world","arguments":{"stop_when":"t > 5"}})");
    ASSERT_TRUE(early.ok()) << early.error().message;
    EXPECT_FALSE(early->kept) << "before any run the scene starts anew";
    EXPECT_EQ(prefix(early->text, 8), "Gravity ");

    lab.step(30);
    // Taken before the calls, since this exact time must appear in the answer and must still be
    // the shown time afterwards.
    const double t = lab.shown_snapshot()->timestamp;
    ASSERT_GT(t, 0);
    auto later = call_assistant(
        lab, R"({"tool":"set_world","arguments":{"stop_when":"Ball.y < 0","max_duration":9}})");
    ASSERT_TRUE(later.ok()) << later.error().message;
    EXPECT_TRUE(later->kept);
    // The expected text formats t with number_text, so it need not know how much time 30 steps
    // cover.
    EXPECT_EQ(later->text, "The run goes on from t = " + number_text(t) +
                               " s; it stops when Ball.y < 0; it ends at 9.00 s.");
    // Exact equality of doubles is right here: no step is taken between the two readings, so the
    // shown time must be the very same value.
    EXPECT_EQ(lab.shown_snapshot()->timestamp, t);
    EXPECT_EQ(lab.scene().world_settings.stop_condition, "Ball.y < 0");

    auto view = call_assistant(lab, R"({"tool":"set_view","arguments":{"velocity":true,
        "grid_snap":"center","view_from":"Box"}})");
    ASSERT_TRUE(view.ok()) << view.error().message;
    EXPECT_TRUE(view->kept);
    EXPECT_TRUE(lab.scene().view_settings.show_velocity_vectors);
    // The call names the body, but the view stores its id, so the name has to be resolved through
    // the scene.
    EXPECT_EQ(lab.scene().view_settings.reference_body_id, body(lab, "Box")->id);
    EXPECT_EQ(lab.shown_snapshot()->timestamp, t);
}

// Sends two partial sets of drawings to one body and checks that the second is merged into the
// first. The first call uses snake_case keys and the second camelCase, and both must be
// understood.
TEST(BuildingTools, BodyVectorsChangeOnlyTheDrawingsGiven) {
    Lab lab = workbench();
    auto first = call_assistant(lab, R"({"tool":"set_view","arguments":{"body":"Ball",
        "body_vectors":{"velocity":true,"free_body":true}}})");
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_TRUE(first->kept);
    auto second = call_assistant(lab, R"({"tool":"set_view","arguments":{"body":"Ball",
        "bodyVectors":{"velocity":false,"netForce":true}}})");
    ASSERT_TRUE(second.ok()) << second.error().message;
    // The answer says net_force although the call said netForce, and it lists only the drawings
    // given in this call, so free_body is not mentioned.
    EXPECT_EQ(second->text, "View: on Ball velocity off, net_force on.");
    // The drawings are optional on a body, so their presence is asserted before the next line
    // dereferences them.
    ASSERT_TRUE(body(lab, "Ball")->vectors);
    const doc::BodyVectors& v = *body(lab, "Ball")->vectors;
    EXPECT_FALSE(v.velocity);
    EXPECT_TRUE(v.net_force);
    EXPECT_TRUE(v.free_body) << "a drawing not given stays as it was";
    EXPECT_FALSE(body(lab, "Box")->vectors);
}

// A gear joint refers to the pins its two wheels turn on. Big is given a pin beforehand and Small
// is not, which shows that the tool reuses the one and creates the other.
TEST(BuildingTools, GearsPinAWheelThatHasNoAxleAtItsCentre) {
    Lab lab = workbench();
    ASSERT_TRUE(call_assistant(lab, R"({"tool":"add_bodies","arguments":{"bodies":[
        {"name":"Big","shape":"circle","x":0,"y":5,"radius":0.6},
        {"name":"Small","shape":"circle","x":1.5,"y":5.5,"radius":0.3}]}})")
                    .ok());
    ASSERT_TRUE(call_assistant(lab, R"({"tool":"connect","arguments":{"type":"pin",
        "body_a":"Big","point_b":[0,5]}})")
                    .ok());
    auto gears = call_assistant(lab, R"({"tool":"add_mechanism","arguments":{"type":"gears",
        "body":"Big","other":"Small"}})");
    ASSERT_TRUE(gears.ok()) << gears.error().message;
    // Pins are collected in the order of the scene's joints, so Big's, made by the earlier call,
    // comes first and the added one second.
    std::vector<const doc::JointModel*> pins;
    const doc::JointModel* gear = nullptr;
    for (const doc::JointModel& j : lab.scene().joints) {
        if (j.type == doc::JointType::Revolute) {
            pins.push_back(&j);
        } else if (j.type == doc::JointType::Gear) {
            gear = &j;
        }
    }
    // This has to be an ASSERT, because the lines below index pins[0] and pins[1].
    ASSERT_EQ(pins.size(), 2u) << "Big keeps its own pin; only Small gets one";
    EXPECT_EQ(pins[1]->body_a, body(lab, "Small")->id);
    // The new pin sits at Small's centre, (1.5, 5.5), and not at a point between the wheels.
    EXPECT_NEAR(pins[1]->anchor_a.x, 1.5, 1e-4);
    EXPECT_NEAR(pins[1]->anchor_a.y, 5.5, 1e-4);
    ASSERT_NE(gear, nullptr);
    // The gear stores the ids of the pins and not of the bodies, in the order body, then other.
    EXPECT_EQ(gear->gear_joint_a, pins[0]->id);
    EXPECT_EQ(gear->gear_joint_b, pins[1]->id);
}

TEST(BuildingTools, PulleyWheelGoesWhereTheCallPutsIt) {
    Lab lab = workbench();
    auto pulley = call_assistant(lab, R"({"tool":"connect","arguments":{"type":"pulley",
        "body_a":"Ball","body_b":"Box","wheel":[0.5,6],"radius":0.2}})");
    ASSERT_TRUE(pulley.ok()) << pulley.error().message;
    // at(0) throws when the scene has no joint, which fails the test instead of reading past the
    // end of the list.
    const doc::JointModel& j = lab.scene().joints.at(0);
    ASSERT_TRUE(j.pulley_center);
    EXPECT_FLOAT_EQ(j.pulley_center->x, 0.5f);
    EXPECT_FLOAT_EQ(j.pulley_center->y, 6.f);
    // With no stored radius, value_or(0) gives 0 and the comparison with 0.2 fails.
    EXPECT_FLOAT_EQ(j.pulley_radius.value_or(0), 0.2f);
}

// Covers a failure that comes late: the arguments are accepted and the edited copy exists, but
// building its world fails. The lab must then keep the scene, the recorded frames and the running
// world it had.
TEST(BuildingTools, ACopyWhoseWorldCannotBeBuiltLeavesSceneAndRunAsTheyWere) {
    Lab lab = workbench();
    lab.step(20);
    const double t = lab.shown_snapshot()->timestamp;
    const std::size_t frames = lab.recorded_frames();
    const std::string before = doc::write_record(lab.scene());
    // The body record takes so thin a box, but the world cannot make a shape of it.
    auto reply = call_assistant(lab, R"({"tool":"add_bodies","arguments":{"bodies":[
        {"name":"Sliver","shape":"box","x":0,"y":9,"width":1e-7,"height":1}]}})");
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().code, ErrorCode::WorldNotBuilt) << reply.error().message;
    EXPECT_EQ(reply.error().message, "Invalid shape configuration");
    EXPECT_EQ(doc::write_record(lab.scene()), before);
    EXPECT_EQ(lab.recorded_frames(), frames);
    EXPECT_EQ(lab.shown_snapshot()->timestamp, t);
    // Equal times alone could also come from a world that had stopped working, so one more step
    // must move the clock on.
    lab.step(1);
    EXPECT_GT(lab.shown_snapshot()->timestamp, t) << "the old world still runs";
}

TEST(BuildingTools, RemoveObjectFindsOneNamedThing) {
    Lab lab = workbench();
    ASSERT_TRUE(call_assistant(lab, R"({"tool":"add_force","arguments":{"body":"Box",
        "fx":1,"name":"Push"}})")
                    .ok());
    ASSERT_TRUE(call_assistant(lab, R"({"tool":"connect","arguments":{"type":"spring",
        "body_a":"Ball","body_b":"Box"}})")
                    .ok());
    // The call gave the spring no name, so the one it received is read from the scene. It is
    // copied because the joint itself is gone after the removal.
    const std::string spring = lab.scene().joints.at(0).name;
    // The name is put into the JSON text as it is, which works as long as it holds no quote or
    // backslash.
    auto removed =
        call_assistant(lab, R"({"tool":"remove_object","arguments":{"name":")" + spring + R"("}})");
    ASSERT_TRUE(removed.ok()) << removed.error().message;
    EXPECT_EQ(removed->text, "Removed the connection " + spring + ".");
    EXPECT_TRUE(lab.scene().joints.empty());

    // A variable may share its name with the force made above, so "Push" now fits two things.
    // remove_object must refuse and list both kinds instead of picking one.
    ASSERT_TRUE(call_assistant(lab, R"({"tool":"set_variable","arguments":{"name":"Push",
        "value":1}})")
                    .ok());
    auto twice = call_assistant(lab, R"({"tool":"remove_object","arguments":{"name":"Push"}})");
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error().message, "'Push' names 2 things (force, variable); rename one first.");
}

TEST(BuildingTools, ConnectNotesAPullThatIsNotLevel) {
    Lab lab = workbench();
    // The rope starts at (-2, 0.5) instead of the ball's centre, level with the box's centre at
    // (2, 0.5), so no note is expected.
    auto level = call_assistant(lab, R"({"tool":"connect","arguments":{"type":"rope",
        "body_a":"Ball","body_b":"Box","point_a":[-2,0.5]}})");
    ASSERT_TRUE(level.ok()) << level.error().message;
    EXPECT_EQ(level->text.find("Note:"), std::string::npos);

    auto slanted = call_assistant(lab, R"({"tool":"connect","arguments":{"type":"spring",
        "body_a":"Ball","body_b":"Box"}})");
    ASSERT_TRUE(slanted.ok()) << slanted.error().message;
    // Without point_a the spring runs from the ball's centre (-2, 3) to the box's centre (2, 0.5):
    // 4 across and 2.5 down, and atan(2.5 / 4) is 32.0 degrees.
    EXPECT_NE(slanted->text.find("\nNote: it is not level (32.0° from the horizontal)"),
              std::string::npos)
        << slanted->text;
}

} // namespace
} // namespace vt::teaching

namespace vt::teaching {
namespace {

// Compares whole answers here, not prefixes, so an extra or missing sentence fails. The unnamed
// namespace is the same one as above within this source file, which is why workbench() and body()
// can be used.
TEST(BuildingTools, BodyPhysicsSaysOneSentencePerOption) {
    struct Case {
        const char* arguments;
        std::string text;
        bool (*holds)(const doc::BodyModel&);
    };

    // The sentences come in the tool's own order, not that of the arguments: gravity_scale stands
    // before probe in the call, yet the answer speaks of the test body first.
    const Case cases[] = {
        {R"({"body":"Ball","collides_with_moving":false,"sensor":true})",
         "Passes through other moving bodies. Passes through everything.",
         [](const doc::BodyModel& b) {
             return b.collides_with_moving == false && b.is_sensor;
         }},
        {R"({"body":"Ball","air_drag":true,"drag_linear":0.2,"drag_quadratic":0.1})",
         "Air resistance F = −(b + c|v|)v with b = 0.200 N·s/m, c = 0.100 N·s²/m².",
         [](const doc::BodyModel& b) {
             return b.air_drag && std::abs(b.air_drag->linear - 0.2f) < 1e-6f;
         }},
        {R"({"body":"Ball","gravity_scale":0.5,"probe":true})",
         "A test body: it feels fields but makes none. Gravity pulls it 0.500× as hard as other "
         "bodies.",
         [](const doc::BodyModel& b) {
             // 0.5 has an exact float value, so == works here, while 0.2 above needs a tolerance.
             return b.gravity_scale == 0.5f && b.is_probe == true;
         }},
        {R"({"body":"Box","conductor":"Rod","resistance":2})",
         "A conducting rod of R = 2.00 Ω (induction).",
         [](const doc::BodyModel& b) {
             return b.conductor && b.conductor->kind == doc::ConductorKind::Rod &&
                    b.conductor->resistance == 2;
         }},
        {R"({"body":"Box","periodic_force":{"amplitude":3,"frequency":2,"angle":90}})",
         "Periodic force F = 3.00 N · sin(2π · 2.00 Hz · t + 0°) at 90.00°.",
         [](const doc::BodyModel& b) {
             // The angle is given in degrees and stored in radians: 90 becomes about 1.5708. The
             // phase was left out and is reported as 0.
             return b.driving_force && std::abs(b.driving_force->angle - 1.5708f) < 1e-4f;
         }},
        {R"({"body":"Box","impact":"stick","linear_damping":0.1})",
         "Own damping 0.100 1/s (moving), 0 1/s (turning). On impact: it sticks.",
         [](const doc::BodyModel& b) {
             return b.impact.has_value() && b.linear_damping > 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Lab lab = workbench();
        // The table holds only the inner arguments object. The tool name is put in front of it,
        // and the last brace closes the outer object.
        auto reply = call_assistant(lab, std::string(R"({"tool":"set_body_physics","arguments":)") +
                                             c.arguments + "}");
        ASSERT_TRUE(reply.ok()) << reply.error().message;
        EXPECT_EQ(reply->text, c.text);
        // The body to inspect is found by searching for "Ball" with its quotes; everything else
        // counts as the box. A case on a third body would need this choice extended.
        const std::string name =
            std::string_view(c.arguments).find("\"Ball\"") != std::string_view::npos ? "Ball"
                                                                                     : "Box";
        EXPECT_TRUE(c.holds(*body(lab, name)));
    }

    Lab lab = workbench();
    const std::string before = doc::write_record(lab.scene());
    // Naming a body without any option is a success that changes nothing, not an error, so ok() is
    // true while changed is false.
    auto nothing = call_assistant(lab, R"({"tool":"set_body_physics","arguments":{"body":"Box"}})");
    ASSERT_TRUE(nothing.ok());
    EXPECT_EQ(nothing->text, "Nothing to change on Box");
    EXPECT_FALSE(nothing->changed);
    // These calls can share one lab because none of them may change it. The single comparison
    // after the loop covers all four, and the call with no options before them.
    for (const char* call :
         {R"({"tool":"set_body_physics","arguments":{"body":"Box","conductor":"coil"}})",
          R"({"tool":"set_body_physics","arguments":{"body":"Box","impact":"bounce"}})",
          R"({"tool":"set_body_physics","arguments":{"body":"Box","probe":1}})",
          R"({"tool":"set_body_physics","arguments":{"body":"Ghost","probe":true}})"}) {
        SCOPED_TRACE(call);
        EXPECT_FALSE(call_assistant(lab, call).ok());
    }
    EXPECT_EQ(doc::write_record(lab.scene()), before);
}

} // namespace
} // namespace vt::teaching
