#include "tests/editor/editor_fixture.h"

#include <gmock/gmock.h>

namespace quorvan::test {
namespace {

TEST(Cursor, MovesByWords)
{
    const EditCase cases[] = {
        {"right over punctuation", "|foo, bar", "<C-Right>", "foo, |bar"},
        {"letters and digits, not the underscore", "|größe1_x"_850, "<C-Right>", "größe1_|x"_850},
        {"right over empty lines", "a|\n\n  b", "<C-Right>", "a\n\n  |b"},
        {"right at the end", "a  |\n", "<C-Right>", "a|\n"},
        {"left", "foo, |bar", "<C-Left>", "|foo, bar"},
        {"left from behind the end", "a bc   |", "<C-Left>", "a |bc"},
        {"left over empty lines", "a\n\n  |b", "<C-Left>", "a|\n\n  b"},
        {"left at the start", "  |b", "<C-Left>", "|  b"},
    };
    RunEditCases(cases);
}

TEST(Cursor, TakesTheWindowAlong)
{
    const auto keys = [](const char* pressed) { return [=](EditorWindow<>& w) { w.Keys(pressed); }; };
    const auto jump = [](TLinePos pos) { return [=](EditorWindow<>& w) { w.editor.GotoPosition(pos); }; };
    const auto scroll = [](TScrollCode code, int position) {
        return [=](EditorWindow<>& w) {
            (code == scHorzTrack ? w.editor.BottomScrollbar : w.editor.RightScrollbar)->Scroll(code, position);
        };
    };
    // Each step goes on from the one before.
    const struct {
        const char* name;
        std::function<void(EditorWindow<>&)> step;
        TLinePos cursor;
        TLinePos corner;
    } steps[] = {
        {"a held key goes half a window", [](auto& w) { w.Press(vkDown, 40); }, {14, 1}, {1, 1}},
        {"a page is a row less", keys("<PgDn>"), {38, 1}, {25, 1}},
        {"a near jump does not scroll", jump({49, 80}), {49, 80}, {25, 1}},
        {"past the corner", keys("<Down><Right>"), {50, 81}, {26, 2}},
        {"a far jump", jump({90, 250}), {90, 250}, {79, 171}},
        {"the last column", [](auto& w) { w.Press(vkRight, 10); }, {90, 255}, {79, 176}},
        {"the end of a short line", keys("<End>"), {90, 3}, {79, 1}},
        {"paging stops at the last text", keys("<PgDn><PgDn><PgDn>"), {111, 3}, {100, 1}},
        {"the slider keeps the row", scroll(scVertTrack, 2), {13, 3}, {2, 1}},
        {"and the column", scroll(scHorzTrack, 5), {13, 7}, {2, 5}},
        {"paging up to the start", keys("<PgUp>"), {1, 7}, {1, 5}},
        {"scrolling drags the cursor", scroll(scLineDown, 2), {2, 7}, {2, 5}},
        {"back to a far cell", jump({26, 84}), {26, 84}, {2, 5}},
        {"shrinking moves only the cursor", [](auto& w) { w.SetSize(40, 10); }, {11, 44}, {2, 5}},
    };
    EditorWindow window(NumberedLines(100) + std::string(12, '\n'));
    const TEditor& editor = window.editor;
    for (const auto& [name, step, cursor, corner] : steps) {
        SCOPED_TRACE(name);
        step(window);
        ASSERT_EQ(editor.CursorPos(), cursor);
        ASSERT_EQ(editor.CellToLinePos({1, 1}), corner);
        EXPECT_EQ(editor.RightScrollbar->Position(), corner.LineNo);
        EXPECT_EQ(editor.BottomScrollbar->Position(), corner.Col);
    }
}

TEST(Cursor, TabStopsAreTheWordsOfAReferenceLine)
{
    EditorWindow window("  ab  cd\n");
    const std::pair<int, int> stops[] = {{1, 3}, {3, 3}, {4, 7}, {8, 9}, {9, 9}, {10, 17}, {254, 255}};
    for (const auto& [col, stop] : stops)
        EXPECT_EQ(window.editor.NextTabColumn(window.editor.GetLastLine(), col), stop) << col;
    EXPECT_EQ(window.editor.NextTabColumn(nullptr, 2), 9);
}

TEST(Mouse, PlacesTheCursorAndMarks)
{
    const struct {
        TBlockMode mode;
        TCellPos from;
        TCellPos to;
        std::string after;
    } cases[] = {
        {bmStream, {2, 3}, {2, 3}, "abcd\nef|gh\nijkl"},
        {bmStream, {9, 7}, {9, 7}, "abcd\nefgh\nijkl  |"},
        {bmStream, {1, 2}, {3, 4}, "a{bcd\nefgh\nijk|}l"},
        {bmStream, {3, 2}, {1, 70}, "abcd{" + std::string(65, ' ') + "|\nefgh\ni}jkl"},
        {bmColumn, {1, 4}, {2, 2}, "a{bcd\ne|fg}h\nijkl"},
    };
    EditorWindow window;
    for (const auto& [mode, from, to, after] : cases) {
        window.editor.SetBlockMode(mode);
        window.Load("abcd\nefgh\nijkl");
        window.DragMouse(from, to);
        EXPECT_EQ(window.Marked(), after);
    }
}

TEST(Mouse, DraggingBelowTheWindowScrollsAndButton2DoesNotMove)
{
    EditorWindow window(NumberedLines(100));
    window.Click(window.editor, window.PointOf({5, 5}), mbButton2);
    EXPECT_EQ(window.editor.CursorPos(), (TLinePos{1, 1}));
    window.DragMouse({2, 1}, {33, 1});
    EXPECT_GT(window.editor.TopLineNo(), 1);
    EXPECT_EQ(window.editor.CursorRow(), window.editor.VisibleRows());
    EXPECT_EQ(window.editor.LineIndex(window.editor.GetBlock().Begin.Line), 2);
    EXPECT_EQ(window.editor.GetBlock().End.Line, window.editor.CursorLine());
}

TEST(Metrics, EveryCellIsFoundFromItsPixelsAndTheWindowHasAGreatestWidth)
{
    EditorWindow window;
    TEditor& editor = window.editor;
    for (const TCellPos cell : {TCellPos{1, 1}, TCellPos{2, 80}, TCellPos{25, 7}}) {
        const TRect rect = editor.RowRangeRect(cell.Row, cell.Row, cell.Col, cell.Col);
        EXPECT_EQ(editor.PixelToCell({rect.left, rect.bottom}), cell);
        EXPECT_EQ(editor.PixelToCell({rect.left, rect.top - 1}), cell);
    }
    window.SetSize(300, 25);
    EXPECT_EQ(editor.VisibleCols(), 254);
}

} // namespace
} // namespace quorvan::test
