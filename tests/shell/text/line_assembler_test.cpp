/*
 * Checks how a stream of program output is cut into lines, each with a kind and the places where
 * its colours change. `Assemble` and `AssembleUtf8` feed the input in reads of a chosen size,
 * carry the column from one read to the next, and write the resulting lines as one string. The
 * tables compare that string for one large read and for very small ones, and the random tests do
 * the same with generated input. Text still held when the input ends is flushed and gets its own
 * mark.
 */
#include "shell/text/line_assembler.h"

#include "platform/system/full_text.h"

#include <gtest/gtest.h>

#include <random>

namespace quorvan {
namespace {

// Each line with a mark for its kind, and <foreground,background,styles> where its colours change.
std::string Describe(TOutputQueue& lines)
{
    // The kind of a line is the index, so the order must follow the enumeration, and a new kind
    // needs a mark here. In the order of the list, the marks stand for a line end, a wrap at a
    // blank, a hard cut, a carriage return, a backspace and a flushed partial line.
    constexpr const char* kKindMarks[] = {"$", "~", "/", "^", "<", "?"};
    std::string described;
    // Popping empties the queue, which `Assemble` relies on: after the next read it finds only new
    // lines there.
    while (lines.Size() > 0) {
        const TOutputLine line = lines.Pop();
        std::size_t done = 0;
        // Each run starts at an offset into the text, and the text before it is written first. The
        // offsets must not decrease, or `offset - done` would wrap around.
        for (const auto& [offset, colours] : line.runs) {
            described.append(line.text.substr(done, offset - done));
            described += '{' + std::to_string(colours.foreground) + ',' + std::to_string(colours.background) +
                         ',' + std::to_string(colours.styles) + '}';
            done = offset;
        }
        described.append(line.text.substr(done)).append(kKindMarks[line.kind]);
    }
    return described;
}

// `column` is where the lines taken so far have left the cursor. Text that the assembler still
// holds is not counted in it. `readSize` must not be zero, or the loop would not advance.
std::string Assemble(std::string_view bytes, std::size_t readSize, int wrapColumn = 20, bool standardError = false)
{
    TLineAssembler assembler(standardError);
    std::string described;
    int column = 0;
    for (std::size_t at = 0; at < bytes.size(); at += readSize) {
        assembler.Feed(bytes.substr(at, readSize), column, wrapColumn);
        // The lines are read in place here, since `Describe` pops them afterwards. The length
        // check comes before `column` is moved on, because it concerns the column where the line
        // begins.
        for (std::size_t i = 0; i < assembler.Lines().Size(); ++i) {
            const TOutputLine line = assembler.Lines()[i];
            EXPECT_LE(column + std::ssize(line.text), kMaxLineLength);
            column = ColumnAfter(line.kind, column, static_cast<int>(line.text.size()));
        }
        described += Describe(assembler.Lines());
    }
    // Input that ends with a line end leaves nothing partial, so no `?` is added for it.
    if (assembler.HasPartialLine())
        assembler.EndPartialLine();
    return described + Describe(assembler.Lines());
}

struct Case {
    const char* name;
    // A string with its own length, so that a row can contain a NUL character.
    std::string bytes;
    std::string lines;
};

// Reads of one byte cut each sequence and each `\r\n` at every possible place, and the result must
// equal that of a single read.
void Check(std::initializer_list<Case> cases)
{
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Assemble(row.bytes, row.bytes.size()), row.lines);
        EXPECT_EQ(Assemble(row.bytes, 1), row.lines);
    }
}

TEST(LineAssembler, CutsLinesOfEveryKind)
{
    // `\r\r\n` counts as one line end. In `1234567\tb` the tab fills just column 8, so it becomes
    // one blank. `one two three ` takes 14 columns and `fourteen` would reach 22 of 20, so the
    // line wraps before it. A line of exactly 20 gets no cut, because its line end follows
    // directly.
    Check({
        {"line ends", "abc\r\nd\n\r\r\ne", "abc$d$$e?"},
        {"carriage return", "abc\rx\n", "abc^x$"},
        {"backspace, also behind nothing", "ab\b\bc\n", "ab<<c$"},
        {"tabs", "\ta\n1234567\tb\n", "        a$1234567 b$"},
        {"a full line is not broken", std::string(20, 'x') + "\n", std::string(20, 'x') + "$"},
        {"hard cut", std::string(45, 'x') + "\n", std::string(20, 'x') + '/' + std::string(20, 'x') + "/xxxxx$"},
        {"last blank", "one two three fourteen five\n", "one two three ~fourteen five$"},
        {"other control characters are text", std::string("a\0b\a\n", 5), std::string("a\0b\a$", 5)},
    });
}

TEST(LineAssembler, ControlSequencesShowNothingAndEndAtTheirOwnFinalCharacter)
{
    // A line end inside an unfinished sequence drops the sequence but still ends the line. The
    // hundred empty parameters are too many for the colour to take effect, yet the whole sequence
    // is swallowed. The literal before `7b` is split because `\x1B7b` would be read as one long
    // hexadecimal escape.
    Check({
        {"erase", "a\x1B[Kb m\n", "ab m$"},
        {"private modes", "\x1B[?25la\x1B[>4;1mb\n", "ab$"},
        {"link", "\x1B]8;;http://m\x1B\\a\x1B]8;;\ab\n", "ab$"},
        {"character set",
         "\x1B(Ba\x1B"
         "7b\n",
         "ab$"},
        {"broken off by a line end", "a\x1B[1\nb\x1B]title\nc\x1B\nd", "a$b$c$d?"},
        {"they take no columns", "0123456789\x1B[K\x1B[K\x1B[K0123456789\n", "01234567890123456789$"},
        {"too many parameters", "\x1B[" + std::string(100, ';') + "31ma\n", "a$"},
    });
}

TEST(LineAssembler, InterpretsSgr)
{
    // The styles are added bits: bold 16, italic 1, underline 2 and strikeout 8 make 27, and codes
    // 22, 23 and then 24 with 29 bring that to 11, 10 and 0. An extended colour is skipped with
    // its arguments, so the 31 in `38;5;31;4` does not turn the text red, while the 4 still
    // underlines. A wrapped line repeats its colours at the start, but the text after a carriage
    // return does not.
    Check({
        {"bold green", "\x1B[1;32ma\nb\n", "{32,49,16}a$b$"},
        {"0 and an empty list return to the stream's colours", "\x1B[01;31ma\x1B[0mb\x1B[3;44mc\x1B[md\n",
         "{31,49,16}a{39,49,0}b{39,44,1}c{39,49,0}d$"},
        {"styles end one by one", "\x1B[1;3;4;9ma\x1B[22mb\x1B[23mc\x1B[24;29md\n",
         "{39,49,27}a{39,49,11}b{39,49,10}c{39,49,0}d$"},
        {"white on black is the default", "\x1B[33;44ma\x1B[37;40mb\n", "{33,44,0}a{39,49,0}b$"},
        {"extended colours are skipped", "\x1B[38;5;31;4ma\x1B[48;2;1;3;9mb\x1B[38:5:1mc\n", "{39,49,2}abc$"},
        {"unknown values", "\x1B[2;7;91;99999999999ma\n", "a$"},
        {"through a wrap", "0123456789 \x1B[31m1234 56789\x1B[39m.\n",
         "0123456789 {31,49,0}1234 ~{31,49,0}56789{39,49,0}.$"},
        {"not through a carriage return", "\x1B[31ma\rb\r\x1B[32mc\n", "{31,49,0}a^b^{32,49,0}c$"},
    });
    // For standard error the stream's own colours are 38 and 48. Both `39;49` and an empty list
    // return to these, not to 39 and 49.
    EXPECT_EQ(Assemble("a\x1B[32;41mb\x1B[39;49mc\x1B[1;33md\x1B[me\n", 1, 40, true),
              "a{32,41,0}b{38,48,0}c{33,48,16}d{38,48,0}e$");
}

// As the programs that colour most write their lines.
TEST(LineAssembler, ColoursOnlyWhatAProgramMeantToColour)
{
    // A run appears only where shown text follows in changed colours. The reset before a line end
    // and the one that `ls` sends first therefore leave no trace.
    Check({
        {"grep", "a \x1B[01;31m\x1B[Kmatch\x1B[m\x1B[K b\n", "a {31,49,16}match{39,49,0} b$"},
        {"git log --graph", "* \x1B[33m1a2b3c4\x1B[m fix\n", "* {33,49,0}1a2b3c4{39,49,0} fix$"},
        {"git diff", "\x1B[1mdiff\x1B[m\n\x1B[32m+new\x1B[m\n", "{39,49,16}diff${32,49,0}+new$"},
        {"ls", "\x1B[0m\x1B[01;34msrc\x1B[0m  notes\n", "{34,49,16}src{39,49,0}  notes$"},
        {"gcc", "\x1B[01m\x1B[Kx.c:1:\x1B[m\x1B[K \x1B[01;31m\x1B[Kerror: \x1B[m\x1B[Kno\n",
         "{39,49,16}x.c:1:{39,49,0} {31,49,16}error: {39,49,0}no$"},
    });
}

TEST(LineAssembler, AFlushCutsNoSequenceAndTheLineGoesOnBehindIt)
{
    TLineAssembler assembler(false);
    // The read ends inside a colour sequence. The flush gives out the ten digits but keeps the
    // unfinished sequence, which the `1m` of the next read completes to 31.
    assembler.Feed("0123456789\x1B[3", 0, 12);
    assembler.EndPartialLine();
    // The column is 10 because the flushed digits already stand on the line. Two columns remain of
    // 12, so `ab` fills them and `cd` follows after the cut, with the colour repeated.
    assembler.Feed("1mabcd\n", 10, 12);
    EXPECT_EQ(Describe(assembler.Lines()), "0123456789?{31,49,0}ab/{31,49,0}cd$");
}

TEST(LineAssembler, TheSizeOfReadsMakesNoDifferenceToRandomBytes)
{
    // Single parts of sequences are among the pieces, so the mixture yields complete, broken and
    // nested ones.
    const std::string_view kPieces[] = {"\x1B", "[",  "]",    "31",         ";",
                                        "m",    "\r", "\n",   "\b",         "\t",
                                        " ",    "\a", "\xFE", "\x1B[1;44m", "a_long_word_without_any_blank_in_it"};
    // The fixed seed makes a failing round come back at the next run.
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        for (int i = 0; i < 200; ++i)
            bytes += kPieces[random() % std::size(kPieces)];
        // Odd rounds use a width of 250, even rounds a narrow one from 1 to 59.
        const int wrapColumn = round % 2 ? 250 : 1 + round % 60;
        ASSERT_EQ(Assemble(bytes, 1 + random() % 9, wrapColumn), Assemble(bytes, bytes.size(), wrapColumn));
    }
}

// UTF-8 as a program writes it, decoded read by read as the pipe does: each line's real characters, with the mark
// of its kind.
std::string AssembleUtf8(std::string_view bytes, std::size_t readSize, int wrapColumn = 20)
{
    constexpr const char* kKindMarks[] = {"$", "~", "/", "^", "<", "?"};
    TLineAssembler assembler(false);
    sys::FullUtf8Decoder decoder;
    std::string described;
    int column = 0;
    const auto take = [&](const sys::FullText& read) {
        assembler.Feed(read, column, wrapColumn);
        for (TOutputQueue& lines = assembler.Lines(); lines.Size() > 0;) {
            const TOutputLine line = lines.Pop();
            const sys::FullText full(std::string(line.text), {line.standIns.begin(), line.standIns.end()});
            EXPECT_EQ(sys::FittingStandIns(full.text, full.standIns), full.standIns) << full.text;
            described += sys::ToUtf8(full) + kKindMarks[line.kind];
            column = ColumnAfter(line.kind, column, static_cast<int>(line.text.size()));
        }
    };
    for (std::size_t at = 0; at < bytes.size(); at += readSize) {
        sys::FullText read;
        decoder.Decode(bytes.substr(at, readSize), read);
        take(read);
    }
    // The decoder may hold the first bytes of an unfinished character. They have to reach the
    // assembler before its partial line is ended, or they would be missing from the result.
    sys::FullText rest;
    decoder.Flush(rest);
    take(rest);
    if (assembler.HasPartialLine())
        assembler.EndPartialLine();
    // Feeding nothing is a way to collect the line that `EndPartialLine` has just put into the
    // queue.
    take(sys::FullText());
    return described;
}

TEST(LineAssembler, KeepsTheRealCharactersOfEveryLineHoweverTheReadsSplitThem)
{
    // The look-alike of `…` takes three columns. Behind 18 characters it would reach 21 of 20, so
    // the cut comes before it and not inside it. Colours are not written out here, which is why
    // the coloured row expects plain text.
    const Case cases[] = {
        {"Cyrillic and Greek", "Привет мир, αβγ\n", "Привет мир, αβγ$"},
        {"wide characters and emoji", "日本語 😀 ✔️ ok\n", "日本語 😀 ✔️ ok$"},
        {"quotes, dashes and arrows", "“q” it’s — → ✓\n", "“q” it’s — → ✓$"},
        {"a real ■ beside a stand-in", "■ 日 ■\n", "■ 日 ■$"},
        {"box drawing of both kinds", "╔═╗ ┏━┓ ╰─╯\n", "╔═╗ ┏━┓ ╰─╯$"},
        {"broken sequences pass as they came", "a\xE2\x9C b\xFF c\xC3\n", "a\xE2\x9C b\xFF c\xC3$"},
        {"colours between them", "\x1B[31mПри\x1B[0mвет\n", "Привет$"},
        {"a title in a control sequence shows nothing", "\x1B]0;Заголовок\aтекст\n", "текст$"},
        {"wrapped at a blank", "Привет мир, 日本語 и ещё\n", "Привет мир, 日本語 и ~ещё$"},
        {"a cut keeps a look-alike of three characters whole", std::string(18, 'x') + "…yz\n",
         std::string(18, 'x') + "/…yz$"},
        {"carriage return and backspace", "Прив\rет\b→\n", "Прив^ет<→$"},
        {"no width behind a control character joins nothing", "a\r\u200Db\x1B[m\uFEFF\n", "a^b$"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AssembleUtf8(row.bytes, row.bytes.size()), row.lines);
        EXPECT_EQ(AssembleUtf8(row.bytes, 1), row.lines);
        // Reads of two bytes keep Cyrillic letters whole as long as they start evenly, but cut
        // characters of three bytes at changing places.
        EXPECT_EQ(AssembleUtf8(row.bytes, 2), row.lines);
    }
}

TEST(LineAssembler, TheSizeOfReadsMakesNoDifferenceToRandomCharacters)
{
    // `\xE2\x9C` is the beginning of a character whose last byte does not follow, so the decoder
    // also meets broken input between whole characters.
    const std::string_view kPieces[] = {"日", "…",  "→",  "“",  "■", "\u200D", "\xE2\x9C", "\x1B[31m",
                                        "\r", "\n", "\b", "\t", " ", "ab",     "Привет"};
    std::mt19937 random(2);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        for (int i = 0; i < 100; ++i)
            bytes += kPieces[random() % std::size(kPieces)];
        // Narrower than the widest look-alike, a line splits it, and a character of no width behind it may
        // find the part that is left.
        const int wrapColumn = round % 2 ? 250 : 3 + round % 30;
        ASSERT_EQ(AssembleUtf8(bytes, 1 + random() % 9, wrapColumn), AssembleUtf8(bytes, bytes.size(), wrapColumn))
            << bytes;
    }
}

} // namespace
} // namespace quorvan
