/*
 * Runs worker threads against the window thread: work handed over must run there in order, and
 * killing a worker must end its wait and drop its work.
 */
#include "platform/seam/seam.h"
#include "platform/toolkit/threads.h"
#include "tests/support/waiting.h"

#include <gtest/gtest.h>

#include <atomic>

namespace quorvan::test {
namespace {

class TWorker : public TThread {
public:
    // Start comes after FBody is set, as Execute calls it on the new thread; Kill in the
    // destructor ends that thread's work before FBody is destroyed.
    explicit TWorker(std::function<void(TThread&)> body) : FBody(std::move(body)) { Start(); }
    ~TWorker() override { Kill(); }

private:
    void Execute() override { FBody(*this); }

    std::function<void(TThread&)> FBody;
};

TEST(Threads, WorkRunsOnTheWindowThreadInOrder)
{
    Seam seam;
    std::string order;
    const auto note = [&](char mark) { order += OnWindowThread() ? mark : '?'; };
    seam.answers = {mrYes};
    TWorker worker([&](TThread& self) {
        PostToWindowThread([&] { note('a'); });
        self.Synchronize([&] { note('b'); });
        if (MessageBox("Go on?", mtConfirmation, mbYesNo) == mrYes)
            self.Synchronize([&] { note('c'); });
    });
    ASSERT_TRUE(seam.RunUntil([&] { return worker.Finished(); }));
    EXPECT_EQ(order, "abc");
}

TEST(Threads, KillWakesEveryWaitAndTheWorkNeverRuns)
{
    const std::function<bool(TThread&)> kWaits[] = {
        [](TThread& self) { return self.Synchronize([] { ADD_FAILURE(); }); },
        [](TThread& self) { return self.Sleep(std::chrono::hours(1)); },
        [](TThread&) { return MessageBox("Too late", mtError, mbOk) != mrCancel; },
    };
    Seam seam;
    for (const auto& wait : kWaits) {
        std::atomic<bool> waiting = false;
        TWorker worker([&](TThread& self) {
            // The flag is set before the wait begins, so Kill may come earlier or later than the
            // wait itself; either way the result has to be false.
            waiting = true;
            EXPECT_FALSE(wait(self));
        });
        ASSERT_TRUE(WaitUntil([&] { return waiting.load(); }));
        worker.Kill();
        // Work left in the queue would run now and report a failure.
        seam.Settle();
    }
    EXPECT_TRUE(seam.boxes.empty());
}

} // namespace
} // namespace quorvan::test
