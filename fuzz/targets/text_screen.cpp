// What a session's programs write to its text screen, with any read boundaries, keys and sizes.
#include "fuzz/fuzzing.h"
#include "platform/system/session/emulator.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan::fuzz {
namespace {

// A step with any other letter only feeds its data and changes nothing else.
enum Action : char { kRows = 'r', kColumns = 'w', kKey = 'k', kLook = 'l' };

// A step's number modulo this gives a key from zero to F12, so no number leaves that range.
constexpr int kKeyCount = static_cast<int>(sys::TerminalKey::F12) + 1;

sys::ScreenImage CheckedImage(const sys::Emulator& emulator)
{
    sys::ScreenImage image = emulator.Image();
    const auto [rows, columns] = image.size;
    // The size is taken signed, to match the product of the two dimensions.
    Require(std::ssize(image.cells) == rows * columns, "the screen has all its cells");
    Require(image.cursorRow >= 0 && image.cursorRow < rows && image.cursorColumn >= 0 &&
                image.cursorColumn < columns,
            "the cursor is on the screen");
    return image;
}

void RequireRecovery(sys::Emulator& emulator)
{
    // CAN breaks off an escape sequence that the input left unfinished, ESC c resets the terminal,
    // and the x must then land in the top left cell.
    emulator.Interpret("\030\033cx");
    Require(CheckedImage(emulator).At(0, 0).text == U"x", "a reset gives a working screen");
    const auto published = std::make_unique<sys::PublishedScreen>();
    emulator.Publish(*published);
    Require(published->characters[0] == 'x', "the session sees that screen");
}

} // namespace

void FuzzTextScreen(Stage& /*stage*/, std::string_view input)
{
    constexpr sys::ScreenSize kLeast = sys::kSmallestScreenSize;
    constexpr int kMostRows = 30; // more would only be slower

    sys::Emulator emulator([](std::string_view /*answer*/) {});
    emulator.Resize(kLeast);
    sys::OutputFilter filter;
    std::string written;
    std::string passed;

    while (!input.empty()) {
        const Step step = TakeStep(input);
        emulator.Interpret(step.data);
        written += step.data;
        // One filter serves the whole run, since a read may end within a sequence or a character.
        passed += filter.Pass(step.data);
        const auto [rows, columns] = emulator.Size();
        switch (step.action) {
        // With 30 as the limit, a number of 31 adds one row to the least, and 29 adds the most.
        case kRows: emulator.Resize({kLeast.rows + step.number % kMostRows, columns}); break;
        case kColumns: emulator.Resize({rows, std::max(step.number, kLeast.columns)}); break;
        case kKey: emulator.Press(static_cast<sys::TerminalKey>(step.number % kKeyCount), {}); break;
        case kLook: CheckedImage(emulator); break;
        default: break;
        }
    }
    CheckedImage(emulator);
    // A new filter gets everything in a single pass, as the measure for the pieces.
    RequireEqual(passed, sys::OutputFilter().Pass(written), "a stream reads the same in pieces");
    Require(sys::IsUtf8(passed), "only whole characters pass");
    // This comes last because it resets the screen.
    RequireRecovery(emulator);
}

} // namespace quorvan::fuzz
