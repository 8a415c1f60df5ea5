/*
 * Checks the form around an editor control, the log, path splitting and colour mixing, which share
 * little beyond the header. The form tests run on a Seam, which stands in for the platform: sent
 * messages return their answer at once, while posted ones are handled by the time Settle returns.
 * TListener writes down the calls it receives, so their order can be compared as one string.
 */
#include "editor/orvforms.h"
#include "platform/seam/seam.h"
#include "platform/system/environment.h"
#include "platform/system/text.h"
#include "platform/toolkit/widgets.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

#include <thread>

namespace quorvan::test {
namespace {

// Refuses to close and answers Message7779 with the first parameter, which shows whether a message
// sent to the form arrived and its result came back.
class TListener : public tEditorControl {
public:
    void SetupShow() override { heard += "setup " + std::to_string(Height()) + ';'; }
    void Show() override { heard += "show;"; }
    void ForceFocus(TMessage& message) override { heard += "request " + std::to_string(message.param2) + ';'; }
    void Message7779(TMessage& message) override { message.result = message.param1; }
    bool CloseQuery() override { return false; }

    std::string heard;
};

TEST(EditorForm, SizesShowsAndAsksItsEditorAndForwardsMessages)
{
    Seam seam;
    auto* form = Create<tEditorForm>(Application);
    // Without an editor on the form there is nobody to forward to, and the result is 0.
    EXPECT_EQ(form->SendMsg(WM_EDITORNOTIFY, 3), 0);

    auto* editor = Create<TListener>(form);
    form->SetHeight(300);
    form->Show();
    form->PostMsg(WM_EDITORREQUEST, 0, -2);
    form->PostMsg(WM_EDITORNOTIFY + 1);
    EXPECT_EQ(form->SendMsg(WM_EDITORNOTIFY, 3), 3);
    form->Close();
    seam.Settle();

    EXPECT_EQ(editor->heard, "setup 300;show;request -2;");
    // The form is still visible because the editor's CloseQuery said no.
    EXPECT_TRUE(form->Visible() && editor->Focused());
}

TEST(Log, TakesWholeLinesFromManyThreadsAndOnlyWhenEnabled)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    const ScratchDirectory directory;
    const sys::ScopedProgram program(directory / "quorvan.exe");
    const Seam seam;
    LogWriteln("unasked");
    EXPECT_FALSE(exists(directory / "quorvan.log"));

    LogEnabled = true;
    std::vector<std::jthread> threads(kThreads);
    for (std::jthread& thread : threads) {
        thread = std::jthread([] {
            for (int i = 0; i < kLines; ++i)
                LogWriteln("Größe"_850);
        });
    }
    // Destroying the threads joins them, so logging is switched off and the file read only after
    // all 800 lines are written.
    threads.clear();
    LogEnabled = false;
    EXPECT_EQ(sys::SplitLines(ReadFile(directory / "quorvan.log")),
              std::vector<std::string>(kThreads * kLines, "Größe"));
}

TEST(Paths, SplitAtTheLastSeparatorAndTheLastDot)
{
    // A slash becomes a backslash, a colon also ends the directory, and a dot inside the directory
    // starts no extension. A name that begins with its only dot is all extension.
    const std::pair<const char*, TPathParts> kCases[] = {
        {"C:\\dir\\file.tar.gz", {"C:\\dir\\", "file.tar", ".gz"}},
        {"a.d/b", {"a.d\\", "b", ""}},
        {"C:.profile", {"C:", "", ".profile"}},
        {"bare", {"", "bare", ""}},
        {"", {}},
    };
    for (const auto& [path, parts] : kCases)
        EXPECT_EQ(SplitPath(path), parts) << path;

    tOrvOpenDialog dialog;
    for (const char* directory : {"C:\\a", "C:\\a\\", "C:\\a\\\\"}) {
        dialog.SetDefaultDir(directory);
        EXPECT_EQ(dialog.initialDirectory, "C:\\a\\");
    }
}

TEST(Colors, AreMixedChannelByChannel)
{
    // The mean is rounded down: 255 and 0 give 127 (7F), 255 and 128 give 191 (BF).
    EXPECT_EQ(MixColor(0xFFFFFF, 0x008080), 0x7FBFBFU);
    // Red rises by 69.5 to 70 (46), while green falls by 127.5 to 127 (7F).
    EXPECT_EQ(BlendColor(0x00FF00, 0x8B0000, 0.5), 0x467F00U);
    // A share above 1 gives the second colour and does not overshoot.
    EXPECT_EQ(BlendColor(0x123456, 0xABCDEF, 2.0), 0xABCDEFU);
}

TEST(Colors, ALedLightsUpInItsOldColourWhenItLacksTheNewOne)
{
    const Seam seam;
    auto* led = Create<TLed>(Application);
    led->SetLedColor(lcYellow);
    SetLedColor(led, Rgb(0, 255, 0));
    EXPECT_EQ(led->LedColor(), lcYellow);
    EXPECT_TRUE(led->LedCondition());
}

} // namespace
} // namespace quorvan::test
