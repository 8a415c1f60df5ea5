/*
 * Sends whole command lines to the processor and compares what comes back on its output and error
 * pipes. Many tests write files and small scripts first and then hand a table to Expect; its lines
 * run in order in one session, so later ones see the files, variables and current directory that
 * earlier ones left. Where timing matters, a test sends the line itself, waits for a sign that the
 * program runs, and then interrupts it or types. Scripts that play the terminal emulator or a
 * started program report back through files in the scratch home.
 */
#include "tests/platform/cmd/processor_fixture.h"

#include "platform/system/command_quoting.h"
#include "tests/support/waiting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>

namespace quorvan::cmd {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Each argument stands in its own brackets, so a wrong split or an empty argument shows: the words
// a and "b c" print as <a><b c>.
constexpr std::string_view kShowArguments = "#!/bin/sh\nfor a; do printf '<%s>' \"$a\"; done\n";

TEST_F(CommandProcessor, RunsRealPrograms)
{
    // The status 3 drives the first line of the table: gcc succeeds, so a.out runs, and its
    // failure leads to the echo behind ||.
    home.Write("src/main.c", "int main(void) { return 3; }\n");
    home.Write("b.txt");
    home.Write("a.txt");
    // The ls line expects a.txt and b.txt but no out.txt, so its pattern has to be expanded before
    // the redirection creates that file. The cat line then shows just the text of out.txt, and
    // all.txt is not among its own inputs.
    Expect({
        {"gcc src\\main.c && a.out || echo failed", "failed\n"},
        {"git init -q --template= -b main && git status --short src", "?? src/\n"},
        {"ls *.txt | sort -r > out.txt & type out.txt", "b.txt\na.txt\n"},
        {"cat *.txt >all.txt & type all.txt", "b.txt\na.txt\n"},
        {"sh -c 'echo x >/dev/stderr; echo y >/dev/stdout'", "y\n", "x\n"},
        {"sh -c 'echo x >&2; echo y' 2>&1 >log & echo z 1>&2 & echo w>>log & cat <LOG", "x\ny\nw\n", "z\n"},
        {"yes | head -1 & type /dev/zero | head -c0", "y\n"},
        {"echo a | cat | false || echo last counts", "last counts\n"},
        {"mkdir -p x/y && date +ok", "ok\n"},
        {"cmd /c \"echo a & exit 2\" || echo b", "a\nb\n"},
    });
}

// It reads the text after /C as a line of its own, quotes, escapes and variables as they were typed.
TEST_F(CommandProcessor, AProcessorThatItStartsGetsTheLineAsTyped)
{
    home.Write("my dir/a b.txt");
    // The caret keeps the & out of the batch line itself, so that it reaches the inner processor
    // and separates two echo commands there.
    home.Write("pass.cmd", "@cmd /c echo %1 ^& echo (%2)\r\n");
    // A doubled percent sign arrives as a single one: 100%% becomes 100%, and %%A%% becomes %A%
    // even though A has had a value since the third line.
    Expect({
        {R"(cmd /c "dir /b "my dir"")", "a b.txt\n"},
        {R"(cmd /k "cd "my dir" & cd & exit 3" || echo three)", "H:\\my dir\nthree\n"},
        {R"(set A=x^&y & cmd /c echo %A% "b  c" 100%% 'd  e' ^& echo z)", "x&y b  c 100% d  e\nz\n"},
        {R"(pass "a & b" 1^|2)", "a & b\n(1|2)\n"},
        {R"(cmd /c ""my dir\..\pass" "%%A%%" x")", "%A%\n(x)\n"},
        {R"(set C=cmd /c& %C% echo "a  b")", "a  b\n"},
    });
}

TEST_F(CommandProcessor, ConvertsOnlyWhatIsAPath)
{
    for (const char* name : {"src/Main.c", "src/日.h", "lib/x.c", "my work/a b.c", "-rf", ".hidden", "plain"})
        home.Write(name);
    programs.WriteProgram("bin/show", kShowArguments);
    // Programs with .exe in their file name get their arguments as typed, so typed receives
    // src\Main.c and * unchanged. SHOW.EXE still finds the plain show, whose arguments are
    // converted.
    programs.WriteProgram("bin/typed.exe", kShowArguments);
    const std::string root = home.Path();
    // Directories are matched without regard to case, while the last name keeps its typed
    // spelling: SRC\Main.c becomes src/Main.c, but src\main.c stays src/main.c. A pattern that
    // fits nothing is passed on as it stands, and *.* passes over .hidden. The match for ?rf
    // arrives as ./-rf, so that the program cannot take the name for an option.
    Expect({
        {R"(show H:\no\such h:src\ Q:\x)", '<' + root + "/no/such><" + root + R"(/src/><Q:\x>)"},
        {R"(show SRC\Main.c src\main.c src\■.h .\plain)", "<src/Main.c><src/main.c><src/日.h><./plain>"},
        {R"(show "a\n" "\n" "\." 'src\x' s/\./x/ h:no ■)", R"(<a\n><\n><\.><src\x><s/\./x/><h:no><■>)"},
        {R"(show *\*.C "my work"\* */)",
         "<lib/x.c><my work/a b.c><src/Main.c><my work/a b.c><lib/><my work/><src/>"},
        {R"(show ?rf "*" *.none *.* .h*)", "<./-rf><*><*.none><*.*><.hidden>"},
        {R"(show src/日* src/本* "\\")", R"(<src/日.h><src/本*><\\>)"},
        {R"(show "src\|lib" H:\src\. src\.)", R"(<src\|lib><)" + root + "/src/.><src/.>"},
        {R"(SHOW.EXE $(x) `y` ;)", "<$(x)><`y`><;>"},
        {R"(typed src\Main.c *)", R"(<src\Main.c><*>)"},
    });
}

// A character beyond ASCII is data wherever it stands: a typographic quote quotes nothing and an arrow redirects
// nothing, and every name, written or shown, is spelled as it is on the disk.
TEST_F(CommandProcessor, TakesEveryCharacterAsItIs)
{
    home.Write("f.txt", "日本 one\n中文 two\n");
    home.Write("日本.txt", "nihon\n");
    home.Write("中文.txt", "zhongwen\n");
    home.Write("Документы/a.txt");
    programs.WriteProgram("bin/show", kShowArguments);
    Expect({
        {"show Привет 中文 😀 “q” it’s a→b ■ ─", "<Привет><中文><😀><“q”><it’s><a→b><■><─>"},
        {"show \xff\xfe \xe4", "<\xff\xfe><\xe4>"},
        {"echo Привет >r.txt & type r.txt", "Привет\n"},
        {"echo it’s fine >q.txt & cat q.txt", "it’s fine\n"},
        {"echo a → b “q” ‹x› >w.txt & type w.txt", "a → b “q” ‹x›\n"},
        {"grep 中文 f.txt", "中文 two\n"},
        {"cat 日本.txt 中文.txt", "nihon\nzhongwen\n"},
        {"cd Документы & cd & dir /b", "H:\\Документы\na.txt\n"},
        {"cd ..", ""},
        {"dir /b *.txt", "f.txt\nq.txt\nr.txt\nw.txt\n中文.txt\n日本.txt\n"},
        {"dir /b ■■.txt", "", "■■.txt: The name fits more than one file\n"},
    });
    EXPECT_EQ(directory, "H:\\");
}

TEST_F(CommandProcessor, LooksInTheCurrentDirectoryLast)
{
    // This file would print its line if the current directory came first. The bare true and TRUE
    // stay silent because PATH wins, .\true names the file outright, and own is found here because
    // no other directory has it.
    home.WriteProgram("true", "#!/bin/sh\necho impostor\n");
    home.WriteProgram("own", "echo own\n");
    Expect({{"true & TRUE", ""}, {".\\true & own", "impostor\nown\n"}});
}

TEST_F(CommandProcessor, BadInputGivesOneLineAndThePrompt)
{
    home.Write("data");
    // execve reports a missing interpreter with the same ENOENT as a missing file, so the
    // processor has to tell the two apart for its message.
    home.WriteProgram("orphan", "#!/no/such/interpreter\n");
    // All lines share one session, so each also shows that the error before it left the processor
    // usable. /dev/full fails every write with ENOSPC, and an open quote reaches to the end of the
    // line, which makes its & plain text.
    Expect({
        {"nosuch x && echo no", "", "nosuch: Command not found\n"},
        {"del/data", "", "del/data: Command not found\n"},
        {"data", "", "data: Permission denied\n"},
        {"orphan", "", "orphan: Its interpreter is missing\n"},
        {"cd no\\where", "", "no\\where: No such file or directory\n"},
        {"q:", "", "q:: No such drive\n"},
        {"sort < missing", "", "missing: No such file or directory\n"},
        {"echo a >", "", "Syntax error: A file name is missing after >\n"},
        {"echo a > /dev/full", "", "ECHO: No space left on device\n"},
        {"echo \"open & shut", "open & shut\n"},
        {"sh -c 'kill -TERM $$'", "", "The program was ended: Terminated\n"},
    });
}

TEST_F(CommandProcessor, RelaysInputAndTakesBackTheRest)
{
    // printf ends without a newline, so the question has to come through before its line is
    // complete.
    Send("sh -c 'printf Sure?; read a; echo \"<$a>\"'\r\n");
    AwaitOutput("\nSure?");
    // Both lines go out together while the program is still reading. It may keep only the answer;
    // the second line has to return to the processor, which then echoes and runs it.
    Send("y\r\necho next\r\n");
    EXPECT_EQ(AwaitPrompt().out, "<y>\n");
    EXPECT_EQ(AwaitPrompt().out, "echo next\nnext\n");

    // All typed ahead, behind a program that reads nothing.
    const std::string flood(200'000, 'x');
    // Each \x1A ends the input of one program: cat copies "one" and stops at the first, and wc
    // counts the 200000 characters up to the second. The third stands at the prompt and must not
    // spoil the command behind it. The literal is split before "echo" because its e would
    // otherwise count as a hexadecimal digit of the escape.
    Send("true\r\ncat & wc -c\r\none\r\n\x1A" + flood +
         "\x1A\x1A"
         "echo done\r\n");
    AwaitPrompt();
    EXPECT_EQ(AwaitPrompt().out, "cat & wc -c\none\n200000\n");
    EXPECT_EQ(AwaitPrompt().out, "echo done\ndone\n");
}

TEST_F(CommandProcessor, AnInterruptEndsTheLineAndNeverTheProcessor)
{
    home.Write("slow.cmd", "@echo off\nsh -c 'echo ready; exec sleep 60'\necho never\n");
    home.Write("file");
    // Each line comes with the text that shows it is under way, since an interrupt sent earlier
    // would meet the prompt instead. The newline before "ready" matters: the word also occurs in
    // the echoed command, but never at the start of a line there.
    const std::pair<std::string, std::string> cases[] = {
        {"sh -c 'echo ready; exec sleep 60' | cat", "\nready\n"},
        {"slow", "\nready\n"},
        {"slow | cat", "\nready\n"},
        {"echo ready & type /dev/zero >nul", "\nready\n"},
        {"del *", "(Y/N)? "},
    };
    for (const auto& [line, sign] : cases) {
        SCOPED_TRACE(line);
        Send(line + " & echo never\r\n");
        AwaitOutput(sign);
        Interrupt();
        const Reply reply = AwaitPrompt();
        // Neither the echo behind the & nor the last line of slow.cmd may have run, and the
        // interrupt itself leaves no message.
        EXPECT_EQ(reply.out + reply.error, "");
    }
    // This one arrives at an idle prompt and must not end the processor. The listing also proves
    // that del, interrupted at its question, removed nothing.
    Interrupt();
    Expect({{"dir /b f*", "file\n"}});
}

TEST_F(CommandProcessor, AUserWhoInsistsEndsAProgramThatCatchesInterrupts)
{
    // An ignored signal stays ignored across exec, so sleep does not react to SIGINT either.
    Send("sh -c 'trap \"\" INT; echo ready; exec sleep 60'\r\n");
    AwaitOutput("\nready\n");
    // The foreground process group of the terminal is the running program's. Once it changes, the
    // processor has taken the terminal back, which here can only follow from the repeated
    // interrupts.
    const pid_t job = tcgetpgrp(terminal.Get());
    EXPECT_TRUE(test::WaitUntil([&] {
        Interrupt();
        return tcgetpgrp(terminal.Get()) != job;
    }));
    AwaitPrompt();
}

TEST_F(CommandProcessor, AProgramThatIsBeingTypedForOutlivesAnyNumberOfInterrupts)
{
    Send("sh -c 'trap \"echo caught\" INT; echo ready; until [ \"$a\" = end ]; do read a && echo \"<$a>\"; "
         "done'\r\n");
    AwaitOutput("\nready\n");
    for (int round = 0; round < 5; ++round) {
        Interrupt();
        // Lines typed between the interrupts are what sets this apart from the test before: five
        // interrupts must not end a program that is being answered.
        Send("more\r\nmore\r\n");
        AwaitOutput("caught\n");
        Send("alive\r\n");
        // This wait also takes the <more> lines, so that the last reply holds <end> alone.
        AwaitOutput("<alive>\n");
    }
    Send("end\r\n");
    EXPECT_EQ(AwaitPrompt().out, "<end>\n");
}

TEST_F(CommandProcessor, AProgramCannotLeaveTheOutputNonBlocking)
{
    // grep looks at the flags of its own standard output, which it has inherited from the
    // processor.
    const std::string flags = "grep flags /proc/self/fdinfo/1";
    const std::string usual = Run(flags).out;
    // O_NONBLOCK belongs to the open file that all holders of the descriptor share, so what dd
    // sets would carry over to the next program unless the processor undid it.
    Expect({{"dd oflag=nonblock count=0 status=none & " + flags, usual}});
}

TEST_F(CommandProcessor, AProgramHasTheTerminal)
{
    // Typed before any program asks for it, this must be gone by the time read runs, or the answer
    // below would be <stale>.
    Type("stale\n");
    // Suspended, whether by Ctrl-Z or by the program itself, it would wait forever.
    for (const std::string signal : {"TSTP", "STOP"}) {
        // The program's input and output are the console, so the answer goes to the error pipe,
        // where the test can see it.
        Send("sh -c 'kill -" + signal + " $$; read a; echo \"<$a>\" >&2' <con >con\r\n");
        AwaitOutput(">con\n");
        Type("secret\n");
        EXPECT_EQ(AwaitPrompt().error, "<secret>\n") << signal;
    }

    Send("sh -c 'stty -echo </dev/tty; echo ready; exec sleep 60' & echo never\r\n");
    AwaitOutput("\nready\n");
    // Ctrl-C travels through the terminal here, which turns it into SIGINT for the foreground
    // group, unlike Interrupt, which signals the processor alone.
    Type("\x03");
    EXPECT_EQ(AwaitPrompt().out, "");
    termios modes{};
    tcgetattr(terminal.Get(), &modes);
    // The program switched the echo off and was killed before it could restore it, so the
    // processor has to have done so.
    EXPECT_TRUE(modes.c_lflag & ECHO);

    Send("copy con note\r\n");
    // Until \x1A is set as an additional end-of-line character, the terminal would hold "two\x1A"
    // back and wait for a newline, so typing has to wait for the new mode.
    EXPECT_TRUE(test::WaitUntil(
        [&] { return tcgetattr(terminal.Get(), &modes) == 0 && modes.c_cc[VEOL] == kEndOfInput; }));
    Type("one\ntwo\x1A");
    AwaitPrompt();
    EXPECT_EQ(test::ReadFile(home / "note"), "one\ntwo");
}

TEST_F(CommandProcessor, AProgramKilledOnTheTerminalGivesItsScreenBack)
{
    const int flags = fcntl(terminal.Get(), F_GETFL);
    // Reading what has been shown has to stop when there is no more, instead of waiting for the
    // next output.
    fcntl(terminal.Get(), F_SETFL, flags | O_NONBLOCK);
    const auto shown = [&] {
        std::string text;
        char buffer[4096];
        for (ssize_t count; (count = read(terminal.Get(), buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(count));
        return text;
    };
    // The sequence that leaves the alternate screen. The program below enters that screen, hides
    // the cursor and dies by SIGKILL, which it cannot catch, so the way back has to come from the
    // processor.
    constexpr std::string_view kBack = "\033[?1049l";

    // One that never touched the terminal leaves nothing to mend.
    shown();
    Run("sh -c 'kill -KILL $$'");
    EXPECT_THAT(shown(), Not(HasSubstr(kBack)));

    Run("sh -c 'stty raw -echo; printf \"\\033[?1049h\\033[?25l\"; kill -KILL $$' <con >con");
    EXPECT_THAT(shown(), HasSubstr(kBack));
    termios modes{};
    tcgetattr(terminal.Get(), &modes);
    EXPECT_TRUE(modes.c_lflag & ECHO);
    fcntl(terminal.Get(), F_SETFL, flags);
}

TEST_F(CommandProcessor, ProgramsThatAskForAPasswordOnTheirInputReadTheTerminal)
{
    constexpr std::string_view kTellInput = "#!/bin/sh\nif [ -t 0 ]; then echo terminal; else echo pipe; fi\n";
    // groups is the counterexample: it asks for no password and has to keep the pipe as its input.
    for (const char* name : {"su", "passwd", "chsh", "chfn", "gpasswd", "login", "groups"})
        programs.WriteProgram(programDirectory.filename() / name, kTellInput);
    home.Write("ask.cmd", "@su\n");
    // The asking program is also found behind env, nice, cmd /c and a batch file. An input given
    // on the line wins over the terminal, whether it is a redirection or a pipe, and one given to
    // ask.cmd holds for the su inside it.
    Expect({
        {"su -c x", "terminal\n"},
        {"passwd", "terminal\n"},
        {"env LANG=C chsh", "terminal\n"},
        {"nice -n 5 chfn & gpasswd group", "terminal\nterminal\n"},
        {"login | cat", "terminal\n"},
        {"cmd /c su", "terminal\n"},
        {"ask", "terminal\n"},
        {"groups", "pipe\n"},
        {"su <nul", "pipe\n"},
        {"ask <nul", "pipe\n"},
        {"echo secret | passwd", "pipe\n"},
        {"echo x | su | cat", "pipe\n"},
    });

    // The answer comes from the terminal, and what is typed for the processor meanwhile stays for it.
    programs.WriteProgram(programDirectory.filename() / "su", "#!/bin/sh\nread a; echo \"<$a>\"\n");
    Send("su\r\necho next\r\n");
    AwaitOutput("su\n");
    Type("secret\n");
    EXPECT_EQ(AwaitPrompt().out, "<secret>\n");
    EXPECT_EQ(AwaitPrompt().out, "echo next\nnext\n");
}

TEST_F(CommandProcessor, TheEditorOfGitRunsOnTheConsole)
{
    // git appends the name of the message file to the configured command, so $1 is the word
    // message and $2 the file. Without a terminal on both streams the script fails, the commit
    // with it, and git log never runs.
    home.WriteProgram("my editor", "#!/bin/sh\ntest -t 0 -a -t 1 && echo \"$1\" >\"$2\"\n");
    // GIT_EDITOR takes precedence over core.editor, so it is cleared first.
    Expect({
        {"set GIT_EDITOR= & md \"a $b\" & cd \"a $b\" & git init -q --template= -b main", ""},
        {R"(git config core.editor '~/"my editor" message')", ""},
        {"git -c user.name=a -c user.email=b commit -q --allow-empty && git log --format=%s", "message\n"},
    });
}

TEST_F(CommandProcessor, AStartedProgramHoldsNothingOfTheSession)
{
    programs.WriteProgram("bin/x-terminal-emulator", "#!/bin/sh\necho \"$1\" >terminal; shift; exec \"$@\"\n");
    // The word console is added only if /dev/tty can be opened, that is, if the program still has
    // a controlling terminal. The rename at the end makes result appear complete, so the test
    // cannot read half of it.
    home.WriteProgram("probe", "#!/bin/sh\n"
                               "found=$(readlink /proc/$$/fd/[012]; true 2>&- </dev/tty && echo console)\n"
                               "echo $1 $found >partial; mv partial result\n");
    Expect({{"start /i probe /i", ""}, {"start nosuch", "", "nosuch: Command not found\n"}});
    ASSERT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(home / "result"); }));
    EXPECT_EQ(test::ReadFile(home / "result"), "/i /dev/null /dev/null /dev/null\n");
    EXPECT_EQ(test::ReadFile(home / "terminal"), "-e\n");
}

// The terminal's keyboard is a FIFO that the test holds open, and its screen a file.
TEST_F(CommandProcessor, AFailedProgramLeavesItsTerminalOpenWithALastLineUntilAKey)
{
    programs.WriteProgram(
        "bin/x-terminal-emulator",
        "#!/bin/sh\nshift; \"$@\" <keys >screen 2>&1; echo $? >closed.new; mv closed.new closed\n");
    // The name contains a shell command. Were it evaluated anywhere on the way to the terminal,
    // the file pwned would appear, which the last check excludes.
    home.WriteProgram("fails $(touch pwned)", "#!/bin/sh\necho \"cannot: $1\" >&2; exit 3\n");
    home.WriteProgram("works", "#!/bin/sh\necho fine\n");
    const std::filesystem::path keys = home / "keys";
    ASSERT_EQ(mkfifo(keys.c_str(), 0600), 0);
    const auto openKeyboard = [&] {
        sys::Descriptor keyboard;
        // A FIFO opened for writing with O_NONBLOCK fails as long as nobody reads it, so this
        // repeats until the terminal has opened its keyboard, and gives up if it never does.
        EXPECT_TRUE(test::WaitUntil([&] {
            keyboard = sys::Descriptor(open(keys.c_str(), O_WRONLY | O_NONBLOCK));
            return keyboard.Get() >= 0;
        }));
        return keyboard;
    };
    const auto closed = [&] { return test::ReadFile(home / "closed"); };

    Expect({{"start works", ""}});
    {
        // The keyboard stays open and silent, so the window of a successful program has to close
        // without a key.
        const sys::Descriptor keyboard = openKeyboard();
        ASSERT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(home / "closed"); }));
    }
    EXPECT_EQ(test::ReadFile(home / "screen"), "fine\n");
    EXPECT_EQ(closed(), "0\n");

    // Otherwise the file from the first run would pass for the end of the second.
    std::filesystem::remove(home / "closed");
    Expect({{"start \"fails $(touch pwned)\" 'a b'", ""}});
    const sys::Descriptor keyboard = openKeyboard();
    const std::string last =
        "cannot: a b\n\nfails $(touch pwned) ended with status 3. Press a key to close this window.";
    ASSERT_TRUE(test::WaitUntil([&] { return test::ReadFile(home / "screen") == last; }));
    // The last line is on the screen and the terminal still runs, so it really is waiting for the
    // key.
    EXPECT_FALSE(std::filesystem::exists(home / "closed"));
    ASSERT_TRUE(sys::WriteAll(keyboard.Get(), "x"));
    ASSERT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(home / "closed"); }));
    EXPECT_EQ(closed(), "3\n");
    EXPECT_FALSE(std::filesystem::exists(home / "pwned"));
}

// The terminal runs its command, as one would in its window, and notes the FIFO that is told the program's end.
// The program waits for the test at most half a minute, so that a test that fails leaves none behind.
class StartAndWait : public CommandProcessor {
protected:
    StartAndWait()
    {
        // start passes the path of the FIFO as the sixth argument, so this number has to follow
        // any change in the command that it builds for the terminal.
        programs.WriteProgram("bin/x-terminal-emulator", "#!/bin/sh\necho \"$6\" >fifo; shift; exec \"$@\"\n");
        // The argument serves as log entry and exit status alike. The loop makes up to 3000 rounds
        // of 0.01 seconds, unless the file go appears.
        home.WriteProgram("edit", "#!/bin/sh\n"
                                  ">started; i=0\n"
                                  "while [ ! -e go ] && [ $((i += 1)) -le 3000 ]; do sleep 0.01; done\n"
                                  "echo \"edited $1\" >>log; exit \"$1\"\n");
    }

    // The wrapper's private folder is gone.
    void ExpectNoChannelLeft() const
    {
        // The path ends in /end and a newline; without the newline, parent_path gives the folder
        // that has to be gone.
        const std::string fifo = test::ReadFile(home / "fifo");
        ASSERT_THAT(fifo, EndsWith("/end\n"));
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::path(fifo.substr(0, fifo.size() - 1)).parent_path()));
    }

    void StartEdit(const std::string& line)
    {
        // A file left by an earlier start would end the wait below too soon.
        std::filesystem::remove(home / "started");
        Send(line + "\r\n");
        EXPECT_EQ(AwaitOutput("\n"), line + '\n');
        ASSERT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(home / "started"); }));
    }
};

TEST_F(StartAndWait, WhatFollowsRunsAfterTheProgramAndJudgesItsStatus)
{
    Expect({
        {"start /wait false || echo failed", "failed\n"},
        {"start /W true && echo worked", "worked\n"},
        {"start /wait sh -c \"exit 7\" && echo wrong", ""},
    });
    ExpectNoChannelLeft();

    // What follows sees what the program did, which it does only once the test lets it go on.
    StartEdit("start /WAIT edit 3 || type log & start /wait edit 0 && type log");
    // The first edit exits with 3, so || types a log of one line. The second finds go already
    // there and exits with 0, so && types both lines, which makes three in all.
    home.Write("go");
    const Reply reply = AwaitPrompt();
    EXPECT_EQ(reply.out, "edited 3\nedited 3\nedited 0\n");
    EXPECT_EQ(reply.error, "");
    ExpectNoChannelLeft();
}

TEST_F(StartAndWait, AStartedProcessorGetsTheLineAsTyped)
{
    home.MakeDirectory("my dir");
    Expect({{R"(start /wait cmd /c "cd "my dir" && exit 0" && echo entered)", "entered\n"}});
}

TEST_F(StartAndWait, AnInterruptEndsTheWaitAndNotTheProgram)
{
    StartEdit("start /wait edit 0 && echo after");
    Interrupt();
    const Reply reply = AwaitPrompt();
    EXPECT_EQ(reply.out, "");
    EXPECT_EQ(reply.error, "edit: The wait was interrupted. Its window stays open\n");
    ExpectNoChannelLeft();

    // The program has outlived the wait: it sees this file and still writes its log.
    home.Write("go");
    EXPECT_TRUE(test::WaitUntil([&] { return test::ReadFile(home / "log") == "edited 0\n"; }));
}

TEST_F(CommandProcessor, AFullScreenProgramWithoutATerminalIsToldHowToRunOnTheConsole)
{
    home.WriteProgram("watch", "#!/bin/sh\necho ran >watched\n");
    home.WriteProgram("probe", "#!/bin/sh\necho ran >probed\n");
    // With this PATH no terminal emulator can be found, while watch and probe still are, in the
    // current directory. The line with nice is judged by the watch that it would run, and probe,
    // which needs no screen, starts without a word.
    Expect({
        {"set PATH=C:\\nowhere", ""},
        {"start watch -n 1 \"a b\" || echo failed", "failed\n",
         "watch: It draws on a terminal, and there is no x-terminal-emulator to open one. On the console it runs "
         "as: "
         "watch -n 1 \"a b\" <con >con\n"},
        {"start /usr/bin/nice -n 5 watch", "",
         "/usr/bin/nice: It draws on a terminal, and there is no x-terminal-emulator to open one. On the console "
         "it "
         "runs as: /usr/bin/nice -n 5 watch <con >con\n"},
        {"start probe", ""},
    });
    EXPECT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(home / "probed"); }));
    EXPECT_FALSE(std::filesystem::exists(home / "watched"));
}

TEST_F(CommandProcessor, TheStartDirectoryIsData)
{
    // Unquoted, these names would separate commands, expand a variable or pass for an option. The
    // empty one leads to the root of the drive.
    for (const std::string name : {"a&b", "100%", "%PATH%", "it's Bob's", "my  work", "^", "-p", ""}) {
        home.MakeDirectory(name);
        const Reply reply = Start("cmd.exe", {"/K", "\"H: & cd " + sys::QuoteWord('\\' + name) + '"'});
        EXPECT_EQ(reply.out + reply.error, "");
        EXPECT_EQ(directory, "H:\\" + name);
    }
}

TEST_F(CommandProcessor, OnlyCmdEchoesAndBothEndOnExit)
{
    Start("4os2.exe");
    Send("echo once\r\nexit 7\r\n");
    // There is no "echo once" in front, which the same exchange with cmd.exe would have.
    EXPECT_EQ(AwaitPrompt().out, "once\n");
    EXPECT_EQ(WaitForExit(), 7);
}

TEST_F(CommandProcessor, NothingRunsElsewhereWhenTheDirectoryIsGone)
{
    home.Write("keep");
    Run("md gone & cd gone & rm -r ..\\gone");
    // If rm ran in some other directory instead, it might delete the keep in H:\, which the last
    // line of the test still expects to find.
    EXPECT_THAT(Run("rm keep").error, HasSubstr("The current directory cannot be entered"));
    EXPECT_THAT(Run("del keep").error, HasSubstr("No such file"));
    // This creates the directory anew under its old name, and the processor has to find its way
    // into it again.
    home.Write("gone/back");
    EXPECT_EQ(Run("ls").out, "back\n");
    EXPECT_THAT(Run("rm -r H:\\gone & cd .. & ls").out, EndsWith("keep\n"));
}

} // namespace
} // namespace quorvan::cmd
