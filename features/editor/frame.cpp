// Setting up a view, and the events that concern both the completion list and the hint.
#include "features/command_index.h"
#include "features/qvanfeat.h"
#include "platform/toolkit/widgets.h"

#include <limits>

namespace quorvan {
namespace {

constexpr TColor kListColor = 0xADD8E6;
constexpr int kAidPointSize = 8;
constexpr int kLeastAidLeft = 10;
constexpr TTicks kBeforeFirstKey = std::numeric_limits<std::int32_t>::max();

template <class Control>
Control* CreateAid(TControl* parent)
{
    auto* aid = Create<Control>(parent);
    aid->Hide();
    parent->InsertControl(aid);
    aid->SetFont(TFont::WithPointSize("Helv", kAidPointSize));
    aid->SetZOrder(zoTop);
    return aid;
}

bool SendsCommand(TKeyCode keyCode)
{
    return keyCode == vkReturn || keyCode == vkEnter || keyCode == Ctrl(vkEnter);
}

} // namespace

void TQvanFeatureEditor::AttachToDocument(TEditor* owner)
{
    TQvanEditor::AttachToDocument(owner);
    FShared = static_cast<TQvanFeatureEditor*>(DocOwner())->FShared;

    FCompletionList = CreateAid<TListBox>(Parent());
    FCompletionList->SetColor(kListColor);
    FCompletionList->OnClick = FCompletionList->OnItemSelect = [this](TControl*) { ListItemChosen(); };
    FCompletionList->OnScan = [this](TControl*, TKeyCode& keyCode) { ListBoxKey(keyCode); };

    FHintLabel = CreateAid<TLabel>(Parent());
    FHintLabel->SetAlignment(taCenter);

    FIdleTicks = kBeforeFirstKey;
}

void TQvanFeatureEditor::SetSpecialSyntaxCommands(std::string_view commands)
{
    FShared->FSpecialSyntaxCommands = commands.substr(0, kMaxLineLength);
}

void TQvanFeatureEditor::BuildCommandIndex()
{
    RebuildCommandIndex();
}

void TQvanFeatureEditor::CharEvent(char& character, int repeatCount)
{
    const char typed = character;
    FClickCount = 0;
    FIdleTicks = 0;
    HideAids();
    TQvanEditor::CharEvent(character, repeatCount);
    if (CursorOnCommandLine() && FLastSearch != TLastSearch::Incremental)
        ShowHint(typed);
}

void TQvanFeatureEditor::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    FIdleTicks = 0;
    if (EnterList(keyCode)) {
        keyCode = 0;
        return;
    }
    if (!SendsCommand(keyCode))
        HideAids();
    TQvanEditor::ScanEvent(keyCode, repeatCount);
}

void TQvanFeatureEditor::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    HideAids();
    TQvanEditor::MouseDown(button, shift, x, y);
}

void TQvanFeatureEditor::Resize()
{
    HideAids();
    TQvanEditor::Resize();
}

void TQvanFeatureEditor::SetPromptState(bool atPrompt)
{
    if (!atPrompt) {
        for (TEditor* view : Views())
            static_cast<TQvanFeatureEditor*>(view)->HideAids();
    }
    TQvanEditor::SetPromptState(atPrompt);
}

void TQvanFeatureEditor::PeriodicTick()
{
    if (TimerTicks() == FSecondPromptHeartbeat) {
        GotoPosition(CursorPos());
        // The first command may have run for long, and the user be typing elsewhere by now.
        if (Focused())
            FOCUS();
    }
    TQvanEditor::PeriodicTick();

    const int pause = GetListboxAfterXQuarterSeconds();
    if (pause > 0 && FIdleTicks == pause && !FCompletionList->Visible() && !HintIsConclusive())
        ShowCompletionList({.showList = true});
}

bool TQvanFeatureEditor::CursorOnCommandLine() const
{
    return GetPromptState() && ParagraphFirstLine(CursorLine()) == ParagraphFirstLine(OutputEndLine());
}

TRect TQvanFeatureEditor::CursorCellRect() const
{
    const TPoint corner = CellToPixel({CursorRow(), CursorWinCol()});
    return RectAt(corner.x, corner.y, static_cast<int>(CharWidth()), FontHeight());
}

// At the cursor's column, or as far left of it as it takes to be seen whole.
void TQvanFeatureEditor::ShowAid(TControl& aid, int bottom, int width, int height)
{
    const int left = std::max(std::min(CursorCellRect().left, ClientWidth() - width), kLeastAidLeft);
    aid.SetBounds(Left() + left, Bottom() + bottom, width, height);
    aid.SetZOrder(zoTop);
    aid.Show();
}

void TQvanFeatureEditor::HideAids()
{
    if (!FCompletionList)
        return;
    FHintLabel->Hide();
    HideList();
}

} // namespace quorvan
