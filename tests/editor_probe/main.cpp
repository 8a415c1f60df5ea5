// An editor window that reports its text on standard output, for the editor's tests on a real desktop.
// Usage: editor_probe TITLE LEFT
#include "editor/Editors.h"
#include "platform/system/environment.h"
#include "platform/system/text.h"

#include <cstdio>

namespace quorvan {
namespace {

void Report(const std::string& line)
{
    std::puts(sys::ToUtf8(line).c_str());
    // Standard output to a pipe is buffered in blocks, so without the flush a waiting reader would
    // not get the line in time.
    std::fflush(stdout);
}

class TProbeEditor : public TEditor {
public:
    void EditStateChanged() override
    {
        // The text may hold several lines, so a report can span them too; the angle brackets show
        // where the text and the block end.
        const std::string text = sys::ToLf(BuildBlockBuffer(WholeText(), bmStream).value_or(sys::FullText()).text);
        const std::string marked =
            HasBlock() ? BuildBlockBuffer(GetBlock(), GetBlockMode()).value_or(sys::FullText()).text : "";
        Report("text <" + text + "> block <" + sys::ToLf(marked) + ">");
    }

    void StartDrag(TExternalDragDropObject& source) override
    {
        TEditor::StartDrag(source);
        // Reported after the inherited call, so the line means that the editor has handled the
        // start.
        Report("drag started");
    }

    void DragOver(const TExternalDragDropObject& source, int x, int y, TDragState state, bool& accept) override
    {
        TEditor::DragOver(source, x, y, state, accept);
        Report("drag over");
    }

private:
    TBlock WholeText() const { return {{GetFirstLine(), 1}, ToTextPos(TextEndPos())}; }
};

} // namespace
} // namespace quorvan

int main()
{
    using namespace quorvan;
    std::vector<std::string> arguments = sys::ProgramArguments();
    // Fills up missing arguments with empty strings, so that both can be read below without a
    // check.
    arguments.resize(2);

    TApplication application;
    auto* form = Create<tEditorForm>(&application);
    form->SetCaption(arguments[0]);
    form->SetLeft(sys::ParseInt(arguments[1]).value_or(0));
    auto* editor = Create<TProbeEditor>(form);
    editor->InitDocument();
    // The editor is its own document here, which has to be set up before it attaches.
    editor->AttachToDocument(editor);
    application.Run();
}
