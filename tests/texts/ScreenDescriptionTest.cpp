/*
 * Tests how a screen description file is read: headings and a screen flag at the top, then, for
 * each object number, its texts, bitmaps, position, flag, font and tooltip, each under a bracketed
 * keyword. The cases cover how keywords are matched, which lines are ignored, how a malformed line
 * stops the load, what the getters return for missing objects or lines, and how a screen number
 * maps to a file name.
 */
#include "ScreenDescription.h"

#include "Status.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// Every test writes one description as Screen001.dat and loads it with screen number 1.
class ScreenDescriptionTest : public ::testing::Test {
protected:
    // The count is the number of objects Load creates, so with the default of 5, object numbers 0
    // to 4 are valid.
    int LoadText(std::string_view contents, int count = 5)
    {
        folder_.Write("Screen001.dat", contents);
        return description_.Load(folder_.ProgramPath(), 1, count);
    }

    test::ScratchFolder folder_;
    ScreenDescription description_;
};

TEST_F(ScreenDescriptionTest, ReadsEverySectionOfAnObject)
{
    ASSERT_EQ(LoadText("[UBERSCHRIFT]\nTitle\n"
                       "[SCREEN_FLAG]\n00 00 00 2A\n"
                       "[OBJEKT_NR]\n2\n"
                       "[TEXT]\nFirst\nSecond\n"
                       "[BITMAP]\nBitmaps\\up.bmp\nBitmaps\\down.bmp\n"
                       "[POSITION]\n10 -20 30 40\n"
                       "[FLAG]\n00 00 00 03\n"
                       "[FONT]\nArial\n"
                       "[TOOLTIP]\nOld tip\nNew tip\n"),
              kOk);
    EXPECT_EQ(description_.GetHeading(0), "Title");
    // A flag line is four hex bytes, so 00 00 00 2A gives 0x2A.
    EXPECT_EQ(description_.GetScreenFlag(), 0x2Au);
    EXPECT_EQ(description_.GetScreenNumber(), 1);
    EXPECT_EQ(description_.GetCount(), 5);
    EXPECT_EQ(description_.GetText(2, 0), "First");
    EXPECT_EQ(description_.GetText(2, 1), "Second");
    EXPECT_EQ(description_.GetBitmap(2, 1), "Bitmaps\\down.bmp");
    // Of the two tooltip lines only the later one is kept, while text and bitmap lines are
    // collected.
    EXPECT_EQ(description_.GetTooltip(2), "New tip");

    const ScreenObject* object = description_.GetObject(2);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->position.left, 10);
    EXPECT_EQ(object->position.top, -20);
    EXPECT_EQ(object->position.right, 30);
    EXPECT_EQ(object->position.bottom, 40);
    EXPECT_EQ(object->flag, 3u);
    EXPECT_EQ(object->font, "Arial");
    // The other objects exist but stay empty.
    EXPECT_EQ(description_.GetText(0, 0), "");
    EXPECT_TRUE(description_.GetObject(4)->texts.empty());
}

TEST_F(ScreenDescriptionTest, KeywordsIgnoreLetterCaseAndLinesKeepTheirBlanks)
{
    // The carriage return is dropped, but the blanks at both ends stay.
    ASSERT_EQ(LoadText("[objekt_nr]\n1\n[Text]\n  padded  \r\n"), kOk);
    EXPECT_EQ(description_.GetText(1, 0), "  padded  ");
}

TEST_F(ScreenDescriptionTest, KeywordWithBlankBeforeCommentStartsAnIgnoredSection)
{
    // The blank between the bracket and the comment makes the first line no keyword, so the line
    // "ignored" is skipped up to the next keyword.
    ASSERT_EQ(LoadText("[OBJEKT_NR]\n1\n"
                       "[TEXT] // not a key: the blank stays\nignored\n"
                       "[TEXT]// a key\nkept\n"),
              kOk);
    EXPECT_EQ(description_.GetText(1, 0), "kept");
    EXPECT_EQ(description_.GetText(1, 1), "");
}

TEST_F(ScreenDescriptionTest, UnknownBracketedLineIgnoresLinesUntilTheNextKeyword)
{
    ASSERT_EQ(LoadText("[OBJEKT_NR]\n0\n[TEXT]\none\n[COLOUR]\nred\n[TEXT]\ntwo\n"), kOk);
    EXPECT_EQ(description_.GetObject(0)->texts, (std::vector<std::string>{"one", "two"}));
}

TEST_F(ScreenDescriptionTest, ThirdHeadingLineReplacesTheSecond)
{
    // Only two heading lines are kept: a third overwrites the second, and any index past 1, such
    // as 7, returns the second.
    ASSERT_EQ(LoadText("[UBERSCHRIFT]\nOne\nTwo\nThree\n"), kOk);
    EXPECT_EQ(description_.GetHeading(0), "One");
    EXPECT_EQ(description_.GetHeading(1), "Three");
    EXPECT_EQ(description_.GetHeading(7), "Three");
}

TEST_F(ScreenDescriptionTest, LinesBeforeTheFirstKeywordAreHeadings)
{
    // Blank and comment-only lines are not headings, and a text section before any object number
    // belongs to no object.
    ASSERT_EQ(LoadText("Plain\n\n// only a comment\nSecond\n[TEXT]\nno object yet\n"), kOk);
    EXPECT_EQ(description_.GetHeading(0), "Plain");
    EXPECT_EQ(description_.GetHeading(1), "Second");
    for (int object = 0; object < 5; ++object)
        EXPECT_TRUE(description_.GetObject(object)->texts.empty()) << object;
}

TEST_F(ScreenDescriptionTest, ObjectNumbersOutsideTheCountAreSkipped)
{
    // With a count of 5, object numbers 5 and -1 select nothing, so their sections are dropped.
    // The line "  +3 apples" is read as 3, so leading blanks, a plus sign and trailing words are
    // allowed.
    ASSERT_EQ(LoadText("[OBJEKT_NR]\n4\n[TEXT]\nlast\n"
                       "[OBJEKT_NR]\n5\n[TEXT]\nbeyond\n[TOOLTIP]\nbeyond\n"
                       "[OBJEKT_NR]\n-1\n[TEXT]\nnegative\n"
                       "[OBJEKT_NR]\n  +3 apples\n[TEXT]\nthree\n"),
              kOk);
    EXPECT_EQ(description_.GetObject(4)->texts, std::vector<std::string>{"last"});
    EXPECT_EQ(description_.GetTooltip(4), "");
    EXPECT_EQ(description_.GetObject(3)->texts, std::vector<std::string>{"three"});
    // An object that does not exist gives the text "Error".
    EXPECT_EQ(description_.GetText(5, 0), "Error");
}

TEST_F(ScreenDescriptionTest, RepeatedSectionsAccumulateTextsAndBitmaps)
{
    ASSERT_EQ(LoadText("[OBJEKT_NR]\n1\n[TEXT]\na\n[BITMAP]\nx.bmp\n"
                       "[OBJEKT_NR]\n0\n[TEXT]\nother\n"
                       "[OBJEKT_NR]\n1\n[TEXT]\nb\n[BITMAP]\ny.bmp\n"),
              kOk);
    EXPECT_EQ(description_.GetObject(1)->texts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(description_.GetObject(1)->bitmaps, (std::vector<std::string>{"x.bmp", "y.bmp"}));
}

TEST_F(ScreenDescriptionTest, BackslashNBecomesALineBreakInTextsAndTooltips)
{
    // A backslash followed by n in the file becomes a line break in texts and tooltips. In the
    // tooltip line "A\nB\\n", the first backslash of the pair stays and the second one, with the
    // n, becomes the break, giving A, break, B, backslash, break.
    ASSERT_EQ(LoadText("[OBJEKT_NR]\n0\n[TEXT]\nUp\\nDown\n[TOOLTIP]\nA\\nB\\\\n\n[BITMAP]\nnew\\name.bmp\n"), kOk);
    EXPECT_EQ(description_.GetText(0, 0), "Up\nDown");
    EXPECT_EQ(description_.GetTooltip(0), "A\nB\\\n");
    // Bitmap names are paths and stay as written.
    EXPECT_EQ(description_.GetBitmap(0, 0), "new\\name.bmp");
}

struct FlagCase {
    const char* line;
    uint32_t flag;
};

class ScreenDescriptionFlagTest : public ScreenDescriptionTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ScreenDescriptionFlagTest, FlagLineIsReadAsFourHexBytes)
{
    ASSERT_EQ(LoadText(std::string("[OBJEKT_NR]\n3\n[FLAG]\n") + GetParam().line + "\n"), kOk);
    EXPECT_EQ(description_.GetObject(3)->flag, GetParam().flag) << GetParam().line;
}

// A line as short as 1 is still read, and only the first eight hex digits count, so 123456789
// gives 0x12345678.
INSTANTIATE_TEST_SUITE_P(Lines, ScreenDescriptionFlagTest,
                         ::testing::Values(FlagCase{"1", 1}, FlagCase{"00 00 01 00", 256},
                                           FlagCase{"123456789", 0x12345678}));

TEST_F(ScreenDescriptionTest, CountZeroReadsHeadingsButNoObjects)
{
    // With a count of 0, the header sections are still read but no object exists, so IsLoaded is
    // false and every text is "Error".
    ASSERT_EQ(LoadText("[UBERSCHRIFT]\nHead\n[SCREEN_FLAG]\n7\n[OBJEKT_NR]\n0\n[TEXT]\ntext\n", 0), kOk);
    EXPECT_EQ(description_.GetHeading(0), "Head");
    EXPECT_EQ(description_.GetScreenFlag(), 7u);
    EXPECT_FALSE(description_.IsLoaded());
    EXPECT_EQ(description_.GetText(0, 0), "Error");
}

TEST_F(ScreenDescriptionTest, NegativeCountFailsWithoutReading)
{
    // A negative count fails before the file is read, so the heading stays empty.
    EXPECT_LT(LoadText("[UBERSCHRIFT]\nHead\n", -1), 0);
    EXPECT_EQ(description_.GetHeading(0), "");
}

TEST_F(ScreenDescriptionTest, MalformedPositionStopsTheLoadKeepingWhatWasRead)
{
    // The position line with three numbers ends the load with a failure. The heading and the text
    // read before it stay, but the later text and the later heading are never read.
    EXPECT_LT(LoadText("[UBERSCHRIFT]\nHead\n[OBJEKT_NR]\n1\n[TEXT]\nbefore\n"
                       "[POSITION]\n1 2 3\n"
                       "[TEXT]\nafter\n[UBERSCHRIFT]\nlater\n"),
              0);
    EXPECT_TRUE(description_.IsLoaded());
    EXPECT_EQ(description_.GetHeading(0), "Head");
    EXPECT_EQ(description_.GetHeading(1), "");
    EXPECT_EQ(description_.GetObject(1)->texts, std::vector<std::string>{"before"});
}

TEST_F(ScreenDescriptionTest, PositionOfAnObjectThatDoesNotExistIsNotChecked)
{
    // Object 9 lies beyond the count, so its position line is never parsed and the load succeeds.
    EXPECT_EQ(LoadText("[OBJEKT_NR]\n9\n[POSITION]\nnot numbers\n"), kOk);
}

struct PositionCase {
    const char* line;
    bool valid;
};

class ScreenDescriptionPositionTest : public ScreenDescriptionTest,
                                      public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ScreenDescriptionPositionTest, PositionNeedsFourIntegers)
{
    const int status = LoadText(std::string("[OBJEKT_NR]\n0\n[POSITION]\n") + GetParam().line + "\n");
    EXPECT_EQ(Succeeded(status), GetParam().valid) << GetParam().line;
}

// Extra blanks, tabs, a plus sign and trailing words are accepted, and so is 1-2-3-4 without
// blanks; three numbers, commas, a leading letter or a number beyond int range fail.
INSTANTIATE_TEST_SUITE_P(Lines, ScreenDescriptionPositionTest,
                         ::testing::Values(PositionCase{"1 2 3 4", true}, PositionCase{"  1   2\t3 +4 trailing", true},
                                           PositionCase{"1-2-3-4", true}, PositionCase{"1 2 3", false},
                                           PositionCase{"1,2,3,4", false}, PositionCase{"a 2 3 4", false},
                                           PositionCase{"1 2 3 99999999999", false}));

TEST_F(ScreenDescriptionTest, MissingFileGivesErrorTextsAndEmptyNames)
{
    // Screen 3 has no file in the folder; the screen number is still recorded, texts give "Error",
    // and bitmaps and tooltips are empty.
    EXPECT_LT(description_.Load(folder_.ProgramPath(), 3, 5), 0);
    EXPECT_EQ(description_.GetScreenNumber(), 3);
    EXPECT_EQ(description_.GetText(0, 0), "Error");
    EXPECT_EQ(description_.GetBitmap(0, 0), "");
    EXPECT_EQ(description_.GetTooltip(0), "");
}

TEST_F(ScreenDescriptionTest, FailedReloadDropsObjectsButKeepsHeadings)
{
    ASSERT_EQ(LoadText("[UBERSCHRIFT]\nHead\n[OBJEKT_NR]\n0\n[TEXT]\ntext\n"), kOk);
    // Screen 2 has no file, so this reload fails; it drops the objects but keeps the headings of
    // the earlier load.
    EXPECT_LT(description_.Load(folder_.ProgramPath(), 2, 5), 0);
    EXPECT_EQ(description_.GetText(0, 0), "Error");
    EXPECT_EQ(description_.GetHeading(0), "Head");
}

TEST_F(ScreenDescriptionTest, ReleaseEmptiesObjectsAndHeadings)
{
    ASSERT_EQ(LoadText("A\nB\n[OBJEKT_NR]\n0\n[TEXT]\ntext\n"), kOk);
    description_.Release();
    EXPECT_EQ(description_.GetText(0, 0), "Error");
    EXPECT_EQ(description_.GetHeading(0), "");
    EXPECT_EQ(description_.GetHeading(1), "");
}

TEST_F(ScreenDescriptionTest, LinesLongerThanAPieceAreReadAsSeveralLines)
{
    // Lines are read in pieces of 489 characters, so 489 x's followed by "tail" become two texts.
    const std::string longLine(489, 'x');
    ASSERT_EQ(LoadText("[OBJEKT_NR]\n0\n[TEXT]\n" + longLine + "tail\n"), kOk);
    EXPECT_EQ(description_.GetObject(0)->texts, (std::vector<std::string>{longLine, "tail"}));
}

TEST_F(ScreenDescriptionTest, LineIndicesOutsideTheListsGiveEmptyTexts)
{
    ASSERT_EQ(LoadText("[OBJEKT_NR]\n0\n[TEXT]\nt\n[BITMAP]\nb\n"), kOk);
    // Line indices past either end give empty strings, but a negative object number gives "Error"
    // for a text and empty for a bitmap.
    EXPECT_EQ(description_.GetText(0, 1), "");
    EXPECT_EQ(description_.GetText(0, -1), "");
    EXPECT_EQ(description_.GetBitmap(0, 1), "");
    EXPECT_EQ(description_.GetBitmap(0, -1), "");
    EXPECT_EQ(description_.GetBitmap(-1, 0), "");
    EXPECT_EQ(description_.GetText(-1, 0), "Error");
}

struct FileNameCase {
    int screenNumber;
    const char* file;
};

class ScreenDescriptionFileTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(ScreenDescriptionFileTest, ScreenNumberSelectsTheFile)
{
    // Numbers 9 to 18 map to ScreenUWS with the number less 8, and 19 to 24 map to ScreenGER with
    // the number less 18; the neighbours 8 and 25 keep the plain Screen name.
    EXPECT_EQ(ScreenDescription::FilePath("Lang\\English", GetParam().screenNumber),
              std::string("Lang\\English\\") + GetParam().file);

    // The same file is found by Load, whatever else lies in the folder.
    test::ScratchFolder folder;
    // Each decoy file's heading is its own name, so the heading after Load shows which file was
    // opened.
    for (const char* other : {"Screen008.dat", "Screen009.dat", "ScreenUWS001.dat", "ScreenUWS010.dat",
                              "ScreenUWS011.dat", "Screen018.dat", "Screen019.dat", "ScreenGER001.dat",
                              "ScreenGER006.dat", "ScreenGER007.dat", "Screen024.dat", "Screen025.dat"})
        folder.Write(other, std::string("[UBERSCHRIFT]\n") + other + "\n");
    ScreenDescription description;
    ASSERT_EQ(description.Load(folder.ProgramPath(), GetParam().screenNumber, 1), kOk);
    EXPECT_EQ(description.GetHeading(0), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ScreenDescriptionFileTest,
                         ::testing::Values(FileNameCase{8, "Screen008.dat"}, FileNameCase{9, "ScreenUWS001.dat"},
                                           FileNameCase{18, "ScreenUWS010.dat"}, FileNameCase{19, "ScreenGER001.dat"},
                                           FileNameCase{24, "ScreenGER006.dat"}, FileNameCase{25, "Screen025.dat"}));

TEST(ScreenDescriptionPathTest, FolderIsNormalisedAndNumbersArePadded)
{
    // Forward slashes become backslashes, repeated trailing backslashes collapse into one
    // separator, and numbers are padded to at least three digits, so 1234 keeps all four.
    EXPECT_EQ(ScreenDescription::FilePath("Screen/English\\\\", 0), "Screen\\English\\Screen000.dat");
    EXPECT_EQ(ScreenDescription::FilePath("Screen", 999), "Screen\\Screen999.dat");
    EXPECT_EQ(ScreenDescription::FilePath("Screen", 1234), "Screen\\Screen1234.dat");
}

TEST(ScreenDescriptionPathTest, FileNameLetterCaseDoesNotMatterOnDisk)
{
    test::ScratchFolder folder;
    folder.Write("screenuws002.DAT", "[UBERSCHRIFT]\nfound\n");
    ScreenDescription description;
    // Screen 10 maps to ScreenUWS002.dat, and the file on disk is found although its letter case
    // differs.
    ASSERT_EQ(description.Load(folder.ProgramPath(), 10, 1), kOk);
    EXPECT_EQ(description.GetHeading(0), "found");
}

} // namespace
} // namespace quillon
