/*
 * Contrasts the toolkit clock under fixed timers, where it stands still until AdvanceTime moves it
 * by exactly the given span, with manual timers, where it keeps up with the machine's clock.
 */
#include "platform/seam/seam.h"
#include "platform/toolkit/clock.h"

#include <gtest/gtest.h>

namespace quorvan::test {
namespace {

using namespace std::chrono_literals;

TEST(Clock, AFixedSeamMovesItOnlyWithItsTimers)
{
    Seam seam(Seam::Timers::Fixed);
    const TClock::time_point start = ClockNow();
    seam.Settle();
    EXPECT_EQ(ClockNow(), start);
    seam.AdvanceTime(250ms);
    EXPECT_EQ(ClockNow() - start, 250ms);
}

TEST(Clock, ManualTimersLeaveItToTheMachine)
{
    const Seam seam;
    const TClock::time_point before = TClock::now();
    EXPECT_GE(ClockNow(), before);
}

} // namespace
} // namespace quorvan::test
