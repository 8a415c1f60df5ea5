// Lines that came from standard error. One that is wrapped counts once.
#include "features/qvanfeat.h"

namespace quorvan {

void TQvanFeatureEditor::FirstErrorOfCommand()
{
    GotoErrorLine(PreviousPromptLine(ParagraphFirstLine(CursorLine())->Prev()), &TLine::Next);
}

void TQvanFeatureEditor::PreviousErrorLine()
{
    GotoErrorLine(CursorLine()->Prev(), &TLine::Prev);
}

void TQvanFeatureEditor::NextErrorLine()
{
    GotoErrorLine(CursorLine()->Next(), &TLine::Next);
}

void TQvanFeatureEditor::GotoErrorLine(const TLine* line, TLineStep step)
{
    const auto startsError = [this](const TLine* candidate) {
        return IsStderrLine(candidate) && (IsParagraphEnd(candidate->Prev()) || !IsStderrLine(candidate->Prev()));
    };
    while (line && !startsError(line))
        line = (line->*step)();
    if (line)
        GotoPosition({LineIndex(line), 1});
}

void TQvanFeatureEditor::ColorLineMarks(const TLine* line, TLineColors& colors, int fromCol, int toCol)
{
    TQvanEditor::ColorLineMarks(line, colors, fromCol, toCol);
    if (line && GetHighlightRightmost() && IsStderrLine(line))
        colors[toCol].Back = ciStderrMark;
}

} // namespace quorvan
