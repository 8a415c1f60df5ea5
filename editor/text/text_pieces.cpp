#include "editor/text/text_pieces.h"

#include <algorithm>
#include <vector>

namespace quorvan {
namespace {

// The one control character that code page 850 texts use as a letter.
constexpr char kSectionSign = '\x15';

bool TakeLineEnd(std::string_view& buffer)
{
    // Pairs are tried first, so that CR LF counts as one line end and not as two with an empty
    // line between them.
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

namespace {

// `took(from, to)` hears of each character that the piece takes, by its place in the buffer and in the piece.
template <typename Took>
TTextPiece TakeTextPieceWith(std::string_view& buffer, int tabSize, std::size_t maxLength, Took took)
{
    std::string text;
    for (std::size_t from = 0; !buffer.empty(); ++from) {
        // The line end is tried before the length. Otherwise a line of exactly maxLength
        // characters would leave its line end behind as an extra empty piece. With a maxLength of
        // 0, nothing but a line end would ever be taken.
        if (TakeLineEnd(buffer) || text.size() == maxLength)
            return {std::move(text), true};
        const char ch = buffer.front();
        buffer.remove_prefix(1);
        // A tab reaches to the next multiple of tabSize: after 3 characters with a tabSize of 8 it
        // is 5 wide. tabSize must not be 0.
        const std::size_t width = ch == '\t' ? tabSize - text.size() % tabSize : 1;
        // Only a tab can be too wide here. It is already off the buffer, so the next piece begins
        // behind it.
        if (text.size() + width > maxLength)
            return {std::move(text), true};
        took(from, text.size());
        text.append(width, Printable(ch));
    }
    return {std::move(text), false};
}

} // namespace

TTextPiece TakeTextPiece(std::string_view& buffer, int tabSize, std::size_t maxLength)
{
    return TakeTextPieceWith(buffer, tabSize, maxLength, [](std::size_t, std::size_t) {});
}

TFullPiece TakeRawPiece(const sys::FullText& buffer, std::size_t& pos)
{
    std::string_view rest = std::string_view(buffer.text).substr(pos);
    const std::size_t length = std::min(rest.find_first_of("\r\n"), rest.size());
    TFullPiece piece{buffer.Substr(pos, length), false};
    rest.remove_prefix(length);
    piece.endsLine = TakeLineEnd(rest);
    pos = buffer.text.size() - rest.size();
    return piece;
}

TFullPiece TakeTextPiece(const sys::FullText& buffer, std::size_t& pos, int tabSize, std::size_t maxLength)
{
    std::string_view rest = std::string_view(buffer.text).substr(pos);
    const std::size_t start = pos;
    auto standIn = std::ranges::lower_bound(buffer.standIns, start, {}, &sys::StandIn::offset);
    std::vector<sys::StandIn> kept;
    TTextPiece piece = TakeTextPieceWith(rest, tabSize, maxLength, [&](std::size_t from, std::size_t to) {
        for (; standIn != buffer.standIns.end() && standIn->offset <= start + from; ++standIn) {
            if (standIn->offset == start + from)
                kept.push_back({static_cast<std::uint32_t>(to), standIn->length, standIn->real});
        }
    });
    pos = buffer.text.size() - rest.size();
    std::vector<sys::StandIn> fitting = sys::FittingStandIns(piece.text, std::move(kept));
    return {sys::FullText(std::move(piece.text), std::move(fitting)), piece.endsLine};
}

} // namespace quorvan
