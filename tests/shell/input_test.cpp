// Typing at a prompt and to a running program.
#include "tests/shell/shell_fixture.h"

#include <random>

namespace quorvan::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

TEST(Input, KeysRespectThePrompt)
{
    // The third <BS> in the first case finds no input left and must not eat into the prompt.
    // <C-Up> must not carry the cursor out of the command line, or the b of the third case would
    // not land between a and c.
    const std::pair<const char*, const char*> kCases[] = {
        {"ab<BS><BS><BS>c", "c"},         {"b<Left><Left><Left>a", "ab"},     {"ab<C-y>", "ab"},
        {"ac<Left><C-Up><C-Up>b", "abc"}, {"ac<Left><C-Up><Home><Del>", "a"}, {"ab<C-c>c", "c"},
        {"typed<Up>", "echo two"},        {"<Up><Up>!", "echo one!"},
    };
    ShellWindow window;
    for (const auto& [keys, input] : kCases) {
        // Empties what the case before left on the command line. Running both commands again then
        // makes them the two latest history entries, so <Up> and <Up><Up> give the same in each
        // case.
        window.Keys("<C-c>");
        window.Run("echo one");
        window.Run("echo two");
        const std::string output = window.Text();
        window.Keys(keys);
        // The output before the keys must come back unchanged in front of the input, so a key that
        // damages the prompt fails here even when the input is right.
        EXPECT_EQ(window.Text(), output + input) << keys;
        EXPECT_EQ(window.Input(), input) << keys;
    }
}

TEST(Input, AQuestionIsAnsweredAndTheAnswerStaysOutOfLogAndHistory)
{
    ShellWindow window({"-LOG"});
    // LogEnabled is no member of the window and outlives it, so it is set back to false once the
    // log has what the test needs.
    LogEnabled = true;
    window.AddScript("ask", "printf 'Word? '; read a; read b; echo ${#a} $b; cat | wc -l");
    window.Enter("ask");
    window.AwaitQuestion("Word? ");
    // The leading <BS> has no typed text to delete and must leave the question whole.
    // "open#sesame" has 11 characters, which the script prints as ${#a}, and "exit" must reach the
    // second read as plain text instead of acting as a command.
    window.Keys("<BS>open#sesame<CR>exit<CR>");
    window.AwaitText("11 exit\n");
    window.AwaitQuestion("");
    // <C-z> ends the input of cat, and wc then counts the two lines sent before it.
    window.Keys("one<CR>two<CR><C-z>");
    window.AwaitPrompt();
    LogEnabled = false;

    EXPECT_THAT(window.Text(), EndsWith("ask\nWord? open#sesame\nexit\n11 exit\none\ntwo\n2\n\n[H:\\]"));
    EXPECT_THAT(window.History(), ElementsAre("ask"));
    const std::string log = ReadFile(window.programs / "quorvan.log");
    EXPECT_THAT(log, HasSubstr("Compiled command: ask"));
    // The # stands in the answer but not in the command "ask", so a single one in the log would
    // mean that the answer was logged.
    EXPECT_THAT(log, Not(HasSubstr("#")));
}

TEST(Input, AnAnswerThatComesAtOnceReachesItsQuestion)
{
    ShellWindow window;
    window.AddScript("ask", "seq 3; printf 'Sure? '; read a; echo got $a");
    window.Enter("ask");
    window.AwaitText("Sure? ");
    // Typed as soon as the question is visible, without waiting until the program is known to
    // read. The rest follows after AwaitQuestion, and both parts must reach the program as the one
    // answer "yes".
    window.Type("y");
    window.AwaitQuestion("Sure? ");
    window.Enter("es");
    window.AwaitPrompt();
    EXPECT_THAT(window.Text(), EndsWith("Sure? yes\ngot yes\n\n[H:\\]"));
}

TEST(Input, WhatIsTypedAheadComesAtTheNextPrompt)
{
    ShellWindow window;
    window.AddScript("slow", "until [ -e go ]; do sleep 0.01; done; rm go");
    for (const bool afterPause : {false, true}) {
        window.Enter("slow");
        if (afterPause)
            window.AwaitPause();
        window.Type("echo next");
        window.home.Write("go");
        window.AwaitPrompt();
        // The typed text stands behind the new prompt but has not run, since no Enter was typed
        // with it. Run("") then adds only the Enter.
        EXPECT_THAT(window.Text(), EndsWith("slow\n\n[H:\\]echo next"));
        EXPECT_EQ(window.Run(""), "next\n");
    }
}

// A program left running in the background may write while the user types at the prompt. What it writes goes in
// front of the command line, which keeps its text and its cursor and still runs as a command: also behind a line
// that the program has not ended, and after a line that came at once behind the prompt.
TEST(Input, OutputAtThePromptLeavesTheCommandLineWhole)
{
    // The script writes atOnce when the file "now" appears and later when "go" appears; shown is
    // what must then stand between the prompt and the command line. The command ":" writes
    // nothing.
    struct Case {
        const char* atOnce;
        const char* later;
        const char* shown;
    };
    const Case kCases[] = {
        {":", "echo late output", "[H:\\]late output\n"},
        {":", "echo late error >&2", "[H:\\]late error\n"},
        {":", "printf 'late, unended'", "[H:\\]late, unended"},
        {"echo early", "echo late output", "[H:\\]early\nlate output\n"},
    };
    ShellWindow window;
    for (const auto& [atOnce, later, shown] : kCases) {
        SCOPED_TRACE(std::string(atOnce) + "; " + later);
        // The subshell goes to the background, so "later" itself ends at once and the prompt
        // returns while the loops still wait for their files.
        window.AddScript("later", std::string("(until [ -e now ]; do sleep 0.01; done; rm now; ") + atOnce +
                                      "; until [ -e go ]; do sleep 0.01; done; rm go; " + later + ") &");
        window.Run("later");
        window.home.Write("now");
        const int promptTick = window.editor.GetTimerCounter();
        // Lets the timer of the editor tick on, so that the output that comes at once is taken in
        // before typing starts.
        window.Await([&] { return window.editor.GetTimerCounter() > promptTick + 3; });
        // Leaves the cursor in front of "now". The X typed after the late output must land there
        // and give "echo Xnow"; a cursor that had moved to the end would give "echo nowX".
        window.Keys("echo now<Left><Left><Left>");
        window.home.Write("go");
        window.AwaitText(shown);
        // Typing only after things have settled makes sure that the X meets the command line as it
        // stands after the output.
        window.Settle();
        window.Type("X");
        EXPECT_EQ(window.Input(), "echo Xnow");
        EXPECT_THAT(window.Text(), EndsWith(std::string(shown) + "echo Xnow"));
        window.Enter("");
        window.AwaitPrompt();
        EXPECT_THAT(window.Text(), EndsWith("echo Xnow\nXnow\n\n[H:\\]"));
    }
}

// A program left in the background that writes on and on hides the prompt in a line of its output. Once it is
// quiet, the window finds the processor waiting and gets a prompt of its own, and what was typed meanwhile runs.
TEST(Input, APromptHiddenInTheOutputOfABackgroundProgramComesAgain)
{
    ShellWindow window;
    // The 60 pauses of 5 ms spread the output over at least 0.3 s, long enough for lines to arrive
    // after the prompt of "burst" itself.
    window.AddScript("burst", "(for i in $(seq 1 60); do echo burst $i; sleep 0.005; done) &");
    window.Enter("burst");
    window.AwaitText("burst 60\n");
    window.Enter("echo after");
    window.AwaitText("after\n\n[H:\\]");
    window.AwaitPrompt();
    // Exactly one line of output shows that prompts and commands are in step again: a surplus
    // prompt or a late result would turn up here.
    EXPECT_EQ(window.Run("echo again"), "again\n");
}

// What the window shows as a look-alike or ■ reaches the program as it was typed: from the keyboard, from an input
// method, from the history, and after it waited for the prompt.
TEST(Input, TypedCharactersReachTheProgramAsTheyAre)
{
    ShellWindow window;
    // Each argument is written in angle brackets and each call ends its line in args.txt, so the
    // file shows both the characters that arrived and where the arguments were split.
    window.AddScript("show", "for a; do printf '<%s>' \"$a\"; done >>args.txt; echo >>args.txt");
    window.AddScript("slow", "until [ -e go ]; do sleep 0.01; done; rm go");
    // Both names would look like ■■.txt in the window, so only the real characters can pick the
    // right file for the cat below.
    window.home.Write("日本.txt", "nihon\n");
    window.home.Write("中文.txt", "zhongwen\n");
    // With commit set, the text comes in as from an input method, otherwise as key strokes.
    const auto enter = [&](std::string_view typed, bool commit = false) {
        commit ? window.CommitUtf8(typed) : window.TypeUtf8(typed);
        window.Press(vkReturn);
        window.AwaitPrompt();
    };

    enter("show Привет 中文 😀 “q” it’s a→b ■ ─ x");
    EXPECT_EQ(window.Input(), "");
    enter("show 日本語 ‘x’ → y", true);
    window.Keys("<Up><Up>");
    // The second <Up> reaches the first command, shown with one ■ for each character that has no
    // look-alike: six for Привет, two for 中文, one for 😀. Pressing Enter on it must still send the
    // original characters, which is the third line of args.txt.
    EXPECT_EQ(window.Input(), "show ■■■■■■ ■■ ■ \"q\" it's a->b ■ ─ x"_850);
    window.Press(vkReturn);
    window.AwaitPrompt();
    window.Enter("slow");
    window.TypeUtf8("show “typed ahead”");
    window.home.Write("go");
    window.AwaitPrompt();
    window.Press(vkReturn);
    window.AwaitPrompt();
    enter("cat 中文.txt >>args.txt & echo Привет >>args.txt");
    // The first two lines run at prompts of their own. The third has no line break, so it stays on
    // the command line until Enter is pressed.
    Clipboard.SetText(sys::FromUtf8Full("show “pasted” 日本\r\nshow a→b\r\nshow ’s"));
    window.editor.PasteFromClipboard();
    window.AwaitText("[H:\\]show 's");
    window.Press(vkReturn);
    window.AwaitPrompt();

    // Curly quotes do not quote for the processor, so “typed ahead” arrives as two arguments;
    // straight look-alikes would have joined them into one.
    EXPECT_EQ(ReadFile(window.home.Path() / "args.txt"), "<Привет><中文><😀><“q”><it’s><a→b><■><─><x>\n"
                                                         "<日本語><‘x’><→><y>\n"
                                                         "<Привет><中文><😀><“q”><it’s><a→b><■><─><x>\n"
                                                         "<“typed><ahead”>\n"
                                                         "zhongwen\nПривет\n"
                                                         "<“pasted”><日本>\n<a→b>\n<’s>\n");
    // The arrow is shown as "->". Had the shown text been sent, "a->b" would have redirected into
    // a file b and "-> y" into a file y.
    for (const char* redirected : {"b", "y"})
        EXPECT_FALSE(std::filesystem::exists(window.home.Path() / redirected));
}

// A line that goes straight to a reading program takes its real characters, pasted or typed, as a command does.
TEST(Input, LinesForAReadingProgramKeepTheirRealCharacters)
{
    ShellWindow window;
    window.Enter("cat >read.txt");
    window.AwaitQuestion("");
    Clipboard.SetText(sys::FromUtf8Full("Привет “x” → ✓ 日本 😀\r\nplain\r\n"));
    window.editor.PasteFromClipboard();
    // Both conditions are needed: no pasted line may be left waiting, and cat must be reading
    // again, before the typed line follows them.
    window.Await([&] { return window.editor.WaitingLines() == 0 && window.editor.ProgramWaitsForInput(); });
    window.TypeUtf8("typed ‘y’ →");
    window.Press(vkReturn);
    window.Await([&] { return window.editor.ProgramWaitsForInput(); });
    // Ends the input of cat, so that it exits and read.txt is complete when it is compared.
    window.Keys("<C-z>");
    window.AwaitPrompt();
    EXPECT_EQ(ReadFile(window.home.Path() / "read.txt"), "Привет “x” → ✓ 日本 😀\nplain\ntyped ‘y’ →\n");
}

TEST(Input, WhatTheFlowingOutputRefusesWaitsForThePrompt)
{
    ShellWindow window;
    window.AddScript("flow", "until [ -e stop ]; do seq 1000; done; rm stop");
    // Returns only after more than 1000 further lines have come, so that what follows is typed
    // into output that is really flowing. No partial line may be shown, since typed text could
    // then stand behind it.
    const auto startFlowing = [&] {
        window.Enter("flow");
        const int lines = window.editor.GetLineCount();
        window.Await([&] { return window.editor.GetLineCount() > lines + 1000; });
        ASSERT_FALSE(window.editor.GetPartialLineShown());
    };
    const auto stopFlowing = [&] {
        window.home.Write("stop");
        window.AwaitPrompt();
    };
    startFlowing();
    // The typed part becomes "ver" after the <BS>, and the paste makes it "ver /x". The keys, the
    // clipboard and the final Enter must be kept in this order until the prompt comes.
    window.Keys("vx<BS>er");
    Clipboard.SetText(" /x");
    window.editor.PasteFromClipboard();
    window.Keys("<CR>");
    EXPECT_TRUE(window.beeps.empty());
    stopFlowing();
    window.AwaitText("[H:\\]ver /x\nQuorvan command processor");
    window.AwaitPrompt();
    EXPECT_THAT(window.History(), ElementsAre("flow", "ver /x"));

    // Clears the command line and the beeps, so that the second half counts only its own.
    window.Keys("<C-c>");
    window.beeps.clear();
    startFlowing();
    window.Type(std::string(300, 'x'));
    // One character more than the longest command is kept, and each further one is refused with a
    // beep. The length test below shows a limit of 254, so 255 of the 300 stay and 45 beep.
    EXPECT_EQ(window.beeps.size(), 300 - kLongestCommand - 1);
    stopFlowing();
    EXPECT_EQ(window.Input(), std::string(kLongestCommand + 1, 'x'));
}

// Each key map's Backspace takes back what was typed for a command that does not read.
TEST(Input, BackspaceTakesBackWhatWaits)
{
    // The same deletion is bound to different keys: <BS> is tried in the mixed map and <C-h> in
    // the Wordstar map. In both, "ab" must shrink to "a" while it waits.
    const std::pair<TKeystrokeMap, const char*> kCases[] = {{kmMixed, "ab<BS>"}, {kmWordstar, "ab<C-h>"}};
    ShellWindow window;
    window.AddScript("slow", "until [ -e go ]; do sleep 0.01; done; rm go");
    for (const auto& [map, keys] : kCases) {
        SCOPED_TRACE(keys);
        window.editor.SetKeystrokeMap(map);
        window.Enter("slow");
        window.Keys(keys);
        window.home.Write("go");
        window.AwaitPrompt();
        EXPECT_EQ(window.Input(), "a");
        window.Keys("<C-c>");
    }
}

TEST(Input, AnAnswerThatOutputOvertakesWaitsForThePrompt)
{
    ShellWindow window;
    // Each round waits for a file named like its number, so the test decides when a line of output
    // comes between two pieces of typing.
    window.AddScript("steps", "for s in 1 2; do until [ -e $s ]; do sleep 0.01; done; echo step $s done; done");
    window.Enter("steps");
    window.AwaitPause();
    window.Type("echo one");
    window.home.Write("1");
    window.AwaitText("step 1 done\n");
    // Follows right behind the output, while the first piece was typed in a pause before it and
    // the third comes in a pause after it. All three must join in the order of typing.
    window.Type(" two");
    window.AwaitPause();
    window.Type(" three");
    window.home.Write("2");
    window.AwaitPrompt();
    // No typed text may remain between the step lines, and nothing may run before Run("") sends
    // the Enter.
    EXPECT_THAT(window.Text(), EndsWith("steps\nstep 1 done\nstep 2 done\n\n[H:\\]echo one two three"));
    EXPECT_EQ(window.Run(""), "one two three\n");
}

TEST(Input, TheRestOfAnOverwrittenLineIsNoPartOfAnAnswer)
{
    ShellWindow window;
    // The carriage return takes the writing position back to the start of the line, where "Sure? "
    // covers the first six characters of "Looking around" and leaves "g around" behind the
    // question.
    window.AddScript("ask", R"(printf 'Looking around\rSure? '; read a; echo "<$a>")");
    // The empty answer is the sharper case: anything taken from the rest of the line would show up
    // between the angle brackets.
    for (const std::string answer : {"yes", ""}) {
        window.Enter("ask");
        window.AwaitQuestion("Sure? ");
        window.Enter(answer);
        window.AwaitPrompt();
        EXPECT_THAT(window.Text(), EndsWith("Sure? " + answer + "\n<" + answer + ">\n\n[H:\\]"));
    }
}

TEST(Input, ABreakEndsThePastedListAndAProgramThatWroteAPrompt)
{
    ShellWindow window;
    Clipboard.SetText("cat\r\necho second\r\n");
    window.editor.PasteFromClipboard();
    window.AwaitText("cat\n");
    window.AwaitQuestion("");
    // The break must drop both the unfinished line and the pasted "echo second", which was still
    // waiting for a prompt. Nothing of the latter may appear in the transcript.
    window.Keys("given up<C-c>");
    window.AwaitPrompt();
    EXPECT_THAT(window.Text(), EndsWith("cat\ngiven up\n[H:\\]"));

    // The script writes text that looks like a prompt and then waits for "go", so Run returns
    // although the program has not ended.
    window.AddScript("mimic", R"(printf '[C:\\]'; until [ -e go ]; do sleep 0.01; done; echo more; exec cat)");
    window.Run("mimic");
    const int tick = window.editor.GetTimerCounter();
    window.Await([&] { return window.editor.GetTimerCounter() > tick + 3; });
    window.home.Write("go");
    // Output that continues directly behind the false prompt shows that the program is still
    // running. It then becomes cat, and the break has to end that before the real prompt can come.
    window.AwaitText("]more\n");
    window.Keys("<C-c>");
    window.AwaitText("]more\n\n[H:\\]");
}

TEST(Input, PastedLinesRunOneAtEachPrompt)
{
    for (const std::string processor : {"", "/4OS2"}) {
        ShellWindow window({processor});
        window.AddScript("slow", "until [ -e go ]; do sleep 0.01; done");
        Clipboard.SetText("slow\r\necho b\r\necho c\r\nrest");
        window.editor.PasteFromClipboard();
        // The first list is still held up by "slow", so this second paste is refused with the
        // first box and none of its commands runs twice.
        window.editor.PasteFromClipboard();
        window.home.Write("go");
        window.AwaitText("[H:\\]rest");
        EXPECT_EQ(window.Text(), "\n[H:\\]slow\n\n[H:\\]echo b\nb\n\n[H:\\]echo c\nc\n\n[H:\\]rest");
        EXPECT_THAT(window.History(), ElementsAre("slow", "echo b", "echo c"));

        // The command line already holds "rest". Pasting the whole list there is refused with the
        // second box and changes nothing, while the single piece " of it" is simply inserted
        // behind the text.
        window.editor.PasteFromClipboard();
        Clipboard.SetText(" of it");
        window.editor.PasteFromClipboard();
        EXPECT_EQ(window.Input(), "rest of it");
        ASSERT_EQ(window.boxes.size(), 2);
        EXPECT_THAT(window.boxes[0].text, HasSubstr("Old command list"));
        EXPECT_THAT(window.boxes[1].text, HasSubstr("Please place the the text cursor"));
    }
}

// A command that does not read leaves them to prompts of their own, or to none after a break.
TEST(Input, LinesPastedWhileACommandRunsWaitForPrompts)
{
    ShellWindow window;
    window.AddScript("slow", "until [ -e go ]; do sleep 0.01; done; rm go");
    window.Enter("slow");
    Clipboard.SetText("echo a\r\necho b\r\necho c\r\nrest");
    window.editor.PasteFromClipboard();
    window.AwaitPause();
    // Typed after the paste, so it must come out behind the pasted text: the last line ends up as
    // "restx", not in front of "echo a".
    window.Type("x");
    window.home.Write("go");
    window.AwaitText("[H:\\]rest");
    EXPECT_THAT(window.Text(),
                EndsWith("slow\n\n[H:\\]echo a\na\n\n[H:\\]echo b\nb\n\n[H:\\]echo c\nc\n\n[H:\\]restx"));
    EXPECT_THAT(window.History(), ElementsAre("slow", "echo a", "echo b", "echo c"));

    window.Keys("<C-c>");
    window.Enter("slow");
    window.AwaitPause();
    Clipboard.SetText("md c\r\n");
    window.editor.PasteFromClipboard();
    // Drops the waiting "md c" together with the running command, so neither the directory c nor a
    // history entry for it may exist.
    window.Keys("<C-c>");
    window.AwaitPrompt();
    EXPECT_FALSE(std::filesystem::exists(window.home.Path() / "c"));
    EXPECT_THAT(window.History(), ElementsAre("slow", "echo a", "echo b", "echo c", "slow"));
}

// One pasted line behind a program's question is its answer, as if it were typed there and Enter pressed.
TEST(Input, ALinePastedBehindAQuestionAnswersIt)
{
    ShellWindow window;
    window.AddScript("ask", "printf 'Name? '; read a; echo hello $a; printf 'Again? '; read b; echo bye $b");
    window.Enter("ask");
    window.AwaitQuestion("Name? ");
    Clipboard.SetText("Alice\r\n");
    window.editor.PasteFromClipboard();
    window.AwaitQuestion("Again? ");
    // Typed and pasted text make up one answer: "B" and "ob" with its line break arrive as "Bob".
    window.Type("B");
    Clipboard.SetText("ob\n");
    window.editor.PasteFromClipboard();
    window.AwaitPrompt();
    EXPECT_THAT(window.Text(), EndsWith("ask\nName? Alice\nhello Alice\nAgain? Bob\nbye Bob\n\n[H:\\]"));
    EXPECT_THAT(window.History(), ElementsAre("ask"));
    EXPECT_TRUE(window.boxes.empty());
}

// What is typed or pasted while a command runs goes where a terminal would send it: to a program that waits for
// input, one line each time it reads, and whatever it leaves to prompts of their own.
TEST(Input, GoesToTheProgramThatReadsItAndWaitsForThePromptWhenNoneDoes)
{
    enum class Do { Keys, TypeSlowly, Paste, AwaitReader, AwaitText, AwaitPause, AwaitFlood, Go };
    // The meaning of text depends on what: key names for Keys, characters for TypeSlowly, the
    // clipboard for Paste, and the awaited text for AwaitReader and AwaitText. The other steps
    // ignore it.
    struct Step {
        Do what;
        std::string text;
    };
    struct Case {
        const char* name;
        std::string command;
        std::vector<Step> steps;
        std::string ending; // of the transcript, at the prompt
        std::vector<std::string> history;
        std::string input = {}; // left on the command line
    };
    // Each case follows what was typed or pasted to its reader. With "head -n 1", for example, the
    // program takes "one" and ends, so "echo two" and "echo three" run at prompts and enter the
    // history, while "one" does not.
    const Case kCases[] = {
        {"sort takes two pasted lines",
         "sort",
         {{Do::AwaitReader, ""}, {Do::Paste, "banana\r\napple\r\n"}, {Do::Keys, "<C-z>"}},
         "sort\nbanana\napple\napple\nbanana\n\n[H:\\]",
         {"sort"}},
        {"cat takes lines typed at 10 ms a key",
         "cat",
         {{Do::AwaitReader, ""},
          {Do::TypeSlowly, "hello\nworld\n"},
          {Do::AwaitText, "world\nworld\n"},
          {Do::Keys, "<C-z>"}},
         "cat\nhello\nhello\nworld\nworld\n\n[H:\\]",
         {"cat"}},
        {"a one-line reader leaves two pasted lines to prompts",
         "head -n 1",
         {{Do::AwaitReader, ""}, {Do::Paste, "one\r\necho two\r\necho three\r\n"}},
         "head -n 1\none\none\n\n[H:\\]echo two\ntwo\n\n[H:\\]echo three\nthree\n\n[H:\\]",
         {"head -n 1", "echo two", "echo three"}},
        {"a question answered by typing",
         "ask",
         {{Do::AwaitReader, "Name? "}, {Do::TypeSlowly, "Bob\n"}},
         "ask\nName? Bob\nhello Bob\n\n[H:\\]",
         {"ask"}},
        {"a question answered by pasting",
         "ask",
         {{Do::AwaitReader, "Name? "}, {Do::Paste, "Alice\r\n"}},
         "ask\nName? Alice\nhello Alice\n\n[H:\\]",
         {"ask"}},
        {"what is typed for a question stays behind output that comes meanwhile",
         R"(sh -c '(until [ -e go ]; do sleep 0.01; done; echo tick) & read a; echo "got $a"')",
         {{Do::AwaitReader, ""},
          {Do::Keys, "abc"},
          {Do::Go, ""},
          {Do::AwaitText, "tick\n"},
          {Do::AwaitPause, ""},
          {Do::Keys, "def<CR>"}},
         "tick\nabcdef\ngot abcdef\n\n[H:\\]",
         {R"(sh -c '(until [ -e go ]; do sleep 0.01; done; echo tick) & read a; echo "got $a"')"}},
        {"lines typed during a flood run in order",
         "seq 1 1000000",
         {{Do::AwaitFlood, ""}, {Do::Keys, "echo A<CR>echo B<CR>"}},
         "\n1000000\n\n[H:\\]echo A\nA\n\n[H:\\]echo B\nB\n\n[H:\\]",
         {"seq 1 1000000", "echo A", "echo B"}},
        {"a command typed during a flood waits on the command line",
         "seq 1 300000",
         {{Do::AwaitFlood, ""}, {Do::Keys, "ver"}},
         "\n300000\n\n[H:\\]ver",
         {"seq 1 300000"},
         "ver"},
        {"lines pasted during a quiet command run at prompts",
         "sleep 1",
         {{Do::Paste, "echo a\r\necho b\r\n"}},
         "sleep 1\n\n[H:\\]echo a\na\n\n[H:\\]echo b\nb\n\n[H:\\]",
         {"sleep 1", "echo a", "echo b"}},
        // Once the program runs: an interrupt in the instant before the processor has taken the line is not its.
        {"a break empties what waits",
         "sh -c 'echo up; exec sleep 30'",
         {{Do::AwaitText, "up\n"}, {Do::Paste, "md gone\r\nmore"}, {Do::Keys, " typed<CR>ahead<C-c>"}},
         "up\n\n[H:\\]",
         {"sh -c 'echo up; exec sleep 30'"}},
        {"a lone carriage return pasted at a prompt is inserted, not run",
         "",
         {{Do::Paste, "echo one\r"}},
         "[H:\\]echo one\r",
         {},
         "echo one\r"},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        // A window for each case, so that its transcript, history and waiting input start out
        // empty.
        ShellWindow window;
        window.AddScript("ask", R"(printf 'Name? '; read a; echo "hello $a")");
        // An empty command means that the steps begin at the idle prompt.
        if (!test.command.empty())
            window.Enter(test.command);
        for (const auto& [what, text] : test.steps) {
            switch (what) {
            case Do::Keys: window.Keys(text); break;
            case Do::TypeSlowly:
                // A line break is sent as the Enter key. After each character the window runs for
                // 10 ms with a condition that is never met, so that echo and output can come in
                // between the keys.
                for (const char c : text) {
                    c == '\n' ? window.Press(vkReturn) : window.Type(std::string(1, c));
                    (void)window.RunUntil([] { return false; }, std::chrono::milliseconds(10));
                }
                break;
            case Do::Paste:
                Clipboard.SetText(text);
                window.editor.PasteFromClipboard();
                break;
            case Do::AwaitReader: window.AwaitQuestion(text); break;
            case Do::AwaitText: window.AwaitText(text); break;
            case Do::Go: window.home.Write("go"); break;
            case Do::AwaitPause: window.AwaitPause(); break;
            case Do::AwaitFlood:
                window.Await([&] { return window.editor.GetLineCount() > 1000; });
                // Were the command already finished, the keys would go to an ordinary prompt and
                // the case would prove nothing.
                ASSERT_TRUE(window.editor.CommandRunning());
                break;
            }
        }
        window.Await([&] { return window.editor.GetPromptState() && window.Tail().ends_with(test.ending); });
        // The expected ending may be reached while more is still on its way. Settling first and
        // comparing again catches output or commands that come too late.
        window.Settle();
        EXPECT_THAT(window.Tail(), EndsWith(test.ending)) << test.name;
        EXPECT_EQ(window.History(), test.history) << test.name;
        EXPECT_EQ(window.Input(), test.input) << test.name;
        // In the case with the break, "md gone" was pasted but must never run; the other cases do
        // not create this name.
        EXPECT_FALSE(std::filesystem::exists(window.home.Path() / "gone")) << test.name;
    }
}

TEST(Input, NothingThatWouldBeCutIsSent)
{
    // Makes each command that starts with "md" four characters longer when it is compiled, so that
    // a line can fit as typed and still be too long to send.
    struct Lengthening : SelfStarting<TQvanEditor> {
        void CompileCommand(std::string& text) override { text += text.starts_with("md") ? "tail" : ""; }
    };
    ShellWindow<Lengthening> window;
    // Fills the start up with x to exactly the given length, which must not be below that of the
    // start.
    const auto command = [](std::string start, std::size_t length) {
        return start.append(length - start.size(), 'x');
    };
    // A command of just the longest length still runs. Of its characters, "echo " takes five, and
    // the rest comes back as output.
    EXPECT_EQ(window.Run(command("echo ", kLongestCommand)), std::string(kLongestCommand - 5, 'x') + '\n');
    const std::string before = window.Text();

    // The first line is one character too long as typed. The second has the longest allowed length
    // and exceeds it only through the added "tail".
    for (const std::string& typed : {command("echo ", kLongestCommand + 1), command("md ", kLongestCommand)}) {
        window.Enter(typed);
        // A refused line stays on the command line as it was typed, and no output follows it.
        EXPECT_EQ(window.Text(), before + typed);
        window.Keys("<C-c>");
    }
    // One long line refuses the whole list, whether it comes last or first, so neither "echo a"
    // nor "echo b" runs. In the second list, 252 characters and the added 4 make 256, above the
    // limit of 254.
    for (const std::string& lines : {"echo a\r\n" + command("echo ", 300), command("md ", 252) + "\r\necho b"}) {
        Clipboard.SetText(lines + "\r\n");
        window.editor.PasteFromClipboard();
        EXPECT_TRUE(window.editor.GetPromptState());
    }
    EXPECT_EQ(window.Run("echo end"), "end\n");
    EXPECT_EQ(window.Text(), before + "echo end\nend\n\n[H:\\]");
    // One box for each of the two typed lines and the two lists. The first belongs to the line of
    // kLongestCommand + 1 characters, which the message counts as 255.
    ASSERT_EQ(window.boxes.size(), 4);
    EXPECT_THAT(window.boxes[0].text, HasSubstr("too long with 255 characters"));
}

TEST(Input, AnUnsupportedCommandOnlyGivesANewPrompt)
{
    ShellWindow window;
    // Run needs a new prompt to return, and its empty result shows that the refusal goes to the
    // box and not into the transcript.
    EXPECT_EQ(window.Run("detach touch x"), "");
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_EQ(window.boxes[0].text, "DETACH is generally not supported, use START only instead");
}

TEST(Input, ALoadedTranscriptIsOutputAndItsCommandsAreHistory)
{
    // The start is put off until Show, because the saved transcript and the option must be in
    // place before the window loads them.
    ShellWindow window({}, Start::Later);
    const std::string saved = "[C:\\]first\r\n[C:\\a]dir\r\n[text]\r\n[C:\\]Exit\r\n[C:\\]history_default.cmd\r\n"
                              "[D:\\b]make all\r\n[D:\\b]";
    window.home.Write("history_default.txt", saved);
    window.editor.SetSaveOutputHistory(true);
    window.Show();
    window.AwaitPrompt();
    window.Run("echo new");
    // The saved text ends in an unfinished prompt line, so the new prompt begins on a line of its
    // own.
    EXPECT_EQ(window.Text(), sys::ToLf(saved) + "\n[H:\\]echo new\nnew\n\n[H:\\]");

    std::vector<std::string> entries;
    for (const THistoryEntry* entry = window.editor.GetHistoryFirst(); entry; entry = entry->Next)
        entries.push_back(std::to_string(entry->Paragraph) + ' ' + *entry->Directory + ' ' + entry->Command);
    EXPECT_THAT(entries, ElementsAre("2 C:\\a dir", "6 D:\\b make all", "8 H:\\ echo new"));
}

// A tab is expanded as the transcript is loaded, and a saved transcript holds the blanks: the commands are the
// text that stands behind the prompts, so that the next start reads the same ones.
TEST(Input, TheCommandsOfALoadedTranscriptAreThoseThatItShows)
{
    ShellWindow window({}, Start::Later);
    window.home.Write("history_default.txt", "first\r\n[C:\\]echo\ta\r\n[\t:\\]dir\r\n[C:\\]");
    window.editor.SetSaveOutputHistory(true);
    window.Show();
    window.AwaitPrompt();
    // With tab stops at columns 9 and 17, "[C:\]echo" fills columns 1 to 9 and the tab fills 10 to
    // 16, which makes seven blanks. The tab behind the lone "[" runs from column 2 to 8 and also
    // makes seven.
    const std::string toColumn17(7, ' ');
    EXPECT_EQ(window.Text(), "first\n[C:\\]echo" + toColumn17 + "a\n[       :\\]dir\n[C:\\]\n[H:\\]");
    // "[       :\]" does not count as a prompt, so its "dir" is no command.
    EXPECT_THAT(window.History(), ElementsAre("echo" + toColumn17 + "a"));
}

// Every key but those that send, close, browse or open a window.
std::vector<std::string> EditingKeys()
{
    std::vector<std::string> keys = {"a", "word ", " ", ",", "<Esc>", "<Tab>", "<S-Tab>", "<A-BS>", "<S-A-BS>"};
    for (const char* name : {"BS", "Del", "Ins", "Left", "Right", "Up", "Down", "Home", "End", "PgUp"}) {
        for (const char* shift : {"", "S-", "C-", "C-S-", "C-A-", "S-A-", "A-"})
            keys.push_back(std::string("<") + shift + name + '>');
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string key = std::string("<C-") + letter + '>';
        const auto among = [letter](std::string_view letters) { return letters.find(letter) != letters.npos; };
        if (!among("kmoqw"))
            keys.push_back(key);
        // The letters left out here are left out behind all three prefixes; the few combinations
        // with them that only edit are added one by one after the loop.
        if (!among("dmqwx"))
            keys.insert(keys.end(), {"<C-k>" + key, "<C-q>" + key, "<C-o>" + key});
    }
    keys.insert(keys.end(), {"<C-k>m", "<C-o>w", "<C-o>q"});
    return keys;
}

// Blocks reach from the output into the input, and the cursor stands anywhere.
void EditAtRandom(ShellWindow<>& window, std::mt19937& random)
{
    static const std::vector<std::string> keys = EditingKeys();
    TQvanEditor& editor = window.editor;
    const auto anywhere = [&] {
        const int lineNo =
            std::clamp(editor.OutputEnd().LineNo - 2 + static_cast<int>(random() % 5), 1, editor.GetLineCount());
        return TLinePos{lineNo, 1 + static_cast<int>(random() % (editor.GetLine(lineNo)->Length() + 1))};
    };
    // Takes the paragraph with the prompt off the text and adds back only its part that belongs to
    // the output. The result therefore does not depend on what stands on the command line.
    const auto output = [&] {
        const std::string text = window.Text();
        return text.substr(0, text.size() - ParagraphText(editor, editor.OutputEndLine()).size() +
                                  std::min(editor.OutputEnd().Col, editor.OutputEndLine()->Length()));
    };

    const std::string before = output();
    for (int step = 0; step < 500; ++step) {
        // Random keys may empty the command line, so it is filled again every 40 steps: with "xy"
        // at steps 0, 80 and so on, and with the long text at 40, 120 and so on.
        if (step % 40 == 0)
            editor.ReplaceCurrentCommand(step % 80 ? "  some words, typed behind the prompt and wrapped" : "xy");
        if (step % 3 == 0) {
            // The braces matter: minmax of a list returns its values, while minmax of two
            // arguments would return references to temporaries that are gone after this line.
            const auto [begin, end] = std::minmax({anywhere(), anywhere()});
            editor.MarkBlock({editor.ToTextPos(begin), editor.ToTextPos(end)});
            // In two of three cases the cursor goes anywhere, also into the output, otherwise to
            // the start of the input.
            editor.GotoPosition(random() % 3 ? anywhere() : editor.InputStart());
        }
        // Set anew in each step, since a key that cuts or copies may have replaced it.
        Clipboard.SetText("pasted");
        // Taken before the edit, so that a failure shows the text and block that the key met.
        const std::string state = MarkedText(editor);
        std::string key = keys[random() % keys.size()];
        if (step % 25 == 0) {
            key = "a dropped file";
            const auto [lineNo, col] = anywhere();
            window.DropFile(editor, editor.CellToPixel({lineNo - editor.TopLineNo() + 1, col}), "H:\\dropped");
        } else if (step % 25 == 1) {
            key = "replacing all";
            // Replaces in the entire text, not only the input. The output contains the letter o,
            // so a replacement that did not stop at the prompt would be noticed at once.
            editor.DoReplace("o", "0", fdForward, foEntireScope, fsGlobal, 0, false, true);
        } else {
            window.Keys(key);
        }
        ASSERT_EQ(output(), before) << key << " with key map " << editor.GetKeystrokeMap() << " in\n" << state;
        ASSERT_TRUE(IsConsistent(editor)) << key << " in\n" << state;
    }
}

// A release behind the command line takes the cursor back to its text, and the mark stays as drawn.
TEST(Input, AMarkThatTheMouseEndsBehindTheCommandLineStays)
{
    ShellWindow window;
    window.Run("echo marked");
    window.Type("typed");
    TQvanEditor& editor = window.editor;
    editor.SetEditOption(eoPersistentBlocks, false);
    // Turns a text position into a point inside its cell, one pixel from the left edge and half a
    // line down, so that rounding cannot pick a neighbour.
    const auto pointAt = [&](int lineNo, int col) {
        const TPoint corner = editor.CellToPixel({lineNo - editor.TopLineNo() + 1, col - editor.LeftCol() + 1});
        return TPoint{corner.x + 1, corner.y + editor.FontHeight() / 2};
    };
    const int outputLineNo = editor.LineIndex(window.Find("marked").Line);
    const int inputLength = editor.OutputEndLine()->Length();
    window.MouseDown(editor, pointAt(outputLineNo, 1));
    // The line "[H:\]typed" is 10 characters long, so the mouse is moved to and released at column
    // 16, well behind the text. The cursor must come back to column 11, and the block must end
    // there too.
    window.MouseMove(editor, pointAt(editor.OutputEnd().LineNo, inputLength + 6), ssButton1);
    window.MouseUp(editor, pointAt(editor.OutputEnd().LineNo, inputLength + 6));
    window.Settle();
    EXPECT_EQ(editor.CursorPos(), (TLinePos{editor.OutputEnd().LineNo, inputLength + 1}));
    ASSERT_TRUE(editor.HasBlock());
    EXPECT_EQ(editor.GetBlock().Begin, (TTextPos{editor.GetLine(outputLineNo), 1}));
    EXPECT_EQ(editor.GetBlock().End, (TTextPos{editor.OutputEndLine(), inputLength + 1}));
}

// --gtest_shuffle tries other edits.
TEST(Input, NoEditChangesTheOutput)
{
    // Without shuffling the seed is 1, so a failure comes again with the same edits. The generator
    // is shared by the three key maps, which therefore continue one sequence instead of repeating
    // it.
    std::mt19937 random(GTEST_FLAG_GET(shuffle) ? testing::UnitTest::GetInstance()->random_seed() : 1);
    for (const TKeystrokeMap map : {kmWordstar, kmCua, kmMixed}) {
        ShellWindow window;
        window.home.MakeDirectory("a long name with blanks");
        // The long directory name makes a prompt of 28 characters. With wrapping at column 40, the
        // long command of EditAtRandom has to wrap in the very line that holds the end of the
        // output.
        window.Run("cd \"a long name with blanks\" & echo   some output");
        window.home.Write("dropped", "contents");
        window.SetWrapColumn(40);
        window.editor.SetKeystrokeMap(map);
        window.editor.SetEditOption(eoTypeReplacesBlock, true);
        // An ASSERT inside EditAtRandom leaves only that function; this check ends the test as
        // well, so that the next key map does not start after a failure.
        ASSERT_NO_FATAL_FAILURE(EditAtRandom(window, random));
    }
}

} // namespace
} // namespace quorvan::test
