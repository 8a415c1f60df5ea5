// Writing output into the text. A line costs the same however long the transcript is, and touches no window.
#include "shell/Piped.h"

#include <algorithm>

namespace quorvan {
namespace {

// Room for a prompt with the longest path there is. The start of a longer paragraph is left out.
constexpr std::size_t kLongestUnendedOutput = 8192;

// A piece that only fills a line: all of it in the colours of its stream, with no real characters beside it, and
// ended by the program or by the window's width.
bool IsPlain(const TOutputLine& output)
{
    return output.runs.empty() && output.standIns.empty() && EndsLine(output.kind);
}

// The plain pieces in front of the queue, up to `count`.
std::size_t PlainRun(const TOutputQueue& lines, std::size_t count)
{
    std::size_t run = 0;
    while (run < count && IsPlain(lines[run]))
        ++run;
    return run;
}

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
    while (count > 0) {
        InsertOutput(lines.Pop());
        --count;
        // The first and the last piece of a run go the common way, so what happens at the run's ends, such as
        // a prompt that gives way or the link to a command's errors, happens as for every piece.
        if (!OutputEndTakesRun())
            continue;
        if (const std::size_t run = PlainRun(lines, count); run > 1) {
            InsertPlainRun(lines, run - 1);
            count -= run - 1;
        }
    }
    ApplyScrolling();
    SetModified(true);
    SetOutputEnd(FPipe->OutputEnd);
    PublishWrapColumn();
    OutputInserted();
}

// An empty last line, which nothing follows and nothing colours: a plain piece there takes the whole line, and
// ends it as the next one begins.
bool TPipeEditor::OutputEndTakesRun() const
{
    const auto [line, column] = FPipe->OutputEnd;
    return column == 0 && !line->Next() && line->Length() == 0 && IsParagraphEnd(line) &&
           line->AttrList().empty() && !line->HasStandIns();
}

// What InsertOutput does for each of `count` plain pieces at such a line, with the lines made in one go and the
// view scrolled once.
void TPipeEditor::InsertPlainRun(TOutputQueue& lines, std::size_t count)
{
    TTextPos& end = FPipe->OutputEnd;
    auto& own = FPipe->OwnText;
    const bool standardError = lines[0].standardError;
    if (standardError && !FPipe->StderrOutput)
        SetStderrOutput(true);
    TLine* line = end.Line;
    TLine* const last = InsertLinesAfter(line, static_cast<int>(count));
    for (std::size_t left = count; left > 0; --left, line = line->Next()) {
        const TOutputLine output = lines.Pop();
        SetStderrLine(standardError, line);
        AssignLineText(line, output.text, {});
        const int length = static_cast<int>(output.text.size());
        if (own.line != line || own.standardError != standardError || own.to != 0)
            own = {line, 0, 0, standardError};
        own.to = length;
        own.length += length;
        SetBreakWithoutBlank(line, output.kind == lkHardCut);
        if (output.kind != lkComplete) {
            SetParagraphEnd(line, false);
            own = {line->Next(), 0, own.length, standardError};
        }
    }
    end = {last, 0};
    ScrollWithOutput(static_cast<int>(count));
}

void TPipeEditor::InsertWindowText(std::string_view text, bool standardError, TLineKind kind)
{
    InsertWindowText(sys::FullText(text), standardError, kind);
}

void TPipeEditor::InsertWindowText(const sys::FullText& text, bool standardError, TLineKind kind)
{
    InsertHandedOver();
    if (FPipe->StderrReader && FPipe->StdoutReader) {
        FlushInThread(true, *FPipe->StderrReader);
        FlushInThread(true, *FPipe->StdoutReader);
    }
    TOutputQueue lines(standardError);
    if (EndsLine(kind) && FPipe->OutputEnd.Col > 0)
        lines.Push({}, {}, lkComplete);
    const sys::FullText fitting = text.Substr(0, kMaxLineLength);
    lines.Push(fitting.text, {}, kind, fitting.standIns);
    InsertLines(lines, lines.Size());
}

void TPipeEditor::InsertOutput(const TOutputLine& output)
{
    BeforeInsertOutput(output);
    const TTextPos end = FPipe->OutputEnd;
    // The other stream may have lengthened the line since this piece was cut to fit it.
    if (IsParagraphEnd(end.Line) && end.Col + std::ssize(output.text) > kMaxLineLength)
        EndOutputLine(lkHardCut);
    WriteOutputText(output);
    if (output.standardError && !FPipe->StderrOutput)
        SetStderrOutput(true);

    if (output.kind != lkComplete && EndsLine(output.kind) && OverwritesParagraph())
        PassOnInParagraph();
    else if (EndsLine(output.kind))
        EndOutputLine(output.kind);
    else if (output.kind == lkCarriageReturn || output.kind == lkBackspace)
        GoBack(output.kind, output.standardError);
    AfterInsertOutput();
}

// Text that comes back over a paragraph overwrites it as the program wrote it, whatever lines the window's width
// has broken it into: what goes beyond the output end's line goes on in the next line of the paragraph.
void TPipeEditor::WriteOutputText(const TOutputLine& output)
{
    TTextPos& end = FPipe->OutputEnd;
    const int room = end.Line->Length() - end.Col;
    if (IsParagraphEnd(end.Line) || std::ssize(output.text) <= room) {
        if (!output.text.empty() || end.Line->Length() == 0)
            WriteAtOutputEnd(output);
        NoteOwnText(output.standardError, static_cast<int>(output.text.size()));
        end.Col += static_cast<int>(output.text.size());
        return;
    }

    const auto cut = static_cast<std::size_t>(room);
    std::vector<TColourRun> later;
    for (const TColourRun& run : output.runs) {
        if (run.offset >= cut)
            later.push_back({static_cast<std::uint16_t>(run.offset - cut), run.colours});
        else if (later.empty() || later.front().offset > 0)
            later.insert(later.begin(), {0, run.colours});
        else
            later.front().colours = run.colours;
    }
    std::vector<TColourRun> before(output.runs.begin(),
                                   std::ranges::lower_bound(output.runs, cut, {}, &TColourRun::offset));
    // A stand-in that the line's end splits keeps neither part.
    std::vector<sys::StandIn> standInsBehind;
    for (const sys::StandIn& standIn : output.standIns) {
        if (standIn.offset >= cut)
            standInsBehind.push_back(
                {static_cast<std::uint32_t>(standIn.offset - cut), standIn.length, standIn.real});
    }
    const auto standInsBefore = std::ranges::find_if(
        output.standIns, [cut](const sys::StandIn& standIn) { return standIn.offset + standIn.length > cut; });
    WriteOutputText({output.text.substr(0, cut),
                     before,
                     lkPartial,
                     output.standardError,
                     {output.standIns.begin(), standInsBefore}});
    ToNextLineOfParagraph();
    WriteOutputText({output.text.substr(cut), later, lkPartial, output.standardError, standInsBehind});
}

// Called once `length` characters have been written at the output end, before it moves.
void TPipeEditor::NoteOwnText(bool standardError, int length)
{
    auto& own = FPipe->OwnText;
    const auto [line, column] = FPipe->OutputEnd;
    if (!OwnTextEndsAt(standardError, column))
        own = {line, column, 0, standardError};
    own.to = column + length;
    own.length += length;
}

bool TPipeEditor::OwnTextEndsAt(bool standardError, int column) const
{
    const auto& own = FPipe->OwnText;
    return own.line == FPipe->OutputEnd.Line && own.standardError == standardError && own.to == column;
}

// A carriage return goes back to the start of the paragraph, and a backspace one character, also into the line
// above. Where that would pass over the other stream's text, what comes next starts a line of its own.
void TPipeEditor::GoBack(TLineKind kind, bool standardError)
{
    TTextPos& end = FPipe->OutputEnd;
    auto& own = FPipe->OwnText;
    const bool atStart = end.Col == 0 && IsParagraphEnd(end.Line->Prev());
    if (atStart)
        return;
    int steps = OwnTextEndsAt(standardError, end.Col) ? own.length : 0;
    if (kind == lkBackspace)
        steps = std::min(steps, 1);
    TTextPos back = end;
    for (int left = steps; left > 0;) {
        if (back.Col >= left) {
            back.Col -= left;
            break;
        }
        left -= back.Col;
        back.Col = 0;
        if (IsParagraphEnd(back.Line->Prev())) {
            steps -= left;
            break;
        }
        back = {back.Line->Prev(), back.Line->Prev()->Length()};
    }
    const bool reached = kind == lkBackspace ? steps == 1 : back.Col == 0 && IsParagraphEnd(back.Line->Prev());
    if (!reached) {
        EndOutputLine(lkComplete);
        return;
    }
    end = back;
    own = {back.Line, back.Col, own.length - steps, standardError};
}

// The output end leaves its line at the end, for the next line of the same paragraph, and takes its own text
// along.
void TPipeEditor::ToNextLineOfParagraph()
{
    TTextPos& end = FPipe->OutputEnd;
    const bool own = FPipe->OwnText.line == end.Line && FPipe->OwnText.to == end.Col;
    end = {end.Line->Next(), 0};
    if (own)
        FPipe->OwnText = {end.Line, 0, FPipe->OwnText.length, FPipe->OwnText.standardError};
}

void TPipeEditor::WriteAtOutputEnd(const TOutputLine& output)
{
    const auto [line, column] = FPipe->OutputEnd;
    WriteAttributes(output);
    SetStderrLine(output.standardError, line);
    if (line->Length() == 0 && column == 0) {
        if (line->HasStandIns())
            OverwriteWithStandIns(line, column, output);
        else
            AssignLineText(line, output.text, output.standIns);
        return;
    }
    if (output.standIns.empty() && !line->HasStandIns()) {
        std::string text(line->Text());
        text.resize(std::max<std::size_t>(text.size(), column), ' ');
        AssignLineText(line, text.replace(column, output.text.size(), output.text));
    } else {
        OverwriteWithStandIns(line, column, output);
    }
    // Overwritten, the blank at which the line was wrapped may now be a soft hyphen, which a re-wrap would drop.
    if (!IsParagraphEnd(line))
        SetSoftBreak(line);
}

// The real characters that the output overwrites go, and the output brings its own. A real ■ that overwrites a
// stand-in of ■ is itself.
void TPipeEditor::OverwriteWithStandIns(TLine* line, int column, const TOutputLine& output)
{
    sys::FullText text = line->FullText();
    if (std::ssize(text.text) < column)
        text.Resize(column, ' ');
    text.Replace(column, output.text.size(),
                 sys::FullText(std::string(output.text), {output.standIns.begin(), output.standIns.end()}));
    AssignLineText(line, text);
}

// A line that was cut stays one paragraph, so it is copied, saved and wrapped anew as the program wrote it.
void TPipeEditor::EndOutputLine(TLineKind kind)
{
    TLine* line = kind == lkComplete ? ParagraphLastLine(FPipe->OutputEnd.Line) : FPipe->OutputEnd.Line;
    SetParagraphEnd(line, kind == lkComplete);
    SetBreakWithoutBlank(line, kind == lkHardCut);
    InsertLineAfter(line);
    if (kind == lkComplete || FPipe->OutputEnd.Line != line)
        FPipe->OutputEnd = {line->Next(), 0};
    else
        ToNextLineOfParagraph();
    ScrollWithOutput();
}

// A paragraph that is overwritten is already broken where the window's width says, so a cut for the width only
// passes on to its next line.
bool TPipeEditor::OverwritesParagraph() const
{
    const auto [line, column] = FPipe->OutputEnd;
    return !IsParagraphEnd(line) || column < line->Length();
}

void TPipeEditor::PassOnInParagraph()
{
    const auto [line, column] = FPipe->OutputEnd;
    if (!IsParagraphEnd(line) && column >= line->Length())
        ToNextLineOfParagraph();
}

// A view that lags behind the output scrolls two lines for each new one. The output end has just come down by
// `newLines`.
void TPipeEditor::ScrollWithOutput(int newLines)
{
    TPipeEditor& view = OutputView();
    if (!view.WindowExists())
        return;
    const int rows = view.VisibleRows();
    const bool follows = FPipe->StdinScrollType == scrollFull || FPipe->PagerTopLineNo > 0;
    const int last = OutputEnd().LineNo;
    for (int lineNo = last - newLines + 1; lineNo <= last; ++lineNo) {
        const int row = lineNo - (view.TopLineNo() + FPipe->LinesToScroll) + 1;
        if (row < rows)
            continue;
        if (follows)
            FPipe->LinesToScroll += row > rows ? 2 : 1;
        else if (FPipe->StdinScrollType == scrollFullPage)
            view.PageDownLines();
    }
}

void TPipeEditor::ApplyScrolling()
{
    TPipeEditor& view = OutputView();
    if (const int lines = std::exchange(FPipe->LinesToScroll, 0); lines > 0) {
        int top = std::min(view.TopLineNo() + lines, GetLineCount());
        if (FPipe->PagerTopLineNo > 0)
            top = std::max(view.TopLineNo(), std::min(top, FPipe->PagerTopLineNo));
        view.SetTopLine(GetLine(top));
    }
    // A cursor that leaves the window takes the view along by half a page.
    if (FPipe->StdinScrollType == scrollHalfPage && !view.OutputEndVisible())
        view.GotoPosition(view.FollowPosition());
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
        SetOutputEnd({heir, heir == line->Prev() ? heir->Length() : 0});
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
    // The paragraph's text stays the same, so the stream's own text keeps its length.
    if (owned)
        own = {moved.Line, FPipe->OutputEnd.Col, own.length, own.standardError};
}

void TPipeEditor::PublishWrapColumn()
{
    auto& owner = static_cast<TPipeEditor&>(*DocOwner());
    owner.CalcWrapColumn();
    owner.PrepareWrap(OutputEndLine());
    FPipe->WrapColumn = owner.WrapColumn();
    if (std::exchange(FPipe->ShownColumns, owner.FWindowWrapColumn) != owner.FWindowWrapColumn)
        OutputColumnsChanged();
}

std::string TPipeEditor::UnendedOutput() const
{
    const auto [last, column] = FPipe->OutputEnd;
    std::string text(last->Text().substr(0, column));
    for (const TLine* line = last->Prev(); !IsParagraphEnd(line) && text.size() < kLongestUnendedOutput;
         line = line->Prev())
        text.insert(0, line->Text());
    return text;
}

TPipeEditor& TPipeEditor::OutputView() const
{
    const bool open = std::ranges::find(Views(), FPipe->OutputView) != Views().end();
    return open ? *FPipe->OutputView : static_cast<TPipeEditor&>(*DocOwner());
}

} // namespace quorvan
