// TGeneralLanguageEditor speaks German or English, and carries the seventeen editor options.
#pragma once

#include "editor/GenEd.h"

namespace quorvan {

class TCheckListBox;

// In the order in which they are stored and listed.
enum TEditorOption {
    opUnderlineCaret,
    opSwapCaretShape,
    opMarkAfterPaste,
    opCursorToBlockStart,
    opCursorOutsideText,
    opPersistentBlocks,
    opTypingKeepsBlock,
    opSelectFromStillMouse,
    opCopyKeepsBlock,
    opOnlyCtrlDelDeletes,
    opBackupFiles,
    opLocateAutoJump,
    opSearchWordAtCursor,
    opBlankWords,
    opStartOverwriting,
    opShowControlCodes,
    opButton1Drag,
    kEditorOptionCount,
};

using TFeelingArray = std::array<bool, kEditorOptionCount>;

// The text of the current language. Any thread may call it.
std::string Choose(std::string_view german, std::string_view english);
void ChooseHint(std::string_view german, std::string_view english, TControl* control);

void FeelingListFill(TCheckListBox& list);
void FeelingFromCheckList(TFeelingArray& options, const TCheckListBox& list);
void FeelingToCheckList(const TFeelingArray& options, TCheckListBox& list);

// "X" for on and "O" for off. Options beyond the end of the text keep their values.
std::string FeelingToText(const TFeelingArray& options);
void FeelingFromText(TFeelingArray& options, std::string_view text);

class TGeneralLanguageEditor : public TGeneralEditor {
public:
    TFeelingArray& Feeling() { return *FFeelingArray; }
    void SetDefaultFeeling(); // switches on the options that go with the WordStar keys
    void ApplyFeeling();
    // In this section of IniFile. Reading also applies them.
    void ReadFeeling(std::string_view section);
    void WriteFeeling(std::string_view section) const;

    char ThousandSeparator() const override;
    char DecimalSeparator() const override;
    std::string TextColumnQuestion() const override;
    std::string TextNoColumnNotice() const override;
    std::string TextNotATextFile() const override;
    std::string TextFileNotChanged() const override;
    std::string TextWriteProtected() const override;
    std::string TextMsDocReadOnly() const override;

protected:
    std::string FEditorName;
    TFeelingArray* FFeelingArray = &FOwnFeeling; // a derived class may point it at options that it shares

private:
    TFeelingArray FOwnFeeling{};
};

} // namespace quorvan
