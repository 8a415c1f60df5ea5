// A document: its lines and all else that its views share, and the positions that point into it.
#pragma once

#include "editor/core/line_list.h"

#include <array>
#include <compare>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quorvan {

class TEditor;

// Lines, rows and columns all count from 1.
struct TTextPos {
    TLine* Line = nullptr;
    int Col = 0;

    bool operator==(const TTextPos&) const = default;
};

struct TLinePos {
    int LineNo = 0;
    int Col = 0;

    auto operator<=>(const TLinePos&) const = default;
};

struct TCellPos {
    int Row = 0;
    int Col = 0;

    bool operator==(const TCellPos&) const = default;
};

// End lies behind the last marked column. An end that is not set has no line.
struct TBlock {
    TTextPos Begin;
    TTextPos End;

    bool IsSet() const { return Begin.Line && End.Line; }
    bool operator==(const TBlock&) const = default;
};

enum TBlockMode { bmStream, bmColumn };

enum TKeystrokeMap : int { kmWordstar, kmCua, kmMixed };

inline constexpr std::uint32_t eoBackup = 0x0001;
inline constexpr std::uint32_t eoBackupAppend = 0x0002;
inline constexpr std::uint32_t eoAutoIndent = 0x0004;
inline constexpr std::uint32_t eoBackspaceUnindent = 0x0008;
inline constexpr std::uint32_t eoGroupUndo = 0x0010;
inline constexpr std::uint32_t eoCursorWrap = 0x0020;
inline constexpr std::uint32_t eoPersistentBlocks = 0x0040;
inline constexpr std::uint32_t eoTypeReplacesBlock = 0x0080;
inline constexpr std::uint32_t eoAutoSave = 0x0100;
inline constexpr std::uint32_t eoSmartTab = 0x0400;
inline constexpr std::uint32_t eoSmartHome = 0x0800;
inline constexpr std::uint32_t eoSwapCaretShape = 0x1000;
inline constexpr std::uint32_t eoBlankWords = 0x2000;

enum TUndoAction {
    uaUngrouped,
    uaCompound, // undone together with the record before it
    uaPosition,
    uaInsertChar,
    uaOverwriteChar,
    uaDeleteChar,
    uaBackspace,
    uaDeleteLine,
    uaDeleteWord,
    uaUnindentBlock,
    uaIndentBlock,
    uaSplitLine,
    uaNewLine,
    uaInsertTab,
    uaInsertLine,
    uaEditOperation,
    uaReplaceLine,
};

struct TUndoRecord {
    struct SavedLine {
        sys::FullText text;
        std::uint32_t flags;
    };

    // A range is told by the numbers of lines in front of it and behind it, which no change inside it alters.
    struct SavedRange {
        int linesBefore;
        int linesBehind;
        std::vector<SavedLine> lines;
    };

    TUndoAction Action;
    bool Modified;
    TLinePos BlockBegin;
    TLinePos BlockEnd;
    TLinePos Cursor;
    std::optional<SavedRange> Range; // none in a position record
};

// The newest record is the last.
using TUndoList = std::deque<TUndoRecord>;

inline constexpr int kMarkerCount = 10;
inline constexpr int kDefaultTabSize = 8;
inline constexpr int kDefaultUndoLimit = 128;

struct TDocument {
    TLineList FLines;
    TLine* FEditLine = nullptr; // the line in the edit buffer
    std::array<int, kMarkerCount> FMarkerCols{};
    std::array<TLine*, kMarkerCount> FMarkerLines{}; // where each was put last; the flags tell whether it still is

    sys::FullText FFileName;
    bool FUntitled = true;
    bool FModified = false;
    bool FReadOnly = false;
    bool FAnsiFile = false;
    bool FUtf8File = false;
    bool FByteOrderMark = false; // the UTF-8 file began with one, and keeps it
    bool FAnsiDisplay = false;

    TBlock FBlock;
    TBlockMode FBlockMode = bmStream;
    bool FBlockShown = false;

    TUndoList FUndoList;
    TUndoList FRedoList;
    int FUndoLimit = kDefaultUndoLimit; // negative: none
    bool FUndoDisabled = false;

    std::uint32_t FEditOptions =
        eoBackup | eoAutoIndent | eoBackspaceUnindent | eoGroupUndo | eoPersistentBlocks | eoSmartTab;
    int FTabSize = kDefaultTabSize;
    TKeystrokeMap FKeystrokeMap = kmWordstar;
    std::optional<std::vector<std::uint32_t>> FMacroKeys;

    std::vector<TEditor*> FViews;         // the owner first
    std::vector<TEditor*> FDetachedViews; // closing, but they point into the lines until they are freed
    TEditor* FActiveView = nullptr;
    std::vector<TTextPos*> FKeptPositions; // those of the living TKeptPos
};

// A place in the text that stays right while it lives, as the cursor does: a line that goes hands it on to its
// heir, and a re-wrap carries it along with its character. A resize, a new font or a dialog may re-wrap the text
// and free lines, so a position that is held across one is kept so.
class [[nodiscard]] TKeptPos {
public:
    TKeptPos(TDocument& document, TTextPos pos) : FDocument(document), FPos(pos)
    {
        FDocument.FKeptPositions.push_back(&FPos);
    }
    ~TKeptPos() { std::erase(FDocument.FKeptPositions, &FPos); }
    TKeptPos(const TKeptPos&) = delete;
    TKeptPos& operator=(const TKeptPos&) = delete;

    const TTextPos& operator*() const { return FPos; }
    const TTextPos* operator->() const { return &FPos; }

private:
    TDocument& FDocument;
    TTextPos FPos;
};

} // namespace quorvan
