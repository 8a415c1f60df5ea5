// A pipe is a FIFO beside a shared file, whose lock holds the name and whose flags tell of the client.
#include "platform/system/named_pipe.h"

#include "platform/system/full_text.h"
#include "platform/system/ipc/shared_file.h"
#include "platform/system/ipc/shared_flags.h"
#include "platform/system/ipc/streams.h"
#include "platform/system/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

// The flags go from 0, free, to 1 with a client. Disconnect adds 2, which gives 3, or 2 if no
// client came. Nothing here clears them, so a pipe serves one client and is then created anew.
constexpr SharedFlags::Flags kConnected = 1;
constexpr SharedFlags::Flags kDisconnected = 2;

SharedFlags& FlagsOf(const SharedFile& file)
{
    return *static_cast<SharedFlags*>(file.Bytes());
}

Result<std::string> FileNameOf(std::string_view pipeName)
{
    constexpr std::string_view kPrefix = "\\PIPE\\";
    // Case does not count: \pipe\demo becomes pipe-DEMO. A slash would turn the name into a path
    // to another directory.
    if (!StartsWithIgnoringCase(pipeName, kPrefix) || pipeName.find('/') != std::string_view::npos)
        return Status(ENOTDIR);
    return "pipe-" + UpperCase(pipeName.substr(kPrefix.size()));
}

Result<SharedFile::Pointer> FindPipe(std::string_view pipeName)
{
    const Result<std::string> name = FileNameOf(pipeName);
    return name ? SharedFile::Open(*name) : name.Error();
}

Descriptor OpenFifo(const SharedFile& file, PipeDirection direction)
{
    const int access = direction == PipeDirection::Inbound ? O_RDONLY : O_WRONLY;
    // Non-blocking, an open for reading succeeds without a writer, while one for writing fails
    // with ENXIO when nobody reads.
    return Descriptor(open(file.FifoPath().c_str(), access | O_NONBLOCK | O_CLOEXEC));
}

Result<Descriptor> CreateFifo(const SharedFile& file, PipeDirection direction)
{
    if (mkfifo(file.FifoPath().c_str(), S_IRUSR | S_IWUSR) != 0)
        return Status::FromErrno();
    // The writing end opens only while there is a reader.
    const Descriptor standInReader = OpenFifo(file, PipeDirection::Inbound);
    Descriptor end = OpenFifo(file, direction);
    if (!end)
        return Status::FromErrno();
    return end;
}

} // namespace

class NamedPipe::Server {
public:
    Server(SharedFile::Pointer sharedFile, Descriptor end) : file(std::move(sharedFile)), fifo(std::move(end)) {}

    // Compared as a whole, so that 3, a client from before Disconnect, does not count.
    bool IsConnected() const { return FlagsOf(*file).Get() == kConnected; }

    void Disconnect()
    {
        FlagsOf(*file).Set(kDisconnected);
        reader.Cancel();
    }

    const SharedFile::Pointer file;
    const Descriptor fifo;
    // Reader and writer take their number from fifo, so they are declared after it. They are
    // destroyed before it, which ends the writer's thread before the descriptor closes.
    StreamReader reader{fifo.Get()};
    StreamWriter writer{fifo.Get()};
    FullUtf8Decoder decoder;
};

ReturnCode NamedPipe::Create(std::string_view name, PipeDirection direction)
{
    Close();
    const Result<std::string> fileName = FileNameOf(name);
    const auto file = fileName ? SharedFile::Create(*fileName, sizeof(SharedFlags)) : fileName.Error();
    if (!file)
        return ReturnCodeOf(file.Error());
    Result<Descriptor> fifo = CreateFifo(**file, direction);
    // Without a FIFO no server is kept, and the destructor of the shared file frees the name
    // again.
    if (fifo)
        FServer.Exchange(std::make_shared<Server>(*file, std::move(*fifo)));
    return ReturnCodeOf(fifo.Error());
}

ReturnCode NamedPipe::Connect(std::stop_token stop)
{
    // Holding the server keeps its flags mapped even if another thread closes the pipe during the
    // wait.
    const auto server = FServer.Get();
    if (!server)
        return ReturnCode::InvalidHandle;
    const SharedFlags::Flags seen = FlagsOf(*server->file).WaitForAny(kConnected | kDisconnected, stop);
    if (seen & kDisconnected)
        return ReturnCode::BrokenPipe;
    return seen ? ReturnCode::Ok : ReturnCode::Interrupted;
}

ReturnCode NamedPipe::Disconnect()
{
    const auto server = FServer.Get();
    if (!server)
        return ReturnCode::InvalidHandle;
    server->Disconnect();
    return ReturnCode::Ok;
}

ReturnCode NamedPipe::Close()
{
    const auto server = FServer.Exchange(nullptr);
    if (!server)
        return ReturnCode::InvalidHandle;
    // This wakes a Connect or Read in another thread, which may hold the server a little longer.
    // Withdraw frees the name without waiting for it.
    server->Disconnect();
    server->file->Withdraw();
    return ReturnCode::Ok;
}

FullText NamedPipe::Read(std::stop_token stop)
{
    std::optional<FullText> text = FullText();
    // A piece may yield no text, as when it ends inside a character, so the loop goes on until
    // there is text, the end or a stop. An empty result stands for the last two.
    while (text && text->Empty() && WaitReadable(stop))
        text = ReadArrived();
    return std::move(text).value_or(FullText());
}

bool NamedPipe::WaitReadable(std::stop_token stop, std::optional<std::chrono::milliseconds> limit) const
{
    const auto server = FServer.Get();
    // Without a server the answer is yes, so that the caller goes on to read and finds the end
    // there.
    return !server || server->reader.WaitReadable(stop, limit);
}

std::optional<FullText> NamedPipe::ReadArrived()
{
    FullText text;
    if (!ReadArrived(text))
        return std::nullopt;
    return text;
}

bool NamedPipe::ReadArrived(FullText& text)
{
    text.text.clear();
    text.standIns.clear();
    const auto server = FServer.Get();
    if (!server)
        return false;
    // The empty stop token cannot end this Read: with nothing arrived it blocks until bytes, the
    // end or Cancel, so wait with WaitReadable first. At the end, what the decoder still holds is
    // flushed before a call gives false.
    if (const std::string_view bytes = server->reader.Read({}); !bytes.empty())
        server->decoder.Decode(bytes, text);
    else if (server->decoder.HasPending())
        server->decoder.Flush(text);
    else
        return false;
    return true;
}

bool NamedPipe::Readable() const
{
    const auto server = FServer.Get();
    return !server || server->reader.Readable();
}

ReturnCode NamedPipe::Write(std::string_view text)
{
    return Write(FullText(text));
}

ReturnCode NamedPipe::Write(const FullText& text)
{
    const auto server = FServer.Get();
    if (!server)
        return ReturnCode::InvalidHandle;
    if (!server->IsConnected())
        return ReturnCode::PipeNotConnected;
    // Ok means that the bytes were taken, not that they arrived: what the FIFO has no room for
    // waits in the writer.
    return ReturnCodeOf(server->writer.Write(ToUtf8(text)));
}

bool NamedPipe::Delivered() const
{
    const auto server = FServer.Get();
    // The backlog is looked at first. The other way round, its last bytes could move into the FIFO
    // between the two looks and be missed by both.
    return !server || (server->writer.Idle() && UnreadBytes(server->fifo.Get()) == 0);
}

// The direction is that of the caller's own end: a pipe created Inbound is opened Outbound here.
// The caller owns the handle it gets.
ReturnCode OpenPipe(std::string_view name, PipeDirection direction, FileHandle& handle)
{
    const auto file = FindPipe(name);
    if (!file)
        return ReturnCodeOf(file.Error());
    // The FIFO is open before the server hears of it, or the server would read the end of the pipe.
    Descriptor fifo = OpenFifo(**file, direction);
    // F_SETFL leaves the access mode alone, so zero merely takes O_NONBLOCK away.
    constexpr int kBlocking = 0;
    if (!fifo || fcntl(fifo.Get(), F_SETFL, kBlocking) != 0)
        return ReturnCodeOf(Status::FromErrno());
    // One atomic step decides between clients: the first sees 0, the next 1, and one that comes
    // after Disconnect 2 or 3. The loser's descriptor closes on return.
    if (FlagsOf(**file).Set(kConnected) != 0)
        return ReturnCode::PipeBusy;
    handle = fifo.Release();
    return ReturnCode::Ok;
}

// Looks at least once, even with a limit of zero, and takes a missing pipe for one that is not
// free yet. With 25 ms it looks at about 0, 10 and 20 ms and gives up at 30. Ok reserves nothing:
// another client may reach OpenPipe first.
ReturnCode WaitPipe(std::string_view name, std::chrono::milliseconds limit)
{
    // A pipe comes free by being created anew, which leaves nothing to sleep on.
    constexpr std::chrono::milliseconds kLookAgain{10};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        if (const auto file = FindPipe(name); file && FlagsOf(**file).Get() == 0)
            return ReturnCode::Ok;
        std::this_thread::sleep_for(kLookAgain);
    } while (std::chrono::steady_clock::now() < deadline);
    return ReturnCode::TimedOut;
}

ReturnCode DupHandle(FileHandle handle, FileHandle& copy)
{
    // Without a wished number the copy gets the lowest free one above the standard streams. A
    // wished number is closed first if it is in use, and stays open in started programs only if it
    // is a standard stream.
    const int result = copy == kNoHandle ? fcntl(handle, F_DUPFD_CLOEXEC, kStandardError + 1)
                                         : dup3(handle, copy, copy > kStandardError ? O_CLOEXEC : 0);
    if (result >= 0)
        copy = result;
    return ReturnCodeOf(Status::OfCall(result));
}

ReturnCode CloseHandle(FileHandle handle)
{
    return ReturnCodeOf(Status::OfCall(close(handle)));
}

} // namespace quorvan::sys
