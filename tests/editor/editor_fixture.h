// An editor in a window, and its text, cursor and block as one string:
//
//     "one {two|}\nthree"     `|` is the cursor, `{` and `}` are the ends of the block
//     "a long ~\nparagraph"   `~` at the end of a line: the paragraph goes on
//
// Blanks stand in front of a mark that lies behind the end of its line.
#pragma once

#include "editor/Editors.h"
#include "platform/seam/seam.h"
#include "platform/system/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quorvan::test {

inline constexpr char kCursorMark = '|';
inline constexpr char kBeginMark = '{';
inline constexpr char kEndMark = '}';
inline constexpr char kContinuedMark = '~';

inline void LoadMarkedLine(TEditor& editor, TLine* line, std::string_view marked, TTextPos& cursor, TBlock& block)
{
    const bool continued = marked.ends_with(kContinuedMark);
    marked.remove_suffix(continued ? 1 : 0);
    std::string text;
    for (const char ch : marked) {
        const TTextPos here{line, static_cast<int>(text.size()) + 1};
        switch (ch) {
        case kCursorMark: cursor = here; break;
        case kBeginMark: block.Begin = here; break;
        case kEndMark: block.End = here; break;
        default: text += ch;
        }
    }
    editor.StoreLineText(line, text);
    editor.SetParagraphEnd(line, !continued);
    editor.SetBreakWithoutBlank(line, continued && !text.ends_with(' '));
}

// Replaces the document, which is then unmodified and has nothing to undo.
inline void LoadMarkedText(TEditor& editor, std::string_view marked)
{
    while (editor.GetLineCount() > 1)
        editor.RemoveLine(editor.GetLastLine());
    TTextPos cursor{editor.GetFirstLine(), 1};
    TBlock block;
    TLine* line = nullptr;
    editor.StoreLineText(editor.GetFirstLine(), sys::FullText());
    for (const std::string& markedLine : sys::Split(marked, '\n')) {
        line = line ? editor.InsertLineAfter(line) : editor.GetFirstLine();
        LoadMarkedLine(editor, line, markedLine, cursor, block);
    }
    editor.SetCursorPos({1, 1});
    editor.SetCursorPos(editor.ToLinePos(cursor));
    editor.MarkBlock(block);
    editor.ClearUndoHistory();
    editor.SetModified(false);
    editor.RepaintAllViews();
}

// The block appears only when it is shown and not empty.
inline std::string MarkedText(const TEditor& editor)
{
    const TBlock block = editor.HasBlock() ? editor.GetBlock() : TBlock{};
    const std::pair<TTextPos, char> marks[] = {{block.Begin, kBeginMark},
                                               {{editor.CursorLine(), editor.CursorCol()}, kCursorMark},
                                               {block.End, kEndMark}};
    std::string marked;
    for (TLine* line = editor.GetFirstLine(); line; line = line->Next()) {
        int lastCol = line->Length() + 1;
        for (const auto& [pos, mark] : marks)
            lastCol = std::max(lastCol, pos.Line == line ? pos.Col : 0);
        for (int col = 1; col <= lastCol; ++col) {
            for (const auto& [pos, mark] : marks)
                marked.append(pos == TTextPos{line, col} ? 1 : 0, mark);
            if (col < lastCol)
                marked += col <= line->Length() ? line->Text()[col - 1] : ' ';
        }
        marked.append(editor.IsParagraphEnd(line) ? 0 : 1, kContinuedMark).append(line->Next() ? "\n" : "");
    }
    return marked;
}

// The lines with "\n" between them, and no marks.
inline std::string PlainText(const TEditor& editor)
{
    std::string text;
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next())
        text.append(line->Text()).append(line->Next() ? "\n" : "");
    return text;
}

// "1\n2\n3" for 3.
inline std::string NumberedLines(int count)
{
    std::string text;
    for (int number = 1; number <= count; ++number)
        text += std::to_string(number) + (number < count ? "\n" : "");
    return text;
}

// The links and numbers of the lines agree, and everything that points to a line points into the document.
inline testing::AssertionResult IsConsistent(const TEditor& editor)
{
    const auto broken = [](std::string_view what) { return testing::AssertionFailure() << what; };
    int count = 0;
    const TLine* previous = nullptr;
    for (const TLine* line = editor.GetFirstLine(); line; previous = line, line = line->Next()) {
        ++count;
        if (line->Prev() != previous || editor.LineIndex(line) != count || editor.GetLine(count) != line)
            return broken("links and numbers differ at line ") << count;
    }
    if (count == 0 || count != editor.GetLineCount() || previous != editor.GetLastLine())
        return broken("the end of the list is wrong");

    const auto stale = [&](const TLine* line) { return editor.GetLine(editor.LineIndex(line)) != line; };
    const auto& [begin, end] = editor.GetBlock();
    if (stale(begin.Line) || stale(end.Line) || stale(editor.Doc().FEditLine))
        return broken("the document points to a line that has gone");
    if (editor.GetBlock().IsSet() && editor.LineIndex(begin.Line) > editor.LineIndex(end.Line))
        return broken("the block runs backwards");
    for (const TEditor* view : editor.Views()) {
        if (stale(view->CursorLine()) || stale(view->TopLine()) || stale(view->GetFoundText().Begin.Line))
            return broken("a view points to a line that has gone");
        if (view->CursorRow() < 1 || view->CursorWinCol() < 1 || view->CursorCol() > kMaxLineLength)
            return broken("a cursor lies outside its window");
    }
    return testing::AssertionSuccess();
}

// The application and one focused window with an editor of any class. Keys, mouse and dialogs are the Seam's.
template <class Editor = TEditor>
class EditorWindow : public Seam {
public:
    static constexpr int kDefaultCols = 80;
    static constexpr int kDefaultRows = 25;

    explicit EditorWindow(std::string_view marked = {})
        : form(*Create<tEditorForm>(Application)), editor(*Create<Editor>(&form))
    {
        editor.InitDocument();
        editor.AttachToDocument(&editor);
        form.Show();
        SetSize(kDefaultCols, kDefaultRows);
        editor.FOCUS();
        Load(marked);
    }

    void Load(std::string_view marked)
    {
        LoadMarkedText(editor, marked);
        Settle();
    }
    std::string Marked() const { return MarkedText(editor); }
    std::string Text() const { return PlainText(editor); }

    void SetSize(int cols, int rows)
    {
        // A window too small for one cell does not tell how much it lacks, so it may take a second step.
        for (int step = 0; step < 3 && (editor.VisibleCols() != cols || editor.VisibleRows() != rows); ++step) {
            form.SetWidth(form.Width() + (cols - editor.VisibleCols()) * editor.FONTWIDTH());
            form.SetHeight(form.Height() + (rows - editor.VisibleRows()) * editor.FontHeight());
            Settle();
        }
    }

    // A further window on the document. It has the focus.
    Editor& AddView()
    {
        Editor& view = *Create<Editor>(Create<tEditorForm>(Application));
        editor.NewView(&view);
        Settle();
        return view;
    }

    // A point near the left edge of a cell, where a click puts the cursor in front of it.
    TPoint PointOf(TCellPos cell) const
    {
        const TPoint corner = editor.CellToPixel(cell);
        return {corner.x + 1, corner.y + editor.FontHeight() / 2};
    }

    void DragMouse(TCellPos from, TCellPos to)
    {
        MouseDown(editor, PointOf(from));
        MouseMove(editor, PointOf(to));
        MouseUp(editor, PointOf(to));
    }

    tEditorForm& form;
    Editor& editor;
};

struct EditCase {
    std::string name;
    std::string before;
    std::string keys;
    std::string after;
};

// Each case gets a window of its own, which `prepare` sets up before the text is loaded.
template <class Editor = TEditor>
void RunEditCases(std::span<const EditCase> cases,
                  const std::type_identity_t<std::function<void(EditorWindow<Editor>&)>>& prepare = {})
{
    for (const EditCase& row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow<Editor> window;
        if (prepare)
            prepare(window);
        window.Load(row.before);
        window.Keys(row.keys);
        EXPECT_EQ(window.Marked(), row.after);
        EXPECT_TRUE(IsConsistent(window.editor));
    }
}

} // namespace quorvan::test
