// What the user marks is the desktop's PRIMARY selection, and the middle button pastes it.
#include "editor/Editors.h"
#include "editor/orvforms.h"

namespace quorvan {

// The text is built once the marking rests, not at every step of a mouse or a key that is held.
void TEditor::PublishMarkedText()
{
    if (!std::exchange(FMarkedSincePublished, false) || !HasBlock())
        return;
    const std::optional<sys::FullText> text = GetBlockBuffer();
    if (text && !text->text.empty())
        ClipboardSetPrimary(GetAnsiDisplay() ? sys::FullText(FromDisplayCharset(text->text)) : *text);
}

void TEditor::PasteMarkedText()
{
    PublishMarkedText();
    const TScopedValue primary(ClipboardReadsPrimary(), true);
    if (ClipboardHasFormat())
        PasteFromClipboard();
}

} // namespace quorvan
