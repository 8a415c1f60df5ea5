// Settings on their way into the notebook and back.
#include "app/Unit31.h"
#include "app/qvanfront.h"
#include "app/settings/table.h"
#include "platform/system/text.h"
#include "platform/toolkit/profile.h"

namespace quorvan {
namespace {

constexpr char kFeelingKey[] = "FeelingArray";

} // namespace

void tQuorvanEditor::ShowSettingsNotebook()
{
    if (!IniFile->IsFirstUser()) {
        MessageBox(Choose("Nur Instanz Nr. 1 darf Benutzer-Einstellungen ändern"_850,
                          "only instance Nr. 1 is allowed to change user settings"),
                   mbOk, mtInformation);
        return;
    }
    // The values are filled in only when the notebook is created. While Form31 exists, a further
    // call just brings it to the front and leaves entries that are not yet applied as they are.
    if (!Form31) {
        Create<TForm31>(Application->MainForm());
        WriteSettingsToNotebook();
        // Centred over the editor window but kept on the screen. The inner maximum matters for a
        // small screen: at 640 with a notebook of 700 the upper limit would be -60, below the
        // lower one, which std::clamp does not allow.
        Form31->SetLeft(std::clamp(FForm->Left() + (FForm->Width() - Form31->Width()) / 2, 0,
                                   std::max(ScreenWidth() - Form31->Width(), 0)));
        Form31->SetTop(
            std::clamp(FForm->Top() + kTopPanelHeight, 0, std::max(ScreenHeight() - Form31->Height(), 0)));
    }
    Form31->Show();
    Form31->BringToFront();
}

void tQuorvanEditor::WriteSettingsToNotebook()
{
    TSettingValues values{{kFeelingKey, FeelingToText(Feeling())}};
    for (const TSetting& setting : Settings(*this))
        values[setting.key] = setting.get(*this);
    Form31->WriteSettingsToNotebook(values);
}

void tQuorvanEditor::ReadSettingsFromNotebook()
{
    const TSettingValues values = Form31->ReadSettingsFromNotebook();
    for (const TSetting& setting : Settings(*this)) {
        // A key that the notebook does not return leaves its setting unchanged.
        if (const auto value = values.find(setting.key); value != values.end())
            setting.set(*this, value->second);
    }
    // The feeling is required: at() throws if its key is missing.
    FeelingFromText(Feeling(), std::get<std::string>(values.at(kFeelingKey)));
    ApplyFeelingToAll();
    SelectFontEntryAll(FontNumber());
    LogWriteln(std::string("ReadSettingsFromNotebook SessionColor is ") +
               (OwnSettings().SessionColor ? "TRUE" : "FALSE"));
}

void tQuorvanEditor::Message7771(TMessage& /*message*/)
{
    if (const std::optional<int> language = Form31 ? Form31->SelectedLanguage() : std::nullopt) {
        SetLanguage(*language);
        Form31->LocaliseSettingsNotebook();
    }
}

void tQuorvanEditor::Message7776(TMessage& message)
{
    LogWriteln("Message7776");
    if (message.param1 == kSessionThreadEnded)
        ShowLed(clYellow);
    if (message.param1 != kApplyNotebook || !Form31)
        return;
    ReadSettingsFromNotebook();
    // Only windows whose menus were built for another language or key map are refreshed. This has
    // to follow the reading, which may have changed both, and saving comes last so that the
    // profile gets the new values.
    for (tQuorvanEditor* window : Windows()) {
        if (window->FMenuLanguage != GetLanguage() || window->FMenuKeystrokeMap != GetKeystrokeMap())
            window->RefreshSettings();
    }
    UpdateAllStatusControls();
    SaveSettings();
}

} // namespace quorvan
