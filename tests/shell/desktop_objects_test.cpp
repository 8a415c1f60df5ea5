#include "platform/toolkit/seam.h"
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

    EXPECT_FALSE(OpenWithWPS("H:\\missing"));
    EXPECT_FALSE(OpenWithWPS("H:\\my work")) << "there is no opener yet";
    user.home.WriteProgram("xdg-open", "#!/bin/sh\nprintf %s \"$1\" >~/opened");
    EXPECT_TRUE(OpenWithWPS("H:\\my work"));

    EXPECT_TRUE(test::WaitUntil([&] { return test::ReadFile(user.home / "opened") == folder; }));
    ASSERT_EQ(seam.boxes.size(), 2);
    EXPECT_EQ(seam.boxes[0].text, R"(file not found: "H:\missing")");
    EXPECT_EQ(seam.boxes[1].text, R"(open file failed: "H:\my work")");
}

} // namespace
} // namespace quorvan
