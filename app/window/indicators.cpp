// The state of the editor and of the session, as the panels and the icon of every window show it.
#include "app/qvanfront.h"
#include "app/text/directory_list.h"

namespace quorvan {
namespace {

// A session's own start stirs its text screen.
constexpr int kTicksBeforeVioMayShow = 16;
constexpr int kIconDigits = 4;

constexpr TPanelItem kIndicators[] = {piInsert, piBlock, piWrap, piVio};

bool IsOn(const tQuorvanEditor& editor, TPanelItem indicator)
{
    switch (indicator) {
    case piInsert: return editor.GetInsertMode();
    case piBlock: return editor.GetBlockMode() == bmColumn;
    case piWrap: return editor.GetWrapAtWindow();
    default: return editor.GetVioVisible();
    }
}

} // namespace

void tQuorvanEditor::UpdateStatusControls()
{
    for (const TPanelItem indicator : kIndicators)
        FTopPanel->ShowState(indicator, IsOn(*this, indicator));
    FTopPanel->ShowStderr(GetStderrOutput());
}

void tQuorvanEditor::UpdateAllStatusControls()
{
    for (tQuorvanEditor* window : Windows())
        window->UpdateStatusControls();
}

void tQuorvanEditor::ShowIndicator(TPanelItem item)
{
    for (tQuorvanEditor* window : Windows())
        window->FTopPanel->ShowState(item, IsOn(*this, item));
}

void tQuorvanEditor::ShowLed(TColor color)
{
    for (tQuorvanEditor* window : Windows())
        SetLedColor(&window->FTopPanel->Led(), color);
}

void tQuorvanEditor::SetInsertMode(bool insert)
{
    TQvanFeatureEditor::SetInsertMode(insert);
    ShowIndicator(piInsert);
}

void tQuorvanEditor::SetBlockMode(TBlockMode mode)
{
    TQvanFeatureEditor::SetBlockMode(mode);
    ShowIndicator(piBlock);
}

void tQuorvanEditor::SetWrapAtWindow(bool on)
{
    TQvanFeatureEditor::SetWrapAtWindow(on);
    ShowIndicator(piWrap);
}

void tQuorvanEditor::SetVioVisible(bool visible)
{
    if (visible && GetTimerCounter() < kTicksBeforeVioMayShow)
        return;
    LogWriteln("tQuorvanEditor.SetVioVisible " + std::to_string(visible));
    TQvanFeatureEditor::SetVioVisible(visible);
    ShowIndicator(piVio);
}

// Only a change shows, so the LED stays yellow for as long as no session comes to a prompt.
void tQuorvanEditor::SetPromptState(bool atPrompt)
{
    const bool before = GetPromptState();
    TQvanFeatureEditor::SetPromptState(atPrompt);
    if (GetPromptState() == before)
        return;
    ShowLed(GetPromptState() ? clGreen : clRed);
    for (tQuorvanEditor* window : Windows())
        window->UpdateWindowIcon();
}

void tQuorvanEditor::SetStderrOutput(bool value)
{
    if (value == GetStderrOutput())
        return;
    TQvanFeatureEditor::SetStderrOutput(value);
    for (tQuorvanEditor* window : Windows())
        window->FTopPanel->ShowStderr(value);
}

// The session's colour depends on the number, which is not known yet when the settings are loaded. A restart
// leaves alone what the user has chosen since.
void tQuorvanEditor::SetInstanceNumber(int number)
{
    const bool firstStart = GetInstanceNumber() == 0;
    TQvanFeatureEditor::SetInstanceNumber(number);
    LogWriteln("Session number: " + std::to_string(number));
    if (firstStart)
        ApplySessionColors();
}

void tQuorvanEditor::UpdateWindowIcon()
{
    if (!FForm->WindowExists() || FClosing)
        return;
    const int digit = OwnSettings().SessionColor ? (GetInstanceNumber() - 1) % kIconDigits : 0;
    FForm->SetIcon("icon_quorvan_" + std::to_string(digit) + (GetPromptState() ? 'g' : 'r'));
}

void tQuorvanEditor::SetTopPanelVisibility(TPanelVisibility value)
{
    TQvanFeatureEditor::SetTopPanelVisibility(value);
    for (tQuorvanEditor* window : Windows()) {
        window->ShowTopPanel(value == pvAlways);
        window->ShowBottomPanel(value == pvAlways);
    }
}

// The text is scrolled against the edge that has moved, so that it seems to stay where it is.
void tQuorvanEditor::ShowTopPanel(bool show)
{
    if (show != FTopPanel->Visible())
        ShowPanel(*FTopPanel, show, show ? 1 : -1);
}

void tQuorvanEditor::ShowBottomPanel(bool show)
{
    if (show != FBottomPanel->Visible())
        ShowPanel(*FBottomPanel, show, 0);
}

// The rows that a panel takes must not push the cursor off the command line. The window's new size may re-wrap the
// text and free the lines that the cursor and the top stood on.
void tQuorvanEditor::ShowPanel(tTopPanel& panel, bool show, int scrollLines)
{
    const auto lock = LockUpdate();
    const TKeptPos cursor = KeepPos({CursorLine(), CursorCol()});
    const TKeptPos top = KeepPos({TopLine(), 1});
    panel.SetVisible(show);
    if (!WindowExists())
        return;
    SetTopLine(GetLine(LineIndex(top->Line) + scrollLines));
    SetCursorLine(cursor->Line);
    SetCursorCol(cursor->Col);
}

void tQuorvanEditor::NewDirectory(const std::string& directory)
{
    LogWriteln("NEW Directory " + directory);
    TQvanFeatureEditor::NewDirectory(directory);

    std::vector<std::string> directories;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const std::string path = Directories().Directory(drive);
        if (!path.empty() && path != "\\" && DriveAccessible(drive))
            directories.push_back(drive + (':' + path));
    }
    const std::string text = DirectoryList(directories);
    for (tQuorvanEditor* window : Windows())
        window->FBottomPanel->SetText(text);
}

} // namespace quorvan
