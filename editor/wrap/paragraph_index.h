// Paragraph numbers and line numbers, one from the other, without a walk through the text.
#pragma once

#include "editor/core/line_list.h"

#include <vector>

namespace quorvan {

// Counts as far as it is asked, and keeps what it has counted until a line in that part changes.
class TParagraphIndex {
public:
    int ParagraphOf(const TLineList& lines, int lineNo);
    int FirstLineOf(const TLineList& lines, int paragraph); // 0 when the text has no such paragraph

    // This line has come or gone, or has begun or ceased to end its paragraph.
    void ForgetFrom(int lineNo);

private:
    bool CountNextStretch(const TLineList& lines);

    // The text is divided into stretches of equal length. For each, the paragraph that its first line is in.
    std::vector<int> FParagraphAtStretch{1};
};

} // namespace quorvan
