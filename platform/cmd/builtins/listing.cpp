// DIR. The window finds a name in a listing by the heading above it and the two blanks before it.
#include "platform/cmd/builtins/selection.h"
#include "platform/cmd/signals.h"
#include "platform/system/host_names.h"
#include "platform/system/text.h"

#include <algorithm>

namespace quorvan::cmd {

namespace {

constexpr char kWide = 'W';
constexpr char kBare = 'B';
constexpr char kSubdirectories = 'S';

constexpr std::string_view kGap = "  ";
constexpr std::size_t kSizeWidth = 13;
constexpr std::size_t kScreenWidth = 80;

using Entries = std::vector<sys::HostEntry>;

struct Totals {
    std::uint64_t files = 0;
    std::uint64_t directories = 0;
    std::uint64_t bytes = 0;

    void Add(const Entries& entries)
    {
        for (const sys::HostEntry& entry : entries) {
            ++(entry.isDirectory ? directories : files);
            bytes += entry.size;
        }
    }

    std::string Line() const
    {
        return std::to_string(files) + " file(s), " + std::to_string(directories) + " dir(s), " +
               std::to_string(bytes) + " bytes\n";
    }
};

// A name goes out as it is spelled, and takes as many columns as it shows characters in code page 850.

std::string DetailedRows(const Entries& entries)
{
    std::string rows;
    for (const sys::HostEntry& entry : entries) {
        const std::string size = entry.isDirectory ? "<DIR>" : std::to_string(entry.size);
        rows += FormatTime(entry.modified, "%Y-%m-%d  %H:%M ");
        rows.append(kSizeWidth - std::min(size.size(), kSizeWidth), ' ');
        rows.append(size).append(kGap).append(sys::ShownName(entry.hostName)) += '\n';
    }
    return rows;
}

std::string WideRows(const Entries& entries)
{
    std::size_t width = 0;
    for (const sys::HostEntry& entry : entries)
        width = std::max(width, entry.name.size() + entry.isDirectory + kGap.size());
    const std::size_t columns = std::max<std::size_t>(kScreenWidth / width, 1);

    std::string rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t shownWidth = entries[i].name.size() + entries[i].isDirectory;
        const std::string name = sys::ShownName(entries[i].hostName) + (entries[i].isDirectory ? "\\" : "");
        const bool endsRow = (i + 1) % columns == 0 || i + 1 == entries.size();
        rows += name + (endsRow ? "\n" : std::string(width - shownWidth, ' '));
    }
    return rows;
}

std::string BareRows(const Entries& entries, const std::string& prefix)
{
    std::string rows;
    for (const sys::HostEntry& entry : entries)
        rows.append(prefix).append(sys::ShownName(entry.hostName)) += '\n';
    return rows;
}

class Listing {
public:
    explicit Listing(Call& call) : FCall(call) {}

    void List(const Argument& argument)
    {
        const sys::DriveTable& drives = FCall.state.drives;
        const sys::PathParts parts = sys::SplitPath(argument.text);
        const std::string_view path = !IsPattern(argument)      ? argument.text
                                      : parts.directory.empty() ? "."
                                                                : parts.directory;
        sys::Result<sys::Location> location = drives.Resolve(path, sys::Access::Read);
        if (!FCall.Check(argument.text, location.Error()))
            return;

        FWholeDirectory = !IsPattern(argument) && sys::IsHostDirectory(location->host);
        FFilter = WildcardFilter(FWholeDirectory ? "*" : parts.name);
        if (!FWholeDirectory && !IsPattern(argument)) {
            // The name has resolved to the file's own spelling, and `notes.txt` must not list `NOTES.TXT` beside
            // it.
            FFilter = [name = std::string(sys::HostName(location->host))](
                          std::string_view, std::string_view hostName) { return name == hostName; };
            location->host = sys::HostParent(location->host);
            if (!sys::IsWithin(location->host, drives.Root(location->drive)))
                location = drives.Locate(location->host);
        }

        const int headingsBefore = FHeadings;
        if (ListDirectory(*location) && FHeadings == headingsBefore && !Interrupted())
            FCall.Check(argument.text, sys::Status(ENOENT));
    }

    void Finish()
    {
        if (FHeadings > 1 && !FCall.Has(kBare) && !Interrupted())
            FCall.Print("\nTotal: " + FTotals.Line());
    }

private:
    bool ListDirectory(const sys::Location& directory)
    {
        const std::string shown = FCall.state.drives.Show(directory);
        const sys::Detail detail = FCall.Has(kBare) ? sys::Detail::Names : sys::Detail::All;
        const sys::Result<Entries> entries = sys::ListHostDirectory(directory.host, FFilter, detail);
        if (!FCall.Check(shown, entries.Error()))
            return false;
        if ((FWholeDirectory || !entries->empty()) && !FCall.Print(Format(shown, *entries)))
            return false;
        if (FCall.Has(kSubdirectories))
            ListBelow(directory);
        return true;
    }

    // Links are not followed: they may lead in a circle.
    void ListBelow(const sys::Location& directory)
    {
        const auto entries = sys::ListHostDirectory(directory.host, WildcardFilter("*"), sys::Detail::Names);
        for (const sys::HostEntry& entry : entries.value_or(Entries())) {
            const std::string host = sys::HostChild(directory.host, entry.hostName);
            if (entry.isDirectory && !Interrupted() && !sys::IsHostLink(host))
                ListDirectory({directory.drive, host});
        }
    }

    std::string Format(const std::string& directory, const Entries& entries)
    {
        ++FHeadings;
        if (FCall.Has(kBare)) {
            const std::string prefix = std::string(sys::TrimRight(directory, "\\")) + '\\';
            return BareRows(entries, FCall.Has(kSubdirectories) ? prefix : "");
        }
        Totals totals;
        totals.Add(entries);
        FTotals.Add(entries);
        const std::string rows = FCall.Has(kWide) && !entries.empty() ? WideRows(entries) : DetailedRows(entries);
        return "\nDirectory of " + directory + "\n\n" + rows + totals.Line();
    }

    Call& FCall;
    sys::NameFilter FFilter;
    bool FWholeDirectory = false;
    int FHeadings = 0;
    Totals FTotals;
};

} // namespace

void ListFiles(Call& call)
{
    if (call.arguments.empty())
        call.arguments.push_back({"."});
    Listing listing(call);
    for (const Argument& argument : call.arguments)
        listing.List(argument);
    listing.Finish();
}

} // namespace quorvan::cmd
