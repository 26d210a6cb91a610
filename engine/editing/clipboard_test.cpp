/*
 * Checks copying and pasting on one small scene of three bodies, five connections, two forces and
 * a point. Copying is called directly and its text read back as a `Clipboard`. Pasting goes
 * through `apply_edit` on a `Lab`, as a full JSON request, and the resulting scene is examined by
 * position, since pasted records follow the existing ones. The failing requests are compared with
 * the exact messages.
 */
#include "editing/clipboard.h"

#include "core/world_testing.h"
#include "document/json_codec.h"
#include "editing/edit_request.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <set>

namespace vt::editing {
namespace {

using world_testing::ball;
using world_testing::body;
using world_testing::ground;
using world_testing::joint;

// A ball on a spring to a box, both pinned to each other with their pins geared, the ball also
// on a rope to the ground; a force on the ball and a point on the box.
doc::SceneModel fixture() {
    // The helpers use the given text as both id and name, which is why later checks can compare
    // ids with "Box" or "Ball".
    doc::SceneModel s = world_testing::scene(
        {ground("Ground"), ball("Ball", 1, 2), body("Box", doc::RectangleShape{1, 0.5f}, 3, 2)},
        {joint("S", doc::JointType::Spring, "Ball", "Box", {1, 2}, {3, 2}),
         joint("R", doc::JointType::Rope, "Ground", "Ball", {1, 0}, {1, 2}),
         joint("P1", doc::JointType::Revolute, "Ball", "Box", {2, 2}, {2, 2}),
         joint("P2", doc::JointType::Revolute, "Box", "Ball", {2, 2}, {2, 2}),
         joint("G", doc::JointType::Gear, "Ball", "Box", {2, 2}, {2, 2})});
    // Index 4 is the gear, so the order of the list above matters. The couplings are ids of the
    // two pins.
    s.joints[4].gear_joint_a = "P1";
    s.joints[4].gear_joint_b = "P2";
    // The first text is the id and the second the name. The id "F2" of the next force therefore
    // does not clash with the name "F2" that a pasted "F" receives.
    s.forces.push_back({"F1", "F", "Ball", {1, 2.1f}, "10", "0", "", false});
    s.forces.push_back({"F2", "Fg", "Ground", {0, 0}, "1", "0", "", false});
    s.points.push_back({"K1", "Κ", "Box", {0.2f, 0}, false});
    return s;
}

TEST(Clipboard, CopyTakesTheChosenBodiesAndWhatHangsOnThem) {
    const doc::SceneModel scene = fixture();
    // Index 2 is repeated, while -1 and 99 name no body; they are skipped without failing the
    // copy.
    Result<std::string> text = copy_bodies(scene, R"({"bodies":[2,1,2,-1,99]})");
    ASSERT_TRUE(text) << text.error().message;
    Result<Clipboard> clip = doc::read_record_text<Clipboard>(*text);
    ASSERT_TRUE(clip) << clip.error().message;
    ASSERT_EQ(clip->bodies.size(), 2u);
    EXPECT_EQ(clip->bodies[0].id, "Box"); // in the order chosen, each once
    EXPECT_EQ(clip->bodies[1].id, "Ball");
    EXPECT_EQ(clip->joints.size(), 5u); // the rope too: it is attached to the ball
    // Only the force on the ball is taken; the one on the ground stays, as the ground was not
    // chosen.
    ASSERT_EQ(clip->forces.size(), 1u);
    EXPECT_EQ(clip->forces[0].id, "F1");
    ASSERT_EQ(clip->points.size(), 1u);
    EXPECT_EQ(clip->points[0].id, "K1");

    // The first two requests cannot be read at all; the last two read well but choose no body,
    // hence the different message.
    const struct {
        const char* request;
        const char* message;
    } refusals[] = {
        {"{", "Δεν διαβάστηκε."},
        {R"({"bodies":"all"})", "Δεν διαβάστηκε."},
        {R"({"bodies":[-1,99]})", "Δεν επιλέχθηκε σώμα."},
        {R"({"bodies":[]})", "Δεν επιλέχθηκε σώμα."},
    };

    for (const auto& r : refusals) {
        Result<std::string> refused = copy_bodies(scene, r.request);
        ASSERT_FALSE(refused) << r.request;
        EXPECT_EQ(refused.error().message, r.message) << r.request;
    }
}

TEST(Clipboard, PasteMakesNewBodiesWithTheirConnectionsForcesAndPoints) {
    Lab lab(fixture());
    ASSERT_TRUE(lab.install(fixture()));
    Result<std::string> text = copy_bodies(lab.scene(), R"({"bodies":[1,2]})");
    ASSERT_TRUE(text);

    rapidjson::Document request;
    // The request is built as a document rather than written by hand because the clipboard is
    // itself JSON: the writer escapes its quotes so that it travels as one string.
    request.SetObject();
    rapidjson::Value paste(rapidjson::kObjectType);
    paste.AddMember("clipboard", rapidjson::Value(text->c_str(), request.GetAllocator()),
                    request.GetAllocator());
    rapidjson::Value at(rapidjson::kArrayType);
    at.PushBack(0, request.GetAllocator()).PushBack(5, request.GetAllocator());
    // Adding a member moves the value out of its variable, so `at` must be complete and inside
    // `paste` before `paste` goes into the request.
    paste.AddMember("at", at, request.GetAllocator());
    request.AddMember("paste", paste, request.GetAllocator());
    rapidjson::StringBuffer written;
    rapidjson::Writer<rapidjson::StringBuffer> writer(written);
    request.Accept(writer);
    Result<EditOutcome> outcome = apply_edit(written.GetString(), lab);
    ASSERT_TRUE(outcome) << outcome.error().message;
    const doc::SceneModel& s = outcome->scene;

    ASSERT_EQ(s.bodies.size(), 5u);
    // The scene had three bodies, so the copies sit at 3 and 4, in the order of the copied
    // indices: ball, then box.
    const doc::BodyModel& ball = s.bodies[3];
    const doc::BodyModel& box = s.bodies[4];
    EXPECT_EQ(ball.name, "Ball 2");
    EXPECT_EQ(box.name, "Box 2");
    // Their centre (2, 2) goes to (0, 5).
    EXPECT_EQ(ball.transform.position, (doc::Vector2{-1, 5}));
    EXPECT_EQ(box.transform.position, (doc::Vector2{1, 5}));
    EXPECT_EQ(outcome->made, (std::vector<doc::UniqueID>{ball.id, box.id}));

    // The rope's ground stayed behind, and the rope with it.
    ASSERT_EQ(s.joints.size(), 9u);
    // The five originals come first. The spring, both pins and the gear follow at 5 to 8 in their
    // old order, with no gap where the rope was.
    const doc::JointModel& spring = s.joints[5];
    EXPECT_EQ(spring.name, "S 2");
    EXPECT_EQ(spring.body_a, ball.id);
    EXPECT_EQ(spring.body_b, box.id);
    EXPECT_EQ(spring.anchor_b, (doc::Vector2{1, 5}));
    const doc::JointModel& gear = s.joints[8];
    EXPECT_EQ(gear.type, doc::JointType::Gear);
    // The gear must couple the pasted pins. Had it kept the old ids, it would still refer to the
    // pins of the original bodies.
    EXPECT_EQ(gear.gear_joint_a, s.joints[6].id);
    EXPECT_EQ(gear.gear_joint_b, s.joints[7].id);

    ASSERT_EQ(s.forces.size(), 3u);
    EXPECT_EQ(s.forces[2].name, "F2");
    EXPECT_EQ(s.forces[2].body, ball.id);
    // The point of application moves by the same (-2, 3) as the bodies: (1, 2.1) becomes (-1,
    // 5.1).
    EXPECT_EQ(s.forces[2].point, (doc::Vector2{-1, 5.1f}));
    ASSERT_EQ(s.points.size(), 2u);
    // One letter, so the number follows without a space, even though the Greek letter takes two
    // bytes.
    EXPECT_EQ(s.points[1].name, "Κ2");
    EXPECT_EQ(s.points[1].body, box.id);

    // A single set for all four kinds, so an id shared between, say, a body and a force would also
    // fail.
    std::set<doc::UniqueID> ids;
    for (const auto& b : s.bodies) {
        EXPECT_TRUE(ids.insert(b.id).second) << b.id;
    }
    for (const auto& j : s.joints) {
        EXPECT_TRUE(ids.insert(j.id).second) << j.id;
    }
    for (const auto& f : s.forces) {
        EXPECT_TRUE(ids.insert(f.id).second) << f.id;
    }
    for (const auto& p : s.points) {
        EXPECT_TRUE(ids.insert(p.id).second) << p.id;
    }
    ASSERT_TRUE(lab.install(s)); // the pasted scene builds
}

TEST(Clipboard, PasteWithoutBodiesIsRefused) {
    Lab lab(fixture());
    ASSERT_TRUE(lab.install(fixture()));
    // In turn: no clipboard, an empty one, JSON that is cut off, and a well-formed clipboard with
    // no bodies. The last is escaped twice over, as JSON text inside a JSON string.
    for (
        const char* request :
        {R"({"paste":{}})", R"({"paste":{"clipboard":""}})", R"({"paste":{"clipboard":"{"}})",
         R"({"paste":{"clipboard":"{\"bodies\":[],\"forces\":[],\"joints\":[],\"points\":[]}"}})"}) {
        Result<EditOutcome> outcome = apply_edit(request, lab);
        ASSERT_FALSE(outcome) << request;
        EXPECT_EQ(outcome.error().message, "Δεν υπάρχει κάτι για επικόλληση.") << request;
    }
}

} // namespace
} // namespace vt::editing
