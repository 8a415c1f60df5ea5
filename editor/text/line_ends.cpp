#include "editor/text/line_ends.h"

#include <algorithm>

namespace quorvan {

namespace {

constexpr std::size_t kTextSampleSize = 300;

bool IsCrLfAt(std::string_view text, std::size_t at)
{
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
}

bool IsLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

TLineEndStyle DetectLineEndStyle(std::string_view text)
{
    const bool hasCr = text.find('\r') != text.npos;
    const bool hasLf = text.find('\n') != text.npos;
    if (hasCr == hasLf)
        return TLineEndStyle::CrLf;
    return hasCr ? TLineEndStyle::Cr : TLineEndStyle::Lf;
}

std::string LineEndsFromFile(std::string_view text, TLineEndStyle style)
{
    std::string result;
    result.reserve(text.size() + std::ranges::count(text, style == TLineEndStyle::Cr ? '\r' : '\n'));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            result += "\r\n";
            if (IsCrLfAt(text, i))
                ++i;
        } else if (style == TLineEndStyle::CrLf || c == '\t' || static_cast<unsigned char>(c) >= ' ') {
            result += c;
        }
    }
    return result;
}

std::string LineEndsToFile(std::string text, TLineEndStyle style)
{
    if (style == TLineEndStyle::CrLf)
        return text;

    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsCrLfAt(text, i))
            text[++i] = style == TLineEndStyle::Cr ? '\r' : '\n';
        text[length++] = text[i];
    }
    text.resize(length);
    return text;
}

bool LooksLikeText(std::string_view contents)
{
    if (contents.size() <= kTextSampleSize)
        return true;
    const std::size_t letters = std::ranges::count_if(contents.substr(0, kTextSampleSize), IsLetterOrDigit);
    return letters > kTextSampleSize / 2 && !contents.starts_with("%PDF-");
}

} // namespace quorvan
