// The life of the two readers.
#include "shell/Piped.h"
#include "shell/output/reader_thread.h"

namespace quorvan {

// Creates, starts, drains and ends the two reader threads, and puts the batches that they hand
// over into the window. InitStdIn must run before ResumeReaders, which starts both without a
// check. Batches go in by their hand-over numbers, so output and errors keep their order.
TPipeEditor::TPipeState::TPipeState() = default;
TPipeEditor::TPipeState::~TPipeState() = default;

void TPipeEditor::InitStdIn()
{
    LogWriteln("InitStdIn Begin");
    LogWriteln("Creating Stdin Threads (=cmd stdout), creating stdin Pipes");
    BuildOutputColourTable();
    PublishWrapColumn();
    FPipe->KeyActivity = false;

    FPipe->StdoutReader = std::make_unique<tStdinThread>(*this, nullptr);
    FPipe->StdoutReader->CREATESTDIN();
    // The second reader copies the pipe letter in its constructor, so the first must already have
    // its pipe: if that had to move on by one letter, this one follows.
    FPipe->StderrReader = std::make_unique<tStdinThread>(*this, FPipe->StdoutReader.get());
    FPipe->StderrReader->CREATESTDIN();
    // Must be set before the threads start, as a reader uses it unchecked.
    FPipe->StdoutReader->OTHERTHREAD = FPipe->StderrReader.get();

    UpdateCaption(true);
    LogWriteln("InitStdIn End");
}

void TPipeEditor::ResumeReaders()
{
    FPipe->StdoutReader->Start();
    FPipe->StderrReader->Start();
}

char TPipeEditor::GetPipeLetter() const
{
    return FPipe->StdoutReader ? FPipe->StdoutReader->PipeLetter() : '@';
}

bool TPipeEditor::ReaderSawPipeEnd() const
{
    // The error reader is made last, so when it exists, both do.
    return FPipe->StderrReader && (FPipe->StdoutReader->SawPipeEnd() || FPipe->StderrReader->SawPipeEnd());
}

void TPipeEditor::ResetStreamColours()
{
    if (!FPipe->StderrReader)
        return;
    FPipe->StdoutReader->ResetColours();
    FPipe->StderrReader->ResetColours();
}

void TPipeEditor::InsertHandedOver()
{
    tStdinThread* const output = FPipe->StdoutReader.get();
    tStdinThread* const errors = FPipe->StderrReader.get();
    if (!output || !errors || FPipe->InsertingHandedOver)
        return;
    const TScopedValue<bool> inserting(FPipe->InsertingHandedOver, true);
    // Each at most once, so that a flood cannot keep the window thread here.
    const std::optional<std::uint64_t> outputOrder = output->HandedOver();
    std::optional<std::uint64_t> errorsOrder = errors->HandedOver();
    // With errors at 7 and output at 8, the errors go in here, and the reset keeps them from going
    // in again below. With the numbers exchanged, output goes first.
    if (errorsOrder && outputOrder && *errorsOrder < *outputOrder) {
        errors->InsertHandedOver();
        errorsOrder.reset();
    }
    if (outputOrder)
        output->InsertHandedOver();
    if (errorsOrder)
        errors->InsertHandedOver();
}

void TPipeEditor::InsertHandedOverUnlessBusy()
{
    if (!FPipe->Busy) {
        NoteActivity();
        InsertHandedOver();
    } else if (FPipe->StdoutReader && FPipe->StderrReader) {
        // Clears the posted mark; otherwise a waiting reader would not ask again once Busy ends.
        FPipe->StdoutReader->LeaveHandedOver();
        FPipe->StderrReader->LeaveHandedOver();
    }
}

void TPipeEditor::InsertRemainingOutput()
{
    FPipe->StdoutReader->Kill();
    FPipe->StderrReader->Kill();
    // Batches handed over are older than what the readers still hold, so they go in first.
    InsertHandedOver();
    FPipe->StdoutReader->InsertRemainingOutput();
    FPipe->StderrReader->InsertRemainingOutput();
}

// The readers look at each other, so both end before either is released.
void TPipeEditor::PipeinFinish()
{
    if (!FPipe->StderrReader)
        return;
    tStdinThread& output = *FPipe->StdoutReader;
    tStdinThread& errors = *FPipe->StderrReader;
    LogWriteln("PipeinFinish");
    LogWriteln("App.Terminate");
    // Ahead of the disconnect, so that a reader still waiting for a connection ends without its
    // error box.
    output.Terminate();
    LogWriteln("StdErr Terminate");
    errors.Terminate();
    LogWriteln("DosDisConnectNpipe stdinthread OK: " + std::to_string(output.Disconnect()));
    LogWriteln("DosDisConnectNpipe stderrthread OK: " + std::to_string(errors.Disconnect()));
    LogWriteln("App.WaitFor");
    output.Kill();
    LogWriteln("StdErr WaitFor");
    errors.Kill();
    FPipe->StdoutReader.reset();
    FPipe->StderrReader.reset();
    LogWriteln("End PipeinFinish");
}

} // namespace quorvan
