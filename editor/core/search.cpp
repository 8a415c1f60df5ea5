// Finding and replacing text.
#include "editor/Editors.h"

#include "editor/text/stand_in_match.h"
#include "editor/text/text_matcher.h"

#include <algorithm>

namespace quorvan {
namespace {

// Finds a text in the document or its block, shows the match and replaces it if asked. A SearchRun
// holds what is still to be searched: Next gives the nearest match in it, and Pass takes that
// match out. DoFind needs a single Next, through SearchText, while DoReplace keeps one run and
// alternates Next, the replacement and Pass. ShowMatch stores the match in FFoundText, from which
// the question and the replacement take their place, so it has to come before them.
constexpr int kBehindLastColumn = kMaxLineLength + 1;
constexpr int kMatchesBetweenMessages = 64;

// One walk through the whole text or the block. What is left to search shrinks with every match, so the walk ends
// whatever is put in the place of the matches. It holds line numbers only, because the text may change while the
// user is asked.
class SearchRun {
public:
    SearchRun(TEditor& editor, const sys::FullText& text, TFindDirection direction, TFindScope scope,
              TFindOptions options)
        : FEditor(editor), FMatcher(text.text, (options & foMatchCase) != 0, editor.GetAnsiDisplay()),
          FStandIns(text.standIns), FLength(static_cast<int>(text.Size())), FForward(direction == fdForward),
          FWholeWords((options & foWholeWords) != 0), FMatchCase((options & foMatchCase) != 0)
    {
        const TBlock& block = editor.GetBlock();
        // Leaving here keeps FEnd at its default, so Next has no line to visit.
        if (text.text.empty() || (scope != fsGlobal && !block.IsSet()))
            return;
        FBegin = scope == fsGlobal ? TLinePos{1, 1} : editor.ToLinePos(block.Begin);
        FEnd =
            scope == fsGlobal ? TLinePos{editor.GetLineCount(), kBehindLastColumn} : editor.ToLinePos(block.End);
        // In a column block every line is searched between the same two columns, not just the
        // first and last line cut off.
        if (scope != fsGlobal && editor.GetBlockMode() == bmColumn)
            FColumns = {FBegin.Col, FEnd.Col};
    }

    // A forward search finds what begins at `pos` or later, a backward search what ends before it.
    void StartAt(TLinePos pos)
    {
        // The start can only narrow the range. A cursor in front of the block leaves a forward
        // search the whole block.
        if (FForward)
            FBegin = std::max(FBegin, pos);
        else
            FEnd = std::min(FEnd, pos);
    }

    std::optional<TLinePos> Next()
    {
        // The line being edited may have text that is not yet stored in it, and the search reads
        // stored lines. Next does not move the range itself: without Pass it would give the same
        // match again.
        FEditor.FlushEditBuffer();
        // The text may have lost lines since the run began.
        const int last = std::min(FEnd.LineNo, FEditor.GetLineCount());
        for (int lineNo = FForward ? FBegin.LineNo : last; lineNo >= FBegin.LineNo && lineNo <= last;
             lineNo += FForward ? 1 : -1) {
            if (const auto col = FindInLine(lineNo))
                return TLinePos{lineNo, *col};
        }
        return std::nullopt;
    }

    // Goes on beyond a match, in whose place `length` characters stand now.
    void Pass(TLinePos match, int length)
    {
        if (!FForward) {
            // Going backward, the replacement lies behind everything still to be searched, so its
            // length does not matter.
            FEnd = match;
            return;
        }
        const int growth = length - FLength;
        // Growth adds up over the matches of one line and starts anew on the next. In a column
        // block from 5 to 20, replacing two characters at column 7 by four moves the start to 11
        // and the right edge of this line to 22.
        FFirstLineGrowth = (match.LineNo == FBegin.LineNo ? FFirstLineGrowth : 0) + growth;
        FBegin = {match.LineNo, match.Col + length};
        // The end of the range lies on the same line and moves with the text behind the match.
        if (match.LineNo == FEnd.LineNo)
            FEnd.Col += growth;
    }

private:
    TColumnRange RangeOf(int lineNo) const
    {
        // The column limits hold for every line. The first line also starts no earlier than
        // FBegin, and the last one ends no later than FEnd.
        TColumnRange range = FColumns;
        if (lineNo == FBegin.LineNo)
            range = {std::max(range.begin, FBegin.Col), range.end + FFirstLineGrowth};
        if (lineNo == FEnd.LineNo)
            range.end = std::min(range.end, FEnd.Col);
        return range;
    }

    std::optional<int> FindInLine(int lineNo)
    {
        const TLine* line = FEditor.GetLine(lineNo);
        if (!FEditor.LineSearchable(line))
            return std::nullopt;
        TColumnRange range = RangeOf(lineNo);
        // The matcher knows only the shown characters. A hit that is no whole word, or whose real
        // characters differ, is dropped and the rest of the line is tried.
        for (;;) {
            const auto col =
                FForward ? FMatcher.FindFirst(line->Text(), range) : FMatcher.FindLast(line->Text(), range);
            if (!col || ((!FWholeWords || FEditor.IsWholeWordAt(line, *col, FLength)) && RealAgrees(*line, *col)))
                return col;
            // The range shrinks by one character rather than by a whole match, so overlapping hits
            // are not missed. Backward, a rejected hit of length 3 at column 10 sets the end to
            // 12, and the next one can start at column 9.
            if (FForward)
                range.begin = *col + 1;
            else
                range.end = *col + FLength - 1;
        }
    }

    bool RealAgrees(const TLine& line, int col) const
    {
        return (FStandIns.empty() && !line.HasStandIns()) ||
               RealCharactersAgree(line.StandIns(), FStandIns, col - 1, FLength, FMatchCase);
    }

    TEditor& FEditor;
    TTextMatcher FMatcher;
    std::vector<sys::StandIn> FStandIns;
    int FLength;
    bool FForward;
    bool FWholeWords;
    bool FMatchCase;
    TLinePos FBegin{1, 1};
    TLinePos FEnd; // before FBegin when there is nothing to search
    TColumnRange FColumns{1, kBehindLastColumn};
    int FFirstLineGrowth = 0; // replacements push the text at the right edge of FColumns along
};

} // namespace

std::optional<TLinePos> TEditor::SearchText(const sys::FullText& text, TFindDirection direction,
                                            TFindOrigin origin, TFindScope scope, TFindOptions options)
{
    SearchRun run(*this, text, direction, scope, options);
    // A backward search finds only what ends before its start. With the match at column 10 and the
    // text grown to three characters, the start becomes column 13, so that the same place can
    // match again.
    if (origin == foCursor) {
        TLinePos start = CursorPos();
        // An incremental search stands at the start of its match, which may still grow.
        if (FLastSearch == TLastSearch::Incremental && direction != fdForward)
            start.Col += static_cast<int>(text.Size());
        run.StartAt(start);
    }
    return run.Next();
}

// The stand-ins in front of an escape and behind it stay.
sys::FullText TEditor::PreparedSearchText(sys::FullText text)
{
    std::string prepared = text.text;
    PrepareSearchText(prepared);
    prepared = ToDisplayCharset(prepared);
    if (text.IsPlain())
        return sys::FullText(std::move(prepared));
    std::vector<sys::StandIn> standIns = sys::CarryStandIns(text, prepared);
    return {std::move(prepared), std::move(standIns)};
}

void TEditor::ShowMatch(TLinePos match, int length, bool cursorBehind)
{
    // This comes before the cursor moves, so that undo leads back to where the search started.
    PushPositionUndo();
    TLine* line = GetLine(match.LineNo);
    FFoundText = {{line, match.Col}, {line, match.Col + length}};
    // A match at the end of a full line would put the cursor behind the last allowed column.
    SetCursorPos({match.LineNo, std::min(match.Col + (cursorBehind ? length : 0), kMaxLineLength)});
    RepaintAllViews();
}

void TEditor::ShowNotFound(std::string_view text)
{
    ShowError(MessageText(TText::SearchStringNotFound, FromDisplayCharset(text)) + ".");
}

bool TEditor::DoFind(bool prepare, sys::FullText text, TFindDirection direction, TFindOrigin origin,
                     TFindScope scope, TFindOptions options)
{
    if (prepare)
        text = PreparedSearchText(std::move(text));
    // Read before FLastSearch is overwritten below. While the user types, the cursor stays at the
    // start of the match and a failure shows no message.
    const bool incremental = FLastSearch == TLastSearch::Incremental;
    const auto match = SearchText(text, direction, origin, scope, options);
    if (match)
        ShowMatch(*match, static_cast<int>(text.Size()), direction == fdForward && !incremental);
    else if (!incremental)
        ShowNotFound(text.text);
    FLastSearch = TLastSearch::Find;
    return match.has_value();
}

TModalResult TEditor::AskToReplaceFoundText()
{
    // Others may change the text while the question is open. Unless the match, the cursor line and
    // its text are the same afterwards and the place is writable, the answer counts as cancel.
    const TBlock found = FFoundText;
    const std::string text = GetLineTextOf(found.Begin.Line);
    const TModalResult answer = ConfirmReplace();
    const bool stillThere = FFoundText == found && FCursorLine == found.Begin.Line && EditBuffer() == text &&
                            !IsReadOnlyAt(ToLinePos(found.Begin));
    return stillThere ? answer : mrCancel;
}

bool TEditor::ReplaceFoundText(const sys::FullText& replacement, bool cursorBehind)
{
    const TTextPos begin = FFoundText.Begin;
    const int oldLength = FFoundText.End.Col - begin.Col;
    const int length = static_cast<int>(replacement.Size());
    sys::FullText text = begin.Line->FullText();
    text.Replace(begin.Col - 1, oldLength, replacement);
    // The line is checked before anything is saved or changed, so a refusal leaves text and undo
    // list as they were. DoReplace then passes the match with its old length.
    if (std::ssize(text.text) > kMaxLineLength) {
        BeepLineFull();
        return false;
    }

    SaveLinesUndo(begin.Line, begin.Line);
    SetEditBuffer(text);
    // Five characters at column 10 replaced by two give column 12 and a shift of -3; two replaced
    // by four give column 11 and a shift of 2.
    ShiftBlockColumns({begin.Line, begin.Col + std::min(oldLength - 1, length)}, length - oldLength);
    FFoundText.End.Col = begin.Col + length;
    if (StepToColumnFromLeftEdge(cursorBehind ? FFoundText.End.Col : begin.Col))
        LineModified(begin.Line);
    RepaintCurrentLine();
    PushPositionUndo();
    return true;
}

bool TEditor::DoReplace(sys::FullText findText, sys::FullText replaceText, TFindDirection direction,
                        TFindOrigin origin, TFindScope scope, TFindOptions options, bool confirm, bool replaceAll)
{
    if (!BeginEdit())
        return false;
    findText = PreparedSearchText(std::move(findText));
    replaceText = PreparedSearchText(std::move(replaceText));
    const int length = static_cast<int>(findText.Size());
    const bool forward = direction == fdForward;

    SearchRun run(*this, findText, direction, scope, options);
    if (origin == foCursor)
        run.StartAt(CursorPos());
    int matches = 0;
    while (const auto match = run.Next()) {
        // Read-only matches are passed without being counted. If there are no others, the user is
        // told that nothing was found.
        if (IsReadOnlyAt(*match)) {
            run.Pass(*match, length);
            continue;
        }
        ++matches;
        ShowMatch(*match, length, forward);
        const TModalResult answer = confirm ? AskToReplaceFoundText() : mrYes;
        const bool replaced = answer == mrYes && ReplaceFoundText(replaceText, forward);
        // Cancel ends the whole run, while no only skips this match. Without replaceAll the first
        // writable match is the last one, whatever the answer.
        if (answer == mrCancel || !replaceAll)
            break;
        // The run needs the length that now stands in the text, which is the old one after a no or
        // a full line.
        run.Pass(*match, replaced ? static_cast<int>(replaceText.Size()) : length);
        if (matches % kMatchesBetweenMessages == 0)
            Application->ProcessMessages();
    }
    if (matches == 0)
        ShowNotFound(findText.text);
    FLastSearch = TLastSearch::Replace;
    // True means that a writable match was found, even if the user declined to replace it.
    return matches > 0;
}

} // namespace quorvan
