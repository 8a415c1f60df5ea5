/*
 * Takes the window of a terminal session from hidden to shown, resized and finally without its
 * session, checking along the way that window and terminal agree.
 */
#include "platform/seam/seam.h"
#include "platform/system/terminal.h"
#include "platform/toolkit/vio_window.h"
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

TEST(VioWindow, IsPlacedResizesTheScreenAndGoesWithItsSession)
{
    const test::ScratchUser user;
    test::Seam seam;
    const sys::SessionId session = sys::StartSession("/bin/cat", "").session;
    const auto window = TVioWindow::OfSession(session);
    const auto terminal = sys::SessionTerminal(session);
    ASSERT_TRUE(window);
    EXPECT_EQ(TVioWindow::OfSession(session), window);
    EXPECT_EQ(window->Position().flags, swpHide);

    window->SetPosition({.flags = swpShow | swpZOrder});
    window->StripFrameControls();
    seam.Settle();
    EXPECT_EQ(terminal->Size(), sys::kFirstScreenSize);

    const TFont font = TFont::DefaultFixed();
    const TWindowPos before = window->Position();
    // Adding to the old size leaves the frame's share as it is: 20 columns and 5 rows more turn 25
    // by 80 into 30 by 100, rows first.
    window->SetPosition({30, 40, before.cx + 20 * font.Width(), before.cy + 5 * font.Height(), swpMove | swpSize});
    EXPECT_TRUE(seam.RunUntil([&] { return terminal->Size() == sys::ScreenSize{30, 100}; }));
    EXPECT_EQ(window->Position().x, 30);
    EXPECT_EQ(window->Position().y, 40);
    EXPECT_EQ(window->Position().flags, swpShow);

    sys::StopSession(session);
    EXPECT_TRUE(seam.RunUntil([&] { return !window->SessionRuns(); }));
    // Once the session has stopped, a request to show the window has no effect, and the lookup no
    // longer finds it.
    window->SetPosition({.flags = swpShow});
    EXPECT_EQ(window->Position().flags, swpHide);
    EXPECT_FALSE(TVioWindow::OfSession(session));
}

} // namespace
} // namespace quorvan
