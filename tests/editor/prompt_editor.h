// An editor whose text is protected up to a place, as a transcript is up to its prompt.
#pragma once

#include "editor/Editors.h"

namespace quorvan::test {

class TPromptEditor : public TEditor {
public:
    bool IsReadOnly() const override { return IsReadOnlyAt(CursorPos()); }
    bool IsReadOnlyAt(TLinePos pos) const override { return pos < inputStart; }

    TLinePos inputStart;
};

} // namespace quorvan::test
