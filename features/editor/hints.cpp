// The label at the cursor that tells how many names match the word that is being typed.
#include "features/qvanfeat.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"
#include "platform/toolkit/widgets.h"

namespace quorvan {
namespace {

constexpr TColor kNoMatchColor = 0xFF0000;
constexpr TColor kOneMatchColor = 0x90EE90;
constexpr TColor kManyMatchesColor = 0xFFFF00;
constexpr double kPaleShareOfBackground = 0.3;

// So one letter alone gets no hint, however few commands begin with it.
constexpr std::size_t kShortestHintedCommand = 2;

// In pixels, around the caption
constexpr int kExtraWidth = 6;
constexpr int kExtraHeight = 3;

bool IsDrive(std::string_view word)
{
    // Only the bare "c:" counts; "c:\" has three characters and is treated like other text.
    return word.size() == 2 && sys::StartsWithDrive(word);
}

// Arguments that begin otherwise are seldom names of files.
bool DeservesHint(std::string_view arguments)
{
    if (arguments.empty() || IsDrive(arguments))
        return false;
    const char first = arguments.front();
    // So "-l", "/s", ".." and "2" are passed over, while "*.c" and "\os2" go on to be counted.
    return sys::IsLetter(first) || !sys::IsAscii(first) || first == '\\' || first == '*' || first == '?';
}

} // namespace

void TQvanFeatureEditor::ShowHint(char typed)
{
    const TCompletion completion(ReadCurrentCommand(), Directories());
    if (completion.IsCommandWord())
        ShowCommandHint(completion);
    else
        ShowArgumentHint(completion, typed);
}

void TQvanFeatureEditor::ShowCommandHint(const TCompletion& completion)
{
    const std::string& word = completion.Word();
    // The switch tested here is for command words only. ShowRedHint tests the general red one as
    // well, so both must be on.
    if (word.size() < kShortestHintedCommand || !GetFlyOverCommandRed())
        return;
    // A drive is no command name, so "x:" is judged by whether the drive can be reached. A command
    // word that matches gets no label at all.
    if (IsDrive(word) ? !DriveAccessible(word[0]) : !completion.AnyCommandMatches())
        ShowRedHint();
}

void TQvanFeatureEditor::ShowArgumentHint(const TCompletion& completion, char typed)
{
    // These tests come first so that CountArguments is not run when all three colors are switched
    // off.
    const bool wanted = GetFlyOverGreen() || GetFlyOverYellow() || GetFlyOverRed();
    if (!wanted || !DeservesHint(completion.Arguments()) ||
        completion.IsSpecialSyntaxCommand(GetSpecialSyntaxCommands()))
        return;

    LogWriteln(std::string("CharEvent ") + typed + " findfirst " + completion.ExpandPartialPath());
    const TMatchCount matches = completion.CountArguments();
    if (matches.count == 0) {
        LogWriteln("no occurence found");
        ShowRedHint();
    } else if (matches.count == 1) {
        LogWriteln("one occurence found");
        if (GetFlyOverGreen())
            PlaceHint(">| " + matches.item, kOneMatchColor);
    } else {
        const std::string count = std::to_string(matches.count);
        LogWriteln(count + " occurences found");
        if (GetFlyOverYellow())
            PlaceHint(count, kManyMatchesColor);
    }
}

void TQvanFeatureEditor::ShowRedHint()
{
    if (GetFlyOverRed())
        PlaceHint("X", kNoMatchColor);
}

// Beside the list is on the other side of the cursor's row.
void TQvanFeatureEditor::PlaceHint(std::string_view caption, TColor color, bool besideList)
{
    // The color alone tells HintIsConclusive what the label says: yellow stands for a count, so no
    // other kind of hint may use it.
    FHintCounts = color == kManyMatchesColor;
    FHintLabel->SetColor(GetPaleHints() ? BlendColor(color, GetColor(ciBack), kPaleShareOfBackground) : color);
    FHintLabel->SetCaption(caption);

    const TFont& font = FHintLabel->Font();
    const int height = font.Height() + kExtraHeight;
    const TRect cell = CursorCellRect();
    // Vertical positions grow upwards here. With a window height of 400, a cell top of 380 and a
    // label height of 17, 400 - 5 - 380 leaves 15 pixels, so the label goes below the row.
    const bool fitsAbove = besideList ? !FListAbove : Height() - kAidMargin - cell.top >= height;
    const int bottom = fitsAbove ? cell.top + kAidGap : cell.bottom - height - kAidGap;
    ShowAid(*FHintLabel, bottom, font.TextWidth(caption) + kExtraWidth, height);
}

bool TQvanFeatureEditor::HintIsConclusive() const
{
    // FHintCounts keeps its last value while the label is hidden, so it means something only
    // together with Visible().
    return FHintLabel->Visible() && !FHintCounts;
}

} // namespace quorvan
