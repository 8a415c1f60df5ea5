// Several windows on one document.
#include "editor/Editors.h"

#include <algorithm>

namespace quorvan {
namespace {

// Both distances are in the units of the form's Left, Top and frame size. The gap separates
// windows placed side by side, while the step moves a cascaded window down and to the right.
constexpr int kWindowGap = 3;
constexpr int kCascadeStep = 20;

// The top left corner of a window.
struct TCorner {
    int left;
    int top;
};

// Tries left, right, above and below in that order, and takes the first place where a window of
// the same size fits wholly on the screen. With left 100, width 400 and a screen 1024 wide, the
// left side fails (100 - 400 - 3 < 0), but the right one fits (100 + 800 + 3 = 903), so the corner
// is at 503.
std::optional<TCorner> RoomBeside(const TForm& form)
{
    const int left = form.Left();
    const int top = form.Top();
    const int width = form.FrameRect().Width();
    const int height = form.FrameRect().Height();
    if (left - width - kWindowGap >= 0)
        return TCorner{left - width - kWindowGap, top};
    if (left + 2 * width + kWindowGap <= ScreenWidth())
        return TCorner{left + width + kWindowGap, top};
    if (top - height - kWindowGap >= 0)
        return TCorner{left, top - height - kWindowGap};
    if (top + 2 * height + kWindowGap <= ScreenHeight())
        return TCorner{left, top + height + kWindowGap};
    return std::nullopt;
}

} // namespace

void TEditor::NewView(TEditor* newEditor)
{
    newEditor->AttachToDocument(FDocOwner);
    newEditor->CopyViewPosition(*this);
    // Has an effect only if this view is the active one, so it must run before ActivateView makes
    // the new view active.
    SaveViewState();
    if (TForm* form = newEditor->EditorForm(); form && FForm) {
        PlaceNewView(*form);
        form->Show();
    }
    newEditor->BringToFront();
    newEditor->ActivateView();
}

void TEditor::CopyViewPosition(const TEditor& other)
{
    FCursorLine = other.FCursorLine;
    FCursorCol = other.FCursorCol;
    FTopLine = other.FTopLine;
    FLeftCol = other.FLeftCol;
}

void TEditor::PlaceNewView(TForm& form) const
{
    // NewView attaches the new editor before it calls this, so a count of two means that this is
    // the first additional window. Later ones are cascaded, since the place beside the form may be
    // taken.
    const bool firstFurtherView = Views().size() == 2;
    const TCorner cascaded{FForm->Left() + kCascadeStep, FForm->Top() + kCascadeStep};
    const TCorner corner = firstFurtherView ? RoomBeside(*FForm).value_or(cascaded) : cascaded;
    form.SetWindowState(wsNormal);
    form.SetWidth(FForm->Width());
    form.SetHeight(FForm->Height());
    form.SetLeft(corner.left);
    form.SetTop(corner.top);
}

// The owner stays in the list and gets false, as does a view that is not in it; so no view enters
// FDetachedViews twice by this route. The active view is cleared in either case.
bool TEditor::DetachView()
{
    SaveViewState();
    Doc().FActiveView = nullptr;
    if (FDocOwner == this || std::erase(Doc().FViews, this) == 0)
        return false;
    Doc().FDetachedViews.push_back(this);
    return true;
}

void TEditor::CloseOtherViews()
{
    // Runs backwards and leaves the view at index 0 open: with three views it visits 2, then 1.
    // Closing one may shorten the list by more than one entry, hence the second range check.
    for (std::size_t index = Views().size(); index-- > 1;) {
        if (index >= Views().size())
            continue;
        TEditor* view = Views()[index];
        // Close may destroy the view, so the pointer is used again only if this token has not
        // expired. A view that survives with a hidden form is detached instead.
        const auto lifetime = view->Lifetime();
        view->Close();
        if (!lifetime.expired() && view->FForm && !view->FForm->Visible())
            view->DetachView();
    }
}

void TEditor::SaveViewState()
{
    if (GetActiveView() != this)
        return;
    // Flushed first, so that the line and the numbers saved below belong to the finished text.
    FlushEditBuffer();
    FSavedCursorLine = FCursorLine;
    FSavedCursorLineNo = CursorLineNo();
    FSavedTopLineNo = TopLineNo();
}

void TEditor::ActivateView()
{
    {
        const auto lock = LockUpdate();
        // A saved number without its line means that the line has gone while another view was
        // active. The cursor is then placed by the saved numbers.
        const bool cursorLineGone = FSavedCursorLineNo > 0 && !FSavedCursorLine;
        if (cursorLineGone)
            PlaceCursor(FSavedCursorLineNo, FSavedTopLineNo);
        // Lines that another view has inserted may have pushed the cursor out of the window.
        SetTopLine(FTopLine);
        GotoPosition(CursorPos());
    }
    FSavedCursorLine = nullptr;
    FSavedCursorLineNo = 0;
    EnsureEditBuffer();
    SetActiveView(this);
}

void TEditor::TakeOverFromActiveView()
{
    TEditor* active = GetActiveView();
    if (active == this || !FCursorLine || !WindowExists())
        return;
    // The old view must save its state while it is still the active one, because SaveViewState
    // ignores any other.
    if (active)
        active->SaveViewState();
    ActivateView();
}

void TEditor::FOCUS()
{
    tEditorControl::FOCUS();
    TakeOverFromActiveView();
}

void TEditor::ButtonStateChanged(bool /*pressed*/)
{
    TakeOverFromActiveView();
}

void TEditor::SetActiveView(TEditor* view)
{
    Doc().FActiveView = view;
    ActiveEditor = view;
}

} // namespace quorvan
