// The ten markers. Each lives in the flags of its line, so it moves with the line and goes with it.
#include "editor/Editors.h"

namespace quorvan {

bool TEditor::SetMarker(TLinePos pos, int digit)
{
    TLine* line = GetLine(pos.LineNo);
    if (digit < 0 || digit >= kMarkerCount || !line || pos.Col < 1 || pos.Col > kMaxLineLength)
        return false;
    ClearMarker(digit);
    line->Flags = (line->Flags & ~lfMarkerMask) | (digit + 1);
    Doc().FMarkerLines[digit] = line;
    Doc().FMarkerCols[digit] = pos.Col;
    RepaintAllViews();
    return true;
}

bool TEditor::GotoMarker(int digit)
{
    const auto pos = GetMarkerPosition(digit);
    if (pos)
        GotoPosition(*pos);
    return pos.has_value();
}

bool TEditor::ClearMarker(int digit)
{
    TLine* line = FindMarkerLine(digit + 1);
    if (!line)
        return false;
    line->SetFlag(lfMarkerMask, false);
    RepaintAllViews();
    return true;
}

bool TEditor::ClearAllMarkers()
{
    for (int digit = 0; digit < kMarkerCount; ++digit)
        ClearMarker(digit);
    return true;
}

} // namespace quorvan
