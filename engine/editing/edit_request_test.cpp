/*
 * Runs apply_edit on an installed laboratory and checks its outcomes: text that does not read, an
 * edited copy, and a refusal that leaves the laboratory's own document as it was.
 */
#include "editing/edit_request.h"

#include "document/scene_io.h"

#include <gtest/gtest.h>

namespace vt::editing {
namespace {

Lab installed_lab() {
    Lab lab(doc::new_scene(doc::Date{}));
    EXPECT_TRUE(lab.install(doc::new_scene(doc::Date{})));
    return lab;
}

TEST(EditRequest, TextThatIsNotAnObjectIsUnreadable) {
    Lab lab = installed_lab();
    // Two kinds of failure share one code: "{" and the object with a trailing comma do not parse,
    // while [], 3 and "add" parse but are not objects.
    for (std::string_view text : {"", "{", "[]", "3", "\"add\"", "{\"add\":1,}"}) {
        auto edited = apply_edit(text, lab);
        ASSERT_FALSE(edited) << text;
        EXPECT_EQ(edited.error().code, ErrorCode::Unreadable) << text;
        EXPECT_FALSE(edited.error().message.empty()) << text;
    }
}

TEST(EditRequest, EmptyObjectGivesTheSameDocument) {
    Lab lab = installed_lab();
    // The appliers still run but find no key of theirs, so the copy must be written out exactly
    // like the installed scene.
    auto edited = apply_edit("{}", lab);
    ASSERT_TRUE(edited);
    EXPECT_EQ(doc::write_scene(edited->scene), doc::write_scene(lab.scene()));
    EXPECT_TRUE(edited->made.empty());
}

TEST(EditRequest, ABodyOutOfTheWorldsReachIsRefusedInTheScenesOwnUnit) {
    Lab lab = installed_lab();
    auto added = apply_edit(R"({"add":{"name":"Ball","shape":"ball","x":0,"y":1}})", lab);
    ASSERT_TRUE(added) << added.error().message;
    ASSERT_TRUE(lab.install(added->scene));
    const std::string before = doc::write_scene(lab.scene());
    // The move passes the limit of 1e9 by the body's position, the second request by its outline,
    // whose first corner lies 1e30 from the centre.
    for (std::string_view text : {R"({"move":{"body":0,"x":2e9,"y":0}})",
                                  R"({"add":{"name":"Sun","shape":"ball","radius":1e30}})"}) {
        auto edited = apply_edit(text, lab);
        ASSERT_FALSE(edited) << text;
        EXPECT_NE(edited.error().message.find("would be out of reach"), std::string::npos)
            << edited.error().message;
    }
    EXPECT_EQ(doc::write_scene(lab.scene()), before);

    // A scene measured in units of 1e8 m reaches as far again in its own unit: the Moon's orbit.
    doc::SceneModel orbit = lab.scene();
    // A length of 1e8 raises the limit to 1e9 × 1e8 = 1e17.
    orbit.world_settings.unit_scale = doc::UnitScale{.length = 1e8, .time = 4e5, .mass = 1e22};
    ASSERT_TRUE(lab.install(orbit));
    EXPECT_TRUE(apply_edit(R"({"move":{"body":0,"x":3.8e8,"y":0}})", lab));
}

} // namespace
} // namespace vt::editing
