#include "platform/system/host_files.h"

#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <span>
#include <sys/mman.h>
#include <sys/stat.h>

namespace quorvan::sys {

namespace {

// How the libraries of widget toolkits begin. Xlib and xcb are missing on purpose: text programs use them for the
// clipboard.
constexpr std::string_view kToolkitLibraries[] = {
    "libgtk-",      "libgtkmm-",      "libadwaita-",    "libQtGui.",    "libQt5Gui.", "libQt5Widgets.",
    "libQt5Quick.", "libQt6Gui.",     "libQt6Widgets.", "libQt6Quick.", "libXt.",     "libXm.",
    "libXaw",       "libSDL",         "libfltk",        "libFOX-",      "libwx_gtk",  "libtk8",
    "libtk9",       "libelementary.", "libglfw.",       "libglut.",
};

// Those that only programs which draw on a terminal link to. Not tinfo or slang: line-oriented tools take their
// colours from them.
constexpr std::string_view kTerminalLibraries[] = {
    "libncurses.", "libncursesw.",  "libncurses++", "libcurses.",
    "libnewt.",    "libunibilium.", "libtermkey.",  "libtickit.",
};

// Programs known to draw on a terminal whatever they link to: many take only tinfo, or reach the terminal through
// their own code.
constexpr std::string_view kTerminalPrograms[] = {
    "vi",    "vim",    "nvim", "view",  "vimdiff", "nano",  "pico",      "emacs-nox", "mcedit",  "joe",
    "micro", "top",    "htop", "btop",  "atop",    "iotop", "iftop",     "watch",     "tmux",    "screen",
    "byobu", "mc",     "tig",  "ncdu",  "ranger",  "nnn",   "vifm",      "mutt",      "neomutt", "lynx",
    "links", "elinks", "w3m",  "irssi", "weechat", "nmtui", "alsamixer",
};

// Every offset comes from the file, so every read is checked.
template <class Record>
std::optional<Record> RecordAt(std::string_view bytes, std::uint64_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Record))
        return std::nullopt;
    Record record;
    std::memcpy(&record, bytes.data() + offset, sizeof record);
    return record;
}

std::string_view BytesFrom(std::string_view bytes, std::uint64_t offset)
{
    return offset < bytes.size() ? bytes.substr(offset) : std::string_view();
}

template <class Record>
std::vector<Record> Records(std::string_view bytes, std::uint64_t count)
{
    std::vector<Record> records;
    for (std::optional<Record> record; records.size() < count && (record = RecordAt<Record>(bytes, 0));) {
        records.push_back(*record);
        bytes.remove_prefix(sizeof(Record));
    }
    return records;
}

template <class Segment>
std::string_view BytesAtAddress(std::string_view image, const std::vector<Segment>& segments,
                                std::uint64_t address)
{
    for (const Segment& segment : segments) {
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
            address - segment.p_vaddr < segment.p_filesz)
            return BytesFrom(BytesFrom(image, segment.p_offset), address - segment.p_vaddr);
    }
    return {};
}

bool StartsWithAny(std::string_view library, std::span<const std::string_view> starts)
{
    return std::ranges::any_of(starts, [=](std::string_view start) { return library.starts_with(start); });
}

template <class Header, class Segment, class Dynamic>
std::vector<std::string_view> NeededLibraries(std::string_view image)
{
    const Header header = RecordAt<Header>(image, 0).value_or(Header{});
    const auto segments = Records<Segment>(BytesFrom(image, header.e_phoff), header.e_phnum);
    const auto dynamic = std::ranges::find(segments, std::uint32_t{PT_DYNAMIC}, &Segment::p_type);
    if (dynamic == segments.end())
        return {};

    const auto entries =
        Records<Dynamic>(BytesFrom(image, dynamic->p_offset), dynamic->p_filesz / sizeof(Dynamic));
    const auto table = std::ranges::find(entries, DT_STRTAB, &Dynamic::d_tag);
    if (table == entries.end())
        return {};

    const std::string_view strings = BytesAtAddress(image, segments, table->d_un.d_ptr);
    std::vector<std::string_view> libraries;
    for (const Dynamic& entry : entries) {
        if (entry.d_tag == DT_NEEDED) {
            const std::string_view name = BytesFrom(strings, entry.d_un.d_val);
            libraries.push_back(name.substr(0, name.find('\0')));
        }
    }
    return libraries;
}

// A name that starts as one of the table and goes on with a dot counts: `vim.basic`, `vim.tiny`.
bool DrawsOnTerminal(std::string_view name)
{
    return std::ranges::any_of(kTerminalPrograms, [name](std::string_view program) {
        return name.starts_with(program) && (name.size() == program.size() || name[program.size()] == '.');
    });
}

bool IsListedShell(const std::string& path, const std::string& shells)
{
    constexpr std::size_t kLongestList = 64 * 1024;
    const Result<std::string> list = ReadHostFile(shells, kLongestList);
    if (!list)
        return false;
    return std::ranges::any_of(SplitLines(*list), [&](const std::string& line) {
        const std::string_view shell = Trim(line);
        return shell.starts_with('/') && IsSameHostFile(path, std::string(shell));
    });
}

Result<ApplicationType> ContentsType(const std::string& path)
{
    const Result<Descriptor> file = OpenHostFile(path, O_RDONLY | O_NONBLOCK);
    if (!file)
        return file.Error();
    struct stat status {};
    if (fstat(file->Get(), &status) < 0 || !S_ISREG(status.st_mode) || status.st_size == 0)
        return Status(ENOEXEC);

    // Mapped, because only a few pages of a program that may be huge are looked at.
    const auto size = static_cast<std::size_t>(status.st_size);
    void* image = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file->Get(), 0);
    if (image == MAP_FAILED)
        return Status::FromErrno();
    const std::optional<ApplicationType> type = ApplicationTypeOf({static_cast<const char*>(image), size});
    munmap(image, size);
    if (!type)
        return Status(ENOEXEC);
    return *type;
}

} // namespace

std::optional<ApplicationType> ApplicationTypeOf(std::string_view image)
{
    if (image.starts_with("MZ"))
        return ApplicationType::Windows;
    if (image.starts_with("#!"))
        return ApplicationType::Text;
    if (!image.starts_with(ELFMAG))
        return std::nullopt;
    const std::vector<std::string_view> libraries =
        RecordAt<char>(image, EI_CLASS) == ELFCLASS32 ? NeededLibraries<Elf32_Ehdr, Elf32_Phdr, Elf32_Dyn>(image)
                                                      : NeededLibraries<Elf64_Ehdr, Elf64_Phdr, Elf64_Dyn>(image);
    const auto linksTo = [&](std::span<const std::string_view> starts) {
        return std::ranges::any_of(libraries,
                                   [=](std::string_view library) { return StartsWithAny(library, starts); });
    };
    if (linksTo(kToolkitLibraries))
        return ApplicationType::Window;
    return linksTo(kTerminalLibraries) ? ApplicationType::FullScreen : ApplicationType::Text;
}

Result<ApplicationType> HostApplicationType(const std::string& path, const std::string& shells)
{
    const Result<ApplicationType> type = ContentsType(path);
    if (!type || *type == ApplicationType::Windows)
        return type;
    // The name comes first: `vim` is full-screen, also when the file behind it can open a window as `gvim`.
    if (DrawsOnTerminal(HostName(path)))
        return ApplicationType::FullScreen;
    if (*type == ApplicationType::Window)
        return type;
    if (const Result<std::string> real = RealHostPath(path); real && DrawsOnTerminal(HostName(*real)))
        return ApplicationType::FullScreen;
    if (*type == ApplicationType::FullScreen && IsListedShell(path, shells))
        return ApplicationType::Text;
    return type;
}

} // namespace quorvan::sys
