// Questions asked on the session's terminal, answered in the window, against the real processor and terminal.
#include "platform/system/sessions.h"
#include "platform/system/terminal.h"
#include "tests/shell/shell_fixture.h"

namespace quorvan::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// The expected endings below say `got 13 True`, so a secret of another length needs that number
// changed in two cases. It must not turn up in a command or an answer that the window shows,
// because the test searches the transcript and the log for it.
constexpr char kSecret[] = "hunter2secret";

// Reads a key from the terminal in raw mode, as an editor does, and puts the modes back.
constexpr char kRawReader[] = "import sys, termios, tty\n"
                              "f = open('/dev/tty', 'rb', 0)\n"
                              "old = termios.tcgetattr(f)\n"
                              "tty.setraw(f)\n"
                              "try:\n"
                              "    key = f.read(1)\n"
                              "finally:\n"
                              "    termios.tcsetattr(f, termios.TCSADRAIN, old)\n"
                              "print('key', key.decode())\n";

// A program that asks on its standard input, with echo off, as `su` does, and tells what it got.
constexpr char kInputAsker[] = "#!/usr/bin/python3\n"
                               "import sys, termios\n"
                               "sys.stdout.write('Password: ')\n"
                               "sys.stdout.flush()\n"
                               "old = termios.tcgetattr(0)\n"
                               "new = termios.tcgetattr(0)\n"
                               "new[3] &= ~termios.ECHO\n"
                               "termios.tcsetattr(0, termios.TCSAFLUSH, new)\n"
                               "try:\n"
                               "    line = sys.stdin.readline().rstrip('\\n')\n"
                               "finally:\n"
                               "    termios.tcsetattr(0, termios.TCSAFLUSH, old)\n"
                               "print('got', len(line), line == open('secret').read())\n";

// Each case runs one command in a window of its own and plays its steps in order. At the end it
// compares the transcript's tail and the command history, then looks through the whole transcript
// and the log for text that was typed unseen.
TEST(TerminalQuestions, AreAnsweredInTheWindow)
{
    // `Keys` and `Enter` go through the window, and `Enter` adds the Return itself.
    // `KeysOnTerminal` passes the window by and writes to the session's terminal, so a Return
    // there is spelled `\r`.
    enum class Do { AwaitQuestion, AwaitScreen, AwaitPrompt, Keys, Enter, Go, KeysOnTerminal };
    struct Step {
        Do what;
        // For `AwaitQuestion` this is the exact unended output, and an empty text means that the
        // program asks without having written a question. `AwaitScreen`, `AwaitPrompt` and `Go`
        // take no text.
        std::string text = {};
    };
    struct Case {
        const char* name;
        std::string command;
        std::vector<Step> steps;
        std::string ending; // of the transcript, at the prompt
        std::vector<std::string> history;
    };
    // It prints the length and a comparison instead of the password, since a printed password
    // would itself break the search of the transcript. The raw string needs its `py` delimiter
    // because the command contains `)"`, which would end a plain one.
    const std::string getpass =
        R"py(python3 -c "import getpass; p = getpass.getpass(); print('got', len(p), p == open('secret').read())")py";
    // With SIGINT ignored, the program survives Ctrl+C and the same question stays open. The
    // expected `got xyz` shows that `abc` was dropped and not put before the new answer.
    const std::string kIgnoresInterrupt = R"py(python3 -c "import getpass, signal; )py"
                                          R"py(signal.signal(signal.SIGINT, signal.SIG_IGN); )py"
                                          R"py(print('got', getpass.getpass('Key: '))")py";
    // The brackets make stray characters in the answer visible. For `hallo<BS>o`, the backspace
    // takes the last `o` and the next key puts it back, which gives `[hallo]`.
    const std::string readTerminal = R"sh(sh -c 'read x </dev/tty; echo "got [$x]"')sh";
    // The histories list commands only, so an answer such as `z` or `late` must be missing from
    // them. `echo early` is listed because it was typed before the question and ran as a command
    // at the next prompt.
    const Case kCases[] = {
        {"getpass takes what is typed, and nothing of it shows",
         getpass,
         {{Do::AwaitQuestion, "Password: "}, {Do::Keys, std::string("x<BS>") + kSecret + "<CR>"}},
         "Password: \ngot 13 True\n\n[H:\\]",
         {getpass}},
        {"a read of the terminal with echo shows what is typed",
         readTerminal,
         {{Do::AwaitQuestion, ""}, {Do::Keys, "hallo<BS>o<CR>"}},
         "\nhallo\ngot [hallo]\n\n[H:\\]",
         {readTerminal}},
        {"Ctrl+C ends the program and drops the half-typed line",
         R"py(python3 -c "import getpass; getpass.getpass('Key: ')")py",
         {{Do::AwaitQuestion, "Key: "},
          {Do::Keys, "abc<C-c>"},
          {Do::AwaitPrompt},
          {Do::Enter, readTerminal},
          {Do::AwaitQuestion, ""},
          {Do::Keys, "z<CR>"}},
         "\nz\ngot [z]\n\n[H:\\]",
         {R"py(python3 -c "import getpass; getpass.getpass('Key: ')")py", readTerminal}},
        {"a program that ignores Ctrl+C goes on asking, and what is typed next is its answer",
         kIgnoresInterrupt,
         {{Do::AwaitQuestion, "Key: "}, {Do::Keys, "abc<C-c>"}, {Do::Keys, "xyz<CR>"}},
         "Key: \ngot xyz\n\n[H:\\]",
         {kIgnoresInterrupt}},
        {"a program in raw mode is pointed to in the VIO window, and answered there",
         "python3 raw.py",
         {{Do::AwaitScreen}, {Do::KeysOnTerminal, "q"}},
         "python3 raw.py\nThe program runs in the VIO window, and waits there for keys.\nkey q\n\n[H:\\]",
         {"python3 raw.py"}},
        {"a line typed before the question waits for the prompt, and one typed after it answers",
         R"(sh -c 'until [ -e go ]; do sleep 0.01; done; read x </dev/tty; echo "got $x"')",
         {{Do::Keys, "echo early<CR>"}, {Do::Go}, {Do::AwaitQuestion, ""}, {Do::Keys, "late<CR>"}},
         "\nlate\ngot late\n\n[H:\\]echo early\nearly\n\n[H:\\]",
         {R"(sh -c 'until [ -e go ]; do sleep 0.01; done; read x </dev/tty; echo "got $x"')", "echo early"}},
        {"a question answered in the VIO window ends its line",
         R"py(python3 -c "import getpass; print('got', getpass.getpass('PIN: '))")py",
         {{Do::AwaitQuestion, "PIN: "}, {Do::KeysOnTerminal, "1234\r"}},
         "PIN: \ngot 1234\n\n[H:\\]",
         {R"py(python3 -c "import getpass; print('got', getpass.getpass('PIN: '))")py"}},
        {"su asks on its input, which is the terminal, and takes what is typed unseen",
         "su -c true",
         {{Do::AwaitQuestion, "Password: "}, {Do::Keys, std::string("x<BS>") + kSecret + "<CR>"}},
         "Password: \ngot 13 True\n\n[H:\\]",
         {"su -c true"}},
    };
    const ScratchDirectory tools;
    tools.WriteProgram("su", kInputAsker);
    const ScopedVariable path("PATH", tools.Path().string() + ":/usr/bin:/bin");
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        // The constructor returns at the first prompt, so the files below are in the home
        // directory before the command that reads them is entered. A new window also means a new
        // home, so history and files do not pass from case to case.
        ShellWindow window({"-LOG"});
        window.home.Write("raw.py", kRawReader);
        window.home.Write("secret", kSecret);
        // Logging covers the command, the steps and the wait for the ending, which is when typed
        // text could reach the log. A wait that fails does not leave the test, so the switch below
        // is still turned off.
        LogEnabled = true;
        window.Enter(test.command);
        for (const auto& [what, text] : test.steps) {
            switch (what) {
            case Do::AwaitQuestion:
                // Both conditions are needed: the program must be reading from the terminal, and
                // its question must already stand in the transcript. Keys sent before that would
                // be kept for the prompt, as the case with `echo early` shows.
                window.Await(
                    [&] { return window.editor.AsksOnTerminal() && window.editor.UnendedOutput() == text; });
                break;
            case Do::AwaitScreen: window.Await([&] { return window.editor.GetVioBlink(); }); break;
            case Do::Keys: window.Keys(text); break;
            case Do::Enter: window.Enter(text); break;
            // This ends the `until [ -e go ]` loop. The program cannot ask before the file exists,
            // so the keys of the step before are sure to come ahead of the question.
            case Do::Go: window.home.Write("go"); break;
            case Do::KeysOnTerminal: sys::SessionTerminal(window.editor.SessionId())->SendText(text); break;
            case Do::AwaitPrompt: window.AwaitPrompt(); break;
            }
        }
        // The prompt alone is not enough. In the case with `echo early` a prompt appears after
        // `late`, and the waiting line then runs and brings a second one.
        window.Await([&] { return window.editor.GetPromptState() && window.Tail().ends_with(test.ending); });
        // Anything still pending is handled first, so the comparison below also notices output
        // that comes after the expected ending.
        window.Settle();
        LogEnabled = false;
        EXPECT_THAT(window.Tail(), EndsWith(test.ending));
        EXPECT_EQ(window.History(), test.history);
        EXPECT_FALSE(window.editor.GetVioBlink());
        // `Text()` gives the whole transcript, where `Tail()` would stop at the last 60 lines.
        const std::string text = window.Text() + ReadFile(window.programs / "quorvan.log");
        EXPECT_THAT(text, Not(HasSubstr(kSecret)));
        // `abc` is the half-typed line of the two Ctrl+C cases. The check runs for every case, so
        // no command or visible answer in the table may contain these letters.
        EXPECT_THAT(text, Not(HasSubstr("abc")));
    }
}

// The question stands in the transcript with the characters that the code page lacks, as any output does, and
// the answer reaches the program with them: typed with echo, typed unseen, and pasted unseen.
TEST(TerminalQuestions, KeepTheirRealCharacters)
{
    // The text is placed in a single-quoted `printf` format, so it must hold no single quote,
    // percent sign or backslash.
    constexpr std::string_view kQuestion = "Имя ✓ 日本? ";
    constexpr std::string_view kAnswer = "Жар ✓ 日本 😀";
    ShellWindow window;
    // The question goes to `/dev/tty` and the answer to a file, so the bytes that the program
    // received can be compared without passing through the transcript.
    window.home.Write("ask.sh",
                      "printf '" + std::string(kQuestion) + "' >/dev/tty; read x </dev/tty; echo \"$x\" >got\n");
    window.home.Write("secret.py", "import getpass\nopen('got', 'w').write(getpass.getpass('PIN: ') + '\\n')\n");
    // The index is the round: the first answer belongs to `ask.sh`, the other two to `secret.py`.
    // None of them ends the line, which is left to the Return pressed after it.
    const std::function<void()> answers[] = {
        [&] { window.TypeUtf8(kAnswer); },
        [&] { window.TypeUtf8(kAnswer); },
        [&] {
            // The clipboard holds a second line, which must not become part of the answer: `got`
            // may contain `kAnswer` and one line end, nothing more.
            Clipboard.SetText(sys::FromUtf8Full(std::string(kAnswer) + "\r\nnot this"));
            window.editor.PasteFromClipboard();
        },
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        window.Enter(round == 0 ? "sh ask.sh" : "python3 secret.py");
        window.Await([&] { return window.editor.AsksOnTerminal(); });
        if (round == 0) {
            // The question has no line end, so the output still ends on its line. `FullText()` is
            // compared because it carries the real characters.
            const TLine* question = window.editor.GetLine(window.editor.OutputEnd().LineNo);
            EXPECT_EQ(sys::ToUtf8(question->FullText()), kQuestion);
        }
        answers[round]();
        window.Press(vkReturn);
        // At the prompt the program has ended, so `got` is completely written when it is read.
        window.AwaitPrompt();
        EXPECT_EQ(ReadFile(window.home.Path() / "got"), std::string(kAnswer) + "\n");
    }
}

} // namespace
} // namespace quorvan::test
