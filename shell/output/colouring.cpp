// The colours of output: from a reader's runs into a line's attribute list, and from there onto the screen.
#include "shell/Piped.h"

namespace quorvan {
namespace {

constexpr TColor kAnsiColours[] = {0x000000, 0xFF0000, 0x008000, 0xFFFF00, 0x0000FF, 0x4B004B, 0xE0FFFF, 0xFFFFFF};

void SetAnsiColours(TEditor& editor)
{
    for (int i = 0; i < std::ssize(kAnsiColours); ++i) {
        editor.SetColor(kFirstForeground + i, kAnsiColours[i]);
        editor.SetColor(kFirstBackground + i, kAnsiColours[i]);
    }
}

} // namespace

// Called before the line takes the stream of the output as its own.
void TPipeEditor::WriteAttributes(const TOutputLine& output)
{
    const auto [line, column] = FPipe->OutputEnd;
    const bool sameStream = IsStderrLine(line) == output.standardError;
    if (output.runs.empty() && (column == 0 || (sameStream && line->AttrList().empty()))) {
        SetAttrList(line, {}); // the whole line in the colours of its stream
        return;
    }

    std::vector<TOutputAttr>& attrs = FPipe->AttrBuffer;
    attrs.clear();
    TOutputColours current;
    if (column > 0) { // what stands before the output keeps its colours
        const TOutputColours before = FirstColours(*line);
        AppendChange(attrs, 1, current, before);
        current = before;
    }
    for (const TOutputAttr& attr : line->AttrList()) {
        if (attr.column <= column)
            current.Apply(attrs.emplace_back(attr));
    }
    const auto change = [&, first = column + 1](std::size_t offset, TOutputColours colours) {
        AppendChange(attrs, first + static_cast<int>(offset), std::exchange(current, colours), colours);
    };

    const TOutputColours stream = StreamColours(output.standardError);
    if (output.runs.empty() || output.runs.front().offset > 0)
        change(0, stream);
    for (const TColourRun& run : output.runs)
        change(run.offset, run.colours);
    change(output.text.size(), stream);
    SetAttrList(line, attrs);
}

void TPipeEditor::ColorLine(const TLine* line, TLineColors& colors, TLineStyles& styles, int fromCol, int toCol)
{
    if (!FPipe->UsePipes) {
        TGeneralLanguageEditor::ColorLine(line, colors, styles, fromCol, toCol);
        return;
    }
    if (!line)
        return;
    std::span<const TOutputAttr> attrs = line->AttrList();
    TOutputColours colours = FirstColours(*line);
    for (int col = fromCol; col <= toCol; ++col) {
        for (; !attrs.empty() && attrs.front().column <= col; attrs = attrs.subspan(1))
            colours.Apply(attrs.front());
        colors[col].Fore = colours.foreground == kViewForeground ? std::uint8_t{ciText} : colours.foreground;
        colors[col].Back = colours.background == kViewBackground ? std::uint8_t{ciBack} : colours.background;
        styles[col] = colours.styles;
    }
    ColorLineMarks(line, colors, fromCol, toCol);
    ColorCursorCross(line, colors, fromCol, toCol);
}

// The editor's defaults share their indices with the background colours of output, and are set anew with every
// further window and every change of the view's colours.
void TPipeEditor::SetDefaultColors()
{
    TGeneralLanguageEditor::SetDefaultColors();
    SetAnsiColours(*this);
}

void TPipeEditor::BuildOutputColourTable()
{
    SetAnsiColours(*this);
    SetColor(kStderrForeground, FPipe->StderrForegroundColor);
    SetColor(kStderrBackground, FPipe->StderrBackgroundColor);
}

void TPipeEditor::SetStderrForegroundColor(TColor color)
{
    FPipe->StderrForegroundColor = color;
    BuildOutputColourTable();
}

void TPipeEditor::SetStderrBackgroundColor(TColor color)
{
    FPipe->StderrBackgroundColor = color;
    BuildOutputColourTable();
}

} // namespace quorvan
