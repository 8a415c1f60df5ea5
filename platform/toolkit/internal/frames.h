// Brings the screen up to date at most once a frame, and at once after a quiet time.
#pragma once

#include <memory>

namespace quorvan {

class TFrameClient {
public:
    TFrameClient() = default;
    virtual ~TFrameClient();
    TFrameClient(const TFrameClient&) = delete;
    TFrameClient& operator=(const TFrameClient&) = delete;

    void RequestFrame()
    {
        if (!FWaiting)
            Enqueue();
    }

private:
    friend class TFrameClock;

    virtual void DrawFrame() = 0;
    void Enqueue();

    bool FWaiting = false;
};

// The application has the one clock.
class TFrameClock {
public:
    TFrameClock();
    ~TFrameClock();
    TFrameClock(const TFrameClock&) = delete;
    TFrameClock& operator=(const TFrameClock&) = delete;

    static void DrawNow();
    static void Hurry(); // the next frame answers a key, and does not wait for its turn
};

} // namespace quorvan
