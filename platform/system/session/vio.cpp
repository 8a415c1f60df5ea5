#include "platform/system/vio.h"

#include "platform/system/descriptor.h"
#include "platform/system/session/published_screen.h"

#include <algorithm>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace quorvan::sys {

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

std::string Vio::ReadCharStr(std::size_t count) const
{
    const auto screen = FScreen.As<PublishedScreen>();
    if (!screen)
        return {};
    const auto onScreen = static_cast<std::size_t>(GetMode().bufferLength);
    return {screen->characters, screen->characters + std::min({count, onScreen, std::size(screen->characters)})};
}

ReturnCode Vio::Clear() const
{
    constexpr std::string_view kEraseScreen = "\033[m\033[2J";
    // Without waiting, since the user may have stopped the screen's output with Ctrl+S.
    const Descriptor console(open("/dev/tty", O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!console || FScreen.Address() == 0)
        return ReturnCode::NoScreen;
    return ReturnCodeOf(Status::OfCall(write(console.Get(), kEraseScreen.data(), kEraseScreen.size())));
}

} // namespace quorvan::sys
