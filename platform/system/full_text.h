// Text in code page 850 that keeps the characters it could not hold. Such a character shows as a stand-in, its
// look-alike or ■, and its real bytes lie beside it, so that whatever leaves Quorvan takes what came in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::sys {

// A stand-in always fits its text: FromUtf8(real) is what the text holds from `offset` on, for `length`
// characters. A look-alike of no width joins the character before it, so `length` is 0 only for what comes before
// every character of the text.
struct StandIn {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::string real; // UTF-8, or bytes that begin no character

    bool operator==(const StandIn&) const = default;
};

// The stand-ins are in order, and none overlaps another.
struct FullText {
    std::string text;
    std::vector<StandIn> standIns;

    FullText() = default;
    explicit FullText(std::string plain) : text(std::move(plain)) {}
    explicit FullText(std::string_view plain) : text(plain) {}
    explicit FullText(const char* plain) : text(plain) {}
    FullText(std::string plain, std::vector<StandIn> kept) : text(std::move(plain)), standIns(std::move(kept)) {}

    bool IsPlain() const { return standIns.empty(); }
    std::size_t Size() const { return text.size(); }
    bool Empty() const { return text.empty() && standIns.empty(); }

    // A stand-in that is cut loses its real character, and its part stays as the text shows it.
    FullText Substr(std::size_t pos, std::size_t count = std::string::npos) const;
    FullText& Append(const FullText& more);
    FullText& Insert(std::size_t pos, const FullText& more);
    FullText& Erase(std::size_t pos, std::size_t count = std::string::npos);
    FullText& Replace(std::size_t pos, std::size_t count, const FullText& with);
    FullText& Resize(std::size_t size, char fill = ' ');

    bool operator==(const FullText&) const = default;
    // Equal to a text that holds no stand-in.
    bool operator==(std::string_view plain) const { return IsPlain() && text == plain; }
};

inline FullText operator+(FullText front, const FullText& back)
{
    front.Append(back);
    return front;
}

// Valid UTF-8 is decoded; any other byte passes as its character of code page 850, with itself as real.
FullText FromUtf8Full(std::string_view bytes);
// The real characters, and the bytes that began no character as they came: for files, pipes and programs.
std::string ToUtf8(const FullText& text);
// The same, with a byte that began no character given as the character that shows: for the desktop, which takes
// valid UTF-8 alone.
std::string ToValidUtf8(const FullText& text);

// What `text` keeps of the stand-ins of `old` after one change, when nobody has said which: those in front of the
// change and those behind it, and, when the length stays, those whose text stays. Each still fits.
std::vector<StandIn> CarryStandIns(const FullText& old, std::string_view text);
// Those that fit `text`, in order; the others go.
std::vector<StandIn> FittingStandIns(std::string_view text, std::vector<StandIn> standIns);
// Whether FromUtf8(real) is what the text holds where the stand-in lies.
bool StandInFits(std::string_view text, const StandIn& standIn);

// The text with every stand-in shown as the unknown character, which nothing reads as an operator or a quote.
std::string MaskStandIns(const FullText& text);
// The stand-ins of `original` in `rewritten`, which was made of MaskStandIns(original) by adding, removing and
// moving text. A stand-in whose characters all stay together keeps its place there; any other is lost, and its
// characters stay unknown.
FullText CarryStandInsThrough(const FullText& original, std::string_view masked, std::string_view rewritten);
// The character that a stand-in's real bytes hold, when they hold exactly one.
std::optional<char32_t> OnlyCharacter(std::string_view real);
// Whether a terminal gives the character one cell of its own: not the wide and full-width characters of East Asia
// or emoji, which take two, nor a mark that combines with the character in front of it.
bool FillsOneCell(char32_t code);

// `rewrite` applied to the text with its stand-ins masked, which keeps those that stay together: for quoting and
// the like, to which a look-alike quote must be no quote.
template <class Rewrite>
FullText RewriteMasked(const FullText& text, Rewrite rewrite)
{
    if (text.IsPlain())
        return FullText(rewrite(std::string_view(text.text)));
    const std::string masked = MaskStandIns(text);
    return CarryStandInsThrough(text, masked, rewrite(std::string_view(masked)));
}

// FromUtf8Full for a stream, whose reads may end in the middle of a sequence. A look-alike of no width that begins
// a read stands first, with length 0, and joins the character before it when the text is appended.
class FullUtf8Decoder {
public:
    void Decode(std::string_view bytes, FullText& text);
    void Flush(FullText& text);
    bool HasPending() const { return !FPending.empty(); }

private:
    std::string FPending;
};

} // namespace quorvan::sys
