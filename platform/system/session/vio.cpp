#include "platform/system/vio.h"

#include "platform/system/host_files.h"
#include "platform/system/session/published_screen.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

// Without waiting, since the user may have stopped the screen's output with Ctrl+S.
void WriteToConsole(std::string_view sequence)
{
    if (const Result<Descriptor> console = OpenHostFile(kConsoleDevice, O_WRONLY | O_NONBLOCK))
        std::ignore = write(console->Get(), sequence.data(), sequence.size());
}

} // namespace

Vio::Vio()
{
    constexpr int kDecimal = 10;
    if (const char* address = std::getenv(kScreenVariable))
        FScreen.Open(static_cast<Token>(std::strtoul(address, nullptr, kDecimal)));
}

VioMode Vio::GetMode() const
{
    const auto screen = FScreen.As<PublishedScreen>();
    if (!screen)
        return {.code = ReturnCode::NoScreen};
    const auto [rows, columns] = screen->size.load();
    return {ReturnCode::Ok, rows, columns, rows * columns, FScreen.Address()};
}

VioCursor Vio::GetCurPos() const
{
    const auto screen = FScreen.As<PublishedScreen>();
    if (!screen)
        return {.code = ReturnCode::NoScreen};
    const auto [row, column] = screen->cursor.load();
    return {ReturnCode::Ok, row, column};
}

int Vio::OutputColumns() const
{
    // A screen that anybody could have published says no more than a number of sound size.
    constexpr std::uint32_t kWidest = 1000;
    const auto screen = FScreen.As<PublishedScreen>();
    const std::uint32_t columns = screen ? screen->outputColumns.load() : 0;
    return columns <= kWidest ? static_cast<int>(columns) : 0;
}

std::string Vio::ReadCharStr(std::size_t count) const
{
    const auto screen = FScreen.As<PublishedScreen>();
    if (!screen)
        return {};
    const auto onScreen = static_cast<std::size_t>(GetMode().bufferLength);
    return {screen->characters, screen->characters + std::min({count, onScreen, std::size(screen->characters)})};
}

void ClearScreen()
{
    constexpr std::string_view kEraseScreen = "\033[m\033[2J";
    WriteToConsole(kEraseScreen);
}

void InterruptForegroundJob()
{
    WriteToConsole(kInterruptRequest);
}

} // namespace quorvan::sys
