/*
 * Lends the targets the tests' own document checks, turning a failed result into a broken
 * invariant, and sets a width in columns before letting the stage settle.
 */
#include "fuzz/window.h"

#include "tests/shell/shell_fixture.h"

namespace quorvan::fuzz {

void RequireConsistent(const TEditor& editor)
{
    const testing::AssertionResult consistent = test::IsConsistent(editor);
    Require(consistent, std::string("the document is consistent, but ") + consistent.message());
}

std::string ParagraphText(const TEditor& editor)
{
    return test::ParagraphText(editor, editor.GetFirstLine());
}

void SetColumns(Stage& stage, TEditor& editor, int columns)
{
    editor.EditorForm()->SetWidth(columns * editor.FONTWIDTH());
    stage.seam.Settle();
}

} // namespace quorvan::fuzz
