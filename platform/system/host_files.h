// Files by the host's own paths: what files.h and the command processor are both built on.
#pragma once

#include "platform/system/descriptor.h"
#include "platform/system/files.h"

namespace quorvan::sys {

inline constexpr const char* kConsoleDevice = "/dev/tty";
inline constexpr const char* kNullDevice = "/dev/null";

// Looking

bool HostEntryExists(const std::string& path); // also true for a link that leads nowhere
bool IsHostFile(const std::string& path);      // anything but a directory
bool IsHostLink(const std::string& path);
bool IsHostDirectory(const std::string& path);
bool IsHostExecutable(const std::string& path);
bool IsSameHostFile(const std::string& a, const std::string& b);
Status CheckHostDirectory(const std::string& path); // whether it can be entered
Result<std::string> RealHostPath(const std::string& path);

// Reading and writing

Result<Descriptor> OpenHostFile(const std::string& path, int flags);
Result<std::string> ReadHostFile(const std::string& path, std::size_t limit = kWholeFile);

// Asked between blocks and after a signal. When it says yes, the call fails with EINTR.
using StopCheck = bool (*)();

Status WriteAll(int handle, std::string_view bytes, StopCheck stop = nullptr);
Status CopyAll(int from, int to, StopCheck stop = nullptr);

// The host's forms of WriteFile and CopyFile.
WriteStatus WriteHostFile(const std::string& path, std::string_view contents);
Status CopyHostFile(const std::string& from, const std::string& to, StopCheck stop = nullptr);

// Fails with EEXIST when `to` exists.
Status RenameHostFile(const std::string& from, const std::string& to);

// Creates it if need be. Fails unless it is a real directory of the user's that nobody else can enter.
Status MakePrivateDirectory(const std::string& path);

// Programs

inline constexpr const char* kShellList = "/etc/shells";

// Besides the contents, the program's name counts, and that of the file that a link leads to: `vi` is full-screen
// through `vim.basic`. A shell that `shells` lists draws on no terminal by its libraries alone.
Result<ApplicationType> HostApplicationType(const std::string& path, const std::string& shells = kShellList);

// AsksForScreen and RunProgramAt in files.h tell how a command uses a full-screen program.
bool AsksForHostScreen(const std::string& path, std::span<const std::string> arguments);

// Of a file with these contents, whatever they are. Nothing when it is no program. Only the libraries that it
// links to tell a window program or a full-screen one.
std::optional<ApplicationType> ApplicationTypeOf(std::string_view image);

} // namespace quorvan::sys
