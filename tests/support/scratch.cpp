/*
 * Gives tests a temporary directory to fill and environment variables to change, and undoes both
 * in destructors. The directory's path is fixed on construction and the other methods build on it,
 * so names must be relative: an absolute one would replace the path.
 */
#include "tests/support/scratch.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorvan::test {

namespace fs = std::filesystem;

namespace {

void SetVariable(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace

// A file that is missing or cannot be opened reads as empty, which lets callers poll for one still
// to come.
std::string ReadFile(const fs::path& file)
{
    std::ostringstream contents;
    contents << std::ifstream(file, std::ios::binary).rdbuf();
    return contents.str();
}

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = fs::temp_directory_path() / "qv-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    FPath = fs::canonical(pattern);
}

ScratchDirectory::~ScratchDirectory()
{
    // Errors are dropped because an exception leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
}

fs::path ScratchDirectory::MakeDirectory(const fs::path& name) const
{
    fs::create_directories(FPath / name);
    return FPath / name;
}

fs::path ScratchDirectory::Write(const fs::path& name, std::string_view contents) const
{
    MakeDirectory(name.parent_path());
    // The temporary stream closes with this statement, so the contents are written out before the
    // path is returned.
    std::ofstream(FPath / name, std::ios::binary) << contents;
    return FPath / name;
}

fs::path ScratchDirectory::WriteProgram(const fs::path& name, std::string_view contents) const
{
    fs::path file = Write(name, contents);
    fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
    return file;
}

fs::path ScratchDirectory::CopyPrograms(const fs::path& name) const
{
    fs::path copy = MakeDirectory(name);
    for (const fs::path& file : fs::directory_iterator(QUORVAN_PROGRAM_DIRECTORY)) {
        // Links are copied as links, so a relative one leads to its neighbour in the copy.
        if (file.extension() == ".exe" || file.extension() == ".hlp" || fs::is_symlink(file))
            fs::copy(file, copy / file.filename(), fs::copy_options::copy_symlinks);
    }
    return copy;
}

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value) : FName(std::move(name))
{
    // Copied before the change, which may invalidate the pointer. A variable that was unset leaves
    // FOldValue empty and is removed again at the end.
    if (const char* old = std::getenv(FName.c_str()))
        FOldValue = old;
    SetVariable(FName, value);
}

ScopedVariable::~ScopedVariable()
{
    SetVariable(FName, FOldValue);
}

} // namespace quorvan::test
