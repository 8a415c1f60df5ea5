// TQvanFeatureEditor adds the aids of the command line to the shell: completion, typing hints, the rewriting of
// commands, the directory of each drive, names in the output, and jumps between error lines.
#pragma once

#include "features/directory_memory.h"
#include "shell/qvaned.h"

namespace quorvan {

class TQvanFeatureEditor : public TQvanEditor {
public:
    void AttachToDocument(TEditor* owner) override;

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

    // Completion (editor/completion.cpp) and hints (editor/hints.cpp)
    void BuildCommandIndex() override;
    void InsertTab() override;
    void NewLine() override;
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;
    void PeriodicTick() override;
    void CharEvent(char& character, int repeatCount) override;

    // Commands and directories (editor/directories.cpp)
    void CompileCommand(std::string& text) override;
    const TDirectoryMemory& Directories() const { return FShared->FDirectories; }
    std::string CurrentDir() const { return Directories().CurrentDir(); }
    std::string CurrentDirWithSlash() const { return Directories().CurrentDirWithSlash(); }
    void SetActualDirectory(const std::string& path) override;
    virtual void NewDirectory(const std::string& path);
    void ChangeDirectory(const std::string& path, bool queued, bool withDir);
    void OpenFolder() override;
    void WriteDirectoryBatch() const;
    virtual void RefreshCurrentDirectories(); // from the directory batch, before that is run
    void Message7772(TMessage& message) override;

    // Names in the output, and dropped files (editor/names.cpp)
    bool CommandLineEmpty() const { return ReadCurrentCommand().empty(); }
    void InsertAtCommandLine(bool quote, std::string_view text);
    void OutputDoubleClick(TShiftState shift);
    bool AcceptsExternalDrop(const TExternalDragDropObject& source) override;
    bool CanDropAt(TLinePos pos, const TExternalDragDropObject& source) override;
    void DropItem(const std::string& path, bool nameOnly, bool pathOnly) override;
    void DragDrop(const TExternalDragDropObject& source, int x, int y) override;

    // Error lines (editor/error_lines.cpp)
    void FirstErrorOfCommand();
    void PreviousErrorLine();
    void NextErrorLine();
    void ColorLineMarks(const TLine* line, TLineColors& colors, int fromCol, int toCol) override;

private:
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

    std::shared_ptr<TFeatureState> FShared = std::make_shared<TFeatureState>();
};

} // namespace quorvan
