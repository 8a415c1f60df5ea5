// The navigation window, which shows the history of commands as a tree. It reaches an editor only by posting
// WM_EDITORREQUEST to the form of the active one.
#pragma once

#include "app/navigation/tree.h"
#include "platform/toolkit/forms.h"

#include <string>

namespace quorvan {

class TGeneralEditor;

// The first parameter of WM_EDITORREQUEST.
enum TNavigationRequest {
    nrFill,            // the second is the view
    nrFillStderrOnly,  // the second is the view
    nrJump,            // the second is a paragraph number, for JumpToParagraph
    nrChangeDirectory, // to NavDirectory
    nrCopyCommand,     // NavCommand
};

class tForm32 : public TForm {
public:
    // Shows the history that starts at `first`, whose output lies in the text of `editor`, and comes to the front.
    void FillNavigationTree(const TWrapEditor& editor, const THistoryEntry* first, int view, bool stderrOnly);

    void Show() override;

    std::string NavDirectory;
    std::string NavCommand;

    TComboBox* ComboBox1 = nullptr; // the view
    TEdit* Edit1 = nullptr;         // the filter
    TButton* Button1 = nullptr;     // the error mode
    TButton* Button2 = nullptr;     // expand or collapse
    TButton* Button4 = nullptr;     // change the directory or copy the command
    TButton* Button6 = nullptr;     // help
    TOutline* Outline1 = nullptr;

protected:
    void SetupComponent() override;
    void Destroy() override;

private:
    void CreateControls();
    void UpdateCaption();
    void RequestFill(bool stderrOnly) const;
    bool DirectorySelected() const;

    void FORM32ONSETUPSHOW();
    void FORM32ONCLOSE();
    void BUTTON2ONCLICK();
    void BUTTON4ONCLICK();
    void OUTLINE1ONITEMFOCUS();
    void OUTLINE1ONDBLCLICK();

    bool StderrOnly = false;
    bool NavExpanded = false; // the next click on Button2 expands
    bool FSetUpPending = true;
};

// Null while there is no such window.
inline tForm32* Form32 = nullptr;

// The window's last place, kept in the profile. A width of 0 means that there is none.
inline int NavtreeWidth = 0;
inline int NavtreeHeight = 0;
inline int NavtreeTop = 0;
inline int NavtreeLeft = 0;

// Puts the cursor at the paragraph's start, or behind its prompt, and marks it with the cursor cross.
void JumpToParagraph(TGeneralEditor& editor, int paragraph);

} // namespace quorvan
