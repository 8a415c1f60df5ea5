// The transcript and the current directories, which one run leaves for the next.
#include "app/qvanfront.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace quorvan {
namespace {

constexpr int kLinesPerLimit = 1000;

// A prompt with a long path may be wrapped.
bool StartsWithPrompt(const TEditor& editor, const TLine* line)
{
    if (!line->Text().starts_with('[') || !editor.IsParagraphEnd(line->Prev))
        return false;
    std::string text(line->Text());
    for (; !editor.IsParagraphEnd(line) && line->Next && text.size() < kLongestCommand; line = line->Next)
        text += line->Next->Text();
    return !ExtractPromptPath(text, true).empty();
}

bool ExistsButIsUnreadable(const std::string& file)
{
    return sys::WouldOverwrite(file) && !sys::ReadFile(file, 1);
}

} // namespace

void tQuorvanEditor::RestoreOutputHistory()
{
    FHistoryFile = GetHistoryName() + ".txt";
    if (!GetSaveOutputHistory())
        return;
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

// A text within the limit is kept whole, as a command on the very first line would not be read back.
std::optional<std::string> tQuorvanEditor::GetAllTextBuffer()
{
    const int firstLineNo = GetLineCount() - GetOutputHistoryLimit() * kLinesPerLimit;
    if (Main().FSavingWithLimit && GetLimitOutputHistory() && firstLineNo > 1) {
        for (const TLine* line = GetLine(firstLineNo); line; line = line->Next) {
            if (StartsWithPrompt(*this, line))
                return GetLinesBuffer({LineIndex(line), 1}, TextEndPos());
        }
    }
    return TQvanFeatureEditor::GetAllTextBuffer();
}

} // namespace quorvan
