#include "fuzz/fuzzing.h"

#include <gtest/gtest.h>

namespace quorvan::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(Fuzzing, TheKeptInputsBreakNoInvariant)
{
    Stage stage;
    for (const fs::path& directory : fs::directory_iterator(FUZZ_INPUTS)) {
        const Target* target = FindTarget(directory.filename().string());
        ASSERT_TRUE(target) << directory;
        for (const fs::path& file : fs::directory_iterator(directory))
            EXPECT_NO_THROW(target->run(stage, test::ReadFile(file))) << file;
    }
}

} // namespace
} // namespace quorvan::fuzz
