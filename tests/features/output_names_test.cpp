#include "features/output_names.h"

#include "tests/features/features_fixture.h"

namespace quorvan {
namespace {

TEST(OutputNames, FindsTheFileAtAPlace)
{
    const test::Workplace place;
    place.Add({"bin/test*", "bin/git*", "work/src/main.c", "work/my", "work/my work", "work/test/",
               "work/a[1].txt", "work/two  blanks", "top"});
    // "|" is the place.
    const std::pair<std::string, std::string> cases[] = {
        {"src/m|ain.c:12:5: error: expected ';'", R"(H:\work\src\main.c)"},
        {"src/main.c:1|2:5: error", R"(H:\work\src\main.c)"},
        {"In file included from |src/main.c:3,", R"(H:\work\src\main.c)"},
        {"  File \"src/main.c|\", line 3", R"(H:\work\src\main.c)"},
        {"|my work:7:text", R"(H:\work\my work)"},
        {"2026-01-02  10:11          0  m|y work", R"(H:\work\my work)"},
        {"-rw-r--r-- 1 me me 0 Jan  2 10:11 my wo|rk", R"(H:\work\my work)"},
        {"cat 'my wo|rk' top", R"(H:\work\my work)"},
        {"sort >m|y", R"(H:\work\my)"},
        {"two  bl|anks", R"(H:\work\two  blanks)"},
        {"|a[1].txt", R"(H:\work\a[1].txt)"},
        {"[1]m|y", R"(H:\work\my)"},
        {"test|", R"(H:\work\test)"},
        {"see |../top.", R"(H:\top)"},
        {R"(|\top)", R"(H:\top)"},
        {R"(gcc -IH:\wo|rk -c)", R"(H:\work)"},
        {"in /usr/|bin", R"(C:\usr\bin)"},
        {"g|it", "git"},
        {"a  no su|ch  b", R"(H:\work\no such)"},
        {"my  |  my", ""},
        {"my     |", ""},
        {"|", ""},
    };
    for (auto [text, path] : cases) {
        SCOPED_TRACE(text);
        const std::size_t index = text.find('|');
        text.erase(index, 1);
        EXPECT_EQ(NameAtPosition(sys::FullText(text), index, sys::FullText("H:\\work"), place.directories)
                      .value_or(sys::FullText()),
                  path);
    }
}

} // namespace
} // namespace quorvan
