// Both output streams into a shell window's transcript, with any read boundaries, flushes and window widths.
#include "fuzz/window.h"
#include "platform/system/text.h"
#include "shell/qvaned.h"
#include "shell/text/line_assembler.h"

#include <algorithm>
#include <deque>

namespace quorvan::fuzz {
namespace {

enum Action : char {
    kOtherStream = 's',
    kFlush = 'f',
    kResize = 'w',
    kHoldBack = 'h', // inserts only so many of the lines that wait, as a slow output speed does
    kCommand = 'c',
    kScrollType = 't',
};

// The common form in which expected output and the document are compared, one cell for each
// character.
struct Cell {
    char character = 0;
    TOutputColours colours;

    bool operator==(const Cell&) const = default;
};

using Cells = std::vector<Cell>;

// It has the default colours, so that paragraph ends are equal whatever the colours of the text
// around them.
constexpr Cell kParagraphEnd{'\n', {}};

// Turns a line of output into cells. It starts with the stream's own colours, and each run then
// holds until the next one.
void Append(Cells& cells, const TOutputLine& line)
{
    TOutputColours colours = StreamColours(line.standardError);
    std::span<const TColourRun> runs = line.runs;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        // Of several runs at one offset, the last wins. In "abcde", runs at 0 and 3 give a to c
        // the first colours, d and e the second.
        for (; !runs.empty() && runs.front().offset <= i; runs = runs.subspan(1))
            colours = runs.front().colours;
        cells.push_back({line.text[i], colours});
    }
    // A line of another kind leaves its paragraph open, so the next cells continue it.
    if (line.kind == lkComplete)
        cells.push_back(kParagraphEnd);
}

Cells CellsOf(const TEditor& editor)
{
    Cells cells;
    for (const TLine* line = editor.GetFirstLine(); line; line = line->Next()) {
        for (const sys::StandIn& standIn : line->StandIns())
            Require(sys::StandInFits(line->Text(), standIn), "a real character fits the text that shows it");
        std::span<const TOutputAttr> attrs = line->AttrList();
        Require(std::ranges::is_sorted(attrs, {}, &TOutputAttr::column), "colour changes are in order");
        TOutputColours colours = FirstColours(*line);
        // Columns count from 1 but the text from 0, so column 3 is character 2.
        for (int col = 1; col <= line->Length(); ++col) {
            for (; !attrs.empty() && attrs.front().column <= col; attrs = attrs.subspan(1))
                colours.Apply(attrs.front());
            cells.push_back({line->Text()[col - 1], colours});
        }
        // The last line gets no end, so the output "a" with a line end matches a document of "a"
        // and an empty line.
        if (line->Next() && editor.IsParagraphEnd(line))
            cells.push_back(kParagraphEnd);
    }
    return cells;
}

std::string TextOf(const Cells& cells)
{
    std::string text;
    for (const Cell& cell : cells)
        text += cell.character;
    return text;
}

void RequireSame(const Cells& actual, const Cells& expected, const std::string& invariant)
{
    // With the texts found equal, only colours can make the second check fail.
    RequireEqual(TextOf(actual), TextOf(expected), invariant);
    Require(actual == expected, invariant + ", in the same colours");
}

Cells WithoutBlanks(Cells cells)
{
    std::erase_if(cells, [](const Cell& cell) { return cell.character == ' '; });
    return cells;
}

// Takes the earliest match for each cell, which suffices for order: "ac" is found in "abc", but
// "ca" is not. An empty part always passes.
bool IsSubsequence(const Cells& part, const Cells& whole)
{
    auto next = part.begin();
    for (const Cell& cell : whole) {
        if (next != part.end() && *next == cell)
            ++next;
    }
    return next == part.end();
}

struct Stream {
    explicit Stream(bool isError) : standardError(isError), assembler(isError) {}

    bool standardError;
    sys::FullUtf8Decoder decoder;
    // A deque that grows at its end leaves its elements in place, where a vector could move them
    // away from the lent lines.
    std::deque<sys::FullText> reads; // lines that the assembler has lent may point into any of them
    TLineAssembler assembler;
    std::string written;
    // Filled by Insert, in the order of the queue, for comparison with what the bytes in written
    // give at once.
    Cells handedOver;
};

// How many blanks a tab gives depends on the column, and nothing else does.
void RequireNothingLost(const Stream& stream)
{
    const sys::FullText full = sys::FromUtf8Full(stream.written);
    const std::string& text = full.text;
    TLineAssembler atOnce(stream.standardError);
    // The whole stream goes in as a single read from column 0 with the widest wrapping, so neither
    // read boundaries nor the window's width play a part.
    atOnce.Feed(full, 0, kMaxWrapColumn);
    atOnce.EndPartialLine();
    Cells expected;
    while (atOnce.Lines().Size() > 0)
        Append(expected, atOnce.Lines().Pop());
    RequireSame(WithoutBlanks(stream.handedOver), WithoutBlanks(expected), "a stream reads the same in pieces");

    // With an escape in it, part of the text may be control sequences, which need not show up
    // among the characters.
    if (text.find(kEscape) == std::string::npos)
        RequireEqual(VisibleCharacters(TextOf(expected)), VisibleCharacters(text), "plain text arrives whole");
}

// Takes the readers' place, so that no thread and no clock decides the order of things.
class FedEditor : public TQvanEditor {
public:
    // The decoder belongs to the stream, so a character cut by the end of one read can be
    // completed by the next.
    void Read(Stream& stream, std::string_view bytes)
    {
        stream.written += bytes;
        sys::FullText& read = stream.reads.emplace_back();
        stream.decoder.Decode(bytes, read);
        Feed(stream, read);
    }

    // Moves up to the given number of waiting lines into the document. The count is capped by the
    // queue, so zero and SIZE_MAX are both valid.
    void Insert(Stream& stream, std::size_t most = SIZE_MAX)
    {
        TOutputQueue& lines = stream.assembler.Lines();
        const std::size_t count = std::min(most, lines.Size());
        for (std::size_t i = 0; i < count; ++i) {
            // Both records are made before InsertLines gets the queue, while its lines can still
            // be read by index.
            Append(stream.handedOver, lines[i]);
            Expect(lines[i]);
        }
        InsertLines(lines, count);
    }

    void Flush(Stream& stream)
    {
        // The partial line must be ended first, so that Insert finds it in the queue.
        if (stream.assembler.HasPartialLine())
            stream.assembler.EndPartialLine();
        Insert(stream);
        IsPrompt(UnendedOutput());
        CursorToOutputEnd();
    }

    // Bytes of an unfinished character still sit in the decoder. They have to pass through Feed
    // before the last flush, or they would be missing from the output.
    void End(Stream& stream)
    {
        sys::FullText& rest = stream.reads.emplace_back();
        stream.decoder.Flush(rest);
        Feed(stream, rest);
        Flush(stream);
    }

    // Holds only after End has run for both streams, as lines still waiting are not in the
    // document.
    void RequireAllOutput() const
    {
        RequireConsistent(*this);
        Require(GetLine(OutputEnd().LineNo) == OutputEndLine(), "the output ends in the document");
        Require(OutputEnd().Col >= 0 && OutputEnd().Col <= OutputEndLine()->Length(),
                "the output ends in its line");
        Require(ParagraphLastLine(OutputEndLine()) == GetLastLine(), "no paragraph is left behind the output");
        for (const THistoryEntry* entry = GetHistoryFirst(); entry; entry = entry->Next) {
            for (const TLine* line : entry->StderrLines())
                Require(GetLine(LineIndex(line)) == line, "a command's error lines are in the document");
        }
        // Once something is overwritten, FExpected has only the cells that are sure to remain, so
        // they need only appear in order.
        if (FOverwritten)
            Require(IsSubsequence(FExpected, CellsOf(*this)), "overwriting stays within its paragraph");
        else
            RequireSame(CellsOf(*this), FExpected, "the transcript holds all output");
    }

private:
    // As a reader does, a read lends its plain lines once those of the reads before are all taken.
    void Feed(Stream& stream, const sys::FullText& read)
    {
        // Lines that kHoldBack left waiting therefore go in no later than the next read of their
        // stream.
        Insert(stream);
        stream.assembler.FeedKept(read, Pipe().OutputColumn, Pipe().WrapColumn);
    }

    void Expect(const TOutputLine& line)
    {
        Append(FExpected, line);
        if (line.kind != lkCarriageReturn && line.kind != lkBackspace)
            return;
        FOverwritten = true;
        // The base of the reverse iterator is just behind the last paragraph end, or the beginning
        // if there is none. After "ab", an end and "cd", a carriage return leaves "ab" and its
        // end; a following X is expected again, though the document may show "Xd".
        FExpected.erase(std::find(FExpected.rbegin(), FExpected.rend(), kParagraphEnd).base(), FExpected.end());
    }

    Cells FExpected; // without what may have been overwritten
    // Never cleared, so one overwriting loosens the comparison for the rest of the input.
    bool FOverwritten = false;
};

} // namespace

void FuzzTranscript(Stage& stage, std::string_view input)
{
    const Window<FedEditor> window;
    FedEditor& editor = window.editor;
    Stream streams[] = {Stream(false), Stream(true)};
    Stream* current = &streams[0];

    while (!input.empty()) {
        const Step step = TakeStep(input);
        editor.Read(*current, step.data);
        // With five lines waiting, kHoldBack and a number of 2 insert two and leave three.
        editor.Insert(*current, step.action == kHoldBack ? step.number : SIZE_MAX);
        switch (step.action) {
        // The flag of the current stream, negated, is the index of the other: output at 0 has
        // false and leads to 1.
        case kOtherStream: current = &streams[!current->standardError]; break;
        // The number picks the stream, so the one not being read can be flushed too.
        case kFlush: editor.Flush(streams[step.number % std::size(streams)]); break;
        case kResize: SetColumns(stage, editor, step.number); break;
        case kCommand: editor.AddToHistory("make"); break;
        case kScrollType:
            editor.SetStdinScrollType(TStdinScrollType(step.number % (scrollStaticNoJump + 1)));
            break;
        default: break;
        }
    }
    for (Stream& stream : streams) {
        editor.End(stream);
        RequireNothingLost(stream);
    }
    stage.seam.Settle();
    editor.RequireAllOutput();
}

} // namespace quorvan::fuzz
