#include "platform/system/host_files.h"

#include "platform/system/host_names.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quorvan::sys {

namespace {

constexpr std::size_t kBlockSize = 128 * 1024;
constexpr mode_t kNewFileMode = 0666;
constexpr int kMostLinksInARow = 40;

// Hands each block to `take`, until the input ends or `take` fails.
template <class Take>
Status ReadBlocks(int handle, std::size_t limit, StopCheck stop, Take take)
{
    std::string block(std::min(kBlockSize, limit), '\0');
    while (limit > 0) {
        if (stop && stop())
            return Status(EINTR);
        const ssize_t count = read(handle, block.data(), std::min(block.size(), limit));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return Status::OfCall(count);
        limit -= static_cast<std::size_t>(count);
        if (const Status taken = take(std::string_view(block.data(), static_cast<std::size_t>(count))); !taken)
            return taken;
    }
    return {};
}

// What a file is to be filled with.
struct Contents {
    std::function<Status(int handle)> writeTo;
    off_t size = 0;
    mode_t mode = kNewFileMode; // for a file that does not exist yet
};

// Unlike realpath, this also follows a link to a file that is yet to be created.
std::string FollowLinks(std::string path)
{
    char target[PATH_MAX];
    for (int i = 0; i < kMostLinksInARow; ++i) {
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length <= 0)
            break;
        const std::string next(target, static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : HostChild(HostParent(path), next);
    }
    return path;
}

// Of one length, whatever the number.
std::string FixedWidthHex(std::uint64_t number)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text(2 * sizeof number, '0');
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, number >>= 4)
        *digit = kDigits[number & 0xF];
    return text;
}

// A file beside `target` that takes its name once it is complete, and is removed otherwise.
class Replacement {
public:
    Replacement(const std::string& target, mode_t mode) : FTarget(target)
    {
        std::uint64_t random = 0;
        if (getrandom(&random, sizeof random, 0) < 0)
            random = static_cast<std::uint64_t>(getpid());
        FPath = HostChild(HostParent(target), ".quorvan-" + FixedWidthHex(random));
        FFile = Descriptor(open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        FCreation = Status::OfCall(FFile.Get());
    }

    ~Replacement()
    {
        if (FCreation)
            unlink(FPath.c_str());
    }

    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    Status Creation() const { return FCreation; }

    bool TakeOverRights(const struct stat& old) const
    {
        return fchown(FFile.Get(), old.st_uid, old.st_gid) == 0 &&
               fchmod(FFile.Get(), old.st_mode & ALLPERMS) == 0;
    }

    // With `durable`, the contents are on the disk before the old ones are given up.
    WriteStatus Complete(const Contents& contents, bool durable)
    {
        if (const Status written = contents.writeTo(FFile.Get()); !written)
            return {written, WriteStep::Write};
        if ((durable && fsync(FFile.Get()) < 0) || close(FFile.Release()) < 0 ||
            rename(FPath.c_str(), FTarget.c_str()) < 0)
            return {Status::FromErrno(), WriteStep::Close};
        return {};
    }

private:
    std::string FTarget;
    std::string FPath;
    Descriptor FFile;
    Status FCreation;
};

// The room is claimed first, so that a full disk is noticed while the old contents are whole.
WriteStatus Overwrite(Descriptor file, const struct stat& old, const Contents& contents)
{
    const bool regular = S_ISREG(old.st_mode);
    if (regular && contents.size > 0 && fallocate(file.Get(), FALLOC_FL_KEEP_SIZE, 0, contents.size) < 0 &&
        errno != EOPNOTSUPP)
        return {Status::FromErrno(), WriteStep::Write};
    if (const Status written = contents.writeTo(file.Get()); !written)
        return {written, WriteStep::Write};
    if ((regular && ftruncate(file.Get(), lseek(file.Get(), 0, SEEK_CUR)) < 0) || close(file.Release()) < 0)
        return {Status::FromErrno(), WriteStep::Close};
    return {};
}

bool HasAccessList(int handle)
{
    return fgetxattr(handle, "system.posix_acl_access", nullptr, 0) > 0;
}

WriteStatus Replace(const std::string& path, const Contents& contents)
{
    Result<Descriptor> file = OpenHostFile(path, O_WRONLY);
    if (file.Error().Code() == ENOENT) {
        Replacement fresh(FollowLinks(path), contents.mode);
        return fresh.Creation() ? fresh.Complete(contents, false) : WriteStatus{fresh.Creation()};
    }
    struct stat old {};
    if (!file || fstat(file->Get(), &old) < 0)
        return {file ? Status::FromErrno() : file.Error()};

    // Where a new file cannot be all that the old one was, the old one is written over.
    if (S_ISREG(old.st_mode) && old.st_nlink == 1 && !HasAccessList(file->Get())) {
        Replacement fresh(FollowLinks(path), S_IRUSR | S_IWUSR);
        if (fresh.Creation() && fresh.TakeOverRights(old))
            return fresh.Complete(contents, true);
    }
    return Overwrite(std::move(*file), old, contents);
}

std::optional<struct stat> StatusOf(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? std::optional(status) : std::nullopt;
}

} // namespace

bool HostEntryExists(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

bool IsHostFile(const std::string& path)
{
    const auto status = StatusOf(path);
    return status && !S_ISDIR(status->st_mode);
}

bool IsHostLink(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool IsHostDirectory(const std::string& path)
{
    const auto status = StatusOf(path);
    return status && S_ISDIR(status->st_mode);
}

bool IsHostExecutable(const std::string& path)
{
    return IsHostFile(path) && access(path.c_str(), X_OK) == 0;
}

bool IsSameHostFile(const std::string& a, const std::string& b)
{
    const auto first = StatusOf(a);
    const auto second = StatusOf(b);
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

Status CheckHostDirectory(const std::string& path)
{
    return Status::OfCall(access((path + "/.").c_str(), X_OK));
}

Result<std::string> RealHostPath(const std::string& path)
{
    char real[PATH_MAX];
    if (!realpath(path.c_str(), real))
        return Status::FromErrno();
    return std::string(real);
}

Result<Descriptor> OpenHostFile(const std::string& path, int flags)
{
    const int handle = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, kNewFileMode);
    if (handle < 0)
        return Status::FromErrno();
    return Descriptor(handle);
}

Result<std::string> ReadHostFile(const std::string& path, std::size_t limit)
{
    // A pipe would keep the caller waiting, and a device may never end.
    const Result<Descriptor> file = OpenHostFile(path, O_RDONLY | O_NONBLOCK);
    if (!file)
        return file.Error();
    struct stat status {};
    if (fstat(file->Get(), &status) < 0 || !S_ISREG(status.st_mode))
        return Status(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);

    std::string contents;
    contents.reserve(std::min(limit, static_cast<std::size_t>(status.st_size)));
    const Status read = ReadBlocks(file->Get(), limit, nullptr, [&](std::string_view block) {
        contents += block;
        return Status();
    });
    if (!read)
        return read;
    return contents;
}

Status WriteAll(int handle, std::string_view bytes, StopCheck stop)
{
    while (!bytes.empty()) {
        const ssize_t count = write(handle, bytes.data(), bytes.size());
        if (count >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (errno == EAGAIN) {
            // A program that shared the handle may have left it non-blocking.
            pollfd room{handle, POLLOUT, 0};
            poll(&room, 1, -1);
        } else if (errno != EINTR) {
            return Status::FromErrno();
        }
        if (!bytes.empty() && stop && stop())
            return Status(EINTR);
    }
    return {};
}

Status CopyAll(int from, int to, StopCheck stop)
{
    return ReadBlocks(from, kWholeFile, stop, [=](std::string_view block) { return WriteAll(to, block, stop); });
}

WriteStatus WriteHostFile(const std::string& path, std::string_view contents)
{
    return Replace(path, {[=](int handle) { return WriteAll(handle, contents); }, std::ssize(contents)});
}

Status CopyHostFile(const std::string& from, const std::string& to, StopCheck stop)
{
    if (IsSameHostFile(from, to))
        return Status(kErrorSameFile);
    const Result<Descriptor> source = OpenHostFile(from, O_RDONLY);
    if (!source)
        return source.Error();
    struct stat status {};
    if (fstat(source->Get(), &status) < 0 || S_ISDIR(status.st_mode))
        return Status(EISDIR);
    const auto copy = [&](int handle) { return CopyAll(source->Get(), handle, stop); };
    return Replace(to, {copy, status.st_size, status.st_mode & ACCESSPERMS});
}

Status RenameHostFile(const std::string& from, const std::string& to)
{
    const Status renamed =
        Status::OfCall(renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
    if (renamed.Code() != EINVAL && renamed.Code() != ENOSYS)
        return renamed;
    // Some file systems cannot test and rename in one step.
    return HostEntryExists(to) ? Status(EEXIST) : Status::OfCall(rename(from.c_str(), to.c_str()));
}

Status MakePrivateDirectory(const std::string& path)
{
    struct stat status {};
    if ((mkdir(path.c_str(), S_IRWXU) < 0 && errno != EEXIST) || lstat(path.c_str(), &status) < 0)
        return Status::FromErrno();
    const bool isPrivate =
        S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & ACCESSPERMS) == S_IRWXU;
    return isPrivate ? Status() : Status(EACCES);
}

} // namespace quorvan::sys
