#include "features/rewriting.h"

#include "features/windows_header.h"
#include "tests/features/features_fixture.h"

namespace quorvan {
namespace {

using Case = std::pair<std::string, std::string>;

constexpr int kI386 = 0x014C;
constexpr int kAmd64 = 0x8664;
constexpr int kGraphical = 2;
constexpr int kConsole = 3;

// It ends with the last byte that matters.
std::string WindowsProgram(int machine, int subsystem, std::size_t header = 0x80)
{
    std::string image = "MZ";
    image.resize(header + 0x5D);
    const auto putWord = [&](std::size_t offset, std::size_t word) {
        image.replace(offset, 2, {static_cast<char>(word), static_cast<char>(word >> 8)});
    };
    putWord(0x3C, header);
    image.replace(header, 2, "PE");
    putWord(header + 4, machine);
    image.back() = static_cast<char>(subsystem);
    return image;
}

bool IsKnown(std::string_view image)
{
    const std::vector<std::uint8_t> bytes(image.begin(), image.end());
    return ParseWindowsExeType(bytes).has_value();
}

TEST(WindowsHeader, IsKnownOnlyWhenWholeAndEarly)
{
    const std::string image = WindowsProgram(kI386, kConsole);
    for (std::size_t size = 0; size <= image.size(); ++size)
        EXPECT_EQ(IsKnown(image.substr(0, size)), size == image.size()) << size;
    EXPECT_TRUE(IsKnown(WindowsProgram(kI386, kConsole, 907)));
    EXPECT_FALSE(IsKnown(WindowsProgram(kI386, kConsole, 908)));
    EXPECT_FALSE(IsKnown(WindowsProgram(kI386, 1)));
    EXPECT_FALSE(IsKnown(sys::ReplaceAll(image, "PE", "NE")));
}

TEST(Rewriting, PrefixesProgramsThatCannotRunInTheSession)
{
    const test::Seam seam;
    SetLanguage(0);
    const test::Workplace place;
    place.Add({"bin/make*", "bin/vim*", "Tools/"});
    // The tests themselves are a window program.
    for (const char* name : {"bin/xterm", "bin/gimp-2.10", "Tools/Vim", "work/view", "work/view.com", "work/make",
                             "work/my app", "work/dir"})
        std::filesystem::create_symlink(sys::HostProgramFile(), place.home / name);
    place.home.Write("work/gui.exe", WindowsProgram(kI386, kGraphical));
    place.home.Write("work/text.exe", WindowsProgram(kI386, kConsole));
    place.home.Write("work/wide.exe", WindowsProgram(kAmd64, kConsole));
    place.home.Write("work/odd.exe", WindowsProgram(0x01C0, kConsole));
    RebuildCommandIndex();

    const Case cases[] = {
        {"xterm -e top", "start xterm -e top"},
        {"gimp-2.10", "start gimp-2.10"},
        {"view x", "start view x"},
        {"\"my app\" x", "start \"my app\" x"},
        {"./make", "start ./make"},
        {"Vim", "start Vim"},
        {"vim notes.txt", "start vim notes.txt"},
        {"vim notes.txt <con >Con", "vim notes.txt <con >Con"},
        {"vim notes.txt >\"con\"", "vim notes.txt >\"con\""}, // a file of that name
        {"make all", "make all"},
        {"dir", "dir"},
        {"xt*", "xt*"},
        {"start xterm", "start xterm"},
        {"", ""},
        {"gui a", "pe gui a"},
        {"text.exe", "pec text.exe"},
        {"wide a", R"(rem "H:\work\wide.exe" is a Windows64 program)"},
        {"odd", R"(rem "H:\work\odd.exe" is an unknown Windows executable format)"},
        {"make && wide a", R"(make && rem "H:\work\wide.exe" is a Windows64 program)"},
        {"wide a & make", "wide a & make"},
        {"make & gui a", "make & pe gui a"},
    };
    for (const auto& [typed, sent] : cases)
        EXPECT_EQ(AddSessionPrefix(typed, place.directories), sent);
}

TEST(Rewriting, GivesAFullScreenProgramAScreenOnlyWhereItWouldBeSeen)
{
    const test::Workplace place;
    place.Add({"bin/top*", "bin/htop*", "bin/vi*", "bin/python3*", "bin/sudo*", "bin/env*", "bin/nice*", "bin/bc*",
               "bin/sqlite3*", "work/top.sh*", "work/watch.py*"});
    const char* const screens[] = {
        "top",
        "vi notes.txt",
        "vi notes.txt 2>errors",
        "top 2>&1",
        "python3",
        "sudo vi /etc/hosts",
        "env TERM=xterm vi notes.txt",
        "nice -n 5 top",
        "sudo -u root env vi x",
    };
    for (const std::string command : screens)
        EXPECT_EQ(AddSessionPrefix(command, place.directories), "start " + command);

    for (const char* command : {"top -b -n 1 | head -3", "top -b -n 1 > top.txt", "top >>top.txt", "vi <script",
                                "top 1>&2", "htop --version", "vi -es -c wq v.txt", "python3 -c print(6*7)",
                                "python3 x.py", "python3 <x.py", "sudo vi --version", "sudo -l", "sudo make",
                                "env", "bc", "sqlite3 db", "top.sh", "watch.py", "./top.sh"})
        EXPECT_EQ(AddSessionPrefix(command, place.directories), command);
}

TEST(Rewriting, JudgesEachProgramOfAChainWhereTheProcessorWillBe)
{
    const test::Workplace place;
    place.Add({"bin/top*", "bin/vi*", "bin/make*", "bin/cat*", "work/build/top*", "work/my src/"});
    const Case cases[] = {
        {"cd build && ./top", "cd build && start ./top"},
        {"CD \"H:\\work\\build\" & ./top", "CD \"H:\\work\\build\" & start ./top"},
        {"cd missing && ./top", "cd missing && ./top"},
        {"./top", "./top"},
        {"make && vi x || top", "make && start /wait vi x || start top"},
        {"vi a & vi b", "start /wait vi a & start vi b"},
        {"vi x & echo", "start /wait vi x & echo"},
        {"cd src && vi main.c && make", "cd src && start /wait vi main.c && make"},
        {"make | vi - && top", "make | vi - && start top"},
        {"vi x | cat & top -b", "vi x | cat & top -b"},
        {"top | cat && vi x", "top | cat && start vi x"},
        {"make && vi x >out", "make && vi x >out"},
        {"cd \"my src\" && vi <con >con", "cd \"my src\" && vi <con >con"},
        {"make &&  vi x  &&make", "make &&  start /wait vi x  &&make"},
    };
    for (const auto& [typed, sent] : cases)
        EXPECT_EQ(AddSessionPrefix(typed, place.directories), sent);
}

TEST(Rewriting, GivesSudoeditAScreenWhenItsEditorNeedsOne)
{
    const test::Workplace place;
    place.Add({"bin/sudo*", "bin/sudoedit*", "bin/vi*", "bin/nano*", "bin/bc*"});
    const struct {
        std::optional<std::string> sudoEditor, visual, editor;
        bool screen;
    } kEditors[] = {
        {std::nullopt, std::nullopt, std::nullopt, true},
        {std::nullopt, std::nullopt, "nano -w", true},
        {std::nullopt, "bc", "nano", false},
        {"", "nano", "bc", true},
        {"bc -q", "nano", "nano", false},
        {std::nullopt, std::nullopt, "nano -V", false},
    };
    for (const auto& row : kEditors) {
        const test::ScopedVariable sudoEditor("SUDO_EDITOR", row.sudoEditor);
        const test::ScopedVariable visual("VISUAL", row.visual);
        const test::ScopedVariable editor("EDITOR", row.editor);
        SCOPED_TRACE(row.editor.value_or("-"));
        for (const std::string command : {"sudoedit /etc/hosts", "sudo -e /etc/hosts", "sudo -u root --edit x",
                                          "sudo -ke x", "make && sudoedit x"}) {
            const std::string sent = AddSessionPrefix(command, place.directories);
            EXPECT_EQ(sent != command, row.screen) << command;
        }
    }
    for (const char* command : {"sudo -l", "sudo env -e", "sudo -u -e x", "sudo -ue root x", "sudoedit x | cat"})
        EXPECT_EQ(AddSessionPrefix(command, place.directories), command);
}

TEST(Rewriting, TidiesALoneChangeOfDirectory)
{
    const Case cases[] = {
        {R"(cd my work\)", R"(cd "my work")"},
        {R"(cd "my work\")", R"(cd "my work")"},
        {R"(ChDir src\ )", "ChDir src"},
        {R"(cd %HOME%\my work)", R"(cd "%HOME%\my work")"},
    };
    for (const auto& [typed, sent] : cases)
        EXPECT_EQ(TidyChangeDirectory(typed, false), sent);

    for (const char* command : {"cd", R"(cd \)", R"(chdir \)", R"(cd D:\)", R"(cd "D:\")", "cd a && make",
                                "cd x | y", "cd a >nul", R"(cd a\"b c")", "cd 'a b'", "cd ~/my work", "cdx a b"})
        EXPECT_EQ(TidyChangeDirectory(command, false), command);

    EXPECT_EQ(TidyChangeDirectory("cd a b", true), "cd a b");
    EXPECT_EQ(TidyChangeDirectory("chdir a b", true), "chdir \"a b\"");
}

TEST(Rewriting, SeesWhichDirectoryADriveGets)
{
    const test::Workplace place;
    place.Add({"work/src/", "my work/"});
    const Case cases[] = {
        {R"(cd H:\work\)", R"(H:\work)"},
        {"CD h:src && make", R"(H:\work\src)"},
        {R"(cd "H:\my work")", R"(H:\my work)"},
        {R"(cd H:\missing)", ""},
        {R"(cd H:\)", ""},
        {"cd src", ""},
    };
    for (const auto& [command, directory] : cases)
        EXPECT_EQ(DirectoryChangeOnDrive(command, place.directories).value_or(""), directory) << command;
}

} // namespace
} // namespace quorvan
