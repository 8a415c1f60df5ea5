// TEditor, the text editor control. Each editor is a view of a document, which several may share.
//
// Nothing is stored twice, so an edit has nothing to keep in step:
// - A view holds its cursor line and column, its top line and its left column. Line numbers, rows and window
//   columns follow from these in constant time, and so does whether a line lies in the block.
// - The edit buffer is the cursor line's own text. While it is loaded the line may end in blanks.
// - An undo record is made before the change, of the lines that will change, and needs nothing afterwards.
// - RemoveLine is the only way out of the document, and mends every link to the line.
// - Repainting only invalidates. It costs next to nothing, and the rows are drawn once a frame.
#pragma once

#include "editor/core/document.h"
#include "editor/core/guards.h"
#include "editor/orvforms.h"
#include "editor/text/text_matcher.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

// The first key of a two-key command, or-ed into the code of the second.
inline constexpr TKeyCode pkCtrlK = 0x2200;
inline constexpr TKeyCode pkCtrlQ = 0x4200;
inline constexpr TKeyCode pkCtrlO = 0x8200;
inline constexpr TKeyCode pkCtrlU = 0x10200;

// A macro holds characters as their codes, and key codes with this added.
inline constexpr std::uint32_t MacroKeyOffset = 100000;

inline constexpr std::string_view kLineEnd = "\r\n";

enum TColorIndex : std::uint8_t {
    ciText,
    ciBack,
    ciBlockText,
    ciBlockBack,
    ciFoundText,
    ciFoundBack,
    ciMarginLine
};

struct TColorPair {
    std::uint8_t Fore = ciText;
    std::uint8_t Back = ciBack;

    bool operator==(const TColorPair&) const = default;
};

// Both are indexed by text column, so entry 0 is unused.
using TLineColors = std::array<TColorPair, kMaxLineLength + 1>;
using TLineStyles = std::array<std::uint32_t, kMaxLineLength + 1>;

enum TCaretStyle { csUnderline, csVerticalBar };

enum class TCaretState { Hidden, Shown, Selecting };

enum class TLastSearch { None, Find, Replace, Incremental };

// What the find or the replace dialog was last left with. The newest entry of a history is its first.
struct TSearchSettings {
    std::string FindText{};
    std::string ReplaceText{};
    // The real characters of the two texts that the code page lacks.
    std::vector<sys::StandIn> FindStandIns{};
    std::vector<sys::StandIn> ReplaceStandIns{};
    TFindDirection Direction = fdForward;
    TFindOrigin Origin = foEntireScope;
    TFindScope Scope = fsGlobal;
    TFindOptions Options = 0;
    bool Confirm = false;
    bool ReplaceAll = false;
    std::vector<std::string> FindHistory{};
    std::vector<std::string> ReplaceHistory{};

    sys::FullText FullFindText() const { return {FindText, sys::FittingStandIns(FindText, FindStandIns)}; }
    sys::FullText FullReplaceText() const
    {
        return {ReplaceText, sys::FittingStandIns(ReplaceText, ReplaceStandIns)};
    }
};

// The help panel of both dialogs.
inline int SearchReplaceHelpContext = 15;
inline std::string SearchReplaceHelpTopic = "P_SEARCHREPLACE";

// The view that was shown or made active last.
inline TEditor* ActiveEditor = nullptr;

// "txt" for "*.txt"; empty for "*.*" and for a mask without a dot.
std::string MaskExtension(std::string_view mask);
void SleepMs(int milliseconds);
std::string DragObjectFileName(const TExternalDragDropObject& source);
// The same with the real characters of its names, where the drag has them.
sys::FullText DragObjectFullName(const TExternalDragDropObject& source);

// The first view of a document: Create<TEditor>(form), InitDocument(), AttachToDocument(itself).
class TEditor : public tEditorControl {
public:
    // Life cycle (life_cycle.cpp)
    virtual void InitDocument();
    virtual void AttachToDocument(TEditor* owner);
    void SetupShow() override;
    bool CloseQuery() override;
    virtual bool AskSaveChanges();

    // Several views (views.cpp)
    virtual void OpenNewView() {} // only a program knows which kind of window to make for NewView
    void NewView(TEditor* newEditor);
    bool DetachView();
    void CloseOtherViews();
    void SaveViewState();
    void ActivateView();
    void FOCUS() override;
    void ButtonStateChanged(bool pressed) override;
    TEditor* DocOwner() const { return FDocOwner; }
    const std::vector<TEditor*>& Views() const { return Doc().FViews; } // the owner first
    TEditor* GetActiveView() const { return Doc().FActiveView; }
    void SetActiveView(TEditor* view);

    // Properties of the document, and notifications (properties.cpp)
    TDocument& Doc() const { return *FDocument; }
    const std::string& GetFileName() const { return Doc().FFileName.text; }
    // The name with the real characters of its stand-ins, by which the file is read and written.
    const sys::FullText& GetFullFileName() const { return Doc().FFileName; }
    virtual void SetFileName(const sys::FullText& name);
    void SetFileName(const std::string& name) { SetFileName(sys::FullText(name)); }
    virtual void FileNameChanged(const std::string& /*oldName*/, const std::string& /*newName*/) {}
    bool GetUntitled() const { return Doc().FUntitled; }
    void SetUntitled(bool value) { Doc().FUntitled = value; }
    bool GetModified() const { return Doc().FModified; }
    virtual void SetModified(bool value) { Doc().FModified = value; }
    virtual bool IsReadOnly() const { return Doc().FReadOnly; } // every editing command asks this first
    virtual bool IsReadOnlyAt(TLinePos /*pos*/) const { return Doc().FReadOnly; }
    virtual void SetReadOnly(bool value) { Doc().FReadOnly = value; }
    bool GetAnsiDisplay() const { return Doc().FAnsiDisplay; }
    virtual void SetAnsiDisplay(bool value) { Doc().FAnsiDisplay = value; }
    bool GetAnsiFile() const { return Doc().FAnsiFile; }
    void SetAnsiFile(bool value) { Doc().FAnsiFile = value; }
    bool GetUtf8File() const { return Doc().FUtf8File; }
    // A file in a code page takes the stand-ins of characters that it lacks as they show, without asking: for the
    // files whose format Quorvan keeps itself.
    void SetWritesStandIns(bool value) { FWritesStandIns = value; }
    virtual void SetUtf8File(bool value) { Doc().FUtf8File = value; }
    std::uint32_t GetEditOptions() const { return Doc().FEditOptions; }
    void SetEditOptions(std::uint32_t options) { Doc().FEditOptions = options; }
    bool HasEditOption(std::uint32_t option) const { return (GetEditOptions() & option) != 0; }
    void SetEditOption(std::uint32_t option, bool on);
    int GetTabSize() const { return Doc().FTabSize; }
    void SetTabSize(int size);
    TKeystrokeMap GetKeystrokeMap() const { return Doc().FKeystrokeMap; }
    void SetKeystrokeMap(TKeystrokeMap map);
    std::string ToDisplayCharset(std::string_view text) const;
    std::string FromDisplayCharset(std::string_view text) const;
    bool IsWordChar(char ch) const;
    bool IsWholeWordAt(const TLine* line, int col, int length) const;
    virtual void EditStateChanged() {}
    virtual bool LineModified(TLine* /*line*/) { return false; }
    virtual void LinesModified(TLine* /*first*/, TLine* /*last*/) {}
    virtual void SetStatusText(std::string_view /*text*/) {}
    virtual void ShowError(std::string_view text);
    virtual TModalResult AskQuestion(std::string_view text, TMessageKind kind, TMessageButtons buttons);
    virtual TModalResult ConfirmReplace();

    // Lines (lines.cpp). Null stands for no line throughout.
    int GetLineCount() const { return Doc().FLines.Count(); }
    TLine* GetFirstLine() const { return Doc().FLines.First(); }
    TLine* GetLastLine() const { return Doc().FLines.Last(); }
    TLine* GetLine(int lineNo) const { return Doc().FLines.At(lineNo); }
    int LineIndex(const TLine* line) const { return Doc().FLines.NumberOf(line); }
    int LineDistance(const TLine* from, const TLine* to) const; // both counted; negative backwards
    TLinePos ToLinePos(TTextPos pos) const { return {LineIndex(pos.Line), pos.Col}; }
    TTextPos ToTextPos(TLinePos pos) const { return {GetLine(pos.LineNo), pos.Col}; }
    bool PosBefore(TTextPos a, TTextPos b) const { return ToLinePos(a) < ToLinePos(b); }
    TKeptPos KeepPos(TTextPos pos) const { return {Doc(), pos}; }
    // The view lasts until the line changes. GetLineText and GetLineTextOf give a copy.
    static std::string_view LineText(const TLine* line) { return line ? line->Text() : std::string_view(); }
    static int LineLength(const TLine* line) { return line ? line->Length() : 0; }
    std::string GetLineText(int lineNo) const { return GetLineTextOf(GetLine(lineNo)); }
    static std::string GetLineTextOf(const TLine* line) { return std::string(LineText(line)); }
    virtual std::string CopyFromLine(const TLine* line, int start, int count = kToLineEnd) const;
    // The same with the real characters of its stand-ins, for text that moves or leaves the document.
    sys::FullText CopyFullFromLine(const TLine* line, int start, int count = kToLineEnd) const;
    TLine* FindMarkerLine(int markerBits) const;
    std::optional<TLinePos> GetMarkerPosition(int marker) const;
    int NextTabColumn(const TLine* referenceLine, int col);

    // These four ask no permission, record no undo and repaint nothing. The first two leave the modified flag
    // alone. A change made while undo is disabled drops the undo history, which no longer fits the text.
    // As it is, trailing blanks included. A text without stand-ins keeps those of the line that it leaves as
    // they were: in front of the change, behind it, and where the length stays and so does their text.
    void AssignLineText(TLine* line, std::string_view text);
    void AssignLineText(TLine* line, const sys::FullText& text) { AssignLineText(line, text.text, text.standIns); }
    void AssignLineText(TLine* line, std::string_view text, std::span<const sys::StandIn> standIns);
    void SetAttrList(TLine* line, std::span<const TOutputAttr> attrs) { Doc().FLines.SetAttrList(line, attrs); }
    virtual TLine* InsertLineAfter(TLine* line);
    // `count` new lines in a row behind `line`, as many InsertLineAfter would make them; the last of them.
    virtual TLine* InsertLinesAfter(TLine* line, int count);
    // Cursors, top lines and block ends on the line go to the next line, or from the last line to the one before.
    virtual TLine* RemoveLine(TLine* line);
    // Every view hears of a line just before it is freed. `heir` is the neighbour that takes its place.
    virtual void LineLeaving(TLine* /*line*/, TLine* /*heir*/) {}
    // Every line goes at once, and one new empty line takes their place: links into the text go to it or are
    // cleared, and the undo history goes. It costs the same for any number of lines.
    virtual TLine* RemoveAllLines();
    // Every view hears of it just before the lines are freed. `heir` is the new line.
    virtual void AllLinesLeaving(TLine* /*heir*/) {}
    virtual bool AcceptLineText(TLine* /*line*/) { return true; }

    // The edit buffer (edit_buffer.cpp). Every change loads it, and it is stored when the cursor leaves the line.
    virtual void LoadEditBuffer();
    virtual void StoreEditBuffer(); // drops trailing blanks; an override that keeps them only unloads
    bool GetEditBufferLoaded() const { return Doc().FEditLine != nullptr; }
    void SetEditBufferLoaded(bool loaded) { Doc().FEditLine = loaded ? FCursorLine : nullptr; }
    void FlushEditBuffer();
    void EnsureEditBuffer();
    std::string_view EditBuffer() const { return FCursorLine->Text(); }
    // These change the cursor line and set the modified flag. False: what passed the last column was lost.
    bool SetEditBuffer(std::string_view text);
    bool SetEditBuffer(const sys::FullText& text);
    bool OverwriteText(std::string_view text, int col);
    bool OverwriteText(const sys::FullText& text, int col);
    bool InsertText(std::string_view text, int col);
    bool InsertText(const sys::FullText& text, int col);
    bool DeleteText(int col, int count);
    bool InsertionFits(int length, int col) const;          // trailing blanks take no room
    void StoreLineText(TLine* line, std::string_view text); // any line, as if through the edit buffer
    void StoreLineText(TLine* line, const sys::FullText& text);

    // Whole lines, with undo and repainting (line_operations.cpp). The result is the line number, or -1.
    int ReplaceLineText(int lineNo, std::string_view text);
    void SetLineText(TLine* line, std::string_view text);
    int InsertLineAt(std::string_view text, int lineNo);
    int InsertLineAt(const sys::FullText& text, int lineNo);
    void AppendLine(std::string_view text) { InsertLineAt(text, GetLineCount() + 1); }
    int DeleteLineNumber(int lineNo);

    // Paragraphs, which are single lines until a derived class wraps them
    virtual void TakeParagraphEnd(TLine* /*line*/) {}
    virtual void SetParagraphEnd(TLine* /*line*/, bool /*isEnd*/) {}
    virtual bool IsParagraphEnd(const TLine* /*line*/) const { return true; }
    virtual void SetBreakWithoutBlank(TLine* /*line*/, bool /*value*/) {}
    virtual bool IsBreakWithoutBlank(const TLine* /*line*/) const { return false; }
    virtual int StripPrefix(const TLine* /*line*/, std::string& /*text*/) const { return 0; }
    virtual int StripContinuationPrefix(const TLine* /*line*/, std::string& /*text*/) const { return 0; }

    // Text buffers, with CR LF between their lines (text_buffers.cpp). There is none for an empty range. They
    // keep the real characters of the stand-ins that they hold, and a text without any goes in as it is.
    virtual std::optional<sys::FullText> GetBlockBuffer();
    std::optional<sys::FullText> BuildBlockBuffer(const TBlock& block, TBlockMode mode) const;
    virtual std::optional<sys::FullText> GetAllTextBuffer();
    std::optional<sys::FullText> GetLinesBuffer(TLinePos from, TLinePos to);
    virtual std::optional<sys::FullText> GetTextBuffer(bool blockOnly);
    virtual void InsertTextBuffer(const sys::FullText& buffer, bool mark); // with undo; nothing when IsReadOnly
    void InsertTextBuffer(std::string_view buffer, bool mark) { InsertTextBuffer(sys::FullText(buffer), mark); }
    virtual TTextPos InsertStreamText(const sys::FullText& buffer, bool mark); // no undo; gives the text's end
    TTextPos InsertStreamText(std::string_view buffer, bool mark)
    {
        return InsertStreamText(sys::FullText(buffer), mark);
    }
    virtual void InsertColumnText(const sys::FullText& buffer);
    virtual std::optional<sys::FullText> ReadFileToBuffer(const sys::FullText& fileName);
    std::optional<sys::FullText> ReadFileToBuffer(const std::string& fileName)
    {
        return ReadFileToBuffer(sys::FullText(fileName));
    }
    virtual void AfterFileRead(std::string& /*buffer*/) {}
    // Whether the contents of a file that has just been read are UTF-8; the document's flag says so here.
    virtual bool ReadsAsUtf8(std::string_view /*contents*/) { return GetUtf8File(); }
    virtual bool SetClipboardText(const sys::FullText& text);
    bool SetClipboardText(std::string_view text) { return SetClipboardText(sys::FullText(text)); }
    virtual std::optional<sys::FullText> _GetClipboardText(); // NOLINT(bugprone-reserved-identifier)

    // Undo (undo.cpp)
    virtual void Undo();
    virtual void Redo();
    // Call it before first..last are changed or removed, or lines are inserted among or right behind them. It also
    // stores the edit buffer and clears the redo list.
    int SaveLinesUndo(TLine* first, TLine* last, TUndoAction action = uaUngrouped);
    // The same for the cursor line, unless the newest record has this action and holds this line.
    void ContinueLineUndo(TUndoAction action);
    void PushPositionUndo(); // unless the newest record is a position already
    TUndoAction LastUndoAction() const;
    void ClearRedoList() { Doc().FRedoList.clear(); }
    void ClearUndoHistory();
    void MarkUndoHistoryModified(); // after saving: no recorded state is that of the file any more
    void SetUndoLimit(int limit);
    const TUndoList& GetUndoList() const { return Doc().FUndoList; }
    const TUndoList& GetRedoList() const { return Doc().FRedoList; }
    [[nodiscard]] TScopedValue<bool> DisableUndo() { return {Doc().FUndoDisabled, true}; }
    // Records made meanwhile are undone together with the one before them.
    [[nodiscard]] TScopedValue<bool> CompoundUndo() { return {FUndoCompound, true}; }

    // Font, cells and caret (metrics.cpp). Pixels count from the bottom left.
    void SetFont(const TFont& font) override;
    void ApplyFont(const TFont& font);
    int FontHeight() const { return Font().Height(); }
    double CharWidth() const { return FCharWidth; }
    int VisibleRows() const { return FVisibleRows; }
    int VisibleCols() const { return FVisibleCols; }
    void UpdateMetrics();
    void Resize() override;
    int MaxEditorWidth() const;
    TCellPos PixelToCell(TPoint point) const; // the nearest cell border counts
    TPoint CellToPixel(TCellPos cell) const;  // the bottom left corner
    TRect RowRangeRect(int fromRow, int toRow, int fromCol = 0, int toCol = 0) const; // 0: the window's edge
    TLinePos CellToLinePos(TCellPos cell) const { return {TopLineNo() + cell.Row - 1, FLeftCol + cell.Col - 1}; }
    TTextPos CellToTextPos(TCellPos cell) const { return ToTextPos(CellToLinePos(cell)); }
    bool GetCtl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    TCaretStyle GetCaretStyle() const { return FCaretStyle; }
    void SetCaretShape(TCaretStyle style);
    bool GetInsertMode() const { return FInsertMode; }
    virtual void SetInsertMode(bool insert);
    virtual void PlaceCaret();
    // Drawing does not disturb the caret, so an edit need not hide it. These two do not nest.
    void HideCaret() { Caret().Hide(); }
    void ShowCaret() { Caret().Show(); }

    // The cursor and the window (cursor.cpp)
    TLine* CursorLine() const { return FCursorLine; }
    int CursorLineNo() const { return LineIndex(FCursorLine); }
    int CursorCol() const { return FCursorCol; }
    TLinePos CursorPos() const { return {CursorLineNo(), FCursorCol}; }
    int CursorRow() const { return CursorLineNo() - TopLineNo() + 1; }
    int CursorWinCol() const { return FCursorCol - FLeftCol + 1; }
    TLine* TopLine() const { return FTopLine; }
    int TopLineNo() const { return LineIndex(FTopLine); }
    int LeftCol() const { return FLeftCol; }
    TLinePos TextEndPos() const; // behind the last character
    virtual void GotoPosition(TLinePos pos);
    // These record no undo and repaint nothing. True: the window has scrolled.
    bool SetCursorPos(TLinePos pos);  // a line outside the window comes to its middle
    bool SetCursorLine(TLine* line);  // scrolls as little as it can
    bool SetCursorCol(int col);       // likewise
    bool SetCursorWinCol(int winCol); // scrolls sideways until the cursor is there, or as near as can be
    bool SetTopLine(TLine* line);     // the cursor keeps its line unless that leaves the window
    bool MoveCursorDown();
    bool MoveCursorUp();
    bool MoveCursorRight();
    bool MoveCursorLeft();
    bool CursorToLineStart();
    bool CursorToLineEnd();
    bool PageDownLines();
    bool PageUpLines();
    bool ScrollViewDown();
    bool ScrollViewUp();
    bool WordRight();
    bool WordLeft();
    // What follows every cursor command: a block that is not persistent goes, and the views are brought up to
    // date.
    void FinishCursorMove(bool scrolled);

    // The block (blocks.cpp)
    virtual bool PersistentBlocks() const { return HasEditOption(eoPersistentBlocks); }
    virtual bool MarkInsertedText() const { return PersistentBlocks(); }
    bool TypeReplacesBlock() const { return HasEditOption(eoTypeReplacesBlock); }
    const TBlock& GetBlock() const { return Doc().FBlock; }
    void SetBlock(const TBlock& block) { Doc().FBlock = block; }
    void MarkBlock(const TBlock& block); // sets it, clamps its columns and shows it
    bool GetBlockShown() const { return Doc().FBlockShown; }
    virtual void SetBlockShown(bool shown) { Doc().FBlockShown = shown; }
    TBlockMode GetBlockMode() const { return Doc().FBlockMode; }
    virtual void SetBlockMode(TBlockMode mode);
    bool HasBlock() const;
    bool IsBlockReadOnly() const; // IsReadOnlyAt one of its ends
    bool LineInBlock(const TLine* line) const;
    bool PosInBlock(TTextPos pos) const;
    bool PosInBlockNear(TLinePos pos, bool widen) const;
    bool BlockRowRange(int& fromRow, int& toRow) const;
    void SetBlockBegin(TLine* line, int col);
    void SetBlockEnd(TLine* line, int col);
    bool ClearBlock(); // true when both ends were set
    virtual void ClampBlockColumns();
    virtual bool OrderBlockColumns();
    bool NormalizeStreamBlock();
    // After `count` characters were inserted at `at`, or deleted there when it is negative: the ends of a stream
    // block behind that place follow their text.
    void ShiftBlockColumns(TTextPos at, int count);
    TTextPos CursorMarkPos() const;
    bool StartShiftMarking();
    void SelectWordAt(TLinePos pos);
    bool DeleteBlockRange(TBlock block); // refused when IsReadOnlyAt one of its ends
    bool DeleteMarkedBlock();
    void DeleteBlockCmd() { DeleteBlock(); }

    // Colours (colours.cpp)
    virtual void SetColor(int index, TColor color);
    virtual TColor GetColor(int index) const;
    void SETPENCOLOR(TColor color) override;
    TColor GETPENCOLOR() const override { return FColors[ciText]; }
    virtual void ColorLine(const TLine* line, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol);
    virtual void GetRowColors(const TLine* line, TLineColors& colors, TLineStyles& styles);

    // Painting (painting.cpp). A view that has scrolled is repainted whole, whichever rows are asked for.
    void Paint(const TRect& rect) override;
    void Invalidate() override;
    void RepaintAllViews(int fromRow = 0, int toRow = 0); // 0: the window's edge; places the caret too
    void PaintRowRange(int fromRow, int toRow);
    virtual TLine* PaintRows(int row, int fromCol, int toCol);
    virtual void PaintRow(int row);
    virtual void RepaintLine(const TLine* line);
    virtual void RepaintLineInAllViews(const TLine* line);
    virtual void RepaintLineInOtherViews(int row);
    virtual void RepaintCurrentLine();
    virtual void TranslateDisplayText(const TLine* /*line*/, std::string& /*text*/) {}
    int RowOfLine(const TLine* line) const; // -1 when it is not in the window
    // Nothing is painted meanwhile; afterwards all views and their scroll bars are brought up to date.
    [[nodiscard]] TUpdateLock LockUpdate() { return TUpdateLock(*this); }
    bool UpdateLocked() const { return FUpdateLock > 0; }

    // Scroll bars (scroll_bars.cpp)
    void ScrollEvent(TScrollBar* sender, TScrollCode code, int& position) override;
    virtual void UpdateScrollBars();
    void SyncScrollBars();
    void UpdateScrollBarsAllViews();

    // Focus and mouse (mouse.cpp)
    void GotFocus() override;
    void LostFocus() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseDblClick(TMouseButton button, TShiftState shift, int x, int y) override;
    virtual bool CanMouseMarkBlock() const { return true; }

    // The PRIMARY selection (primary_selection.cpp)
    void PublishMarkedText(); // the block, when the user has marked it since, becomes the PRIMARY selection
    void PasteMarkedText();   // the PRIMARY selection goes where a paste of the clipboard would go

    // Keyboard (keyboard.cpp)
    void CharEvent(char& character, int repeatCount) override;
    // The stand-in is typed as its characters, and the real character goes with it into the text.
    bool StandInEvent(std::string_view shown, std::string_view real) override;
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;
    static void BeepLineFull();

    // Key maps (key_maps.cpp). True: the key was handled.
    virtual bool WordstarScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode);
    virtual bool CuaScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode);
    virtual bool MixedScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode);
    // Every map begins with this: the prefix goes into the code and is used up, unless Ctrl or Shift came alone.
    static void ApplyPrefix(TKeyCode& prefixKey, TKeyCode& keyCode);

    // Cursor commands (cursor_commands.cpp)
    virtual void CursorRight();
    virtual void CursorLeft();
    virtual void CursorLineStart();
    virtual void CursorLineEnd();
    virtual void PageDown();
    virtual void PageUp();
    virtual void ScrollLineDown();
    virtual void ScrollLineUp();
    virtual void BackTab();
    void CursorUpCommand();
    void CursorDownCommand();
    void WordLeftCommand();
    void WordRightCommand();
    void CursorToTextStart();
    void CursorToTextEnd();
    void CursorToWindowTop();
    void CursorToWindowBottom();

    // Marking the block (marking.cpp)
    std::optional<TLinePos> GetBlockBeginPos() const;
    std::optional<TLinePos> GetBlockEndPos() const;
    void SetBlockBeginAt(TLinePos pos);
    void SetBlockEndAt(TLinePos pos);
    void MarkWordAt(TLinePos pos);
    void MarkLineAt(TLinePos pos);
    void SelectAll();
    void UnmarkBlock();
    void HideBlock() { ChangeBlockShown(false); }
    void ShowBlock() { ChangeBlockShown(true); }
    void ToggleBlockMode();
    void SelectLeft();
    void SelectRight();
    void SelectUp() { SelectByStep(&TEditor::MoveCursorUp); }
    void SelectDown() { SelectByStep(&TEditor::MoveCursorDown); }
    void SelectPageUp() { SelectByStep(&TEditor::PageUpLines); }
    void SelectPageDown() { SelectByStep(&TEditor::PageDownLines); }
    void SelectToLineStart() { SelectByStep(&TEditor::StepHome); }
    void SelectToLineEnd() { SelectByStep(&TEditor::CursorToLineEnd); }
    void SelectWordLeft() { SelectByStep(&TEditor::WordLeft); }
    void SelectWordRight() { SelectByStep(&TEditor::WordRight); }
    void SelectToWindowTop() { SelectTo(WindowTopPos()); }
    void SelectToWindowBottom() { SelectTo(WindowBottomPos()); }
    void SelectToTextStart() { SelectTo({1, 1}); }
    void SelectToTextEnd() { SelectTo(TextEndPos()); }

    // Markers 0 to 9 (markers.cpp)
    bool SetMarker(TLinePos pos, int digit);
    bool SetMarkerAtCursor(int digit) { return SetMarker(CursorPos(), digit); }
    bool GotoMarker(int digit);
    bool ClearMarker(int digit);
    bool ClearAllMarkers();

    // Block commands (block_commands.cpp, block_move.cpp). None changes text that IsReadOnlyAt protects.
    virtual void UnindentBlock();
    virtual void IndentBlock();
    virtual void CopyBlock();
    virtual void MoveBlock();
    virtual void DeleteBlock();
    virtual void UpperCaseBlock();
    virtual void LowerCaseBlock();
    virtual void UpperCaseWord();
    virtual void LowerCaseWord();
    virtual void ToggleCaseChar();

    // Line and character commands (line_commands.cpp)
    void ToggleInsertMode();
    virtual void NewLine();
    virtual void SplitLine();
    virtual void DeleteLine();
    virtual void DeleteToLineEnd();
    virtual void DeleteWordRight();
    virtual void DeleteWordLeft();
    virtual void InsertTab();
    virtual TLine* GetTabReferenceLine() const;
    virtual void DeleteChar();
    virtual void Backspace();
    virtual bool DoBackspace();
    virtual void CutToClipboard();
    virtual void CopyToClipboard();
    virtual bool PasteFromClipboard();

    // Files (files.cpp). A name is a path in drive form, and the real characters of its stand-ins tell apart files
    // whose names show alike.
    virtual bool LoadFromFile(const sys::FullText& fileName);
    bool LoadFromFile(const std::string& fileName) { return LoadFromFile(sys::FullText(fileName)); }
    virtual bool SaveToFile(const sys::FullText& fileName);
    bool SaveToFile(const std::string& fileName) { return SaveToFile(sys::FullText(fileName)); }
    virtual bool Save();
    virtual bool SaveAs(const sys::FullText& fileName);
    bool SaveAs(const std::string& fileName) { return SaveAs(sys::FullText(fileName)); }
    virtual bool WriteBufferToFile(const sys::FullText& fileName, const sys::FullText& buffer);
    bool WriteBufferToFile(const std::string& fileName, const sys::FullText& buffer)
    {
        return WriteBufferToFile(sys::FullText(fileName), buffer);
    }
    virtual void BeforeFileWrite(std::string& /*buffer*/) {}
    virtual TModalResult AskOverwrite(const sys::FullText& fileName);
    TModalResult ConfirmOverwrite(const sys::FullText& fileName);
    virtual void CountEditForAutoSave();
    virtual void ReadBlock();
    virtual void WriteBlock();
    virtual bool InsertFile(const sys::FullText& fileName);
    bool InsertFile(const std::string& fileName) { return InsertFile(sys::FullText(fileName)); }
    virtual bool AcceptFileContents(std::string_view /*contents*/) { return true; }
    virtual void PrepareOpenDialog(tOrvOpenDialog& /*dialog*/) {}
    virtual void PrepareSaveDialog(TSaveDialog& /*dialog*/) {}

    // Search and replace (search.cpp, search_commands.cpp)
    // A search text with stand-ins finds only their real characters, and a plain one no stand-in.
    std::optional<TLinePos> SearchText(const sys::FullText& text, TFindDirection direction, TFindOrigin origin,
                                       TFindScope scope, TFindOptions options);
    std::optional<TLinePos> SearchText(std::string_view text, TFindDirection direction, TFindOrigin origin,
                                       TFindScope scope, TFindOptions options)
    {
        return SearchText(sys::FullText(text), direction, origin, scope, options);
    }
    virtual bool DoFind(bool prepare, sys::FullText text, TFindDirection direction, TFindOrigin origin,
                        TFindScope scope, TFindOptions options);
    bool DoFind(bool prepare, std::string text, TFindDirection direction, TFindOrigin origin, TFindScope scope,
                TFindOptions options)
    {
        return DoFind(prepare, sys::FullText(std::move(text)), direction, origin, scope, options);
    }
    virtual bool DoReplace(sys::FullText findText, sys::FullText replaceText, TFindDirection direction,
                           TFindOrigin origin, TFindScope scope, TFindOptions options, bool confirm,
                           bool replaceAll);
    bool DoReplace(std::string findText, std::string replaceText, TFindDirection direction, TFindOrigin origin,
                   TFindScope scope, TFindOptions options, bool confirm, bool replaceAll)
    {
        return DoReplace(sys::FullText(std::move(findText)), sys::FullText(std::move(replaceText)), direction,
                         origin, scope, options, confirm, replaceAll);
    }
    virtual void ShowFindDialog();
    virtual void ShowReplaceDialog();
    virtual void SearchAgain();
    void FindCmd() { ShowFindDialog(); }
    void ReplaceCmd() { ShowReplaceDialog(); }
    void SearchAgainCmd() { SearchAgain(); }
    virtual void IncrementalSearch();
    virtual void SetIncrementalSearchCaption(std::string_view text);
    virtual void PrepareSearchText(std::string& /*text*/) {}
    virtual void PrepareReplaceDialog(TReplaceDialog& /*dialog*/) {}
    virtual bool LineSearchable(const TLine* /*line*/) const { return true; }
    const TBlock& GetFoundText() const { return FFoundText; }

    // Macros (macros.cpp)
    virtual void ToggleMacroRecording();
    virtual void PlayMacro();
    void TypeBlank(); // for the keys that stand for a blank

    // Drag and drop (drag_drop.cpp)
    bool CanDrag() override;
    void BeginDrag() override;
    void StartDrag(TExternalDragDropObject& source) override;
    void EndDrag(bool dropped) override;
    void DragOver(const TExternalDragDropObject& source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(const TExternalDragDropObject& source, int x, int y) override;
    std::string TempFileName(std::string_view text) const;
    virtual bool AcceptsExternalDrop(const TExternalDragDropObject& /*source*/) { return false; }
    virtual bool CanDropAt(TLinePos /*pos*/, const TExternalDragDropObject& /*source*/) { return true; }
    virtual void DropItem(const sys::FullText& path, bool nameOnly, bool pathOnly);

    static constexpr int kToLineEnd = -1;

protected:
    void SetupComponent() override;
    void Destroy() override;

    void ClearFoundText();
    bool BeginEdit(); // false when IsReadOnly; otherwise the edit is counted
    bool KeyDeletesBlock() const;
    void ShowLineTooLong();
    // The text under the cursor and at the top of the window has come to other lines. Scrolling is left for later.
    void FollowMovedText(TTextPos cursor, TLine* topLine);

    TEditor* FDocOwner = nullptr;
    bool FSettingUp = false;
    int FUpdateLock = 0;

    // Cursor and window, which only the operations of cursor.cpp write
    TLine* FCursorLine = nullptr;
    int FCursorCol = 1;
    TLine* FTopLine = nullptr;
    int FLeftCol = 1;
    int FRepeatStep = 1;
    int FTypedCharacters = 0; // that TypeCharacter has put into the text, so that a stand-in finds its own

    // Metrics
    double FCharWidth = 0.0;
    int FVisibleCols = 0;
    int FVisibleRows = 0;
    int FBorderWidth = 0;
    int FMarginLeft = 0;
    int FMarginBottom = 0;
    int FMarginRight = 0;
    int FMarginTop = 0;

    // Keyboard
    bool FInsertMode = true;
    TKeyCode FPrefixKey = 0;
    bool FCtrlShiftAsCtrl = false;
    int FWordDeleteCount = 0; // when positive, DeleteWordRight takes this many characters

    // Mouse
    TCaretState FCaretState = TCaretState::Hidden;
    bool FMousePressed = false;
    bool FButton1Drag = false;
    bool FDragPending = false;
    TPoint FMouseDownPos;
    bool FMarkedSincePublished = false;
    TShiftState FLastMouseShift = 0;

    // Files
    std::string FFileMask = "*.*";
    int FAutoSaveInterval = -1; // off
    int FAutoSaveCountdown = 0;

    // Search and macros
    TSearchSettings FFindSettings;
    TSearchSettings FReplaceSettings{.Origin = foCursor};
    TBlock FFoundText;
    TLastSearch FLastSearch = TLastSearch::None;
    sys::FullText FIncSearchText;
    std::vector<TLinePos> FIncSearchStack; // the newest last
    std::string FSavedCaption;
    bool FMacroRecording = false;
    bool FMacroPlaying = false;
    bool FReadByteOrderMark = false; // the file that ReadFileToBuffer read last began with one
    bool FWritesStandIns = false;

private:
    friend class TUpdateLock;

    // views.cpp
    void CopyViewPosition(const TEditor& other);
    void PlaceNewView(TForm& form) const;
    void TakeOverFromActiveView();

    // lines.cpp
    void MendViewLinks(TLine* leaving, TLine* heir);
    void MendAllViewLinks(TLine* heir);
    void MendBlockLinks(const TLine* leaving, TLine* heir);
    void DropHistoryIfUnrecorded();

    // line_operations.cpp
    void MakeRoomInWindow(TLine* added);
    void FinishLineOperation();

    // text_buffers.cpp
    std::optional<sys::FullText> GetRangeBuffer(TLine* first, TLine* last);
    void LoadAssignedText();             // the cursor line's new text, as a change through the edit buffer
    void StoreAssignedText(TLine* line); // any line's, as if stored from the edit buffer
    TTextPos StoreOverflowing(TLine* line, sys::FullText text);
    TLine* InsertColumnPiece(TLine* line, const sys::FullText& piece);

    // undo.cpp
    TUndoRecord CaptureState(TUndoAction action) const;
    TUndoRecord::SavedRange CaptureRange(int linesBefore, int linesBehind) const;
    void SaveRangeUndo(int linesBefore, int linesBehind, TUndoAction action);
    void PushUndoRecord(TUndoList& list, TUndoRecord record);
    void RestoreRange(const TUndoRecord::SavedRange& range);
    TUndoAction RestoreNewest(TUndoList& from, TUndoList& to);
    bool BeginRestoring(const TUndoList& from);

    // cursor.cpp
    int LastRow() const { return std::max(FVisibleRows, 1); }
    int LastWinCol() const { return std::max(FVisibleCols, 1); }
    int LastVisibleCol() const { return std::min(FLeftCol + FVisibleCols - 1, kMaxLineLength); }
    int RepeatStep(int cellsInWindow) const;
    bool PlaceCursor(int lineNo, int topLineNo);
    bool SetLeftCol(int col);
    int SkipChars(int col, int step, bool wordChars) const;

    // blocks.cpp
    bool PosInColumnBlock(TTextPos pos) const;
    bool IsRangeReadOnly(const TBlock& block) const;
    void DeleteColumns(const TBlock& block);
    void DeleteStream(const TBlock& block);

    // painting.cpp
    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate();
    void InvalidateCells(int fromRow, int toRow, int fromCol, int toCol);
    void DrawMargins();
    void DrawRuns(int row, std::string_view text, const TLineColors& colors,
                  std::span<const TRealCharacter> real = {});
    void DrawRow(int row, const TLine* line);
    void DrawTextAt(TCellPos cell, std::string_view text, TColorPair colors,
                    std::span<const TRealCharacter> real = {});

    // scroll_bars.cpp
    void ScrollToLine(int topLineNo);
    void ScrollToColumn(int leftCol);

    // colours.cpp
    void SetDefaultTextColors();

    // mouse.cpp
    bool MayStartTextDrag(TMouseButton button, TCellPos cell) const;
    void BeginMouseSelection(TCellPos cell);
    void ExtendMouseSelection(TCellPos cell, int y);
    void AutoScrollPause(int y) const;

    // keyboard.cpp
    void RecordMacroKey(std::uint32_t entry, int repeatCount);
    void TypeCharacter(char character);
    void KeepTypedStandIn(std::string_view shown, std::string_view real);
    bool IncrementalSearchKey(TKeyCode keyCode);
    bool DispatchKey(TKeyCode& keyCode);

    // cursor_commands.cpp
    using TCursorStep = bool (TEditor::*)();
    void RunCursorStep(TCursorStep step);
    void RunScrollStep(TCursorStep step);
    bool WrapsToNextLine() const;
    bool WrapsToPreviousLine() const;
    bool StepToNextLineStart();
    bool StepToPreviousLineEnd();
    bool StepHome();
    bool StepToColumnFromLeftEdge(int col); // the window shows column 1 again if it can
    TLinePos WindowTopPos() const;
    TLinePos WindowBottomPos() const;

    // marking.cpp
    TTextPos NearestTextPos(TLinePos pos) const;
    TColumnRange WordAround(const TLine* line, int col) const;
    void ChangeBlockShown(bool shown);
    template <class Move>
    void ExtendBlock(Move move);
    void SelectByStep(TCursorStep step);
    void SelectTo(TLinePos pos);

    // block_commands.cpp
    using TCaseChange = char (*)(char ch, bool ansi);
    bool BeginBlockEdit();
    bool BeginBlockTransfer();
    bool ShiftLine(TLine* line, int col, int distance);
    void ShiftBlock(int distance);
    void ChangeCase(TLine* line, TColumnRange range, TCaseChange change);
    void ChangeBlockCase(TCaseChange change);
    void ChangeWordCase(TCaseChange change);

    // block_move.cpp
    void MoveStreamBlock();
    TLine* CarryLines(TLine* first, TLine* last, TLine* behind); // gives the new last line
    void MoveColumnBlock();
    bool ColumnBlockFitsAt(TLinePos target) const;

    // line_commands.cpp
    int FirstEditableCol(const TLine* line, TColumnRange range) const; // the range's end when there is none
    void DeleteReplacedBlock();
    void InsertOverBlock(const sys::FullText& text);
    bool PutBlockOnClipboard();
    void FinishLineCountChange();
    TLine* BreakLineAtCursor(int indent);
    int PrefixLength(const TLine* line) const;
    void PullUpNextLine(int col, int dropped); // to `col`, without its first `dropped` characters
    void JoinNextLine(int dropped);
    bool JoinPreviousLine();
    void DeleteAtCursor(int count);
    int WordDeleteLength() const;
    int BackspaceColumn() const;

    // files.cpp
    // Nothing when the user keeps the file from losing characters that its code page lacks. Saving the whole text
    // as UTF-8 to keep them makes the document a UTF-8 file.
    std::optional<std::string> EncodeForFile(const sys::FullText& buffer, bool wholeText);
    bool WriteEncodedToFile(const sys::FullText& fileName, std::string_view buffer);
    bool WriteWholeText(const sys::FullText& fileName);
    bool SaveIfAllowed(const sys::FullText& fileName);

    // search.cpp and search_commands.cpp
    sys::FullText PreparedSearchText(sys::FullText text);
    void ShowMatch(TLinePos match, int length, bool cursorBehind);
    void ShowNotFound(std::string_view text);
    TModalResult AskToReplaceFoundText();
    bool ReplaceFoundText(const sys::FullText& replacement, bool cursorBehind);
    bool FindIncrementalText();
    void SearchTypedStandIn(std::string_view shown, std::string_view real);
    void EraseLastSearchCharacter();

    // drag_drop.cpp
    void DeleteDragFile();
    TLinePos DropPosition(TPoint point) const;
    TRect DropMarkAt(TLinePos pos) const;
    void DropAtCursor(const TExternalDragDropObject& source);

    // Shared, so that a view which is freed after the owner finds it still there.
    std::shared_ptr<TDocument> FDocument;
    bool FUndoCompound = false;

    // Where the cursor was when the view stopped being the active one, for the case that its line has gone since.
    TLine* FSavedCursorLine = nullptr;
    int FSavedCursorLineNo = 0;
    int FSavedTopLineNo = 0;

    std::string FDragFileName;
    bool FDragReadOnly = false; // the dragged block can only be copied
    TTimer* FDragFileTimer = nullptr;

    std::array<TColor, ciMarginLine + 1> FColors{};
    TCaretStyle FCaretStyle = csUnderline;
    bool FCtl3D = true;
    int FLastClientWidth = -1;
    int FLastClientHeight = -1;

    bool FAllInvalid = false; // the whole window waits for Paint already
};

} // namespace quorvan
