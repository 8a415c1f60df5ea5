/*
 * Builds an index of commands and programs from a prepared set of files and checks what patterns
 * find in it, and in which order. A helper walks a search from its first match to its last and
 * collects the names.
 */
#include "tests/features/features_fixture.h"

namespace quorvan {
namespace {

using Names = std::vector<std::string>;

Names Matches(std::string_view pattern)
{
    Names names;
    TIndexSearch search;
    for (bool found = search.FindFirstMatch(pattern); found; found = search.FindNextMatch())
        names.push_back(search.Node().Name);
    return names;
}

TEST(CommandIndex, HoldsTheBuiltInCommandsWithoutAPath)
{
    // Without a search path only the built-in commands can remain in the index.
    const test::ScopedVariable path("PATH", std::nullopt);
    RebuildCommandIndex();
    EXPECT_EQ(Matches("*").size(), 27);
}

TEST(CommandIndex, FindsProgramsByTheirCommandNames)
{
    const test::Workplace place;
    // A trailing "*" makes a file a program and a trailing "/" a directory. Patterns see names
    // without ".exe" and ignore case, so "xcopy.*" finds nothing while "X*" finds xcopy.
    place.Add({"bin/git*", "Tools/git*", "bin/gitk*", "bin/XCOPY.EXE", "bin/dir*", "bin/python3.11*", "bin/7z*",
               "bin/R*", "bin/notes", "bin/a.exe.exe", "bin/tools.exe/", "bin/.hidden*"});
    const std::pair<std::string, Names> cases[] = {
        {"gi*", {"git.exe (h:\\bin)", "git.exe (h:\\tools)", "gitk.exe (h:\\bin)"}},
        {"dir", {"DIR", "dir.exe (h:\\bin)"}},
        {"X*", {"xcopy.exe (h:\\bin)"}},
        {"*copy", {"COPY", "xcopy.exe (h:\\bin)"}},
        {"?itk", {"gitk.exe (h:\\bin)"}},
        {"python3.1*", {"python3.11.exe (h:\\bin)"}},
        {"7*", {"7z.exe (h:\\bin)"}},
        {"r", {"r.exe (h:\\bin)"}},
        {".h*", {".hidden.exe (h:\\bin)"}},
        {"python3", {}},
        {"xcopy.*", {}},
        {"notes", {}},
        {"a*", {}},
        {"tools*", {}},
        {"", {}},
    };
    for (const auto& [pattern, names] : cases)
        EXPECT_EQ(Matches(pattern), names) << pattern;
}

TEST(CommandIndex, ASearchKeepsItsTableThroughARebuild)
{
    const test::Workplace place;
    place.Add({"bin/aa*", "bin/ab*"});
    TIndexSearch search;
    ASSERT_TRUE(search.FindFirstMatch("a*"));

    std::filesystem::remove(place.home / "bin/ab");
    // The running search must still deliver "ab" from the table it began with, whereas a new
    // search sees only "aa".
    RebuildCommandIndex();

    ASSERT_TRUE(search.FindNextMatch());
    EXPECT_EQ(search.Command().name, "ab");
    EXPECT_EQ(Matches("a*").size(), 1);
}

} // namespace
} // namespace quorvan
