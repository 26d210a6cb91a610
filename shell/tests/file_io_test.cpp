/*
 * Checks the three file functions, write_confined, write_file_atomic and read_text_file, against
 * real files in a temporary home. TempHome supplies home_ as the permitted root and outside_ as a
 * place that confined writes must not touch, and the tests use put, get, exists and entries to
 * prepare and inspect the disk without the functions under test. The write tests look at both the
 * returned Status and what is left on disk, because a refused write must also leave existing files
 * as they were. The read tests look mainly at the outcome value, which tells a missing file, an
 * oversized one and a non-regular one apart.
 */
#include "lib/file_io.h"

#include "temp_home.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace vt::shell {
namespace {

using ConfinedWrite = TempHome;

TEST_F(ConfinedWrite, CreatesFoldersAndReplacesAtomically) {
    // Neither a nor b exists yet, so the first write has to create both folders below the root.
    const Target target{home_ + "/a/b/c.psim", home_};
    ASSERT_TRUE(write_confined(target, "one").ok());
    EXPECT_EQ(get(target.path), "one");
    // Set between the two writes, so the mode read back later must have been carried over from the
    // file being replaced.
    ASSERT_EQ(::chmod(target.path.c_str(), 0640), 0);
    ASSERT_TRUE(write_confined(target, "two").ok());
    EXPECT_EQ(get(target.path), "two");

    struct stat st {};

    ASSERT_EQ(::stat(target.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);   // the replaced file keeps its permissions
    EXPECT_EQ(entries(home_ + "/a/b"), 1); // and no temporary file stays behind
}

TEST_F(ConfinedWrite, LinksInsideTheRootMayBeFollowed) {
    ASSERT_EQ(::mkdir((home_ + "/real").c_str(), 0700), 0);
    ASSERT_EQ(::symlink((home_ + "/real").c_str(), (home_ + "/alias").c_str()), 0);
    // The folder x is missing too, so it has to be created through the link, in real/x.
    ASSERT_TRUE(write_confined({home_ + "/alias/x/s.psim", home_}, "ok").ok());
    EXPECT_EQ(get(home_ + "/real/x/s.psim"), "ok");
}

TEST_F(ConfinedWrite, LinksLeadingOutAreRefused) {
    // Two ways out of the root: a link in the middle of the path, and below it a link as the last
    // part.
    ASSERT_EQ(::symlink(outside_.c_str(), (home_ + "/out").c_str()), 0);
    put(outside_ + "/victim.psim", "keep");
    ASSERT_EQ(::symlink((outside_ + "/victim.psim").c_str(), (home_ + "/trap.psim").c_str()), 0);

    Status through_folder = write_confined({home_ + "/out/new/s.psim", home_}, "x");
    ASSERT_FALSE(through_folder.ok());
    EXPECT_EQ(through_folder.error().message, "Files can only be written inside the home folder.");
    // The refusal has to come before folders are created, or new would already exist outside the
    // root.
    EXPECT_FALSE(exists(outside_ + "/new"));

    Status final_link = write_confined({home_ + "/trap.psim", home_}, "x");
    ASSERT_FALSE(final_link.ok());
    EXPECT_NE(final_link.error().message.find("symbolic link"), std::string::npos);
    EXPECT_EQ(get(outside_ + "/victim.psim"), "keep");

    // Even a link that points back inside is not replaced: the file it names is the user's.
    ASSERT_EQ(::symlink((home_ + "/target.psim").c_str(), (home_ + "/inner.psim").c_str()), 0);
    // Nothing creates target.psim, so this link dangles as well; being a link in the last place is
    // enough for a refusal.
    EXPECT_FALSE(write_confined({home_ + "/inner.psim", home_}, "x").ok());
}

TEST_F(ConfinedWrite, FailuresLeaveTheOldFile) {
    put(home_ + "/plain", "file");
    Status under_file = write_confined({home_ + "/plain/s.psim", home_}, "x");
    ASSERT_FALSE(under_file.ok());
    EXPECT_EQ(get(home_ + "/plain"), "file");

    ASSERT_EQ(::mkdir((home_ + "/dir.psim").c_str(), 0700), 0);
    Status onto_folder = write_confined({home_ + "/dir.psim", home_}, "x");
    ASSERT_FALSE(onto_folder.ok());
    EXPECT_EQ(onto_folder.error().message, home_ + "/dir.psim is not a regular file");

    // The name has 300 + 5 = 305 bytes, above the 255 that common Linux file systems allow for one
    // part of a path.
    Status too_long = write_confined({home_ + "/" + std::string(300, 'n') + ".psim", home_}, "x");
    ASSERT_FALSE(too_long.ok());
    EXPECT_NE(too_long.error().message.find("File name too long"), std::string::npos)
        << too_long.error().message;
    // The two entries are plain and dir.psim; a temporary file left by one of the failed writes
    // would raise the count.
    EXPECT_EQ(entries(home_), 2);
}

TEST_F(ConfinedWrite, AtomicWriteReplacesOrFollowsAFinalLink) {
    put(outside_ + "/report.json", "old");
    const std::string fixed = home_ + "/vortana-selftest.json";
    ASSERT_EQ(::symlink((outside_ + "/report.json").c_str(), fixed.c_str()), 0);
    // Replace puts a regular file where the link was, so the file it pointed to keeps "old".
    ASSERT_TRUE(write_file_atomic(fixed, "{}", FinalLink::Replace).ok());
    EXPECT_EQ(get(outside_ + "/report.json"), "old");
    EXPECT_EQ(get(fixed), "{}");

    struct stat st {};

    // lstat describes the link itself; stat would follow it and report a regular file in either
    // case.
    ASSERT_EQ(::lstat(fixed.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    const std::string chosen = home_ + "/chosen.psim";
    ASSERT_EQ(::symlink((outside_ + "/report.json").c_str(), chosen.c_str()), 0);
    // Follow writes through the link: the destination changes and the link stays a link.
    ASSERT_TRUE(write_file_atomic(chosen, "new", FinalLink::Follow).ok());
    EXPECT_EQ(get(outside_ + "/report.json"), "new");
    ASSERT_EQ(::lstat(chosen.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // Unlike write_confined, this function does not create missing folders.
    Status missing_folder = write_file_atomic(home_ + "/none/x.psim", "x", FinalLink::Follow);
    ASSERT_FALSE(missing_folder.ok());
    EXPECT_EQ(missing_folder.error().message, home_ + "/none/x.psim: No such file or directory");
}

using TextFileRead = TempHome;

TEST_F(TextFileRead, LimitHoldsAtTheBoundary) {
    const std::string exact = home_ + "/exact.psim";
    // The limit is inclusive: exactly scene_size_limit bytes are read, and one more gives
    // TooLarge.
    put(exact, std::string(scene_size_limit, 'a'));
    TextRead read = read_text_file(exact, scene_size_limit);
    ASSERT_EQ(read.outcome, TextRead::Outcome::Read) << read.message;
    EXPECT_EQ(read.text.size(), scene_size_limit);

    const std::string over = home_ + "/over.psim";
    put(over, std::string(scene_size_limit + 1, 'a'));
    EXPECT_EQ(read_text_file(over, scene_size_limit).outcome, TextRead::Outcome::TooLarge);
    // Without a limit the same file is read in full.
    EXPECT_EQ(read_text_file(over, std::nullopt).outcome, TextRead::Outcome::Read);
}

TEST_F(TextFileRead, RefusesWhatIsNotARegularFile) {
    const std::string fifo = home_ + "/pipe.psim";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Would block forever if the pipe were opened or read as a file.
    EXPECT_EQ(read_text_file(fifo, scene_size_limit).outcome, TextRead::Outcome::NotRegular);
    // The device yields endless bytes, yet the outcome is NotRegular and not TooLarge, so its kind
    // decides before its size.
    EXPECT_EQ(read_text_file("/dev/zero", scene_size_limit).outcome, TextRead::Outcome::NotRegular);
    EXPECT_EQ(read_text_file(home_, std::nullopt).outcome, TextRead::Outcome::NotRegular);
    TextRead missing = read_text_file(home_ + "/none.psim", std::nullopt);
    EXPECT_EQ(missing.outcome, TextRead::Outcome::Missing);
    EXPECT_EQ(missing.message, "No such file or directory");
    // In UTF-8 the byte 0xE9 opens a three-byte sequence, and here the file ends right after it,
    // so the text is invalid and the read fails.
    put(home_ + "/latin1.psim", "caf\xe9");
    EXPECT_EQ(read_text_file(home_ + "/latin1.psim", std::nullopt).outcome,
              TextRead::Outcome::Failed);
}

} // namespace
} // namespace vt::shell
