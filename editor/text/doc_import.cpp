#include "editor/text/doc_import.h"

#include <algorithm>
#include <cstdint>

namespace quorvan {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kSignature = "\xD0\xCF";
constexpr std::size_t kLargestPlainFile = 0xA10;

// The document header holds the two ends of the text, counted from its own start.
constexpr std::int64_t kHeaderOffset = 512;
constexpr std::size_t kTextBeginField = 536;
constexpr std::size_t kTextEndField = 540;
constexpr std::int64_t kShortestStatedText = 3;

// Where the text may begin when the header does not tell.
constexpr std::size_t kHighestTextStart = 0x1600;
constexpr std::size_t kLowestTextStart = 0x700;
constexpr std::size_t kTextStartStep = 0x100;
constexpr std::size_t kPaddingDistance = 10;

constexpr char kLineBreak = '\v';
constexpr char kColumnBreak = '\x0E';
constexpr char kFieldBegin = '\x13';
constexpr char kFieldEnd = '\x15';
constexpr char kNonBreakingHyphen = '\x1E';
constexpr char kNonBreakingSpace = '\xA0';

std::int64_t ReadLittleEndian32(std::string_view contents, std::size_t offset)
{
    std::int64_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(contents[offset + i]);
    return value;
}

bool FollowsPadding(std::string_view contents, std::size_t start)
{
    return start < contents.size() && contents[start] != '\0' &&
           contents.substr(start - kPaddingDistance).starts_with("\0\0"sv);
}

std::string_view SearchTextRange(std::string_view contents)
{
    std::size_t start = kHighestTextStart;
    while (start > kLowestTextStart && !FollowsPadding(contents, start))
        start -= kTextStartStep;

    const std::string_view rest = contents.substr(start);
    const std::size_t padding = rest.find("\0\0"sv);
    if (padding == rest.npos)
        return rest;
    // The byte before the padding is the document's closing mark.
    return rest.substr(0, padding > 0 ? padding - 1 : 0);
}

std::string_view TextRange(std::string_view contents)
{
    const std::int64_t begin = ReadLittleEndian32(contents, kTextBeginField);
    const std::int64_t count = ReadLittleEndian32(contents, kTextEndField) - begin + 1;
    if (count < kShortestStatedText)
        return SearchTextRange(contents);
    return contents.substr(std::min(kHeaderOffset + begin, std::ssize(contents)), count);
}

} // namespace

bool IsMsDocFile(std::string_view contents)
{
    return contents.size() > kLargestPlainFile && contents.starts_with(kSignature);
}

std::string ImportMsDoc(std::string_view contents)
{
    std::string text;
    if (!IsMsDocFile(contents))
        return text;

    bool inField = false;
    for (const char c : TextRange(contents)) {
        if (c == '\r' || c == kLineBreak || c == kColumnBreak)
            text += "\r\n";
        else if (c == kFieldBegin || c == kFieldEnd)
            inField = c == kFieldBegin;
        else if (inField)
            continue;
        else if (c == kNonBreakingHyphen)
            text += '-';
        else if (c == kNonBreakingSpace)
            text += ' ';
        else if (c == '\t' || static_cast<unsigned char>(c) >= ' ')
            text += c;
    }
    return text;
}

} // namespace quorvan
