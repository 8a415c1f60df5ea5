// What the user's processes share lies in mapped files of a private runtime directory. The creator of a file holds
// a lock on it, so the file of a process that was killed is known to be rubbish.
#pragma once

#include "platform/system/descriptor.h"
#include "platform/system/result.h"

#include <memory>
#include <string>

namespace quorvan::sys {

class SharedFile {
public:
    using Pointer = std::shared_ptr<SharedFile>;

    // Zeroed. EBUSY while a living process has created a file of that name.
    static Result<Pointer> Create(const std::string& name, std::size_t size);
    // ENOENT unless its creator lives and still has it.
    static Result<Pointer> Open(const std::string& name);

    SharedFile(std::string name, std::string path, Descriptor file);
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    const std::string& Name() const { return FName; }
    void* Bytes() const { return FBytes; }
    std::size_t Size() const { return FSize; }

    // Where a FIFO may lie that goes when this file does.
    std::string FifoPath() const;

    // Frees the name, if this object created it. The bytes stay mapped.
    void Withdraw();

private:
    Status Map(std::size_t size);

    std::string FName;
    std::string FPath;
    Descriptor FFile;
    bool FOwnsName = false;
    void* FBytes = nullptr;
    std::size_t FSize = 0;
};

// Removes what killed processes have left. Every Create does so too.
void ReclaimSharedFiles();

} // namespace quorvan::sys
