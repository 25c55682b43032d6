/*
 * Tests the column-width files. Saving writes every width of every list, in order, as four hex
 * bytes under one section key. Loading and restoring fill only the columns the lists already have,
 * and ignore lines outside that section.
 */
#include "ColumnWidths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

class ColumnWidthsTest : public ::testing::Test {
protected:
    // Joins with a backslash because file names are given to the program in its Windows path form.
    std::string Path(const std::string& name) const { return folder.ProgramPath() + "\\" + name; }
    test::ScratchFolder folder;
};

TEST_F(ColumnWidthsTest, TwoListsOfThreeAndFourColumnsWriteSevenLinesAndReadBack)
{
    ColumnWidths saved;
    // Three plus four columns give the seven lines; 300 is written as 00 00 01 2C and 65535 as 00
    // 00 FF FF.
    saved.lists = {{100, 50, 300}, {1, 2, 65535, 40}};
    ASSERT_EQ(saved.Save(folder.ProgramPath(), "Screen 005.sav"), 0);
    EXPECT_EQ(test::ReadWholeFile(folder.Path() / "Screen 005.sav"),
              "[SCREEN_COLUMN_WIDTH]\n00 00 00 64\n00 00 00 32\n00 00 01 2C\n"
              "00 00 00 01\n00 00 00 02\n00 00 FF FF\n00 00 00 28\n");

    ColumnWidths loaded;
    // Load only fills columns that exist, so the lists are sized to three and four columns first.
    loaded.lists = {std::vector<int>(3), std::vector<int>(4)};
    ASSERT_EQ(loaded.Load(Path("Screen 005.sav")), 0);
    EXPECT_EQ(loaded.lists, saved.lists);
}

TEST_F(ColumnWidthsTest, AScreenWithoutListsWritesAnEmptyFile)
{
    // When there is nothing to write, the old contents must be replaced rather than kept.
    folder.Write("Screen 002.sav", "old contents");
    ASSERT_EQ(ColumnWidths{}.Save(folder.ProgramPath(), "Screen 002.sav"), 0);
    EXPECT_EQ(test::ReadWholeFile(folder.Path() / "Screen 002.sav"), "");
}

struct ReadCase {
    const char* name;
    const char* file;
    std::vector<std::vector<int>> before;
    std::vector<std::vector<int>> after;
};

class ColumnWidthsRead : public ColumnWidthsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ColumnWidthsRead, SetsWidthsInOrderAsFarAsColumnsExist)
{
    const ReadCase& c = GetParam();
    folder.Write("w.sav", c.file);
    ColumnWidths widths;
    widths.lists = c.before;
    ASSERT_EQ(widths.Load(Path("w.sav")), 0);
    EXPECT_EQ(widths.lists, c.after) << c.name;
}

// Cases worth tracing: 00 01 00 64 gives 100 and not 65636, because only the low 16 bits count. In
// the third case, reading stops at the empty second list, so the third list keeps its 0 although a
// line remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWidthsRead,
    ::testing::Values(
        ReadCase{"only the low 16 bits count", "[SCREEN_COLUMN_WIDTH]\n00 01 00 64\n", {{0}}, {{100}}},
        ReadCase{"a key followed by a blank is no key", "[screen_column_width] \r\n// x\n00 00 00 10\r\n",
                 {{0}}, {{0}}},
        ReadCase{"key with comment", "[Screen_Column_Width]// saved\n00 00 00 10 // first\r\n", {{0}}, {{16}}},
        ReadCase{"surplus lines are ignored", "[SCREEN_COLUMN_WIDTH]\n1\n2\n3\n4\n", {{0, 0}, {0}}, {{1, 2}, {3}}},
        ReadCase{"too few lines leave the rest", "[SCREEN_COLUMN_WIDTH]\n5\n", {{9, 9}}, {{5, 9}}},
        ReadCase{"a list without columns swallows the rest", "[SCREEN_COLUMN_WIDTH]\n1\n2\n3\n", {{0}, {}, {0}},
                 {{1}, {}, {0}}},
        ReadCase{"lines outside the section are ignored", "7\n[SCREEN_COLUMN_WIDTH]\n8\n[OTHER]\n9\n", {{0, 0}},
                 {{8, 0}}}));

TEST_F(ColumnWidthsTest, RestoreFallsBackToTheCopyBesideTheProgram)
{
    test::ScratchFolder program;
    // Restore looks in the first folder and, failing that, in LoaderDaten\ScreenSpezIni below the
    // second folder. Here the fallback's 4B gives 75; once the first folder has its own copy, its
    // 0C gives 12.
    program.Write("LoaderDaten/ScreenSpezIni/Screen 003.sav", "[SCREEN_COLUMN_WIDTH]\n00 00 00 4B\n");
    ColumnWidths widths;
    widths.lists = {{0}};
    ASSERT_EQ(widths.Restore(folder.ProgramPath(), program.ProgramPath(), "Screen 003.sav"), 0);
    EXPECT_EQ(widths.lists, (std::vector<std::vector<int>>{{75}}));

    folder.Write("Screen 003.sav", "[SCREEN_COLUMN_WIDTH]\n00 00 00 0C\n");
    ASSERT_EQ(widths.Restore(folder.ProgramPath(), program.ProgramPath(), "Screen 003.sav"), 0);
    EXPECT_EQ(widths.lists, (std::vector<std::vector<int>>{{12}}));

    ColumnWidths none;
    none.lists = {{4}};
    // With neither copy present, the result is negative and the widths stay as they were.
    EXPECT_LT(none.Restore(folder.ProgramPath(), program.ProgramPath(), "fehlt.sav"), 0);
    EXPECT_EQ(none.lists, (std::vector<std::vector<int>>{{4}}));
}

} // namespace
} // namespace quillon
