/*
 * Changes the wrap column or the window's size and checks that only the soft breaks change.
 * Positions, markers, colours, kept places and the cursor must stay with their characters, and the
 * paragraphs must read as before. A long text is re-wrapped in slices as time advances; the sliced
 * tests set the slice time to zero, so that keys, new sizes, a closing view or a dialog can come
 * in between, and compare the outcome with a re-wrap done in one go. The last tests mix random
 * keys with resizes and empty a text that has links into it from several views.
 */
#include "editor/text/line_breaking.h"
#include "editor/text/output_attributes.h"
#include "tests/editor/wrap/wrap_fixture.h"

#include <random>

namespace quorvan::test {
namespace {

using namespace std::chrono_literals;

// The last digit of each character's foreground colour, and "!" behind a line of standard error.
std::string Looks(const TEditor& editor)
{
    std::string looks;
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next()) {
        for (int col = 1; col <= line->Length(); ++col) {
            // A line starts with its own first colour, and each attribute at or before the column
            // replaces it, so the last one in the list wins. With 31 at column 5 and 39 at column
            // 8, "one two " gives 99991119.
            int colour = FirstColours(*line).foreground;
            for (const TOutputAttr& attr : line->AttrList())
                colour = attr.column <= col && attr.kind == TOutputAttr::Foreground ? attr.code : colour;
            looks += std::to_string(colour % 10);
        }
        looks += line->Flags & lfStderr ? "!\n" : "\n";
    }
    return looks;
}

testing::AssertionResult ParagraphsMapBothWays(const TWrapEditor& editor)
{
    // Both counters are kept by hand, as a reference independent of the editor's own mapping: a
    // paragraph's second line starts at column 9 if its first is "one two ".
    int paragraph = 1;
    int column = 1;
    for (TLine* line = editor.GetFirstLine(); line; line = line->Next()) {
        const TLinePos pos{editor.LineIndex(line), 1};
        if (editor.ParagraphNumber(pos.LineNo) != paragraph || editor.ParagraphColumn({line, 1}) != column ||
            (line->Length() > 0 && editor.LogicalToLinePos(paragraph, column) != pos))
            return testing::AssertionFailure() << "at line " << pos.LineNo;
        column = editor.IsParagraphEnd(line) ? 1 : column + line->Length();
        paragraph += editor.IsParagraphEnd(line) ? 1 : 0;
    }
    // The last line has already moved the counter past the last paragraph, so this asks for one
    // that does not exist, and the answer must be the start of the text.
    if (editor.ParagraphStartPos(paragraph + 1) != TLinePos{1, 1})
        return testing::AssertionFailure() << "beyond the text";
    return testing::AssertionSuccess();
}

// Redoes it all afterwards.
std::optional<sys::FullText> TextWithAllUndone(TEditor& editor)
{
    // Steps that were already undone before the call are redone with the others, so the text may
    // end up ahead of where it was. A caller has to read it again afterwards.
    while (!editor.GetUndoList().empty())
        editor.Undo();
    auto text = editor.GetAllTextBuffer();
    while (!editor.GetRedoList().empty())
        editor.Redo();
    return text;
}

TEST(Rewrap, CarriesPositionsMarkersAndColoursAlong)
{
    const std::string narrow = "plain\none two ~\n{th|ree} six ~\nseven\nlast";
    WrapWindow window(narrow);
    NarrowEditor& editor = window.editor;
    // A paragraph that fits at both columns must keep its line object, not merely its text.
    const TLine* const untouched = editor.GetLastLine();
    const TOutputAttr red[] = {{5, TOutputAttr::Foreground, 31}, {8, TOutputAttr::Foreground, 39}};
    const TOutputAttr error[] = {{1, TOutputAttr::Foreground, 38}};
    editor.SetAttrList(editor.GetLine(2), red);
    editor.SetAttrList(editor.GetLine(3), error);
    editor.GetLine(3)->Flags |= lfStderr;
    window.Keys("<Down><C-k>3<Up>");

    editor.WrapAt(30);
    EXPECT_EQ(window.Marked(), "plain\none two {th|ree} six seven\nlast");
    // The colour 38 covers only the ten characters of "three six "; "seven" gets its 39 back
    // although no attribute said so before. The mark for standard error belongs to a line as a
    // whole, so the joined line takes it over, and all three lines have it once they are broken
    // again.
    EXPECT_EQ(Looks(editor), "99999\n99991119888888888899999!\n9999\n");
    // "one two " has 8 characters and "three six " has 10, so column 3 of "seven" becomes 8 + 10 +
    // 3 = 21.
    EXPECT_EQ(editor.GetMarkerPosition(3), (TLinePos{2, 21}));

    editor.WrapAt(10);
    EXPECT_EQ(window.Marked(), narrow);
    EXPECT_EQ(Looks(editor), "99999\n99991119!\n8888888888!\n99999!\n9999\n");
    EXPECT_EQ(editor.GetMarkerPosition(3), (TLinePos{4, 3}));
    EXPECT_EQ(editor.GetLastLine(), untouched);
    // A re-wrap is no edit: it must neither mark the text as changed nor leave a step to undo.
    EXPECT_FALSE(editor.GetModified());
    EXPECT_TRUE(editor.GetUndoList().empty());
}

// What the re-wrap frees, a kept position leaves with its character; a removed line hands it on as it does the
// cursor.
TEST(Rewrap, KeptPositionsOutliveTheirLines)
{
    WrapWindow window("plain\none two ~\nthree six ~\nseven\nlast");
    NarrowEditor& editor = window.editor;
    const TKeptPos six = editor.KeepPos({editor.GetLine(3), 7});
    const TKeptPos seven = editor.KeepPos({editor.GetLine(4), 2});
    // Looks the places up anew at each call, since line numbers change with every step below.
    const auto kept = [&] { return std::pair(editor.ToLinePos(*six), editor.ToLinePos(*seven)); };

    editor.WrapAt(30);
    // 8 + 7 = 15 and 8 + 10 + 2 = 20, counted from the start of the joined line.
    EXPECT_EQ(kept(), std::pair(TLinePos{2, 15}, TLinePos{2, 20}));
    editor.WrapAt(10);
    EXPECT_EQ(kept(), std::pair(TLinePos{3, 7}, TLinePos{4, 2}));
    editor.RemoveLine(editor.GetLine(4));
    EXPECT_EQ(kept(), std::pair(TLinePos{3, 7}, TLinePos{4, 2})) << "on the next line";
    editor.RemoveAllLines();
    EXPECT_EQ(kept(), std::pair(TLinePos{1, 1}, TLinePos{1, 1}));
}

TEST(Rewrap, FollowsTheWindowAndKeepsTheCursorOnItsCharacter)
{
    const std::string words = std::string(50, 'a') + " " + std::string(20, 'b');
    WrapWindow window(NumberedLines(40) + "\n" + words + "|");
    window.editor.column = 0;
    const int row = window.editor.CursorRow();

    window.SetSize(60, 25);
    EXPECT_EQ(window.editor.CursorPos(), (TLinePos{42, 21}));
    // One more line stands above the cursor now, yet it must not jump on the screen.
    EXPECT_EQ(window.editor.CursorRow(), row);
    EXPECT_EQ(window.editor.LeftCol(), 1);

    const int rewraps = window.editor.fullRewraps;
    window.SetSize(25, 25);
    EXPECT_EQ(window.editor.fullRewraps, rewraps) << "too narrow to be worth it";
}

TEST(Rewrap, AnotherViewTakesTheWidthAndKeepsItsPlace)
{
    WrapWindow window(std::string(100, 'a') + "|");
    window.editor.WrapAt(0);
    NarrowEditor& view = window.AddView();
    view.column = 0;
    view.GotoPosition({1, 5});

    // The views show the same lines, so they cannot wrap at different widths. The other window has
    // to follow, and at the larger width the 100 letters fit into one line again.
    view.EditorForm()->SetWidth(window.form.Width() * 3 / 2);
    window.Settle();
    EXPECT_EQ(window.form.Width(), view.EditorForm()->Width());
    EXPECT_EQ(window.editor.GetLineCount(), 1);
    EXPECT_EQ(view.CursorPos(), (TLinePos{1, 5}));
    window.editor.FOCUS();
    EXPECT_EQ(window.editor.CursorPos(), (TLinePos{1, 101}));
}

TEST(Rewrap, ALongTextWaitsUntilTheEdgeRests)
{
    WrapWindow window(NumberedLines(20000));
    // The count starts from zero here, so that wraps made while loading do not matter.
    window.editor.column = window.editor.fullRewraps = 0;
    // The edge moves every 10 ms for half a second. Each step has to put the re-wrap off again,
    // and the rest afterwards must bring exactly one.
    for (int step = 0; step < 50; ++step) {
        window.form.SetWidth(window.form.Width() - 3);
        window.AdvanceTime(10ms);
    }
    EXPECT_EQ(window.editor.fullRewraps, 0);
    window.AdvanceTime(2s);
    EXPECT_EQ(window.editor.fullRewraps, 1);
}

// Paragraphs of one to five lines at a narrow column.
std::string WordyParagraphs(int count)
{
    std::string text;
    for (int number = 1; number <= count; ++number) {
        text += "p" + std::to_string(number);
        // Paragraph 9 is just "p9", paragraph 10 is "p10 some word" with 13 characters, and
        // paragraph 17 has eight pairs of words, so single lines and longer paragraphs alternate
        // throughout the text.
        for (int word = 0; word < number % 9; ++word)
            text += " some word";
        text += number < count ? "\n" : "";
    }
    return text;
}

// Each line's text and paragraph flags.
std::vector<std::pair<std::string, std::uint32_t>> LinesOf(const TEditor& editor)
{
    std::vector<std::pair<std::string, std::uint32_t>> lines;
    // The flags are compared too, because equal texts could still differ in where a paragraph ends
    // or in whether a word was cut.
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next())
        lines.emplace_back(line->Text(), line->Flags & (lfContinued | lfBreakNoBlank));
    return lines;
}

// Every paragraph that a row of the window shows is broken as the column breaks it.
testing::AssertionResult ShowsOnlyNewBreaks(const TWrapEditor& editor, int column)
{
    // The top row may show the middle of a paragraph, which can only be checked from its first
    // line on.
    const TLine* line = editor.ParagraphFirstLine(editor.TopLine());
    while (line && editor.LineIndex(line) < editor.TopLineNo() + editor.VisibleRows()) {
        std::string text;
        std::vector<std::string_view> lines;
        const TLine* first = line;
        for (; line; line = line->Next()) {
            // The views point into the lines themselves, so the text must not change before the
            // comparison below.
            text += lines.emplace_back(line->Text());
            if (editor.IsParagraphEnd(line))
                break;
        }
        if (BreakParagraph(text, column) != lines)
            return testing::AssertionFailure() << "line " << editor.LineIndex(first) << ": " << text;
        // The inner loop stops on the paragraph's last line, or on null if the text ends first.
        line = line ? line->Next() : nullptr;
    }
    return testing::AssertionSuccess();
}

// Keys come between the slices. Typing happens only at the end, which is the same in both texts.
TEST(Rewrap, InSlicesEndsAsAtOnceAndNeverShowsOldBreaks)
{
    constexpr int kColumn = 14;
    const char* const keys[] = {"<C-Home>", "<PgDn>", "<PgDn>", "<C-End>x", "<PgUp>", "<Up>", "<C-End> yz"};
    const std::string text = WordyParagraphs(300) + "|";
    std::vector<std::string> sent;
    std::vector<std::pair<std::string, std::uint32_t>> sliced;
    {
        WrapWindow window(text);
        // With no time to spend, a slice does as little as it can, which leaves room for a key
        // after each.
        window.editor.rewrapSliceTime = 0ns;
        window.editor.WrapAt(kColumn);
        ASSERT_TRUE(window.editor.RewrapPending());
        EXPECT_TRUE(ShowsOnlyNewBreaks(window.editor, kColumn));
        while (window.editor.RewrapPending()) {
            sent.push_back(keys[sent.size() % std::size(keys)]);
            window.Keys(sent.back());
            // A key may scroll to text that no slice has reached yet, so what it brings into view
            // must be wrapped before it is shown.
            ASSERT_TRUE(ShowsOnlyNewBreaks(window.editor, kColumn)) << "after " << sent.back();
            ASSERT_TRUE(IsConsistent(window.editor));
            ASSERT_TRUE(ParagraphsMapBothWays(window.editor));
            window.AdvanceTime(1ms);
        }
        // Makes sure that the keys really came between many slices; a re-wrap that finished early
        // would prove little.
        EXPECT_GT(sent.size(), 100U);
        sliced = LinesOf(window.editor);
    }
    WrapWindow window(text);
    // This window keeps its default slice time and wraps everything at once, then gets the same
    // keys, so both must end with the same lines.
    window.editor.WrapAt(kColumn);
    EXPECT_FALSE(window.editor.RewrapPending());
    for (const std::string& key : sent)
        window.Keys(key);
    EXPECT_EQ(sliced, LinesOf(window.editor));
}

// A second view, and a new width in the middle of a re-wrap.
TEST(Rewrap, InSlicesBeginsAnewAtANewWidth)
{
    const std::string text = WordyParagraphs(200);
    WrapWindow window(text);
    window.editor.column = 0;
    window.editor.rewrapSliceTime = 0ns;
    NarrowEditor& view = window.AddView();
    view.column = 0;
    window.SetSize(50, 10);
    window.AdvanceTime(5ms);
    // The first re-wrap has had only 5 ms and is still under way, so part of the text is broken
    // for the old width when the new one arrives.
    window.SetSize(70, 10);
    ASSERT_TRUE(window.editor.RewrapPending());
    // The limit lets the test fail instead of running forever if the re-wrap never ends.
    for (int step = 0; step < 1000 && view.RewrapPending(); ++step) {
        window.AdvanceTime(1ms);
        ASSERT_TRUE(IsConsistent(view));
    }
    EXPECT_FALSE(view.RewrapPending());
    const std::vector<std::pair<std::string, std::uint32_t>> lines = LinesOf(window.editor);
    // An hour is enough for the whole text in one slice, which gives the layout to compare with.
    window.editor.rewrapSliceTime = 1h;
    window.editor.WrapAll();
    EXPECT_EQ(LinesOf(window.editor), lines);
    std::string paragraphs;
    // Puts a line feed only where a paragraph ends and another line follows, so soft breaks vanish
    // and the original text must come out.
    for (const TLine* line = window.editor.GetFirstLine(); line; line = line->Next())
        paragraphs.append(line->Text()).append(line->Next() && window.editor.IsParagraphEnd(line) ? "\n" : "");
    EXPECT_EQ(paragraphs, text);
}

// The first view owns the document. When it closes in the middle, the next one takes the re-wrap over.
TEST(Rewrap, InSlicesGoesOnWhenTheOwnerCloses)
{
    constexpr int kColumn = 14;
    const std::string text = WordyParagraphs(300);
    WrapWindow window(text);
    window.editor.rewrapSliceTime = 0ns;
    NarrowEditor& view = window.AddView();
    // The view continues with its own settings once it takes over, so it needs the same column and
    // slice time as the owner.
    view.rewrapSliceTime = 0ns;
    view.column = kColumn;
    window.editor.WrapAt(kColumn);
    window.AdvanceTime(5ms);
    ASSERT_TRUE(view.RewrapPending());
    // From here on window.editor no longer exists, and the checks may only use the remaining view.
    // The window still serves to advance the time.
    window.form.Free(); // and the owner with it
    ASSERT_EQ(view.Views().size(), 1U);
    EXPECT_TRUE(IsConsistent(view));
    for (int step = 0; step < 1000 && view.RewrapPending(); ++step) {
        window.AdvanceTime(1ms);
        ASSERT_TRUE(IsConsistent(view));
        ASSERT_TRUE(ParagraphsMapBothWays(view));
    }
    EXPECT_FALSE(view.RewrapPending());
    const auto sliced = LinesOf(view);
    view.rewrapSliceTime = 1h;
    view.WrapAll();
    EXPECT_EQ(LinesOf(view), sliced);
    std::string paragraphs;
    for (const TLine* line = view.GetFirstLine(); line; line = line->Next())
        paragraphs.append(line->Text()).append(line->Next() && view.IsParagraphEnd(line) ? "\n" : "");
    EXPECT_EQ(paragraphs, text);
}

// Whatever opened it, a dialog may have interrupted an operation that holds lines: no slice runs meanwhile.
TEST(Rewrap, InSlicesWaitsWhileADialogIsOpen)
{
    WrapWindow window(WordyParagraphs(300));
    window.editor.rewrapSliceTime = 0ns;
    window.editor.WrapAt(14);
    ASSERT_TRUE(window.editor.RewrapPending());
    std::vector<std::pair<std::string, std::uint32_t>> whileOpen;
    window.AnswerDialogs<TFindDialog>([&](TFindDialog& /*dialog*/) {
        const auto before = LinesOf(window.editor);
        // The same 20 ms are enough to change lines once the dialog is closed, as the end of the
        // test shows, so standing still here is due to the dialog.
        window.AdvanceTime(20ms);
        whileOpen = LinesOf(window.editor);
        EXPECT_EQ(whileOpen, before);
        return mrCancel;
    });
    window.editor.ShowFindDialog(); // as from a menu or a click, not from a key
    // Would be empty if the dialog had never opened, and the comparisons inside it would not have
    // run.
    ASSERT_FALSE(whileOpen.empty());
    window.AdvanceTime(20ms);
    EXPECT_NE(LinesOf(window.editor), whileOpen) << "the slices go on afterwards";
}

TEST(Rewrap, SurvivesRandomKeysAndResizes)
{
    // The long word has 28 characters, more than the widest fixed column of 24, so it has to be
    // cut there.
    const char* const keys[] = {"word ",  "x",        " ",        "averylongwordwithoutanyblank",
                                "<CR>",   "<C-n>",    "<BS>",     "<Del>",
                                "<S-BS>", "<C-t>",    "<C-y>",    "<C-q>y",
                                "<Tab>",  "<Left>",   "<Right>",  "<Up>",
                                "<Down>", "<Home>",   "<End>",    "<PgDn>",
                                "<Ins>",  "<C-k>b",   "<C-k>k",   "<C-k>c",
                                "<C-k>v", "<C-k>y",   "<C-k>i",   "<C-k>1",
                                "<A-BS>", "<S-A-BS>", "<S-Down>", "<C-q>1"};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        WrapWindow window(NumberedLines(70));
        NarrowEditor& editor = window.editor;
        // Undoing everything must lead back to the text of the last re-wrap, so no step may drop
        // out of the list.
        editor.SetUndoLimit(-1);
        auto undone = editor.GetAllTextBuffer();
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
            if (random() % 25 == 0) {
                // This holds only if each re-wrap starts a new undo list; otherwise undoing would
                // go back further than the text noted there.
                ASSERT_EQ(TextWithAllUndone(editor), undone);
                undone = editor.GetAllTextBuffer();
                // Either follows the window or wraps at a fixed column from 5 to 24.
                editor.column = random() % 2 == 0 ? 0 : 5 + static_cast<int>(random() % 20);
                window.SetSize(20 + static_cast<int>(random() % 100), 2 + static_cast<int>(random() % 20));
                // A new size alone need not re-wrap, for example with a fixed column or a narrow
                // window, so it is asked for here.
                editor.WrapAll();
                ASSERT_EQ(editor.GetAllTextBuffer(), undone);
            } else {
                window.Keys(keys[random() % std::size(keys)]);
            }
            ASSERT_TRUE(IsConsistent(editor));
            ASSERT_TRUE(ParagraphsMapBothWays(editor));
        }
    }
}

// Every link into the text goes to the one line that is left, in every view and in the middle of a re-wrap, and
// editing goes on from there.
TEST(RemoveAllLines, LeavesNoLinkIntoTheText)
{
    WrapWindow window(WordyParagraphs(300));
    NarrowEditor& editor = window.editor;
    editor.rewrapSliceTime = 0ns;
    NarrowEditor& view = window.AddView();
    NarrowEditor& detached = window.AddView();
    // The three views stand at different places, so each has a link of its own to lose, and one of
    // them is detached from the others.
    detached.SetCursorPos({100, 2});
    ASSERT_TRUE(detached.DetachView());
    view.SetCursorPos({250, 3});
    editor.FOCUS();
    editor.DoFind(true, "p120", fdForward, foEntireScope, fsGlobal, 0);
    ASSERT_TRUE(editor.GetFoundText().IsSet());
    editor.SetMarker({130, 1}, 4);
    editor.MarkBlock({{editor.GetLine(150), 2}, {editor.GetLine(160), 3}});
    // The cursor must be outside the block, since a move into itself does nothing and would leave
    // no source to check.
    editor.SetCursorPos({170, 1});
    editor.MoveBlock();
    ASSERT_TRUE(editor.BlockMoveSource().Line);
    // Comes after the search, the marker and the move, so that all their links exist while the
    // re-wrap is still pending.
    editor.WrapAt(14);
    ASSERT_TRUE(editor.RewrapPending());
    editor.SetCursorPos({editor.GetLineCount() - 5, 2});
    // Typing loads the edit buffer, one more thing that refers to a line about to go.
    editor.InsertText("x", 2);
    ASSERT_TRUE(editor.GetEditBufferLoaded());

    TLine* const heir = editor.RemoveAllLines();
    ASSERT_EQ(editor.GetLineCount(), 1);
    EXPECT_EQ(editor.GetFirstLine(), heir);
    EXPECT_EQ(editor.GetLineText(1), "");
    EXPECT_TRUE(IsConsistent(editor));
    for (const TEditor* each : {&editor, &view, &detached}) {
        EXPECT_EQ(each->CursorLine(), heir);
        EXPECT_EQ(each->TopLine(), heir);
        EXPECT_FALSE(each->GetFoundText().Begin.Line);
    }
    EXPECT_EQ(editor.GetBlock(), (TBlock{{heir, 1}, {heir, 1}}));
    EXPECT_EQ(editor.BlockMoveSource(), (TTextPos{heir, 1}));
    EXPECT_FALSE(editor.GetMarkerPosition(4));
    EXPECT_FALSE(editor.GetEditBufferLoaded());
    EXPECT_FALSE(editor.RewrapPending());
    // The removal cannot be undone, although the text counts as changed.
    EXPECT_TRUE(editor.GetUndoList().empty());
    EXPECT_TRUE(editor.GetModified());

    editor.SetCursorPos({1, 1}); // the cursors keep their columns, as when a single line goes
    window.Keys("one two three four five six<Enter>seven");
    // Gives a slice left over from the removed text the time to run and do harm.
    window.AdvanceTime(5ms);
    std::string paragraphs;
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next())
        paragraphs.append(line->Text()).append(line->Next() && editor.IsParagraphEnd(line) ? "\n" : "");
    EXPECT_EQ(paragraphs, "one two three four five six\nseven");
    // The first paragraph has 27 characters and wraps at 14, so it takes at least two lines, and
    // "seven" adds another.
    EXPECT_GT(editor.GetLineCount(), 2);
    EXPECT_TRUE(IsConsistent(editor));
    EXPECT_TRUE(ParagraphsMapBothWays(editor));
    editor.Undo();
    EXPECT_TRUE(IsConsistent(view));
}

} // namespace
} // namespace quorvan::test
