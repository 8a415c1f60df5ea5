// Dragging the block out of the window, as a temporary file, and dropping files into it.
#include "editor/Editors.h"

#include "editor/text/file_names.h"
#include "platform/system/drives.h"
#include "platform/system/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace quorvan {
namespace {

constexpr std::string_view kTextExtension = ".txt";
constexpr int kDropMarkWidth = 2;

// Another program reads the file only after the drag has ended here, and needs this one to answer meanwhile.
constexpr int kDragFileLifeMs = 1000;

// Builds the name from minutes, seconds and milliseconds without padding, so at 14:05:07.042 it is
// "d5742.tmp". The hour is left out and different times can give the same digits; CreateUnusedFile
// settles such duplicates.
std::string NameFromClock()
{
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const hh_mm_ss time(now - floor<days>(now));
    return "d" + std::to_string(time.minutes().count()) + std::to_string(time.seconds().count()) +
           std::to_string(time.subseconds().count()) + ".tmp";
}

// Creates `path` empty, or `name_2.ext`, `name_3.ext` ... when something has that name already.
std::optional<std::string> CreateUnusedFile(const std::string& path)
{
    // The number is put between name and extension of the path as first asked for, so a third try
    // gives "a_3.txt" and not "a_2_3.txt".
    const TPathParts parts = SplitPath(path);
    std::string candidate = path;
    for (int number = 2;; ++number) {
        // Creating the file is itself the test for a free name. Looking first and creating later
        // would leave a gap in which another program could take the name.
        const sys::WriteStatus status = sys::CreateNewFile(candidate, "");
        if (status)
            return candidate;
        // Another number helps only against a name in use. For any other error the loop has to end
        // here, as it has no upper limit of its own.
        if (status.Code() != EEXIST)
            return std::nullopt;
        candidate = parts.dir + parts.name + "_" + std::to_string(number) + parts.ext;
    }
}

bool StillExists(const TExternalDragDropObject& source)
{
    return sys::QueryFile(DragObjectFullName(source)).has_value();
}

} // namespace

std::string DragObjectFileName(const TExternalDragDropObject& source)
{
    return sys::JoinPath(source.containerName, source.fileName);
}

sys::FullText DragObjectFullName(const TExternalDragDropObject& source)
{
    return source.fullPath.Empty() ? sys::FullText(DragObjectFileName(source)) : source.fullPath;
}

// Dragging out

std::string TEditor::TempFileName(std::string_view text) const
{
    // Without a temporary directory the file goes to the current one. Empty text has nothing to
    // make a name from, so the clock supplies it.
    const std::string directory = TempDirectory().empty() ? CurrentDirectory() : TempDirectory();
    if (text.empty())
        return sys::JoinPath(directory, NameFromClock());
    const std::string extension = SplitPath(GetFileName()).ext;
    return sys::JoinPath(directory, NameFromText(text).append(extension.empty() ? kTextExtension : extension));
}

bool TEditor::CanDrag()
{
    return FDragPending && HasBlock() && tEditorControl::CanDrag();
}

// Tests the place where the button went down, not where the pointer is now: by the time the drag
// begins the pointer may have left the block.
void TEditor::BeginDrag()
{
    if (PosInBlockNear(CellToLinePos(PixelToCell(FMouseDownPos)), true))
        tEditorControl::BeginDrag();
}

void TEditor::StartDrag(TExternalDragDropObject& source)
{
    // A running timer means that the file of the previous drag still waits to be deleted. It has
    // to go now, because its name is about to be overwritten and the timer would then delete the
    // new file.
    if (FDragFileTimer && FDragFileTimer->Running())
        DeleteDragFile();
    FDragFileName.clear();
    // Noted at the start for DropAtCursor, which copies instead of moving when the dragged text
    // may not be removed.
    FDragReadOnly = IsReadOnly() || IsBlockReadOnly();
    tEditorControl::StartDrag(source);
    const auto text = GetBlockBuffer();
    if (!text)
        return;

    // The drag object gets text out of the display character set, while WriteBufferToFile below
    // gets the block as it is: EncodeForFile converts from the display set itself, and text
    // converted here would be converted twice.
    source.text = GetAnsiDisplay() ? sys::FullText(FromDisplayCharset(text->text)) : *text;
    const std::string wanted = TempFileName(source.text.text);
    FDragFileName = CreateUnusedFile(wanted).value_or("");
    // When no file could be created, the wanted name still serves for the error text and for the
    // drag object.
    const std::string offered = FDragFileName.empty() ? wanted : FDragFileName;
    if (FDragFileName.empty() || !WriteBufferToFile(FDragFileName, *text))
        ShowError(MessageText(TText::ErrorWritingTemporary) + ": " + offered);

    source.sourceWindow = this;
    source.type = TDragType::Text;
    source.containerName = SplitPath(offered).dir;
    source.fileName = sys::NameWithExtension(offered);
}

void TEditor::EndDrag(bool dropped)
{
    tEditorControl::EndDrag(dropped);
    if (!dropped || FDragFileName.empty())
        return;
    // The timer is made at the first successful drop and used again for later ones. FDragFileName
    // has to stay set until it fires, as DeleteDragFile takes the name from there.
    if (!FDragFileTimer) {
        FDragFileTimer = Create<TTimer>(this);
        FDragFileTimer->SetInterval(kDragFileLifeMs);
        FDragFileTimer->OnTimer = [this] { DeleteDragFile(); };
    }
    FDragFileTimer->Start();
}

// Needs an existing timer: it is called by that timer, or by StartDrag after a test for it.
// Stopping it makes the timer fire once per drop.
void TEditor::DeleteDragFile()
{
    FDragFileTimer->Stop();
    sys::DeleteFile(FDragFileName);
    FDragFileName.clear();
}

// Dropping in

TLinePos TEditor::DropPosition(TPoint point) const
{
    // One cell to the left, but not before the first: column 5 becomes 4, and column 1 stays 1.
    TCellPos cell = PixelToCell(point);
    cell.Col = std::max(cell.Col - 1, 1);
    TTextPos pos = NearestTextPos(CellToLinePos(cell));
    // Moved left and up, the place may have come to lie in the protected start of a line.
    const int lineEnd = std::min(LineLength(pos.Line) + 1, kMaxLineLength);
    // Where the end of the line can be edited, the column moves to the first editable one between
    // the place found and that end. Otherwise it stays as it is.
    if (!IsReadOnlyAt({LineIndex(pos.Line), lineEnd}))
        pos.Col = FirstEditableCol(pos.Line, {pos.Col, lineEnd});
    return ToLinePos(pos);
}

TRect TEditor::DropMarkAt(TLinePos pos) const
{
    const TPoint corner = CellToPixel({pos.LineNo - TopLineNo() + 1, pos.Col - FLeftCol + 1});
    return RectAt(corner.x, corner.y, kDropMarkWidth, FontHeight());
}

void TEditor::DragOver(const TExternalDragDropObject& source, int x, int y, TDragState state, bool& accept)
{
    const TLinePos pos = CellToLinePos(PixelToCell({x, y}));
    // The file is queried last, so the disk is left alone when the pointer is outside or the place
    // refuses the drop.
    accept = ClientRect().Contains({x, y}) && (!IsReadOnlyAt(pos) || AcceptsExternalDrop(source)) &&
             StillExists(source);
    const bool marks = accept && state != TDragState::Leave && CanDropAt(pos, source);
    // Set at each call, so an empty rectangle replaces the old mark as soon as the drag leaves or
    // the place no longer takes a drop.
    Canvas().SetDropMark(marks ? DropMarkAt(DropPosition({x, y})) : TRect());
}

void TEditor::DragDrop(const TExternalDragDropObject& source, int x, int y)
{
    tEditorControl::DragDrop(source, x, y);
    Canvas().SetDropMark({});
    // Asked again, since the file may have gone after the last DragOver.
    if (!StillExists(source))
        return;
    TLinePos pos = DropPosition({x, y});
    TakeOverFromActiveView();
    // The position was found before the takeover, so its column is limited again by the line as it
    // now stands: in a line of 5 characters, column 9 becomes 6.
    pos.Col = std::min(pos.Col, LineLength(GetLine(pos.LineNo)) + 1);
    {
        const auto lock = LockUpdate();
        // Moving the cursor must not cost the block its marking, as CopyBlock and MoveBlock still
        // need it. The old options return before the update lock ends, because locals are
        // destroyed in reverse order.
        const TScopedValue persistentBlocks(Doc().FEditOptions, GetEditOptions() | eoPersistentBlocks);
        GotoPosition(pos);
        DropAtCursor(source);
    }
    FOCUS();
}

// Text from this window is copied or moved as a block, without its temporary file. For other
// sources the operation decides: a move inserts the bare name, a link the whole path and a copy
// the contents; a directory gives its path under each of them.
void TEditor::DropAtCursor(const TExternalDragDropObject& source)
{
    if (source.sourceWindow == this) {
        if (source.operation == doCopy || FDragReadOnly)
            CopyBlock();
        else
            MoveBlock();
        return;
    }
    ClearBlock();
    const sys::FullText path = DragObjectFullName(source);
    if (sys::DirectoryExists(path))
        DropItem(path, false, true);
    else if (source.type == TDragType::Text)
        InsertFile(DragObjectFileName(source));
    else
        DropItem(path, source.operation == doMove, source.operation == doLink);
}

void TEditor::DropItem(const sys::FullText& path, bool nameOnly, bool pathOnly)
{
    if (path.Empty())
        return;
    if (!nameOnly && !pathOnly) {
        InsertFile(path);
        return;
    }
    // Asked here for names and paths alone, because InsertFile makes its own BeginEdit call.
    if (!BeginEdit())
        return;
    // In "C:\docs\a.txt" the last separator is at index 7, so the name starts at 8. With no
    // separator, npos + 1 wraps to 0 and the whole path is the name.
    const sys::FullText name = nameOnly ? path.Substr(path.text.find_last_of("\\/:") + 1) : path;
    InsertOverBlock(GetAnsiDisplay() ? sys::FullText(ToDisplayCharset(name.text)) : name);
}

} // namespace quorvan
