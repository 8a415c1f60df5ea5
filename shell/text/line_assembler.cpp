#include "shell/text/line_assembler.h"

#include <algorithm>

namespace quorvan {
namespace {

constexpr int kWidestWrapColumn = 250;
constexpr std::size_t kTabWidth = 8;

constexpr bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < ' ';
}

} // namespace

TLineAssembler::TLineAssembler(bool standardError)
    : FStreamColours(StreamColours(standardError)), FLines(standardError)
{}

void TLineAssembler::Feed(std::string_view bytes, int column, int wrapColumn)
{
    FWrapColumn = std::clamp(wrapColumn, 1, kWidestWrapColumn);
    FColumn = std::clamp(column, 0, FWrapColumn);
    while (!bytes.empty()) {
        const char c = bytes.front();
        if (FAfterCarriageReturn && c != '\n' && c != '\r')
            HandOver(FText.size(), lkCarriageReturn);
        FAfterCarriageReturn = false;

        if (FSequence.Open()) {
            bytes.remove_prefix(TakeSequence(bytes));
        } else if (IsControl(c)) {
            TakeControl(c);
            bytes.remove_prefix(1);
        } else {
            bytes.remove_prefix(TakeText(bytes));
        }
    }
}

// Takes no more than the first character beyond the wrap column, which decides where the line breaks.
std::size_t TLineAssembler::TakeText(std::string_view bytes)
{
    bytes = bytes.substr(0, Room() - std::min(Room(), FText.size()) + 1);
    const auto length = static_cast<std::size_t>(std::ranges::find_if(bytes, IsControl) - bytes.begin());
    FText.append(bytes.data(), length);
    Wrap();
    return length;
}

std::size_t TLineAssembler::TakeSequence(std::string_view bytes)
{
    std::size_t taken = 0;
    for (; taken < bytes.size() && FSequence.Open(); ++taken) {
        const TControlSequence::Step step = FSequence.Take(bytes[taken]);
        if (step == TControlSequence::Step::Rejected)
            break;
        if (step == TControlSequence::Step::Colours)
            SetColours(ApplySgr(FRuns.empty() ? FStreamColours : FRuns.back().colours, FSequence.Parameters(),
                                FStreamColours));
    }
    return taken;
}

void TLineAssembler::TakeControl(char c)
{
    switch (c) {
    case '\n': HandOver(FText.size(), lkComplete); break;
    case '\r': FAfterCarriageReturn = true; break;
    case '\b': HandOver(FText.size(), lkBackspace); break;
    case '\t': TakeTab(); break;
    case kEscape: FSequence.Begin(); break;
    default: FText += c; Wrap();
    }
}

void TLineAssembler::TakeTab()
{
    FText.append(kTabWidth - (FColumn + FText.size()) % kTabWidth, ' ');
    Wrap();
}

std::size_t TLineAssembler::Room() const
{
    return static_cast<std::size_t>(std::max(FWrapColumn - FColumn, 0));
}

void TLineAssembler::Wrap()
{
    while (FText.size() > Room()) {
        const std::size_t blank = FText.rfind(' ', kMaxLineLength - FColumn - 1);
        if (blank == std::string::npos)
            HandOver(Room(), lkHardCut);
        else
            HandOver(blank + 1, lkWordWrapped);
    }
    FReceived = true;
}

void TLineAssembler::SetColours(TOutputColours colours)
{
    if (!FRuns.empty() && FRuns.back().offset == FText.size())
        FRuns.pop_back();
    if (colours != (FRuns.empty() ? FStreamColours : FRuns.back().colours))
        FRuns.push_back({static_cast<std::uint16_t>(FText.size()), colours});
}

// Colours end with the line that the program wrote, not where the window's width or a pause has cut it.
void TLineAssembler::HandOver(std::size_t length, TLineKind kind)
{
    const auto rest = std::ranges::lower_bound(FRuns, length, {}, &TColourRun::offset);
    FLines.Push(std::string_view(FText).substr(0, length), {FRuns.begin(), rest}, kind);
    FText.erase(0, length);
    FColumn = ColumnAfter(kind, FColumn, static_cast<int>(length));
    FReceived = false;

    if (kind == lkComplete || kind == lkCarriageReturn) {
        FRuns.clear();
        return;
    }
    const auto later = std::ranges::upper_bound(FRuns, length, {}, &TColourRun::offset);
    if (later != FRuns.begin())
        FRuns.erase(FRuns.begin(), later - 1);
    for (TColourRun& run : FRuns)
        run.offset = static_cast<std::uint16_t>(run.offset - std::min<std::size_t>(run.offset, length));
}

} // namespace quorvan
