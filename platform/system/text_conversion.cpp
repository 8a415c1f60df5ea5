#include "platform/system/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace quorvan::sys {

namespace {

struct LookAlike {
    std::u32string_view characters;
    std::string_view text;
};

constexpr LookAlike kLookAlikes[] = {
    {U"‘’‚‛′ʼ", "'"},
    {U"“”„‟″", "\""},
    {U"‐‑‒–—―−", "-"},
    {U"…", "..."},
    {U"•‣∙●◦⋅", "·"_850},
    {U"‹❮", "<"},
    {U"›❯▶►", ">"},
    {U"←", "<-"},
    {U"→➜", "->"},
    {U"⇒", "=>"},
    {U"≤", "<="},
    {U"≥", ">="},
    {U"≠", "!="},
    {U"⁄∕", "/"},
    {U"∗", "*"},
    {U"✗✘✕✖", "×"_850},
    {U"μ", "µ"_850},
    {U"€", "EUR"},
    {U"™", "(TM)"},
    {U"━╌┄╴╶╸╺", "─"_850},
    {U"┃╎┆", "│"_850},
    {U"╭┏", "┌"_850},
    {U"╮┓", "┐"_850},
    {U"╰┗", "└"_850},
    {U"╯┛", "┘"_850},
    {U"┣┡", "├"_850},
    {U"┫┩", "┤"_850},
    {U"┳", "┬"_850},
    {U"┻", "┴"_850},
    {U"╋╇", "┼"_850},
    {U"\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u202F\u3000", " "},
    {U"\u200B\u200C\u200D\u2060\uFE0E\uFE0F\uFEFF", ""}, // joiners, selectors and the byte order mark: no width
};

// The whole code page lies below this, so one look into a table finds a character.
constexpr char32_t kEndOf850 = U'■' + 1;

constexpr auto kFromUnicode = [] {
    std::array<char, kEndOf850> table{};
    for (std::size_t i = 0; i < std::size(kUpperHalfOf850); ++i)
        table[kUpperHalfOf850[i]] = static_cast<char>(kFirstNonAscii + i);
    return table;
}();

std::size_t AsciiPrefixLength(std::string_view bytes)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t length = 0;
    for (std::uint64_t word; length + sizeof word <= bytes.size(); length += sizeof word) {
        std::memcpy(&word, bytes.data() + length, sizeof word);
        if (word & kHighBits)
            break;
    }
    while (length < bytes.size() && IsAscii(bytes[length]))
        ++length;
    return length;
}

void MoveAsciiPrefix(std::string_view& from, std::string& to)
{
    const std::size_t length = AsciiPrefixLength(from);
    to.append(from.substr(0, length));
    from.remove_prefix(length);
}

// Returns the beginning of a sequence that `bytes` may end with.
std::string_view DecodeWholeSequences(std::string_view bytes, std::string& text)
{
    for (MoveAsciiPrefix(bytes, text); !bytes.empty(); MoveAsciiPrefix(bytes, text)) {
        const Utf8Sequence sequence = ReadUtf8(bytes);
        if (sequence.kind == Utf8Sequence::kTruncated)
            break;
        if (sequence.kind == Utf8Sequence::kValid)
            AppendAs850(text, sequence.code);
        else
            text += bytes[0];
        bytes.remove_prefix(sequence.length);
    }
    return bytes;
}

constexpr auto kInLookAlikes = [] {
    std::array<bool, kFirstNonAscii> table{};
    for (const LookAlike& lookAlike : kLookAlikes) {
        for (const char c : lookAlike.text) {
            if (IsAscii(c) && !IsDigit(c) && !IsLetter(c))
                table[static_cast<unsigned char>(c)] = true;
        }
    }
    return table;
}();

} // namespace

bool MayHoldLookAlike(std::string_view text)
{
    return std::ranges::any_of(text,
                               [](char c) { return !IsAscii(c) || kInLookAlikes[static_cast<unsigned char>(c)]; });
}

void AppendAs850(std::string& text, char32_t code)
{
    if (code < kFirstNonAscii) {
        text += static_cast<char>(code);
    } else if (code < kEndOf850 && kFromUnicode[code]) {
        text += kFromUnicode[code];
    } else {
        const auto* found = std::ranges::find_if(kLookAlikes, [code](const LookAlike& lookAlike) {
            return lookAlike.characters.find(code) != std::u32string_view::npos;
        });
        if (found != std::end(kLookAlikes))
            text += found->text;
        else
            text += kUnknownCharacter;
    }
}

void AppendAsUtf8(std::string& bytes, char32_t code)
{
    constexpr unsigned kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    bytes += static_cast<char>(kLeadMarks[following] | code >> 6 * following);
    while (following-- > 0)
        bytes += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
}

std::string FromUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    const std::string_view rest = DecodeWholeSequences(bytes, text);
    text += rest;
    return text;
}

std::string ToUtf8(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (MoveAsciiPrefix(text, bytes); !text.empty(); MoveAsciiPrefix(text, bytes)) {
        AppendAsUtf8(bytes, ToUnicode(text[0]));
        text.remove_prefix(1);
    }
    return bytes;
}

bool IsUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const Utf8Sequence sequence = ReadUtf8(bytes);
        if (sequence.kind != Utf8Sequence::kValid)
            return false;
        bytes.remove_prefix(sequence.length);
    }
    return true;
}

std::string_view TakeUtf8Character(std::string_view& bytes)
{
    const std::string_view character = bytes.substr(0, bytes.empty() ? 0 : ReadUtf8(bytes).length);
    bytes.remove_prefix(character.size());
    return character;
}

void Utf8Decoder::Decode(std::string_view bytes, std::string& text)
{
    for (; !FPending.empty() && !bytes.empty(); bytes.remove_prefix(1)) {
        const std::string longer = FPending + bytes[0];
        FPending = DecodeWholeSequences(longer, text);
    }
    if (!bytes.empty())
        FPending = DecodeWholeSequences(bytes, text);
}

void Utf8Decoder::Flush(std::string& text)
{
    text += FPending;
    FPending.clear();
}

std::string ToCrLf(std::string_view text)
{
    return ReplaceAll(ToLf(text), "\n", "\r\n");
}

std::string ToLf(std::string_view text)
{
    return ReplaceAll(text, "\r\n", "\n");
}

} // namespace quorvan::sys
