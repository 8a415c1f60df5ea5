#include "tests/platform/cmd/processor_fixture.h"

namespace quorvan::cmd {
namespace {

namespace fs = std::filesystem;
using testing::MatchesRegex;

TEST_F(CommandProcessor, EachDriveHasItsDirectory)
{
    home.MakeDirectory("My Work/日本");
    const std::pair<const char*, const char*> steps[] = {
        {"cd my work", "H:\\My Work"},
        {"CHDIR ■■", "H:\\My Work\\日本"},
        {"cd C:\\usr", "H:\\My Work\\日本"},
        {"c:", "C:\\usr"},
        {"cd\\", "C:\\"},
        {"H: & cd..", "H:\\My Work"},
        {"cd /usr/bin", "C:\\usr\\bin"},
    };
    for (const auto& [line, shown] : steps) {
        EXPECT_EQ(Run(line).error, "") << line;
        EXPECT_EQ(directory, shown) << line;
    }
    Expect({{"cd & cd h: & pwd", "C:\\usr\\bin\nH:\\My Work\n/usr/bin\n"}});
}

TEST_F(CommandProcessor, VariablesAreData)
{
    Expect({
        {R"(set X=a  "& echo b" & echo %x% & printenv X)", "a  & echo b\na  & echo b\n"},
        {"set X= & echo %X% & set X", "%X%\n", "SET: X is not set\n"},
        {"set Größe=5 & set Имя=Ян & echo %Größe%%Имя% %Größ%", "5Ян %Größ%\n"},
        {"path C:\\usr\\bin & set path=%PATH%;H:\\bin:/opt & path", "PATH=C:\\usr\\bin;H:\\bin;C:\\opt\n"},
        {"printenv PATH", "/usr/bin:" + (home / "bin").string() + ":/opt\n"},
        {"echo. & verify on & verify & chcp", "\nVERIFY is on.\nActive code page: 850\n"},
        {"time 12:00", "", "TIME: The time can only be shown\n"},
    });
}

TEST_F(CommandProcessor, DirListsAsTheWindowExpects)
{
    home.Write("my file.c", "12345");
    home.Write("sub/deep/x.C");
    home.Write(".hidden.c");
    fs::create_directory_symlink("..", home / "sub/circle");
    EXPECT_THAT(Run("dir").out, MatchesRegex("\nDirectory of H:.\n\n"
                                             "[-0-9: ]+ 5  my file.c\n"
                                             "[-0-9: ]+<DIR>  sub\n"
                                             "1 file.s., 1 dir.s., 5 bytes\n"));
    Expect({
        {"dir/w sub", "\nDirectory of H:\\sub\n\ncircle\\  deep\\\n0 file(s), 2 dir(s), 0 bytes\n"},
        {"dir *.c /S/b", "H:\\my file.c\nH:\\sub\\deep\\x.C\n"},
        {"dir /b \"MY FILE.C\" .h*", "my file.c\n.hidden.c\n"},
        {"dir /x || dir *.none", "", "/x: No such file or directory\n*.none: No such file or directory\n"},
    });
    home.Write("MY FILE.C", "123");
    Expect({
        {"dir /b \"my file.c\" \"MY FILE.C\"", "my file.c\nMY FILE.C\n"},
        {"dir /b \"My File.c\"", "", "My File.c: The name fits more than one file\n"},
    });
}

TEST_F(CommandProcessor, CopiesMovesRenamesAndDeletes)
{
    home.Write("a.txt", "A");
    home.Write("ö.txt", "B");
    Expect({
        {"md sub & copy *.TXT SUB & copy sub\\*.txt ?2.*", "2 file(s) copied.\n2 file(s) copied.\n"},
        {"ren *2.txt *.old & move *.old sub\\ & del *.txt", "2 file(s) moved.\n"},
        {"copy nul empty >nul & dir /b . sub", "empty\nsub\na.txt\na2.old\nö.txt\nö2.old\n"},
        {"type sub\\*.old", "AB"},
        {"echo n | del sub\\*.* & rd sub", "Delete all files in H:\\sub (Y/N)? ", "sub: Directory not empty\n"},
    });
    Send("del sub\\* && rd sub\r\ny\r\n");
    AwaitPrompt();
    EXPECT_FALSE(fs::exists(home / "sub"));
}

TEST_F(CommandProcessor, AFailedCommandLosesNoFile)
{
    home.Write("a.txt", "A");
    home.Write("b.txt", "B");
    fs::create_hard_link(home / "a.txt", home / "same");
    fs::permissions(home.Write("locked"), fs::perms::owner_read);
    for (const std::string line :
         {"copy a.txt", "copy A.TXT a.txt", "copy a.txt same", "copy missing b.txt", "copy *.txt b.txt",
          "copy . b.txt", "copy a.txt new\\", "copy *.txt b.*", "move a.txt b.txt", "move a.txt no\\where",
          "move *.txt one", "move a.txt nul", "ren a.txt b.txt", "del A.TXT", "del locked", "type a.txt >>a.txt",
          "copy a.txt \"\"", "move a.txt missing new"}) {
        SCOPED_TRACE(line);
        const Reply reply = Run(line + " && echo succeeded");
        EXPECT_EQ(reply.out, "");
        EXPECT_NE(reply.error, "");
        EXPECT_EQ(Run("type *").out, "ABA");
    }
    Expect({{"ls -A", "a.txt\nb.txt\nlocked\nsame\n"}});
}

TEST_F(CommandProcessor, MovesAFileToAnotherFileSystem)
{
    const test::ScratchDirectory other = [] {
        const test::ScopedVariable memory("TMPDIR", "/dev/shm");
        return test::ScratchDirectory();
    }();
    const fs::perms permissions = fs::status(home.WriteProgram("tool", "contents")).permissions();
    Expect({{"move tool " + other.Path().string() + " & ls", "1 file(s) moved.\n"}});
    EXPECT_EQ(test::ReadFile(other / "tool"), "contents");
    EXPECT_EQ(fs::status(other / "tool").permissions(), permissions);
}

TEST_F(CommandProcessor, BatchFilesRunInTheSameProcessor)
{
    home.MakeDirectory("größe");
    home.Write("enter.cmd", "@echo off\r\n:: a remark\r\ncd H:\\gr\x94\xE1"
                            "e\r\nH:\\inner \"a & b\"\r\necho back\r\n\x1A");
    home.Write("inner.bat", "\uFEFFecho ü %1%2");
    home.Write("words.cmd", "@printf '<%s>' %1 %2 %3");
    home.Write("loud.cmd", "echo one\n@echo two\n");
    home.Write("loop.cmd", "@loop & loop\n");
    Expect({
        {"loop", "", "loop: Batch files are nested too deeply\n"},
        {"words \"my file\" x", "<my file><x>"},
        {"enter", "ü a & b\nback\n"},
        {"cd & H:\\loud.cmd >..\\log", "H:\\größe\n"},
    });
    EXPECT_EQ(test::ReadFile(home / "log"), "\n[H:\\größe]echo one\none\ntwo\n");
}

} // namespace
} // namespace quorvan::cmd
