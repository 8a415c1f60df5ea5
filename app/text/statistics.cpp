/*
 * Counts characters, words, lines and paragraphs by walking the editor's lines from the block's
 * first to its last, or through the whole text. For each line it works out a span of columns, and
 * the characters and words inside that span are added to the same counts.
 */
#include "app/text/statistics.h"

#include "editor/Editors.h"

namespace quorvan {
namespace {

// A line that begins with this is a command to a formatter, not text.
constexpr char kDotCommand = '.';

void CountColumns(TTextCounts& counts, const TEditor& editor, std::string_view text, int fromCol, int behindCol)
{
    bool inWord = false;
    // Columns start at 1 and behindCol is excluded. No word carries over from the line before, so
    // one that is split between two lines counts twice.
    for (int col = fromCol; col < behindCol && col <= std::ssize(text); ++col) {
        const bool wordChar = editor.IsWordChar(text[col - 1]);
        ++counts.characters;
        counts.words += wordChar && !inWord ? 1 : 0;
        inWord = wordChar;
    }
}

} // namespace

TTextCounts CountText(const TEditor& editor)
{
    constexpr int kBehindAll = kMaxLineLength + 1;
    const TBlock wholeText{{editor.GetFirstLine(), 1}, {editor.GetLastLine(), kBehindAll}};
    const auto [begin, end] = editor.HasBlock() ? editor.GetBlock() : wholeText;
    const bool columns = editor.HasBlock() && editor.GetBlockMode() == bmColumn;

    TTextCounts counts;
    for (const TLine* line = begin.Line; line && line != end.Line->Next(); line = line->Next()) {
        int fromCol = line == begin.Line ? begin.Col : 1;
        int behindCol = line == end.Line ? end.Col : kBehindAll;
        // A column block has the same two columns on every line, and its end may lie left of its
        // beginning.
        if (columns)
            std::tie(fromCol, behindCol) = std::minmax(begin.Col, end.Col);
        // A command line adds no characters or words, but still counts as a line.
        if (!line->Text().starts_with(kDotCommand))
            CountColumns(counts, editor, line->Text(), fromCol, behindCol);
        ++counts.lines;
        counts.paragraphs += editor.IsParagraphEnd(line) ? 1 : 0;
    }
    return counts;
}

} // namespace quorvan
