// Loading, saving and searching a whole document. Ten times the lines should take ten times as long.
#include "editor/genedla.h"
#include "platform/seam/seam.h"
#include "platform/system/environment.h"
#include "platform/system/files.h"
#include "tests/support/scratch.h"

#include <benchmark/benchmark.h>

namespace quorvan {
namespace {

// Set up as the program's own editor is.
class FileEditor : public TGeneralLanguageEditor {
public:
    FileEditor() { FConvertLineEnds = FDetectMsDoc = FWrapAtWindow = true; }
};

// A window, and a file of as many short lines as the benchmark's argument says.
class Window : public test::Seam {
public:
    explicit Window(const benchmark::State& state)
        : form(*Create<tEditorForm>(Application)), editor(*Create<FileEditor>(&form))
    {
        editor.InitDocument();
        editor.AttachToDocument(&editor);
        form.Show();
        std::string text;
        for (int number = 1; number <= state.range(); ++number)
            text += "This is line number " + std::to_string(number) + " of the file.\n";
        sys::WriteFile(fileName, text);
    }

    const test::ScratchDirectory directory;
    const sys::ScopedProgram program{directory / "quorvan.exe"}; // the editor makes its font list there
    const std::string fileName = directory / "file.txt";
    tEditorForm& form;
    FileEditor& editor;
};

void Load(benchmark::State& state)
{
    Window window(state);
    for ([[maybe_unused]] auto _ : state)
        window.editor.LoadFromFile(window.fileName);
}

void SaveWithBackup(benchmark::State& state)
{
    Window window(state);
    window.editor.LoadFromFile(window.fileName);
    for ([[maybe_unused]] auto _ : state)
        window.editor.Save();
}

void SearchInVain(benchmark::State& state)
{
    Window window(state);
    window.editor.LoadFromFile(window.fileName);
    for ([[maybe_unused]] auto _ : state)
        window.editor.DoFind(true, "the files", fdForward, foEntireScope, fsGlobal, 0);
}

// As at each key that is typed into the locate field.
void LocateInVain(benchmark::State& state)
{
    Window window(state);
    window.editor.LoadFromFile(window.fileName);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(window.editor.HasAnyMatch("the files"));
}

void ReplaceInEveryLine(benchmark::State& state)
{
    Window window(state);
    window.editor.LoadFromFile(window.fileName);
    for ([[maybe_unused]] auto _ : state)
        window.editor.DoReplace("line", "LINE", fdForward, foEntireScope, fsGlobal, 0, false, true);
}

void BothSizes(benchmark::internal::Benchmark* run)
{
    run->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Loading inserts, so only the first time finds the document empty.
BENCHMARK(Load)->Apply(BothSizes)->Iterations(1);
BENCHMARK(SaveWithBackup)->Apply(BothSizes);
BENCHMARK(SearchInVain)->Apply(BothSizes);
BENCHMARK(LocateInVain)->Apply(BothSizes);
BENCHMARK(ReplaceInEveryLine)->Apply(BothSizes);

} // namespace
} // namespace quorvan
