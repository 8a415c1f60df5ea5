// Loading the settings from the profile, and saving them there.
#include "platform/toolkit/profile.h"

#include "app/qvanfront.h"
#include "app/settings/table.h"

#include <limits>

namespace quorvan {
namespace {

constexpr int kVersion = 90;
// Versions before this one counted the history's limit in ten thousands of lines.
constexpr int kFirstVersionWithThousands = 83;
constexpr int kOldLimitUnit = 10;
constexpr int kLargestLimit = std::numeric_limits<std::uint16_t>::max();

constexpr std::string_view kWrapKey = "Wrap";

// Gives the value that has been read, or the one that has been written.
TSettingValue Exchange(TIniFile& file, const TSetting& setting, TSettingValue value)
{
    // Text has no range, so it is done here, before the fallback is taken as a number.
    if (auto* text = std::get_if<std::string>(&value)) {
        file.Exchange(*text, setting.key, std::get<std::string>(setting.fallback));
        return value;
    }
    const int fallback = std::get<int>(setting.fallback);
    int number = std::get<int>(value);
    if (setting.storage == TSetting::Storage::Binary) {
        auto bits = static_cast<std::uint32_t>(number);
        file.ExchangeBinary(bits, setting.key, fallback);
        number = static_cast<int>(bits);
    } else {
        file.Exchange(number, setting.key, fallback);
    }
    if (setting.storage == TSetting::Storage::Boolean)
        return number != 0 ? 1 : 0;
    // A number out of range becomes the fallback, not the nearest limit: a stored Window_Width of
    // 50000 gives 640. When writing, the number has already gone to the file and the caller drops
    // this result.
    return number < setting.range.min || number > setting.range.max ? fallback : number;
}

void PlaceAsGiven(TForm& form, const TShellOptions& options)
{
    // Sizes are raised to the smallest window, while positions are taken as given.
    if (options.StartWidth != TShellOptions::kNotGiven)
        form.SetWidth(std::max(options.StartWidth, kSmallestWindow));
    if (options.StartHeight != TShellOptions::kNotGiven)
        form.SetHeight(std::max(options.StartHeight, kSmallestWindow));
    if (options.StartTop != TShellOptions::kNotGiven)
        form.SetTop(options.StartTop);
    if (options.StartLeft != TShellOptions::kNotGiven)
        form.SetLeft(options.StartLeft);
}

} // namespace

void tQuorvanEditor::ExchangeSettings(TIniFile& file)
{
    file.Section = kSettingsSection;
    for (const TSetting& setting : Settings(*this)) {
        // Asked for reading and writing alike, so a setting that is left out neither changes the
        // editor nor is written from it.
        if (setting.inProfile && !setting.inProfile(*this))
            continue;
        const TSettingValue value = Exchange(file, setting, setting.get(*this));
        if (file.TransferMode == TTransferMode::Read)
            setting.set(*this, value);
    }
}

void tQuorvanEditor::LoadSettings()
{
    IniFile->Flush();
    IniFile->TransferMode = TTransferMode::Read;
    ExchangeSettings(*IniFile);
    // A joining window has its colours left out of the exchange, and so copies those of the main
    // window.
    if (OwnsDocument())
        PlaceAsGiven(*FForm, Options());
    else
        SetTextColors(Main().GETPENCOLOR(), Main().Color());

    const int version = OwnSettings().LastExecutedVersion;
    // A limit of 5 from version 82 becomes 50, and 7000 is held at 65535 instead of 70000. Version
    // 0 means never saved, with nothing to convert.
    if (version > 0 && version < kFirstVersionWithThousands)
        SetOutputHistoryLimit(std::min(GetOutputHistoryLimit() * kOldLimitUnit, kLargestLimit));
    // Must follow the exchange, which would otherwise overwrite the answers.
    KeepFirstRunAnswers();
}

// A further window joins a session whose wrapping the user may have switched since the last save.
void tQuorvanEditor::ReadWrapAndFeeling()
{
    if (OwnsDocument())
        SetWrapAtWindow(IniFile->ReadBool(kSettingsSection, kWrapKey, true));
    ReadFeeling(kSettingsSection);
    KeepFirstRunAnswers();
}

void tQuorvanEditor::ApplyFeelingToAll()
{
    for (tQuorvanEditor* window : Windows())
        window->ApplyFeeling();
}

void tQuorvanEditor::SaveSettings()
{
    if (!IniFile->IsFirstUser())
        return;
    IniFile->TransferMode = TTransferMode::Write;
    IniFile->WriteDefaults = false;
    // Set before the exchange, because the version is itself one of the settings written there.
    OwnSettings().LastExecutedVersion = kVersion;
    // Goes through the main window, as place and colours are left out for a window that does not
    // own the document.
    Main().ExchangeSettings(*IniFile);
    IniFile->WriteBool(kSettingsSection, kWrapKey, GetWrapAtWindow());
    IniFile->WriteInteger(kSettingsSection, "WindowState", Main().WindowState());
    WriteFeeling(kSettingsSection);
    if (!IniFile->Flush())
        ShowError(MessageText(TText::ErrorWriting) + ": " + IniFile->FileName());
}

} // namespace quorvan
