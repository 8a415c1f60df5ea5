/*
 * Checks what one undo or redo takes with it, and that undoing everything leads back to the first
 * text. Small tests cover runs of keys, the limit, compound steps, text added without a record and
 * the modified flag. The random test then mixes keys and direct calls in two views of one document
 * and unwinds them all from one view, since the views share their undo history.
 */
#include "tests/editor/editor_fixture.h"

#include <gmock/gmock.h>

#include <random>

namespace quorvan::test {
namespace {

TEST(Undo, TakesBackOneRunOfKeys)
{
    const EditCase cases[] = {
        {"typed characters", "a|", "hello<A-BS>", "a|"},
        {"and brings them back", "a|", "hello<A-BS><A-S-BS>", "ahello|"},
        {"cursor moves", "a|b\ncd", "<Down><Right><Home><A-BS>", "a|b\ncd"},
        {"only the last run", "|\n", "a<Down>b<A-BS>", "a\n |"},
        {"a deleted block, and the block", "a{b\nc\nd}e", "<C-k>y<A-BS>", "a{|b\nc\nd}e"},
        {"an edit ends redo", "|", "a<A-BS>b<A-S-BS>", "b|"},
        {"a marker stays", "a\nb|", "<C-k>1x<A-BS><Up><C-q>1", "a\nb|"},
    };
    RunEditCases(cases);
}

TEST(Undo, KeepsOnlyAsManyRecordsAsItsLimit)
{
    EditorWindow window;
    window.editor.SetUndoLimit(2);
    // Three replacements leave two records, so undo gets from 3 to 2 and from 2 to 1, and the step
    // back to the empty line is gone.
    for (const char* text : {"1", "2", "3"})
        window.editor.ReplaceLineText(1, text);
    window.editor.Undo();
    window.editor.Undo();
    EXPECT_EQ(window.Text(), "1");
}

TEST(Undo, ACompoundStepGoesWithTheEditBeforeIt)
{
    EditorWindow window("a|");
    window.Keys("b");
    {
        // The step lasts as long as this object, so the block must close before Undo is called.
        // The typed b comes before it and goes back with it.
        const auto compound = window.editor.CompoundUndo();
        window.editor.AppendLine("c");
        window.editor.GotoPosition({2, 1});
    }
    window.editor.Undo();
    EXPECT_EQ(window.Marked(), "a|");
    EXPECT_FALSE(window.editor.GetModified());
}

TEST(Undo, NeverOverwritesTextThatCameWithoutARecord)
{
    EditorWindow window("> |");
    window.Keys("ls");
    {
        // Recording resumes when the scope ends. The older record for ls then no longer matches
        // the document, and undo leaves the text alone.
        const auto noUndo = window.editor.DisableUndo();
        window.editor.AppendLine("output");
    }
    window.editor.Undo();
    EXPECT_EQ(window.Text(), "> ls\noutput");
}

TEST(Undo, TextThatDiffersFromTheSavedFileIsModified)
{
    EditorWindow window;
    // Two runs give two records, the letter and the cursor move.
    window.Keys("a<Left>");
    window.editor.SetModified(false);
    // The records from before the save now lead to a text that differs from the file. Undoing the
    // cursor move keeps the text as saved, but undoing the letter does not.
    window.editor.MarkUndoHistoryModified();
    window.editor.Undo();
    EXPECT_FALSE(window.editor.GetModified());
    window.editor.Undo();
    EXPECT_TRUE(window.editor.GetModified());
}

// clang-format off
constexpr std::string_view kRandomKeys[] = {
    "word ", "x", "<CR>", "<BS>", "<Del>", "<Tab>", "<Ins>", "<C-y>", "<C-n>", "<C-t>", "<S-BS>", "<C-q>y",
    "<Up>", "<Down>", "<Left>", "<Right>", "<Home>", "<End>", "<PgUp>", "<PgDn>", "<C-Left>", "<C-Right>", "<C-w>",
    "<C-z>", "<S-Up>", "<S-Down>", "<S-End>", "<S-PgDn>", "<C-k>b", "<C-k>k", "<C-k>l", "<C-k>n", "<C-k>c",
    "<C-k>v", "<C-k>y", "<C-k>i", "<C-k>u", "<C-k>m", "<C-Ins>", "<S-Del>", "<S-Ins>", "<C-k>1", "<C-q>1",
    "<A-BS>", "<A-BS>", "<A-S-BS>",
};
// clang-format on

void RandomStep(EditorWindow<>& window, TEditor& view, std::mt19937& random)
{
    // Line numbers start at 1, and the document must have at least one line for the remainder to
    // exist.
    const int lineNo = 1 + static_cast<int>(random() % view.GetLineCount());
    switch (random() % 40) {
    // Six draws of 40 call the editor directly, to reach what keys rarely do: lines of up to 255
    // characters, columns from 0 to past the limit and changes of the block options.
    case 0: view.InsertLineAt(std::string(random() % 256, 'w'), lineNo); break;
    case 1: view.DeleteLineNumber(lineNo); break;
    case 2: view.GotoPosition({lineNo, static_cast<int>(random() % 260)}); break;
    case 3: view.DoFind(true, "w", fdForward, foEntireScope, fsGlobal, 0); break;
    case 4: view.SetEditOptions(view.GetEditOptions() ^ eoPersistentBlocks); break;
    case 5: view.SetEditOptions(view.GetEditOptions() ^ eoTypeReplacesBlock); break;
    default: window.Keys(kRandomKeys[random() % std::size(kRandomKeys)]);
    }
}

TEST(Undo, RandomEditsInTwoViewsAreAllTakenBackAndRedone)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed repeats the same steps, so the seed in a failure message is enough to
        // reproduce it.
        std::mt19937 random(seed);
        EditorWindow window(NumberedLines(20) + "\n  some words\n" + std::string(250, 'w'));
        window.SetSize(20, 6);
        window.editor.SetUndoLimit(-1);
        const std::string first = window.Text();
        TEditor* views[] = {&window.editor, &window.AddView()};
        for (int round = 0; round < 20; ++round) {
            TEditor& view = *views[round % 2];
            // Keys go to the view that has the focus, while the direct calls go to the one passed
            // in.
            view.FOCUS();
            for (int step = 0; step < 20; ++step) {
                RandomStep(window, view, random);
                ASSERT_TRUE(IsConsistent(view));
            }
        }

        TEditor& view = *views[1];
        view.FlushEditBuffer();
        // The random keys may have left steps to redo. They would be redone after those undone
        // here and lead past the last text.
        view.ClearRedoList();
        const std::string last = window.Text();
        while (!view.GetUndoList().empty())
            view.Undo();
        EXPECT_EQ(window.Text(), first);
        EXPECT_FALSE(view.GetModified());
        while (!view.GetRedoList().empty())
            view.Redo();
        EXPECT_EQ(window.Text(), last);
        EXPECT_TRUE(IsConsistent(view));
    }
}

} // namespace
} // namespace quorvan::test
