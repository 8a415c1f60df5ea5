// The classes that an editor window is built from.
#include "editor/orvforms.h"

#include <iterator>

namespace quorvan {
namespace {

constexpr int kSmallScrollChange = 5;
constexpr int kLargeScrollChange = 10;

// In the order of their numbers, from kFirstEditorMessage on.
constexpr void (tEditorControl::*kMessageHandlers[])(TMessage&) = {
    &tEditorControl::Message7770, &tEditorControl::Message7771, &tEditorControl::Message7772,
    &tEditorControl::Message7773, &tEditorControl::ForceFocus,  &tEditorControl::Message7775,
    &tEditorControl::Message7776, &tEditorControl::Message7777, &tEditorControl::Message7778,
    &tEditorControl::Message7779,
};

} // namespace

// tOrvelScrollControl

void tOrvelScrollControl::SetupComponent()
{
    tOrvelControl::SetupComponent();
    BottomScrollbar = CreateScrollBar(sbHorizontal, alBottom, "BottomScrollbar");
    RightScrollbar = CreateScrollBar(sbVertical, alRight, "RightScrollbar");
}

// A bar starts hidden and appears only when SetScrollBarKind asks for it. The scroll event is
// bound to this control, which therefore has to outlive the bar's last event.
TScrollBar* tOrvelScrollControl::CreateScrollBar(TScrollBarKind kind, TAlign align, std::string name)
{
    auto* bar = Create<TScrollBar>(this, kind);
    bar->SetName(std::move(name));
    bar->SetAlign(align);
    bar->Hide();
    bar->SmallChange = kSmallScrollChange;
    bar->LargeChange = kLargeScrollChange;
    bar->OnScroll = std::bind_front(&tOrvelScrollControl::ScrollEvent, this);
    InsertControl(bar);
    return bar;
}

void tOrvelScrollControl::SetScrollBarKind(TScrollBars kind)
{
    BottomScrollbar->SetVisible(kind == sbkBoth || kind == sbkHorizontal);
    RightScrollbar->SetVisible(kind == sbkBoth || kind == sbkVertical);
    FScrollBarKind = kind;
}

void tOrvelScrollControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The base class handles the click first; ButtonStateChanged is then the hook by which a
    // derived editor learns of it, and TEditor uses it to become the active view.
    tOrvelControl::MouseDown(button, shift, x, y);
    ButtonStateChanged(true);
}

void tOrvelScrollControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    tOrvelControl::MouseUp(button, shift, x, y);
    ButtonStateChanged(false);
}

// tEditorControl

void tEditorControl::SetupComponent()
{
    tOrvelScrollControl::SetupComponent();
    FForm = dynamic_cast<tEditorForm*>(Owner());
    if (!FForm)
        return;
    FForm->InsertControl(this);
    FForm->FEditor = this;
}

void tEditorControl::Destroy()
{
    // The form may have been given another editor since, and that link must survive. Clearing its
    // own link keeps the form from calling an editor that is gone.
    if (FForm && FForm->FEditor == this)
        FForm->FEditor = nullptr;
    tOrvelScrollControl::Destroy();
}

TWindowState tEditorControl::WindowState() const
{
    return FForm ? FForm->WindowState() : wsNormal;
}

void tEditorControl::SetWindowState(TWindowState state)
{
    if (FForm)
        FForm->SetWindowState(state);
}

std::string tEditorControl::Caption() const
{
    return FForm ? FForm->Caption() : std::string();
}

void tEditorControl::SetCaption(std::string_view caption)
{
    if (FForm)
        FForm->SetCaption(caption);
}

bool tEditorControl::HasFocus() const
{
    return Focused() || (FForm && FForm->Focused());
}

// With a form, raising the window also moves the focus to the editor, and in a TEditor that makes
// it the active view. Without a form, the control is raised and the focus is left alone.
void tEditorControl::BringToFront()
{
    if (!FForm) {
        tOrvelScrollControl::BringToFront();
        return;
    }
    FForm->BringToFront();
    FOCUS();
}

void tEditorControl::FOCUS()
{
    // The window takes the focus first and the control last, so the control's request is the one
    // that stands.
    if (FForm)
        FForm->FOCUS();
    tOrvelScrollControl::FOCUS();
}

// An editor without a form has no window to close, so nothing happens.
void tEditorControl::Close()
{
    if (FForm)
        FForm->Close();
}

// tEditorForm

void tEditorForm::SetupComponent()
{
    TForm::SetupComponent();
    // Closing the window frees the form instead of hiding it, so a caller must not rely on the
    // form after Close.
    CloseAction = caFree;
}

void tEditorForm::SetupShow()
{
    TForm::SetupShow();
    if (!FEditor)
        return;
    FEditor->SetEnabled(true);
    FEditor->SetVisible(true);
    FEditor->Show();
    FEditor->GotFocus();
}

void tEditorForm::Resize()
{
    TForm::Resize();
    // The editor fills the whole client area. A resize can arrive while no editor is linked, hence
    // the test.
    if (FEditor)
        FEditor->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

bool tEditorForm::CloseQuery()
{
    // The editor decides whether the window may close; the form's own answer counts only when it
    // has no editor.
    return FEditor ? FEditor->CloseQuery() : TForm::CloseQuery();
}

void tEditorForm::MenuItemFocus(TMenuItem* menu, TMenuItem* item)
{
    if (FEditor)
        FEditor->MenuItemFocus(menu, item);
}

void tEditorForm::HandleMessage(TMessage& message)
{
    // The table index is the distance from kFirstEditorMessage: a message four above it gives
    // index 4 and runs ForceFocus. Numbers below or beyond the table are ignored. A new handler
    // must go in at the position of its number.
    const int index = message.msg - kFirstEditorMessage;
    if (FEditor && index >= 0 && index < std::ssize(kMessageHandlers))
        (FEditor->*kMessageHandlers[index])(message);
}

void tOrvOpenDialog::SetDefaultDir(std::string_view directory)
{
    std::string stored = RemoveTrailingBackslash(directory);
    // A path such as C:\docs gets its final backslash back, and one that came with two at the end
    // keeps one.
    if (!stored.ends_with('\\'))
        stored += '\\';
    initialDirectory = stored;
}

} // namespace quorvan
