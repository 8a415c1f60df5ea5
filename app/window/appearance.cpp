// The font and the colours of a session's windows.
#include "app/qvanfront.h"
#include "app/settings/session_colours.h"
#include "app/settings/table.h"
#include "platform/toolkit/profile.h"

namespace quorvan {

// Returns a reference, so whoever gets it works on the setting itself. Each display has its own
// number, and the current display decides which one is meant.
TFontNumber& tQuorvanEditor::FontNumber()
{
    return GetAnsiDisplay() ? OwnSettings().Fontnr_WIN : OwnSettings().Fontnr_IBM;
}

void tQuorvanEditor::SetFontIndex(TFontNumber number, TFontNumber& target)
{
    TQvanFeatureEditor::SetFontIndex(number, target);
    WriteFontNumbers();
}

void tQuorvanEditor::SelectPreviousFont()
{
    PreviousFont(FontNumber());
    WriteFontNumbers();
}

void tQuorvanEditor::SelectNextFont()
{
    NextFont(FontNumber());
    WriteFontNumbers();
}

// Unlike the other settings, at once and in every instance.
void tQuorvanEditor::WriteFontNumbers()
{
    IniFile->WriteInteger(kSettingsSection, kPcFontKey, OwnSettings().Fontnr_IBM);
    IniFile->WriteInteger(kSettingsSection, kAnsiFontKey, OwnSettings().Fontnr_WIN);
}

// Every window of the session gets the same pair, whichever window the change came from.
void tQuorvanEditor::SetTextColors(TColor text, TColor background)
{
    for (tQuorvanEditor* window : Windows()) {
        window->SetColor(background);
        window->SETPENCOLOR(text);
        window->SetBackColor(background);
    }
}

TColor tQuorvanEditor::GetRoleColor(TColorRole role) const
{
    switch (role) {
    case TColorRole::Text: return GETPENCOLOR();
    case TColorRole::Background: return Color();
    case TColorRole::StderrText: return GetStderrForegroundColor();
    // Leaves the switch for the last return, so that every path yields a colour.
    case TColorRole::StderrBackground: break;
    }
    return GetStderrBackgroundColor();
}

void tQuorvanEditor::SetRoleColor(TColorRole role, TColor color)
{
    switch (role) {
    // Text and background are set as a pair, so the one that is not being changed is read back and
    // passed along.
    case TColorRole::Text: SetTextColors(color, Color()); break;
    case TColorRole::Background: SetTextColors(GETPENCOLOR(), color); break;
    case TColorRole::StderrText: SetStderrForegroundColor(color); break;
    case TColorRole::StderrBackground: SetStderrBackgroundColor(color); break;
    }
}

void tQuorvanEditor::ChooseColor(TColorRole role)
{
    TColorDialog dialog(this);
    dialog.color = GetRoleColor(role);
    // A cancelled dialog changes no colour, but the window is still raised and the views
    // repainted.
    if (dialog.Execute())
        SetRoleColor(role, dialog.color);
    BringToFront();
    RepaintAllViews();
}

void tQuorvanEditor::InvertColors()
{
    SwapColors();
    // Passes this window's colours, as they are after the swap, on to the other windows.
    SetTextColors(GETPENCOLOR(), Color());
}

void tQuorvanEditor::RestoreDefaultColors()
{
    SetTextColors(kDefaultColors.text, kDefaultColors.background);
}

// A colour number from the options goes before the colour by instance, which is asked for only
// when SessionColor is on. With neither, the present colours stay.
void tQuorvanEditor::ApplySessionColors()
{
    std::optional<TTextColors> colors = NumberedColors(Options().FCOLORNUMBER);
    if (!colors && OwnSettings().SessionColor)
        colors = InstanceColors(GetInstanceNumber(), {GETPENCOLOR(), Color()});
    if (!colors)
        return;
    // The stderr background follows the new background; the stderr text keeps its own colour.
    SetStderrBackgroundColor(colors->background);
    SetTextColors(colors->text, colors->background);
}

} // namespace quorvan
