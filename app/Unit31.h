// The settings notebook. It knows no editor: its "Use" buttons send WM_APPLYSETTINGS to the main form, and its
// language box posts WM_LANGUAGECHANGED there.
#pragma once

#include "app/settings.h"
#include "platform/toolkit/dialog_controls.h"
#include "platform/toolkit/forms.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorvan {

struct TNotebookItem;
struct TNotebookPage;

// The first parameter of WM_APPLYSETTINGS from the notebook.
inline constexpr int kApplyNotebook = 0;

class TForm31 : public TForm {
public:
    void LocaliseSettingsNotebook(); // what the user has entered stays

    void WriteSettingsToNotebook(const TSettingValues& values); // they hold every setting that it shows
    // A setting is left out when its control holds no valid value.
    TSettingValues ReadSettingsFromNotebook() const;
    std::optional<int> SelectedLanguage() const;

    // Null when the notebook has no such control.
    template <class Control>
    Control* FindControl(std::string_view name) const
    {
        return dynamic_cast<Control*>(FindComponent(name));
    }

    TTabbedNotebook* TabbedNotebook1 = nullptr;

protected:
    void SetupComponent() override;
    void Destroy() override;

private:
    struct TField {
        const TNotebookItem* item;
        TControl* control;
    };

    void AddPage(const TNotebookPage& page);
    void AddButtons(TBox& parent);
    TControl* AddControl(TBox& parent, const TNotebookItem& item);
    void AddButton(TBox& parent, const TNotebookItem& item, const std::function<void()>& action);
    TControl* FindComponent(std::string_view name) const;
    void Apply(std::string_view logLine);
    void TakeBackLanguage();

    std::vector<TField> FFields;
    int FAppliedLanguage = kNoItem; // the language box's choice when the settings were last written or used
    std::vector<std::vector<TControl*>> FColumns; // controls that are kept equally wide
};

// Null until the notebook is first opened.
inline TForm31* Form31 = nullptr;

} // namespace quorvan
