#include "platform/system/descriptor.h"
#include "platform/system/event_semaphore.h"
#include "platform/system/host_files.h"
#include "platform/system/named_pipe.h"
#include "platform/system/text.h"
#include "tests/support/scratch.h"
#include "tests/support/waiting.h"

#include <gtest/gtest.h>

#include <csignal>
#include <future>

#include <sys/wait.h>
#include <unistd.h>

namespace quorvan::sys {
namespace {

namespace fs = std::filesystem;

constexpr char kName[] = "\\PIPE\\TEST1";

class Pipes : public testing::Test {
protected:
    // Creates the pipe and gives its client's end.
    Descriptor Connect(PipeDirection direction)
    {
        const auto other = direction == PipeDirection::Inbound ? PipeDirection::Outbound : PipeDirection::Inbound;
        FileHandle client = kNoHandle;
        EXPECT_EQ(pipe.Create(kName, direction), ReturnCode::Ok);
        EXPECT_EQ(OpenPipe(kName, other, client), ReturnCode::Ok);
        EXPECT_EQ(pipe.Connect(), ReturnCode::Ok);
        return Descriptor(client);
    }

    test::ScratchUser user;
    NamedPipe pipe;
};

TEST_F(Pipes, DecodeASplitSequenceAndKeepTheLastBytes)
{
    Descriptor client = Connect(PipeDirection::Inbound);
    EXPECT_FALSE(pipe.Readable());
    ASSERT_TRUE(WriteAll(client.Get(), "Gr\xC3"));
    EXPECT_EQ(pipe.Read(), FullText("Gr"));
    ASSERT_TRUE(WriteAll(client.Get(), "\xB6\xC3\x9F\xE2\x9C"));
    EXPECT_EQ(pipe.Read(), FullText("öß"_850));
    ASSERT_TRUE(WriteAll(client.Get(), "\x93"
                                       "e\xE1"));
    client.Close();
    EXPECT_EQ(pipe.Read(), FullText("■e"_850, {{0, 1, "✓"}}));
    EXPECT_EQ(pipe.Read(), FullText("ß"_850, {{0, 1, "\xE1"}}));
    EXPECT_EQ(pipe.Read(), FullText());
}

TEST_F(Pipes, WritingNeverWaitsAndLosesNothing)
{
    Descriptor client = Connect(PipeDirection::Outbound);
    std::string expected;
    for (int i = 0; i < 30'000; ++i) {
        ASSERT_EQ(pipe.Write(std::to_string(i) + "ä\r\n"_850), ReturnCode::Ok);
        expected += std::to_string(i) + "ä\r\n";
    }
    std::string received(expected.size(), '\0');
    for (std::size_t done = 0; done < received.size();) {
        const ssize_t count = read(client.Get(), &received[done], received.size() - done);
        ASSERT_GT(count, 0);
        done += static_cast<std::size_t>(count);
    }
    EXPECT_TRUE(received == expected);

    client.Close();
    EXPECT_EQ(pipe.Write("x"), ReturnCode::BrokenPipe);
}

TEST_F(Pipes, HaveOneServerAndOneClient)
{
    FileHandle handle = kNoHandle;
    EXPECT_EQ(OpenPipe(kName, PipeDirection::Outbound, handle), ReturnCode::FileNotFound);
    const Descriptor client = Connect(PipeDirection::Inbound);
    EXPECT_EQ(OpenPipe(kName, PipeDirection::Outbound, handle), ReturnCode::PipeBusy);
    EXPECT_EQ(WaitPipe(kName, {}), ReturnCode::TimedOut);

    NamedPipe second;
    EXPECT_EQ(second.Create(kName, PipeDirection::Inbound), ReturnCode::PipeBusy);
    EXPECT_EQ(second.Create("\\PIPE\\../x", PipeDirection::Inbound), ReturnCode::PathNotFound);
    pipe.Close();
    EXPECT_EQ(second.Create(kName, PipeDirection::Inbound), ReturnCode::Ok);
    EXPECT_EQ(WaitPipe(kName, {}), ReturnCode::Ok);
}

TEST_F(Pipes, WhatAKilledProcessHeldIsReclaimed)
{
    const pid_t child = fork();
    if (child == 0) {
        EventSemaphore semaphore;
        semaphore.Create();
        pipe.Create(kName, PipeDirection::Outbound);
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    ASSERT_FALSE(fs::is_empty(user.runtime / "quorvan"));

    FileHandle handle = kNoHandle;
    EXPECT_EQ(OpenPipe(kName, PipeDirection::Inbound, handle), ReturnCode::FileNotFound);
    EXPECT_EQ(pipe.Create(kName, PipeDirection::Outbound), ReturnCode::Ok);
    pipe.Close();
    EXPECT_TRUE(fs::is_empty(user.runtime / "quorvan"));
}

TEST_F(Pipes, NothingIsPutWhereOthersCanReach)
{
    const fs::path open = user.runtime.MakeDirectory("quorvan");
    fs::permissions(open, fs::perms::all);
    EventSemaphore semaphore;
    semaphore.Create();
    EXPECT_TRUE(fs::is_empty(open));
}

TEST_F(Pipes, EveryWaitCanBeWoken)
{
    const Descriptor client = Connect(PipeDirection::Inbound);
    NamedPipe lonely;
    EventSemaphore semaphore;
    lonely.Create("\\PIPE\\LONELY", PipeDirection::Outbound);
    semaphore.Create();

    const auto wakeAll = [&](const std::stop_token& stop, const std::function<void()>& wake) {
        auto reading = std::async(std::launch::async, [&] { return pipe.Read(stop); });
        auto connecting = std::async(std::launch::async, [&] { return lonely.Connect(stop); });
        auto waiting = std::async(std::launch::async, [&] { return semaphore.Wait(stop); });
        EXPECT_EQ(reading.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
        wake();
        EXPECT_EQ(reading.get(), FullText());
        EXPECT_FALSE(Succeeded(connecting.get()));
        EXPECT_FALSE(Succeeded(waiting.get()));
    };
    std::stop_source stop;
    wakeAll(stop.get_token(), [&] { stop.request_stop(); });
    wakeAll({}, [&] {
        pipe.Close();
        lonely.Close();
        semaphore.Close();
    });
}

} // namespace
} // namespace quorvan::sys
