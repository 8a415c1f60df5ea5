#include "editor/text/letter_case.h"

#include <array>
#include <cstddef>

namespace quorvan {
namespace {

struct LetterPair {
    unsigned char capital;
    unsigned char small;
};

constexpr LetterPair kCp850Letters[] = {
    {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82}, {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81},
    {0x9D, 0x9B}, {0xA5, 0xA4}, {0xB5, 0xA0}, {0xB6, 0x83}, {0xB7, 0x85}, {0xC7, 0xC6}, {0xD2, 0x88},
    {0xD3, 0x89}, {0xD4, 0x8A}, {0xD6, 0xA1}, {0xD7, 0x8C}, {0xD8, 0x8B}, {0xDE, 0x8D}, {0xE0, 0xA2},
    {0xE2, 0x93}, {0xE3, 0x95}, {0xE5, 0xE4}, {0xE9, 0xA3}, {0xEA, 0x96}, {0xEB, 0x97}, {0xED, 0xEC},
};

constexpr unsigned char kFirstAnsiCapital = 0xC0;
constexpr unsigned char kLastAnsiCapital = 0xDD;
constexpr int kCaseDistance = 'a' - 'A';

class CaseTable {
public:
    constexpr explicit CaseTable(bool ansi)
    {
        for (std::size_t code = 0; code < kCodes; ++code)
            FUpper[code] = FLower[code] = static_cast<char>(code);
        AddRange('A', 'Z');
        if (ansi) {
            AddRange(kFirstAnsiCapital, kLastAnsiCapital);
            return;
        }
        for (const LetterPair letter : kCp850Letters)
            Add(letter);
    }

    char Upper(char ch) const { return FUpper[static_cast<unsigned char>(ch)]; }
    char Lower(char ch) const { return FLower[static_cast<unsigned char>(ch)]; }

private:
    static constexpr std::size_t kCodes = 256;

    constexpr void Add(LetterPair letter)
    {
        FUpper[letter.small] = static_cast<char>(letter.capital);
        FLower[letter.capital] = static_cast<char>(letter.small);
    }

    constexpr void AddRange(unsigned char first, unsigned char last)
    {
        for (unsigned char capital = first; capital <= last; ++capital)
            Add({capital, static_cast<unsigned char>(capital + kCaseDistance)});
    }

    std::array<char, kCodes> FUpper{};
    std::array<char, kCodes> FLower{};
};

constexpr CaseTable kCp850Cases(false);
constexpr CaseTable kAnsiCases(true);

} // namespace

char UpperCaseChar(char ch, bool ansi)
{
    return (ansi ? kAnsiCases : kCp850Cases).Upper(ch);
}

char LowerCaseChar(char ch, bool ansi)
{
    return (ansi ? kAnsiCases : kCp850Cases).Lower(ch);
}

} // namespace quorvan
