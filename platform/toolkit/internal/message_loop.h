// What the toolkit's own code needs of the message loop.
#pragma once

#include <functional>
#include <stop_token>

namespace quorvan {

// While one lives, work posted to the window thread is carried out. It needs Qt's application object.
class TWorkQueue {
public:
    TWorkQueue();
    ~TWorkQueue();
    TWorkQueue(const TWorkQueue&) = delete;
    TWorkQueue& operator=(const TWorkQueue&) = delete;
};

enum class TGiveUp { BeforeItStarts, AtAnyTime };

// Runs `work` on the window thread and waits. False when `stop` has made it give up.
bool AwaitWindowThread(std::function<void()> work, const std::stop_token& stop, TGiveUp when);

// Marks a message loop that runs inside a handler, whose objects must outlive it.
class TNestedLoop {
public:
    TNestedLoop();
    ~TNestedLoop();
    TNestedLoop(const TNestedLoop&) = delete;
    TNestedLoop& operator=(const TNestedLoop&) = delete;
};

bool NestedLoopRuns();
void PostToOutermostLoop(std::function<void()> work);

} // namespace quorvan
