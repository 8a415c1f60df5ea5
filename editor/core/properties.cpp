// The properties of a document, and the editor's messages and questions.
#include "editor/Editors.h"

#include "editor/text/code_pages.h"
#include "editor/text/letter_case.h"
#include "platform/system/text.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace quorvan {
namespace {

// Small services between a document and the rest of the editor: settings, conversion between code
// page 850 and the display's character set, word tests and message boxes. The two conversions work
// on a copy and change nothing unless GetAnsiDisplay() is on. IsWordChar gives the rule for a
// single character, and IsWholeWordAt applies it to both sides of a match for the search.
constexpr char kSharpS = "ß"_850[0];
constexpr int kReplaceBoxWidth = 350;
constexpr int kReplaceBoxHeight = 130;

} // namespace

// Everything behind the first dot counts, so "*.tar.gz" gives "tar.gz". "*.*" and a mask without a
// dot give an empty string.
std::string MaskExtension(std::string_view mask)
{
    const std::size_t dot = mask.find('.');
    return mask == "*.*" || dot == std::string_view::npos ? std::string() : std::string(mask.substr(dot + 1));
}

void SleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TEditor::SetFileName(const sys::FullText& name)
{
    // FileNameChanged runs while GetFileName() still gives the old name.
    if (name.text != GetFileName())
        FileNameChanged(GetFileName(), name.text);
    Doc().FFileName = name;
}

void TEditor::SetEditOption(std::uint32_t option, bool on)
{
    SetEditOptions(on ? GetEditOptions() | option : GetEditOptions() & ~option);
}

void TEditor::SetTabSize(int size)
{
    // A size outside 1 to kMaxLineLength - 1 is ignored and the old one stays.
    if (size >= 1 && size < kMaxLineLength)
        Doc().FTabSize = size;
}

void TEditor::SetKeystrokeMap(TKeystrokeMap map)
{
    Doc().FKeystrokeMap = map;
    SetBlockShown(true);
    RepaintAllViews();
}

std::string TEditor::ToDisplayCharset(std::string_view text) const
{
    std::string converted(text);
    if (GetAnsiDisplay())
        Cp850ToAnsiBuffer(converted);
    return converted;
}

std::string TEditor::FromDisplayCharset(std::string_view text) const
{
    std::string converted(text);
    if (GetAnsiDisplay())
        AnsiToCp850Buffer(converted);
    return converted;
}

bool TEditor::IsWordChar(char ch) const
{
    if (HasEditOption(eoBlankWords))
        return ch != ' ';
    const bool ansi = GetAnsiDisplay();
    // A letter is what differs between upper and lower case. The sharp s has no capital in either
    // character set, so it is compared by itself.
    return UpperCaseChar(ch, ansi) != LowerCaseChar(ch, ansi) || sys::IsDigit(ch) ||
           ch == (ansi ? Cp850ToAnsi(kSharpS) : kSharpS);
}

bool TEditor::IsWholeWordAt(const TLine* line, int col, int length) const
{
    const auto wordCharAt = [&](int at) {
        return at >= 1 && at <= LineLength(line) && IsWordChar(LineText(line)[at - 1]);
    };
    // For three characters at column 5, columns 4 and 8 must hold no word character. Places
    // outside the line count as none.
    return col > 0 && !wordCharAt(col - 1) && !wordCharAt(col + length);
}

void TEditor::ShowError(std::string_view text)
{
    quorvan::MessageBox(text, mtError, mbOk);
    FOCUS();
}

TModalResult TEditor::AskQuestion(std::string_view text, TMessageKind kind, TMessageButtons buttons)
{
    const TModalResult answer = quorvan::MessageBox(text, kind, buttons);
    FOCUS();
    return answer;
}

TModalResult TEditor::ConfirmReplace()
{
    BringToFront();
    const TPoint cell = ClientToScreen(CellToPixel({CursorRow(), CursorWinCol()}));
    const int left = std::min(cell.x, ScreenWidth() - kReplaceBoxWidth);
    // The box goes above the cell when 130 pixels are free there, otherwise one text row below its
    // top. A cell at y 200 gives 70.
    const int bottom = cell.y >= kReplaceBoxHeight ? cell.y - kReplaceBoxHeight : cell.y + FontHeight();

    TMessageBox box(Application->MainForm());
    box.text = MessageText(TText::ReplaceThisString);
    box.kind = mtInformation;
    box.buttons = mbYesNoCancel;
    box.bounds = RectAt(left, bottom, kReplaceBoxWidth, kReplaceBoxHeight);
    const TModalResult answer = box.ShowModal();
    // Whatever is neither yes nor no ends the replacing.
    return answer == mrYes || answer == mrNo ? answer : mrCancel;
}

} // namespace quorvan
