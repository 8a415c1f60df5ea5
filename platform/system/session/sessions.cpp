// A session is watched from both sides: its starter clears it when the leader ends, and the leader clears it when
// the starter ends, which closes the terminal and so hangs up on the leader.
#include "platform/system/sessions.h"

#include "platform/system/ipc/shared_file.h"
#include "platform/system/session/pseudo_terminal.h"
#include "platform/system/session/session_members.h"
#include "platform/system/session/spawn.h"

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <map>

#include <unistd.h>

namespace quorvan::sys {

namespace {

class Session {
public:
    Session(ProcessId leader, std::shared_ptr<Terminal> terminal) : FLeader(leader), FTerminal(std::move(terminal))
    {}
    ~Session() { Stop(); }

    std::stop_token EndToken() const { return FEnded.get_token(); }

    std::shared_ptr<Terminal> GetTerminal() const
    {
        const std::lock_guard lock(FMutex);
        return FTerminal;
    }

    void Stop()
    {
        const std::lock_guard lock(FMutex);
        if (FTerminal)
            kill(FLeader, SIGKILL);
    }

private:
    void AwaitEnd()
    {
        WaitChild(FLeader);
        EndSessionMembers(FLeader);
        {
            const std::lock_guard lock(FMutex);
            FTerminal.reset();
            ReleaseChild(FLeader);
        }
        FEnded.request_stop();
    }

    const ProcessId FLeader;
    mutable std::mutex FMutex;
    std::shared_ptr<Terminal> FTerminal; // null once the leader's id may belong to another process
    std::stop_source FEnded;
    std::jthread FWatch{[this] { AwaitEnd(); }};
};

// Its destruction at the end of the process stops the sessions that still run.
class SessionTable {
public:
    SessionId Add(std::shared_ptr<Session> session)
    {
        // Destroyed outside the lock: their threads may still run callbacks that ask the table.
        std::vector<std::shared_ptr<Session>> ended;
        const std::lock_guard lock(FMutex);
        std::erase_if(FSessions, [&](const auto& entry) {
            if (!entry.second->EndToken().stop_requested())
                return false;
            ended.push_back(entry.second);
            return true;
        });
        FSessions[++FLastId] = std::move(session);
        return FLastId;
    }

    std::shared_ptr<Session> FindRunning(SessionId id) const
    {
        const std::lock_guard lock(FMutex);
        const auto found = FSessions.find(id);
        return found == FSessions.end() || found->second->EndToken().stop_requested() ? nullptr : found->second;
    }

private:
    mutable std::mutex FMutex;
    std::map<SessionId, std::shared_ptr<Session>> FSessions;
    SessionId FLastId = 0;
};

SessionTable& Sessions()
{
    static SessionTable table;
    return table;
}

sigset_t SignalSet(std::initializer_list<int> signals)
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : signals)
        sigaddset(&set, signal);
    return set;
}

void ClearSessionOnHangUp(const std::stop_token& stop)
{
    const std::stop_callback wake(stop, [] { kill(getpid(), SIGHUP); });
    const sigset_t hangUp = SignalSet({SIGHUP});
    do {
        int signal = 0;
        sigwait(&hangUp, &signal);
        EndSessionMembers(getpid());
        ReclaimSharedFiles();
    } while (!stop.stop_requested());
}

} // namespace

StartedSession StartSession(std::string_view program, std::string_view parameters)
{
    const auto command = HostCommand(program, SplitParameters(parameters));
    const auto terminal = command ? PseudoTerminal::Create() : command.Error();
    const Result<ProcessId> leader =
        terminal ? Spawn({*command, (*terminal)->Variables(), (*terminal)->Device()}) : terminal.Error();
    if (!leader)
        return {.code = ReturnCodeOf(leader.Error())};
    return {ReturnCode::Ok, Sessions().Add(std::make_shared<Session>(*leader, *terminal)), *leader};
}

ReturnCode StopSession(SessionId session)
{
    const auto running = Sessions().FindRunning(session);
    if (!running)
        return ReturnCode::NoSuchSession;
    running->Stop();
    return ReturnCode::Ok;
}

ReturnCode QuerySession(SessionId session)
{
    return Sessions().FindRunning(session) ? ReturnCode::Ok : ReturnCode::NoSuchSession;
}

bool WaitForSessionEnd(SessionId session, std::chrono::milliseconds limit)
{
    const std::stop_token ended = SessionEndToken(session);
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, ended, limit, [] { return false; });
    return ended.stop_requested();
}

std::stop_token SessionEndToken(SessionId session)
{
    if (const auto running = Sessions().FindRunning(session))
        return running->EndToken();
    std::stop_source ended;
    ended.request_stop();
    return ended.get_token();
}

std::shared_ptr<Terminal> SessionTerminal(SessionId session)
{
    const auto running = Sessions().FindRunning(session);
    return running ? running->GetTerminal() : nullptr;
}

SessionKeeper::SessionKeeper()
{
    // Started by hand, the program is in a session that is not its to end.
    if (getsid(0) != getpid() || !std::getenv(kScreenVariable))
        return;
    const sigset_t fromTerminal = SignalSet({SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU});
    pthread_sigmask(SIG_BLOCK, &fromTerminal, nullptr);
    FHangUpWatch = std::jthread(ClearSessionOnHangUp);
}

SessionKeeper::~SessionKeeper() = default;

} // namespace quorvan::sys
