#include "tests/features/features_fixture.h"

namespace quorvan {
namespace {

using Lines = std::vector<std::string>;

class Completion : public testing::Test, public test::Workplace {
protected:
    // The line as each of the candidates completes it.
    Lines Completed(std::string_view line) const
    {
        const TCompletion completion(line, directories);
        Lines lines;
        for (const TCandidate& candidate : completion.Candidates())
            lines.push_back(completion.CompletedLine(candidate));
        return lines;
    }

    void Expect(std::initializer_list<std::pair<std::string, Lines>> cases) const
    {
        for (const auto& [typed, lines] : cases)
            EXPECT_EQ(Completed(typed), lines) << typed;
    }
};

TEST_F(Completion, GivesTheShortestCommandThatRunsTheProgram)
{
    Add({"bin/XCOPY.EXE", "Tools/XCOPY.EXE", "bin/python3.11*", "bin/Xvfb*", "bin/make*", "bin/my tool*",
         "work/build.sh*", "work/builder/", "work/builds.txt", "work/make*", "work/run*", "work/run.cmd",
         "work/vol*", "work/.secret*"});
    Expect({
        {"xco", {"xcopy", "H:\\Tools\\xcopy"}},
        {"pyt", {"python3.11"}},
        {"xv", {"Xvfb"}},
        {"my", {"\"my tool\""}},
        {"dpa", {"DPATH"}},
        {"bui", {"build.sh", "builder"}},
        {"./bui", {"./build.sh", "./builder/"}},
        {"..\\bin\\xc", {"..\\bin\\XCOPY.EXE"}},
        {"mak", {".\\make", "make"}},
        {"ru", {"run", ".\\run.cmd"}},
        {"vo", {".\\vol", "VOL"}},
        {".s", {".secret"}},
        {"cd src && pyt", {"cd src && python3.11"}},
        {"dir 2>&1|pyt", {"dir 2>&1|python3.11"}},
        {"xq", {}},
    });
}

TEST_F(Completion, TakesArgumentsFromTheFileSystem)
{
    Add({"work/src/main.c", "work/src/my notes", "work/my work/sub dir/x&y", "work/project/", "work/prose",
         "work/.profile", "work/-rf", "work/it's/a", "Other/"});
    Expect({
        {"gcc src/ma", {"gcc src/main.c"}},
        {"gcc SRC/ma", {"gcc src/main.c"}},
        {"type src\\my", {"type src\\\"my notes\""}},
        {"copy pro", {"copy project\\", "copy prose"}},
        {"cd pro", {"cd project\\"}},
        {"make && CHDIR pro", {"make && CHDIR project\\"}},
        {"cd ../o", {"cd ../Other/"}},
        {"ls /usr/sh", {"ls /usr/share/"}},
        {"ls ~/o", {"ls ~/Other/"}},
        {"type h:pros", {"type h:prose"}},
        {"type \\work\\pros", {"type \\work\\prose"}},
        {"type C:\\us", {"type C:\\usr\\"}},
        {"sort <pros", {"sort <prose"}},
        {"type *ose", {"type prose"}},
        {"cd \"my w", {"cd \"my work\\\""}},
        {"cd my w", {"cd \"my work\\\""}},
        {"ls \"my work\\\"s", {"ls \"my work\\sub dir\\\""}},
        {"ls \"my work\\sub dir\\\"", {"ls \"my work\\sub dir\\x&y\""}},
        {"ls it's/", {"ls \"it's/a\""}},
        {"mv it's it", {R"(mv it^'s "it's\")"}},
        {"mv it's pros", {"mv it's prose"}},
        {"rm ?rf", {"rm .\\-rf"}},
        {"type .pro", {}},
        {"dir /", {}},
        {"dir -", {}},
        {"type q:", {}},
    });
}

TEST_F(Completion, KnowsWhetherACommandBeginsSo)
{
    Add({"bin/git*", "bin/python3.11*", "bin/XCOPY.EXE", "work/build.sh*", "work/src/", "work/notes"});
    for (const char* typed :
         {"git", "python3.", "python3.11", "xcopy.e", "build.sh", "./bu", "sr", "/usr/b", "ch"})
        EXPECT_TRUE(TCompletion(typed, directories).AnyCommandMatches()) << typed;
    for (const char* typed : {"xq", "python3.12", "xcopy.c", "no", "./git"})
        EXPECT_FALSE(TCompletion(typed, directories).AnyCommandMatches()) << typed;
}

} // namespace
} // namespace quorvan
