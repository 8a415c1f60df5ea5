/*
 * Holds the editor's on/off options as an array and moves it between three other forms: a check
 * list for the user, a string of X and O in the ini file, and the settings that the editor works
 * with. One index runs through them, so labels, check list rows and letters all follow the order
 * of TEditorOption. ApplyFeeling is what copies the array into the settings; ReadFeeling calls it
 * itself, while SetDefaultFeeling changes the array alone and leaves that call to others.
 */
#include "editor/genedla.h"

#include "platform/system/text.h"
#include "platform/toolkit/profile.h"
#include "platform/toolkit/widgets.h"

namespace quorvan {
namespace {

constexpr std::string_view kFeelingKey = "FeelingArray";
constexpr char kOptionOn = 'X';
constexpr char kOptionOff = 'O';

struct TLabelTexts {
    const char* german;
    const char* english;
};

// The row number is the option's number, so a label must stand at the place that its option has in
// TEditorOption. A row too few still compiles and leaves null pointers at the end.
constexpr TLabelTexts kOptionLabels[kEditorOptionCount] = {
    {"Unterstreichungscursor statt Blockcursor für \"Einfg\""_850,
     "Underline Cursor instead of vertical line Cursor for \"ins\""},
    {"Cursorform für Überschr/Einfg vertauschen"_850, "interchange cusor shape for Insert/Overwrite"},
    {"Block markieren nach Einfügen"_850, "mark block after paste"},
    {"Cursor an Blockanfang nach Einfügen"_850, "Cursor to block begin after paste"},
    {"Cursor außerhalb des Textbereichs zulassen"_850, "Allow Cursor outside text area"},
    {"Dauerhafte Textmarkierung mit Maus", "Persistent Blocks with mouse"},
    {"Texteingabe überschreibt keinen markierten Block"_850, "typing text does not overwrite block"},
    {"Beginn Textmarkierung nur bei Mausstillstand", "Begin text selection only if mouse does not move"},
    {"Strng-KC  Blockmarkierung verbleibt bei Quelle", "Ctrl-KC  block marker remains at source"},
    {"Nur Strng-Entf löscht flüchtigen Block, nicht Entf allein"_850,
     "Only Ctrl-Del deletes transient block, not Del alone"},
    {"Lege BAK-Dateien beim Sichern an", "Create BAK files when saving"},
    {"Bei Suchwortmarkierung sofort an erstes Auftreten springen",
     "auto jump to first occurence of locate string"},
    {"Bei Such- bzw. Austauschdialog Wort bei Cursor als Std. übernehmen"_850,
     "Take word under cursor for default value in search/replace dialog"},
    {"Cursor Wort rechts/links an Leerzeichen statt Buchstaben orientieren",
     "Cursor word right/left orientate to spaces instead of characters"},
    {"Editor in Überschreibe-Modus starten"_850, "Start editor in overwrite mode"},
    {"ASCII Steuerzeichen als Buchstaben darstellen", "Show ASCII control codes as letters"},
    {"Drag and Drop von Text deaktivieren (drag and drop linke Maustaste nicht verfügbar)"_850,
     "deactivate Drag and Drop text (drag and drop left mouse button not implemented)"},
};

constexpr TEditorOption kDefaultOptions[] = {opUnderlineCaret,    opMarkAfterPaste,   opCursorToBlockStart,
                                             opCursorOutsideText, opPersistentBlocks, opTypingKeepsBlock,
                                             opCopyKeepsBlock};

} // namespace

void FeelingListFill(TCheckListBox& list)
{
    list.Clear();
    for (const TLabelTexts& label : kOptionLabels)
        list.Add(Choose(label.german, label.english));
}

void FeelingFromCheckList(TFeelingArray& options, const TCheckListBox& list)
{
    // A box in any state but checked turns its option off.
    for (int i = 0; i < kEditorOptionCount; ++i)
        options[i] = list.GetState(i) == cbChecked;
}

void FeelingToCheckList(const TFeelingArray& options, TCheckListBox& list)
{
    for (int i = 0; i < kEditorOptionCount; ++i)
        list.SetState(i, options[i] ? cbChecked : cbUnchecked);
}

std::string FeelingToText(const TFeelingArray& options)
{
    std::string text;
    for (const bool on : options)
        text += on ? kOptionOn : kOptionOff;
    return text;
}

void FeelingFromText(TFeelingArray& options, std::string_view text)
{
    // Only the length that both have is read: "XOX" sets options 0 to 2 to on, off, on, and the
    // rest keep their values. A small x counts as on too, and any other character as off.
    for (std::size_t i = 0; i < std::min(text.size(), options.size()); ++i)
        options[i] = sys::UpperCase(text[i]) == kOptionOn;
}

void TGeneralLanguageEditor::SetDefaultFeeling()
{
    // Turns nothing off, so options outside the list keep the value they had.
    for (const TEditorOption option : kDefaultOptions)
        Feeling()[option] = true;
}

void TGeneralLanguageEditor::ApplyFeeling()
{
    const TFeelingArray& on = Feeling();
    SetCaretShape(on[opUnderlineCaret] ? csUnderline : csVerticalBar);
    SetEditOption(eoSwapCaretShape, on[opSwapCaretShape]);
    SetEditOption(eoBlankWords, on[opBlankWords]);
    foMarkAfterPaste = on[opMarkAfterPaste];
    foCursorToBlockStart = on[opCursorToBlockStart];
    foCursorOutsideText = on[opCursorOutsideText];
    foSelectFromStillMouse = on[opSelectFromStillMouse];
    foSearchWordAtCursor = on[opSearchWordAtCursor];
    // The option is worded the other way round from the setting: on means that insert mode is off.
    // eoTypeReplacesBlock below is reversed in the same way.
    SetInsertMode(!on[opStartOverwriting]);
    SetEditOption(eoPersistentBlocks, on[opPersistentBlocks]);
    SetEditOption(eoTypeReplacesBlock, !on[opTypingKeepsBlock]);
    foCopyKeepsBlock = on[opCopyKeepsBlock];
    foOnlyCtrlDelDeletes = on[opOnlyCtrlDelDeletes];
    foShowControlCodes = on[opShowControlCodes];
    FButton1Drag = on[opButton1Drag];
    SetEditOption(eoBackup, on[opBackupFiles]);
    SetLocateAutoJump(on[opLocateAutoJump]);
}

void TGeneralLanguageEditor::ReadFeeling(std::string_view section)
{
    // The default is the text of an empty array, a row of O's, so a missing key turns the options
    // off instead of keeping what was set.
    FeelingFromText(Feeling(), IniFile->ReadString(section, kFeelingKey, FeelingToText({})));
    ApplyFeeling();
}

void TGeneralLanguageEditor::WriteFeeling(std::string_view section) const
{
    IniFile->WriteString(section, kFeelingKey, FeelingToText(*FFeelingArray));
}

} // namespace quorvan
