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

// A CR as the very last byte may be what is left of a CR LF, so it tells nothing of the file's style.
TLineEndStyle DetectLineEndStyle(std::string_view text)
{
    std::size_t pairs = 0;
    std::size_t loneLfs = 0;
    std::size_t loneCrs = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && i > 0 && text[i - 1] == '\r')
            ++pairs;
        else if (text[i] == '\n')
            ++loneLfs;
        else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] != '\n')
            ++loneCrs;
    }
    if (loneCrs > 0 && pairs == 0 && loneLfs == 0)
        return TLineEndStyle::Cr;
    if (loneLfs > 0 && pairs == 0 && loneCrs == 0)
        return TLineEndStyle::Lf;
    return TLineEndStyle::CrLf;
}

std::string LineEndsFromFile(std::string_view text, TLineEndStyle style)
{
    const char lineEnd = style == TLineEndStyle::Cr ? '\r' : '\n';
    std::string result;
    result.reserve(text.size() + std::ranges::count(text, lineEnd));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (style == TLineEndStyle::CrLf && (c == '\r' || c == '\n')) {
            result += "\r\n";
            if (IsCrLfAt(text, i))
                ++i;
        } else if (c == lineEnd) {
            result += "\r\n";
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
