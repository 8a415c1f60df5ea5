// An editor in a window that lasts for one input.
#pragma once

#include "editor/Editors.h"
#include "fuzz/fuzzing.h"

namespace quorvan::fuzz {

// The line list and all links into it.
void RequireConsistent(const TEditor& editor);

// Paragraphs with "\n" between them, however they are wrapped.
std::string ParagraphText(const TEditor& editor);

// Makes the window so wide, and paints it.
void SetColumns(Stage& stage, TEditor& editor, int columns);

template <class Editor>
class Window {
public:
    Window() : FForm(*Create<tEditorForm>(Application)), editor(*Create<Editor>(&FForm))
    {
        editor.InitDocument();
        editor.AttachToDocument(&editor);
        editor.SelectFontEntry(1);
        FForm.SetWidth(kWidth);
        FForm.SetHeight(kHeight);
        FForm.Show();
    }
    ~Window() { FForm.Free(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

private:
    // With the stage's tiny font, this is quickly painted and soon wraps and scrolls.
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 50;

    tEditorForm& FForm;

public:
    Editor& editor;
};

} // namespace quorvan::fuzz
