#include "features/directory_batch.h"

#include <gmock/gmock.h>

namespace quorvan {
namespace {

TEST(DirectoryBatch, EntersEveryDirectoryButARoot)
{
    TDirectoryMemory memory;
    EXPECT_EQ(FormatDirectoryBatch(memory, "make current: "), "@echo off\r\n");

    for (const char* path : {"h:\\100% mine", "C:\\OS2", "D:\\", "E:", "relative"})
        memory.NewDirectory(path);
    const std::string batch = FormatDirectoryBatch(memory, "make current: ");
    EXPECT_EQ(batch, "@echo off\r\n"
                     "echo make current: C:\\OS2\r\nC:\r\ncd C:\\OS2\r\n"
                     "echo make current: \"H:\\100%% mine\"\r\nH:\r\ncd \"H:\\100%% mine\"\r\n"
                     "D:\r\n");
    EXPECT_THAT(DirectoriesOfBatch(batch + "cd X:\\my work\r\ncd src\r\ncd \r\n"),
                testing::ElementsAre("C:\\OS2", "H:\\100% mine", "X:\\my work"));
}

} // namespace
} // namespace quorvan
