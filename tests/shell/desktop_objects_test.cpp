/*
 * Runs OpenWithWPS against a scratch home directory in which a small script named xdg-open takes
 * the place of the desktop's opener. Each test sets PATH before the first call, so that this
 * script, or its absence, decides what happens to an object. Errors are read from the boxes that
 * the seam collects, in the order in which they came up.
 */
#include "platform/seam/seam.h"
#include "shell/ZavCalls.h"
#include "tests/support/scratch.h"
#include "tests/support/waiting.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

TEST(OpenWithWPS, OpensAFolderAndTellsWhyItCannot)
{
    const test::ScratchUser user;
    test::Seam seam;
    const test::ScopedVariable path("PATH", user.home.Path());
    const std::filesystem::path folder = user.home.MakeDirectory("my work");

    // The missing object is reported before the opener is looked for: no xdg-open exists yet
    // either, but the first box says that the file was not found.
    EXPECT_FALSE(OpenWithWPS("H:\\missing"));
    EXPECT_FALSE(OpenWithWPS("H:\\my work")) << "there is no opener yet";
    user.home.WriteProgram("xdg-open", "#!/bin/sh\nprintf %s \"$1\" >~/opened");
    EXPECT_TRUE(OpenWithWPS("H:\\my work"));

    EXPECT_TRUE(test::WaitUntil([&] { return test::ReadFile(user.home / "opened") == folder; }));
    ASSERT_EQ(seam.boxes.size(), 2);
    EXPECT_EQ(seam.boxes[0].text, R"(file not found: "H:\missing")");
    EXPECT_EQ(seam.boxes[1].text,
              R"(open file failed: "H:\my work": xdg-open is missing, which comes with the package xdg-utils)");
}

// The opener tells only by its exit code that the desktop has no program for the object.
TEST(OpenWithWPS, SaysWhatTheDesktopLacks)
{
    const test::ScratchUser user;
    test::Seam seam;
    // The scratch home stands first, so its xdg-open is found before an installed one.
    const test::ScopedVariable path("PATH", user.home.Path().string() + ":/usr/bin:/bin");
    user.home.MakeDirectory("my work");
    user.home.Write("notes.txt", "");
    user.home.WriteProgram("xdg-open", "#!/bin/sh\ncase $1 in *.txt) exit 4;; esac\nexit 3");

    EXPECT_TRUE(OpenWithWPS("H:\\my work"));
    // The call has already returned true by now; the failure arrives as a box while the seam runs.
    ASSERT_TRUE(seam.RunUntil([&] { return seam.boxes.size() == 1; }));
    EXPECT_TRUE(OpenWithWPS("H:\\notes.txt"));
    ASSERT_TRUE(seam.RunUntil([&] { return seam.boxes.size() == 2; }));
    EXPECT_EQ(seam.boxes[0].text,
              R"(open file failed: "H:\my work": xdg-open knows no file manager on this desktop)");
    EXPECT_EQ(seam.boxes[1].text, R"(open file failed: "H:\notes.txt": xdg-open failed with 4)");
}

} // namespace
} // namespace quorvan
