// Drawing lines of box characters with the arrow keys.
#include "editor/GenEd.h"

namespace quorvan {

// Columns count from 1. A column before or after the text gives '\0', which tells DrawStroke that
// there is no character.
char TGeneralEditor::CharAt(TLinePos pos) const
{
    const std::string_view text = LineText(GetLine(pos.LineNo));
    return pos.Col >= 1 && pos.Col <= std::ssize(text) ? text[pos.Col - 1] : '\0';
}

void TGeneralEditor::PutCharAt(TLinePos pos, char ch)
{
    // Drawing down past the last line extends the text with empty lines.
    while (GetLineCount() < pos.LineNo)
        AppendLine({});
    TLine* const line = GetLine(pos.LineNo);
    // Replaces one character: 'x' at column 3 of "abcd" gives "abxd".
    SetLineText(line, CopyFromLine(line, 1, pos.Col - 1) + ch + CopyFromLine(line, pos.Col + 1));
}

// A line that begins with a dot holds a formatting command or a comment, and is stepped over.
TLinePos TGeneralEditor::DrawingTarget(TDrawDirection direction) const
{
    TLinePos pos = CursorPos();
    if (direction == TDrawDirection::Left || direction == TDrawDirection::Right) {
        pos.Col += direction == TDrawDirection::Left ? -1 : 1;
        return pos;
    }
    const int step = direction == TDrawDirection::Up ? -1 : 1;
    pos.LineNo += step;
    // Steps over one such line at most, in the direction of drawing.
    if (LineText(GetLine(pos.LineNo)).starts_with('.'))
        pos.LineNo += step;
    return pos;
}

void TGeneralEditor::LineDraw(bool doubleLine, TDrawDirection direction)
{
    const TLinePos here = CursorPos();
    const TLinePos target = DrawingTarget(direction);
    // There is no lower limit, because PutCharAt adds the lines it needs.
    const bool leavesText = target.LineNo < 1 || target.Col < 1 || target.Col > kMaxLineLength;
    if (GetAnsiDisplay() || leavesText || IsReadOnly() || IsReadOnlyAt(target))
        return;

    // The cells are read before either is written, so the stroke is worked out from the old text.
    const TPenSurroundings cells{.left = CharAt({here.LineNo, here.Col - 1}),
                                 .current = CharAt(here),
                                 .right = CharAt({here.LineNo, here.Col + 1}),
                                 .target = CharAt(target)};
    const TStroke stroke = DrawStroke(cells, direction, doubleLine);
    PutCharAt(here, stroke.current);
    PutCharAt(target, stroke.target);
    // The target becomes the current cell of the next stroke, which lets repeated keys continue
    // the line.
    GotoPosition(target);
}

} // namespace quorvan
