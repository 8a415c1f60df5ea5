/*
 * Describes the settings of a session as a list in which each entry has a key, a fallback, a range
 * and a pair of functions that read and write it through an editor. Small builders wrap getters,
 * setters and fields of different types into this one form, with numbers, enums and booleans all
 * travelling as int. The profile and the notebook both walk the list, so an entry added here takes
 * part in both. When the profile is loaded the setters run in list order, which is why
 * SessionColor stands after the colours.
 */
#include "app/settings/table.h"

#include "app/Unit32.h"
#include "app/qvanfront.h"
#include "app/settings/session_colours.h"

#include <limits>

namespace quorvan {
namespace {

using Editor = tQuorvanEditor;
using Own = Editor::TOwnSettings;
using Range = TSetting::TRange;
using Storage = TSetting::Storage;
using Role = Editor::TColorRole;

// The range follows the type that holds the value: 0 to 65535 for std::uint16_t, 0 to 1 for bool.
template <class Number>
constexpr Range kRangeOf{std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max()};

constexpr Range kLanguages{0, 4};
constexpr Range kFileCheckModes{0, 2};
// One bit for each of three events, from 0 for none to 7 for all. The mask list of the notebook
// has one entry per bit.
constexpr Range kVioEvents{0, 0b111};
constexpr Range kColors{clBlack, clWhite};
constexpr Range kWindowSizes{kSmallestWindow, 32000};
constexpr int kDefaultFont = 11;

// So much of a window stays on the screen, which may have become smaller since its place was stored.
constexpr int kVisiblePart = 40;

// How a value is read and written. Each side is a member function of the editor or takes the editor first.
template <class Get, class Set>
struct Accessors {
    Get get;
    Set set;
};

// Lets Accessors{get, set} be written without its types, as those of lambdas cannot be spelt out.
template <class Get, class Set>
Accessors(Get, Set) -> Accessors<Get, Set>;

template <class Value>
auto Field(Value Own::*field)
{
    // OwnSettings leads to the main window whichever editor is passed, so all windows of a session
    // share one value.
    return Accessors{[field](Editor& editor) { return editor.OwnSettings().*field; },
                     [field](Editor& editor, Value value) { editor.OwnSettings().*field = value; }};
}

template <class Get, class Set>
TSetting Number(const char* key, int fallback, Range range, Accessors<Get, Set> access,
                Storage storage = Storage::Number)
{
    using Value = std::remove_cvref_t<std::invoke_result_t<Get, Editor&>>;
    // The getter's return type, without reference and const, decides what the setter receives: an
    // enum goes out as int and is cast back to the enum. std::invoke lets a member function and a
    // lambda be used in the same way. The range is only carried along here; Exchange applies it to
    // what the profile holds.
    return {key,
            storage,
            fallback,
            range,
            [access](Editor& editor) { return static_cast<int>(std::invoke(access.get, editor)); },
            [access](Editor& editor, const TSettingValue& value) {
                std::invoke(access.set, editor, static_cast<Value>(std::get<int>(value)));
            }};
}

template <class Get, class Set>
TSetting Number(const char* key, int fallback, Range range, Get get, Set set)
{
    return Number(key, fallback, range, Accessors{get, set});
}

template <class... Access>
TSetting Boolean(const char* key, bool fallback, Access... access)
{
    // The arguments are either one Accessors or a getter and a setter, and overloading picks the
    // matching builder. The second of these takes no storage, so it is set afterwards for both.
    TSetting setting = Number(key, fallback, kRangeOf<bool>, access...);
    setting.storage = Storage::Boolean;
    return setting;
}

template <class Get, class Set>
TSetting Text(const char* key, const char* fallback, Get get, Set set)
{
    // The range stays empty because Exchange returns a text before it looks at the range.
    return {key, Storage::Text, fallback, {}, get, [set](Editor& editor, const TSettingValue& value) {
                std::invoke(set, editor, std::get<std::string>(value));
            }};
}

// Unless the command line has given it.
TSetting WindowPlace(const char* key, int fallback, Range range, int (TControl::*get)() const,
                     void (TControl::*set)(int), int TShellOptions::*option)
{
    TSetting setting = Number(
        key, fallback, range, [get](Editor& editor) { return (editor.EditorForm()->*get)(); },
        [set](Editor& editor, int value) { (editor.EditorForm()->*set)(value); });
    // This holds for loading and for saving. A width given on the command line is thus not
    // replaced by the stored one, nor does it replace that one for the next run. Windows that join
    // a document leave the place alone as well.
    setting.inProfile = [option](Editor& editor) {
        return editor.OwnsDocument() && editor.Options().*option == TShellOptions::kNotGiven;
    };
    return setting;
}

// Every window that loads the profile takes the tree's place from it.
TSetting TreePlace(const char* key, Range range, int& variable)
{
    // The functions keep a reference, so the variable has to outlive the list. The fallback 0 lies
    // within the ranges of sizes and places alike.
    return Number(
        key, 0, range, [&variable](Editor&) { return variable; },
        [&variable](Editor&, int value) { variable = value; });
}

// SessionColor is still off while the main window loads these, so a session's tint starts from the user's colours.
TSetting Colour(const char* key, TColor fallback, Role role)
{
    const Accessors access{[role](Editor& editor) { return editor.GetRoleColor(role); },
                           [role](Editor& editor, TColor color) { editor.SetRoleColor(role, color); }};
    TSetting setting = Number(key, static_cast<int>(fallback), kColors, access, Storage::Binary);
    // Colours pass between editor and profile only while they are the user's own. With
    // SessionColor on, or with a colour number such as 3, the window may show a tint, and saving
    // it would replace the user's choice. A number that has no colours, such as 6, does not count.
    setting.inProfile = [](Editor& editor) {
        return editor.OwnsDocument() && !NumberedColors(editor.Options().FCOLORNUMBER) &&
               !editor.OwnSettings().SessionColor;
    };
    return setting;
}

} // namespace

std::vector<TSetting> Settings(const tQuorvanEditor& editor)
{
    // Worked out at each call, since the screen and the number of fonts are known only at run
    // time. On a screen 1024 wide the left edge may lie from -1024 to 984; a stored 1200 from a
    // wider screen is out of range and becomes the fallback 140.
    const Range lefts{-ScreenWidth(), ScreenWidth() - kVisiblePart};
    // The top may lie at most 40 above the screen, much less than the left edge may go out, so
    // that the upper part of a window stays within reach.
    const Range tops{-kVisiblePart, ScreenHeight() - kVisiblePart};
    const Range treeSizes{0, kWindowSizes.max};
    // Font numbers start at 1, so the 0 that a font field holds before loading is not a valid
    // stored number.
    const Range fonts{1, editor.FontCount()};
    // The language belongs to the whole program, so both functions ignore the editor they are
    // given.
    const Accessors language{[](Editor&) { return GetLanguage(); },
                             [](Editor&, int value) { SetLanguage(value); }};

    // clang-format off
    return {
        Number("QV_LANGUAGE", kEnglish, kLanguages, language),
        Number("KeystrokeMap", kmMixed, {kmWordstar, kmMixed}, &Editor::GetKeystrokeMap, &Editor::SetKeystrokeMap),
        Number("AutoActualizationFrequency", 1, kFileCheckModes,
               &Editor::GetFileCheckMode, &Editor::SetFileCheckMode),
        Number("IBM_DefaultCodepage", kPcCodePage, kRangeOf<int>, Field(&Own::IBM_DefaultCodepage)),
        Boolean("HighlightRightmost", false, &Editor::GetHighlightRightmost, &Editor::SetHighlightRightmost),
        Boolean("CloseWhenExitCmdInsteadOfRestart", false,
                &Editor::GetCloseWhenExitCmdInsteadOfRestart, &Editor::SetCloseWhenExitCmdInsteadOfRestart),
        Number("ObserveVIO", 0, kVioEvents, &Editor::GetObserveVIO, &Editor::SetObserveVIO),
        Number("ActionVIO", vaBlinkButton, {vaNothing, vaShowWindow}, &Editor::GetActionVIO, &Editor::SetActionVIO),
        Number("TopPanelVisibility", pvAlways, {pvNever, pvAlways},
               &Editor::GetTopPanelVisibility, &Editor::SetTopPanelVisibility),
        Number("StdinScrollType", scrollFull, {scrollFull, scrollStaticNoJump},
               &Editor::GetChosenScrollType, &Editor::ChooseScrollType),
        Number("ListboxAfterXQuarterSeconds", 0, kRangeOf<std::uint8_t>,
               &Editor::GetListboxAfterXQuarterSeconds, &Editor::SetListboxAfterXQuarterSeconds),
        Text("SpecialSyntaxCommands", "C;", &Editor::GetSpecialSyntaxCommands, &Editor::SetSpecialSyntaxCommands),
        Boolean("FlyOverCommandRed", true, &Editor::GetFlyOverCommandRed, &Editor::SetFlyOverCommandRed),
        Boolean("FlyOverRed", true, &Editor::GetFlyOverRed, &Editor::SetFlyOverRed),
        Boolean("FlyOverYellow", true, &Editor::GetFlyOverYellow, &Editor::SetFlyOverYellow),
        Boolean("FlyOverGreen", true, &Editor::GetFlyOverGreen, &Editor::SetFlyOverGreen),
        Boolean("EnterExpands", false, &Editor::GetEnterExpands, &Editor::SetEnterExpands),
        Boolean("PaleHints", false, &Editor::GetPaleHints, &Editor::SetPaleHints),
        Boolean("PMseparateSession", true, &Editor::GetPMseparateSession, &Editor::SetPMseparateSession),
        Boolean("VIOfollowsMainWindow", true, &Editor::GetVIOfollowsMainWindow, &Editor::SetVIOfollowsMainWindow),
        Boolean("AutoHideVIOwindow", true, &Editor::GetAutoHideVIOwindow, &Editor::SetAutoHideVIOwindow),

        WindowPlace("Window_Width", 640, kWindowSizes, &TForm::Width, &TForm::SetWidth, &TShellOptions::StartWidth),
        WindowPlace("Window_Height", 480, kWindowSizes,
                    &TForm::Height, &TForm::SetHeight, &TShellOptions::StartHeight),
        WindowPlace("Window_Top", 80, tops, &TForm::Top, &TForm::SetTop, &TShellOptions::StartTop),
        WindowPlace("Window_Left", 140, lefts, &TForm::Left, &TForm::SetLeft, &TShellOptions::StartLeft),
        TreePlace("NavtreeWidth", treeSizes, NavtreeWidth),
        TreePlace("NavtreeHeight", treeSizes, NavtreeHeight),
        TreePlace("NavtreeTop", tops, NavtreeTop),
        TreePlace("NavtreeLeft", lefts, NavtreeLeft),

        Colour("Backgroundcolor", kDefaultColors.background, Role::Background),
        Colour("Foregroundcolor", kDefaultColors.text, Role::Text),
        Colour("Backgroundcolor_Stderr", clBlack, Role::StderrBackground),
        Colour("Foregroundcolor_Stderr", clRed, Role::StderrText),
        Number(kPcFontKey, kDefaultFont, fonts, Field(&Own::Fontnr_IBM)),
        Number(kAnsiFontKey, kDefaultFont, fonts, Field(&Own::Fontnr_WIN)),

        Number("LastExecutedVersion", 0, kRangeOf<std::uint16_t>, Field(&Own::LastExecutedVersion)),
        Boolean("SaveOutputHistory", false, &Editor::GetSaveOutputHistory, &Editor::SetSaveOutputHistory),
        Boolean("LimitOutputHistory", true, &Editor::GetLimitOutputHistory, &Editor::SetLimitOutputHistory),
        Number("OutputHistoryLimit", 5, kRangeOf<std::uint16_t>,
               &Editor::GetOutputHistoryLimit, &Editor::SetOutputHistoryLimit),
        Boolean("RemoveSimilarCommands", false, &Editor::GetRemoveSimilarCommands, &Editor::SetRemoveSimilarCommands),
        Boolean("EndlessBrowsing", false, &Editor::GetEndlessBrowsing, &Editor::SetEndlessBrowsing),
        Boolean("SessionColor", true, Field(&Own::SessionColor)),
    };
    // clang-format on
}

} // namespace quorvan
