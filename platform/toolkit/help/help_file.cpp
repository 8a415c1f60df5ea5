/*
 * Turns the text of a help file into panels with finished HTML. ParseHelpFile sorts the lines: a
 * panel line opens a panel, an index line adds terms to the latest one, and other lines go to that
 * panel's TBodyWriter, which builds blocks and leaves the marks within a text to InlineHtml. The
 * parsing helpers eat their string_view from the front, so what is left in it is what is still to
 * be read.
 */
#include "platform/toolkit/help_file.h"

#include "platform/system/text.h"

#include <optional>

namespace quorvan {
namespace {

constexpr auto npos = std::string_view::npos;

// Leaves the text alone when the prefix is missing, so callers can try one prefix after another.
bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

// What stands before `end`, which is taken off as well.
std::string_view TakeUntil(std::string_view& text, std::string_view end)
{
    // Without an `end` the piece is all the rest, so an unclosed mark reaches to the end of the
    // text.
    const std::string_view piece = text.substr(0, text.find(end));
    text.remove_prefix(piece.size());
    TakePrefix(text, end);
    return piece;
}

std::string Escaped(std::string_view text)
{
    // The ampersand goes first, or the "&lt;" made from "<" would become "&amp;lt;".
    return sys::ReplaceAll(sys::ReplaceAll(sys::ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::string Element(const std::string& tag, const std::string& content)
{
    return "<" + tag + ">" + content + "</" + tag + ">";
}

// Marks do not nest: what stands inside code, emphasis or a link label is escaped but not searched
// for further marks.
std::string InlineHtml(std::string_view text)
{
    std::string html;
    while (!text.empty()) {
        if (TakePrefix(text, "`")) {
            html += Element("code", Escaped(TakeUntil(text, "`")));
        } else if (TakePrefix(text, "**")) {
            html += Element("b", Escaped(TakeUntil(text, "**")));
        } else if (text.find("](") != npos && TakePrefix(text, "[")) {
            const std::string label = Escaped(TakeUntil(text, "]("));
            html += "<a href=\"" + Escaped(TakeUntil(text, ")")) + "\">" + label + "</a>";
        } else {
            // The search starts at 1 so that at least one character is taken. A lone "*" in front
            // would otherwise give an empty piece, and the loop would not end.
            const std::string_view plain = text.substr(0, text.find_first_of("`*[", 1));
            html += Escaped(plain);
            text.remove_prefix(plain.size());
        }
    }
    return html;
}

// A bar within `code` separates nothing.
std::string RowHtml(std::string_view row, const std::string& cellTag)
{
    // A cell is written when its closing bar comes, so a row needs a bar at its end. The opening
    // one has been taken off by AddLine.
    std::string html;
    std::string cell;
    bool inCode = false;
    for (const char c : row) {
        inCode ^= c == '`';
        if (c == '|' && !inCode) {
            html += Element(cellTag, InlineHtml(sys::Trim(cell)));
            cell.clear();
        } else {
            cell += c;
        }
    }
    return Element("tr", html);
}

// Gathers the lines of a panel into paragraphs, lists and tables.
class TBodyWriter {
public:
    void AddLine(std::string_view line)
    {
        if (line.empty()) {
            Enter(Block::None);
        } else if (TakePrefix(line, "# ")) {
            Enter(Block::None);
            FHtml += Element("h2", InlineHtml(line));
        } else if (TakePrefix(line, "- ")) {
            Enter(Block::List);
            FText = line;
        } else if (TakePrefix(line, "|")) {
            // Asked before Enter, which makes the table the current block.
            const bool isHead = FBlock != Block::Table;
            Enter(Block::Table);
            FHtml += RowHtml(line, isHead ? "th" : "td");
        } else if (FText.empty()) {
            // There is no text to carry on, as after a table row or a heading. Entering None
            // closes a table that is still open.
            Enter(Block::None);
            FText = line;
        } else {
            FText.append(" ").append(line);
        }
    }

    std::string Finish()
    {
        Enter(Block::None);
        return FHtml;
    }

private:
    enum class Block { None, List, Table };

    // The pending text is written first, while FBlock still tells whether it is a list item or a
    // paragraph. Entering the same block again ends the item but keeps the list open.
    void Enter(Block block)
    {
        if (!FText.empty())
            FHtml += Element(FBlock == Block::List ? "li" : "p", InlineHtml(FText));
        FText.clear();
        if (block == FBlock)
            return;
        if (FBlock != Block::None)
            FHtml += FBlock == Block::List ? "</ul>" : "</table>";
        if (block != Block::None)
            FHtml += block == Block::List ? "<ul>" : "<table width=\"100%\" cellspacing=\"0\">";
        FBlock = block;
    }

    std::string FHtml;
    std::string FText;
    Block FBlock = Block::None;
};

std::optional<THelpPanel> ParsePanelLine(std::string_view line)
{
    const bool nested = TakePrefix(line, "@subpanel ");
    if (!nested && !TakePrefix(line, "@panel "))
        return std::nullopt;
    const std::optional<int> number = sys::ParseInt(TakeUntil(line, " "));
    // A panel line without a valid number is no panel line; it ends up as text of the panel before
    // it, if there is one.
    if (!number)
        return std::nullopt;
    const std::string_view name = TakeUntil(line, " ");
    return THelpPanel{*number, std::string(name), std::string(line), nested};
}

} // namespace

std::vector<THelpPanel> ParseHelpFile(std::string_view text)
{
    std::vector<THelpPanel> panels;
    // Runs parallel to `panels`: the body at an index belongs to the panel at the same index.
    std::vector<TBodyWriter> bodies;
    for (const std::string& rawLine : sys::SplitLines(text)) {
        std::string_view line = sys::Trim(rawLine);
        if (std::optional<THelpPanel> panel = ParsePanelLine(line)) {
            panels.push_back(std::move(*panel));
            bodies.emplace_back();
        } else if (panels.empty() || line.starts_with("@comment")) {
            continue;
        } else if (TakePrefix(line, "@index ")) {
            for (const std::string& term : sys::Split(line, ';'))
                panels.back().indexTerms.emplace_back(sys::Trim(term));
        } else {
            bodies.back().AddLine(line);
        }
    }
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i].html = Element("h1", Escaped(panels[i].title)) + bodies[i].Finish();
    return panels;
}

} // namespace quorvan
