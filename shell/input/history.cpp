// The command history: what enters it, and browsing it at the prompt.
#include "editor/text/code_pages.h"
#include "shell/qvaned.h"

namespace quorvan {

void TQvanEditor::AddToHistory(const sys::FullText& command)
{
    StoreCommand(command, ParagraphNumber(OutputEnd().LineNo));
}

// The directory batch, which runs at every start, has the history's name.
void TQvanEditor::StoreCommand(const sys::FullText& command, int paragraph)
{
    if (UpperCase850(command.text) != "EXIT" && command.text.find(GetHistoryName()) == std::string::npos)
        FShell->History.Add(command, GetActualDirectory(), paragraph);
}

// False when the cursor is not where the history is browsed.
bool TQvanEditor::BrowseHistory(TCommandHistory::Direction direction)
{
    if (!CursorOnPromptLine())
        return false;
    if (const THistoryEntry* entry = FShell->History.Browse(direction))
        ReplaceCurrentCommand(entry->FullCommand());
    return true;
}

// The history is a transcript that Quorvan wrote, never a Word document, however its first output begins: as one,
// it would come back as another text that cannot be saved.
bool TQvanEditor::LoadOutputHistory(const std::string& fileName)
{
    SetFileName(fileName);
    bool loaded = false;
    {
        const auto anywhere = EditAnywhere();
        const TScopedValue reading(FReadCommands, true);
        const TScopedValue plainText(FDetectMsDoc, false);
        LogWriteln("FReadCommands := true; Y = " + std::to_string(OutputEnd().LineNo));
        LogWriteln("LoadFromFile Filename: " + fileName);
        loaded = LoadFromFile(fileName);
    }
    LogWriteln("FReadCommands := false");
    TakeTextAsOutput();
    return loaded;
}

void TQvanEditor::ReadBackCommands(std::string_view transcript, int paragraphsBefore)
{
    for (const auto& [prompt, command, paragraph] : FindPromptLines(transcript)) {
        if (IsPrompt(prompt))
            StoreCommand(sys::FullText(command), paragraphsBefore + paragraph);
    }
}

} // namespace quorvan
