/*
 * Opens several views on one document and checks what they share and what stays their own, then
 * closes views and windows with changed text. The views share lines and changes but keep their own
 * cursors, which have to follow when another view inserts or deletes lines above them. AddView
 * makes the new view the active one, so typed keys go there until another gets the focus.
 * Questions land in a list of boxes, and queued answers reply to them in order.
 */
#include "tests/editor/editor_fixture.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

TEST(Views, EachKeepsItsOwnPlace)
{
    EditorWindow window(NumberedLines(100));
    TEditor& first = window.editor;
    first.GotoPosition({50, 2});
    TEditor& second = window.AddView();
    EXPECT_EQ(ActiveEditor, &second);
    EXPECT_EQ(second.CursorPos(), first.CursorPos());
    EXPECT_EQ(second.TopLine(), first.TopLine());

    window.Keys("<C-Home><CR><CR>");
    first.FOCUS();
    window.Keys("x");
    EXPECT_EQ(first.GetLineText(52), "5x0");
    EXPECT_EQ(second.CursorPos(), (TLinePos{3, 1}));
}

TEST(Views, ACursorWhoseLineHasGoneReturnsToItsNumber)
{
    EditorWindow window(NumberedLines(10));
    TEditor& first = window.editor;
    first.GotoPosition({5, 2});
    TEditor& second = window.AddView();
    for (int count = 0; count < 4; ++count)
        second.DeleteLineNumber(3);
    first.FOCUS();
    EXPECT_EQ(window.Marked(), "1\n2\n7\n8\n9|\n10");

    second.FOCUS();
    while (second.GetLineCount() > 2)
        second.DeleteLineNumber(2);
    first.FOCUS();
    EXPECT_EQ(window.Marked(), "1\n1|0");
}

TEST(Views, TheSecondLiesBesideTheFirstAndTheThirdIsCascaded)
{
    EditorWindow window;
    window.form.SetLeft(10);
    window.form.SetTop(40);
    const TForm& second = *window.AddView().EditorForm();
    EXPECT_EQ(second.Left(), 10 + window.form.Width() + 3);
    EXPECT_EQ(second.Top(), 40);
    EXPECT_EQ(second.Height(), window.form.Height());
    const TForm& third = *window.AddView().EditorForm();
    // The third is moved 20 right and 20 down from the first, not from the second.
    EXPECT_EQ(third.Left(), 30);
    EXPECT_EQ(third.Top(), 60);
}

TEST(Closing, OtherViewsGoWithoutAQuestion)
{
    EditorWindow window("a\nb|");
    window.AddView();
    window.AddView();
    window.Keys("x");
    EXPECT_FALSE(window.editor.DetachView());
    window.editor.CloseOtherViews();
    EXPECT_THAT(window.editor.Views(), testing::ElementsAre(&window.editor));
    window.editor.DeleteLineNumber(2);
    window.Settle();
    // Closing a view loses no text while another still shows it, so the change raises no question.
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(ActiveEditor, &window.editor);
}

TEST(Closing, TheWindowStaysUnlessTheTextIsSavedOrGivenUp)
{
    const struct {
        const char* name;
        // The first answer is for saving, the second for overwriting the file that is already
        // there.
        std::deque<TModalResult> answers;
        TModalResult saveDialog;
        bool closes;
        const char* contents;
    } cases[] = {
        {"cancelled", {mrCancel}, mrOk, false, "old"},
        {"given up", {mrNo}, mrOk, true, "old"},
        {"no name chosen", {mrYes}, mrCancel, false, "old"},
        {"not overwritten", {mrYes, mrNo}, mrOk, false, "old"},
        {"saved", {mrYes, mrYes}, mrOk, true, "new"},
    };
    const ScratchDirectory directory;
    // The file is written once for all rows, so the row that really saves has to come last.
    const std::string file = directory.Write("a.txt", "old");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow window;
        window.editor.SetCaption("Notes");
        window.Keys("new");
        window.answers = row.answers;
        window.AnswerDialogs<TSaveDialog>([&](TSaveDialog& dialog) {
            dialog.fileName = file;
            return row.saveDialog;
        });
        EXPECT_EQ(window.editor.CloseQuery(), row.closes);
        EXPECT_EQ(window.boxes.at(0).text, "'Notes' was modified. Save?");
        EXPECT_EQ(ReadFile(file), row.contents);
    }
}

TEST(ReplaceQuestion, LeavesTheCursorRowFree)
{
    EditorWindow window(NumberedLines(25));
    TEditor& editor = window.editor;
    window.form.SetBottom(0);
    // The row is measured at each call, because the cursor moves between the two checks.
    const auto rowBottom = [&] { return editor.ClientToScreen(editor.CellToPixel({editor.CursorRow(), 1})).y; };
    EXPECT_EQ(editor.ConfirmReplace(), mrCancel);
    EXPECT_EQ(window.boxes.at(0).bounds->top, rowBottom());
    editor.GotoPosition({25, 1});
    editor.ConfirmReplace();
    EXPECT_EQ(window.boxes.at(1).bounds->bottom, rowBottom() + editor.FontHeight());
}

} // namespace
} // namespace quorvan::test
