// TWrapEditor shows a paragraph as several lines, broken softly at the wrap column.
//
// The lines of a paragraph, put end to end, are its text: a continued line keeps the blank it was broken at.
// Re-wrapping only moves the breaks. It needs no write permission, and leaves alone the lines that stay the same.
#pragma once

#include "editor/Editors.h"
#include "editor/wrap/paragraph_index.h"
#include "editor/wrap/rebreak.h"
#include "platform/toolkit/clock.h"

#include <atomic>
#include <chrono>

namespace quorvan {

inline constexpr int kMinWrapColumn = 40;
inline constexpr int kMaxWrapColumn = 250;

// Shift, Ctrl, Alt or AltGr itself, whichever of the others are held.
constexpr bool IsModifierKey(TKeyCode key)
{
    const TKeyCode bare = key & (kcVirtual | kcKeyMask);
    return bare >= vkShift && bare <= vkAltGr;
}

class TWrapEditor : public TEditor {
public:
    // Paragraphs (paragraphs.cpp). Only SetParagraphEnd may change a line's lfContinued.
    void TakeParagraphEnd(TLine* line) override;
    void SetParagraphEnd(TLine* line, bool isEnd) override;
    bool IsParagraphEnd(const TLine* line) const override { return !line || !(line->Flags & lfContinued); }
    void SetBreakWithoutBlank(TLine* line, bool value) override;
    bool IsBreakWithoutBlank(const TLine* line) const override { return !line || (line->Flags & lfBreakNoBlank); }
    void SetParagraphEndAt(int lineNo, bool isEnd) { SetParagraphEnd(GetLine(lineNo), isEnd); }
    bool IsParagraphEndAt(int lineNo) const { return IsParagraphEnd(GetLine(lineNo)); }
    TLine* ParagraphFirstLine(const TLine* line) const;
    TLine* ParagraphLastLine(const TLine* line) const;
    int ParagraphNumber(int lineNo) const;
    TLinePos ParagraphStartPos(int paragraph) const; // line 1 for a paragraph beyond the text
    int ParagraphColumn(TTextPos pos) const;
    TLinePos LogicalToLinePos(int paragraph, int column) const;
    virtual char GetPrefixChar(const TLine* /*line*/) const { return '\0'; }
    TLine* InsertLineAfter(TLine* line) override;
    TLine* InsertLinesAfter(TLine* line, int count) override;
    TLine* RemoveLine(TLine* line) override;
    void LineLeaving(TLine* line, TLine* heir) override;
    TLine* RemoveAllLines() override;
    void AllLinesLeaving(TLine* heir) override;

    // The wrap column (wrap_column.cpp)
    int WrapColumn() const { return FWrapColumn; } // any thread may ask
    virtual void CalcWrapColumn();
    virtual void PrepareWrap(const TLine* /*line*/) {}
    virtual bool NeedsHorizontalScroll() const { return FWrapColumn > FWindowWrapColumn; }
    virtual void UpdateWrapScrollBars();
    void Resize() override;
    void SetFont(const TFont& font) override;
    void Paint(const TRect& rect) override;
    void Destroy() override;

    // Re-wrapping (rewrap.cpp)
    virtual bool WrapParagraph(int lineNo); // from this line on; true when lines came or went
    // What the windows show is re-wrapped at once, and in a long text the rest in slices from the event loop.
    virtual void WrapAll(); // empties the undo history
    bool RewrapPending() const;
    void FinishRewrap(); // what is pending, at once
    // What one slice may take. Tests make it short, so that even a short text takes many.
    std::chrono::nanoseconds rewrapSliceTime = std::chrono::milliseconds(25);
    void WrapAfterEdit();
    virtual void PrepareRewrapBuffer(std::string& /*text*/) {} // sees text that is about to be broken anew
    // Every view is told of lines that have been broken anew, while the surplus ones are still there. An override
    // moves the positions that it keeps: pos = rebreak.Follow(pos).
    virtual void FollowRebreak(const TRebreak& rebreak);

    // Text buffers (buffers.cpp)
    std::optional<sys::FullText> GetBlockBuffer() override;
    using TEditor::InsertStreamText;
    TTextPos InsertStreamText(const sys::FullText& buffer, bool mark) override;
    using TEditor::InsertTextBuffer;
    void InsertTextBuffer(const sys::FullText& buffer, bool mark) override;
    virtual bool ExpandTabsOnInsert() const { return false; }
    virtual bool EndsParagraph(char /*beforeLineEnd*/) const { return true; }
    virtual void PrepareInsertedLine(std::string& /*text*/, bool /*firstLine*/) {}

    // Keys and commands (editing.cpp)
    void CharEvent(char& character, int repeatCount) override;
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;
    void SetModified(bool value) override;
    void StoreEditBuffer() override { SetEditBufferLoaded(false); }
    void Undo() override;
    void Redo() override;
    void CursorRight() override;
    void CursorLeft() override;
    virtual void CursorParagraphEnd();
    void SplitLine() override;
    void NewLine() override;
    bool SkipSoftBreak(); // true when the cursor stood at one, and has passed it
    void DeleteWordRight() override;
    void DeleteWordLeft() override;
    void DeleteChar() override;
    void Backspace() override;
    void DeleteBlock() override;
    void MoveBlock() override;

protected:
    void SetSoftBreak(TLine* line);
    bool MayDeleteAtCursor();

    bool FCursorConfined = true; // Left and Right cross the ends of lines
    int FWindowWrapColumn = 0;
    std::atomic<int> FWrapColumn = kMaxWrapColumn;
    bool FRewrapSuppressed = false;
    TTextPos FBlockMoveSource; // where the block began before it was last moved

private:
    // paragraphs.cpp
    TParagraphIndex& ParagraphIndex() const;
    void SetWrapFlags(TLine* line, std::uint32_t flags);
    bool IsHyphenated(const TLine* line) const;

    // wrap_column.cpp
    int ColumnsInWindow() const;
    void UpdateWrapColumn(const TLine* line);
    void KeepCursorColumn(TTextPos old);
    void WrapAllSoon();
    void PassWidthToOtherViews();
    void StartRewrapSlices();
    void WrapWhatIsShown(); // before a paint

    // rewrap.cpp
    void ShowFromFirstColumn();
    TWrapEditor& WrapOwner() const { return *static_cast<TWrapEditor*>(FDocOwner); }
    bool RewrapSlice(TClock::time_point deadline); // true when nothing is pending any more
    bool RewrapNextSlice();
    void WrapShownLines(const TEditor& view);
    bool MayRewrapNow() const;
    void MovePendingLines(int lineNo, int by);
    TLine* RewrapFrom(TLine* first);
    TLine* RewrapRun(TLine* first, TLine* last);
    // The lines take `texts`, and with them `standIns`, one for each, or none for a plain paragraph.
    void ReplaceLines(TLine* first, std::span<const int> oldLengths, std::span<const std::string_view> texts,
                      std::span<const std::vector<sys::StandIn>> standIns);
    void MoveMarkers(const TRebreak& rebreak);
    void DropHyphen(TLine* line);
    void ShowCursorInAllViews();

    // buffers.cpp
    TLine* AppendToParagraph(TLine* line, const sys::FullText& text);

    // editing.cpp
    void EndParagraphAt(TLine* upper);
    void JoinWithLineAbove();

    bool FTextChanged = false;
    bool FRebroken = false;                  // the running re-wrap has changed a line
    mutable TParagraphIndex FParagraphIndex; // the owner's serves all views
    TTimer* FRewrapTimer = nullptr;
    // Of the owner: lines that may still be broken at an earlier wrap column, from the first to the last number.
    struct TLineRange {
        int first;
        int last;
    };
    std::vector<TLineRange> FPendingRewrap;
    TTimer* FSliceTimer = nullptr;
    int FKeyDepth = 0; // in a key's handling, which a dialog may interrupt
    // What this view's last paint found wrapped during a re-wrap in slices, so that the next paints need not
    // break those paragraphs again: a huge one would cost its whole length every frame.
    struct TShownWrap {
        const TLine* top = nullptr;
        const TLine* cursor = nullptr;
        int rows = 0;
        int pass = 0;
        bool operator==(const TShownWrap&) const = default;
    };
    TShownWrap FShownWrap;
    // The re-wraps begun in the process, each of which makes every view's paint look again.
    static inline int FRewrapPass = 0;
    std::vector<int> FImposedWidths; // by other views, and not yet seen in a Resize
};

} // namespace quorvan
