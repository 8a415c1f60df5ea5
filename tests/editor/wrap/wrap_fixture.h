#pragma once

#include "editor/WrapEd.h"
#include "tests/editor/editor_fixture.h"

namespace quorvan::test {

// Wraps at a column so small that a test's lines stay short, or at the window when that is set to 0.
class NarrowEditor : public TWrapEditor {
public:
    void PrepareWrap(const TLine* /*line*/) override { FWrapColumn = column > 0 ? column : FWindowWrapColumn; }
    void WrapAll() override
    {
        ++fullRewraps;
        TWrapEditor::WrapAll();
    }
    void WrapAt(int newColumn)
    {
        column = newColumn;
        WrapAll();
    }

    TTextPos BlockMoveSource() const { return FBlockMoveSource; }

    int column = 10;
    int fullRewraps = 0;
};

using WrapWindow = EditorWindow<NarrowEditor>;

} // namespace quorvan::test
