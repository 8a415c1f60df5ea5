#include "editor/text/text_pieces.h"

#include <algorithm>

namespace quorvan {
namespace {

// The one control character that code page 850 texts use as a letter.
constexpr char kSectionSign = '\x15';

bool TakeLineEnd(std::string_view& buffer)
{
    if (buffer.starts_with("\r\n") || buffer.starts_with("\n\r"))
        buffer.remove_prefix(2);
    else if (buffer.starts_with('\r') || buffer.starts_with('\n'))
        buffer.remove_prefix(1);
    else
        return false;
    return true;
}

char Printable(char ch)
{
    return static_cast<unsigned char>(ch) < ' ' && ch != kSectionSign ? ' ' : ch;
}

} // namespace

TTextPiece TakeRawPiece(std::string_view& buffer)
{
    std::string text(buffer.substr(0, buffer.find_first_of("\r\n")));
    buffer.remove_prefix(text.size());
    return {std::move(text), TakeLineEnd(buffer)};
}

TTextPiece TakeTextPiece(std::string_view& buffer, int tabSize, std::size_t maxLength)
{
    std::string text;
    while (!buffer.empty()) {
        if (TakeLineEnd(buffer) || text.size() == maxLength)
            return {std::move(text), true};
        const char ch = buffer.front();
        buffer.remove_prefix(1);
        const std::size_t width = ch == '\t' ? tabSize - text.size() % tabSize : 1;
        if (text.size() + width > maxLength)
            return {std::move(text), true};
        text.append(width, Printable(ch));
    }
    return {std::move(text), false};
}

} // namespace quorvan
