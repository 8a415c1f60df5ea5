/*
 * Runs profile files through a scratch home directory, reached as drive H:, and checks both what
 * lands on disk and how stored values are read back.
 */
#include "platform/system/text.h"
#include "platform/toolkit/profile.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Another instance has written since this one read the file: its sections stay, but a key that this one writes
// with its default goes, whether this one has seen it or not.
TEST(Profile, WritesWhatDiffersFromTheDefaultAndKeepsWhatOthersWrote)
{
    const ScratchUser user;
    user.home.Write("quorvan.ini", "[MAIN]\nWidth=700\n");
    TIniFile file("H:\\quorvan.ini");
    ASSERT_EQ(file.ReadInteger("MAIN", "Width", 0), 700);
    user.home.Write("quorvan.ini", "[Find]\nOrigin=1\n[MAIN]\nHeight=500\nWidth=700\n");
    file.Section = "MAIN";
    file.TransferMode = TTransferMode::Write;
    file.WriteDefaults = false;
    std::string text = " @C;ä,\"x\" \\"_850;
    std::int32_t width = 640;
    std::int32_t height = 480;
    std::uint32_t color = 0x0A003D;
    // Exchange writes here because of the transfer mode. With WriteDefaults off, a value equal to
    // its default removes the key: Width=700 goes because 640 is the default, and Height=500 goes
    // though this object never read it.
    file.Exchange(text, "Text", "");
    file.Exchange(width, "Width", 640);
    file.Exchange(height, "Height", 480);
    file.WriteBool("MAIN", "Flag", true);
    file.ExchangeBinary(color, "Color", 0);
    ASSERT_TRUE(file.Flush());

    const std::string stored = ReadFile(user.home / "quorvan.ini");
    EXPECT_THAT(stored, AllOf(HasSubstr("Origin=1"), HasSubstr("Flag=1"), Not(HasSubstr("Width")),
                              Not(HasSubstr("Height"))));
    user.home.Write("copy.ini", stored);
    // Reading through a second object shows that the text with its leading blank, quotes,
    // semicolon and final backslash survives the file and not just the first object's memory.
    const TIniFile copy("H:\\copy.ini");
    EXPECT_EQ(copy.ReadString("MAIN", "Text", ""), text);
    EXPECT_EQ(copy.ReadBinary("MAIN", "Color", 0), color);
}

TEST(Profile, WhatDoesNotFitReadsAsTheDefault)
{
    const ScratchUser user;
    user.home.Write("quorvan.ini", "[S]\nColor=1234\nNumber=many\nFlag=7\nList=a,b\n");
    const TIniFile file("H:\\quorvan.ini");
    EXPECT_EQ(file.ReadBinary("S", "Color", 5), 5U);
    EXPECT_EQ(file.ReadInteger("S", "Number", 6), 6);
    // Flag=7 counts as true, so a flag need not be stored as 1.
    EXPECT_TRUE(file.ReadBool("S", "Flag", false));
    EXPECT_EQ(file.ReadString("S", "List", ""), "a,b");
}

} // namespace
} // namespace quorvan::test
