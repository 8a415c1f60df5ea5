// TGeneralEditor, the base of every editor that the program shows: a heartbeat, extended colours, the font list,
// file extras, further WordStar commands, locate words, the mouse wheel and the popup menu.
#pragma once

#include "editor/WrapEd.h"
#include "editor/text/box_drawing.h"
#include "editor/text/deleted_text_ring.h"
#include "editor/text/font_list.h"
#include "editor/text/line_ends.h"
#include "editor/text/locate_words.h"

namespace quorvan {

class TEdit;

// No command of this class follows Ctrl+P. A derived class finds its own in HandleExtraKey.
inline constexpr TKeyCode pkCtrlP = 0x20200;

using TEditorCommand = void (TEditor::*)();

// Heartbeats, four to the second.
using TTicks = std::int64_t;

// The colours behind TColorIndex, which all editors of the process share.
enum TExtColorIndex : std::uint8_t {
    ciParagraphEnd = 10,
    ciSoftBreak = 11,
    ciBreakInWord = 12,
    ciCursorCross = 13,
    ciLocateThird = 14,
    ciLocateFirst = 15,
    ciLocateSecond = 16,
    ciStderrMark = 29,
    ciHtmlTag = 40,
    ciHtmlQuote = 41,
    ciHtmlInnerQuote = 42,
    ciHtmlDelimiter = 43,
    ciHtmlEntity = 44,
    ciControlBack = 45,
    ciControlText = 46,
};

struct TEditorFontEntry : TFontDescription {
    // Made when first used.
    TFont PcFont{};
    TFont AnsiFont{};
};

// Entries of the font list count from 1, and 0 stands for the default font.
using TFontNumber = std::uint8_t;

// A font that joins the list is announced once for each.
enum TFontListKind { flPcFonts, flAnsiFonts };

bool IsFixedPitch(const TFont& font);

class tEditorFontdialog : public TFontDialog {
public:
    using TFontDialog::TFontDialog;

    bool AcceptFont(const TFont& candidate) const override { return IsFixedPitch(candidate); }
};

// The heartbeat of the editor that owns it.
class tGeneralTimer : public TTimer {
public:
    void TimerTick() override;

private:
    bool FInTick = false;
};

std::string UpperCaseAscii(std::string_view text);
std::string DirectoryOf(std::string_view path); // the current directory for a bare name
std::string FileNameOf(std::string_view path);
std::string InProgramDirectory(std::string_view name); // a name with a directory stays as it is

class TGeneralEditor : public TWrapEditor {
public:
    // Life cycle and heartbeat (frame.cpp)
    void AttachToDocument(TEditor* owner) override;
    void SetupShow() override;
    virtual void PeriodicTick();
    TTicks TimerTicks() const { return FTimerTicks; }
    virtual void RefreshSettings() {}
    virtual void UpdateCaption(bool /*full*/) {}
    virtual void SetMinimizedCaption() {}
    TModalResult MessageBox(std::string_view text, TMessageButtons buttons, TMessageKind kind);
    void SetCursor(TCursor shape) override; // crDefault after crHourGlass brings back the shape before it
    bool GetWrapAtWindow() const { return GeneralOwner().FWrapAtWindow; }
    virtual void SetWrapAtWindow(bool on);
    void PrepareWrap(const TLine* line) override;

    // Colours (extended_colours.cpp)
    using TControl::SetColor;
    void SetColor(int index, TColor color) override;
    TColor GetColor(int index) const override;
    void SETPENCOLOR(TColor color) override;
    virtual void SetBackColor(TColor color);
    virtual void SetInverseBlockColors();
    virtual void SwapColors();
    virtual void SetDefaultColors();
    void ColorLine(const TLine* line, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol) override;
    virtual void ColorLineMarks(const TLine* line, TLineColors& colors, int fromCol, int toCol);
    void ColorCursorCross(const TLine* line, TLineColors& colors, int fromCol, int toCol) const;
    void TranslateDisplayText(const TLine* line, std::string& text) override;
    void IsHtmlFile(); // switches HTML colouring on or off by the document's file name
    void SetCursorCross(bool on);

    // Fonts (fonts.cpp)
    virtual int AnsiCodePage() const { return kAnsiCodePage; }
    virtual int PcCodePage() const { return kPcCodePage; }
    int FontCount() const { return static_cast<int>(FFonts.size()); }
    const TEditorFontEntry& FontEntry(int index) const { return FFonts[ResolveFontEntry(index) - 1]; }
    TFontNumber FontIndex() const { return FFontIndex; }
    TFont GetEntryFont(int index); // the default font for a number outside the list
    virtual void SelectFontEntry(TFontNumber index);
    virtual void SelectFontEntryAll(TFontNumber index);
    virtual void SetFontIndex(TFontNumber index, TFontNumber& target);
    void PreviousFont(TFontNumber& index);
    void NextFont(TFontNumber& index);
    virtual void ShowFontDialog(TFontNumber& index);
    virtual void FontChanged(TFontNumber /*index*/) {}
    virtual void FontListChanged(TFontNumber /*count*/, TFontListKind /*kind*/) {}

    // Files (files.cpp)
    using TWrapEditor::LoadFromFile;
    using TWrapEditor::SaveToFile;
    bool LoadFromFile(const sys::FullText& fileName) override;
    virtual bool ReloadFile();
    bool SaveToFile(const sys::FullText& fileName) override;
    virtual bool SaveUnderName(const sys::FullText& fileName); // leaves an ordinary, writable document
    bool SaveUnderName(const std::string& fileName) { return SaveUnderName(sys::FullText(fileName)); }
    bool AcceptFileContents(std::string_view contents) override;
    void AfterFileRead(std::string& buffer) override;
    bool ReadsAsUtf8(std::string_view contents) override;
    void BeforeFileWrite(std::string& buffer) override;
    void SetReadOnly(bool value) override;
    virtual void ResetFileState();
    virtual void BeforeFileStateChange() {}
    TLineEndStyle GetLineEndStyle() const { return GeneralOwner().FLineEndStyle; }
    virtual void SetLineEndStyle(TLineEndStyle style) { GeneralOwner().FLineEndStyle = style; }
    bool IsMsDoc() const { return GeneralOwner().FIsMsDoc; }
    void SetIsMsDoc(bool value) { GeneralOwner().FIsMsDoc = value; }
    int GetFileCheckMode() const { return FFileCheckMode; }
    void SetFileCheckMode(int mode) { FFileCheckMode = mode; } // a setting that is kept, but has no effect
    virtual bool LocksFileWhileEditing() const { return false; }
    virtual std::string GetBackupFileName() const { return "temp_bk.txt"; }
    virtual void WriteBackup() {}

    // Keys (keys.cpp)
    void CharEvent(char& character, int repeatCount) override;
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;
    bool WordstarScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode) override;
    bool CuaScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode) override;
    bool MixedScanEvent(TKeyCode& prefixKey, TKeyCode& keyCode) override;
    virtual bool HandleExtraKey(TKeyCode& /*keyCode*/) { return false; } // before TEditor's WordStar map
    virtual bool ExecuteCommand(TKeyCode keyCode, TKeystrokeMap map);    // before the other two maps

    // Commands (commands.cpp, line_drawing.cpp)
    void SpreadViewsDown();
    void SpreadViewsUp();
    void PageAllViews(TEditorCommand page);
    void ScrollAllViews(TEditorCommand scroll);
    void GotoPreviousPosition();
    void GotoBlockMoveSource();
    void SaveAndClose();
    void ToggleParagraphEnd();
    void ToggleCursorConfined() { FCursorConfined = !FCursorConfined; }
    void ToggleLinePrefix();
    void LineDraw(bool doubleLine, TDrawDirection direction);
    TLinePos LinePosOf(TTextPos pos) const { return ToLinePos(pos); }

    // Deleting and bringing back (deleting.cpp)
    void DeleteBlockOr(TEditorCommand otherwise); // the block, when the cursor is in a transient one
    void DeleteLine() override;
    void DeleteToLineEnd() override;
    void DeleteWordRight() override;
    void DeleteToPunctuation();
    void Undelete();

    // Blocks and pasting (blocks.cpp)
    bool PersistentBlocks() const override;
    bool MarkInsertedText() const override { return !(FCopyInProgress && foCopyKeepsBlock); }
    virtual void ToggleColumnBlock();
    void CopyBlock() override;
    void WriteBlock() override;
    bool PasteFromClipboard() override;
    using TWrapEditor::InsertTextBuffer;
    void InsertTextBuffer(const sys::FullText& buffer, bool mark) override;

    // Locate words and search settings (locate.cpp)
    void SetLocateWords(const sys::FullText& text);
    void SetLocateWords(std::string_view text) { SetLocateWords(sys::FullText(text)); }
    void SetLocateAutoJump(bool on) { GeneralOwner().FLocateAutoJump = on; }
    bool HasAnyMatch(const sys::FullText& text);
    bool HasAnyMatch(std::string_view text) { return HasAnyMatch(sys::FullText(text)); }
    void LocateNext(const sys::FullText& text, bool forward);
    void LocateNext(std::string_view text, bool forward) { LocateNext(sys::FullText(text), forward); }
    void ColorLocateMatches(const TLine* line, TLineColors& colors, int fromCol, int toCol) const;
    void UpdateLocateEditColor();
    virtual void EnterLocateEdit() {}
    virtual void FocusLocateEdit() {}
    virtual TEdit* GetLocateEdit() const { return nullptr; }
    virtual std::string GetWordAt(const TLine* line, int col, bool toLineEnd) const;
    sys::FullText GetFullWordAt(const TLine* line, int col, bool toLineEnd) const; // with its real characters
    void ShowFindDialog() override;
    void ShowReplaceDialog() override;
    void PrepareSearchText(std::string& text) override;
    static void ReadSearchSettings(std::string_view section, TSearchSettings& settings);
    static void WriteSearchSettings(std::string_view section, const TSearchSettings& settings);

    // Mouse and popup menu (mouse.cpp)
    void HandleMessage(TMessage& message) override;
    virtual int GetWheelLines() const { return 3; }
    virtual void MouseWheel(TMessage& message);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool CanMouseMarkBlock() const override { return !FKeyBlockShown; }
    void MenuItemFocus(TMenuItem* menu, TMenuItem* /*item*/) override { UpdateMenuItems(menu); }
    virtual void UpdateMenuItems(TMenuItem* /*menu*/) {} // null: the popup menu is about to appear
    void UpdateScrollBars() override;

    // What depends on the language
    virtual char ThousandSeparator() const = 0;
    virtual char DecimalSeparator() const = 0;
    virtual std::string TextColumnQuestion() const = 0;
    virtual std::string TextNoColumnNotice() const = 0;
    virtual std::string TextNotATextFile() const = 0;
    virtual std::string TextFileNotChanged() const = 0;
    virtual std::string TextWriteProtected() const = 0;
    virtual std::string TextMsDocReadOnly() const = 0;

protected:
    void SetupComponent() override;

    // Holds the document's fields. Until the view is attached, that is the view itself.
    TGeneralEditor& GeneralOwner() const;

    // The document's
    bool FWrapAtWindow = false;
    bool FHtmlMode = false;
    bool FLocateAutoJump = false;
    bool FIsMsDoc = false;
    TLineEndStyle FLineEndStyle{};
    TLocateWords FLocateWords;

    // Editor options
    bool foMarkAfterPaste = true;
    bool foCursorToBlockStart = false;
    bool foCursorOutsideText = false; // has no effect: the cursor may always leave the text
    bool foSelectFromStillMouse = false;
    bool foCopyKeepsBlock = false;
    bool foOnlyCtrlDelDeletes = false;
    bool foSearchWordAtCursor = false;
    bool foShowControlCodes = false;

    // Heartbeats since the first one, and since the last typed character, key, mouse move and click
    TTicks FTimerTicks = 0;
    TTicks FCaptionTicks = 0;
    TTicks FIdleTicks = 0;
    TTicks FMouseStillTicks = 0;
    TTicks FMouseUpTicks = 0;

    // Colours
    TColor FNormalBackColor = clWhite;
    TColor FReadOnlyBackColor = clLtGray;
    bool FShowWrapMarks = false;
    bool FCursorCross = false;

    // Files
    bool FConvertLineEnds = false;
    bool FDetectMsDoc = false;
    // A file that is valid UTF-8 and holds a character beyond ASCII is read and written as UTF-8, one that is not
    // valid UTF-8 in the document's code page, and plain ASCII as the document's flag says.
    bool FDetectUtf8 = false;
    bool FLastFileWasUtf8 = false;
    bool FDocAnsiDisplay = true;
    TLineEndStyle FViewLineEndStyle{}; // of the file that was read last

    // Keys and commands
    bool FCheckColumnPaste = true;
    TLinePos FSavedCursorPos; // before the last key command

    // Mouse
    int FClickCount = 0;
    bool FMouseInText = false;
    TPopupMenu* FPopupMenu = nullptr;

private:
    // frame.cpp
    void WatchMinimizing();
    void WatchFocus();

    // extended_colours.cpp
    void ColorHtml(const TLine* line, TLineColors& colors, int fromCol, int toCol) const;

    // fonts.cpp
    std::string CreateFontFile();
    void ReadFontList();
    int FindFontEntry(std::string_view descriptor) const;
    int ResolveFontEntry(int index) const;
    bool AddFontLine(const std::string& line);

    // keys.cpp
    bool HandleSharedKey(TKeyCode& prefixKey, TKeyCode& keyCode, TKeystrokeMap map);

    // commands.cpp
    void SetLinePrefix(TLine* line, bool wanted);

    // line_drawing.cpp
    char CharAt(TLinePos pos) const; // 0 outside the text
    void PutCharAt(TLinePos pos, char ch);
    TLinePos DrawingTarget(TDrawDirection direction) const;

    // deleting.cpp
    char CharAtCursor(int offset) const { return CharAt({CursorLineNo(), FCursorCol + offset}); }
    void RememberPiece(sys::FullText text);
    void JoinWordsAcrossLineEnd();
    bool AtPunctuationMark() const;
    void DeletePunctuationMark();
    void DeleteWordAtCursor();
    void DeleteCharacters(int count);
    TTextPos FindPunctuation() const;
    void JoinNextLineIfItFits();
    void UndeleteLine(const TDeletedText& entry);
    void UndeletePiece(sys::FullText text);
    void InsertBehindCursor(const sys::FullText& text);

    // blocks.cpp
    void InsertAsStream(const sys::FullText& buffer, bool mark);
    void MatchBlockModeTo(std::string_view buffer);
    void SumMarkedColumn();

    // locate.cpp
    std::optional<TMatchMap> LineMatches(const TLine* line) const;
    std::optional<std::pair<std::size_t, std::size_t>> WordPlaceAt(const TLine* line, int col,
                                                                   bool toLineEnd) const;
    std::optional<TLinePos> FindLocateMatch(bool forward) const;

    // mouse.cpp
    void ChangeBlockMode(TBlockMode mode);
    void ShowPopupMenu(TPoint point);

    tGeneralTimer* FHeartbeat = nullptr;
    bool FMinimizedShown = false;
    bool FFocusSeen = false;
    TCursor FSavedPointer = crDefault;

    std::vector<TEditorFontEntry> FFonts; // never empty
    TFontNumber FFontIndex = 0;

    bool FLastFileWasDoc = false;
    int FFileCheckMode = 1;

    TDeletedTextRing FRing;
    bool FKeyBlockShown = false; // marked with Ctrl+K, so neither the cursor nor the mouse takes it away
    bool FCopyInProgress = false;

    TBlockMode FMouseDownBlockMode = bmStream;
    int FWheelAccu = 0;
};

} // namespace quorvan
