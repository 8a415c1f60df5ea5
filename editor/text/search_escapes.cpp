#include "editor/text/search_escapes.h"

#include <charconv>
#include <string_view>

namespace quorvan {

namespace {

constexpr int kControlCodes = 32;
constexpr std::size_t kCodeDigits = 3;

void ExpandControlLetters(std::string& text)
{
    for (std::size_t at; (at = text.find('^')) != text.npos;) {
        text.erase(at, 1);
        if (at < text.size())
            text[at] = static_cast<char>(static_cast<unsigned char>(text[at]) % kControlCodes);
    }
}

void ExpandDecimalCodes(std::string& text)
{
    for (std::size_t at; (at = text.find('#')) != text.npos;) {
        const std::string_view digits = std::string_view(text).substr(at + 1, kCodeDigits);
        unsigned code = 0;
        if (digits.size() < kCodeDigits || std::from_chars(digits.begin(), digits.end(), code).ptr != digits.end())
            return;
        text.replace(at, 1 + kCodeDigits, 1, static_cast<char>(code));
    }
}

} // namespace

std::string ExpandSearchEscapes(std::string text)
{
    ExpandControlLetters(text);
    ExpandDecimalCodes(text);
    return text;
}

} // namespace quorvan
