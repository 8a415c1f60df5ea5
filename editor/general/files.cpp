// What the general editor adds to loading and saving: line-end styles, DOC files and read-only files.
#include "editor/GenEd.h"

#include "editor/text/doc_import.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan {

bool TGeneralEditor::AcceptFileContents(std::string_view contents)
{
    return LooksLikeText(contents) || MessageBox(TextNotATextFile(), mbYesNo, mtConfirmation) == mrYes;
}

void TGeneralEditor::AfterFileRead(std::string& buffer)
{
    FLastFileWasDoc = FDetectMsDoc && IsMsDocFile(buffer);
    if (FLastFileWasDoc) {
        buffer = ImportMsDoc(buffer);
        if (FDocAnsiDisplay)
            SetAnsiDisplay(true);
        SetAnsiFile(true);
    } else if (FConvertLineEnds) {
        FViewLineEndStyle = DetectLineEndStyle(buffer);
        buffer = LineEndsFromFile(buffer, FViewLineEndStyle);
    }
}

bool TGeneralEditor::ReadsAsUtf8(std::string_view contents)
{
    FLastFileWasUtf8 = TWrapEditor::ReadsAsUtf8(contents);
    if (FDetectUtf8 && !FLastFileWasDoc) {
        const bool beyondAscii = !std::ranges::all_of(contents, sys::IsAscii);
        FLastFileWasUtf8 = sys::IsUtf8(contents) && (beyondAscii || FLastFileWasUtf8);
    }
    return FLastFileWasUtf8;
}

void TGeneralEditor::BeforeFileWrite(std::string& buffer)
{
    if (FConvertLineEnds)
        buffer = LineEndsToFile(std::move(buffer), GetLineEndStyle());
}

bool TGeneralEditor::LoadFromFile(const sys::FullText& fileName)
{
    BeforeFileStateChange();
    // An empty file never reaches AfterFileRead.
    FLastFileWasDoc = false;
    FLastFileWasUtf8 = GetUtf8File();
    if (!TWrapEditor::LoadFromFile(fileName))
        return false;
    SetUtf8File(FLastFileWasUtf8);

    IsHtmlFile();
    SetIsMsDoc(FLastFileWasDoc);
    const auto file = sys::QueryFile(fileName);
    if (FLastFileWasDoc || (file && file->isReadOnly)) {
        if (Color() != FReadOnlyBackColor)
            SetBackColor(Color());
        SetReadOnly(true);
    }
    SetLineEndStyle(FViewLineEndStyle);
    UpdateLocateEditColor();
    return true;
}

bool TGeneralEditor::ReloadFile()
{
    const sys::FullText fileName = GetFullFileName();
    // The text is given up only for a file that can take its place.
    if (IsReadOnly() || !sys::ReadFile(fileName, 1))
        return false;

    const auto lock = LockUpdate();
    const TLinePos position = CursorPos();
    {
        const TScopedValue mode(Doc().FBlockMode, bmStream);
        SelectAll();
        DeleteBlock();
    }
    const bool loaded = LoadFromFile(fileName);
    GotoPosition(position);
    FSavedCursorPos = position;
    return loaded;
}

void TGeneralEditor::SetReadOnly(bool value)
{
    TWrapEditor::SetReadOnly(value);
    SetColor(value ? FReadOnlyBackColor : FNormalBackColor);
}

bool TGeneralEditor::SaveToFile(const sys::FullText& fileName)
{
    const bool ownFile = fileName == GetFullFileName() || sys::IsSameFile(fileName, GetFullFileName());
    if (ownFile && Doc().FReadOnly) {
        MessageBox(IsMsDoc() ? TextMsDocReadOnly() : TextWriteProtected(), mbOk, mtError);
        return false;
    }
    return TWrapEditor::SaveToFile(fileName);
}

// The text is no longer the DOC file's, so its own name is refused as that of any read-only file.
bool TGeneralEditor::SaveUnderName(const sys::FullText& fileName)
{
    const bool wasMsDoc = IsMsDoc();
    SetIsMsDoc(false);
    if (!SaveToFile(fileName)) {
        SetIsMsDoc(wasMsDoc);
        return false;
    }
    ResetFileState();
    return true;
}

// The file keeps the line ends and the encoding that it has just been written with.
void TGeneralEditor::ResetFileState()
{
    BeforeFileStateChange();
    SetReadOnly(false);
    SetIsMsDoc(false);
    GeneralOwner().FHtmlMode = false;
}

} // namespace quorvan
