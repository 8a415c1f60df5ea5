// What real programs write, as it stands in the transcript.
#include "tests/shell/shell_fixture.h"

#include <chrono>
#include <thread>

namespace quorvan::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The range handed to ColorLine starts and ends at the same column, and the colour is read back at
// that column, not at index 0.
TColorPair ColoursAt(TEditor& editor, TTextPos pos)
{
    TLineColors colors;
    TLineStyles styles;
    editor.ColorLine(pos.Line, colors, styles, pos.Col, pos.Col);
    return colors[pos.Col];
}

// A line flagged lfContinued goes on in the next one, so it adds no "\n" and a wrapped error comes
// back in one piece. The last line gets a "\n" even if the program wrote none: the output
// "one\ntwo" gives "one\ntwo\n".
std::string StderrText(const THistoryEntry& entry)
{
    std::string text;
    for (const TLine* line : entry.StderrLines())
        text.append(line->Text()).append(line->Flags & lfContinued ? "" : "\n");
    return text;
}

// The output of a further command comes between the slices of a re-wrap, and both lose nothing.
TEST(Output, ArrivesWhileTheTranscriptIsRewrappedInSlices)
{
    constexpr int kFlood = 1000;
    ShellWindow window;
    window.Run("seq -f 'line %g of the flood, long enough to be wrapped at a narrow window edge' 1 " +
               std::to_string(kFlood));
    // With no time for a slice, the re-wrap of the flood cannot finish while the window settles.
    // It has to be pending when the next command runs, or the test would show nothing about output
    // that arrives in between.
    window.editor.rewrapSliceTime = std::chrono::nanoseconds(0);
    window.form.SetWidth(window.form.Width() / 2);
    window.Settle();
    ASSERT_TRUE(window.editor.RewrapPending());
    EXPECT_EQ(window.Run("seq 1 300"), NumberedLines(300) + "\n");
    EXPECT_TRUE(window.editor.RewrapPending()) << "the output has come after the re-wrap";
    window.Await([&] { return !window.editor.RewrapPending(); });

    EXPECT_TRUE(IsConsistent(window.editor));
    const std::string text = window.Text();
    for (int number = 1; number <= kFlood; ++number) {
        const std::string line = "line " + std::to_string(number) + " of the flood, long enough to be wrapped";
        ASSERT_NE(text.find(line + " at a narrow window edge\n"), std::string::npos) << line;
    }
    // The lines are compared as they are cut, not as joined text. The slices, with new output
    // between them, must put the breaks exactly where one uninterrupted wrap puts them.
    std::vector<std::string> lines;
    for (const TLine* line = window.editor.GetFirstLine(); line; line = line->Next())
        lines.emplace_back(line->Text());
    // An hour is ample for one slice, so this wrap ends within the call and the lines can be read
    // straight after it.
    window.editor.rewrapSliceTime = std::chrono::hours(1);
    window.editor.WrapAll();
    std::vector<std::string> once;
    for (const TLine* line = window.editor.GetFirstLine(); line; line = line->Next())
        once.emplace_back(line->Text());
    EXPECT_EQ(lines, once);
}

TEST(Output, FollowsTheEchoOfItsCommandWithEitherProcessor)
{
    for (const std::string processor : {"cmd.exe", "4os2.exe"}) {
        ShellWindow window({processor == "cmd.exe" ? "" : "/4os2"});
        // Enter is pressed with the cursor two characters before the end of the input. The whole
        // line must still be sent, not just the part before the cursor.
        window.Keys("echo one two<Left><Left><CR>");
        window.AwaitPrompt();
        EXPECT_EQ(window.Text(), "\n[H:\\]echo one two\none two\n\n[H:\\]");
        EXPECT_EQ(window.editor.CursorPos(), window.editor.InputStart());
        EXPECT_EQ(window.form.Caption(), "Quorvan Command Prompt 1 (" + processor + ")");
    }
}

TEST(Output, ErrorsStandBetweenTheirCommandAndTheNextPrompt)
{
    ShellWindow window;
    window.AddScript("fail", "printf 'one\\ntwo' >&2");
    // Output and errors reach the window by separate ways, so one good round proves little. In
    // each round the error text has to be there before the prompt that ends it, also when its last
    // line has no line end.
    for (int round = 0; round < 15; ++round) {
        ASSERT_EQ(window.Run("echo wrong 1>&2"), "wrong\n");
        ASSERT_EQ(window.Run("fail"), "one\ntwo");
    }
    EXPECT_TRUE(window.editor.GetStderrOutput());
    // The second entry of the history is a "fail" command. Its links must cover both of its lines
    // and none from the "echo wrong" entries around it.
    EXPECT_EQ(StderrText(*window.editor.GetHistoryFirst()->Next), "one\ntwo\n");
    // The parentheses around the braced pair keep the macro from taking its comma as the start of
    // another argument.
    EXPECT_EQ(ColoursAt(window.editor, window.Find("two")), (TColorPair{kStderrForeground, kStderrBackground}));

    window.Run("echo fine");
    // The flag speaks for the last command alone. The rounds above left it set, and one command
    // without errors takes it back.
    EXPECT_FALSE(window.editor.GetStderrOutput());
    EXPECT_FALSE(window.editor.IsStderrLine(window.Find("fine").Line));
}

TEST(Output, EveryCharacterOfTheCompilersColouredMessagesArrivesAsAnError)
{
    ShellWindow window;
    // The missing semicolon and the unknown name are errors, and the unused variable adds a
    // warning, so the compiler's output holds several kinds of coloured message.
    window.home.Write("bad.c", "int main(void) { int unused; return missing_name + \"text\" }\n");
    const std::string shown = window.Run("gcc -Wall -fdiagnostics-color=always -fdiagnostics-urls=always bad.c");
    EXPECT_THAT(shown, HasSubstr("missing_name"));
    // The text linked as errors equals all that the command showed. A colour change or a link in
    // the middle of a message must therefore neither drop a character nor turn a part of it into
    // normal output.
    EXPECT_EQ(StderrText(*window.editor.GetHistoryFirst()), shown);
    // 35 is the ANSI code for magenta, which gcc uses for its warnings. The program's own colour
    // wins over the one that error text gets otherwise.
    EXPECT_EQ(ColoursAt(window.editor, window.Find("warning:")).Fore, 35);
    // Without colours and links the compiler writes the same words, so equality shows that the
    // escape sequences left nothing behind in the text.
    EXPECT_EQ(window.Run("gcc -Wall bad.c"), shown);
}

TEST(Output, FloodsOnBothStreamsArriveOnceAndInOrder)
{
    constexpr int kLines = 30000;
    ShellWindow window;
    // The error stream carries the same numbers with each digit turned into a letter, 305 as
    // "daf". However the two floods mix, each character still tells which stream it came from.
    window.AddScript("flood", "seq 30000 & seq 30000 | tr 0-9 a-j >&2; wait");
    std::string digits;
    std::string letters;
    const std::string shown = window.Run("flood");
    for (const char c : shown) {
        if (sys::IsDigit(c))
            digits += c;
        else if (sys::IsLetter(c))
            letters += static_cast<char>(c - 'a' + '0');
    }
    const std::string expected = sys::ReplaceAll(NumberedLines(kLines), "\n", "");
    // Each string is 138894 characters long. Comparing inside EXPECT_TRUE keeps a failure from
    // printing both of them.
    EXPECT_TRUE(digits == expected);
    EXPECT_TRUE(letters == expected);
    // The line ends were left out of the digits and letters, so they are counted here: 30000 from
    // each stream, none lost and none doubled.
    EXPECT_EQ(std::ranges::count(shown, '\n'), 2 * kLines);
    EXPECT_TRUE(window.editor.OutputEndVisible());
}

TEST(Output, ProgressLinesOverwriteThemselves)
{
    ShellWindow window;
    window.AddScript("progress", R"(printf '\033[32m 10%% of all\r 99%%\n'; printf 'wait /\b-\b+\r\033[K\n')");
    // After the carriage return " 99%" covers " 10%" and " of all" stays. In the second line '-'
    // replaces '/' and '+' replaces '-'. The erase sequence behind the last carriage return does
    // not empty the line, so "wait +" remains.
    EXPECT_EQ(window.Run("progress"), " 99% of all\nwait +\n");
}

// Each stream's text stands in the transcript before the next one writes, so only the ordering of the streams is
// at stake. A carriage return or backspace overwrites what its own stream wrote since its line end, never what
// the other stream showed meanwhile.
TEST(Output, AnOverwriteLeavesTheOtherStreamsTextAlone)
{
    struct Case {
        const char* name;
        const char* script;
        // Zero leaves the window at the width it starts with. The other cases need a narrow one,
        // so that a single line of the program takes several lines of the transcript.
        int wrapColumn;
        std::string shown;
    };
    const std::string zeros(60, '0');
    // The pauses put the streams in a fixed order. In the first case the error text follows "abc"
    // directly, and the X comes after it on a line of its own instead of replacing the 'a'. In the
    // last case 41 zeros are wrapped at 40, two backspaces lead back over the break, and XY takes
    // the place of the last two zeros, which leaves 39.
    const Case cases[] = {
        {"CR after the other stream began a line", R"(printf 'abc\r'; sleep 0.3; printf 'err\nmore' >&2; sleep 0.3;
                                                     printf 'X\n')",
         0, "abcerr\nmore\nX\n"},
        {"CR over the other stream's end of the line", R"(printf 'abc\r'; sleep 0.3; printf 'err' >&2; sleep 0.3;
                                                        printf 'XXXXXX\n')",
         0, "abcerr\nXXXXXX\n"},
        {"BS over the other stream's last character", R"(printf 'abc'; sleep 0.3; printf 'err' >&2; sleep 0.3;
                                                       printf '\bY\n')",
         0, "abcerr\nY\n"},
        {"BS over its own character behind the other's", R"(printf 'ab'; sleep 0.3; printf 'err' >&2; sleep 0.3;
                                                          printf 'c\bY\n')",
         0, "aberrY\n"},
        {"CR over a wrapped line that the other stream goes on", R"(printf '%060d\r' 0; sleep 0.3;
                                                                 printf 'err' >&2; sleep 0.3; printf '%025d\n' 7)",
         40, zeros + "err\n" + std::string(24, '0') + "7\n"},
        {"CR over its own wrapped line", R"(printf '%060d\r' 0; sleep 0.3; printf 'BB\n')", 40,
         "BB" + zeros.substr(0, 58) + "\n"},
        {"BS into the line above", R"(printf '%041d' 0; sleep 0.3; printf '\b\bXY\n')", 40,
         zeros.substr(0, 39) + "XY\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case has a window of its own, so neither the width nor an unended line of one case
        // can reach the next.
        ShellWindow window;
        if (test.wrapColumn > 0)
            window.SetWrapColumn(test.wrapColumn);
        window.AddScript("both", test.script);
        EXPECT_EQ(window.Run("both"), test.shown);
        EXPECT_TRUE(IsConsistent(window.editor));
    }
}

// The line that the window's new width breaks anew is still the program's own.
TEST(Output, AProgressLineOverwritesItselfAfterARewrap)
{
    ShellWindow window;
    window.SetWrapColumn(60);
    window.AddScript("progress", R"(printf '%050d\r' 0; read answer; printf 'X\n')");
    window.Enter("progress");
    // The zeros have to be on the screen as one line before the width changes. The script waits at
    // "read" meanwhile, so the carriage return is already behind it and the X is still to come.
    window.AwaitQuestion(std::string(50, '0'));
    window.SetWrapColumn(40);
    // This answers the script's "read" and lets it write the X. By then the 50 zeros stand on two
    // lines, and the X has to replace the first zero of the upper one, leaving 49.
    window.editor.PutCRLFToPipe();
    window.AwaitPrompt();
    EXPECT_EQ(window.Text().substr(window.Text().find("progress\n")),
              "progress\n" + std::string("X") + std::string(49, '0') + "\n\n[H:\\]");
}

// A carriage return goes back to where the program's line began, however many lines the window's width makes of
// it, and what the next text does not reach stays.
TEST(Output, ACarriageReturnOverwritesTheWholeWrappedLine)
{
    struct Case {
        const char* name;
        const char* script;
        std::string shown;
    };
    // Ten dots, each replaced by the ten digits, make 100 characters, which is what the Python
    // script writes before its carriage return.
    const std::string digits = sys::ReplaceAll(std::string(10, '.'), ".", "0123456789");
    std::string meter;
    for (int word = 0; word < 50; ++word)
        meter += "ab ";
    // The first script contains a parenthesis followed by a quotation mark, which would end a
    // plain raw string, hence the delimiter x. In the second case CC goes on behind BBBBB although
    // it comes in a later read, so 93 of the 100 zeros stay. The meter writes 10, 20 and at last
    // 50 words over itself and ends with 150 characters, not with the sum of all rounds.
    const Case cases[] = {
        {"a shorter text", R"x(python3 -c "print('0123456789'*10 + '\r' + 'BBBBB')")x",
         "BBBBB" + digits.substr(5) + "\n"},
        {"in pieces", R"(printf '%0100d' 0; sleep 0.3; printf '\rBBBBB'; sleep 0.3; printf 'CC\n')",
         "BBBBBCC" + std::string(93, '0') + "\n"},
        {"a growing meter with blanks", R"(for i in 1 2 3 4 5; do printf '\r'; for w in $(seq $((i * 10))); do
                                             printf 'ab '; done; sleep 0.05; done; echo)",
         meter + "\n"},
    };
    for (const int wrapColumn : {40, 74}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) + " at " + std::to_string(wrapColumn));
            ShellWindow window;
            window.SetWrapColumn(wrapColumn);
            window.AddScript("progress", test.script);
            EXPECT_EQ(window.Run("progress"), test.shown);
            EXPECT_TRUE(IsConsistent(window.editor));
            // The text compared above does not show where lines are broken, so their lengths are
            // checked as well. A line may reach one column past the wrap column, but overwriting
            // must not leave a longer one.
            for (const TLine* line = window.editor.GetFirstLine(); line; line = line->Next())
                EXPECT_LE(line->Length(), wrapColumn + 1) << line->Text();
        }
    }
}

// A program formats for the width that the transcript has when it starts, unless a width has been set.
TEST(Output, ProgramsLearnTheWidthOfTheTranscript)
{
    const std::string widths = "printenv COLUMNS MANWIDTH";
    {
        ShellWindow window;
        // The width changes between two commands of the same session, and the next program has to
        // see the new value. At 74 both variables print 74, and at 52 both print 52.
        for (const int column : {74, 52}) {
            window.SetWrapColumn(column);
            const std::string width = std::to_string(column);
            EXPECT_EQ(window.Run(widths), width + "\n" + width + "\n");
        }
        window.Run("set COLUMNS=100");
        // A value set by the user holds for that variable alone: COLUMNS stays at 100, while
        // MANWIDTH goes on following the width of 52.
        EXPECT_EQ(window.Run(widths), "100\n52\n");
        EXPECT_EQ(window.Run("set COLUMNS"), "COLUMNS=100\n") << "the processor's own variables stay the user's";
    }
    // The variable exists just while the window is constructed. The session has to take it over
    // from the environment at that moment, and later tests do not see it.
    setenv("MANWIDTH", "66", 1);
    ShellWindow started;
    unsetenv("MANWIDTH");
    started.SetWrapColumn(60);
    // MANWIDTH was there before the session began, so it keeps 66, while COLUMNS follows the new
    // width of 60.
    EXPECT_EQ(started.Run(widths), "60\n66\n");
}

TEST(Output, ALineThatComesInPiecesIsWrappedAndLosesNothing)
{
    ShellWindow window;
    // Three rounds write 100 zeros to each stream, 600 in all. Since both streams write the same
    // character, their order does not matter and any loss shows in the length. The pauses make the
    // line arrive in several reads.
    window.AddScript("dots", "for i in 1 2 3; do printf %0100d 0; printf %0100d 0 >&2; "
                             "sleep 0.12; done; echo");
    EXPECT_EQ(window.Run("dots"), std::string(600, '0') + '\n');
}

// The window thread is away while the reader reads on: the lines of one read wait, cut at the width behind the
// part of the line that is already shown, and the next read goes on where they end.
TEST(Output, AReadBehindLinesThatWaitGoesOnWhereTheyEnd)
{
    ShellWindow window;
    window.SetWrapColumn(40);
    window.AddScript("words", "printf 'ab %.0s' $(seq 10); sleep 0.4; printf 'ab %.0s' $(seq 10); sleep 0.2; "
                              "printf 'ab %.0s' $(seq 20); echo");
    window.Enter("words");
    // Ten times "ab " makes 30 characters without a line end. They must have arrived before the
    // window thread goes to sleep, or there would be no shown part for the next read to go on
    // from.
    window.Await([&] { return window.editor.UnendedOutput().size() == 30; });
    // The remaining pauses of the script add up to 0.6 seconds, so the rest is written while this
    // thread sleeps. Await would not do here, because it lets the window work.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    window.AwaitPrompt();
    std::string words;
    for (int word = 0; word < 40; ++word)
        words += "ab ";
    const TLine* first = window.Find("[H:\\]words").Line->Next();
    EXPECT_EQ(ParagraphText(window.editor, first).substr(0, words.size() + 1), words + "\n");
    std::vector<int> lengths;
    // Thirteen words make 39 characters, and a fourteenth would pass column 40. The 120 characters
    // of the 40 words thus fall into 39, 39, 39 and 3, just as if they had come in one piece.
    for (const TLine* line = first; lengths.size() < 4; line = line->Next())
        lengths.push_back(line->Length());
    EXPECT_EQ(lengths, (std::vector<int>{39, 39, 39, 3})) << "breaks where the width puts them";
}

// What the command wrote with its real characters, as UTF-8, each line with its "\n".
std::string RunWithRealCharacters(ShellWindow<>& window, std::string_view command)
{
    auto& editor = window.editor;
    const int paragraph = editor.ParagraphNumber(editor.OutputEnd().LineNo);
    window.Enter(command);
    window.AwaitPrompt();
    std::string text;
    for (const TLine* line = editor.GetLine(editor.ParagraphStartPos(paragraph).LineNo); line; line = line->Next())
        text.append(sys::ToUtf8(line->FullText())).append(line->Next() && editor.IsParagraphEnd(line) ? "\n" : "");
    // The first line is the prompt with the command and the last one is the new prompt. Both are
    // cut off, together with the "\n" before the new prompt, so "a\n\n[H:\\]" leaves "a\n".
    const std::size_t start = text.find('\n') + 1;
    return text.substr(start, text.rfind('\n') - start);
}

// Through the pipe, the reader, the window's width and overwriting, into the lines of the transcript.
TEST(Output, KeepsTheRealCharactersThatProgramsWrite)
{
    struct Case {
        const char* name;
        std::string script;
        std::string lines;
    };
    const std::string pangram = "Съешь же ещё этих мягких французских булок, да выпей же чаю — 日本語 “ok” →";
    // Broken bytes must come out as they went in. Their literal is split because the 'b' would
    // otherwise be read as a further hex digit of \x9C. The tab after six letters fills up to
    // column 8 with two blanks. The arrow takes two columns, so two backspaces lead to its first
    // one, the 'b' replaces that, and '>' is left of it.
    const Case cases[] = {
        {"beyond the code page", "printf 'Привет мир — “quoted” → ✓ 日本語 😀\\n'",
         "Привет мир — “quoted” → ✓ 日本語 😀\n"},
        {"a real ■ and box drawing", "printf '■ 日 ╔═╗ ┏━┓\\n'", "■ 日 ╔═╗ ┏━┓\n"},
        {"on standard error", "printf 'ошибка ✗\\n' >&2", "ошибка ✗\n"},
        {"broken sequences", "printf 'a\\342\\234b \\377\\n'",
         "a\xE2\x9C"
         "b \xFF\n"},
        {"a sequence split across reads", "printf 'x\\342\\234'; sleep 0.3; printf '\\223y\\n'", "x✓y\n"},
        {"colours and tabs", "printf '\\033[31mПри\\033[0mвет\\t日\\n'", "Привет  日\n"},
        {"wrapped by the window", "printf '" + pangram + "\\n'", pangram + "\n"},
        {"a real ■ overwrites a stand-in", "printf '日本\\r■\\n'", "■本\n"},
        {"a backspace into a look-alike", "printf 'a→\\b\\bb\\n'", "ab>\n"},
        {"a progress line", "printf '[日本] 10%%\\r'; sleep 0.3; printf '[日本] 99%%\\n'", "[日本] 99%\n"},
    };
    // All cases share one window, so a broken sequence or a colour that one of them left open
    // would show in the next.
    ShellWindow window;
    window.SetWrapColumn(40);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        window.AddScript("writeout", test.script);
        EXPECT_EQ(RunWithRealCharacters(window, "writeout"), test.lines);
    }
    EXPECT_TRUE(IsConsistent(window.editor));
}

// Plain lines go into the transcript a run at a time. Whatever is not plain ends a run and comes out as it would
// on its own, and the plain lines behind it take nothing of it, on either stream.
TEST(Output, APieceThatIsNotPlainCutsARunOfPlainLines)
{
    struct Case {
        const char* name;
        std::string written;
        std::string shown;
    };
    // The first word alone is 50 characters long. At a width of 40 there is no blank to break at,
    // so it has to be cut inside and still come back whole.
    const std::string wide = std::string(50, 'w') + ' ' + std::string(30, 'x') + '\n';
    // "99%" covers all of "10%", while the 'c' behind the backspace replaces just the 'b'. The tab
    // after one letter adds seven blanks, which puts the 'b' at column 8.
    const Case cases[] = {
        {"a colour", "\x1B[31mred\x1B[m plain\n", "red plain\n"},
        {"a carriage return", "10%\r99%\n", "99%\n"},
        {"a backspace", "ab\bc\n", "ac\n"},
        {"a tab", "a\tb\n", "a       b\n"},
        {"CR LF", "dos\r\n", "dos\n"},
        {"an empty line", "\n", "\n"},
        {"a character beyond the code page", "ok ✓\n", "ok ✓\n"},
        {"a line wider than the window", wide, wide},
    };
    // One read holds it all, so the floods are runs.
    const std::string flood = NumberedLines(2000) + '\n';
    ShellWindow window;
    window.SetWrapColumn(40);
    for (const char* command : {"cat mixed", "cat mixed >&2"}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(command) + ": " + test.name);
            // The odd piece stands between two floods, so it has to end a run that is under way,
            // and a new run has to start behind it.
            window.home.Write("mixed", flood + test.written + flood);
            EXPECT_EQ(RunWithRealCharacters(window, command), flood + test.shown + flood);

            const bool standardError = std::string_view(command).ends_with("&2");
            // This walks back from the end of the second flood, over the odd piece, to the end of
            // the first one. Each line on the way must belong to the stream that "cat" wrote to.
            for (const TLine* line = window.Find("2000").Line->Prev(); line->Text() != "2000";
                 line = line->Prev()) {
                ASSERT_EQ(TPipeEditor::IsStderrLine(line), standardError) << line->Text();
                const bool number = std::ranges::all_of(line->Text(), sys::IsDigit);
                // A line of digits may carry no attributes, or a colour from the piece has leaked
                // into the plain lines. An empty line counts as digits here too and must be just
                // as bare.
                ASSERT_TRUE(!number || line->AttrList().empty()) << line->Text();
            }
        }
        const TTextPos red = window.Find("red plain");
        // "plain" begins four columns behind "red". The colour must end with its word, and since
        // this is checked after each of the two commands, it covers both streams.
        EXPECT_NE(ColoursAt(window.editor, red), ColoursAt(window.editor, {red.Line, red.Col + 4}));
    }
    EXPECT_TRUE(IsConsistent(window.editor));
}

// At full speed a reader hands its lines over and reads on. Held back with Ctrl+S, they wait, and none is lost or
// doubled when the output goes on and is broken off.
TEST(Output, HeldBackAtFullSpeedLosesNoLine)
{
    ShellWindow window;
    auto& editor = window.editor;
    window.Enter("seq 100000000");
    window.Await([&] { return editor.GetLineCount() > 20000; });
    window.Keys("<C-s>");
    // The count is taken after the key has been handled. If five further timer ticks pass without
    // a new line, the output is held and not merely slow.
    const int held = editor.GetLineCount();
    const int tick = editor.GetTimerCounter();
    window.Await([&] { return editor.GetTimerCounter() > tick + 5; });
    EXPECT_EQ(editor.GetLineCount(), held);

    // Any typed character lets the output go on. The 20000 further lines take it well past the
    // point where it was held, so lines that waited are among those checked below.
    window.Type("x");
    window.Await([&] { return editor.GetLineCount() > held + 20000; });
    window.Keys("<C-c>");
    window.AwaitPrompt();
    // The numbers are followed from 1 until a line is not the next one. A lost or doubled line
    // stops the walk early, and going beyond the held count shows that the seam at the hold is
    // whole.
    long expected = 1;
    const TLine* line = window.Find("seq 100000000").Line->Next();
    for (; line->Next() && line->Text() == std::to_string(expected); line = line->Next())
        ++expected;
    EXPECT_GT(expected, held);
    // Broken off, the last number may have been cut short.
    EXPECT_TRUE(std::to_string(expected).starts_with(line->Text()) || line->Text().starts_with(kHomePrompt))
        << line->Text();
}

TEST(Output, BinaryFilesOnBothStreamsLeaveAWorkingPrompt)
{
    ShellWindow window;
    // The last bytes open a terminal sequence and a two-byte character and finish neither. What
    // follows from the processor must not be taken for the rest of them, or the prompt would
    // vanish.
    window.AddScript("noise",
                     "head -c 200000 /bin/sh >&2 & head -c 200000 /bin/cat; wait; printf '\\033]\\303' >&2");
    window.Run("noise");
    window.SetWrapColumn(40);
    EXPECT_TRUE(IsConsistent(window.editor));
    EXPECT_EQ(window.Run("echo fine"), "fine\n");
}

TEST(Output, AnUnendedLineIsShownAfterALongSilence)
{
    ShellWindow window;
    window.AddScript("late", "read a; printf 'Still there? '; read b");
    window.Enter("late");
    // The silence comes before the question, so the timer has run through many ticks without
    // output. A text without a line end must be shown even then, though nothing follows it.
    window.Await([&] { return window.editor.GetTimerCounter() > 30; });
    window.editor.PutCRLFToPipe();
    window.AwaitQuestion("Still there? ");
}

TEST(Output, KeepsItsColoursFlagsAndLinksThroughARewrap)
{
    ShellWindow window;
    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen ";
    // The text is 173 characters long, so it is wrapped at each of the widths below, even at 170.
    // Colour 39 returns to the default, which on this stream is the colour of errors and not that
    // of normal output.
    window.AddScript("warn", "printf '" + words + "\\033[32m" + words + "green\\033[39m plain\\n' >&2");
    window.Run("warn");
    window.Type("typed");
    const std::string text = window.Text();
    // Going narrow, wide and narrow again both splits lines and joins them. The links of the
    // history entry have to follow each time, and the unsent input must stay apart from the
    // output.
    for (const int column : {40, 170, 55}) {
        window.SetWrapColumn(column);
        EXPECT_EQ(window.Text(), text);
        EXPECT_EQ(window.Input(), "typed");
        EXPECT_EQ(StderrText(*window.editor.GetHistoryFirst()), words + words + "green plain\n");
        EXPECT_EQ(ColoursAt(window.editor, window.Find("green")).Fore, 32);
        EXPECT_EQ(ColoursAt(window.editor, window.Find("plain")).Fore, kStderrForeground);
    }

    window.editor.ClearTranscript();
    window.AwaitPrompt();
    EXPECT_EQ(window.Text(), "\n\n[H:\\]");
    // The entry outlives its lines: the command can still be recalled, but it no longer links to
    // any text.
    EXPECT_THAT(window.editor.GetHistoryFirst()->StderrLines(), ElementsAre());
    EXPECT_THAT(window.History(), ElementsAre("warn"));
}

// The bin empties a long transcript in one step. Nothing points into the text that went, in either view or in the
// middle of a re-wrap, and commands, their history and their output go on.
TEST(Output, TheBinLeavesEveryLinkSound)
{
    ShellWindow window;
    TQvanEditor& editor = window.editor;
    window.AddScript("warn", "seq 1 2000; echo warned >&2");
    window.Run("warn");
    ASSERT_THAT(window.editor.GetHistoryFirst()->StderrLines(), testing::SizeIs(1));
    TQvanEditor& view = window.AddView();
    // Keys go to the active window, and output follows the view that took the command.
    window.form.BringToFront();
    window.Settle();
    view.SetCursorPos({500, 3});
    // The cursor of the second view, the marked block and the unfinished re-wrap all refer to
    // lines that are about to go. Each of them has to be reset when the text is cleared.
    editor.MarkBlock({{editor.GetLine(100), 1}, {editor.GetLine(200), 2}});
    editor.rewrapSliceTime = std::chrono::nanoseconds(0);
    editor.WrapAll();
    ASSERT_TRUE(editor.RewrapPending());

    editor.ClearTranscript();
    EXPECT_FALSE(editor.GetModified());
    window.AwaitPrompt();
    EXPECT_EQ(window.Text(), "\n\n[H:\\]");
    EXPECT_TRUE(IsConsistent(editor));
    EXPECT_TRUE(IsConsistent(view));
    EXPECT_THAT(editor.GetHistoryFirst()->StderrLines(), ElementsAre());

    EXPECT_EQ(window.Run("seq 1 3"), "1\n2\n3\n");
    // The two streams come through pipes of their own, so the error line may stand anywhere in the numbers.
    EXPECT_THAT(window.Run("warn"), HasSubstr("1\n2\n3\n"));
    EXPECT_THAT(window.History(), ElementsAre("warn", "seq 1 3", "warn"));
    // The entries run from the oldest to the newest, so this is the second "warn". It has its own
    // link to the new error line, although the first one lost its line.
    EXPECT_EQ(StderrText(*editor.GetHistoryFirst()->Next->Next), "warned\n");
    window.Keys("<Up>");
    EXPECT_EQ(window.Input(), "warn");
    EXPECT_TRUE(IsConsistent(view));
}

TEST(Output, APromptLongerThanTheWindowIsRecognised)
{
    ShellWindow window;
    window.SetWrapColumn(40);
    // The name has 83 characters and contains blanks, so the prompt takes several lines and may be
    // broken at a blank. The prompt must still be found as a whole, and the directory read from it
    // must be complete.
    const std::string name = std::string(50, 'x') + " with blanks " + std::string(20, 'y');
    window.home.MakeDirectory(name);
    window.Run("cd \"" + name + '"');
    EXPECT_EQ(window.editor.GetActualDirectory(), "H:\\" + name);
    EXPECT_EQ(window.Run("echo " + std::string(60, 'z')), std::string(60, 'z') + '\n');
    // Here prompt and input are both wider than the window. The recalled command shows that the
    // boundary between them was found on the right line.
    window.Keys("<Up>");
    EXPECT_EQ(window.Input(), "echo " + std::string(60, 'z'));
}

TEST(Output, ScrollsByTheChosenType)
{
    for (const auto type : {scrollFull, scrollHalfPage, scrollFullPage, scrollStaticJump, scrollStaticNoJump}) {
        SCOPED_TRACE(type);
        ShellWindow window;
        window.Run("");
        window.editor.SetStdinScrollType(type);
        window.Run("seq 500");
        // This type leaves the view at the first line even after the prompt has come. Escape then
        // takes it to the end, so that the checks below hold for each type.
        if (type == scrollStaticNoJump) {
            EXPECT_EQ(window.editor.TopLineNo(), 1);
            window.Keys("<Esc>");
        }
        EXPECT_TRUE(window.editor.OutputEndVisible());
        EXPECT_EQ(window.editor.CursorPos(), window.editor.InputStart());
        // The condition is an implication: the cursor has to be in the last row with scrollFull,
        // while the other types may leave room below it.
        EXPECT_TRUE(type != scrollFull || window.editor.CursorRow() == window.editor.VisibleRows() - 1);
    }
}

TEST(Output, TheViewKeepsUpWhileACommandRunsUnlessItIsStatic)
{
    for (const auto type : {scrollFull, scrollHalfPage, scrollFullPage}) {
        ShellWindow window;
        window.editor.SetStdinScrollType(type);
        // "cat" waits for input and keeps the command running. The view must therefore have
        // followed the output by itself, without a new prompt to pull it down.
        window.Enter("seq 500 & cat");
        window.AwaitText("500\n");
        EXPECT_TRUE(window.editor.OutputEndVisible()) << type;
    }
}

TEST(Output, MoreShowsTheFileAndHoldsTheViewForOneCommand)
{
    ShellWindow window;
    // The first line of the file is a command that would leave a trace. If the file were run
    // instead of shown, "ran" would exist afterwards.
    window.AddScript("long", "touch ran\n" + NumberedLines(200));
    EXPECT_THAT(window.Run("more < long"), HasSubstr("\n200\n"));
    EXPECT_FALSE(std::filesystem::exists(window.home / "ran"));
    EXPECT_FALSE(window.editor.OutputEndVisible());
    // Holding the view does not change the user's choice, so the next command scrolls as before.
    EXPECT_EQ(window.editor.GetChosenScrollType(), scrollFull);
    window.Run("seq 200");
    EXPECT_TRUE(window.editor.OutputEndVisible());
}

TEST(Output, ThePagersOfLinuxShowTheirOutputFromItsFirstLine)
{
    ShellWindow window;
    window.home.Write("long.txt", NumberedLines(200));
    for (const char* command : {"less long.txt", "cat long.txt | more", "git --version && less long.txt"}) {
        SCOPED_TRACE(command);
        window.Keys("<Esc>");
        // Taken before the command is entered, this is the line of its prompt. It has to be the
        // top line afterwards, with the start of the output below it.
        const int commandLine = window.editor.OutputEnd().LineNo;
        EXPECT_THAT(window.Run(command), HasSubstr("\n199\n200"));
        EXPECT_FALSE(window.editor.OutputEndVisible());
        EXPECT_EQ(window.editor.TopLineNo(), commandLine);
        EXPECT_EQ(window.editor.GetChosenScrollType(), scrollFull);
    }
    window.Run("cat long.txt");
    EXPECT_TRUE(window.editor.OutputEndVisible());
    // What fits below the command is shown as a pager that quits at once shows it.
    window.Run("less long.txt | head -3");
    window.Run("git --version | less");
    EXPECT_TRUE(window.editor.OutputEndVisible());
}

TEST(Output, CanBeBrakedHeldAndBrokenOff)
{
    ShellWindow window;
    // "yes" writes without end, so the line count when the output is held tells how far the brake
    // worked: fewer than 1000 lines.
    window.editor.SetOutputSpeed(kSlowestOutput);
    window.Enter("yes");
    window.AwaitText("y\ny\n");
    window.Keys("<C-s>");
    const int held = window.editor.GetLineCount();
    const int tick = window.editor.GetTimerCounter();
    window.Await([&] { return window.editor.GetTimerCounter() > tick + 5; });
    EXPECT_LT(held, 1000);
    EXPECT_EQ(window.editor.GetLineCount(), held);

    window.Type("x");
    window.Await([&] { return window.editor.GetLineCount() > held; });
    window.Keys("<C-c>");
    window.AwaitPrompt();
    EXPECT_EQ(window.Input(), "");

    window.editor.SetOutputSpeed(kFastestOutput);
    window.Enter("yes no");
    window.AwaitText("no\nno\n");
    window.Keys("<C-c>");
    window.AwaitPrompt();
}

TEST(Output, ReachesASecondWindowWhichCanSendCommandsAndClose)
{
    ShellWindow window;
    auto& view = window.AddView();
    view.UpdateCaption(true);
    EXPECT_EQ(view.Caption(), "Quorvan Command Prompt 1 (cmd.exe) +");
    window.Run("seq 200");
    // The added view is the active one, takes the command and follows its output. The first one
    // stays where it was.
    EXPECT_TRUE(view.OutputEndVisible());
    EXPECT_FALSE(window.editor.OutputEndVisible());

    // The pause makes the output come after the view that took the command has closed. The
    // remaining window has to take over and follow it.
    window.Enter("sleep 0.2 & seq 200");
    view.Close();
    window.AwaitPrompt();
    EXPECT_TRUE(window.editor.OutputEndVisible());
}

} // namespace
} // namespace quorvan::test
