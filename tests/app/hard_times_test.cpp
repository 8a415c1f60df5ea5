// What a shell that stays open for weeks comes across.
#include "tests/app/program_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/processes.h"

#include "platform/toolkit/widgets.h"

#include <charconv>

namespace quorvan::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

// Counts files and directories at any depth; the default-constructed iterator is the end of the
// range.
std::ptrdiff_t EntryCount(const fs::path& directory)
{
    return std::distance(fs::recursive_directory_iterator(directory), {});
}

std::ptrdiff_t ThreadCount()
{
    return std::distance(fs::directory_iterator("/proc/self/task"), {});
}

// Also those that have ended, and were not waited for.
std::ptrdiff_t ChildCount()
{
    // The line breaks on both sides make this match the whole line, so that parent 12 is not found
    // in 123.
    const std::string parent = "\nPPid:\t" + std::to_string(getpid()) + '\n';
    return std::ranges::count_if(fs::directory_iterator("/proc"), [&](const fs::path& process) {
        return ReadFile(process / "status").find(parent) != std::string::npos;
    });
}

// The counts are taken before the first restart and compared after the twentieth, so that even one
// descriptor, thread or file lost per session would show.
TEST(HardTimes, RestartsLeaveNothingBehind)
{
    constexpr int kRestarts = 20;
    const ProgramPlace place;
    ProgramRun run;
    // Only what the sessions hold counts, not the threads that come and go with the painting.
    Seam::EndIdleThreads();
    const auto descriptors = OpenDescriptorCount();
    const auto threads = ThreadCount();
    const auto sharedFiles = EntryCount(place.user.runtime.Path());
    for (int i = 0; i < kRestarts; ++i)
        run.Run("exit 0");

    // Asked again and again by RunUntil, since a session's descriptors and threads may go a little
    // after its end. Fewer than at the start will do as well.
    const auto settled = [&] {
        Seam::EndIdleThreads();
        return OpenDescriptorCount() <= descriptors && ThreadCount() <= threads;
    };
    EXPECT_TRUE(run.RunUntil(settled)) << OpenDescriptorCount() << " descriptors and " << ThreadCount()
                                       << " threads, from " << descriptors << " and " << threads;
    // A session that had ended without being waited for would still be listed in /proc and raise
    // this above 1.
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_EQ(EntryCount(place.user.runtime.Path()), sharedFiles);
    EXPECT_THAT(run.BoxTexts(), testing::IsEmpty());
}

TEST(HardTimes, AHugeLineSurvivesAResizeAndADoubleClick)
{
    const ProgramPlace place;
    std::string line;
    while (line.size() < 300'000)
        line += "some words ";
    // The thousand x's hold no blank, so they make a word that no row of 47 columns can take
    // whole.
    place.home.Write("huge", line + std::string(1000, 'x'));
    ProgramRun run;
    run.Run("cat huge");
    run.SetWrapColumn(47);
    EXPECT_NE(run.Text().find(line), std::string::npos);

    run.DoubleClick(run.editor, {run.editor.Width() / 2, run.editor.Height() / 2});
    ASSERT_EQ(run.boxes.size(), 1u);
    // The box may not repeat the clicked line, which has more than 300,000 characters.
    EXPECT_LT(run.boxes[0].text.size(), 1000u);
    EXPECT_EQ(run.Run("echo fine"), "fine\n");
}

TEST(HardTimes, AFullDiskKeepsTheOldHistoryAndOffersAnotherPlaceForTheNew)
{
    const ProgramPlace place("SaveOutputHistory=1\n");
    const fs::path history = place.home.Write("history_default.txt", "from the last run\r\n");
    ProgramRun run;
    run.Run("echo precious");
    // Optional, so that the dialog's handler can end the shortage while the form is still closing:
    // the first attempt to save meets a full disk, the second one does not.
    std::optional<FullDisk> full(std::in_place);
    const ScratchDirectory otherDisk;
    run.AnswerDialogs<TSaveDialog>([&](TSaveDialog& dialog) {
        full.reset();
        dialog.fileName = otherDisk / "rescued.txt";
        return mrOk;
    });
    run.form.Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_THAT(run.BoxTexts(), Contains(HasSubstr("history_default.txt")));
    EXPECT_EQ(ReadFile(history), "from the last run\r\n");
    // The old history is the only entry, so no half-written file was left beside it.
    EXPECT_EQ(EntryCount(place.home.Path()), 1);
    EXPECT_THAT(ReadFile(otherDisk / "rescued.txt"), HasSubstr("precious"));
}

TEST(HardTimes, AFullDiskKeepsTheOldSettings)
{
    const ProgramPlace place("EndlessBrowsing=1\n");
    ProgramRun run;
    run.form.SetWidth(run.form.Width() + 10);
    {
        // The scope gives the disk its room back before the results are looked at.
        const FullDisk full;
        run.form.Close();
    }
    EXPECT_TRUE(Application->Terminated());
    EXPECT_THAT(run.BoxTexts(), Contains(HasSubstr("quorvan.ini")));
    EXPECT_THAT(place.Profile(), HasSubstr("EndlessBrowsing=1"));
}

// The numbers that `seq` has written into the transcript follow each other from `first` on; gives the last whole
// one. The start of the first may have gone with an emptied transcript, as unended output.
long NumbersFollowOn(const TPipeEditor& editor, long first, std::string_view unended = {})
{
    long expected = first;
    // Only the first line gets this put in front, as the exchange empties it. With "12" unended
    // and a first line "34", the number read is 1234.
    std::string start(unended);
    for (const TLine* line = editor.GetFirstLine(); line != editor.OutputEndLine(); line = line->Next()) {
        const std::string text = std::exchange(start, "") + std::string(line->Text());
        long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Prompts, commands and other lines that are not wholly a number are passed over.
        if (error != std::errc() || end != text.data() + text.size())
            continue;
        EXPECT_EQ(number, expected) << "a line is lost or doubled";
        // Counting goes on from the number found, so one gap gives one failure and not one for
        // each line after it.
        expected = number + 1;
    }
    return expected - 1;
}

TEST(HardTimes, AFloodIsHeldAtTheBoundUntilTheTranscriptIsEmptiedOrTheCommandEnds)
{
    constexpr std::size_t kShare = std::size_t{48} << 20;
    const ProgramPlace place;
    ProgramRun run;
    // What is held already is added, so the flood has 48 MiB of its own whatever the heap held
    // before.
    const std::size_t limit = TDocumentHeap::HeldBytes() + kShare;
    TPipeEditor::SetOutputMemoryLimit(limit);
    // Serves as a scope guard: the deleter ignores the pointer, which only has to be other than
    // null, and lifts the limit even when an ASSERT leaves the test early.
    const std::unique_ptr<void, void (*)(void*)> restore(&run,
                                                         [](void*) { TPipeEditor::SetOutputMemoryLimit(0); });
    tQuorvanEditor& editor = run.editor;
    // Once output is held, more than five further timer ticks may not add a line. The memory must
    // lie within the limit but less than 24 MiB below it, so that output is not held too early
    // either.
    const auto holdsStill = [&] {
        run.Await([&] { return editor.OutputHeld(); });
        const int lines = editor.GetLineCount();
        const int tick = editor.GetTimerCounter();
        run.Await([&] { return editor.GetTimerCounter() > tick + 5; });
        EXPECT_EQ(editor.GetLineCount(), lines);
        EXPECT_LE(TDocumentHeap::HeldBytes(), limit);
        EXPECT_GT(TDocumentHeap::HeldBytes(), limit - kShare / 2);
    };

    run.Enter("seq 100000000");
    holdsStill();
    ASSERT_TRUE(editor.HeldNotice() && editor.HeldNotice()->Visible());
    EXPECT_THAT(editor.HeldNotice()->Caption(), HasSubstr("Ctrl+C ends the command"));
    // It takes rows of its own, so the line that the user types on stays in sight.
    const auto belowText = [&] {
        const TLabel& notice = *editor.HeldNotice();
        return notice.ClientToScreen({}).y + notice.Height() <= editor.ClientToScreen({}).y && editor.Height() > 0;
    };
    EXPECT_TRUE(belowText());
    EXPECT_GT(editor.RowOfLine(editor.GetLastLine()), 0);
    const long last = NumbersFollowOn(editor, 1);
    EXPECT_GT(last, 100'000);
    // Must be read before the transcript is emptied: a number cut off here has its remaining
    // digits arrive afterwards, and the next check joins the two.
    const std::string unended = editor.UnendedOutput();

    // Emptied, it takes the rest of the flood, until that too has filled it.
    run.ClickPanel(piDelete);
    run.Await([&] { return !editor.HeldNotice()->Visible() && editor.GetLineCount() > 1000; });
    holdsStill();
    NumbersFollowOn(editor, last + 1, unended);
    EXPECT_TRUE(editor.HeldNotice()->Visible());

    // A narrower window lays out the notice anew, and it still may not cover the text.
    editor.EditorForm()->SetWidth(editor.EditorForm()->Width() * 2 / 3);
    run.Settle();
    EXPECT_TRUE(belowText());
    run.Keys("<C-c>");
    EXPECT_TRUE(run.RunUntil([&] { return editor.GetPromptState(); }, std::chrono::seconds(1)));
    const int tick = editor.GetTimerCounter();
    run.Await([&] { return editor.GetTimerCounter() > tick + 5; });
    EXPECT_FALSE(editor.HeldNotice()->Visible());
    // The transcript is still full, so the next command's output needs room.
    run.ClickPanel(piDelete);
    run.AwaitPrompt();
    EXPECT_EQ(run.Run("echo alive"), "alive\n");
}

} // namespace
} // namespace quorvan::test
