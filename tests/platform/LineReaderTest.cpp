/*
 * Tests the two reading modes of LineReader and the helpers that go with it. Next yields cleaned
 * lines: it drops line endings, skips empty and comment-only lines, and cuts text from // on.
 * NextPiece yields raw pieces of at most 489 characters, empty lines included. ClassifyLine and
 * IsBracketInData sort lines by whole-line key matches that ignore case. While it lives, a
 * LineReader also publishes its path and current file line through CurrentReadPosition. Input
 * comes from anonymous temporary files that FileWith writes and rewinds.
 */
#include "LineReader.h"

#include "DataFaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillon {
namespace {

// An anonymous temporary file holding `contents`, positioned at its start.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> FileWith(const std::string& contents)
{
    // fclose as the deleter closes the file, and with it deletes the temporary; a failed tmpfile
    // gives null, which callers check.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    if (file && !contents.empty())
        std::fwrite(contents.data(), 1, contents.size(), file.get());
    if (file)
        std::rewind(file.get());
    return file;
}

std::vector<std::string> Lines(const std::string& contents)
{
    auto file = FileWith(contents);
    EXPECT_NE(file, nullptr);
    LineReader reader(file.get());
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Pieces(const std::string& contents)
{
    auto file = FileWith(contents);
    EXPECT_NE(file, nullptr);
    LineReader reader(file.get());
    std::vector<std::string> pieces;
    std::string piece;
    while (reader.NextPiece(piece))
        pieces.push_back(piece);
    return pieces;
}

// A run of characters that differ along the run, so a piece cut at the wrong place shows.
std::string Letters(std::size_t length, char first = 'a')
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>(first + i % 26));
    return text;
}

struct LinesCase {
    const char* name;
    std::string contents;
    std::vector<std::string> lines;
};

class LineReaderLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineReaderLinesTest, ReadsTheCleanedLines)
{
    EXPECT_EQ(Lines(GetParam().contents), GetParam().lines);
}

// Only LF ends a line: CR LF loses its CR, a lone CR stays as data, and nothing is trimmed, so "
// // eingerückt" leaves "  " behind.
INSTANTIATE_TEST_SUITE_P(
    Files, LineReaderLinesTest,
    ::testing::Values(
        LinesCase{"Lf", "eins\nzwei\n", {"eins", "zwei"}},
        LinesCase{"CrLf", "eins\r\nzwei\r\n", {"eins", "zwei"}},
        LinesCase{"MixedEndingsAndNoFinalEnding", "eins\r\nzwei\ndrei", {"eins", "zwei", "drei"}},
        LinesCase{"EmptyLinesSkipped", "\n\r\n\neins\n\r\n", {"eins"}},
        LinesCase{"BlanksAreNotEmpty", "  \n", {"  "}},
        LinesCase{"CommentLinesSkipped", "// Kopf\n  // eingerückt\nwert\n", {"  ", "wert"}},
        LinesCase{"CommentCutNothingTrimmed", "[AUTO_ZEIT] // an\r\nx//y//z\n", {"[AUTO_ZEIT] ", "x"}},
        LinesCase{"SingleSlashIsData", "a/b\n", {"a/b"}},
        LinesCase{"LoneCrIsKept", "a\rb\n", {"a\rb"}},
        LinesCase{"Windows1252BytesKept", "Ger\xE4te\r\n", {"Ger\xE4te"}},
        LinesCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

struct PiecesCase {
    const char* name;
    std::string contents;
    std::vector<std::string> pieces;
};

class LineReaderPiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(LineReaderPiecesTest, SplitsAt489Characters)
{
    EXPECT_EQ(Pieces(GetParam().contents), GetParam().pieces);
}

// A CR in the last place still ends the line when LF follows; a CR LF right after a full piece
// gives an empty piece; a lone CR in the last place stays in the piece.
INSTANTIATE_TEST_SUITE_P(
    Limit, LineReaderPiecesTest,
    ::testing::Values(
        PiecesCase{"ExactlyFullLf", Letters(489) + "\nx\n", {Letters(489), "x"}},
        PiecesCase{"OneOverLf", Letters(490) + "\nx\n", {Letters(489), Letters(490).substr(489), "x"}},
        PiecesCase{"LongLineInThreePieces", Letters(1000, 'A'),
                   {Letters(1000, 'A').substr(0, 489), Letters(1000, 'A').substr(489, 489), Letters(1000, 'A').substr(978)}},
        // The CR of a CR LF falls on the last place of a piece: still a line ending.
        PiecesCase{"CrOnTheLastPlace", Letters(488) + "\r\nx\r\n", {Letters(488), "x"}},
        PiecesCase{"CrLfAfterFullPiece", Letters(489) + "\r\nx\r\n", {Letters(489), "", "x"}},
        PiecesCase{"LoneCrOnTheLastPlace", Letters(488) + "\rx\n", {Letters(488) + "\r", "x"}},
        PiecesCase{"EmptyLinesArePieces", "\n\r\nx", {"", "", "x"}}),
    [](const ::testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

TEST(LineReaderTest, NextSkipsTheEmptyRestOfAFullLine)
{
    // Next drops the empty remainder left after a full 489-character piece, while NextPiece would
    // return it as "".
    EXPECT_EQ(Lines(Letters(489) + "\r\n" + "x\r\n"), (std::vector<std::string>{Letters(489), "x"}));
    EXPECT_EQ(Lines(Letters(489) + "\n" + "x\n"), (std::vector<std::string>{Letters(489), "x"}));
}

TEST(LineReaderTest, CommentMarkerCutByTheLimitIsNoComment)
{
    // With 488 letters the second slash falls into the next piece, so the first piece ends in a
    // lone "/", which is no comment, and "/b" follows.
    const std::string first = Letters(488) + "/";
    EXPECT_EQ(Lines(Letters(488) + "//b\n"), (std::vector<std::string>{first, "/b"}));
    // The marker fits: the comment ends with the piece, and the rest of the line is a piece of its own.
    EXPECT_EQ(Lines(Letters(487) + "//b\n"), (std::vector<std::string>{Letters(487), "b"}));
}

struct ClassifyCase {
    const char* line;
    int expected;
};

class ClassifyLineTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyLineTest, ComparesWholeLinesIgnoringCase)
{
    // A key's index in the list is the result; any other line with a bracket is kUnknownSection,
    // even "a]b" or "x[", and the rest are kDataLine.
    EXPECT_EQ(ClassifyLine(GetParam().line, {"[AUTO_ZEIT]", "[UBERSCHRIFT]", "[ZEIT]"}), GetParam().expected)
        << "line: \"" << GetParam().line << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ClassifyLineTest,
    ::testing::Values(ClassifyCase{"[AUTO_ZEIT]", 0}, ClassifyCase{"[auto_zeit]", 0},
                      ClassifyCase{"[Uberschrift]", 1}, ClassifyCase{"[ZEIT]", 2},
                      // A key followed or preceded by anything is no key, but still a bracket line.
                      ClassifyCase{"[AUTO_ZEIT] ", kUnknownSection}, ClassifyCase{" [ZEIT]", kUnknownSection},
                      ClassifyCase{"[AUTO_ZEIT]x", kUnknownSection}, ClassifyCase{"[ZEI]", kUnknownSection},
                      ClassifyCase{"[OTHER]", kUnknownSection}, ClassifyCase{"a]b", kUnknownSection},
                      ClassifyCase{"x[", kUnknownSection}, ClassifyCase{"AUTO_ZEIT", kDataLine},
                      ClassifyCase{"00 00 00 02", kDataLine}, ClassifyCase{" ", kDataLine}));

TEST(ClassifyLineTest, KeyReadFromAFileWithTrailingCommentAndBlank)
{
    // The cut comment leaves "[zeit]", which matches, while "[ZEIT] " keeps its blank and is
    // unknown.
    const std::vector<std::string> lines = Lines("[zeit]// an\r\n[ZEIT] // aus\r\n12\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(ClassifyLine(lines[0], {"[ZEIT]"}), 0);
    EXPECT_EQ(ClassifyLine(lines[1], {"[ZEIT]"}), kUnknownSection);
    EXPECT_EQ(ClassifyLine(lines[2], {"[ZEIT]"}), kDataLine);
}

// Faults are told by file line: empty, comment-only and CR LF lines count, and the pieces of a line
// longer than one piece keep its number.
TEST(LineReaderTest, CountsFileLinesAndIsTheReadPositionWhileItLives)
{
    const std::string longLine(kMaxLinePiece + 10, 'x');
    // The file lines are "a", an empty line, a comment, the long line split into two pieces, and
    // "b", so the numbers reported are 1, 4, 4 and 5.
    auto file = FileWith("a\r\n\n// note\n" + longLine + "\nb\n");
    ASSERT_NE(file, nullptr);
    std::vector<int> numbers;
    {
        LineReader reader(file.get(), "Daten\\a.txt");
        std::string line;
        while (reader.Next(line)) {
            numbers.push_back(reader.LineNumber());
            const std::optional<ReadPosition> where = CurrentReadPosition();
            ASSERT_TRUE(where.has_value());
            EXPECT_EQ(where->path, "Daten\\a.txt");
            EXPECT_EQ(where->line, reader.LineNumber());
        }
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 4, 4, 5}));
    EXPECT_FALSE(CurrentReadPosition().has_value());
}

TEST(LineReaderTest, BracketInDataIsAnyBracketLineThatIsNoSectionLine)
{
    EXPECT_FALSE(IsBracketInData("[TEXT]"));
    // "[EE-71O]" counts as a section line, while "[TEXT] " with a trailing blank, or brackets
    // inside other text, count as brackets in data.
    EXPECT_FALSE(IsBracketInData("[EE-71O]"));
    EXPECT_FALSE(IsBracketInData("plain line"));
    EXPECT_TRUE(IsBracketInData("05 Taste [OK]"));
    EXPECT_TRUE(IsBracketInData("[TEXT] "));
    EXPECT_TRUE(IsBracketInData("LoaderDaten\\[alt]\\x.txt"));
    EXPECT_TRUE(IsBracketInData("[[TEXT]]"));
}

} // namespace
} // namespace quillon
