// A window that reports on standard output what reaches it, for the toolkit's tests on a real desktop.
// Usage: toolkit_probe TITLE LEFT [FILE], where FILE is what a drag out of the window offers.
#include "platform/system/drives.h"
#include "platform/system/environment.h"
#include "platform/system/text.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/language.h"
#include "platform/toolkit/menus.h"

#include <cstdio>

namespace quorvan {
namespace {

// The frames run across rows and columns, so a gap between lines or a glyph of the wrong width is
// visible at once.
constexpr const char* kSampleRows[] = {
    "Größe, Übermaß: äöü ÄÖÜ é ñ µ ½ ■ gjpqy_ 0O 1lI|"_850,
    "┌──┬──┐ ╔══╦══╗ ░░▒▒▓▓██ ▀▀▄▄"_850,
    "│ab│cd│ ║ab║cd║ ░░▒▒▓▓██"_850,
    "├──┼──┤ ╠══╬══╣"_850,
    "└──┴──┘ ╚══╩══╝"_850,
    "[H:\\src\\app]git commit -m \"Mend the build\" && make"_850,
};

void Report(const sys::FullText& line)
{
    std::puts(sys::ToUtf8(line).c_str());
    // Standard output is buffered in blocks when it goes to a pipe, so without the flush a waiting
    // test would not see the line in time.
    std::fflush(stdout);
}

void Report(const std::string& line)
{
    Report(sys::FullText(line));
}

// Keeps proportional fonts out of the choice, because the columns of the sample rows meet only at
// equal widths.
struct TFixedFontDialog : TFontDialog {
    bool AcceptFont(const TFont& candidate) const override { return candidate.FixedPitch(); }
};

// Turns what happens to the window into lines on standard output, one for each event reported, and
// lets function keys open the dialogs whose results are reported the same way.
class TProbe : public TControl {
public:
    std::string draggedFile;

    void Paint(const TRect& rect) override
    {
        TControl::Paint(rect);
        // Each row is drawn one font height below the y of the one before: at a height of 100 and
        // a font height of 16, the first is at 84 and the second at 68.
        int y = Height();
        for (const char* row : kSampleRows)
            Canvas().TextOut(0, y -= Font().Height(), row);
    }

    void GotFocus() override { Report("focus"); }
    void CharEvent(char& character, int /*repeatCount*/) override
    {
        // Setting the character to 0 in the caller's variable marks it as used.
        Report(std::string("char ") + std::exchange(character, 0));
    }
    void WindowMoved() override
    {
        Report("at " + std::to_string(Form()->Left()) + ',' + std::to_string(Form()->Top()));
    }

    void ScanEvent(TKeyCode& key, int repeatCount) override
    {
        // Modifiers are stripped for the test alone, so that Shift or AltGr pressed by itself
        // gives no line; the report shows the key with its modifiers.
        const TKeyCode plainKey = key & ~(kcShift | kcCtrl | kcAlt);
        if (plainKey < vkShift || plainKey > vkAltGr)
            Report("key " + std::to_string(key));
        // Comes after the report because the dialogs are modal, so the key's line is out before
        // the dialog's result. It gets the key with its modifiers, so Shift with F2 runs nothing.
        RunCommand(key);
        TControl::ScanEvent(key, repeatCount);
    }

    void StartDrag(TExternalDragDropObject& source) override
    {
        source.containerName = sys::CurrentDirectory();
        source.fileName = draggedFile;
        Report("drag started");
    }

    void EndDrag(bool dropped) override { Report(dropped ? "drag dropped" : "drag given up"); }

    void DragOver(const TExternalDragDropObject& /*source*/, int /*x*/, int /*y*/, TDragState /*state*/,
                  bool& accept) override
    {
        accept = true;
        Report("drag over");
    }

    void DragDrop(const TExternalDragDropObject& source, int /*x*/, int /*y*/) override
    {
        // The source window tells a drag that began here from one that came from elsewhere. Any
        // operation other than a copy is reported as a move.
        Report("drop " + source.containerName + source.fileName +
               (source.sourceWindow == this ? " own" : " foreign") +
               (source.operation == doCopy ? " copy" : " move"));
    }

private:
    void RunCommand(TKeyCode key)
    {
        switch (key) {
        case vkF2:
            Report("answer " + std::to_string(MessageBox(MessageText(TText::SaveModified, "a.txt"), mtConfirmation,
                                                         mbYesNoCancel)));
            break;
        case vkF3: Search(TFindDialog(this)); break;
        case vkF4: Search(TReplaceDialog(this)); break;
        case vkF5: ChooseFile(TOpenDialog(this)); break;
        case vkF6: ChooseFile(TSaveDialog(this)); break;
        case vkF7: ChooseFont(); break;
        case vkF8: SetApplicationLanguage(kGerman); break;
        // Adds a line to what the clipboard holds; without text there, the result is the line
        // break and the word alone.
        case vkF9: Clipboard.SetText(Clipboard.Text().value_or("") + "\r\nzurück"_850); break;
        default: break;
        }
    }

    // Serves the find and the replace dialog alike, and reports text and options even when the
    // dialog was cancelled, with the result as the last number.
    static void Search(TFindDialog&& dialog)
    {
        const TModalResult result = dialog.ShowModal();
        Report("search " + dialog.findText + ' ' + std::to_string(dialog.options) + ' ' + std::to_string(result));
    }

    static void ChooseFile(TFileDialog&& dialog)
    {
        dialog.fileName = "*.*";
        dialog.defaultExtension = "txt";
        Report(dialog.Execute() ? sys::FullText("file ").Append(dialog.FullFileName()) : sys::FullText("no file"));
    }

    void ChooseFont()
    {
        TFixedFontDialog dialog;
        // The dialog starts from the current font, which stays in place if the choice is
        // cancelled.
        dialog.font = Font();
        if (dialog.Execute())
            SetFont(dialog.font);
        Invalidate();
        Report("font " + Font().FaceName() + ' ' + std::to_string(Font().Height()));
    }
};

} // namespace
} // namespace quorvan

int main()
{
    using namespace quorvan;
    std::vector<std::string> arguments = sys::ProgramArguments();
    // Missing arguments become empty strings, so the three indices used below are valid. A LEFT
    // that is missing or no number then gives 0.
    arguments.resize(3);

    TApplication application;
    auto* form = Create<TForm>(&application);
    form->SetCaption(arguments[0]);
    form->SetLeft(sys::ParseInt(arguments[1]).value_or(0));
    form->SystemMenu().Add("~Probe")->OnClick = [](TMenuItem*) { Report("menu"); };
    auto* probe = Create<TProbe>(form);
    probe->draggedFile = arguments[2];
    probe->SetFont(TFont::DefaultFixed());
    probe->SetAlign(alClient);
    probe->SetParent(form);
    application.Run();
}
