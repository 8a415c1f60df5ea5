// Commands on their way to the session, and the directories that they lead to.
#include "features/directory_batch.h"
#include "features/qvanfeat.h"
#include "features/rewriting.h"
#include "platform/system/command_quoting.h"
#include "platform/system/files.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"
#include "shell/ZavCalls.h"

namespace quorvan {

void TQvanFeatureEditor::CompileCommand(std::string& text)
{
    TQvanEditor::CompileCommand(text);
    LogWriteln("CompileCommand2: " + text);
    if (const std::optional<std::string> directory = DirectoryChangeOnDrive(text, Directories()))
        NewDirectory(*directory);
    if (GetPMseparateSession())
        text = AddSessionPrefix(text, Directories());
    text = TidyChangeDirectory(text, GetUse4OS2());
}

void TQvanFeatureEditor::SetActualDirectory(const std::string& path)
{
    TQvanEditor::SetActualDirectory(path);
    if (!FInsertingText)
        NewDirectory(path);
}

void TQvanFeatureEditor::NewDirectory(const std::string& path)
{
    FShared->FDirectories.NewDirectory(path);
}

void TQvanFeatureEditor::ChangeDirectory(const sys::FullText& path, bool queued, bool withDir)
{
    if (!sys::StartsWithDrive(path.text))
        return;
    std::vector<sys::FullText> commands;
    if (sys::UpperCase(path.text[0]) != Directories().CurrentDrive())
        commands.push_back(path.Substr(0, 2));
    const sys::FullText below = path.Size() > 2 ? path.Substr(2) : sys::FullText("\\");
    commands.push_back(sys::FullText("cd ") +
                       sys::RewriteMasked(below, [](std::string_view shown) { return sys::QuoteWord(shown); }));
    if (withDir)
        commands.emplace_back("dir");

    // Each needs a prompt of its own: a running program would take it as its input.
    for (const sys::FullText& command : commands) {
        if (queued || CommandRunning())
            CommandToBuffer(true, command);
        else if (!PutCommandToPipe(command))
            return;
    }
    if (queued) {
        JumpToPrompt();
        PostToMainForm(WM_SESSIONEVENT, m7778PromptReady);
    }
}

void TQvanFeatureEditor::OpenFolder()
{
    const std::string directory = CurrentDir();
    OpenWithWPS(directory.ends_with(':') ? CurrentDirWithSlash() : directory);
}

std::string TQvanFeatureEditor::DirectoryBatch() const
{
    return ExeDirectory() + GetHistoryName() + ".cmd";
}

void TQvanFeatureEditor::WriteDirectoryBatch() const
{
    sys::WriteFile(DirectoryBatch(),
                   FormatDirectoryBatch(Directories(), Choose("akt. Verz.: ", "make current: ")));
}

void TQvanFeatureEditor::RefreshCurrentDirectories()
{
    if (!GetSaveOutputHistory())
        return;
    for (const std::string& path : DirectoriesOfBatch(sys::ReadFile(DirectoryBatch()).value_or(""))) {
        FShared->FDirectories.Remember(path);
        LogWriteln("Refresh CurrentDirectory " + path.substr(2));
    }
}

void TQvanFeatureEditor::Message7772(TMessage& message)
{
    const std::string batch = DirectoryBatch();
    if (message.param1 != kFirstPromptShown || !GetSaveOutputHistory() || !sys::FileExists(batch))
        return;
    LogWriteln("Send History cmd file: " + batch);
    RefreshCurrentDirectories();
    if (GetPromptState())
        PutCommandToPipe(sys::QuoteWord(batch));
    else
        CommandToBuffer(true, sys::QuoteWord(batch));
}

} // namespace quorvan
