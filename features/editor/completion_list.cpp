// Completing the command line, at once or from the list of candidates.
#include "features/qvanfeat.h"
#include "platform/system/text.h"
#include "platform/toolkit/widgets.h"

#include <algorithm>

namespace quorvan {
namespace {

// In pixels
constexpr int kWidthPerCharacter = 10;
constexpr int kExtraWidth = 20;
constexpr int kExtraHeight = 5;
constexpr int kWidestList = 500;

} // namespace

void TQvanFeatureEditor::InsertTab()
{
    ShowCompletionList({.showList = true, .complete = true, .completeCommand = true});
}

void TQvanFeatureEditor::NewLine()
{
    const bool wasVisible = FCompletionList->Visible();
    HideAids();
    if (GetEnterExpands())
        ShowCompletionList({.complete = true, .completeCommand = wasVisible});
    cmEnter();
}

void TQvanFeatureEditor::ShowCompletionList(TCompletionRequest request)
{
    if (!CursorOnCommandLine())
        return;
    const sys::FullText typed = ReadFullCommand();
    const TCompletion completion(typed.text, Directories());
    const bool isCommand = completion.IsCommandWord();
    if (isCommand && !request.complete)
        return;
    if (!isCommand) {
        const std::string pattern = completion.ExpandPartialPath();
        if (pattern.empty() || completion.IsSpecialSyntaxCommand(GetSpecialSyntaxCommands()))
            return;
        LogWriteln("KXListBox parameter search " + pattern);
    }

    FCandidates = completion.Candidates();
    std::erase_if(FCandidates, [&](const TCandidate& candidate) { return !completion.GoesOn(candidate, typed); });
    FListedLine = ReadCurrentCommand();
    FCompletionList->Clear();
    FListWidth = 0;
    for (const TCandidate& candidate : FCandidates) {
        AddListItem(candidate.item);
        LogWriteln((isCommand ? "KXListBox command add " : "KXListBox parameter add ") + candidate.item);
    }

    if (FCandidates.size() == 1 && (isCommand ? request.completeCommand : request.complete)) {
        CompleteCommandAtCursorPos(FCandidates.front());
    } else if (FCandidates.size() > 1 && request.showList) {
        ShowListAtCursor();
        for (std::size_t candidate = 0; candidate < FCandidates.size(); ++candidate) {
            if (LooksLikeAnother(candidate)) {
                SayNamesLookAlike();
                break;
            }
        }
    }
}

// Two entries that show the same can be told apart neither here nor by the command processor.
bool TQvanFeatureEditor::LooksLikeAnother(std::size_t candidate) const
{
    const std::string& item = FCandidates[candidate].item;
    return std::ranges::count(FCandidates, item, &TCandidate::item) > 1;
}

void TQvanFeatureEditor::SayNamesLookAlike()
{
    constexpr TColor kWarningColor = 0xFF0000;
    PlaceHint(Choose("Namen mit ■ sehen gleich aus und sind nicht zu unterscheiden"_850,
                     "Names with ■ look alike and cannot be told apart"_850),
              kWarningColor, true);
}

void TQvanFeatureEditor::AddListItem(std::string_view item)
{
    FListWidth = std::max(FListWidth, kWidthPerCharacter * static_cast<int>(item.size()));
    FCompletionList->Add(item);
}

void TQvanFeatureEditor::CompleteCommandAtCursorPos(const TCandidate& candidate)
{
    JumpToPrompt();
    LogWriteln("CompleteCommandAtCursorPos: " + candidate.item);
    const sys::FullText typed = ReadFullCommand();
    const std::string& line = typed.text;
    const TCompletion completion(line, Directories());
    if (completion.IsCommandWord()) {
        LogWriteln("IsCommand");
    } else {
        LogWriteln("FullSt: " + line);
        LogWriteln("FullSt after delete: " + completion.TextBeforeWord());
    }
    ReplaceCurrentCommand(completion.CompletedLine(candidate, typed));
}

void TQvanFeatureEditor::ShowListAtCursor()
{
    const TRect cell = CursorCellRect();
    const int needed = FCompletionList->Count() * FCompletionList->ItemHeight() + kExtraHeight;
    const int below = cell.bottom - kAidMargin;
    const int above = Height() - kAidMargin - cell.top;
    FListAbove = needed > below && (needed <= above || cell.bottom < Height() / 2);

    const int height = std::min(needed, FListAbove ? above : below);
    const int bottom = FListAbove ? cell.top + kAidGap : cell.bottom - height - kAidGap;
    ShowAid(*FCompletionList, bottom, std::min(FListWidth + kExtraWidth, kWidestList), height);
}

// The arrow key that points at the list leads into it.
bool TQvanFeatureEditor::EnterList(TKeyCode keyCode)
{
    const bool waiting = FCompletionList->Visible() && FCompletionList->ItemIndex() == kNoItem;
    if (!waiting || keyCode != (FListAbove ? vkUp : vkDown))
        return false;
    FCompletionList->SetItemIndex(FListAbove ? FCompletionList->Count() - 1 : 0);
    FCompletionList->FOCUS();
    return true;
}

void TQvanFeatureEditor::ListItemChosen()
{
    const int index = FCompletionList->ItemIndex();
    if (index == kNoItem)
        return;
    HideAids();
    // A drop, a menu command or another view may have changed the line meanwhile.
    if (LooksLikeAnother(index))
        SayNamesLookAlike();
    else if (ReadCurrentCommand() == FListedLine)
        CompleteCommandAtCursorPos(FCandidates[index]);
    FOCUS();
}

void TQvanFeatureEditor::ListBoxKey(TKeyCode& keyCode)
{
    if (keyCode == vkEsc)
        HideList();
    else if (keyCode == vkTab)
        ListItemChosen();
    else
        return;
    keyCode = 0;
}

void TQvanFeatureEditor::HideList()
{
    if (!FCompletionList->Visible())
        return;
    if (FCompletionList->Focused())
        FOCUS();
    FCompletionList->Hide();
    FCompletionList->SetItemIndex(kNoItem);
}

} // namespace quorvan
