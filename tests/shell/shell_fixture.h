// A shell window with a real session, for a user and from a program directory of its own. Its timers are real.
#pragma once

#include "platform/system/environment.h"
#include "shell/qvaned.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace quorvan::test {

inline constexpr char kHomePrompt[] = "[H:\\]";

// Starts the session at its first show, as the main window's editor does.
template <class Base>
class SelfStarting : public Base {
public:
    void Show() override
    {
        Base::Show();
        if (this->DocOwner() != this || std::exchange(FStarted, true))
            return;
        this->CheckHelperExists();
        this->StartExternProgThread();
        if (this->GetSaveOutputHistory())
            this->LoadOutputHistory("H:\\" + this->GetHistoryName() + ".txt");
        this->StartShell();
    }

private:
    bool FStarted = false;
};

// The session begins in the home directory, unless `arguments` name another.
class ShellPlace {
public:
    explicit ShellPlace(std::vector<std::string> arguments = {},
                        const std::filesystem::path& programDirectory = "bin")
        : programs(scratch.CopyPrograms(programDirectory)),
          FProgram(programs / "quorvan.exe", (arguments.insert(arguments.begin(), "H:\\"), arguments))
    {}

    // A shell script in the home directory, which then is a command.
    void AddScript(const std::string& name, const std::string& body) const
    {
        home.WriteProgram(name, "#!/bin/sh\n" + body + '\n');
    }

    const ScratchUser user;
    const ScratchDirectory scratch;
    const std::filesystem::path programs;
    const ScratchDirectory& home = user.home;

private:
    sys::ScopedProgram FProgram;
};

// Paragraphs with "\n" between them, however they are wrapped.
inline std::string ParagraphText(const TEditor& editor, const TLine* from)
{
    std::string text;
    for (const TLine* line = from; line; line = line->Next())
        text.append(line->Text()).append(line->Next() && editor.IsParagraphEnd(line) ? "\n" : "");
    return text;
}

// `Windows` builds the main form and its editor, and has them as MainForm and FirstEditor.
template <class Editor, class Windows>
class ShellRun : public Seam {
    Windows FWindows;

public:
    ShellRun() : Seam(Timers::Real), form(*FWindows.MainForm), editor(*FWindows.FirstEditor)
    {
        boxes.clear(); // a new program directory gets a font list, and says so
    }

    void Show()
    {
        form.Show();
        editor.FOCUS();
        Settle();
    }

    // These fail the test when they have waited in vain.
    void Await(const std::function<bool()>& condition) { EXPECT_TRUE(RunUntil(condition)) << Tail(); }
    void AwaitPrompt()
    {
        Await([this] { return editor.GetPromptState(); });
        Settle();
    }
    void AwaitText(std::string_view text)
    {
        Await([&] { return Tail().find(text) != std::string::npos; });
    }
    // A running program has written `question` and waits for its answer.
    void AwaitQuestion(std::string_view question)
    {
        Await([&] { return editor.UnendedOutput() == question && editor.ProgramWaitsForInput(); });
    }
    // The output of a running command has paused.
    void AwaitPause()
    {
        Await([&] { return editor.GetPartialLineShown(); });
    }

    void Enter(std::string_view text)
    {
        Type(text);
        Press(vkReturn);
    }

    // What the command wrote, each line with its "\n".
    std::string Run(std::string_view command)
    {
        const int paragraph = editor.ParagraphNumber(editor.OutputEnd().LineNo);
        Enter(command);
        AwaitPrompt();
        const std::string text = ParagraphText(editor, editor.GetLine(editor.ParagraphStartPos(paragraph).LineNo));
        const std::size_t start = text.find('\n') + 1;
        return text.substr(start, text.rfind('\n') - start);
    }

    std::string Text() const { return ParagraphText(editor, editor.GetFirstLine()); }
    std::string Input() const { return editor.ReadCurrentCommand(); }
    std::string Tail() const
    {
        constexpr int kLines = 60;
        return ParagraphText(editor, editor.GetLine(std::max(editor.GetLineCount() - kLines, 1)));
    }
    std::vector<std::string> History() const
    {
        std::vector<std::string> commands;
        for (const THistoryEntry* entry = editor.GetHistoryFirst(); entry; entry = entry->Next)
            commands.push_back(entry->Command);
        return commands;
    }

    // The last line that holds `text`, and where.
    TTextPos Find(std::string_view text) const
    {
        for (TLine* line = editor.GetLastLine(); line; line = line->Prev()) {
            if (const std::size_t at = line->Text().find(text); at != std::string_view::npos)
                return {line, static_cast<int>(at) + 1};
        }
        ADD_FAILURE() << text << " is not in\n" << Tail();
        return {editor.GetFirstLine(), 1};
    }

    void SetWrapColumn(int column)
    {
        editor.CalcWrapColumn();
        editor.PrepareWrap(editor.CursorLine());
        form.SetWidth(form.Width() + (column - editor.WrapColumn()) * editor.FONTWIDTH());
        Await([&] { return editor.WrapColumn() == column; });
        editor.WrapAll();
    }

    Editor& AddView()
    {
        Editor& view = *Create<Editor>(Create<tEditorForm>(&form));
        editor.NewView(&view);
        Settle();
        return view;
    }

    tEditorForm& form;
    Editor& editor;
};

template <class Editor>
struct PlainWindows {
    PlainWindows()
    {
        FirstEditor->InitDocument();
        FirstEditor->AttachToDocument(FirstEditor);
        FirstEditor->SetKeystrokeMap(kmMixed);
    }

    tEditorForm* MainForm = Create<tEditorForm>(Application);
    Editor* FirstEditor = Create<Editor>(MainForm);
};

enum class Start { AtPrompt, Later };

template <class Editor = SelfStarting<TQvanEditor>>
class ShellWindow : public ShellPlace, public ShellRun<Editor, PlainWindows<Editor>> {
public:
    explicit ShellWindow(std::vector<std::string> arguments = {}, Start start = Start::AtPrompt,
                         const std::filesystem::path& programDirectory = "bin")
        : ShellPlace(std::move(arguments), programDirectory)
    {
        if (start == Start::AtPrompt) {
            this->Show();
            this->AwaitPrompt();
        }
    }
};

} // namespace quorvan::test
