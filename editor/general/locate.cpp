// Colouring the words of the locate field and jumping between them; the search texts and their stored settings.
#include "editor/GenEd.h"

#include "editor/text/search_escapes.h"
#include "platform/toolkit/profile.h"
#include "platform/toolkit/widgets.h"

namespace quorvan {
namespace {

constexpr TExtColorIndex kWordColors[] = {ciLocateFirst, ciLocateSecond, ciLocateThird};
constexpr TColor kNoMatchColor = 0xFFBFBF;

constexpr int kStoredHistoryEntries = 10;
constexpr std::string_view kFindHistoryKey = "FindHist_";
constexpr std::string_view kReplaceHistoryKey = "ReplHist_";

void BeepNoMatch()
{
    constexpr int kFrequency = 50;
    constexpr int kMilliseconds = 200;
    Beep(kFrequency, kMilliseconds);
}

std::string HistoryKey(std::string_view name, int index)
{
    return std::string(name) + std::to_string(index);
}

std::vector<std::string> ReadHistory(std::string_view section, std::string_view name)
{
    std::vector<std::string> history;
    for (int i = 0; i < kStoredHistoryEntries; ++i) {
        // Empty entries are dropped, so the history has no gaps even if the stored numbers do.
        if (std::string entry = IniFile->ReadString(section, HistoryKey(name, i), ""); !entry.empty())
            history.push_back(std::move(entry));
    }
    return history;
}

void WriteHistory(std::string_view section, std::string_view name, const std::vector<std::string>& history)
{
    // Only the first ten entries are kept, under the numbers 0 to 9 that ReadHistory asks for.
    for (int i = 0; i < kStoredHistoryEntries && i < std::ssize(history); ++i)
        IniFile->WriteString(section, HistoryKey(name, i), history[i]);
}

} // namespace

void TGeneralEditor::SetLocateWords(const sys::FullText& text)
{
    std::string shown = ToDisplayCharset(text.text);
    std::vector<sys::StandIn> standIns = sys::FittingStandIns(shown, text.standIns);
    // Stored on the document's owner, so its views colour and search for the same words.
    GeneralOwner().FLocateWords = TLocateWords({std::move(shown), std::move(standIns)}, GetAnsiDisplay());
}

std::optional<TMatchMap> TGeneralEditor::LineMatches(const TLine* line) const
{
    if (line && line->HasStandIns())
        return GeneralOwner().FLocateWords.LineMatches(LineText(line), line->StandIns());
    return GeneralOwner().FLocateWords.LineMatches(LineText(line));
}

void TGeneralEditor::ColorLocateMatches(const TLine* line, TLineColors& colors, int fromCol, int toCol) const
{
    const std::optional<TMatchMap> map = LineMatches(line);
    // A line without matches has no map, and the loop then ends at once.
    for (int col = fromCol; map && col <= toCol; ++col) {
        if (const int word = (*map)[col])
            colors[col].Back = kWordColors[(word - 1) % std::size(kWordColors)];
    }
}

// More than a question: it replaces the locate words of the document and, with auto-jump on, moves
// the cursor to a match.
bool TGeneralEditor::HasAnyMatch(const sys::FullText& text)
{
    SetLocateWords(text);
    // From the end, where a transcript has what the user is looking at.
    const TLine* line = GetLastLine();
    while (line && !LineMatches(line))
        line = line->Prev();
    if (line && GeneralOwner().FLocateAutoJump)
        LocateNext(text, true);
    return line != nullptr;
}

std::optional<TLinePos> TGeneralEditor::FindLocateMatch(bool forward) const
{
    // Column 0 lies before the first column and kMaxLineLength + 1 after the last, so lines other
    // than the cursor's are searched in full. On the cursor's line the search starts from the
    // cursor.
    const int edge = forward ? 0 : kMaxLineLength + 1;
    for (const TLine* line = FCursorLine; line; line = forward ? line->Next() : line->Prev()) {
        const std::optional<TMatchMap> map = LineMatches(line);
        if (!map)
            continue;
        const int from = line == FCursorLine ? FCursorCol : edge;
        if (const auto col = forward ? NextMatchColumn(*map, from) : PreviousMatchColumn(*map, from))
            return TLinePos{LineIndex(line), *col};
    }
    // The search stops at the end of the text, or at its start when going backward; it does not
    // wrap round.
    return std::nullopt;
}

void TGeneralEditor::LocateNext(const sys::FullText& text, bool forward)
{
    // Must precede GotoPosition, while the cursor is still on the rows where the old cross is
    // painted.
    SetCursorCross(false);
    SetLocateWords(text);
    std::optional<TLinePos> match;
    if (!text.Empty()) {
        FOCUS();
        match = FindLocateMatch(forward);
        if (match) {
            GotoPosition(*match);
            SetCursorCross(true);
        }
        // FOCUS() above took the focus to the text; this hands it back to the field, so that
        // typing there can go on.
        FocusLocateEdit();
    }
    // An empty text counts as no match too. With auto-jump on there is no beep.
    if (!match && !GeneralOwner().FLocateAutoJump)
        BeepNoMatch();
}

void TGeneralEditor::UpdateLocateEditColor()
{
    if (TEdit* field = GetLocateEdit()) {
        const sys::FullText text = field->FullText();
        // An empty field is white without a search; otherwise the search may also move the cursor,
        // as HasAnyMatch does.
        field->SetColor(text.Empty() || HasAnyMatch(text) ? clWhite : kNoMatchColor);
    }
}

// Where the word at `col` begins in the line's text, and how long it is.
std::optional<std::pair<std::size_t, std::size_t>> TGeneralEditor::WordPlaceAt(const TLine* line, int col,
                                                                               bool toLineEnd) const
{
    std::string_view text = LineText(line);
    if (col > std::ssize(text))
        return std::nullopt;

    // Turns the column, which counts from 1, into an offset. An empty line has already been turned
    // away by the test above.
    std::size_t start = col - 1;
    // On a character outside words the search begins one further right: in "ab cd", column 3 is
    // the blank and yields "cd". The offset may then equal the text's length, which gives an empty
    // word.
    if (!IsWordChar(text[start]))
        ++start;
    while (start > 0 && IsWordChar(text[start - 1]))
        --start;

    text.remove_prefix(start);
    // One blank at the end is not part of the result, which matters when the rest of the line is
    // wanted.
    if (text.ends_with(' '))
        text.remove_suffix(1);
    // The word starts by IsWordChar but runs to the next blank, so "foo(bar) x" at column 2 gives
    // "foo(bar)".
    return std::pair(start, toLineEnd ? text.size() : std::min(text.find(' '), text.size()));
}

std::string TGeneralEditor::GetWordAt(const TLine* line, int col, bool toLineEnd) const
{
    // The place is measured in the displayed text, so the piece is cut out there first and
    // converted afterwards.
    const auto place = WordPlaceAt(line, col, toLineEnd);
    return place ? FromDisplayCharset(LineText(line).substr(place->first, place->second)) : std::string();
}

sys::FullText TGeneralEditor::GetFullWordAt(const TLine* line, int col, bool toLineEnd) const
{
    const auto place = WordPlaceAt(line, col, toLineEnd);
    if (!place)
        return {};
    if (!line->HasStandIns())
        return sys::FullText(GetWordAt(line, col, toLineEnd));
    sys::FullText word = line->FullText().Substr(place->first, place->second);
    std::string text = FromDisplayCharset(word.text);
    std::vector<sys::StandIn> standIns = sys::FittingStandIns(text, std::move(word.standIns));
    return {std::move(text), std::move(standIns)};
}

void TGeneralEditor::ShowFindDialog()
{
    if (foSearchWordAtCursor) {
        sys::FullText word = GetFullWordAt(FCursorLine, FCursorCol, false);
        FFindSettings.FindText = std::move(word.text);
        FFindSettings.FindStandIns = std::move(word.standIns);
    }
    TWrapEditor::ShowFindDialog();
}

void TGeneralEditor::ShowReplaceDialog()
{
    // Fills only the text to find; the replacement text stays as it was.
    if (foSearchWordAtCursor) {
        sys::FullText word = GetFullWordAt(FCursorLine, FCursorCol, false);
        FReplaceSettings.FindText = std::move(word.text);
        FReplaceSettings.FindStandIns = std::move(word.standIns);
    }
    TWrapEditor::ShowReplaceDialog();
}

void TGeneralEditor::PrepareSearchText(std::string& text)
{
    text = ExpandSearchEscapes(std::move(text));
}

void TGeneralEditor::ReadSearchSettings(std::string_view section, TSearchSettings& settings)
{
    // A stored number that is neither constant still gives a valid setting: a missing Direction
    // means forward, an unknown one backward. Origin and Scope are limited in the same way.
    settings.Direction =
        IniFile->ReadInteger(section, "Direction", fdForward) == fdForward ? fdForward : fdBackward;
    settings.Origin =
        IniFile->ReadInteger(section, "Origin", foEntireScope) == foCursor ? foCursor : foEntireScope;
    settings.Scope = IniFile->ReadInteger(section, "Scope", fsGlobal) == fsGlobal ? fsGlobal : fsSelection;
    settings.Confirm = IniFile->ReadBool(section, "Confirm", false);
    settings.ReplaceAll = IniFile->ReadBool(section, "replall", false);
    settings.FindHistory = ReadHistory(section, kFindHistoryKey);
    settings.ReplaceHistory = ReadHistory(section, kReplaceHistoryKey);
}

// The key names and histories must match those in ReadSearchSettings, or a setting would fall back
// to its default at the next reading.
void TGeneralEditor::WriteSearchSettings(std::string_view section, const TSearchSettings& settings)
{
    IniFile->WriteInteger(section, "Direction", settings.Direction);
    IniFile->WriteInteger(section, "Origin", settings.Origin);
    IniFile->WriteInteger(section, "Scope", settings.Scope);
    IniFile->WriteBool(section, "Confirm", settings.Confirm);
    IniFile->WriteBool(section, "replall", settings.ReplaceAll);
    WriteHistory(section, kFindHistoryKey, settings.FindHistory);
    WriteHistory(section, kReplaceHistoryKey, settings.ReplaceHistory);
}

} // namespace quorvan
