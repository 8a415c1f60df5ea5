// Files, directories and environment variables that last as long as one test.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvan::test {

std::string ReadFile(const std::filesystem::path& file);

// An empty directory that is removed with all it holds.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return FPath / name; }

    // These create the directories on the way and return the full path.
    std::filesystem::path MakeDirectory(const std::filesystem::path& name) const;
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view contents = {}) const;
    std::filesystem::path WriteProgram(const std::filesystem::path& name, std::string_view contents) const;

    // A copy of the built program directory, without the settings and histories that it may hold.
    std::filesystem::path CopyPrograms(const std::filesystem::path& name = "bin") const;

private:
    std::filesystem::path FPath;
};

// Sets an environment variable, or removes it when given no value.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string FName;
    std::optional<std::string> FOldValue;
};

// A home directory (drive H:) and a runtime directory of its own, so that tests running side by side share no
// pipe and no instance number.
class ScratchUser {
public:
    const ScratchDirectory home;
    const ScratchDirectory runtime;

private:
    ScopedVariable FHome{"HOME", home.Path()};
    ScopedVariable FRuntime{"XDG_RUNTIME_DIR", runtime.Path()};
    ScopedVariable FDrives{"QUORVAN_DRIVES", std::nullopt};
};

} // namespace quorvan::test
