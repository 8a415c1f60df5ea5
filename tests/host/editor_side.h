// The main program's side of a session, played against the real vintrel and command processor.
#pragma once

#include "host/protocol.h"
#include "platform/system/drives.h"
#include "platform/system/event_semaphore.h"
#include "platform/system/named_pipe.h"
#include "platform/system/sessions.h"
#include "tests/support/processes.h"

#include <mutex>

namespace quorvan::test {

// An inbound pipe and all that has come through it.
class CollectedPipe {
public:
    explicit CollectedPipe(const std::string& name)
    {
        FPipe.Create(name, sys::PipeDirection::Inbound);
        FReader = std::jthread([this](const std::stop_token& stop) { Collect(stop); });
    }

    std::string Text() const
    {
        const std::lock_guard lock(FMutex);
        return FText;
    }

    [[nodiscard]] bool Await(std::string_view text) const
    {
        return WaitUntil([&] { return Text().find(text) != std::string::npos; });
    }

    bool Ended() const { return FEnded; }

private:
    void Collect(const std::stop_token& stop)
    {
        FPipe.Connect(stop);
        for (sys::FullText read; !(read = FPipe.Read(stop)).Empty();) {
            const std::lock_guard lock(FMutex);
            FText += read.text;
        }
        FEnded = true;
    }

    sys::NamedPipe FPipe;
    mutable std::mutex FMutex;
    std::string FText;
    std::atomic<bool> FEnded = false;
    std::jthread FReader;
};

class EditorSide {
public:
    static constexpr int kInstance = 12;
    static constexpr char kInstanceString[] = "C12";

    EditorSide()
    {
        commands.Create(host::CommandPipeName(kInstance), sys::PipeDirection::Outbound);
        hevToHelper.Create();
        hevToEditor.Create();
        FMemory.Allocate(host::kSharedBlockSize);
        block = FMemory.As<host::THelperSharedBlock>();
        line = {"cmd.exe", hevToHelper.Handle(), hevToEditor.Handle(), FMemory.Address(), kInstanceString, false,
                "H:\\"};
    }

    ~EditorSide()
    {
        sys::StopSession(started.session);
        sys::WaitForSessionEnd(started.session, kPatience);
    }

    void Start(const std::filesystem::path& programs)
    {
        started =
            sys::StartSession(sys::FromHostPath((programs / host::kHelperProgram).native()), line.Parameters());
    }

    // Nothing when none comes.
    std::optional<std::uint32_t> NextEvent()
    {
        std::atomic<bool> posted = false;
        const std::jthread waiting(
            [&](const std::stop_token& stop) { posted = Succeeded(hevToEditor.Wait(stop)); });
        if (!WaitUntil([&] { return posted.load(); }))
            return std::nullopt;
        hevToEditor.Reset();
        return block->InfoFromHelper;
    }

    void Request(std::uint32_t word)
    {
        block->PutRequest(word);
        hevToHelper.Post();
    }

    void Send(const std::string& command) { commands.Write(command + "\r\n"); }

    sys::NamedPipe commands;
    CollectedPipe output{host::OutputPipeName(kInstanceString)};
    CollectedPipe errors{host::ErrorPipeName(kInstanceString)};
    sys::EventSemaphore hevToHelper;
    sys::EventSemaphore hevToEditor;
    std::shared_ptr<host::THelperSharedBlock> block;
    host::HelperCommandLine line;
    sys::StartedSession started;

private:
    sys::SharedMemory FMemory;
};

} // namespace quorvan::test
