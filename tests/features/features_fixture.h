// A user with programs of their own along PATH, with and without a shell window.
#pragma once

#include "features/command_index.h"
#include "features/qvanfeat.h"
#include "platform/toolkit/widgets.h"
#include "tests/shell/shell_fixture.h"

#include <cstdlib>

namespace quorvan::test {

inline constexpr char kScript[] = "#!/bin/sh\n";

// The current directory is H:\work, and PATH is H:\bin;H:\Tools.
class Workplace {
public:
    Workplace()
    {
        home.MakeDirectory("work");
        directories.NewDirectory("H:\\work");
    }

    // A name that ends in "/" is a directory, and one that ends in "*" a program.
    void Add(std::initializer_list<std::string_view> names) const
    {
        for (const std::string_view name : names) {
            if (name.ends_with('/'))
                home.MakeDirectory(name);
            else if (name.ends_with('*'))
                home.WriteProgram(name.substr(0, name.size() - 1), kScript);
            else
                home.Write(name);
        }
        RebuildCommandIndex();
    }

    const ScratchUser user;
    const ScratchDirectory& home = user.home;
    TDirectoryMemory directories;

private:
    ScopedVariable FPath{"PATH", (home / "bin").string() + ':' + (home / "Tools").string()};
};

class FeatureEditor : public SelfStarting<TQvanFeatureEditor> {
public:
    using TQvanFeatureEditor::FCompletionList;
    using TQvanFeatureEditor::FHintLabel;

    void Message7772(TMessage& message) override
    {
        SelfStarting::Message7772(message);
        replayPassed |= message.param1 == kFirstPromptShown;
    }

    bool replayPassed = false;
};

// Its PATH begins with a directory whose `xdg-open` notes what it is given.
class ProgramsOnPath {
public:
    ProgramsOnPath() { bin.WriteProgram("xdg-open", std::string(kScript) + "printf %s \"$1\" >~/opened"); }

    const ScratchDirectory bin;

private:
    ScopedVariable FPath{"PATH", bin.Path().string() + ':' + std::getenv("PATH")};
};

class FeatureWindow : public ProgramsOnPath, public ShellWindow<FeatureEditor> {
public:
    explicit FeatureWindow(Start start = Start::AtPrompt) : ShellWindow({}, start)
    {
        if (start == Start::AtPrompt)
            Await([] { return TIndexSearch().FindFirstMatch("xdg-open"); });
    }

    TListBox& List() const { return *editor.FCompletionList; }
    std::string Hint() const { return editor.FHintLabel->Visible() ? editor.FHintLabel->Caption() : ""; }

    void Retype(std::string_view text)
    {
        Press(Ctrl('c'));
        Type(text);
    }

    TPoint PointAt(TTextPos pos) const
    {
        const TPoint corner = editor.CellToPixel({editor.RowOfLine(pos.Line), pos.Col});
        return {corner.x + 1, corner.y + editor.FontHeight() / 2};
    }

    // As the main window does when it has counted two clicks.
    void DoubleClickOn(std::string_view text, TShiftState keys = 0)
    {
        editor.GotoPosition(editor.ToLinePos(Find(text)));
        editor.OutputDoubleClick(keys);
        Settle();
    }

    // The same on the last place that shows `real`, given in UTF-8, and holds its real characters.
    void DoubleClickOnReal(std::string_view real, TShiftState keys = 0)
    {
        const std::string shown = sys::FromUtf8(real);
        for (TLine* line = editor.GetLastLine(); line; line = line->Prev()) {
            const sys::FullText text = line->FullText();
            for (std::size_t at = text.text.find(shown); at != std::string::npos;
                 at = text.text.find(shown, at + 1)) {
                if (sys::ToUtf8(text.Substr(at, shown.size())) == real) {
                    editor.GotoPosition(editor.ToLinePos({line, static_cast<int>(at) + 1}));
                    editor.OutputDoubleClick(keys);
                    Settle();
                    return;
                }
            }
        }
        ADD_FAILURE() << real << " is not in\n" << Tail();
    }

    void AwaitOpened(const std::filesystem::path& file)
    {
        Await([&] { return ReadFile(home / "opened") == file; });
    }

    void AwaitDirectory(const std::string& directory)
    {
        Await([&] { return editor.GetPromptState() && editor.GetActualDirectory() == directory; });
        Settle();
    }
};

} // namespace quorvan::test
