#include "editor/text/letter_case.h"

#include "platform/system/text.h"

namespace quorvan {
namespace {

constexpr unsigned char kFirstAnsiCapital = 0xC0;
constexpr unsigned char kLastAnsiCapital = 0xDD;
constexpr int kCaseDistance = 'a' - 'A';

// In code page 850 the editor does not count these as letters.
constexpr std::string_view kEthAndThorn = "ÐðÞþ"_850;

bool IsAccentedAnsiCapital(int code)
{
    return code >= kFirstAnsiCapital && code <= kLastAnsiCapital;
}

} // namespace

char UpperCaseChar(char ch, bool ansi)
{
    if (sys::IsAscii(ch))
        return sys::UpperCase(ch);
    if (!ansi)
        return kEthAndThorn.find(ch) == std::string_view::npos ? sys::UpperCase850(ch) : ch;
    const int capital = static_cast<unsigned char>(ch) - kCaseDistance;
    return IsAccentedAnsiCapital(capital) ? static_cast<char>(capital) : ch;
}

char LowerCaseChar(char ch, bool ansi)
{
    if (sys::IsAscii(ch))
        return sys::LowerCase(ch);
    if (!ansi)
        return kEthAndThorn.find(ch) == std::string_view::npos ? sys::LowerCase850(ch) : ch;
    const int code = static_cast<unsigned char>(ch);
    return IsAccentedAnsiCapital(code) ? static_cast<char>(code + kCaseDistance) : ch;
}

} // namespace quorvan
