/*
 * Checks how a path typed by the user becomes the absolute path of a file to write. The first
 * tests cover the folding of the text into an absolute path; the later ones cover the choice of
 * target, which adds the rules on kind, extension and home folder, or builds a default name when
 * no path is given. Refusals are compared by their full message.
 */
#include "lib/user_paths.h"

#include <gtest/gtest.h>

namespace vt::shell {
namespace {

TEST(NormalizeUserPath, FoldsByComponents) {
    struct Case {
        std::string_view text;
        std::string_view path; // empty: fails with the absolute-path message
    };

    // A .. at the root stays at the root, so /../../etc gives /etc. Only ~ alone or before a slash
    // stands for home, which is why ~ana/a.psim is refused as not absolute.
    const Case cases[] = {
        {"~", "/home/ana"},
        {"~/", "/home/ana"},
        {"  ~/work/../a.psim \t", "/home/ana/a.psim"},
        {"~/./x//y/", "/home/ana/x/y"},
        {"/tmp/a.psim", "/tmp/a.psim"},
        {"/../../etc", "/etc"},
        {"/", "/"},
        {"~/../../..", "/"},
        {"a.psim", ""},
        {"~ana/a.psim", ""},
        {"./a.psim", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = normalize_user_path("/home/ana", c.text);
        if (c.path.empty()) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().message, "Give an absolute path (or one starting with ~/).");
        } else {
            ASSERT_TRUE(r.ok()) << r.error().message;
            EXPECT_EQ(*r, c.path);
        }
    }
}

TEST(NormalizeUserPath, RefusesNul) {
    // The length is explicit because a view made from the bare literal would end at the NUL.
    // Folding the .. would drop the component that holds the NUL and leave a plain
    // /home/ana/b.psim, so the refusal must not depend on the folded result.
    auto r = normalize_user_path("/home/ana", std::string_view("~/a\0/../b.psim", 14));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "The path contains a NUL character.");
}

const UserFolders folders{"/home/ana", "/home/ana/Έγγραφα", std::nullopt};

TEST(ResolveTarget, GivenPaths) {
    struct Case {
        std::string_view kind;
        std::string_view path;
        std::string_view result; // the path, or the failure message
        bool ok;
    };

    // The extension is matched without regard to case, and .psim alone fails because no name
    // stands before it. /home/anastasia begins with the same characters as /home/ana but is
    // outside it, so a plain prefix comparison would wrongly accept it.
    const Case cases[] = {
        {"scene", "~/work/../a.psim", "/home/ana/a.psim", true},
        {"scene", "~/Σκηνές/κίνηση.JSON", "/home/ana/Σκηνές/κίνηση.JSON", true},
        {"scene", "~/a.txt", "The path must end in .psim or .json", false},
        {"scene", "~", "The path must end in .psim or .json", false},
        {"scene", "~/.psim", "The path must end in .psim or .json", false},
        {"scene", "/tmp/a.psim", "Files can only be written inside the home folder.", false},
        {"scene", "/home/anastasia/a.psim", "Files can only be written inside the home folder.",
         false},
        {"scene", "~/../bob/a.psim", "Files can only be written inside the home folder.", false},
        {"scene", "a.psim", "Give an absolute path (or one starting with ~/).", false},
        {"report", "~/r.pdf", "/home/ana/r.pdf", true},
        {"report", "~/r.psim", "The path must end in .pdf", false},
        {"video-mp4", "~/v.mov", "/home/ana/v.mov", true},
        {"video-webm", "~/v.mp4", "The path must end in .webm", false},
        {"", "~/a.psim", "unknown kind ", false},
        {"Scene", "~/a.psim", "unknown kind Scene", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::string(c.path));
        auto r = resolve_target(c.kind, c.path, std::nullopt, folders);
        // Must stop the test on a mismatch, since the next line reads the path or the error
        // according to the expected outcome.
        ASSERT_EQ(r.ok(), c.ok) << (r.ok() ? r->path : r.error().message);
        EXPECT_EQ(c.ok ? r->path : r.error().message, c.result);
        if (c.ok) {
            EXPECT_EQ(r->root, "/home/ana");
        }
    }
}

TEST(ResolveTarget, DefaultNamesInDefaultFolders) {
    struct Case {
        std::string_view kind;
        std::optional<std::string_view> path;
        std::optional<std::string_view> title;
        std::string_view result;
    };

    // A blank path or title counts as not given. Each forbidden character in a title becomes one
    // hyphen: the seven between a and b give seven hyphens, and ../.. becomes ..-.. so that a
    // title cannot climb out of its folder.
    const Case cases[] = {
        {"report", std::nullopt, "Free fall: part 1/2",
         "/home/ana/Έγγραφα/Vortana Reports/Free fall- part 1-2.pdf"},
        {"report", "  ", std::nullopt, "/home/ana/Έγγραφα/Vortana Reports/Simulation Report.pdf"},
        {"scene", std::nullopt, "  ", "/home/ana/Έγγραφα/Vortana Scenes/Scene.psim"},
        {"scene", std::nullopt, "a\"*<>?\\|b", "/home/ana/Έγγραφα/Vortana Scenes/a-------b.psim"},
        {"scene", std::nullopt, "../..", "/home/ana/Έγγραφα/Vortana Scenes/..-...psim"},
        // No Videos folder: the home folder stands in.
        {"video-mp4", std::nullopt, "Κρούση", "/home/ana/Vortana/Κρούση.mp4"},
        {"video-webm", std::nullopt, std::nullopt, "/home/ana/Vortana/Simulation.webm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        auto r = resolve_target(c.kind, c.path, c.title, folders);
        ASSERT_TRUE(r.ok()) << r.error().message;
        EXPECT_EQ(r->path, c.result);
    }
    // A NUL in a title is replaced by a hyphen, whereas one in a given path is refused.
    auto nul = resolve_target("scene", std::nullopt, std::string_view("a\0b", 3), folders);
    ASSERT_TRUE(nul.ok());
    EXPECT_EQ(nul->path, "/home/ana/Έγγραφα/Vortana Scenes/a-b.psim");
}

} // namespace
} // namespace vt::shell
