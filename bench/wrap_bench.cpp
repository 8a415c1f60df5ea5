// Word wrap in short and in very long texts. Only a full re-wrap may cost more in the long ones.
#include "editor/WrapEd.h"
#include "platform/seam/seam.h"

#include <benchmark/benchmark.h>

namespace quorvan {
namespace {

constexpr int kFewLines = 1000;
constexpr int kManyLines = 1000000;
constexpr int kWideWindow = 1000;
constexpr int kNarrowWindow = 500;
constexpr std::string_view kShortLine = "a short line of output";
constexpr std::string_view kLongLine = "a line of output that fits into a wide window, but not into a narrow one";

class WindowWrapEditor : public TWrapEditor {
public:
    void PrepareWrap(const TLine* /*line*/) override { FWrapColumn = FWindowWrapColumn; }
};

// The cursor is at the end of the text.
struct Transcript {
    Transcript(std::int64_t lineCount, std::string_view line)
    {
        editor.InitDocument();
        editor.AttachToDocument(&editor);
        form.SetWidth(kWideWindow);
        form.Show();
        std::string text;
        for (std::int64_t i = 0; i < lineCount; ++i)
            text.append(line).append(kLineEnd);
        editor.InsertStreamText(text, false);
        editor.GotoPosition(editor.TextEndPos());
    }

    test::Seam seam;
    tEditorForm& form = *Create<tEditorForm>(Application);
    WindowWrapEditor& editor = *Create<WindowWrapEditor>(&form);
};

void WrapAllShortLines(benchmark::State& state)
{
    Transcript transcript(state.range(), kShortLine);
    for (auto _ : state)
        transcript.editor.WrapAll();
}

// Every paragraph is broken in two, or joined again.
void ResizeLongLines(benchmark::State& state)
{
    Transcript transcript(state.range(), kLongLine);
    for (auto _ : state) {
        transcript.form.SetWidth(transcript.form.Width() == kWideWindow ? kNarrowWindow : kWideWindow);
        transcript.seam.AdvanceTime(std::chrono::seconds(1));
    }
}

// Pixel by pixel, and then the one re-wrap that follows.
void DragTheEdge(benchmark::State& state)
{
    Transcript transcript(state.range(), kShortLine);
    for (auto _ : state) {
        for (int width = kWideWindow; width > kNarrowWindow; --width)
            transcript.form.SetWidth(width);
        transcript.seam.AdvanceTime(std::chrono::seconds(1));
    }
}

// A paragraph of three lines is typed and deleted again.
void TypeAtTheEnd(benchmark::State& state)
{
    constexpr int kCharacters = 300;
    Transcript transcript(state.range(), kShortLine);
    while (state.KeepRunningBatch(2 * kCharacters)) {
        for (int i = 0; i < kCharacters; ++i) {
            char character = kShortLine[i % kShortLine.size()];
            transcript.editor.CharEvent(character, 1);
        }
        for (int i = 0; i < kCharacters; ++i)
            transcript.editor.Backspace();
    }
}

// Each time after a change at the end, as when output has arrived.
template <class Question>
void AskAtTheEnd(benchmark::State& state, Question ask)
{
    Transcript transcript(state.range(), kShortLine);
    TWrapEditor& editor = transcript.editor;
    ask(editor, editor.GetLineCount());
    int back = 0;
    for (auto _ : state) {
        editor.SetParagraphEnd(editor.GetLastLine(), !editor.IsParagraphEnd(editor.GetLastLine()));
        back = (back + 1) % kFewLines;
        benchmark::DoNotOptimize(ask(editor, editor.GetLineCount() - back));
    }
}

void ParagraphNumber(benchmark::State& state)
{
    AskAtTheEnd(state, [](const TWrapEditor& editor, int number) { return editor.ParagraphNumber(number); });
}

void ParagraphStartPos(benchmark::State& state)
{
    AskAtTheEnd(state, [](const TWrapEditor& editor, int number) { return editor.ParagraphStartPos(number); });
}

BENCHMARK(WrapAllShortLines)->Arg(kManyLines / 10)->Arg(kManyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(ResizeLongLines)->Arg(kManyLines / 10)->Arg(kManyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(DragTheEdge)->Arg(kFewLines)->Arg(kManyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeAtTheEnd)->Arg(kFewLines)->Arg(kManyLines);
BENCHMARK(ParagraphNumber)->Arg(kFewLines)->Arg(kManyLines);
BENCHMARK(ParagraphStartPos)->Arg(kFewLines)->Arg(kManyLines);

} // namespace
} // namespace quorvan
