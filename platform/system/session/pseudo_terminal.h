// A pseudo-terminal whose output a thread draws on an emulated screen.
#pragma once

#include "platform/system/ipc/streams.h"
#include "platform/system/session/emulator.h"
#include "platform/system/shared_memory.h"

namespace quorvan::sys {

class PseudoTerminal final : public Terminal {
public:
    static Result<std::shared_ptr<PseudoTerminal>> Create();
    PseudoTerminal(Descriptor master, Descriptor slave, std::string device);

    const std::string& Device() const { return FDevice; }
    // NAME=value for the programs that run on it.
    std::vector<std::string> Variables() const;

    ScreenImage Image() const override;
    ScreenSize Size() const override;
    void Resize(ScreenSize size) override;
    TerminalModes Modes() const override;
    std::string DeviceName() const override { return FDevice; }
    void FreshLine() override;
    void SendText(std::string_view utf8) override;
    void SendKey(TerminalKey key, KeyModifiers modifiers) override;
    void Observe(std::function<void()> changed) override;
    void SetOutputColumns(int columns) override;

private:
    void ShowOutput(const std::stop_token& stop);
    ScreenSize DeviceSize() const;
    void SetSize(ScreenSize size);
    void Announce();

    const Descriptor FMaster;
    const Descriptor FSlave; // held open, or the master would report an end whenever no program has it
    const std::string FDevice;
    SharedMemory FPublished;
    StreamWriter FKeyboard{FMaster.Get()};

    mutable std::mutex FMutex;
    Emulator FEmulator{[this](std::string_view bytes) { FKeyboard.Write(bytes); }};
    std::function<void()> FChanged;

    std::jthread FOutputThread;
};

} // namespace quorvan::sys
