#include "platform/system/full_text.h"

#include "platform/system/text.h"

#include <algorithm>

namespace quorvan::sys {
namespace {

std::uint32_t End(const StandIn& standIn)
{
    return standIn.offset + standIn.length;
}

bool Fits(std::string_view text, const StandIn& standIn)
{
    return End(standIn) <= text.size() && FromUtf8(standIn.real) == text.substr(standIn.offset, standIn.length);
}

// A stand-in of no width that no longer comes first joins the character in front of it.
void JoinNoWidth(FullText& full)
{
    auto& standIns = full.standIns;
    for (std::size_t i = 0; i < standIns.size(); ++i) {
        StandIn& standIn = standIns[i];
        if (standIn.length > 0 || standIn.offset == 0)
            continue;
        if (i > 0 && End(standIns[i - 1]) == standIn.offset) {
            standIns[i - 1].real += standIn.real;
            standIns.erase(standIns.begin() + static_cast<std::ptrdiff_t>(i--));
        } else {
            standIn.real.insert(0, ToUtf8(std::string_view(full.text).substr(--standIn.offset, 1)));
            standIn.length = 1;
        }
    }
}

} // namespace

FullText FullText::Substr(std::size_t pos, std::size_t count) const
{
    pos = std::min(pos, text.size());
    count = std::min(count, text.size() - pos);
    FullText part(text.substr(pos, count));
    // They are in order, so only those from `pos` on need a look.
    auto standIn = std::ranges::lower_bound(standIns, pos, {}, &StandIn::offset);
    for (; standIn != standIns.end() && standIn->offset <= pos + count; ++standIn) {
        const bool before = standIn->length == 0 && standIn->offset == 0 && pos == 0;
        if (before || (standIn->length > 0 && End(*standIn) <= pos + count))
            part.standIns.push_back(
                {static_cast<std::uint32_t>(standIn->offset - pos), standIn->length, standIn->real});
    }
    return part;
}

FullText& FullText::Insert(std::size_t pos, const FullText& more)
{
    pos = std::min(pos, text.size());
    const auto width = static_cast<std::uint32_t>(more.text.size());
    std::vector<StandIn> joined;
    joined.reserve(standIns.size() + more.standIns.size());
    const auto behind =
        std::ranges::find_if(standIns, [pos](const StandIn& s) { return s.offset >= pos && s.length > 0; });
    for (auto standIn = standIns.begin(); standIn != behind; ++standIn) {
        if (End(*standIn) <= pos)
            joined.push_back(std::move(*standIn));
    }
    for (const StandIn& standIn : more.standIns)
        joined.push_back({static_cast<std::uint32_t>(standIn.offset + pos), standIn.length, standIn.real});
    for (auto standIn = behind; standIn != standIns.end(); ++standIn) {
        joined.push_back(std::move(*standIn));
        joined.back().offset += width;
    }
    standIns = std::move(joined);
    text.insert(pos, more.text);
    JoinNoWidth(*this);
    return *this;
}

FullText& FullText::Append(const FullText& more)
{
    const bool joins = !more.standIns.empty() && more.standIns.front().length == 0;
    if (joins)
        return Insert(text.size(), more);
    const auto width = static_cast<std::uint32_t>(text.size());
    for (const StandIn& standIn : more.standIns)
        standIns.push_back({standIn.offset + width, standIn.length, standIn.real});
    text += more.text;
    return *this;
}

FullText& FullText::Erase(std::size_t pos, std::size_t count)
{
    pos = std::min(pos, text.size());
    count = std::min(count, text.size() - pos);
    if (count == 0)
        return *this;
    std::erase_if(standIns,
                  [&](const StandIn& s) { return s.length > 0 && s.offset < pos + count && End(s) > pos; });
    for (StandIn& standIn : standIns) {
        if (standIn.offset >= pos + count)
            standIn.offset -= static_cast<std::uint32_t>(count);
    }
    text.erase(pos, count);
    return *this;
}

FullText& FullText::Replace(std::size_t pos, std::size_t count, const FullText& with)
{
    return Erase(pos, count).Insert(pos, with);
}

FullText& FullText::Resize(std::size_t size, char fill)
{
    if (size < text.size())
        return Erase(size);
    text.resize(size, fill);
    return *this;
}

std::vector<StandIn> CarryStandIns(const FullText& old, std::string_view text)
{
    const std::string_view was = old.text;
    const std::size_t shorter = std::min(was.size(), text.size());
    std::size_t front = 0;
    while (front < shorter && was[front] == text[front])
        ++front;
    std::size_t back = 0;
    while (back < shorter - front && was[was.size() - 1 - back] == text[text.size() - 1 - back])
        ++back;
    const bool sameLength = was.size() == text.size();

    std::vector<StandIn> kept;
    for (const StandIn& standIn : old.standIns) {
        if (End(standIn) <= front || (standIn.length == 0 && !text.empty())) {
            kept.push_back(standIn);
        } else if (standIn.offset >= was.size() - back) {
            kept.push_back(standIn);
            kept.back().offset = static_cast<std::uint32_t>(standIn.offset + text.size() - was.size());
        } else if (sameLength && Fits(text, standIn)) {
            kept.push_back(standIn);
        }
    }
    return kept;
}

std::vector<StandIn> FittingStandIns(std::string_view text, std::vector<StandIn> standIns)
{
    std::uint32_t reached = 0;
    std::erase_if(standIns, [&](const StandIn& standIn) {
        const bool fits = standIn.offset >= reached && Fits(text, standIn);
        if (fits)
            reached = End(standIn);
        return !fits;
    });
    return standIns;
}

} // namespace quorvan::sys
