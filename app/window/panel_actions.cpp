// What the controls of the top panel do.
#include "app/qvanfront.h"

namespace quorvan {
namespace {

// PeriodicTick compares the tick count modulo this, so its inner part runs on every second tick:
// on 4 and 6, not on 5.
constexpr TTicks kTicksPerBlink = 2;

} // namespace

// Cases that return leave the focus alone, such as those that open a window or switch a mode.
// Cases that break reach FOCUS at the end.
void tQuorvanEditor::TopPanelClick(TPanelItem item)
{
    switch (item) {
    case piInsert: SetInsertMode(!GetInsertMode()); return;
    case piBlock: ToggleColumnBlock(); return;
    case piWrap: SetWrapAtWindow(!GetWrapAtWindow()); return;
    case piVio: SetVioVisible(!GetVioVisible()); return;
    case piFolder: OpenFolder(); return;
    case piNavigationTree: ShowNavigationTree(); return;
    case piSettings: ShowSettingsNotebook(); return;
    case piAdditionalWindow:
        LogWriteln("AktiviereWeiteresFenster");
        OpenNewView();
        return;
    case piNewSession:
        LogWriteln("Starting New Session");
        StartNewSession(GetActualDirectory());
        return;

    // After these, the user goes on in the text.
    case piDelete: DeleteEditorContent(); break;
    case piPreviousMark:
    case piNextMark: LocateNext(GetLocateEdit()->FullText(), item == piNextMark); break;
    case piPreviousError: PreviousErrorLine(); break;
    case piFirstError: FirstErrorOfCommand(); break;
    case piNextError: NextErrorLine(); break;
    default: break;
    }
    FOCUS();
}

void tQuorvanEditor::DeleteEditorContent()
{
    LogWriteln("tQuorvanEditor.DeleteEditorContent");
    ClearTranscript();
}

void tQuorvanEditor::TrackbarChange()
{
    const int position = FTopPanel->Trackbar().Position();
    LogWriteln("Trackbar position changed to " + std::to_string(position));
    SetOutputSpeed(position);
    // Brings the trackbars of all windows to the same position, as the speed was changed in only
    // one of them.
    for (tQuorvanEditor* window : Windows())
        window->FTopPanel->Trackbar().SetPosition(position);
    FOCUS();
}

// The order matters: the colour of the own field must be settled before the loop, because
// CopySearchMarks hands it on to the other windows. This window is skipped, so the field being
// typed in is not set again.
void tQuorvanEditor::SearchMarkChange()
{
    TakeOverSearchMarks();
    UpdateLocateEditColor();
    for (tQuorvanEditor* window : Windows()) {
        if (window != this)
            window->CopySearchMarks(*this);
    }
}

void tQuorvanEditor::TakeOverSearchMarks()
{
    // Remembered so that PeriodicTick can tell whether the field has changed since.
    FSearchMarkText = GetLocateEdit()->FullText();
    SetLocateWords(FSearchMarkText);
    RepaintAllViews();
}

// The colour is copied too: searching for it again might jump, and take the focus from the field being typed in.
void tQuorvanEditor::CopySearchMarks(const tQuorvanEditor& from)
{
    // Kept equal to the field, or the next check in PeriodicTick would take the copied text for a
    // new one.
    FSearchMarkText = from.FSearchMarkText;
    GetLocateEdit()->SetText(FSearchMarkText);
    GetLocateEdit()->SetColor(from.GetLocateEdit()->Color());
}

void tQuorvanEditor::ColorLine(const TLine* line, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol)
{
    // The inherited colours come first, so that the search matches are laid over them.
    TQvanFeatureEditor::ColorLine(line, colors, styles, fromCol, toCol);
    ColorLocateMatches(line, colors, fromCol, toCol);
}

void tQuorvanEditor::PeriodicTick()
{
    TQvanFeatureEditor::PeriodicTick();
    if (TimerTicks() % kTicksPerBlink == 0) {
        // Called even when no blinking is wanted, since Blink needs one more call to put the
        // colour back.
        FTopPanel->Blink(GetVioBlink());
        // Catches a text that reached the field without SearchMarkChange having taken it over.
        if (GetLocateEdit()->FullText() != FSearchMarkText)
            TakeOverSearchMarks();
    }
    // Runs on each tick, so that a highlight soon goes out once the pointer has left the label.
    FTopPanel->CheckHover();
}

} // namespace quorvan
