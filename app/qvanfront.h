// tQuorvanEditor, the editor of every window of the program. It puts the two panels round the text, and ties the
// shell to menus, settings, the notebook and the navigation tree.
#pragma once

#include "app/window/panels.h"
#include "features/qvanfeat.h"

#include <map>

namespace quorvan {

class TIniFile;
struct TMenuEntry;

// The commands of CommandEvent.
inline constexpr int kCopyCommand = 1001;
inline constexpr int kPasteCommand = 1002;

class tQuorvanEditor : public TQvanFeatureEditor {
public:
    // The settings that this class adds to the session.
    struct TOwnSettings {
        bool SessionColor = false;
        int IBM_DefaultCodepage = kPcCodePage;
        TFontNumber Fontnr_IBM = 0;
        TFontNumber Fontnr_WIN = 0;
        int LastExecutedVersion = 0; // 0 until the settings are first saved
    };

    // The window and its life (window/life_cycle.cpp)
    void InitDocument() override;
    void AttachToDocument(TEditor* owner) override;
    void Show() override;
    void FinalShow() override;
    void RefreshSettings() override; // menus, help and hints follow the language and the key map
    void Message7772(TMessage& message) override;
    void Resize() override;
    void FOCUS() override;
    bool CloseQuery() override;
    void OpenNewView() override;
    void StartNewSession(const std::string& directory);
    bool OwnsDocument() const { return DocOwner() == this; }
    std::vector<tQuorvanEditor*> Windows() const; // of the session, the main one first

    // What the panels show (window/indicators.cpp)
    void UpdateStatusControls();
    void UpdateAllStatusControls();
    void SetInsertMode(bool insert) override;
    void SetBlockMode(TBlockMode mode) override;
    void SetWrapAtWindow(bool on) override;
    void SetVioVisible(bool visible) override;
    void SetPromptState(bool atPrompt) override;
    void SetStderrOutput(bool value) override;
    void SetInstanceNumber(int number) override;
    void SetTopPanelVisibility(TPanelVisibility value) override;
    void NewDirectory(const std::string& directory) override;
    TControlPanel& TopPanel() const { return *FTopPanel; }
    TDirectoryPanel& BottomPanel() const { return *FBottomPanel; }

    // What the controls of the top panel do (window/panel_actions.cpp)
    void TopPanelClick(TPanelItem item);
    void TrackbarChange();
    void SearchMarkChange();
    void DeleteEditorContent();
    void PeriodicTick() override;
    TEdit* GetLocateEdit() const override { return &FTopPanel->SearchMarkField(); }
    void FocusLocateEdit() override { GetLocateEdit()->FOCUS(); }
    void EnterLocateEdit() override { FocusLocateEdit(); }
    void ColorLine(const TLine* line, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol) override;

    // Keys and mouse (window/input.cpp)
    void ScanEvent(TKeyCode& keyCode, int repeatCount) override;
    bool HandleExtraKey(TKeyCode& keyCode) override;
    bool ExecuteCommand(TKeyCode keyCode, TKeystrokeMap map) override;
    void CommandEvent(int command) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

    // Menus (window/menus.cpp)
    void MenuEvent(TMenuItem* item) override;
    void UpdateMenuItems(TMenuItem* menu) override;
    void FontListChanged(TFontNumber index, TFontListKind kind) override;
    void FontChanged(TFontNumber number) override;

    // Fonts and colours, which are the same in all windows (window/appearance.cpp)
    enum class TColorRole { Text, Background, StderrText, StderrBackground };
    TFontNumber& FontNumber(); // of the document's character set
    void SetFontIndex(TFontNumber number, TFontNumber& target) override;
    void SelectPreviousFont();
    void SelectNextFont();
    TColor GetRoleColor(TColorRole role) const;
    void SetRoleColor(TColorRole role, TColor color);
    void ChooseColor(TColorRole role);
    void InvertColors();
    void RestoreDefaultColors();

    // Commands with a window of their own (window/commands.cpp)
    void SaveCommand();
    bool Save() override; // a new text is named as Save as names it
    bool SaveAsDialog();  // true when the text has been saved
    void TextStatistics();
    void ShowAbout();
    void ShowFindDialog() override;
    void ShowReplaceDialog() override;
    void FillNavigationTree(int view, bool stderrOnly);
    void ShowNavigationTree();
    void ForceFocus(TMessage& message) override;

    // What is kept for the next run (window/output_history.cpp)
    std::optional<sys::FullText> GetAllTextBuffer() override;
    using TQvanFeatureEditor::SaveToFile;
    bool SaveToFile(const sys::FullText& fileName) override;

    // Settings (settings/profile.cpp, settings/notebook_link.cpp)
    TOwnSettings& OwnSettings() { return Main().FOwnSettings; }
    void LoadSettings();
    void SaveSettings();
    void ShowSettingsNotebook();
    void Message7771(TMessage& message) override;
    void Message7776(TMessage& message) override;

protected:
    void SetupComponent() override;

private:
    tQuorvanEditor& Main() const { return static_cast<tQuorvanEditor&>(GeneralOwner()); }

    // window/life_cycle.cpp
    void FirstShow();
    void StartSession();
    void JoinSession();
    void AskFirstRunQuestions();
    void KeepFirstRunAnswers(); // over what a profile that has not been saved since says

    // window/indicators.cpp
    void ShowIndicator(TPanelItem item); // in all windows
    void ShowLed(TColor color);          // likewise
    void UpdateWindowIcon();
    void ShowTopPanel(bool show);
    void ShowBottomPanel(bool show);
    void ShowPanel(tTopPanel& panel, bool show, int scrollLines);

    // window/panel_actions.cpp
    void TakeOverSearchMarks();
    void CopySearchMarks(const tQuorvanEditor& from);

    // window/menus.cpp
    void BuildContextMenu();
    void BuildSystemMenuItems();
    void AddMenuEntries(TMenuItem& parent, std::span<const TMenuEntry> entries);
    void RemoveMenuEntries(const TMenuItem& parent);

    // window/appearance.cpp
    void WriteFontNumbers();
    void SetTextColors(TColor text, TColor background);
    void ApplySessionColors();

    // window/output_history.cpp
    void RestoreOutputHistory();
    bool StoreOutputHistory();

    // settings/
    void ExchangeSettings(TIniFile& file);
    void ReadWrapAndFeeling();
    void ApplyFeelingToAll();
    void WriteSettingsToNotebook();
    void ReadSettingsFromNotebook();

    // The answers to the first-run questions, which hold for every window until the settings are saved
    struct TFirstRunAnswers {
        int language = kEnglish;
        TKeystrokeMap keystrokeMap = kmMixed;
        TFeelingArray feeling{};
    };

    // Of the session, and so used in the main window only
    TOwnSettings FOwnSettings;
    std::optional<TFirstRunAnswers> FFirstRunAnswers;
    std::string FHistoryFile; // the session keeps it when a restart gives it another number
    bool FHistoryUnread = false;
    bool FSavingWithLimit = false;

    TControlPanel* FTopPanel = nullptr;
    TDirectoryPanel* FBottomPanel = nullptr;
    sys::FullText FSearchMarkText;

    std::map<TMenuItem*, const TMenuEntry*> FMenuEntries;
    TMenuItem* FFontMenu = nullptr;
    std::vector<TMenuItem*> FFontMenuItems; // that of font 1 first
    int FMenuLanguage = kEnglish;
    TKeystrokeMap FMenuKeystrokeMap = kmMixed;

    bool FFirstShowPending = true;
    bool FClosing = false;
    bool FFocusedAtPress = true;
};

} // namespace quorvan
