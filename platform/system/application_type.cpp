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
// their own code. The interpreters and remote logins are unusable without one.
constexpr std::string_view kTerminalPrograms[] = {
    "vi",        "vim",     "nvim",    "view",    "vimdiff", "nano", "pico",   "emacs-nox", "mcedit",
    "joe",       "micro",   "top",     "htop",    "btop",    "atop", "iotop",  "iftop",     "watch",
    "tmux",      "screen",  "byobu",   "mc",      "tig",     "ncdu", "ranger", "nnn",       "vifm",
    "mutt",      "neomutt", "lynx",    "links",   "elinks",  "w3m",  "irssi",  "weechat",   "nmtui",
    "alsamixer", "python",  "python2", "python3", "node",    "lua",  "irb",    "ssh",       "telnet",
};

// What the words of a command that are no options mean to the program.
enum class Words {
    Files,       // what it works on: `vi notes.txt`
    Command,     // a command that it runs and shows; its words and options are the command's: `watch df -h`
    Script,      // a script, which needs no screen; a script or command also ends the program's own options
    Host,        // a host to log in to; a further word is a command to run there instead
    HostAndPort, // a host, and maybe its port
    Session,     // a command, and only those that open or attach a session want a screen
    Program,     // another program, run with these options and variables
};

enum class Options { Whole, Clustered };

// How a program that could draw on a terminal is asked not to; every program also by --version and --help. The
// options "with one" win over those without. For a Session the commands that want a screen stand there, and any
// start of one counts, as the program takes it. Clustered, "-bn1" means -b -n 1.
struct ProgramUse {
    std::string_view names;
    Words words = Words::Files;
    Options options = Options::Whole;
    std::string_view screenless;
    std::string_view screenful;
    std::string_view valued; // its value is the next word, or the rest of the cluster
};

using enum Words;
using enum Options;

// clang-format off
constexpr ProgramUse kProgramUses[] = {
    // names                   words        options    without a screen, with one, taking a value
    {"vi vim view vimdiff",    Files,       Whole,     "-e -E -es -Es -h", "", "-c -S -T -u -i -w -W -s"},
    {"nvim",                   Files,       Whole,     "-e -E -es -Es -h -v -l --headless --embed", "",
                                                       "-c -S -u -i -w -W -s"},
    {"emacs-nox",              Files,       Whole,     "-batch --batch", "", ""},
    {"nano pico",              Files,       Clustered, "-h -V", "", "-T -r -Y -o -C"},
    {"top",                    Files,       Clustered, "-b -h -v -O", "", "-d -n -o -p -u -U -w -E -e"},
    {"htop",                   Files,       Clustered, "-h -V", "", "-d -u -p -s -F"},
    {"btop",                   Files,       Whole,     "-h -v", "", "-p -u"},
    {"atop",                   Files,       Whole,     "-V", "", ""},
    {"iotop",                  Files,       Clustered, "-b --batch -h", "", "-n -d -p -u"},
    {"iftop",                  Files,       Clustered, "-t -h", "", "-i -f -F -c -o -L -s -m"},
    {"watch",                  Command,     Clustered, "-h -v", "", "-n"},
    {"tmux",                   Session,     Clustered, "-V -c", "attach-session new-session",
                                                       "-f -L -S -T -c"},
    {"screen",                 Files,       Clustered, "-ls -list -wipe -X -Q -v -d -D", "-r -R -x",
                                                       "-S -c -e -h -p -s -t -T"},
    {"mc",                     Files,       Whole,     "-h -V -f -F", "", ""},
    {"tig",                    Files,       Whole,     "-h -v", "", ""},
    {"ncdu",                   Files,       Whole,     "-h -v -V -o", "", ""},
    {"mutt neomutt",           Files,       Clustered, "-h -v -V -Q -D -A", "",
                                                       "-F -e -s -a -b -c -f -i -H -d"},
    {"lynx links elinks",      Files,       Whole,     "-dump -source -version -help", "", ""},
    {"w3m",                    Files,       Whole,     "-dump -dump_source -dump_head -version -help",
                                                       "", ""},
    {"weechat",                Files,       Whole,     "-h -v -l", "", ""},
    {"irssi",                  Files,       Whole,     "-v", "", ""},
    {"gdb",                    Files,       Whole,     "-batch --batch -version -help -configuration",
                                                       "", ""},
    {"cscope",                 Files,       Clustered, "-L -b -V -h", "", "-f -F -I -i -p -P -s"},
    {"python python2 python3", Script,      Clustered, "-c -m -V -h", "-i", "-c -m -W -X"},
    {"node",                   Script,      Whole,     "-e --eval -p --print -pe -c --check -v -h",
                                                       "-i --interactive", "-r --require --import"},
    {"lua",                    Script,      Whole,     "-e -v", "-i", "-l"},
    {"irb",                    Script,      Whole,     "-v -h", "", "-r -I"},
    {"ssh",                    Host,        Clustered, "-V -N -f -T -G -O -Q -W", "-t",
                                                       "-B -b -c -D -E -e -F -I -i -J -L -l -m -O -o "
                                                       "-p -Q -R -S -W -w"},
    {"telnet",                 HostAndPort, Clustered, "", "", "-b -e -l -n -S"},
    {"sudo",                   Program,     Clustered, "-e --edit -h -k -K -l -v -V", "",
                                                       "-C -D -g -p -R -r -T -t -U -u -a -c --user "
                                                       "--group --chdir --prompt"},
    {"doas",                   Program,     Clustered, "-L -C", "", "-u"},
    {"env",                    Program,     Clustered, "", "", "-u -C -S --unset --chdir --split-string"},
    {"nice",                   Program,     Clustered, "", "", "-n --adjustment"},
    {"ionice",                 Program,     Clustered, "-p -P -u", "", "-c -n"},
    {"nohup",                  Program,     Whole,     "", "", ""},
};
// clang-format on

constexpr std::string_view kScreenlessEverywhere = "--version --help";

// Those that ask for a password on their standard input with echo off, or refuse to ask unless it is a terminal.
// Not newgrp and sg, which ask on the terminal whatever their input is.
constexpr std::string_view kAskersOnStandardInput[] = {"su", "passwd", "chsh", "chfn", "gpasswd", "login"};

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

bool Lists(std::string_view list, std::string_view word)
{
    return std::ranges::any_of(Split(list, ' '), [word](const std::string& entry) { return entry == word; });
}

bool ListsTheStartOf(std::string_view list, std::string_view word)
{
    return !word.empty() && std::ranges::any_of(Split(list, ' '), [word](const std::string& entry) {
        return entry.starts_with(word);
    });
}

// The names under which a table may know the program at `path`: the name as typed, and that of the file that a
// link leads to, also without its suffix (`vim.basic`). A script is no variant of another program: `top.sh`.
std::vector<std::string> NamesOf(const std::string& path, bool script)
{
    std::vector<std::string> names{std::string(HostName(path))};
    if (const Result<std::string> real = RealHostPath(path)) {
        const std::string_view name = HostName(*real);
        names.emplace_back(name);
        if (const std::size_t dot = name.find('.'); !script && dot != std::string_view::npos && dot > 0)
            names.emplace_back(name.substr(0, dot));
    }
    return names;
}

bool DrawsOnTerminal(const std::vector<std::string>& names)
{
    return std::ranges::any_of(names, [](const std::string& name) {
        return std::ranges::find(kTerminalPrograms, name) != std::end(kTerminalPrograms);
    });
}

const ProgramUse& UseOf(const std::vector<std::string>& names)
{
    static constexpr ProgramUse kPlain;
    for (const std::string& name : names) {
        const auto* use =
            std::ranges::find_if(kProgramUses, [&](const ProgramUse& u) { return Lists(u.names, name); });
        if (use != std::end(kProgramUses))
            return *use;
    }
    return kPlain;
}

struct ArgumentScan {
    bool screenless = false;
    bool screenful = false;
    std::vector<std::size_t> words; // where they are, up to the one that ends the scan
};

// Those behind them are the arguments of a script, a remote command, a subcommand, a watched command or another
// program.
std::size_t WordsToRead(Words words)
{
    switch (words) {
    case Words::Files: return SIZE_MAX;
    case Words::Host: return 2;
    default: return 1;
    }
}

bool IsAssignment(std::string_view word)
{
    const std::size_t equals = word.find('=');
    return equals != std::string_view::npos && equals > 0 && !word.starts_with('-');
}

// The words that are read, as the program reads them, until the first one that settles what it does.
ArgumentScan ScanArguments(const ProgramUse& use, std::span<const std::string> arguments)
{
    ArgumentScan scan;
    const auto note = [&](std::string_view option) {
        scan.screenless |= Lists(use.screenless, option) || Lists(kScreenlessEverywhere, option);
        scan.screenful |= use.words != Words::Session && Lists(use.screenful, option);
        return Lists(use.valued, option);
    };
    const auto settled = [&] {
        return (use.words == Words::Script && scan.screenless) || scan.words.size() >= WordsToRead(use.words);
    };
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size() && !settled(); ++at) {
        const std::string_view word = arguments[at];
        if (optionsEnded || word.size() < 2 || !word.starts_with('-')) {
            if (!(use.words == Words::Program && IsAssignment(word)))
                scan.words.push_back(at);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const bool isLong = word.starts_with("--");
        const std::string_view option = isLong ? word.substr(0, word.find('=')) : word;
        if (Lists(use.screenless, option) || Lists(use.screenful, option) || Lists(use.valued, option) || isLong ||
            use.options == Options::Whole) {
            at += note(option) && option.size() == word.size() ? 1 : 0;
            continue;
        }
        for (std::size_t letter = 1; letter < word.size(); ++letter) {
            if (note(std::string{'-', word[letter]})) {
                at += letter + 1 == word.size() ? 1 : 0;
                break;
            }
        }
    }
    return scan;
}

bool ScanAsksForScreen(const ProgramUse& use, std::span<const std::string> arguments)
{
    const ArgumentScan scan = ScanArguments(use, arguments);
    if (scan.screenful)
        return true;
    if (scan.screenless)
        return false;
    switch (use.words) {
    case Words::Files:
    case Words::Command: return true;
    case Words::Script: return scan.words.empty();
    case Words::Host: return scan.words.size() == 1;
    case Words::HostAndPort: return !scan.words.empty();
    case Words::Session: return scan.words.empty() || ListsTheStartOf(use.screenful, arguments[scan.words[0]]);
    case Words::Program: return false;
    }
    return false;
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

struct Contents {
    ApplicationType type;
    bool script;
};

Result<Contents> ContentsOf(const std::string& path)
{
    const Result<Descriptor> file = OpenHostFile(path, O_RDONLY | O_NONBLOCK);
    if (!file)
        return file.Error();
    struct stat status {};
    if (fstat(file->Get(), &status) < 0 || !S_ISREG(status.st_mode) || status.st_size == 0)
        return Status(ENOEXEC);

    // Mapped, because only a few pages of a program that may be huge are looked at.
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file->Get(), 0);
    if (mapped == MAP_FAILED)
        return Status::FromErrno();
    const std::string_view image{static_cast<const char*>(mapped), size};
    const std::optional<ApplicationType> type = ApplicationTypeOf(image);
    const bool script = image.starts_with("#!");
    munmap(mapped, size);
    if (!type)
        return Status(ENOEXEC);
    return Contents{*type, script};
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
    const Result<Contents> contents = ContentsOf(path);
    if (!contents)
        return contents.Error();
    const ApplicationType type = contents->type;
    if (type == ApplicationType::Windows)
        return type;
    const std::vector<std::string> names = NamesOf(path, contents->script);
    // The name comes first: `vim` is full-screen, also when the file behind it can open a window as `gvim`.
    if (DrawsOnTerminal({names.front()}))
        return ApplicationType::FullScreen;
    if (type == ApplicationType::Window)
        return type;
    if (DrawsOnTerminal(names))
        return ApplicationType::FullScreen;
    if (type == ApplicationType::FullScreen && IsListedShell(path, shells))
        return ApplicationType::Text;
    return type;
}

bool AsksForHostScreen(const std::string& path, std::span<const std::string> arguments)
{
    return ScanAsksForScreen(UseOf(NamesOf(path, false)), arguments);
}

std::size_t RunProgramAt(std::span<const std::string> words)
{
    std::size_t at = 0;
    while (at < words.size()) {
        const std::string& word = words[at];
        const ProgramUse& use = UseOf({word.substr(word.find_last_of("/\\") + 1)});
        if (use.words != Words::Program)
            break;
        const ArgumentScan scan = ScanArguments(use, words.subspan(at + 1));
        if (scan.screenless || scan.words.empty())
            break;
        at += 1 + scan.words.front();
    }
    return at;
}

bool AsksOnStandardInput(std::span<const std::string> words)
{
    const std::size_t at = RunProgramAt(words);
    if (at >= words.size())
        return false;
    const std::string_view name = std::string_view(words[at]).substr(words[at].find_last_of("/\\") + 1);
    return std::ranges::find(kAskersOnStandardInput, name) != std::end(kAskersOnStandardInput);
}

bool RunsSudoEdit(std::span<const std::string> words)
{
    if (words.empty())
        return false;
    const std::string name = words[0].substr(words[0].find_last_of("/\\") + 1);
    if (name == "sudoedit")
        return true;
    if (name != "sudo")
        return false;
    const ProgramUse& use = UseOf({name});
    for (std::size_t at = 1; at < words.size(); ++at) {
        const std::string_view word = words[at];
        if (word == "--edit")
            return true;
        if (word == "--" || word.size() < 2 || !word.starts_with('-'))
            return false;
        if (word.starts_with("--")) {
            at += Lists(use.valued, word) ? 1 : 0;
            continue;
        }
        for (std::size_t letter = 1; letter < word.size(); ++letter) {
            const std::string option{'-', word[letter]};
            if (option == "-e")
                return true;
            if (Lists(use.valued, option)) {
                at += letter + 1 == word.size() ? 1 : 0;
                break;
            }
        }
    }
    return false;
}

} // namespace quorvan::sys
