// Writing output into the text. A line costs the same however long the transcript is, and touches no window.
#include "shell/Piped.h"

#include <algorithm>

namespace quorvan {
namespace {

// Room for a prompt with the longest path there is. The start of a longer paragraph is left out.
constexpr std::size_t kLongestUnendedOutput = 8192;

} // namespace

void TPipeEditor::InsertLines(TOutputQueue& lines, std::size_t count)
{
    if (count == 0)
        return;
    TPipeEditor& view = OutputView();
    if (std::exchange(view.CaretShown, false))
        view.HideCaret();
    FPipe->PartialLineShown = false;
    FPipe->KeyActivity = false;
    FPipe->LastOutputTick = GetTimerCounter();

    const auto lock = LockUpdate();
    const auto noUndo = DisableUndo();
    FlushEditBuffer();
    for (; count > 0; --count)
        InsertOutput(lines.Pop());
    ApplyScrolling();
    SetModified(true);
    SetOutputEnd(FPipe->OutputEnd);
    PublishWrapColumn();
    OutputInserted();
}

void TPipeEditor::InsertOutput(const TOutputLine& output)
{
    BeforeInsertOutput(output);
    TTextPos& end = FPipe->OutputEnd;
    const int length = static_cast<int>(output.text.size());

    // The other stream may have lengthened the line since this piece was cut to fit it.
    if (end.Col + length > kMaxLineLength)
        EndOutputLine(lkHardCut);
    if (length > 0 || end.Line->Length() == 0)
        WriteAtOutputEnd(output);
    if (length > 0)
        NoteOwnText(output.standardError, length);
    if (output.standardError && !FPipe->StderrOutput)
        SetStderrOutput(true);

    const int reached = end.Col + length;
    const int back = ColumnAfter(output.kind, end.Col, length);
    const bool own = OwnTextEndsAt(output.standardError, reached);
    if (EndsLine(output.kind)) {
        EndOutputLine(output.kind);
    } else if (back < reached && !(own && FPipe->OwnText.from <= back)) {
        // Text of the other stream lies between, so the overwriting text goes on in a line of its own.
        EndOutputLine(lkComplete);
    } else {
        if (own)
            FPipe->OwnText.to = back;
        end.Col = back;
    }
    AfterInsertOutput();
}

// Called once `length` characters have been written at the output end, before it moves.
void TPipeEditor::NoteOwnText(bool standardError, int length)
{
    auto& own = FPipe->OwnText;
    const auto [line, column] = FPipe->OutputEnd;
    if (!OwnTextEndsAt(standardError, column))
        own = {line, column, column, standardError};
    own.to = column + length;
}

bool TPipeEditor::OwnTextEndsAt(bool standardError, int column) const
{
    const auto& own = FPipe->OwnText;
    return own.line == FPipe->OutputEnd.Line && own.standardError == standardError && own.to == column;
}

void TPipeEditor::WriteAtOutputEnd(const TOutputLine& output)
{
    const auto [line, column] = FPipe->OutputEnd;
    WriteAttributes(output);
    SetStderrLine(output.standardError, line);
    if (line->Length() == 0 && column == 0) {
        AssignLineText(line, output.text);
        return;
    }
    std::string text(line->Text());
    text.resize(std::max<std::size_t>(text.size(), column), ' ');
    AssignLineText(line, text.replace(column, output.text.size(), output.text));
    // Overwritten, the blank at which the line was wrapped may now be a soft hyphen, which a re-wrap would drop.
    if (!IsParagraphEnd(line))
        SetSoftBreak(line);
}

// A line that was cut stays one paragraph, so it is copied, saved and wrapped anew as the program wrote it.
// A re-wrap may have put lines of that paragraph behind the output end. Left there, they would count as input.
void TPipeEditor::EndOutputLine(TLineKind kind)
{
    TLine* line = FPipe->OutputEnd.Line;
    if (kind == lkComplete)
        line = ParagraphLastLine(line);
    const bool goesOn = line->Next && !IsParagraphEnd(line);
    SetParagraphEnd(line, kind == lkComplete);
    SetBreakWithoutBlank(line, kind == lkHardCut);
    FPipe->OutputEnd = {goesOn ? line->Next : InsertLineAfter(line), 0};
    ScrollWithOutput();
}

// A view that lags behind the output scrolls two lines for each new one.
void TPipeEditor::ScrollWithOutput()
{
    TPipeEditor& view = OutputView();
    const int row = OutputEnd().LineNo - (view.TopLineNo() + FPipe->LinesToScroll) + 1;
    if (row < view.VisibleRows() || !view.WindowExists())
        return;
    if (FPipe->StdinScrollType == scrollFull)
        FPipe->LinesToScroll += row > view.VisibleRows() ? 2 : 1;
    else if (FPipe->StdinScrollType == scrollFullPage)
        view.PageDownLines();
}

void TPipeEditor::ApplyScrolling()
{
    TPipeEditor& view = OutputView();
    if (const int lines = std::exchange(FPipe->LinesToScroll, 0); lines > 0)
        view.SetTopLine(GetLine(std::min(view.TopLineNo() + lines, GetLineCount())));
    // A cursor that leaves the window takes the view along by half a page.
    if (FPipe->StdinScrollType == scrollHalfPage && !view.OutputEndVisible())
        view.GotoPosition(InputStart());
}

void TPipeEditor::SetOutputEnd(TTextPos end)
{
    FPipe->OutputEnd = end;
    FPipe->OutputColumn = end.Col;
}

void TPipeEditor::LineLeaving(TLine* line, TLine* heir)
{
    TGeneralLanguageEditor::LineLeaving(line, heir);
    if (line == FPipe->OwnText.line)
        FPipe->OwnText.line = nullptr;
    if (line == OutputEndLine())
        SetOutputEnd({heir, heir == line->Prev ? heir->Length() : 0});
}

void TPipeEditor::AllLinesLeaving(TLine* heir)
{
    TGeneralLanguageEditor::AllLinesLeaving(heir);
    FPipe->OwnText.line = nullptr;
    if (OutputEndLine())
        SetOutputEnd({heir, 0});
}

// The output ends behind its last character, wherever that goes.
void TPipeEditor::FollowRebreak(const TRebreak& rebreak)
{
    TGeneralLanguageEditor::FollowRebreak(rebreak);
    if (DocOwner() != this)
        return;
    const auto [line, column] = FPipe->OutputEnd;
    auto& own = FPipe->OwnText;
    const bool owned = own.line == line && own.to == column;
    const TTextPos moved = rebreak.Follow({line, std::max(column, 1)});
    SetOutputEnd({moved.Line, column > 0 ? moved.Col : moved.Col - 1});
    // A stream's text that now begins in an earlier line fills the output end's line from its start.
    if (owned) {
        const TTextPos from = rebreak.Follow({line, own.from + 1});
        own = {moved.Line, from.Line == moved.Line ? from.Col - 1 : 0, FPipe->OutputEnd.Col, own.standardError};
    }
}

void TPipeEditor::PublishWrapColumn()
{
    auto& owner = static_cast<TPipeEditor&>(*DocOwner());
    owner.CalcWrapColumn();
    owner.PrepareWrap(OutputEndLine());
    FPipe->WrapColumn = owner.WrapColumn();
}

std::string TPipeEditor::UnendedOutput() const
{
    const auto [last, column] = FPipe->OutputEnd;
    std::string text(last->Text().substr(0, column));
    for (const TLine* line = last->Prev; !IsParagraphEnd(line) && text.size() < kLongestUnendedOutput;
         line = line->Prev)
        text.insert(0, line->Text());
    return text;
}

TPipeEditor& TPipeEditor::OutputView() const
{
    const bool open = std::ranges::find(Views(), FPipe->OutputView) != Views().end();
    return open ? *FPipe->OutputView : static_cast<TPipeEditor&>(*DocOwner());
}

} // namespace quorvan
