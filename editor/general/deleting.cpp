// The deleting commands that keep their text in the ring, and the one that brings it back.
#include "editor/GenEd.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr std::string_view kPunctuation = "!,.:?";
constexpr std::string_view kCutMark = "***";

bool IsPunctuation(char ch)
{
    return kPunctuation.find(ch) != std::string_view::npos;
}

// A text that is too long keeps its beginning and ends in the cut mark, which makes it exactly
// kMaxLineLength characters long.
sys::FullText CutToLineLength(sys::FullText text)
{
    if (text.Size() > kMaxLineLength)
        text.Replace(kMaxLineLength - kCutMark.size(), std::string::npos, sys::FullText(kCutMark));
    return text;
}

} // namespace

// The block is deleted only if the option allows it, the block is not one being marked by keys,
// and the cursor is in or near it. Otherwise the key's ordinary command runs.
void TGeneralEditor::DeleteBlockOr(TEditorCommand otherwise)
{
    if (!foOnlyCtrlDelDeletes && !FKeyBlockShown && PosInBlockNear(CursorPos(), false))
        DeleteBlock();
    else
        (this->*otherwise)();
}

void TGeneralEditor::DeleteLine()
{
    if (IsReadOnly() || IsReadOnlyAt({CursorLineNo(), 1}))
        return;
    // Pushed before the line goes, together with its paragraph end, so that UndeleteLine can
    // restore both.
    FRing.Push({FCursorLine->FullText(), true, IsParagraphEnd(FCursorLine)});
    TWrapEditor::DeleteLine();
}

void TGeneralEditor::RememberPiece(sys::FullText text)
{
    if (!text.Empty())
        FRing.Push({.text = std::move(text)});
}

void TGeneralEditor::DeleteToLineEnd()
{
    if (IsReadOnly())
        return;
    // The text has to be copied before the base class deletes it. Behind the end of the line there
    // is nothing to copy, and RememberPiece drops an empty piece.
    RememberPiece(CopyFullFromLine(FCursorLine, FCursorCol));
    TWrapEditor::DeleteToLineEnd();
    WrapAfterEdit();
}

void TGeneralEditor::DeleteWordRight()
{
    if (!MayDeleteAtCursor())
        return;
    // The order of the cases matters. An empty line must be caught first, as the cursor would
    // count as past its end; and the last two cases rely on a character under the cursor.
    if (FCursorLine->Length() == 0)
        TWrapEditor::DeleteWordRight();
    else if (FCursorCol > FCursorLine->Length())
        JoinWordsAcrossLineEnd();
    else if (AtPunctuationMark())
        DeletePunctuationMark();
    else
        DeleteWordAtCursor();
    WrapAfterEdit();
}

void TGeneralEditor::JoinWordsAcrossLineEnd()
{
    // Directly behind the last character, the cursor steps one column on, so that a blank
    // separates the joined words. An empty next line needs none.
    if (FCursorCol == FCursorLine->Length() + 1 && LineLength(FCursorLine->Next()) > 0)
        SetCursorCol(FCursorCol + 1);
    DeleteChar();
}

// A mark that ends a word, and not one within a name or a number.
bool TGeneralEditor::AtPunctuationMark() const
{
    // The comma in "one, two" qualifies, but the point in 3.14 does not, because no blank follows
    // it.
    return FCursorCol > 1 && IsPunctuation(CharAtCursor(0)) && CharAtCursor(1) == ' ' &&
           CharAtCursor(-1) != GetPrefixChar(FCursorLine);
}

void TGeneralEditor::DeletePunctuationMark()
{
    DeleteCharacters(1);
    // The blank that followed the mark is now under the cursor, so one column further is the next
    // word: "word, next" becomes "word next" with the cursor on the n.
    GotoPosition({CursorLineNo(), FCursorCol + 1});
}

void TGeneralEditor::DeleteWordAtCursor()
{
    const std::string rest = CopyFromLine(FCursorLine, FCursorCol);
    const auto isSeparator = [prefix = GetPrefixChar(FCursorLine)](char ch) { return ch == ' ' || ch == prefix; };
    // On a blank the word is empty and only the blanks go. Otherwise the first character always
    // belongs to the word, even a punctuation mark, so something is always deleted. Blanks behind
    // the word go with it.
    const auto wordEnd =
        isSeparator(rest.front()) ? rest.begin() : std::find_if(rest.begin() + 1, rest.end(), [&](char ch) {
            return isSeparator(ch) || IsPunctuation(ch);
        });
    const auto deletedEnd = std::find_if_not(wordEnd, rest.end(), isSeparator);
    sys::FullText deleted = CopyFullFromLine(FCursorLine, FCursorCol, static_cast<int>(deletedEnd - rest.begin()));

    // The mark moves up to the word before. Its blank is kept behind the word, where Undelete looks for it.
    const bool beforeMark = wordEnd != rest.end() && IsPunctuation(*wordEnd);
    // In "the word, then" with the cursor on the w, "word" is cut and the cursor steps back onto
    // the blank. The piece becomes "word " with 5 characters, and deleting 5 from there leaves
    // "the, then". A read-only column in front prevents this step.
    if (beforeMark && CharAtCursor(-1) == ' ' && !IsReadOnlyAt({CursorLineNo(), FCursorCol - 1})) {
        SetCursorCol(FCursorCol - 1);
        deleted.text += ' ';
    }
    // The size is taken before the piece is moved into the ring.
    DeleteCharacters(static_cast<int>(deleted.Size()));
    RememberPiece(std::move(deleted));
}

void TGeneralEditor::DeleteCharacters(int count)
{
    // Makes the basic command delete exactly this many characters. It is called by its class name,
    // since a plain call would lead back to DeleteWordRight above.
    const TScopedValue exactly(FWordDeleteCount, count);
    TEditor::DeleteWordRight();
}

// The next punctuation mark, or else the end of the paragraph.
TTextPos TGeneralEditor::FindPunctuation() const
{
    for (TTextPos pos{FCursorLine, FCursorCol};; pos = {pos.Line->Next(), 1}) {
        // Columns count from 1 and string positions from 0, hence the -1 here and the +1 in the
        // result. A cursor beyond the end of the line finds nothing and the search goes on in the
        // next line.
        const std::size_t mark = pos.Line->Text().find_first_of(kPunctuation, pos.Col - 1);
        if (mark != std::string_view::npos)
            return {pos.Line, static_cast<int>(mark) + 1};
        if (IsParagraphEnd(pos.Line) || !pos.Line->Next())
            return {pos.Line, pos.Line->Length() + 1};
    }
}

// The paragraph is left as it falls, for the next edit to re-wrap.
void TGeneralEditor::DeleteToPunctuation()
{
    // The end is exclusive, so the mark itself stays. With the cursor already on a mark, start and
    // end coincide and nothing happens.
    const TTextPos end = FindPunctuation();
    if (!PosBefore({FCursorLine, FCursorCol}, end) || !BeginEdit())
        return;
    // Saved before the first cut and up to the last line touched, because the steps below change
    // or remove all of them.
    SaveLinesUndo(FCursorLine, end.Line);

    sys::FullText deleted;
    // Copies before it erases, and moves the block's columns along. Cuts must run from top to
    // bottom, since the pieces are appended in that order.
    const auto cut = [&](TTextPos from, int count) {
        deleted.Append(CopyFullFromLine(from.Line, from.Col, count));
        StoreLineText(from.Line, from.Line->FullText().Erase(from.Col - 1, count));
        ShiftBlockColumns(from, -count);
    };
    if (end.Line == FCursorLine) {
        cut({FCursorLine, FCursorCol}, end.Col - FCursorCol);
    } else {
        // A cursor behind the end of the line has no characters to cut there.
        if (FCursorCol <= FCursorLine->Length())
            cut({FCursorLine, FCursorCol}, FCursorLine->Length() + 1 - FCursorCol);
        // Each pass keeps the text of the next line and then removes that line, until the one with
        // the mark follows directly.
        for (; FCursorLine->Next() != end.Line; RemoveLine(FCursorLine->Next()))
            deleted.Append(FCursorLine->Next()->FullText());
        cut({end.Line, 1}, end.Col - 1);
        JoinNextLineIfItFits();
    }
    RememberPiece(CutToLineLength(std::move(deleted)));
    UpdateScrollBarsAllViews();
    RepaintAllViews();
}

void TGeneralEditor::JoinNextLineIfItFits()
{
    TLine* const next = FCursorLine->Next();
    // Two lines too long for one stay apart, with a soft break between them, so they still belong
    // to the same paragraph.
    if (FCursorLine->Length() + next->Length() > kMaxLineLength) {
        SetSoftBreak(FCursorLine);
        return;
    }
    StoreLineText(FCursorLine, FCursorLine->FullText().Append(next->FullText()));
    TakeParagraphEnd(FCursorLine);
    RemoveLine(next);
}

void TGeneralEditor::Undelete()
{
    if (IsReadOnly())
        return;
    // Takes the entry out of the ring's turn; an empty piece inserts nothing.
    TDeletedText entry = FRing.TakeNext();
    if (entry.wholeLine)
        UndeleteLine(entry);
    else if (!entry.text.Empty())
        UndeletePiece(std::move(entry.text));
    WrapParagraph(CursorLineNo());
    RepaintAllViews();
}

void TGeneralEditor::UndeleteLine(const TDeletedText& entry)
{
    const int lineNo = CursorLineNo();
    // In column 1 the line returns as a line of its own, above the current one. Elsewhere its text
    // goes in at the cursor, with a line end only if it closed a paragraph.
    if (FCursorCol == 1) {
        InsertLineAt(entry.text, lineNo);
        SetParagraphEndAt(lineNo, entry.endsParagraph);
        SetCursorPos({lineNo, 1});
    } else {
        // Behind the end of the line, one blank is enough.
        SetCursorCol(std::min(FCursorCol, FCursorLine->Length() + 2));
        InsertBehindCursor(sys::FullText(entry.text).Append(sys::FullText(entry.endsParagraph ? kLineEnd : "")));
    }
}

// Reverses DeleteWordAtCursor: in "the, then" with the cursor on the comma, "word " loses its last
// blank and gains one in front, which gives "the word, then" again.
void TGeneralEditor::UndeletePiece(sys::FullText text)
{
    // In front of a punctuation mark, the blank belongs before the word.
    if (IsPunctuation(CharAtCursor(0)) && text.text.ends_with(' ')) {
        text.Erase(text.Size() - 1);
        if (FCursorCol > 1 && CharAtCursor(-1) != ' ')
            text.Insert(0, sys::FullText(" "));
    }
    const int length = static_cast<int>(text.Size());
    // A piece that does not fit in the line takes the general way of inserting. The short way
    // below has to save the undo state and shift the block itself.
    if (!InsertionFits(length, FCursorCol)) {
        InsertBehindCursor(text);
        return;
    }
    CountEditForAutoSave();
    SaveLinesUndo(FCursorLine, FCursorLine);
    InsertText(text, FCursorCol);
    ShiftBlockColumns({FCursorLine, FCursorCol}, length);
}

void TGeneralEditor::InsertBehindCursor(const sys::FullText& text)
{
    // While the block is persistent, an insertion leaves the cursor in front of the text.
    const TScopedValue persistent(FKeyBlockShown, true);
    InsertAsStream(text, false);
}

} // namespace quorvan
