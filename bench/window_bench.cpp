// A million paragraphs of output, and the window operations that touch all of them. What counts is the longest
// time at a stretch in which the window thread takes no key: a timer that ticks as often as the event loop lets it
// measures the gaps between its ticks. The total is the time until the window has done all of the work.
#include "tests/app/program_fixture.h"

#include <benchmark/benchmark.h>

namespace quorvan {
namespace {

using Clock = std::chrono::steady_clock;
using Run = test::ProgramRun;

constexpr char kFlood[] =
    "seq -f 'line %g of the flood, long enough to be wrapped at a narrow window edge' 1 1000000";
constexpr int kFloodParagraphs = 1'000'000;
constexpr int kNarrowWindow = 500;
constexpr int kWideWindow = 1300;
constexpr int kTicksAfterWork = 3; // so that the painting that follows the work is measured with it

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

class BusyMeter {
public:
    BusyMeter()
    {
        FTimer.SetInterval(1);
        FTimer.OnTimer = [this] { Tick(); };
    }
    ~BusyMeter() { FTimer.Stop(); }

    struct Figures {
        Clock::duration longest;
        Clock::duration total;
    };

    // `act` starts the operation, and the event loop then runs until no work is pending.
    template <class Act>
    Figures Measure(Run& run, Act act)
    {
        FLongest = {};
        FTicks = 0;
        const Clock::time_point start = FLast = Clock::now();
        FTimer.Start();
        act();
        Tick();
        int ticksWhenDone = -1;
        EXPECT_TRUE(run.RunUntil([&] {
            if (ticksWhenDone < 0 && Idle(run))
                ticksWhenDone = FTicks;
            return ticksWhenDone >= 0 && FTicks >= ticksWhenDone + kTicksAfterWork;
        }));
        FTimer.Stop();
        return {FLongest, FLast - start};
    }

private:
    static bool Idle(const Run& run)
    {
        return std::ranges::none_of(run.editor.Views(), [](const TEditor* view) {
            return static_cast<const TWrapEditor*>(view)->RewrapPending();
        });
    }

    void Tick()
    {
        const Clock::time_point now = Clock::now();
        FLongest = std::max(FLongest, now - FLast);
        FLast = now;
        ++FTicks;
    }

    TTimer& FTimer = *Create<TTimer>(Application);
    Clock::time_point FLast;
    Clock::duration FLongest{};
    int FTicks = 0;
};

struct Flooded {
    Flooded()
    {
        run.form.SetWidth(kNarrowWindow);
        run.Settle();
        run.Enter(kFlood);
        run.AwaitPrompt();
        if (run.editor.GetLineCount() < kFloodParagraphs)
            throw std::runtime_error("the flood has not arrived");
    }

    // The window is as the operation expects it, with all work done.
    template <class Prepare>
    void Before(Prepare prepare)
    {
        prepare(run);
        meter.Measure(run, [] {});
    }

    test::ProgramPlace place;
    Run run;
    BusyMeter meter;
};

template <class Prepare, class Act>
void Operation(benchmark::State& state, Prepare prepare, Act act)
{
    Flooded flooded;
    Clock::duration longest{};
    Clock::duration total{};
    for ([[maybe_unused]] auto round : state) {
        flooded.Before(prepare);
        const BusyMeter::Figures figures = flooded.meter.Measure(flooded.run, [&] { act(flooded.run); });
        longest = std::max(longest, figures.longest);
        total = std::max(total, figures.total);
        state.SetIterationTime(std::chrono::duration<double>(figures.longest).count());
    }
    state.counters["longest_ms"] = Milliseconds(longest);
    state.counters["total_ms"] = Milliseconds(total);
}

void Width(Run& run, int width)
{
    run.form.SetWindowState(wsNormal);
    run.form.SetWidth(width);
}

void Wrap(Run& run, bool on)
{
    run.editor.SetWrapAtWindow(on);
}

void Widen(benchmark::State& state)
{
    Operation(
        state, [](Run& run) { Width(run, kNarrowWindow); }, [](Run& run) { Width(run, kWideWindow); });
}

void Narrow(benchmark::State& state)
{
    Operation(
        state, [](Run& run) { Width(run, kWideWindow); }, [](Run& run) { Width(run, kNarrowWindow); });
}

void Maximise(benchmark::State& state)
{
    Operation(
        state, [](Run& run) { Width(run, kNarrowWindow); },
        [](Run& run) {
            run.form.SetWindowState(wsMaximized);
            run.Settle(); // the window system answers later
        });
}

void WrapOff(benchmark::State& state)
{
    Operation(
        state, [](Run& run) { Wrap(run, true); }, [](Run& run) { run.ClickPanel(piWrap); });
}

void WrapOn(benchmark::State& state)
{
    Operation(
        state, [](Run& run) { Wrap(run, false); }, [](Run& run) { run.ClickPanel(piWrap); });
}

// Each round opens one more.
void SecondView(benchmark::State& state)
{
    Operation(
        state, [](Run& /*run*/) {}, [](Run& run) { run.editor.OpenNewView(); });
}

void CtrlEnd(benchmark::State& state)
{
    Operation(
        state, [](Run& run) { run.Press(Ctrl(vkHome)); }, [](Run& run) { run.Press(Ctrl(vkEnd)); });
}

// Through all of the text, for a word that is not in it.
void CtrlF(benchmark::State& state)
{
    Operation(
        state,
        [](Run& run) {
            run.AnswerDialogs<TFindDialog>([](TFindDialog& dialog) {
                dialog.findText = "nowhere in the flood";
                dialog.origin = foEntireScope;
                return mrOk;
            });
        },
        [](Run& run) { run.Press(Ctrl('f')); });
}

void F3(benchmark::State& state)
{
    Operation(
        state, [](Run& /*run*/) {},
        [](Run& run) {
            run.Press(vkF3);
            run.Press(vkEsc);
        });
}

void FewRounds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Widen)->Apply(FewRounds);
BENCHMARK(Narrow)->Apply(FewRounds);
BENCHMARK(Maximise)->Apply(FewRounds);
BENCHMARK(WrapOff)->Apply(FewRounds);
BENCHMARK(WrapOn)->Apply(FewRounds);
BENCHMARK(SecondView)->Apply(FewRounds);
BENCHMARK(CtrlEnd)->Apply(FewRounds);
BENCHMARK(CtrlF)->Apply(FewRounds);
BENCHMARK(F3)->Apply(FewRounds);

} // namespace
} // namespace quorvan
