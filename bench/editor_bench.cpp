// What a key or a line of output costs in a short and in a very long document. The two should be the same.
#include "editor/Editors.h"
#include "platform/seam/seam.h"

#include <benchmark/benchmark.h>

namespace quorvan {
namespace {

constexpr int kShortDocument = 1'000;
constexpr int kLongDocument = 1'000'000;
constexpr int kAppendedLines = 200'000;
constexpr int kEmptiedLines = 10'000'000;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 800;
constexpr std::string_view kLine = "src/widget.cpp:120:17: warning: unused variable 'count' [-Wunused-variable]";
constexpr TOutputAttr kStreamColours[] = {
    {1, TOutputAttr::Foreground, 39}, {1, TOutputAttr::Background, 49}, {1, TOutputAttr::Style, 255}};

// A window on a document, with the cursor in the middle of the text.
class Window : public test::Seam {
public:
    explicit Window(const benchmark::State& state)
        : form(*Create<tEditorForm>(Application)), editor(*Create<TEditor>(&form))
    {
        editor.InitDocument();
        editor.AttachToDocument(&editor);
        form.SetBounds(0, 0, kWindowWidth, kWindowHeight);
        form.Show();
        editor.FOCUS();
        while (editor.GetLineCount() < state.range())
            AppendOutput();
        GoToMiddle();
        Settle();
    }

    void GoToMiddle() { editor.GotoPosition({editor.GetLineCount() / 2, 1}); }

    void AppendOutput()
    {
        const auto noUndo = editor.DisableUndo();
        TLine* line = editor.GetLastLine();
        editor.AssignLineText(line, kLine);
        editor.SetAttrList(line, kStreamColours);
        editor.RepaintLineInAllViews(line);
        editor.SetCursorLine(editor.InsertLineAfter(line));
    }

    tEditorForm& form;
    TEditor& editor;
};

// These two include drawing the frame.
void TypeAndDelete(benchmark::State& state)
{
    Window window(state);
    for ([[maybe_unused]] auto _ : state)
        window.Keys("x<BS>");
}

void PageDown(benchmark::State& state)
{
    Window window(state);
    for ([[maybe_unused]] auto _ : state) {
        if (window.editor.CursorLineNo() + 2 * window.editor.VisibleRows() > window.editor.GetLineCount())
            window.GoToMiddle();
        window.Press(vkPageDown);
    }
}

void AppendLine(benchmark::State& state)
{
    Window window(state);
    for ([[maybe_unused]] auto _ : state)
        window.AppendOutput();
}

// As the bin does with a full transcript: one line at a time, or all at once. The time includes giving back the
// memory, but not filling the document anew for each round.
void EmptyDocument(benchmark::State& state, bool allAtOnce)
{
    Window window(state);
    TEditor& editor = window.editor;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const auto noUndo = editor.DisableUndo();
        for (TLine* line = editor.GetLastLine(); editor.GetLineCount() < kEmptiedLines;) {
            line = editor.InsertLineAfter(line);
            editor.AssignLineText(line, kLine);
            editor.SetAttrList(line, kStreamColours);
        }
        window.GoToMiddle();
        state.ResumeTiming();
        if (allAtOnce) {
            editor.RemoveAllLines();
        } else {
            TLine* fresh = editor.InsertLineAfter(nullptr);
            while (editor.GetLastLine() != fresh)
                editor.RemoveLine(editor.GetLastLine());
        }
    }
}

BENCHMARK(TypeAndDelete)->Arg(kShortDocument)->Arg(kLongDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageDown)->Arg(kShortDocument)->Arg(kLongDocument)->Unit(benchmark::kMicrosecond);
// The cost includes the fresh memory, which comes in pages of many thousand lines.
BENCHMARK(AppendLine)->Arg(kShortDocument)->Arg(kLongDocument)->Iterations(kAppendedLines);
BENCHMARK_CAPTURE(EmptyDocument, one_at_a_time, false)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EmptyDocument, all_at_once, true)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvan
