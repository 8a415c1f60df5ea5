// The transcript and the current directories, which one run leaves for the next.
#include "app/qvanfront.h"
#include "platform/system/drives.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

constexpr int kLinesPerLimit = 1000;

// A prompt with a long path may be wrapped.
bool StartsWithPrompt(const TEditor& editor, const TLine* line)
{
    if (!line->Text().starts_with('[') || !editor.IsParagraphEnd(line->Prev()))
        return false;
    std::string text(line->Text());
    for (; !editor.IsParagraphEnd(line) && line->Next() && text.size() < kLongestCommand; line = line->Next())
        text += line->Next()->Text();
    return !ExtractPromptPath(text, true).empty();
}

bool ExistsButIsUnreadable(const std::string& file)
{
    return sys::WouldOverwrite(file) && !sys::ReadFile(file, 1);
}

// The history keeps the form that earlier runs gave it, code page 850 with CR LF, whatever the text is saved as.
// A character that the code page lacks goes in as it shows.
class THistoryFormat {
public:
    explicit THistoryFormat(TGeneralEditor& editor)
        : FEditor(editor), FUtf8(editor.GetUtf8File()), FLineEnds(editor.GetLineEndStyle())
    {
        FEditor.SetUtf8File(false);
        FEditor.SetLineEndStyle(TLineEndStyle::CrLf);
        FEditor.SetWritesStandIns(true);
    }
    ~THistoryFormat()
    {
        FEditor.SetWritesStandIns(false);
        FEditor.SetUtf8File(FUtf8);
        FEditor.SetLineEndStyle(FLineEnds);
    }
    THistoryFormat(const THistoryFormat&) = delete;
    THistoryFormat& operator=(const THistoryFormat&) = delete;

private:
    TGeneralEditor& FEditor;
    bool FUtf8;
    TLineEndStyle FLineEnds;
};

} // namespace

void tQuorvanEditor::RestoreOutputHistory()
{
    FHistoryFile = GetHistoryName() + ".txt";
    if (!GetSaveOutputHistory())
        return;
    const THistoryFormat format(*this);
    const TScopedValue detection(FDetectUtf8, false);
    FHistoryUnread = !LoadOutputHistory(FHistoryFile) && sys::WouldOverwrite(FHistoryFile);
    if (FHistoryUnread)
        SetUntitled(true); // or Save would overwrite it
}

// It goes to its own file, whatever name the user has saved the text under meanwhile.
bool tQuorvanEditor::StoreOutputHistory()
{
    LogWriteln("Directories in BottomPanel: " + FBottomPanel->Text());
    WriteDirectoryBatch();
    if (FHistoryUnread || ExistsButIsUnreadable(FHistoryFile)) {
        ShowError(Choose("Die Historie " + FHistoryFile + " war nicht lesbar und wird nicht überschrieben."_850,
                         "The history " + FHistoryFile + " could not be read, and is not overwritten."));
        return false;
    }
    const TScopedValue limited(FSavingWithLimit, true);
    return SaveToFile(FHistoryFile);
}

// Also when the text is saved under its own name, which is that of the history.
bool tQuorvanEditor::SaveToFile(const sys::FullText& fileName)
{
    if (sys::FullPath(fileName) != sys::FullPath(sys::FullText(FHistoryFile)))
        return TQvanFeatureEditor::SaveToFile(fileName);
    const THistoryFormat format(*this);
    return TQvanFeatureEditor::SaveToFile(fileName);
}

// A text within the limit is kept whole, as a command on the very first line would not be read back.
std::optional<sys::FullText> tQuorvanEditor::GetAllTextBuffer()
{
    const int firstLineNo = GetLineCount() - GetOutputHistoryLimit() * kLinesPerLimit;
    if (Main().FSavingWithLimit && GetLimitOutputHistory() && firstLineNo > 1) {
        for (const TLine* line = GetLine(firstLineNo); line; line = line->Next()) {
            if (StartsWithPrompt(*this, line))
                return GetLinesBuffer({LineIndex(line), 1}, TextEndPos());
        }
    }
    return TQvanFeatureEditor::GetAllTextBuffer();
}

} // namespace quorvan
