// Prompts, options, rewriting and browsing: what the shell decides without a window.
#include "shell/text/command_history.h"
#include "shell/text/command_rewriting.h"
#include "shell/text/prompts.h"
#include "shell/text/shell_options.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

// With `false` the prompt must close the line, apart from blanks; with `true` a command may follow
// it. `[H:\a]b]` shows the difference: the closed form reads up to the last bracket and gives
// `H:\a]b`, the open form stops at the first and gives `H:\a`. A bracket pair inside the path, as
// in `[H:\app\[id]\x]`, is passed over by both. An empty result means that there is no prompt.
TEST(Prompts, GiveTheirDirectory)
{
    const struct {
        const char* line;
        const char* closed;
        const char* open;
    } kCases[] = {
        {R"([C:\])", R"(C:\)", R"(C:\)"},
        {R"([C:\WORK]  )", R"(C:\WORK)", R"(C:\WORK)"},
        {R"([C:\WORK] dir)", "", R"(C:\WORK)"},
        {R"(Ready] [D:\X])", R"(D:\X)", R"(D:\X)"},
        {R"([H:\app\[id]\x])", R"(H:\app\[id]\x)", R"(H:\app\[id]\x)"},
        {R"([H:\a[b])", R"(H:\a[b)", R"(H:\a[b)"},
        {R"([H:\a]b])", R"(H:\a]b)", R"(H:\a)"},
        {"[C:]", "", ""},
        {R"([C:\WORK)", "", ""},
        {R"([ok] [C:\])", "", ""},
        {"[", "", ""},
    };
    for (const auto& [line, closed, open] : kCases) {
        EXPECT_EQ(ExtractPromptPath(line, false), closed) << line;
        EXPECT_EQ(ExtractPromptPath(line, true), open) << line;
    }
}

TEST(ShellOptions, AreReadInAnyCase)
{
    // The last usable directory wins: `c:\Temp` replaces `d:\old`, while `e:temp` and `\\server`
    // are ignored because they do not start with a drive and a backslash. `/top:x` is no number,
    // so `StartTop` keeps its default, and the comparison covers that by leaving it out of the
    // expected value.
    const TShellOptions options =
        ParseShellOptions({"/name:work/x", "/left:10", "/top:x", "/Width:500", "/HEIGHT:-3", "/color:102",
                           "d:\\old", "c:\\Temp", "e:temp", "\\\\server", "/4os2", "/nohelper", "-Log"});
    EXPECT_EQ(options, (TShellOptions{.Use4OS2 = true,
                                      .FUseHelper = false,
                                      .FHelperLog = true,
                                      .FSessionName = "WORK_X",
                                      .FStartDirectory = "c:\\Temp",
                                      .StartLeft = 10,
                                      .StartWidth = 500,
                                      .StartHeight = -3,
                                      .FCOLORNUMBER = 102}));
    // A session name makes the instance number irrelevant, so 3 does not appear in the result.
    EXPECT_EQ(options.HistoryName(3), "history_WORK_X");

    // Names must match as a whole, so `/4OS2X` and `-LOGGING` set nothing, and an empty name
    // counts as none.
    const TShellOptions none = ParseShellOptions({"/4OS2X", "-LOGGING", "", "/NAME:"});
    EXPECT_EQ(none, TShellOptions{});
    EXPECT_EQ(none.HistoryName(1), "history_default");
    EXPECT_EQ(none.HistoryName(3), "history_instance3");
}

TEST(CommandRewriting, TakesThePagersPlaceAndRefusesWhatCannotWork)
{
    // An empty result stands for a refused command. In `more < a.sh` the text up to `<` becomes
    // `type ` and the blank behind it stays, which gives two blanks; `More<a.sh` gives one. Quoted
    // text, `||` and longer words such as `moreover` are left alone.
    const std::pair<const char*, const char*> kCases[] = {
        {"dir | more", "dir "},
        {"type a|MORE | more | sort", "type a|MORE | sort"},
        {"more < a.sh", "type  a.sh"},
        {"cd x & More<a.sh", "cd x & type a.sh"},
        {"furthermore <a", "furthermore <a"},
        {"grep more <a", "grep more <a"},
        {"echo \"a | more b\" 'more <'", "echo \"a | more b\" 'more <'"},
        {"make || more log", "make || more log"},
        {"dir | moreover", "dir | moreover"},
        {"Zip", "zip -help"},
        {"zip -r x.zip y", "zip -r x.zip y"},
        {"prompt $p", ""},
        {"Detach x", ""},
        {"prompter", "prompter"},
    };
    for (const auto& [typed, sent] : kCases)
        EXPECT_EQ(RewriteCommand(typed).text, sent);
}

TEST(CommandRewriting, SeesWhereAPagerWouldShowTheOutput)
{
    // `paged` describes the command as typed, so `dir | more` counts although its pager is taken
    // out of the text. `2>nul` and `>&2` do not send the output to a file, so they do not prevent
    // paging.
    for (const char* command : {"less README.md", "LESS.EXE -R a", "more notes", "dir | more", "make 2>&1 | less",
                                "sort a | /usr/bin/less", "man ls", "man 5 crontab 2>nul", "git log --oneline",
                                "git -C src --no-optional-locks show HEAD", "git diff", "git blame x.c",
                                "git help log", "git -p status", "cd src && git log", "git log & echo done",
                                "sudo less /var/log/syslog", "make || more log", "git log >&2"})
        EXPECT_TRUE(RewriteCommand(command).paged) << command;
    // Here the output goes to a file or another program, the pager is switched off, or its name is
    // merely an argument. `^|` is an escaped character and starts no pipe.
    for (const char* command : {"git status", "git --no-pager log", "git log | head", "git log > log.txt",
                                "less a 1>b", "man -k print", "echo less", "echo \"a | less\"", "echo a ^| less",
                                "lesson", "git", "git -c color.ui=never status", "cat a |", "dir | moreover"})
        EXPECT_FALSE(RewriteCommand(command).paged) << command;
}

TEST(CommandRewriting, NoticesTheConsole)
{
    // `con` counts as a whole word, also directly behind `<` or `>` and with a colon.
    for (const char* command : {"copy con x.txt", "con:", "type x > con", "vi <con >con"})
        EXPECT_TRUE(RewriteCommand(command).usesConsole) << command;
    for (const char* command : {"configure", "type icon x", "sort <config"})
        EXPECT_FALSE(RewriteCommand(command).usesConsole) << command;
}

TEST(CommandHistory, IsBrowsed)
{
    // With `a b b c` stored, `uuuuuu` shows c, b, b, a, then nothing, then c again. Endless
    // browsing leaves out that empty step: `ddd` shows the newest entry c first, then goes round
    // to a and b.
    const struct {
        bool removeSimilar;
        bool endless;
        std::string keys;
        std::string shown; // "-" where what is shown stays
    } kCases[] = {
        {false, false, "uuuuuu", "cbba-c"}, {true, false, "uuuu", "cba-"}, {false, false, "uuddd", "cbc-c"},
        {true, true, "uuuu", "cbac"},       {true, true, "ddd", "cab"},
    };
    for (const auto& row : kCases) {
        TCommandHistory history;
        history.RemoveSimilarCommands = row.removeSimilar;
        history.EndlessBrowsing = row.endless;
        // Browsing an empty history gives null, and it must not shift where browsing starts once
        // commands are added.
        EXPECT_EQ(history.Browse(TCommandHistory::Direction::Older), nullptr);
        for (const char* command : {"a", "b", "b", "c"})
            history.Add(command, "C:\\", 1);

        std::string shown;
        for (const char key : row.keys) {
            using enum TCommandHistory::Direction;
            const THistoryEntry* entry = history.Browse(key == 'u' ? Older : Newer);
            shown += entry ? entry->Command : "-";
        }
        EXPECT_EQ(shown, row.shown) << row.keys;
    }
}

} // namespace
} // namespace quorvan
