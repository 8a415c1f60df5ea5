/*
 * Runs a libvterm terminal for a program: its output goes in through Interpret and changes the
 * screen, while keys and the terminal's own answers leave as bytes through FToProgram. Image
 * copies the screen with colours and styles, and Publish writes only its characters, size and
 * cursor into a PublishedScreen. Nothing here takes a lock, so calls that share an emulator must
 * not overlap.
 */
#include "platform/system/session/emulator.h"

#include "platform/system/text.h"

#include <algorithm>

#include <vterm.h>

namespace quorvan::sys {

namespace {

constexpr std::uint32_t kForeground = 0xC0C0C0;
constexpr std::uint32_t kBackground = 0x000000;
// By their places in the palette, whose own blues can hardly be read on black.
constexpr std::pair<int, std::uint32_t> kReadableBlues[] = {{4, 0x3B6FD8}, {12, 0x729FFF}};

// libvterm puts this in place of a character into the cell to the right of a wide one.
constexpr std::uint32_t kCoveredByWideCharacter = UINT32_MAX;
constexpr std::string_view kDropScrollingRegion = "\033[r"; // and take the cursor home

// In the order of TerminalKey, up to the function keys.
constexpr VTermKey kNamedKeys[] = {
    VTERM_KEY_ENTER, VTERM_KEY_TAB,  VTERM_KEY_BACKSPACE, VTERM_KEY_ESCAPE,   VTERM_KEY_UP,
    VTERM_KEY_DOWN,  VTERM_KEY_LEFT, VTERM_KEY_RIGHT,     VTERM_KEY_INS,      VTERM_KEY_DEL,
    VTERM_KEY_HOME,  VTERM_KEY_END,  VTERM_KEY_PAGEUP,    VTERM_KEY_PAGEDOWN,
};
// A key added before F1 without an entry in the table stops the build here. Only the count is
// checked, not the order.
static_assert(std::size(kNamedKeys) == static_cast<std::size_t>(TerminalKey::F1));

VTermKey KeyOf(TerminalKey key)
{
    if (key < TerminalKey::F1)
        return kNamedKeys[static_cast<std::size_t>(key)];
    // The function keys must follow one another in TerminalKey: the key two places after F1
    // becomes VTERM_KEY_FUNCTION(3).
    return static_cast<VTermKey>(
        VTERM_KEY_FUNCTION(1 + static_cast<int>(key) - static_cast<int>(TerminalKey::F1)));
}

VTermModifier ModifierOf(TerminalKey key, KeyModifiers modifiers)
{
    // With Shift or Ctrl, these would be sent as sequences that few programs understand.
    const bool plain = key == TerminalKey::Enter || key == TerminalKey::Backspace || key == TerminalKey::Escape;
    // Shift+Enter thus goes out as a bare Enter, while Alt is kept for every key.
    return static_cast<VTermModifier>((modifiers.shift && !plain ? VTERM_MOD_SHIFT : VTERM_MOD_NONE) |
                                      (modifiers.control && !plain ? VTERM_MOD_CTRL : VTERM_MOD_NONE) |
                                      (modifiers.alt ? VTERM_MOD_ALT : VTERM_MOD_NONE));
}

// The colour is taken by value because the conversion overwrites it, turning a palette index or a
// default colour into red, green and blue.
std::uint32_t RgbOf(const VTermScreen* screen, VTermColor colour)
{
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return static_cast<std::uint32_t>(colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
}

// A covered cell gets width 0 and no text, an empty one keeps its width with no text. Otherwise
// the text is the character with its combining marks, up to the first 0. libvterm only flags
// reversed cells, so the colours are swapped here.
ScreenCell CellOf(const VTermScreen* screen, const VTermScreenCell& source)
{
    ScreenCell cell;
    cell.width = source.chars[0] == kCoveredByWideCharacter ? 0 : source.width;
    for (int i = 0; cell.width > 0 && i < VTERM_MAX_CHARS_PER_CELL && source.chars[i] != 0; ++i)
        cell.text += static_cast<char32_t>(source.chars[i]);
    cell.foreground = RgbOf(screen, source.attrs.reverse ? source.bg : source.fg);
    cell.background = RgbOf(screen, source.attrs.reverse ? source.fg : source.bg);
    cell.bold = source.attrs.bold;
    cell.italic = source.attrs.italic;
    cell.underline = source.attrs.underline != 0;
    cell.strikeOut = source.attrs.strike;
    return cell;
}

// Gives exactly one byte for a cell, so that columns stay aligned: combining marks are dropped,
// and empty and covered cells become blanks.
char CharacterOf(const VTermScreenCell& cell)
{
    std::string text;
    if (cell.chars[0] != 0 && cell.chars[0] != kCoveredByWideCharacter)
        AppendAs850(text, cell.chars[0]);
    return text.empty() ? ' ' : text.front();
}

template <class Visit>
void ForEachCell(const VTermScreen* screen, ScreenSize size, Visit visit)
{
    // Image and Publish both rely on this order, row after row, as they store the cells without
    // their positions.
    for (int row = 0; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen, {row, column}, &cell);
            visit(cell);
        }
    }
}

VTermPos CursorOf(VTerm* terminal)
{
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal), &cursor);
    return cursor;
}

PublishedScreen::RowAndColumn Packed(int row, int column)
{
    return {static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column)};
}

void Write(VTerm* terminal, std::string_view bytes)
{
    vterm_input_write(terminal, bytes.data(), bytes.size());
}

void PlaceCursor(VTerm* terminal, VTermPos cursor)
{
    // The sequence counts from 1, so row 0 and column 0 are sent as "\033[1;1H".
    const auto fromOne = [](int index) { return std::to_string(std::max(index, 0) + 1); };
    Write(terminal, "\033[" + fromOne(cursor.row) + ';' + fromOne(cursor.col) + 'H');
}

VTermColor ColourOf(std::uint32_t rgb)
{
    VTermColor colour;
    vterm_color_rgb(&colour, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    return colour;
}

void SetColours(VTermState* state)
{
    const VTermColor foreground = ColourOf(kForeground);
    const VTermColor background = ColourOf(kBackground);
    vterm_state_set_default_colors(state, &foreground, &background);
    for (const auto& [index, rgb] : kReadableBlues) {
        const VTermColor blue = ColourOf(rgb);
        vterm_state_set_palette_color(state, index, &blue);
    }
    // Bold text in one of the first eight colours takes the bright one 8 places on, so bold blue
    // (4) shows as 12. That is why both blues are replaced.
    vterm_state_set_bold_highbright(state, true);
}

} // namespace

// libvterm keeps the address of this object for its callbacks, so the emulator must stay where it
// is while the terminal lives. FScreen belongs to the terminal and is freed with it.
Emulator::Emulator(std::function<void(std::string_view)> toProgram)
    : FToProgram(std::move(toProgram)),
      FTerminal(vterm_new(kFirstScreenSize.rows, kFirstScreenSize.columns), vterm_free),
      FScreen(vterm_obtain_screen(FTerminal.get()))
{
    // libvterm keeps a pointer to this table and does not copy it, so it has to be static. All
    // emulators can share it, since `self` tells them apart.
    static const VTermScreenCallbacks kCallbacks = [] {
        VTermScreenCallbacks callbacks{};
        callbacks.settermprop = [](VTermProp property, VTermValue* value, void* self) {
            if (property == VTERM_PROP_CURSORVISIBLE)
                static_cast<Emulator*>(self)->FCursorVisible = value->boolean;
            return 1;
        };
        return callbacks;
    }();
    const auto send = [](const char* bytes, std::size_t count, void* self) {
        static_cast<Emulator*>(self)->FToProgram({bytes, count});
    };

    vterm_set_utf8(FTerminal.get(), true);
    vterm_output_set_callback(FTerminal.get(), send, this);
    vterm_screen_set_callbacks(FScreen, &kCallbacks, this);
    // Without a second buffer, what a full-screen program draws would replace the ordinary
    // screen's text for good.
    vterm_screen_enable_altscreen(FScreen, true);
    SetColours(vterm_obtain_state(FTerminal.get()));
    // Comes last, since it already reports the cursor's visibility through the callback and clears
    // the cells with the colours set above.
    vterm_screen_reset(FScreen, true);
}

void Emulator::Interpret(std::string_view output)
{
    // A query in the output, such as "\033[6n" for the cursor's place, is answered through
    // FToProgram before this returns.
    Write(FTerminal.get(), FFilter.Pass(output));
}

void Emulator::Press(TerminalKey key, KeyModifiers modifiers)
{
    // The bytes depend on modes that the program has set through its output: Up may be "\033[A" or
    // "\033OA".
    vterm_keyboard_key(FTerminal.get(), KeyOf(key), ModifierOf(key, modifiers));
}

ScreenSize Emulator::Size() const
{
    ScreenSize size;
    vterm_get_size(FTerminal.get(), &size.rows, &size.columns);
    return size;
}

void Emulator::Resize(ScreenSize size)
{
    // Left to itself, a smaller screen would keep a scrolling region and a cursor that lie outside it.
    const VTermPos cursor = CursorOf(FTerminal.get());
    // This also moves the cursor home, which is why its place is read before and restored after.
    Write(FTerminal.get(), kDropScrollingRegion);
    PlaceCursor(FTerminal.get(), cursor);
    vterm_set_size(FTerminal.get(), size.rows, size.columns);
    // Moving the cursor to its own place limits it to the new size: in 25 rows, an index of 29
    // would end up as 24.
    PlaceCursor(FTerminal.get(), CursorOf(FTerminal.get()));
}

ScreenImage Emulator::Image() const
{
    const VTermPos cursor = CursorOf(FTerminal.get());
    ScreenImage image{Size(), {}, cursor.row, cursor.col, FCursorVisible};
    image.cells.reserve(static_cast<std::size_t>(image.size.rows) * image.size.columns);
    // Covered cells are stored as well, so there are always rows times columns of them.
    ForEachCell(FScreen, image.size, [&](const auto& cell) { image.cells.push_back(CellOf(FScreen, cell)); });
    return image;
}

void Emulator::Publish(PublishedScreen& published) const
{
    const ScreenSize size = Size();
    const VTermPos cursor = CursorOf(FTerminal.get());
    // The characters lie without gaps at the current width: at 80 columns, row 2, column 5 is at 2
    // * 80 + 5 = 165. Relaxed stores give no order between cells, so a reader may meet a mix of
    // two screens.
    std::atomic<char>* next = published.characters;
    ForEachCell(FScreen, size,
                [&](const auto& cell) { next++->store(CharacterOf(cell), std::memory_order_relaxed); });
    published.size = Packed(size.rows, size.columns);
    published.cursor = Packed(cursor.row, cursor.col);
}

} // namespace quorvan::sys

namespace quorvan::sys {

std::string ScreenImage::LineBeforeCursor() const
{
    std::string line;
    if (cursorRow < 0 || cursorRow >= size.rows)
        return line;
    // The cursor's own cell is left out. Empty cells become blanks, so "a", an empty cell and "b"
    // before the cursor give "a b". Covered cells add nothing, as the wide character before them
    // is already in the line.
    for (int column = 0; column < std::min(cursorColumn, size.columns); ++column) {
        const ScreenCell& cell = At(cursorRow, column);
        if (cell.width == 0)
            continue;
        if (cell.text.empty())
            line += ' ';
        for (const char32_t code : cell.text)
            AppendAsUtf8(line, code);
    }
    return line;
}

} // namespace quorvan::sys
