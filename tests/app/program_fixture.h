// The whole program without a screen. A place outlasts its runs, so a test can close the program and start it
// again.
#pragma once

#include "app/Unit31.h"
#include "app/Unit32.h"
#include "app/program.h"
#include "tests/shell/shell_fixture.h"

namespace quorvan::test {

// Its profile has been saved before, so that no first-run question is asked.
class ProgramPlace : public ShellPlace {
public:
    explicit ProgramPlace(const std::string& settings = {}, std::vector<std::string> arguments = {})
        : ShellPlace(std::move(arguments))
    {
        WriteProfile("LastExecutedVersion=90\n" + settings);
        std::filesystem::current_path(home.Path());
    }
    ~ProgramPlace() { std::filesystem::current_path(FFormerDirectory); }

    void WriteProfile(const std::string& settings) const
    {
        scratch.Write(programs / "quorvan.ini", "[QUORVAN1]\n" + settings);
    }
    std::string Profile() const { return ReadFile(programs / "quorvan.ini"); }

private:
    std::filesystem::path FFormerDirectory = std::filesystem::current_path();
};

class ProgramRun : public ShellRun<tQuorvanEditor, TProgram> {
public:
    static constexpr int kTicksOfTakingFocus = 4; // a session that starts brings its window to the front

    explicit ProgramRun(Start start = Start::AtPrompt)
    {
        if (start == Start::AtPrompt) {
            Show();
            AwaitPrompt();
            Await([this] { return editor.GetTimerCounter() > kTicksOfTakingFocus; });
            Settle();
        }
    }

    TControl& Panel(TPanelItem item) const { return editor.TopPanel().Control(item); }
    void ClickPanel(TPanelItem item) { Click(Panel(item), {Panel(item).Width() / 2, Panel(item).Height() / 2}); }

    // An item of the context menu, as it is when that has just popped up.
    TMenuItem& Menu(std::string_view path) { return Menu(editor, path); }
    TMenuItem& Menu(tQuorvanEditor& window, std::string_view path)
    {
        Click(window, {window.Width() / 2, window.Height() / 2}, mbButton2);
        TMenuItem* item = FindItem(*popup, path);
        if (!item)
            throw std::runtime_error("no menu item " + std::string(path));
        return *item;
    }
    void Choose(std::string_view path)
    {
        Menu(path).Click();
        Settle();
    }

    tQuorvanEditor& OpenWindow()
    {
        ClickPanel(piAdditionalWindow);
        return *editor.Windows().back();
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const ShownBox& box : boxes)
            texts.push_back(box.text);
        return texts;
    }
};

} // namespace quorvan::test
