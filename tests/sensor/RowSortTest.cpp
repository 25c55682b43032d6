/*
 * Checks SortListByColumn. It sorts rows of texts stably by one column, comparing bytes as
 * unsigned, and flips the direction flag it is passed after each sort. A column outside the rows
 * leaves both the rows and the flag as they were.
 */
#include "RowSort.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

std::vector<std::string> Column(const std::vector<ListRowTexts>& rows, std::size_t column)
{
    std::vector<std::string> texts;
    for (const ListRowTexts& row : rows)
        texts.push_back(row[column]);
    return texts;
}

TEST(SortListByColumnTest, ComparesTextsByteByByteAndFlipsTheDirection)
{
    // In byte order "-1" comes before "0" and "10" before "2". In column 1 the order is "B"
    // (0x42), then "a", then "b", then 0xE4; the descending sort reverses this. The flag starts at
    // 1: the first call sorts ascending and sets it to 0, and the second call sorts descending.
    std::vector<ListRowTexts> rows = {{"2", "b"}, {"10", "B"}, {"-1", "a"}, {"0", "a"}, {"5", "\xE4"}};
    int ascending = 1;
    SortListByColumn(rows, 0, ascending);
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"-1", "0", "10", "2", "5"}));
    EXPECT_EQ(ascending, 0);
    SortListByColumn(rows, 1, ascending);
    EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{"\xE4", "b", "a", "a", "B"}))
        << "descending, capitals before small letters, bytes above 127 last";
    // The two "a" rows keep the order -1, 0 from the first sort, which shows the sort is stable.
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"5", "2", "-1", "0", "10"})) << "equal texts keep their order";
    EXPECT_EQ(ascending, 1);
}

TEST(SortListByColumnTest, AColumnTheRowsDoNotHaveChangesNothing)
{
    std::vector<ListRowTexts> rows = {{"2", "b"}, {"1", "a"}};
    const auto before = rows;
    int ascending = 1;
    SortListByColumn(rows, 2, ascending);
    // Both a column past the last one and -1 are ignored, and the flag is not flipped.
    SortListByColumn(rows, -1, ascending);
    EXPECT_EQ(rows, before);
    EXPECT_EQ(ascending, 1);
}

} // namespace
} // namespace quillon
