// TQvanFeatureEditor adds the aids of the command line to the shell: completion, typing hints, the rewriting of
// commands, the directory of each drive, names in the output, and jumps between error lines.
#pragma once

#include "features/completion.h"
#include "features/directory_memory.h"
#include "shell/qvaned.h"

namespace quorvan {

class TLabel;
class TListBox;

class TQvanFeatureEditor : public TQvanEditor {
public:
    // Set-up and events (editor/frame.cpp)
    void AttachToDocument(TEditor* owner) override;
    void BuildCommandIndex() override;
    void CharEvent(char& character, int repeatCount) override;
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Resize() override;
    void SetPromptState(bool atPrompt) override;
    void PeriodicTick() override;

    // Settings, which all views share
    int GetListboxAfterXQuarterSeconds() const { return FShared->FListboxAfterXQuarterSeconds; } // 0: never
    void SetListboxAfterXQuarterSeconds(int ticks) { FShared->FListboxAfterXQuarterSeconds = ticks; }
    const std::string& GetSpecialSyntaxCommands() const { return FShared->FSpecialSyntaxCommands; }
    void SetSpecialSyntaxCommands(std::string_view commands);
    bool GetFlyOverCommandRed() const { return FShared->FFlyOverCommandRed; }
    void SetFlyOverCommandRed(bool value) { FShared->FFlyOverCommandRed = value; }
    bool GetFlyOverRed() const { return FShared->FFlyOverRed; }
    void SetFlyOverRed(bool value) { FShared->FFlyOverRed = value; }
    bool GetFlyOverYellow() const { return FShared->FFlyOverYellow; }
    void SetFlyOverYellow(bool value) { FShared->FFlyOverYellow = value; }
    bool GetFlyOverGreen() const { return FShared->FFlyOverGreen; }
    void SetFlyOverGreen(bool value) { FShared->FFlyOverGreen = value; }
    bool GetEnterExpands() const { return FShared->FEnterExpands; }
    void SetEnterExpands(bool value) { FShared->FEnterExpands = value; }
    bool GetPaleHints() const { return FShared->FPaleHints; }
    void SetPaleHints(bool value) { FShared->FPaleHints = value; }
    bool GetPMseparateSession() const { return FShared->FPMseparateSession; }
    void SetPMseparateSession(bool value) { FShared->FPMseparateSession = value; }
    bool GetHighlightRightmost() const { return FShared->FHighlightRightmost; }
    void SetHighlightRightmost(bool value) { FShared->FHighlightRightmost = value; }

    // Completion (editor/completion_list.cpp)
    void InsertTab() override;
    void NewLine() override;

    // Commands and directories (editor/directories.cpp)
    void CompileCommand(std::string& text) override;
    const TDirectoryMemory& Directories() const { return FShared->FDirectories; }
    std::string CurrentDir() const { return Directories().CurrentDir(); }
    std::string CurrentDirWithSlash() const { return Directories().CurrentDirWithSlash(); }
    void SetActualDirectory(const std::string& path) override;
    virtual void NewDirectory(const std::string& path);
    void ChangeDirectory(const sys::FullText& path, bool queued, bool withDir);
    void ChangeDirectory(const std::string& path, bool queued, bool withDir)
    {
        ChangeDirectory(sys::FullText(path), queued, withDir);
    }
    void OpenFolder() override;
    void WriteDirectoryBatch() const;
    virtual void RefreshCurrentDirectories(); // from the directory batch, before that is run
    void Message7772(TMessage& message) override;

    // Names in the output, and dropped files (editor/names.cpp)
    bool CommandLineEmpty() const { return ReadCurrentCommand().empty(); }
    void InsertAtCommandLine(bool quote, const sys::FullText& text);
    void InsertAtCommandLine(bool quote, std::string_view text)
    {
        InsertAtCommandLine(quote, sys::FullText(text));
    }
    void OutputDoubleClick(TShiftState shift);
    bool AcceptsExternalDrop(const TExternalDragDropObject& source) override;
    bool CanDropAt(TLinePos pos, const TExternalDragDropObject& source) override;
    void DropItem(const sys::FullText& path, bool nameOnly, bool pathOnly) override;
    void DragDrop(const TExternalDragDropObject& source, int x, int y) override;

    // Error lines (editor/error_lines.cpp)
    void FirstErrorOfCommand();
    void PreviousErrorLine();
    void NextErrorLine();
    void ColorLineMarks(const TLine* line, TLineColors& colors, int fromCol, int toCol) override;

protected:
    // The parent window owns these.
    TListBox* FCompletionList = nullptr;
    TLabel* FHintLabel = nullptr;

private:
    struct TCompletionRequest {
        bool showList = false;        // when there are several candidates
        bool complete = false;        // an argument, when there is one; without it the command word is left alone
        bool completeCommand = false; // the command word, when there is one
    };

    struct TFeatureState {
        int FListboxAfterXQuarterSeconds = 0;
        std::string FSpecialSyntaxCommands = "C;";
        bool FFlyOverCommandRed = true;
        bool FFlyOverRed = true;
        bool FFlyOverYellow = true;
        bool FFlyOverGreen = true;
        bool FEnterExpands = false;
        bool FPaleHints = false;
        bool FPMseparateSession = true;
        bool FHighlightRightmost = false;

        TDirectoryMemory FDirectories;
    };

    // The pixels between the list or the hint and the window's edge, and the cursor's row
    static constexpr int kAidMargin = 5;
    static constexpr int kAidGap = 2;

    // editor/frame.cpp
    bool CursorOnCommandLine() const;
    TRect CursorCellRect() const;
    void ShowAid(TControl& aid, int bottom, int width, int height);
    void HideAids();

    // editor/completion_list.cpp
    void ShowCompletionList(TCompletionRequest request);
    void AddListItem(std::string_view item);
    void CompleteCommandAtCursorPos(const TCandidate& candidate);
    void ShowListAtCursor();
    bool LooksLikeAnother(std::size_t candidate) const;
    void SayNamesLookAlike();
    bool EnterList(TKeyCode keyCode);
    void ListItemChosen();
    void ListBoxKey(TKeyCode& keyCode);
    void HideList();

    // editor/hints.cpp
    void ShowHint(char typed);
    void ShowCommandHint(const TCompletion& completion);
    void ShowArgumentHint(const TCompletion& completion, char typed);
    void ShowRedHint();
    void PlaceHint(std::string_view caption, TColor color, bool besideList = false);
    bool HintIsConclusive() const; // it says that there is no candidate, or just one

    // editor/directories.cpp
    std::string DirectoryBatch() const;

    // editor/names.cpp. A paragraph is given by its first line. Names and paths keep the real characters of their
    // stand-ins, by which the host tells apart names that show alike.
    std::string ParagraphText(const TLine* first) const;
    sys::FullText ParagraphFullText(const TLine* first) const;
    TLine* PreviousParagraph(const TLine* first) const;
    TLine* PreviousPromptLine(const TLine* line) const; // at or above it
    sys::FullText DirectoryOfLine(const TLine* line) const;
    void UsePromptPath(const sys::FullText& path, TShiftState shift);
    void UseName(const sys::FullText& path, TShiftState shift);
    sys::FullText ShortestName(const sys::FullText& path) const;
    std::string TypedBeforeCursor() const; // with its stand-ins masked
    sys::FullText QuotedForCursor(const sys::FullText& name) const;
    void InsertNameAtCommandLine(const sys::FullText& name);

    // editor/error_lines.cpp
    void GotoErrorLine(const TLine* line, TLineStep step);

    std::shared_ptr<TFeatureState> FShared = std::make_shared<TFeatureState>();

    std::vector<TCandidate> FCandidates; // one for each item of the list
    std::string FListedLine;             // what they complete
    int FListWidth = 0;
    bool FListAbove = false;
    bool FHintCounts = false;
};

} // namespace quorvan
