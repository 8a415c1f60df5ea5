/*
 * Tests how drive paths and host paths are translated, how names are matched and listed, how
 * writes behave when they fail, and how a program's type is judged. The tests on the Files fixture
 * work in a scratch home that is both drive H: and the current directory. Those on ApplicationType
 * need no current directory: they use tables of small programs or command lines, each with the
 * answer expected. ProgramLinkedTo builds the ELF images for these tables, so that the libraries a
 * program names can be chosen freely.
 */
#include "platform/system/files.h"

#include "platform/system/drives.h"
#include "platform/system/environment.h"
#include "platform/system/host_files.h"
#include "platform/system/text.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstring>
#include <elf.h>
#include <random>
#include <sys/resource.h>

namespace quorvan::sys {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class Files : public testing::Test {
protected:
    void SetUp() override { fs::current_path(home.Path()); }
    // The process leaves the scratch home before user, and the directory with it, is destroyed.
    void TearDown() override { fs::current_path("/"); }

    test::ScratchUser user;
    const test::ScratchDirectory& home = user.home;
};

// A backslash behind a directory's name lets one list of names check the kind of each entry too.
std::vector<std::string> Names(std::string_view pattern)
{
    std::vector<std::string> names;
    for (const FileEntry& entry : ListDirectory(pattern))
        names.push_back(entry.name + (entry.isDirectory ? "\\" : ""));
    return names;
}

TEST_F(Files, AHostPathTakesTheDriveWithTheLongestRoot)
{
    // The entries try a lower-case letter, a root with a slash at its end, one without an equals
    // sign, which is skipped, and a root that does not exist, which still takes up its letter.
    const test::ScopedVariable drives("QUORVAN_DRIVES",
                                      "d=" + home.MakeDirectory("data").string() + "/;bad;E=/no/such");
    fs::current_path(home.MakeDirectory("data/sub"));
    EXPECT_EQ(DriveLetters(), "CDEH");
    // The directory lies below both H: and D:, and D: wins because its root is longer.
    EXPECT_EQ(CurrentDirectory(), "D:\\sub");
    EXPECT_EQ(CurrentDirectory('h'), "H:\\");
    EXPECT_FALSE(CurrentDirectory('E'));
    EXPECT_EQ(CurrentDirectory('Q').Error().Code(), kErrorNoDrive);
    // "database" begins with the letters of D:'s root but is not inside it, so the comparison has
    // to end at a whole name.
    EXPECT_EQ(FromHostPath((home / "database").string()), "H:\\database");

    const std::pair<const char*, const char*> paths[] = {
        {"x", "D:\\sub\\x"},      {"\\x/./y\\", "D:\\x\\y"},          {"..\\..", "H:\\"},
        {"h:x", "H:\\x"},         {"/usr/bin", "C:\\usr\\bin"},       {"C:\\..\\..", "C:\\"},
        {"H:\\data", "H:\\data"}, {"H:\\DATA\\New", "H:\\data\\New"},
    };
    for (const auto& [path, full] : paths)
        EXPECT_EQ(FullPath(path), full) << path;
}

TEST_F(Files, ANameFindsOneEntryOrNone)
{
    for (const char* name :
         {"Dir/Größe", "twin", "Twin", "a:b", "日.c", "日.h", "本.h", "raw\x94", "x – y", "p–q", "p—q"})
        home.Write(name);
    // Reading accepts an entry that differs in case, while writing keeps the new spelling:
    // dir\GRÖßE reads Größe but would write GRÖßE. An exact name wins, so Twin is found beside
    // twin, but TWIN fits both and is ambiguous. ■ fits a character that code page 850 lacks, and
    // a plain hyphen fits either dash, so p-q has two candidates. The byte \x94 is ö in that code
    // page.
    const struct {
        const char* path;
        Access access;
        const char* host; // null: ambiguous
    } cases[] = {
        {"dir\\GRÖßE"_850, Access::Read, "Dir/Größe"},
        {"dir\\GRÖßE"_850, Access::Write, "Dir/GRÖßE"},
        {"Twin", Access::Read, "Twin"},
        {"TWIN", Access::Read, nullptr},
        {"a■b"_850, Access::Write, "a:b"},
        {"■.C"_850, Access::Read, "日.c"},
        {"■.h"_850, Access::Write, nullptr},
        {"rawö"_850, Access::Write, "raw\x94"},
        {"X - Y", Access::Read, "x – y"},
        {"x - y", Access::Write, "x – y"},
        {"p-q", Access::Read, nullptr},
    };
    for (const auto& [path, access, host] : cases) {
        SCOPED_TRACE(ToUtf8(path));
        if (host)
            EXPECT_EQ(ToHostPath(path, access), (home / host).string());
        else
            EXPECT_EQ(ToHostPath(path, access).Error().Code(), kErrorAmbiguousName);
    }
    // Deleting and overwriting go by the exact spelling, so a name that differs in case leaves the
    // file alone, although FileExists finds it.
    EXPECT_FALSE(DeleteFile("dir\\größe"_850));
    EXPECT_FALSE(WouldOverwrite("dir\\größe"_850));
    EXPECT_TRUE(FileExists("dir\\größe"_850));
}

// Each pair shows alike, and the real characters tell them apart there and back.
TEST_F(Files, APathWithRealCharactersFindsItsOwnEntry)
{
    const char* const names[] = {"日.h", "本.h", "p–q", "p—q", "raw\x94", "Dir/中文/x", "Dir/日本/x", "a:b"};
    for (const char* name : names)
        home.Write(name);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string host = (home / name).string();
        const FullText path = FromHostFullPath(host);
        EXPECT_EQ(ToHostPath(path), host);
        EXPECT_EQ(FullPath(path), path);
        EXPECT_TRUE(QueryFile(path));
    }
    // The plain text shows ■ for 本; what tells it from 日.h is kept beside the text in the
    // FullText.
    EXPECT_EQ(FromHostFullPath((home / "本.h").string()).text, "H:\\■.h"_850);
    EXPECT_EQ(ToHostPath(FromUtf8Full("dir\\日本\\..\\中文")), (home / "Dir/中文").string());
    EXPECT_TRUE(DirectoryExists(FromUtf8Full("H:\\Dir\\中文")));
    // 日文 mixes the characters of two existing names, so every character has to be compared and not
    // just those that differ in one place.
    EXPECT_FALSE(DirectoryExists(FromUtf8Full("H:\\Dir\\日文")));
    // Made from plain text, this path carries no real character, so both .h files fit.
    EXPECT_EQ(QueryFile(FullText("■.h"_850)).Error().Code(), kErrorAmbiguousName);
}

TEST_F(Files, ListsSortedAndIgnoringCase)
{
    for (const char* name : {"b.TXT", "a.txt", ".hidden", "Make", "Maker", "make.inc", "sub/x", "q?"})
        home.Write(name, "123");
    // A link to a directory is listed as a directory, and one that leads nowhere is still listed.
    fs::create_directory_symlink("sub", home / "link");
    fs::create_symlink("nowhere", home / "lost");

    EXPECT_THAT(Names("H:\\*.txt"), ElementsAre("a.txt", "b.TXT"));
    // The pattern also takes a name without an extension, hence Make, but not Maker.
    EXPECT_THAT(Names("make.*"), ElementsAre("Make", "make.inc"));
    EXPECT_THAT(Names("l???"), ElementsAre("link\\", "lost"));
    // The question mark in the name q? is shown as ■, since in a pattern it would be a wildcard.
    EXPECT_THAT(Names("H:q*"), ElementsAre("q■"_850));
    EXPECT_THAT(Names("SUB/*"), ElementsAre("x"));
    EXPECT_THAT(Names("missing\\*"), ElementsAre());
    EXPECT_TRUE(ListDirectory("*.*").at(0).isHidden);

    // The star has to reach past the first b, because an x follows it.
    EXPECT_TRUE(MatchesWildcard("*b", "abxb"));
    // A matcher that tried every way to share 200 letters among the stars would practically never
    // finish.
    EXPECT_FALSE(MatchesWildcard("*a*a*a*a*a*a*a*a*a*a*b", std::string(200, 'a')));

    fs::permissions(home / "a.txt", fs::perms::owner_read);
    const FileEntry entry = ListDirectory("a.txt", Detail::All).at(0);
    EXPECT_TRUE(entry.isReadOnly);
    EXPECT_EQ(entry.size, 3U);
}

TEST_F(Files, AProgramAnswersToItsProgramName)
{
    // An executable file without an extension answers to its name with .exe added, although no
    // file of that name exists. notes is not executable, so its #! gains it nothing.
    home.WriteProgram("Tool", "#!/bin/sh\n");
    home.WriteProgram("win.exe", "MZ");
    home.Write("notes", "#!");
    EXPECT_EQ(QueryFile("tool")->programName, "Tool.exe");
    EXPECT_EQ(QueryFile("win.exe")->programName, "win.exe");
    EXPECT_EQ(QueryFile("notes")->programName, "notes");
    EXPECT_EQ(QueryApplicationType("h:\\tool.exe"), ApplicationType::Text);
    EXPECT_EQ(QueryApplicationType("win.exe"), ApplicationType::Windows);
    EXPECT_FALSE(FileExists("Tool.exe"));
    EXPECT_FALSE(ProgramExists("notes.exe"));
}

// The smallest dynamic program that names `libraries`: one segment that holds the whole file, the dynamic
// section and its strings.
template <class Header, class Segment, class Dynamic>
std::string ProgramLinkedTo(std::initializer_list<std::string_view> libraries, unsigned char elfClass)
{
    constexpr std::uint64_t kBase = 0x400000;
    // The parts follow one another without gaps. For a 64-bit image with one library, the header
    // of 64 bytes and two segments of 56 put the dynamic section at 176, and its three entries of
    // 16 bytes put the strings at 224.
    const std::size_t dynamicAt = sizeof(Header) + 2 * sizeof(Segment);
    const std::size_t stringsAt = dynamicAt + (libraries.size() + 2) * sizeof(Dynamic);
    // The table starts with a null byte, so the first name is at offset 1. After libncursesw.so.6,
    // with 16 characters and its null, the next name is at 18.
    std::string strings(1, '\0');
    std::vector<Dynamic> entries;
    for (const std::string_view library : libraries) {
        // The size is taken before the name is appended, which makes it the offset where that name
        // begins.
        entries.push_back({DT_NEEDED, {static_cast<decltype(Dynamic::d_un.d_val)>(strings.size())}});
        strings.append(library).push_back('\0');
    }
    // DT_STRTAB holds an address in memory and not a place in the file. The load segment maps the
    // start of the file to kBase, so a reader gets back to the strings by subtracting it.
    entries.push_back({DT_STRTAB, {static_cast<decltype(Dynamic::d_un.d_val)>(kBase + stringsAt)}});
    entries.push_back({DT_NULL, {0}});

    Header header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = elfClass;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_type = ET_EXEC;
    header.e_phoff = sizeof(Header);
    header.e_phentsize = sizeof(Segment);
    header.e_phnum = 2;
    Segment load{};
    load.p_type = PT_LOAD;
    load.p_vaddr = kBase;
    load.p_filesz = stringsAt + strings.size();
    Segment dynamic{};
    dynamic.p_type = PT_DYNAMIC;
    dynamic.p_offset = dynamicAt;
    dynamic.p_filesz = entries.size() * sizeof(Dynamic);

    std::string image;
    const auto append = [&](const auto& record) {
        image.append(reinterpret_cast<const char*>(&record), sizeof record);
    };
    // The order has to match the offsets computed above: header, both segments, dynamic entries,
    // strings.
    append(header);
    append(load);
    append(dynamic);
    for (const Dynamic& entry : entries)
        append(entry);
    return image + strings;
}

std::string ProgramLinkedTo(std::initializer_list<std::string_view> libraries)
{
    return ProgramLinkedTo<Elf64_Ehdr, Elf64_Phdr, Elf64_Dyn>(libraries, ELFCLASS64);
}

TEST(ApplicationType, TellsFullScreenProgramsByNameAndByTheirTerminalLibraries)
{
    const test::ScratchDirectory directory;
    const auto write = [&](const char* name, const std::string& contents) {
        return directory.WriteProgram(name, contents).string();
    };
    // This shell links to ncurses, which would otherwise make it a full-screen program. Its entry
    // in the list of login shells makes it Text.
    const std::string shell = write("listed-shell", ProgramLinkedTo({"libncursesw.so.6", "libc.so.6"}));
    const std::string shells =
        directory
            .Write("shells", "# login shells\n/bin/sh\n" + shell + '\n' + (directory / "tmux").string() + "\n")
            .string();
    write("tmux", ProgramLinkedTo({"libtinfo.so.6"}));
    write("vim.basic", ProgramLinkedTo({"libtinfo.so.6", "libc.so.6"}));
    write("vim.gtk3", ProgramLinkedTo({"libgtk-3.so.0", "libtinfo.so.6"}));
    // The name of the link counts as well as its target: vi and gvim both lead to vim.gtk3, yet vi
    // is FullScreen and gvim a Window.
    for (const auto& [link, target] : {std::pair{"editor", "vim.basic"}, {"vi", "vim.gtk3"}, {"gvim", "vim.gtk3"}})
        fs::create_symlink(target, directory / link);

    // libtinfo alone does not make a program FullScreen, since programs that merely use colours
    // link to it too, and a window toolkit outweighs ncurses. Known names have to match in full,
    // so neither top.sh nor vimdiff-tool counts, while a script named watch does. An executable
    // file of no known format fails with ENOEXEC, as execve would.
    const struct {
        std::string file;
        std::optional<ApplicationType> type; // nothing: no program
    } cases[] = {
        {write("curses", ProgramLinkedTo({"libncursesw.so.6", "libc.so.6"})), ApplicationType::FullScreen},
        {write("curses32", ProgramLinkedTo<Elf32_Ehdr, Elf32_Phdr, Elf32_Dyn>({"libncurses.so.6"}, ELFCLASS32)),
         ApplicationType::FullScreen},
        {write("dialogs", ProgramLinkedTo({"libnewt.so.0.52"})), ApplicationType::FullScreen},
        {write("colours", ProgramLinkedTo({"libtinfo.so.6", "libc.so.6"})), ApplicationType::Text},
        {write("slang", ProgramLinkedTo({"libslang.so.2"})), ApplicationType::Text},
        {write("toolkit", ProgramLinkedTo({"libQt6Widgets.so.6", "libncursesw.so.6"})), ApplicationType::Window},
        {write("none", ProgramLinkedTo({})), ApplicationType::Text},
        {shell, ApplicationType::Text},
        {(directory / "tmux").string(), ApplicationType::FullScreen}, // listed, and a shell only by its use
        {(directory / "vim.basic").string(), ApplicationType::FullScreen},
        {(directory / "editor").string(), ApplicationType::FullScreen},
        {(directory / "vi").string(), ApplicationType::FullScreen},
        {(directory / "gvim").string(), ApplicationType::Window},
        {write("watch", "#!/bin/sh\n"), ApplicationType::FullScreen},
        {write("script", "#!/bin/sh\n"), ApplicationType::Text},
        {write("top.sh", "#!/bin/sh\n"), ApplicationType::Text},
        {write("mc.py", "#!/usr/bin/python3\n"), ApplicationType::Text},
        {write("python3", "#!/bin/sh\n"), ApplicationType::FullScreen}, // an interpreter, behind a wrapper script
        {write("ssh", ProgramLinkedTo({"libcrypto.so.3"})), ApplicationType::FullScreen},
        {write("bc", ProgramLinkedTo({"libreadline.so.8"})), ApplicationType::Text},
        {write("vimdiff-tool", ProgramLinkedTo({"libtinfo.so.6"})), ApplicationType::Text},
        {write("top.exe", "MZ"), ApplicationType::Windows},
        {write("notes", "vi top\n"), std::nullopt},
    };
    for (const auto& [file, type] : cases) {
        SCOPED_TRACE(file);
        const Result<ApplicationType> found = HostApplicationType(file, shells);
        if (type)
            EXPECT_EQ(found, *type);
        else
            EXPECT_EQ(found.Error().Code(), ENOEXEC);
    }
}

TEST(ApplicationType, AScreenIsAskedForOnlyWhereItWouldBeSeen)
{
    const test::ScratchDirectory directory;
    // All of these link to libc alone, so the libraries cannot tell them apart and the answers
    // depend on names and arguments.
    for (const char* name : {"top", "htop", "vim.basic", "nano", "tmux", "screen", "gdb", "cscope", "python3",
                             "node", "lua", "irb", "ssh", "telnet", "tig", "watch", "curses-tool"})
        directory.WriteProgram(name, ProgramLinkedTo({"libc.so.6"}));
    fs::create_symlink("vim.basic", directory / "vi");

    // The answers depend on knowing which options take a value. In python3 -W ignore, the second
    // word belongs to -W and is no script, so the prompt appears; in tmux -L work new-session, the
    // command is new-session and not work. In a cluster such as -bn1, the b counts because it
    // stands before the n that takes the rest. ssh with a command gets a terminal only if -t asks
    // for one.
    const struct {
        const char* command;
        bool screen;
    } cases[] = {
        {"top", true},
        {"top -d 2", true},
        {"top -b -n 1", false},
        {"top -bn1", false},
        {"top -n1b", true}, // the value of -n is "1b"
        {"top -v", false},
        {"htop --version", false},
        {"htop -V", false},
        {"htop -t", true},
        {"vi notes.txt", true},
        {"vi -es -c wq v.txt", false},
        {"vi -e", false},
        {"vi -v notes.txt", true}, // vim's -v is vi mode, no version
        {"vi -- --version", true},
        {"vim.basic -h", false},
        {"nano -V", false},
        {"nano --help", false},
        {"nano notes.txt", true},
        {"tmux", true},
        {"tmux -V", false},
        {"tmux ls", false},
        {"tmux kill-server", false},
        {"tmux attach", true},
        {"tmux a -t work", true},
        {"tmux new -s work", true},
        {"tmux -L work new-session", true},
        {"tmux -c uptime", false},
        {"screen", true},
        {"screen -ls", false},
        {"screen -S work", true},
        {"screen -dmS work make", false},
        {"screen -d -r", true},
        {"screen -x", true},
        {"watch -n 1 df -h", true}, // the options behind the command are its own
        {"watch -d free -v", true},
        {"watch -v", false},
        {"gdb ./a.out", true},
        {"gdb -batch -ex run ./a.out", false},
        {"gdb --batch", false},
        {"cscope -R", true},
        {"cscope -L -1 main", false},
        {"cscope -bqR", false},
        {"tig -v", false},
        {"tig status", true},
        {"curses-tool --version", false},
        {"curses-tool -v", true}, // nobody knows what it means to this one
        {"python3", true},
        {"python3 -q", true},
        {"python3 -i script.py", true},
        {"python3 script.py", false},
        {"python3 -c print(42)", false},
        {"python3 -Bc print(42)", false},
        {"python3 -m pip install -i index x", false},
        {"python3 -mpip install x", false}, // the name of the module is no cluster of options
        {"python3 -cimport os", false},
        {"python3 -W ignore", true},
        {"python3 -V", false},
        {"python3 -", false},
        {"node", true},
        {"node app.js", false},
        {"node -e 1", false},
        {"node -p 1", false},
        {"node -r dotenv", true},
        {"lua", true},
        {"lua -e x=1", false},
        {"lua -l socket", true},
        {"irb", true},
        {"irb -r json", true},
        {"irb script.rb", false},
        {"ssh host", true},
        {"ssh -p 2222 user@host", true},
        {"ssh host -L 8080:localhost:80", true},
        {"ssh host uptime", false},
        {"ssh host ls -l", false},
        {"ssh -t host top", true},
        {"ssh -T git@example.org", false},
        {"ssh -V", false},
        {"ssh", false},
        {"telnet", false},
        {"telnet host 25", true},
    };
    for (const auto& [command, screen] : cases) {
        // The words are split at single spaces, so an entry of the table cannot hold a quoted
        // argument with a space.
        const std::vector<std::string> words = Split(command, ' ');
        const std::string program = (directory / words[0]).string();
        EXPECT_EQ(AsksForHostScreen(program, std::span(words).subspan(1)), screen) << command;
    }
}

TEST(ApplicationType, LooksThroughProgramsThatRunAnother)
{
    // The number is the index of the word that names the program really run, and 0 if no other is
    // run. In ionice -c 3 nice -n 19 htop, the value 3 is skipped, nice at 3 is seen through as
    // well, and htop is at 6. In sudo -Eu root vi x, the cluster ends in u, which takes root, so
    // vi is at 3.
    const struct {
        const char* command;
        std::size_t program;
    } cases[] = {
        {"vi notes.txt", 0},
        {"sudo vi /etc/hosts", 1},
        {"/usr/bin/sudo -u root -E vi x", 4},
        {"sudo -Eu root vi x", 3},
        {"sudo --user=root vi", 2},
        {"sudo EDITOR=vi visudo", 2},
        {"sudo -l", 0},
        {"sudo -k vi", 0},
        {"sudo", 0},
        {"env", 0},
        {"env -i TERM=xterm -u LANG top", 5},
        {"env -- vi", 2},
        {"nice top", 1},
        {"nice -n 5 top", 3},
        {"nice -5 top", 2},
        {"ionice -c 3 nice -n 19 htop", 6},
        {"ionice -p 12", 0},
        {"nohup sudo vi x", 2},
        {"doas -u root vi", 3},
        {"sudo.sh vi", 0},
    };
    for (const auto& [command, program] : cases)
        EXPECT_EQ(RunProgramAt(Split(command, ' ')), program) << command;
}

TEST(ApplicationType, KnowsWhoAsksForAPasswordOnItsInput)
{
    // sudo by itself does not count, because it asks on the terminal and not on its input. sudo -l
    // su only lists what is allowed and runs no su, and the text behind sh -c is not searched.
    const std::pair<const char*, bool> cases[] = {
        {"su", true},
        {"/usr/bin/su - user -c id", true},
        {"sudo -u root passwd user", true},
        {"env -i nice chsh", true},
        {"sudo su", true},
        {"sudo -l su", false},
        {"sudo vi", false},
        {"newgrp staff", false},
        {"sudo", false},
        {"su.sh", false},
        {"sh -c su", false},
    };
    for (const auto& [command, asks] : cases)
        EXPECT_EQ(AsksOnStandardInput(Split(command, ' ')), asks) << command;
}

TEST(ApplicationType, FollowsTheLibrariesAndSurvivesDamage)
{
    const std::string text = test::ReadFile("/bin/true");
    // Each replacement has the nine characters of libc.so.6, so every offset in the image stays
    // right.
    const auto linkedTo = [&](std::string_view library) { return ReplaceAll(text, "libc.so.6", library); };
    EXPECT_EQ(ApplicationTypeOf(text), ApplicationType::Text);
    EXPECT_EQ(ApplicationTypeOf(linkedTo("libgtk-3.")), ApplicationType::Window);
    EXPECT_EQ(ApplicationTypeOf(linkedTo("libX11.so")), ApplicationType::Text);
    // The name stands in the file but in no dynamic entry, so it must not count as a library.
    EXPECT_EQ(ApplicationTypeOf(text + "libgtk-3.so"), ApplicationType::Text);

    constexpr std::size_t kMagicSize = 4;
    constexpr std::size_t kHeadersSize = 800;
    // The generator keeps its default seed, so every run damages the same bytes and a failure can
    // be repeated.
    std::mt19937 random;
    for (int round = 0; round < 2000; ++round) {
        // Odd rounds keep the whole file, while even ones may cut it short, though never to less
        // than 800 bytes, so that the indices written below exist.
        std::string damaged = text.substr(0, round % 2 ? text.size() : kHeadersSize + random() % text.size());
        // Twenty bytes from 4 to 799 are overwritten. The magic number before them stays, so the
        // image is still read as ELF and its broken headers are followed.
        for (int i = 0; i < 20; ++i)
            damaged[kMagicSize + random() % (kHeadersSize - kMagicSize)] = static_cast<char>(random());
        ASSERT_TRUE(ApplicationTypeOf(damaged));
    }
}

TEST_F(Files, WritingKeepsPermissionsAndLinks)
{
    const fs::path script = home.WriteProgram("real/script", "old contents");
    const fs::perms permissions = fs::status(script).permissions();
    fs::create_symlink("real/script", home / "link");
    ASSERT_TRUE(WriteFile("link", "new"));
    EXPECT_TRUE(fs::is_symlink(home / "link"));
    EXPECT_EQ(ReadFile("real\\script"), "new");
    EXPECT_EQ(fs::status(script).permissions(), permissions);

    // The text written through one name has to show under the other, so the file is written in
    // place; replacing it with a new one would part the two.
    fs::create_hard_link(script, home / "twin");
    ASSERT_TRUE(WriteFile("twin", "x"));
    EXPECT_EQ(test::ReadFile(script), "x");

    ASSERT_TRUE(CopyFile("link", "copy"));
    EXPECT_EQ(fs::status(home / "copy").permissions(), permissions);
}

TEST_F(Files, AFailureLosesNothing)
{
    home.Write("a", "first");
    home.Write("b", "second");
    // The link leads nowhere, so CreateNewFile would create planted if it followed it. It has to
    // fail instead, and the listing below shows that no such file came to be.
    fs::create_symlink("planted", home / "trap");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{2, usual.rlim_max};
    // Exceeding the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // leaves the write to fail with an error that can be checked.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const WriteStatus written = WriteFile("a", "too long");
    const Status copied = CopyFile("a", "b");
    // The limit holds for the whole process, so it is lifted before any check could write a
    // message to a log file.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written);
    EXPECT_EQ(written.failedStep, WriteStep::Write);
    EXPECT_FALSE(copied);
    EXPECT_EQ(WriteFile("no\\dir", "x").failedStep, WriteStep::Create);
    EXPECT_EQ(CopyFile("A", "a").Code(), kErrorSameFile);
    EXPECT_EQ(RenameHostFile("a", "b").Code(), EEXIST);
    EXPECT_EQ(CreateNewFile("trap", "x").Code(), EEXIST);
    // The device never ends, so reading it has to be refused rather than go on until memory runs
    // out.
    EXPECT_FALSE(ReadFile("/dev/zero"));

    // The failed write and copy left no temporary file behind.
    EXPECT_THAT(Names("*"), ElementsAre("a", "b", "trap"));
    EXPECT_EQ(ReadFile("a"), "first");
    EXPECT_EQ(ReadFile("b", 3), "sec");
}

TEST_F(Files, TheEnvironmentIsInDriveForm)
{
    const std::string bin = home.MakeDirectory("bin");
    fs::create_directory_symlink("bin", home / "again");
    // The empty entry is dropped, and so is the link again, because it leads to bin, which is
    // already in the list.
    const test::ScopedVariable path("PATH", bin + "::/usr/bin:" + (home / "again").string());
    EXPECT_EQ(GetEnvironment("PATH"), "H:\\bin;C:\\usr\\bin");

    const test::ScopedVariable unset("TMP", std::nullopt);
    const test::ScopedVariable shared("TMPDIR", bin);
    const fs::path temporary = *ToHostPath(GetEnvironment("TMP").value());
    // Without TMP, the value comes from a directory that only its owner can enter.
    EXPECT_EQ(fs::status(temporary).permissions(), fs::perms::owner_all);
    fs::permissions(temporary, fs::perms::all);
    // Once others have access to that directory, it is no longer offered.
    EXPECT_EQ(GetEnvironment("TMP"), std::nullopt);

    EXPECT_EQ(HostProgramFile(), fs::canonical("/proc/self/exe"));
    // Both arguments begin with a slash, but only the path of the directory is put in drive form;
    // /NAME:Größe stays a switch.
    const ScopedProgram program(bin + "/quorvan.exe", {"/NAME:Größe", bin});
    EXPECT_EQ(ProgramDirectory(), "H:\\bin\\");
    EXPECT_THAT(ProgramArguments(), ElementsAre("/NAME:Größe"_850, "H:\\bin"));
}

} // namespace
} // namespace quorvan::sys
