// Loading and saving the document, and reading and writing its block.
#include "editor/Editors.h"

#include "editor/text/code_pages.h"
#include "editor/text/file_names.h"
#include "platform/system/drives.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

// The hourglass and a status text, for as long as a file is worked on.
class BusyWithFile {
public:
    // Reads the current pointer in the initializer list, before the hourglass replaces it, so the
    // destructor can give it back. The status text is emptied at the end, not restored.
    BusyWithFile(TEditor& editor, TText activity, const sys::FullText& fileName)
        : FEditor(editor), FPointer(editor.Cursor())
    {
        FEditor.SetStatusText(MessageText(activity) + fileName.text);
        FEditor.SetCursor(crHourGlass);
    }
    ~BusyWithFile()
    {
        FEditor.SetCursor(FPointer);
        FEditor.SetStatusText("");
    }
    BusyWithFile(const BusyWithFile&) = delete;
    BusyWithFile& operator=(const BusyWithFile&) = delete;

private:
    TEditor& FEditor;
    TCursor FPointer;
};

// A copy, not a new name: the file stays in place with its links and permissions, also when the save then fails.
// A backup that cannot be made does not hold up the save.
void MakeBackup(const sys::FullText& fileName, bool append)
{
    const std::string backupName = BackupFileName(fileName.text, append);
    const sys::FullText backup(backupName, sys::CarryStandIns(fileName, backupName));
    // Without a file to overwrite there is nothing to back up. The test for the same file must
    // come before the delete below, which would otherwise remove the document's own file.
    if (!sys::WouldOverwrite(fileName) || sys::IsSameFile(fileName, backup))
        return;
    sys::DeleteFile(backup);
    sys::CopyFile(fileName, backup);
}

void DescribeBlockDialog(TFileDialog& dialog, TText title, const std::string& mask)
{
    dialog.title = MessageText(title);
    dialog.okText = MessageText(TText::OkButton);
    dialog.fileName = mask;
    dialog.defaultExtension = MaskExtension(mask);
}

} // namespace

bool TEditor::LoadFromFile(const sys::FullText& fileName)
{
    if (IsReadOnly())
        return false;
    const sys::FullText name = sys::FullPath(fileName);
    const BusyWithFile busy(*this, TText::Loading, name);
    // The name is set before the file is read and stays when reading fails, so a false result does
    // not mean that the document is unchanged.
    SetFileName(name);
    const auto text = ReadFileToBuffer(name);
    // The mark counts only after a successful read. WriteWholeText looks at it to put the mark
    // back when saving.
    Doc().FByteOrderMark = text && FReadByteOrderMark;
    if (text && !text->Empty()) {
        DeleteReplacedBlock();
        InsertStreamText(*text, false);
    }
    // Follows the insertion, so that undo cannot step back behind the loaded text. The modified
    // flag is cleared after it for the same reason: loading is not an edit.
    ClearUndoHistory();
    SetUntitled(false);
    SetModified(false);
    RepaintAllViews();
    return text.has_value();
}

// Code page 850 goes to UTF-8 directly, as the box characters have no place in Windows-1252, and a stand-in as
// the character that it stands for. The line ends change alike in either, as they are the same bytes.
std::optional<std::string> TEditor::EncodeForFile(const sys::FullText& buffer, bool wholeText)
{
    bool utf8 = GetUtf8File();
    if (!utf8 && !buffer.IsPlain() && !FWritesStandIns) {
        const TModalResult answer = AskQuestion(MessageText(TText::KeepCharacters), mtConfirmation, mbYesNoCancel);
        if (answer == mrCancel)
            return std::nullopt;
        utf8 = answer == mrYes;
        // A whole document stays UTF-8 from now on, so the next save does not ask again. For a
        // block the answer holds for this one write.
        if (utf8 && wholeText)
            SetUtf8File(true);
    }
    std::string encoded;
    if (utf8) {
        if (GetAnsiDisplay()) {
            encoded = buffer.text;
            AnsiToUtf8Buffer(encoded);
        } else {
            encoded = sys::ToUtf8(buffer);
        }
        BeforeFileWrite(encoded);
        return encoded;
    }
    encoded = buffer.text;
    // The text is in the display's code page, so it is converted only where file and display
    // differ. When both are ANSI or both are 850, the bytes go out as they are.
    if (GetAnsiFile() && !GetAnsiDisplay())
        Cp850ToAnsiBuffer(encoded);
    else if (!GetAnsiFile() && GetAnsiDisplay())
        AnsiToCp850Buffer(encoded);
    BeforeFileWrite(encoded);
    return encoded;
}

// False stands for a cancelled question as well as for a failed write; WriteEncodedToFile shows a
// message for the second.
bool TEditor::WriteBufferToFile(const sys::FullText& fileName, const sys::FullText& buffer)
{
    const std::optional<std::string> encoded = EncodeForFile(buffer, false);
    return encoded && WriteEncodedToFile(fileName, *encoded);
}

bool TEditor::WriteEncodedToFile(const sys::FullText& fileName, std::string_view buffer)
{
    const sys::WriteStatus status = sys::WriteFile(fileName, buffer);
    if (status)
        return true;
    // Takes the status text away before the error box opens, as the caller's BusyWithFile would
    // clear it only after the box is closed.
    SetStatusText("");
    const std::string step = std::to_string(static_cast<int>(status.failedStep));
    ShowError(MessageText(TText::ErrorWriting) + " (" + step + "): " + fileName.text);
    return false;
}

bool TEditor::WriteWholeText(const sys::FullText& fileName)
{
    const BusyWithFile busy(*this, TText::Saving, fileName);
    auto text = GetAllTextBuffer();
    // A document of one empty line may have no buffer, and is written as an empty file. For any
    // other document a missing buffer is a failure, and the file on disk must not be emptied
    // because of it.
    const bool emptyDocument = GetLineCount() == 1 && LineLength(GetFirstLine()) == 0;
    if (!text && !emptyDocument)
        return false;
    std::optional<std::string> buffer = EncodeForFile(std::move(text).value_or(sys::FullText()), true);
    if (!buffer)
        return false;
    // Comes after the encoding, so that a cancelled question leaves the older backup alone, and
    // before the write, while the file still has its old contents.
    if (HasEditOption(eoBackup))
        MakeBackup(fileName, HasEditOption(eoBackupAppend));
    // Asked after EncodeForFile, which may just have switched the document to UTF-8.
    // BeforeFileWrite has already run, so it sees the text without the mark.
    if (GetUtf8File() && Doc().FByteOrderMark)
        buffer->insert(0, kUtf8ByteOrderMark);
    return WriteEncodedToFile(fileName, *buffer);
}

bool TEditor::SaveToFile(const sys::FullText& fileName)
{
    const bool saved = WriteWholeText(fileName);
    // Name and flags change only after a successful write. After a failed one the document keeps
    // its old name and still counts as modified.
    if (saved) {
        SetUntitled(false);
        SetModified(false);
        MarkUndoHistoryModified();
        SetFileName(fileName);
    }
    EditStateChanged();
    // Restarted after a failure too, so automatic saving waits a full interval before it tries
    // again.
    FAutoSaveCountdown = FAutoSaveInterval;
    return saved;
}

// A document that has a name is written without the overwrite question, as that file is its own.
// An untitled one goes through the dialog and SaveIfAllowed.
bool TEditor::Save()
{
    if (!GetUntitled())
        return SaveToFile(sys::FullText(GetFullFileName()));
    const auto dialog = CreateSaveDialog(this);
    dialog->title = MessageText(TText::SaveFileAs);
    dialog->SetFullFileName(GetFullFileName());
    dialog->defaultExtension = MaskExtension(FFileMask);
    PrepareSaveDialog(*dialog);
    return dialog->Execute() && SaveIfAllowed(dialog->FullFileName());
}

bool TEditor::SaveAs(const sys::FullText& fileName)
{
    return SaveIfAllowed(sys::FullPath(fileName));
}

// No counts as success although nothing is written, and Cancel gives false. True therefore tells
// the caller that it may go on, not that the text is on disk; Save and SaveAs pass this on.
bool TEditor::SaveIfAllowed(const sys::FullText& fileName)
{
    const TModalResult answer = AskOverwrite(fileName);
    return answer == mrYes ? SaveToFile(fileName) : answer == mrNo;
}

TModalResult TEditor::AskOverwrite(const sys::FullText& fileName)
{
    return ConfirmOverwrite(fileName);
}

TModalResult TEditor::ConfirmOverwrite(const sys::FullText& fileName)
{
    if (!sys::WouldOverwrite(fileName))
        return mrYes;
    return AskQuestion(MessageText(TText::OverwriteFile, fileName.text), mtConfirmation, mbYesNoCancel);
}

// Called per edit. With an interval of 3 the countdown goes 3, 2, 1, and the third edit brings it
// to 0 and saves.
void TEditor::CountEditForAutoSave()
{
    if (!HasEditOption(eoAutoSave) || FAutoSaveInterval <= 0)
        return;
    if (FAutoSaveCountdown > 0)
        --FAutoSaveCountdown;
    if (FAutoSaveCountdown > 0)
        return;
    // An untitled document is passed over, since Save would open a dialog in the middle of typing.
    // Its countdown starts again all the same.
    if (!GetUntitled())
        Save();
    FAutoSaveCountdown = FAutoSaveInterval;
}

void TEditor::ReadBlock()
{
    const auto dialog = CreateOpenDialog(this);
    DescribeBlockDialog(*dialog, TText::ReadBlock, FFileMask);
    PrepareOpenDialog(*dialog);
    if (!dialog->Execute())
        return;
    if (const sys::FullText fileName = dialog->FullFileName(); sys::FileExists(fileName))
        InsertFile(fileName);
    else
        ShowError(MessageText(TText::FileNotFound, sys::NameWithExtension(dialog->fileName)) + ".");
}

void TEditor::WriteBlock()
{
    const auto dialog = CreateSaveDialog(this);
    DescribeBlockDialog(*dialog, TText::WriteBlock, FFileMask);
    PrepareSaveDialog(*dialog);
    // Unlike SaveIfAllowed, No and Cancel both end it here.
    if (!dialog->Execute() || ConfirmOverwrite(dialog->FullFileName()) != mrYes)
        return;
    if (const auto text = GetBlockBuffer())
        WriteBufferToFile(dialog->FullFileName(), *text);
}

// True means that the file could be read, even when it was empty or AcceptFileContents refused it
// and nothing was inserted. False means that editing could not begin or reading failed.
bool TEditor::InsertFile(const sys::FullText& fileName)
{
    if (!BeginEdit())
        return false;
    const auto text = ReadFileToBuffer(fileName);
    if (text && !text->Empty() && AcceptFileContents(text->text))
        InsertOverBlock(*text);
    return text.has_value();
}

} // namespace quorvan
