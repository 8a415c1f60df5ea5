// Setting up an editor and its document, and closing them.
#include "editor/Editors.h"

namespace quorvan {
namespace {

constexpr int kTextMargin = 3;

} // namespace

void TEditor::SetupComponent()
{
    const TScopedValue settingUp(FSettingUp, true);
    // An empty document of its own stands in until InitDocument or AttachToDocument.
    FDocOwner = this;
    TEditor::InitDocument();
    tEditorControl::SetupComponent();
    SetScrollBarKind(sbkBoth);
    SetDefaultTextColors();
    SetFont(TFont::DefaultFixed());
    SetCursor(crIBeam);
}

void TEditor::InitDocument()
{
    FCursorLine = FTopLine = nullptr;
    FDocument = std::make_shared<TDocument>();
    Doc().FViews = {this};
}

void TEditor::AttachToDocument(TEditor* owner)
{
    FDocOwner = owner;
    if (owner == this) {
        if (GetLineCount() == 0)
            InsertLineAfter(nullptr);
        SetModified(false);
        SetBlockShown(true);
    } else {
        FDocument = owner->FDocument;
        Doc().FViews.push_back(this);
    }
    FCursorLine = FTopLine = GetFirstLine();
    FCursorCol = FLeftCol = 1;
    FMarginLeft = FMarginTop = kTextMargin;
    FMarginRight = FMarginBottom = ScrollBarWidth() + kTextMargin;
}

void TEditor::SetupShow()
{
    tEditorControl::SetupShow();
    const TScopedValue settingUp(FSettingUp, true);
    UpdateMetrics();
    SetCursor(crIBeam);
    SetCaretShape(FCaretStyle);
    FAutoSaveCountdown = FAutoSaveInterval;
    SetActiveView(this);
}

bool TEditor::CloseQuery()
{
    return FDocOwner != this || AskSaveChanges();
}

bool TEditor::AskSaveChanges()
{
    if (!GetModified())
        return true;
    const std::string name = GetUntitled() && GetFileName().empty() ? Caption() : GetFileName();
    switch (AskQuestion(MessageText(TText::SaveModified, name), mtConfirmation, mbYesNoCancel)) {
    // Save also succeeds when the user declines to overwrite a file, and has then written nothing.
    case mrYes: return Save() && !GetModified();
    case mrCancel: return false;
    default: return true;
    }
}

void TEditor::Destroy()
{
    FlushEditBuffer();
    tEditorControl::Destroy();

    std::erase(Doc().FViews, this);
    std::erase(Doc().FDetachedViews, this);
    if (GetActiveView() == this)
        Doc().FActiveView = nullptr;
    if (ActiveEditor == this)
        ActiveEditor = Views().empty() ? nullptr : Views().front();
    // While the owner lives, other threads may read who it is.
    if (FDocOwner != this)
        return;
    for (TEditor* view : Views())
        view->FDocOwner = Views().front();
    for (TEditor* view : Doc().FDetachedViews)
        view->FDocOwner = Views().empty() ? view : Views().front();
}

} // namespace quorvan
