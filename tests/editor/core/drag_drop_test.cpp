#include "tests/editor/editor_fixture.h"
#include "tests/editor/prompt_editor.h"
#include "tests/support/scratch.h"

namespace quorvan::test {
namespace {

using namespace std::chrono_literals;

class DragAndDrop : public testing::Test {
protected:
    // What is dropped goes in one column to the left of the pointer.
    TPoint DropPoint(TCellPos cell) const { return window.PointOf({cell.Row, cell.Col + 1}); }

    void Drag(TCellPos from, Seam::DropTarget target, TMouseButton button = mbButton2)
    {
        window.dropTarget = target;
        const TPoint start = window.PointOf(from);
        const TPoint away{start.x + 30, start.y};
        window.MouseDown(editor, start, button);
        window.MouseMove(editor, away);
        window.MouseUp(editor, away, button);
    }

    ScratchUser user;
    ScopedVariable temporaryDirectory{"TMP", user.home.MakeDirectory("tmp")};
    EditorWindow<TPromptEditor> window;
    TPromptEditor& editor = window.editor;
};

TEST_F(DragAndDrop, TheBlockIsMovedOrWithCtrlCopied)
{
    window.Load("{one }two\nthree");
    Drag({1, 2}, {&editor, DropPoint({2, 3})});
    EXPECT_EQ(window.Marked(), "two\nth{|one }ree");
    Drag({2, 4}, {&editor, DropPoint({9, 40}), ssCtrl});
    EXPECT_EQ(window.Marked(), "two\nthone ree{|one}");
}

TEST_F(DragAndDrop, NoDragStartsOutsideTheBlockOrWhileMarking)
{
    window.Load("{one} two three");
    Drag({1, 10}, {});
    Drag({1, 2}, {}, mbButton1);
    EXPECT_TRUE(window.drags.empty());
}

TEST_F(DragAndDrop, AnotherEditorGetsTheTextThroughAFileOfItsOwn)
{
    user.home.Write("tmp/hello_world.txt", "mine");
    auto* otherForm = Create<tEditorForm>(Application);
    auto* other = Create<TEditor>(otherForm);
    other->InitDocument();
    other->AttachToDocument(other);
    otherForm->Show();
    window.Load("{hello world}");

    Drag({1, 2}, {other, {20, 20}});
    EXPECT_EQ(MarkedText(*other), "{|hello world}");
    EXPECT_EQ(window.Text(), "hello world");
    ASSERT_EQ(window.drags.size(), 1u);
    EXPECT_EQ(DragObjectFileName(window.drags[0]), "H:\\tmp\\hello_world_2.txt");
    window.AdvanceTime(2s);
    EXPECT_FALSE(std::filesystem::exists(user.home / "tmp/hello_world_2.txt"));
    EXPECT_EQ(ReadFile(user.home / "tmp/hello_world.txt"), "mine");
}

TEST_F(DragAndDrop, AFileGivesItsNameItsPathOrItsContents)
{
    user.home.Write("src/a.txt", "text");
    const std::tuple<const char*, TShiftState, const char*> kCases[] = {
        {"H:\\src\\a.txt", 0, "a{|a.txt}b"},
        {"H:\\src\\a.txt", ssCtrl | ssShift, "a{|H:\\src\\a.txt}b"},
        {"H:\\src\\a.txt", ssCtrl, "a{|text}b"},
        {"H:\\src", ssCtrl, "a{|H:\\src}b"},
        {"H:\\gone.txt", 0, "{|ab}"},
    };
    editor.SetEditOptions(eoTypeReplacesBlock);
    for (const auto& [file, keys, expected] : kCases) {
        window.Load("{ab}");
        window.DropFile(editor, DropPoint({1, 2}), file, keys);
        EXPECT_EQ(window.Marked(), expected);
    }
    EXPECT_EQ(editor.GetEditOptions(), eoTypeReplacesBlock);
}

TEST_F(DragAndDrop, AMarkShowsWhereTheDropWouldGo)
{
    user.home.Write("a.txt");
    window.Load("a    b|");
    const TPoint mark = window.PointOf({1, 3});
    EXPECT_TRUE(window.DragFileOver(editor, DropPoint({4, 3}), "H:\\a.txt"));
    EXPECT_EQ(window.Pixel(editor, mark), clBlack);
    window.DropFile(editor, DropPoint({4, 7}), "H:\\a.txt");
    EXPECT_EQ(window.Pixel(editor, mark), clWhite);
}

TEST_F(DragAndDrop, ProtectedTextIsOnlyCopiedAndTakesNoDrop)
{
    user.home.Write("a.txt");
    window.Load("{out}\n>>>|");
    editor.inputStart = {2, 4};
    EXPECT_FALSE(window.DropFile(editor, DropPoint({1, 2}), "H:\\a.txt"));
    Drag({1, 2}, {&editor, DropPoint({5, 1})});
    EXPECT_EQ(window.Marked(), "out\n>>>{|out}");
}

} // namespace
} // namespace quorvan::test
