// The contract between quorvan and vintrel. Text travels through three named pipes. Control travels as words in a
// shared block, each announced by an event semaphore.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace quorvan::host {

// Pipe names

inline constexpr int kFirstInstanceNumber = 1;
inline constexpr int kLastInstanceNumber = 31;
inline constexpr char kFirstPipeLetter = 'A';
inline constexpr char kLastPipeLetter = 'H';

inline std::string InstanceString(char pipeLetter, int instanceNumber)
{
    return pipeLetter + std::to_string(instanceNumber);
}

inline std::string CommandPipeName(std::string_view instanceNumber)
{
    return "\\PIPE\\QUORVAN_CMDINPIPE" + std::string(instanceNumber);
}

inline std::string CommandPipeName(int instanceNumber)
{
    return CommandPipeName(std::to_string(instanceNumber));
}

inline std::string OutputPipeName(std::string_view instanceString)
{
    return "\\PIPE\\QUORVAN_CMDOUTPIPE" + std::string(instanceString);
}

inline std::string ErrorPipeName(std::string_view instanceString)
{
    return "\\PIPE\\QUORVAN_CMDERRPIPE" + std::string(instanceString);
}

// Command words, from quorvan. Any other word is sent to the command processor as a signal.

inline constexpr std::uint32_t smCtrlC = 1;
inline constexpr std::uint32_t smHelperBreak = 9;
inline constexpr std::uint32_t smAskVIOactivity = 100; // plus the event words that are of interest
inline constexpr std::uint32_t smCls = 116;
inline constexpr std::uint32_t smStdoutBufferProblem = 201;

constexpr bool AsksVIOactivity(std::uint32_t word)
{
    return word > smAskVIOactivity && word < smCls;
}

// Event words, from vintrel

inline constexpr std::uint32_t ihSessionEnd = 0;
inline constexpr std::uint32_t ihCursorMoved = 1;
inline constexpr std::uint32_t ihScreenContentChanged = 2;
inline constexpr std::uint32_t ihScreenSizeChanged = 4;
inline constexpr std::uint32_t ihCmdStarted = 20;

// The shared block

inline constexpr std::size_t kSharedBlockSize = 4096;

// Each word is a single slot. Its writer posts the semaphore after writing, and its reader resets the semaphore
// before reading, so the latest word is always seen.
struct THelperSharedBlock {
    static constexpr std::uint32_t kNoRequest = 0;

    std::atomic<std::uint32_t> SemMessage;
    std::atomic<std::int32_t> ProcessorId; // 0 until vintrel has started it
    std::atomic<std::uint32_t> InfoFromHelper;

    // A request that has not been taken yet gives way only to one that matters as much: a break is never lost.
    void PutRequest(std::uint32_t word)
    {
        std::uint32_t pending = SemMessage;
        while (Urgency(word) >= Urgency(pending) && !SemMessage.compare_exchange_weak(pending, word)) {
        }
    }

    std::optional<std::uint32_t> TakeRequest()
    {
        const std::uint32_t word = SemMessage.exchange(kNoRequest);
        return word == kNoRequest ? std::nullopt : std::optional(word);
    }

private:
    enum class Rank { ScreenCheck, Ordinary, Break };

    static constexpr Rank Urgency(std::uint32_t word)
    {
        if (word == smCtrlC)
            return Rank::Break;
        return word == kNoRequest || AsksVIOactivity(word) ? Rank::ScreenCheck : Rank::Ordinary;
    }
};

static_assert(offsetof(THelperSharedBlock, SemMessage) == 0 && offsetof(THelperSharedBlock, InfoFromHelper) == 8);

// The command line of vintrel

inline constexpr char kHelperProgram[] = "vintrel.exe";
inline constexpr char kLogSwitch[] = "-log";
inline constexpr char kNoLogSwitch[] = "-nolog";
inline constexpr char kNoDirectory[] = "/K";

struct HelperCommandLine {
    std::string commandProcessor;
    std::uint32_t hevToHelper = 0;
    std::uint32_t hevToEditor = 0;
    std::uint32_t sharedBlock = 0;
    std::string instanceString;
    bool log = false;
    std::string startDirectory; // empty for none

    std::string Parameters() const
    {
        return commandProcessor + ' ' + Hex(hevToHelper) + ' ' + Hex(hevToEditor) + ' ' + Hex(sharedBlock) + ' ' +
               instanceString + " 0X0 " + (log ? kLogSwitch : kNoLogSwitch) + ' ' +
               (startDirectory.empty() ? kNoDirectory : '"' + startDirectory + '"');
    }

private:
    static std::string Hex(std::uint32_t value)
    {
        char text[sizeof "0X12345678"];
        std::snprintf(text, sizeof text, "0X%08X", value);
        return text;
    }
};

} // namespace quorvan::host
