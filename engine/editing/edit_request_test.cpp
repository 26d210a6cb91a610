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
    for (std::string_view text : {"", "{", "[]", "3", "\"add\"", "{\"add\":1,}"}) {
        auto edited = apply_edit(text, lab);
        ASSERT_FALSE(edited) << text;
        EXPECT_EQ(edited.error().code, ErrorCode::Unreadable) << text;
        EXPECT_FALSE(edited.error().message.empty()) << text;
    }
}

TEST(EditRequest, EmptyObjectGivesTheSameDocument) {
    Lab lab = installed_lab();
    auto edited = apply_edit("{}", lab);
    ASSERT_TRUE(edited);
    EXPECT_EQ(doc::write_scene(edited->scene), doc::write_scene(lab.scene()));
    EXPECT_TRUE(edited->made.empty());
}

} // namespace
} // namespace vt::editing
