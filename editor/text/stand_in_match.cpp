#include "editor/text/stand_in_match.h"

#include "platform/system/code_page_850.h"

#include <algorithm>
#include <string>

namespace quorvan {
namespace {

// Pairs of capital and small letter that follow each other, capital first or second.
constexpr bool InPairs(char32_t code, char32_t first, char32_t last)
{
    return code >= first && code <= last;
}

char32_t SmallLetter(char32_t code)
{
    // The capital has the even code here, so 0x0100 and 0x0101 both give 0x0101.
    if (InPairs(code, 0x0100, 0x0137) || InPairs(code, 0x014A, 0x0177) || InPairs(code, 0x0460, 0x0481) ||
        InPairs(code, 0x048A, 0x04BF) || InPairs(code, 0x04D0, 0x04FF))
        return code | 1;
    // Here the capital is odd: 0x0139 becomes 0x013A, which itself stays.
    if (InPairs(code, 0x0139, 0x0148) || InPairs(code, 0x0179, 0x017E) || InPairs(code, 0x04C1, 0x04CE))
        return code % 2 ? code + 1 : code;
    if (InPairs(code, 0x0391, 0x03AB) || InPairs(code, 0x0410, 0x042F))
        return code + 0x20;
    if (InPairs(code, 0x0400, 0x040F))
        return code + 0x50;
    return code;
}

std::u32string Folded(std::string_view real)
{
    std::u32string codes;
    while (!real.empty()) {
        const sys::Utf8Sequence sequence = sys::ReadUtf8(real);
        // A byte that begins no character stays itself, apart from every character.
        codes += sequence.kind == sys::Utf8Sequence::kValid ? SmallLetter(sequence.code)
                                                            : 0x110000 + static_cast<unsigned char>(real.front());
        // An invalid byte is taken off alone, so the loop always moves on.
        real.remove_prefix(sequence.kind == sys::Utf8Sequence::kValid ? sequence.length : 1);
    }
    return codes;
}

bool SameReal(const sys::StandIn& a, const sys::StandIn& b, bool matchCase)
{
    return a.real == b.real || (!matchCase && Folded(a.real) == Folded(b.real));
}

} // namespace

bool RealCharactersAgree(std::span<const sys::StandIn> line, std::span<const sys::StandIn> search,
                         std::size_t offset, std::size_t length, bool matchCase)
{
    auto wanted = std::ranges::find_if(search, [](const sys::StandIn& standIn) { return standIn.length > 0; });
    for (const sys::StandIn& standIn : line) {
        if (standIn.length == 0 || standIn.offset + standIn.length <= offset)
            continue;
        if (standIn.offset >= offset + length)
            break;
        if (wanted == search.end() || standIn.offset != offset + wanted->offset ||
            standIn.length != wanted->length || !SameReal(standIn, *wanted, matchCase))
            return false;
        wanted = std::find_if(wanted + 1, search.end(), [](const sys::StandIn& s) { return s.length > 0; });
    }
    return wanted == search.end();
}

} // namespace quorvan
