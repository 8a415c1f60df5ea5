/*
 * Converts text between code page 850, Windows-1252 and UTF-8, and makes capitals in code page
 * 850. Two tables of 256 entries, built at compile time, link the single-byte pages; the second is
 * the first one inverted, so a change to the high half reaches both. Some characters of code page
 * 850 share one ANSI code, which means that a trip to ANSI and back can change them. UTF-8 is
 * converted to and from Windows-1252 only, so code page 850 text needs two steps.
 */
#include "editor/text/code_pages.h"

#include "platform/system/code_page_1252.h"
#include "platform/system/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <utility>

namespace quorvan {
namespace {

using Byte = std::uint8_t;
using ByteTable = std::array<Byte, 256>;

// clang-format off
constexpr Byte kCp850HighHalfInAnsi[] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x9F,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xC1, 0xC2, 0xC0, 0xA9, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xA5, 0xAC,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xE3, 0xC3, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xA4,
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x80, 0xCD, 0xCE, 0xCF, 0xD9, 0xDA, 0xDB, 0xDC, 0xA6, 0xCC, 0xDF,
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
    0xAD, 0xB1, 0xF2, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x95, 0xFF,
};
// clang-format on

constexpr std::pair<Byte, char> kAnsiQuotes[] = {{0x82, '\''}, {0x92, '\''}, {0x84, '"'}, {0x93, '"'}};

constexpr ByteTable Identity()
{
    ByteTable table{};
    std::iota(table.begin(), table.end(), Byte{0});
    return table;
}

constexpr ByteTable Cp850ToAnsiTable = [] {
    ByteTable table = Identity();
    std::ranges::copy(kCp850HighHalfInAnsi, table.begin() + sys::kFirstNonAscii);
    return table;
}();

// Box characters map to themselves above, and give way here to the letter that truly has their code.
constexpr ByteTable AnsiToCp850Table = [] {
    ByteTable table{};
    table.fill(' ');
    for (const Byte code : Identity()) {
        const Byte ansi = Cp850ToAnsiTable[code];
        // A space marks a place that is still free. ANSI 0xC3 first gets 0xC3, a box character,
        // and later 0xC7; 0xC0 gets 0xB7, which the later 0xC0 cannot replace. A code that nothing
        // maps to, such as 0x85, stays a space.
        if (table[ansi] == ' ' || table[ansi] == ansi)
            table[ansi] = code;
    }
    for (const auto& [ansi, plain] : kAnsiQuotes)
        table[ansi] = plain;
    return table;
}();

char Translate(const ByteTable& table, char ch)
{
    // The cast keeps the index within 0 to 255 where char is signed.
    return char(table[Byte(ch)]);
}

// The Windows-1252 character at the start of `text` and the number of bytes that it takes there.
std::pair<char, std::size_t> DecodeUtf8(std::string_view text)
{
    const sys::Utf8Sequence sequence = sys::ReadUtf8(text);
    if (sequence.kind == sys::Utf8Sequence::kValid) {
        if (const std::optional<char> ansi = sys::AnsiFromUnicode(sequence.code))
            return {*ansi, sequence.length};
    }
    // A broken sequence or a character outside Windows-1252 uses up one byte only, and the next
    // call starts at the byte after it. The text must not be empty.
    return {text.front(), 1};
}

} // namespace

char Cp850ToAnsi(char ch)
{
    return Translate(Cp850ToAnsiTable, ch);
}

char AnsiToCp850(char ch)
{
    return Translate(AnsiToCp850Table, ch);
}

void Cp850ToAnsiBuffer(std::string& buffer)
{
    std::ranges::transform(buffer, buffer.begin(), Cp850ToAnsi);
}

void AnsiToCp850Buffer(std::string& buffer)
{
    std::ranges::transform(buffer, buffer.begin(), AnsiToCp850);
}

void Utf8ToAnsiBuffer(std::string& buffer)
{
    std::size_t written = 0;
    // Works in place: each round reads at least one byte and writes one, so the write position
    // never passes the part still to be read.
    for (std::string_view rest = buffer; !rest.empty();) {
        const auto [ch, length] = DecodeUtf8(rest);
        buffer[written++] = ch;
        rest.remove_prefix(length);
    }
    buffer.resize(written);
}

void AnsiToUtf8Buffer(std::string& buffer)
{
    // Needs a second string, as a byte above 0x7F can grow to two or three.
    std::string encoded;
    encoded.reserve(buffer.size());
    for (const char ch : buffer) {
        if (const std::optional<char32_t> code = sys::AnsiToUnicode(ch))
            sys::AppendAsUtf8(encoded, *code);
        else
            encoded += ch;
    }
    buffer = std::move(encoded);
}

char UpCase850(char ch)
{
    constexpr std::string_view kSmallUmlauts = "äöü"_850;
    constexpr std::string_view kCapitalUmlauts = "ÄÖÜ"_850;
    const std::size_t umlaut = kSmallUmlauts.find(ch);
    // The position links the two strings: 0x84 is found at 0 and becomes 0x8E.
    return umlaut == std::string_view::npos ? sys::UpperCase(ch) : kCapitalUmlauts[umlaut];
}

std::string UpperCase850(std::string_view text)
{
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpCase850);
    return upper;
}

} // namespace quorvan
