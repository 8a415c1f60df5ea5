// A general editor reads its font list from the program directory, so its tests need one of their own.
#pragma once

#include "editor/genedla.h"
#include "platform/system/environment.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/scratch.h"

namespace quorvan::test {

class ScratchProgram {
public:
    static constexpr const char* kFontFile = "edifonts.ini";

    explicit ScratchProgram(const std::optional<std::string>& fontList = "System VIO 18*8\r\n")
    {
        if (fontList)
            directory.Write(kFontFile, *fontList);
    }

    const ScratchDirectory directory;

private:
    sys::ScopedProgram FProgram{directory / "quorvan.exe"};
};

template <class Editor = TGeneralLanguageEditor>
class GeneralWindow : public ScratchProgram, public EditorWindow<Editor> {
public:
    using EditorWindow<Editor>::EditorWindow;
};

} // namespace quorvan::test
