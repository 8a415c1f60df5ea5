// What the toolkit costs the editor: asking for a repaint, painting a window, and handing work between threads.
#include "platform/seam/seam.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/threads.h"

#include <benchmark/benchmark.h>

namespace quorvan {
namespace {

// Each benchmark sets up its own seam before the timed loop. The two painting ones get from
// ShowText a settled form filled by one text control; the thread one shows no window and runs the
// event loop until a worker's counter moves.
constexpr std::string_view kRun = "warning: unused "; // every run has colours of its own

class TColoredText : public TControl {
public:
    void Paint(const TRect& rect) override
    {
        TCanvas& canvas = Canvas();
        for (int y = rect.bottom; y < rect.top; y += Font().Height()) {
            for (int x = 0; x < rect.right; x += Font().TextWidth(kRun)) {
                // Pen follows x and brush follows y, so neighbouring runs differ in at least one
                // colour and cannot be drawn as one.
                canvas.SetPenColor(clWhite - x);
                canvas.SetBrushColor(y);
                canvas.TextOut(x, y, kRun);
            }
        }
    }
};

TControl& ShowText(test::Seam& seam, int width, int height)
{
    auto* form = Create<TForm>(Application);
    form->SetBounds(0, 0, width, height);
    auto* text = Create<TColoredText>(form);
    text->SetFont(TFont::DefaultFixed());
    text->SetAlign(alClient);
    text->SetParent(form);
    form->Show();
    seam.Settle();
    return *text;
}

void InvalidateRow(benchmark::State& state)
{
    test::Seam seam;
    TControl& text = ShowText(seam, 640, 480);
    for ([[maybe_unused]] auto step : state)
        text.InvalidateRect(RectAt(0, 0, text.Width(), text.Font().Height()));
}

void PaintWindow(benchmark::State& state)
{
    test::Seam seam;
    TControl& text = ShowText(seam, state.range(0), state.range(1));
    for ([[maybe_unused]] auto step : state) {
        text.Invalidate();
        text.Update();
    }
}

class TCaller : public TThread {
public:
    // Kill belongs here and not in a base destructor, because Execute still writes `calls`, a
    // member of this class.
    ~TCaller() override { Kill(); }

    long calls = 0;

private:
    void Execute() override
    {
        while (Synchronize([this] { ++calls; })) {
        }
    }
};

void Synchronize(benchmark::State& state)
{
    test::Seam seam;
    TCaller caller;
    caller.Start();
    // A step ends once the counter passes its value at the start, so from 5 it waits for 6 or
    // more. Several calls may fall into one step, hence the item count comes from `calls`.
    for ([[maybe_unused]] auto step : state)
        benchmark::DoNotOptimize(seam.RunUntil([&, before = caller.calls] { return caller.calls > before; }));
    state.SetItemsProcessed(caller.calls);
}

BENCHMARK(InvalidateRow);
BENCHMARK(PaintWindow)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMillisecond);
// Wall time counts, since the thread spends part of each step waiting for the other.
BENCHMARK(Synchronize)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvan
