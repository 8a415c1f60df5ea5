// Windows-1252 ("ANSI"), the other code page in which a document can be stored and shown.
#pragma once

#include "platform/system/code_page_850.h"

namespace quorvan::sys {

// Only these codes, from 0x80 on, differ from Unicode. A blank stands for each of the five that are undefined.
inline constexpr std::u32string_view kAnsiSpecials = U"€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž  ‘’“”•–—˜™š›œ žŸ";

// Nothing for an undefined code.
constexpr std::optional<char32_t> AnsiToUnicode(char c)
{
    const char32_t code = static_cast<unsigned char>(c);
    if (IsAscii(c) || code - kFirstNonAscii >= kAnsiSpecials.size())
        return code;
    const char32_t special = kAnsiSpecials[code - kFirstNonAscii];
    return special == U' ' ? std::nullopt : std::optional(special);
}

// Nothing for a character that the code page lacks.
constexpr std::optional<char> AnsiFromUnicode(char32_t code)
{
    if (AnsiToUnicode(static_cast<char>(code)) == code)
        return static_cast<char>(code);
    const std::size_t special = kAnsiSpecials.find(code);
    if (special == std::u32string_view::npos)
        return std::nullopt;
    return static_cast<char>(kFirstNonAscii + special);
}

} // namespace quorvan::sys
