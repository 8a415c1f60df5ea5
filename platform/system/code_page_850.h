// Code page 850 and UTF-8 one character at a time, and the literal that turns one into the other at compile time.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvan::sys {

inline constexpr char32_t kFirstNonAscii = 0x80;

inline constexpr char16_t kUpperHalfOf850[] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8
};

constexpr bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < kFirstNonAscii;
}

// Control characters stay control characters.
constexpr char32_t ToUnicode(char c)
{
    const char32_t code = static_cast<unsigned char>(c);
    return IsAscii(c) ? code : kUpperHalfOf850[code - kFirstNonAscii];
}

// Nothing for a character that the code page lacks.
constexpr std::optional<char> FromUnicode(char32_t code)
{
    if (code < kFirstNonAscii)
        return static_cast<char>(code);
    for (std::size_t i = 0; i < std::size(kUpperHalfOf850); ++i) {
        if (kUpperHalfOf850[i] == code)
            return static_cast<char>(kFirstNonAscii + i);
    }
    return std::nullopt;
}

struct Utf8Sequence {
    enum Kind { kValid, kInvalid, kTruncated };
    Kind kind = kInvalid;
    char32_t code = 0;
    std::size_t length = 1; // of a valid sequence; else the one byte to step over
};

// The sequence that `bytes`, which is not empty, begins with. Overlong forms and surrogates are invalid.
constexpr Utf8Sequence ReadUtf8(std::string_view bytes)
{
    const unsigned lead = static_cast<unsigned char>(bytes[0]);
    if (lead < kFirstNonAscii)
        return {Utf8Sequence::kValid, lead, 1};
    if (lead < 0xC2 || lead > 0xF4)
        return {};
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i, lowest = 0x80, highest = 0xBF) {
        if (i == bytes.size())
            return {Utf8Sequence::kTruncated};
        const unsigned next = static_cast<unsigned char>(bytes[i]);
        if (next < lowest || next > highest)
            return {};
        code = code << 6 | (next & 0x3F);
    }
    return {Utf8Sequence::kValid, code, length};
}

// A UTF-8 literal in code page 850. One with a character that the code page lacks does not compile.
template <std::size_t Size>
struct Literal850 {
    consteval Literal850(const char (&utf8)[Size])
    {
        char* out = text;
        for (std::string_view rest(utf8, Size - 1); !rest.empty();) {
            const Utf8Sequence sequence = ReadUtf8(rest);
            *out++ = sequence.kind == Utf8Sequence::kValid ? FromUnicode(sequence.code).value() : rest[0];
            rest.remove_prefix(sequence.length);
        }
    }

    char text[Size] = {};
};

} // namespace quorvan::sys

namespace quorvan {

template <sys::Literal850 Literal>
consteval const char* operator""_850()
{
    return Literal.text;
}

} // namespace quorvan
