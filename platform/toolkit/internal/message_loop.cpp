#include "platform/toolkit/internal/message_loop.h"

#include "platform/toolkit/threads.h"

#include <QCoreApplication>
#include <QEvent>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace quorvan {
namespace {

std::mutex queueMutex;
std::deque<std::function<void()>> queue;

// One event stands for one piece of work, so a dialog that the work opens does not hold up the rest.
class TWorkReceiver : public QObject {
    void customEvent(QEvent* /*event*/) override
    {
        std::unique_lock lock(queueMutex);
        const std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        work();
    }
};

std::unique_ptr<TWorkReceiver> receiver;
thread_local bool isWindowThread = false;

int nestedLoops = 0;
std::vector<std::function<void()>> heldBack;

struct TAwaitedCall {
    enum class Stage { Waiting, Running, Done, GivenUp };

    bool Advance(Stage from, Stage to)
    {
        const std::lock_guard lock(mutex);
        if (stage != from)
            return false;
        stage = to;
        return true;
    }

    std::mutex mutex;
    std::condition_variable_any done;
    Stage stage = Stage::Waiting;
};

} // namespace

TWorkQueue::TWorkQueue()
{
    const std::lock_guard lock(queueMutex);
    receiver = std::make_unique<TWorkReceiver>();
    isWindowThread = true;
}

TWorkQueue::~TWorkQueue()
{
    const std::lock_guard lock(queueMutex);
    receiver.reset();
    queue.clear();
    heldBack.clear();
    isWindowThread = false;
}

bool OnWindowThread()
{
    return isWindowThread;
}

void PostToWindowThread(std::function<void()> work)
{
    const std::lock_guard lock(queueMutex);
    if (!receiver)
        return;
    queue.push_back(std::move(work));
    QCoreApplication::postEvent(receiver.get(), new QEvent(QEvent::User));
}

bool AwaitWindowThread(std::function<void()> work, const std::stop_token& stop, TGiveUp when)
{
    using Stage = TAwaitedCall::Stage;
    if (stop.stop_requested())
        return false;
    const auto call = std::make_shared<TAwaitedCall>();
    PostToWindowThread([call, stop, toRun = std::move(work)] {
        if (stop.stop_requested() || !call->Advance(Stage::Waiting, Stage::Running))
            return;
        toRun();
        if (call->Advance(Stage::Running, Stage::Done))
            call->done.notify_one();
    });

    std::unique_lock lock(call->mutex);
    const auto isDone = [&] { return call->stage == Stage::Done; };
    if (call->done.wait(lock, stop, isDone))
        return true;
    if (call->stage == Stage::Running && when == TGiveUp::BeforeItStarts) {
        call->done.wait(lock, isDone);
        return true;
    }
    call->stage = Stage::GivenUp;
    return false;
}

TNestedLoop::TNestedLoop()
{
    ++nestedLoops;
}

TNestedLoop::~TNestedLoop()
{
    if (--nestedLoops > 0)
        return;
    for (auto& work : std::exchange(heldBack, {}))
        PostToOutermostLoop(std::move(work));
}

bool NestedLoopRuns()
{
    return nestedLoops > 0;
}

void PostToOutermostLoop(std::function<void()> work)
{
    PostToWindowThread([toRun = std::move(work)] {
        if (nestedLoops > 0)
            heldBack.push_back(toRun);
        else
            toRun();
    });
}

} // namespace quorvan
