#include "platform/system/text.h"

#include "platform/system/full_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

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

struct LookAlikeCode {
    char32_t code;
    std::uint8_t lookAlike; // its place in kLookAlikes
};

// Every character that has a look-alike, in order, so that output in other scripts finds its ■ in a few steps.
constexpr auto kLookAlikeCodes = [] {
    constexpr std::size_t kCount = [] {
        std::size_t count = 0;
        for (const LookAlike& lookAlike : kLookAlikes)
            count += lookAlike.characters.size();
        return count;
    }();
    std::array<LookAlikeCode, kCount> codes{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(kLookAlikes); ++i) {
        for (const char32_t code : kLookAlikes[i].characters)
            codes[next++] = {code, static_cast<std::uint8_t>(i)};
    }
    std::ranges::sort(codes, {}, &LookAlikeCode::code);
    return codes;
}();

// Appends the character, or its stand-in, and tells which.
bool AppendOrStandIn(std::string& text, char32_t code)
{
    if (code < kFirstNonAscii) {
        text += static_cast<char>(code);
        return true;
    }
    if (code < kEndOf850 && kFromUnicode[code]) {
        text += kFromUnicode[code];
        return true;
    }
    const auto* found = std::ranges::lower_bound(kLookAlikeCodes, code, {}, &LookAlikeCode::code);
    if (found != std::end(kLookAlikeCodes) && found->code == code)
        text += kLookAlikes[found->lookAlike].text;
    else
        text += kUnknownCharacter;
    return false;
}

// The real character of what the text holds from `start` to its end. A look-alike of no width joins the character
// before it.
void KeepStandIn(FullText& full, std::size_t start, std::string_view real)
{
    auto& standIns = full.standIns;
    const std::size_t length = full.text.size() - start;
    if (length == 0 && !standIns.empty() && standIns.back().offset + standIns.back().length == start) {
        standIns.back().real += real;
    } else if (length == 0 && start > 0) {
        std::string joined;
        AppendAsUtf8(joined, ToUnicode(full.text[start - 1]));
        standIns.push_back({static_cast<std::uint32_t>(start - 1), 1, joined.append(real)});
    } else {
        standIns.push_back(
            {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), std::string(real)});
    }
}

std::string_view DecodeWholeSequences(std::string_view bytes, FullText& full)
{
    std::string& text = full.text;
    for (MoveAsciiPrefix(bytes, text); !bytes.empty(); MoveAsciiPrefix(bytes, text)) {
        const Utf8Sequence sequence = ReadUtf8(bytes);
        if (sequence.kind == Utf8Sequence::kTruncated)
            break;
        const std::size_t start = text.size();
        if (sequence.kind != Utf8Sequence::kValid) {
            text += bytes[0];
            KeepStandIn(full, start, bytes.substr(0, 1));
        } else if (!AppendOrStandIn(text, sequence.code)) {
            KeepStandIn(full, start, bytes.substr(0, sequence.length));
        }
        bytes.remove_prefix(sequence.length);
    }
    return bytes;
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
    AppendOrStandIn(text, code);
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

FullText FromUtf8Full(std::string_view bytes)
{
    FullText full;
    full.text.reserve(bytes.size());
    for (std::string_view rest = DecodeWholeSequences(bytes, full); !rest.empty(); rest.remove_prefix(1)) {
        full.text += rest[0];
        KeepStandIn(full, full.text.size() - 1, rest.substr(0, 1));
    }
    return full;
}

namespace {

template <class Real>
std::string ToUtf8With(const FullText& full, Real real)
{
    std::string bytes;
    bytes.reserve(full.text.size());
    std::size_t done = 0;
    for (const StandIn& standIn : full.standIns) {
        bytes += ToUtf8(std::string_view(full.text).substr(done, standIn.offset - done));
        bytes += real(standIn);
        done = standIn.offset + standIn.length;
    }
    return bytes += ToUtf8(std::string_view(full.text).substr(std::min(done, full.text.size())));
}

} // namespace

std::string ToUtf8(const FullText& text)
{
    if (text.IsPlain())
        return ToUtf8(text.text);
    return ToUtf8With(text, [](const StandIn& standIn) -> std::string_view { return standIn.real; });
}

std::string ToValidUtf8(const FullText& text)
{
    if (text.IsPlain())
        return ToUtf8(text.text);
    return ToUtf8With(text, [&](const StandIn& standIn) {
        return IsUtf8(standIn.real) ? standIn.real
                                    : ToUtf8(std::string_view(text.text).substr(standIn.offset, standIn.length));
    });
}

void FullUtf8Decoder::Decode(std::string_view bytes, FullText& text)
{
    for (; !FPending.empty() && !bytes.empty(); bytes.remove_prefix(1)) {
        const std::string longer = FPending + bytes[0];
        FPending = DecodeWholeSequences(longer, text);
    }
    if (!bytes.empty())
        FPending = DecodeWholeSequences(bytes, text);
}

void FullUtf8Decoder::Flush(FullText& text)
{
    for (const char c : std::exchange(FPending, {})) {
        text.text += c;
        KeepStandIn(text, text.text.size() - 1, std::string_view(&c, 1));
    }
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
