#include "platform/cmd/builtins/builtins.h"

#include "platform/cmd/builtins/call.h"
#include "platform/cmd/programs.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"
#include "platform/system/vio.h"

#include <algorithm>

namespace quorvan::cmd {

namespace {

struct Builtin {
    std::string_view name;
    void (*run)(Call&);
    std::string_view switches = {};
    bool switchesComeFirst = false;   // later ones are a program's
    std::string_view spelledOut = {}; // a switch that may be written whole, and counts as its first letter
};

constexpr Builtin kBuiltins[] = {
    {"CD", ChangeDirectory},
    {"CHCP", CodePage},
    {"CHDIR", ChangeDirectory},
    {"CLS", [](Call&) { sys::ClearScreen(); }},
    {"COPY", CopyFiles},
    {"DATE", ShowDate},
    {"DEL", DeleteFiles},
    {"DETACH", DetachProgram},
    {"DIR", ListFiles, "WBS"},
    {"DPATH", SetSearchPath},
    {"ECHO", Echo},
    {"ERASE", DeleteFiles},
    {"EXIT", Exit},
    {"MD", MakeDirectories},
    {"MKDIR", MakeDirectories},
    {"MOVE", MoveFiles},
    {"PATH", SetSearchPath},
    {"RD", RemoveDirectories},
    {"REM", [](Call&) {}},
    {"REN", RenameFiles},
    {"RENAME", RenameFiles},
    {"RMDIR", RemoveDirectories},
    {"SET", Set},
    {"START", StartProgram, "IW", true, "WAIT"},
    {"TIME", ShowTime},
    {"TYPE", TypeFiles},
    {"VER", ShowVersion},
    {"VERIFY", Verify},
    {"VOL", ShowVolume},
};

const Builtin* FindBuiltin(std::string_view name)
{
    const auto* found = std::ranges::find(kBuiltins, sys::UpperCase(name), &Builtin::name);
    return found == std::end(kBuiltins) ? nullptr : found;
}

// The letters of `/w`, `/B/S` or a switch written whole. None unless the command knows them all.
std::string SwitchLetters(const Argument& argument, const Builtin& builtin, bool tooLate)
{
    const std::string_view known = tooLate ? "" : builtin.switches;
    if (!tooLate && !argument.quoted && !builtin.spelledOut.empty() &&
        sys::UpperCase(argument.text) == "/" + std::string(builtin.spelledOut))
        return std::string(1, builtin.spelledOut[0]);
    std::string letters;
    for (std::string_view rest = argument.text; !argument.quoted && !rest.empty(); rest.remove_prefix(2)) {
        if (rest.size() < 2 || rest[0] != '/' || known.find(sys::UpperCase(rest[1])) == std::string_view::npos)
            return {};
        letters += sys::UpperCase(rest[1]);
    }
    return letters;
}

bool IsDrive(std::string_view name)
{
    return name.size() == 2 && sys::StartsWithDrive(name);
}

bool IsHostOption(const Argument& argument)
{
    return !argument.quoted && (argument.text.starts_with('-') || argument.text.starts_with('+'));
}

} // namespace

bool IsBuiltin(Arguments words, const sys::DriveTable& drives)
{
    const std::string& name = words[0].text;
    if (!FindBuiltin(name))
        return IsDrive(name);
    return words.size() == 1 || !IsHostOption(words[1]) || !FindAlongPath(name, drives);
}

int RunBuiltin(Arguments words, State& state, const Streams& streams, const WrittenCommand& written)
{
    const std::string& name = words[0].text;
    const Builtin builtin = IsDrive(name) ? Builtin{name, ChangeDrive} : *FindBuiltin(name);
    Call call{builtin.name, {}, {}, state, streams};
    call.variables = written.variables;
    for (std::size_t at = 1; at < words.size(); ++at) {
        const Argument& argument = words[at];
        const bool tooLate = builtin.switchesComeFirst && !call.arguments.empty();
        const std::string letters = SwitchLetters(argument, builtin, tooLate);
        call.switches += letters;
        if (!letters.empty())
            continue;
        if (call.arguments.empty() && words.size() == written.words.size())
            call.written = written.words.subspan(at);
        call.arguments.push_back(argument);
    }
    builtin.run(call);
    return call.status;
}

std::vector<Argument> DetachFirstArgument(std::vector<Argument> words)
{
    const std::string word = words[0].text;
    const std::size_t cut = word.find_first_of("./\\=");
    const Builtin* builtin = cut == std::string::npos ? nullptr : FindBuiltin(word.substr(0, cut));
    if (!builtin)
        return words;

    // A mistyped `del/setup.sh` or `copy.sh` is to be an unknown command, and must not touch a file.
    Argument first = words[0];
    first.text = word.substr(cut);
    if (builtin->run == Echo && first.text.starts_with('.'))
        first = {first.text.substr(1), " ", true};
    else if (builtin->run != ChangeDirectory && builtin->run != ListFiles && !first.text.starts_with('='))
        return words;
    words[0].text = builtin->name;
    words.insert(words.begin() + 1, first);
    return words;
}

std::string Call::Show(const std::string& hostPath) const
{
    // On the current drive where possible, so that names agree with the prompt.
    const sys::DriveTable& drives = state.drives;
    const sys::Location current = drives.Current();
    return drives.Show(sys::IsWithin(hostPath, current.host) ? sys::Location{current.drive, hostPath}
                                                             : drives.Locate(hostPath));
}

bool Call::Print(std::string_view text)
{
    return Check(name, streams.Print(text));
}

bool Call::Check(std::string_view subject, sys::Status outcome)
{
    // The user who interrupted needs no telling.
    if (!outcome)
        status = outcome.Code() == EINTR ? kFailure : streams.Report(subject, outcome.Text());
    return static_cast<bool>(outcome);
}

bool Call::Require(bool condition, std::string_view problem)
{
    if (!condition)
        status = streams.Report(name, problem);
    return condition;
}

} // namespace quorvan::cmd
