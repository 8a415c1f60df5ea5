// TGeneralEditor, the base of every editor that the program shows: a heartbeat, extended colours, the font list,
// file extras, further WordStar commands, locate words, the mouse wheel and the popup menu.
#pragma once

#include "editor/WrapEd.h"
#include "editor/text/font_list.h"

namespace quorvan {

enum class TLineEndStyle;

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
    void WindowMoved() override;
    bool CanScrollByCopy() const override;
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

    // Files
    virtual bool LocksFileWhileEditing() const { return false; }
    virtual bool SaveUnderName(const std::string& fileName);
    virtual bool ReloadFile();
    virtual void ResetFileState();
    virtual void BeforeFileStateChange() {}
    TLineEndStyle GetLineEndStyle() const { return GeneralOwner().FLineEndStyle; }
    virtual void SetLineEndStyle(TLineEndStyle style) { GeneralOwner().FLineEndStyle = style; }
    virtual std::string GetBackupFileName() const { return "temp_bk.txt"; }
    virtual void WriteBackup() {}

    // Keys and commands
    virtual bool HandleExtraKey(TKeyCode& /*keyCode*/) { return false; }
    virtual bool ExecuteCommand(TKeyCode keyCode, TKeystrokeMap map);
    virtual void ToggleColumnBlock();

    // Locate words
    void SetLocateAutoJump(bool on) { GeneralOwner().FLocateAutoJump = on; }
    virtual void EnterLocateEdit() {}
    virtual void FocusLocateEdit() {}
    virtual TControl* GetLocateEdit() const { return nullptr; }
    virtual std::string GetWordAt(const TLine* line, int col, bool toLineEnd) const;

    // Mouse and popup menu
    virtual int GetWheelLines() const { return 3; }
    virtual void MouseWheel(TMessage& message);
    virtual void UpdateMenuItems(TMenuItem* /*menu*/) {}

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
    TLineEndStyle FLineEndStyle{};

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
    TLineEndStyle FViewLineEndStyle{};

    // Keys and commands
    TLinePos FSavedCursorPos;

    // Mouse
    int FClickCount = 0;
    bool FMouseInText = false;

private:
    // frame.cpp
    void WatchMinimizing();
    void WatchFocus();

    // extended_colours.cpp
    void ColorHtml(const TLine* line, TLineColors& colors, int fromCol, int toCol) const;

    // fonts.cpp
    void CreateFontFile();
    void ReadFontList();
    int FindFontEntry(std::string_view descriptor) const;
    int ResolveFontEntry(int index) const;
    bool AddFontLine(const std::string& line);

    tGeneralTimer* FHeartbeat = nullptr;
    bool FMinimizedShown = false;
    bool FFocusSeen = false;
    bool FWindowBottomOnScreen = false;
    bool FWindowTopOnScreen = false;
    TCursor FSavedPointer = crDefault;

    std::vector<TEditorFontEntry> FFonts; // never empty
    TFontNumber FFontIndex = 0;
};

} // namespace quorvan
