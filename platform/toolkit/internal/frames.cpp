#include "platform/toolkit/internal/frames.h"

#include "platform/toolkit/clock.h"
#include "platform/toolkit/internal/hooks.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>

namespace quorvan {
namespace {

constexpr std::chrono::milliseconds kFrameTime{16};

std::optional<QTimer> frameTimer;
std::deque<TFrameClient*> waitingClients;
TClock::time_point nextFrame;

// While the seam holds the clock, a frame is drawn when the seam settles, and never on the machine's time.
void StartFrameTimer()
{
    if (SeamHooks && SeamHooks->Now())
        return;
    const auto now = ClockNow();
    if (frameTimer)
        frameTimer->start(std::chrono::ceil<std::chrono::milliseconds>(std::max(nextFrame, now) - now));
}

} // namespace

TFrameClient::~TFrameClient()
{
    std::erase(waitingClients, this);
}

void TFrameClient::Enqueue()
{
    FWaiting = true;
    waitingClients.push_back(this);
    if (frameTimer && !frameTimer->isActive())
        StartFrameTimer();
}

TFrameClock::TFrameClock()
{
    frameTimer.emplace();
    frameTimer->setSingleShot(true);
    frameTimer->setTimerType(Qt::PreciseTimer);
    frameTimer->callOnTimeout(DrawNow);
}

TFrameClock::~TFrameClock()
{
    frameTimer.reset();
}

// Whoever asks while the frame is being drawn waits for the next one.
void TFrameClock::DrawNow()
{
    frameTimer->stop();
    nextFrame = ClockNow() + kFrameTime;
    for (auto count = waitingClients.size(); count > 0 && !waitingClients.empty(); --count) {
        TFrameClient* client = waitingClients.front();
        waitingClients.pop_front();
        client->FWaiting = false;
        client->DrawFrame();
    }
}

void TFrameClock::Hurry()
{
    nextFrame = {};
    if (!waitingClients.empty())
        StartFrameTimer();
}

} // namespace quorvan
