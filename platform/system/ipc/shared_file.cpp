/*
 * Gives the processes of a user zeroed memory under a name, as a mapped file. Create makes the
 * file, locks it and maps it; Open maps it while that lock shows a living creator. The kernel
 * drops the lock once nobody holds the creator's descriptor, so the file of a killed process can
 * be told apart, and the next Create or ReclaimSharedFiles sweeps it away. Creating and sweeping
 * exclude each other by a lock on the directory.
 */
#include "platform/system/ipc/shared_file.h"

#include "platform/system/host_files.h"
#include "platform/system/host_listing.h"
#include "platform/system/host_names.h"

#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

constexpr char kFileExtension[] = ".shared";
// Added to the whole path, which gives x.shared.fifo. The sweep for .shared passes over it, and it
// goes with its file.
constexpr char kFifoExtension[] = ".fifo";
constexpr int kOpenFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;

// After su, the variable may still name the directory of the other user.
bool IsOwnDirectory(const char* path)
{
    struct stat info {};
    return path && *path == '/' && stat(path, &info) == 0 && info.st_uid == geteuid();
}

// Processes find each other only if they arrive at the same directory. For user 1000 without a
// usable XDG_RUNTIME_DIR that is /tmp/quorvan-1000.
Result<std::string> RuntimeDirectory()
{
    if (const char* base = std::getenv("XDG_RUNTIME_DIR"); IsOwnDirectory(base)) {
        if (std::string directory = std::string(base) + "/quorvan"; MakePrivateDirectory(directory))
            return directory;
    }
    if (std::string directory = "/tmp/quorvan-" + std::to_string(geteuid()); MakePrivateDirectory(directory))
        return directory;
    return Status(EACCES);
}

// Keeps other processes from taking a file for rubbish between its creation and its locking.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& directory)
        : FDirectory(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        while (flock(FDirectory.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

    // Closing would not unlock while a child that is being started still shares the descriptor.
    ~DirectoryLock() { flock(FDirectory.Get(), LOCK_UN); }

private:
    Descriptor FDirectory;
};

// Start and length stay zero, which reaches to the end of the file however it grows, so the lock
// can come before the file has its size. This kind of lock also wants l_pid to be zero.
struct flock WholeFileLock()
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

bool HasLivingCreator(const Descriptor& file)
{
    struct flock lock = WholeFileLock();
    // The lock belongs to the open file, not to the process, so another open in the creator's own
    // process sees it too. If the query fails, the creator counts as living, and the file stays.
    return file && (fcntl(file.Get(), F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK);
}

void RemoveWithFifo(const std::string& path)
{
    // The FIFO goes first. After a death between the two lines the sweep still finds the shared
    // file, whereas a FIFO left alone would stay and make a later mkfifo fail with EEXIST.
    unlink((path + kFifoExtension).c_str());
    unlink(path.c_str());
}

// The caller holds the DirectoryLock.
void RemoveIfAbandoned(const std::string& path)
{
    const Descriptor file(open(path.c_str(), kOpenFlags));
    if (file && !HasLivingCreator(file))
        RemoveWithFifo(path);
}

void RemoveAbandonedFiles(const std::string& directory)
{
    ForEachHostName(directory, [&](std::string_view name) {
        if (name.ends_with(kFileExtension))
            RemoveIfAbandoned(HostChild(directory, name));
    });
}

std::string PathOf(const std::string& directory, const std::string& name)
{
    return HostChild(directory, name + kFileExtension);
}

} // namespace

Result<SharedFile::Pointer> SharedFile::Create(const std::string& name, std::size_t size)
{
    const Result<std::string> directory = RuntimeDirectory();
    if (!directory)
        return directory.Error();
    const std::string path = PathOf(*directory, name);

    const DirectoryLock directoryLock(*directory);
    RemoveIfAbandoned(path);
    Descriptor file(open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR));
    // Rubbish of that name has just been removed, so a file that still exists counts as in use.
    if (!file)
        return Status(errno == EEXIST ? EBUSY : errno);
    const struct flock lock = WholeFileLock();
    if (fcntl(file.Get(), F_OFD_SETLK, &lock) != 0)
        return Status::FromErrno();
    // The new file is locked by now, so the sweep spares it.
    RemoveAbandonedFiles(*directory);

    auto created = std::make_shared<SharedFile>(name, path, std::move(file));
    // Set before the steps that may fail, so that the destructor removes the file on an early
    // return.
    created->FOwnsName = true;
    // On a full disk, touching a page that has no room yet would raise SIGBUS.
    if (const Status reserved{posix_fallocate(created->FFile.Get(), 0, static_cast<off_t>(size))}; !reserved)
        return reserved;
    if (const Status mapped = created->Map(size); !mapped)
        return mapped;
    return created;
}

Result<SharedFile::Pointer> SharedFile::Open(const std::string& name)
{
    const Result<std::string> directory = RuntimeDirectory();
    if (!directory)
        return directory.Error();
    const std::string path = PathOf(*directory, name);

    Descriptor file(open(path.c_str(), kOpenFlags));
    struct stat info {};
    if (!file || fstat(file.Get(), &info) != 0)
        return Status::FromErrno();
    if (!HasLivingCreator(file))
        return Status(ENOENT);

    auto opened = std::make_shared<SharedFile>(name, path, std::move(file));
    // A file that its creator has not yet given a size has length zero, which mmap refuses, so
    // Open fails then.
    if (const Status mapped = opened->Map(static_cast<std::size_t>(info.st_size)); !mapped)
        return mapped;
    return opened;
}

SharedFile::SharedFile(std::string name, std::string path, Descriptor file)
    : FName(std::move(name)), FPath(std::move(path)), FFile(std::move(file))
{}

SharedFile::~SharedFile()
{
    // FFile closes after this body, so the names go while the lock still holds.
    Withdraw();
    if (FBytes)
        munmap(FBytes, FSize);
}

std::string SharedFile::FifoPath() const
{
    return FPath + kFifoExtension;
}

void SharedFile::Withdraw()
{
    // Once only: a second removal could hit the file of a new creator of the same name.
    if (std::exchange(FOwnsName, false))
        RemoveWithFifo(FPath);
}

Status SharedFile::Map(std::size_t size)
{
    void* bytes = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, FFile.Get(), 0);
    if (bytes == MAP_FAILED)
        return Status::FromErrno();
    FBytes = bytes;
    FSize = size;
    return {};
}

void ReclaimSharedFiles()
{
    if (const Result<std::string> directory = RuntimeDirectory()) {
        const DirectoryLock directoryLock(*directory);
        RemoveAbandonedFiles(*directory);
    }
}

} // namespace quorvan::sys
