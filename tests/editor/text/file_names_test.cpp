/*
 * Checks the names derived for backups and for new texts.
 */
#include "editor/text/file_names.h"

#include "platform/system/text.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

TEST(FileNames, ABackupIsNeverTheFileItselfOrThatOfAnother)
{
    // The dot in the directory must not be taken for the start of the extension.
    EXPECT_EQ(BackupFileName("C:\\a.b\\notes.txt", false), "C:\\a.b\\notes.bak");
    EXPECT_EQ(BackupFileName("C:\\a.b\\notes.txt", true), "C:\\a.b\\notes.txt.bak");
    EXPECT_EQ(BackupFileName("C:\\a.b\\Makefile", false), "C:\\a.b\\Makefile.bak");
    // Replacing the extension would give the file's own name, so .bak is appended instead.
    EXPECT_EQ(BackupFileName("notes.bak", false), "notes.bak.bak");
    EXPECT_EQ(BackupFileName("H:\\.profile", false), "H:\\.profile.bak");
}

TEST(FileNames, ATextGivesItsFirstWords)
{
    // Words without a usable character vanish along with their separator. The last name stops at
    // 26 characters, in the middle of six.
    const std::pair<const char*, const char*> kCases[] = {
        {"  hello,   world", "hello_world"},
        {"Größe é 7"_850, "Größe_7"_850},
        {"../\\:*", ""},
        {"one two three four five six seven", "one_two_three_four^five_si"},
    };
    for (const auto& [text, name] : kCases)
        EXPECT_EQ(NameFromText(text), name);
}

} // namespace
} // namespace quorvan
