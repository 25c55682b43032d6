#include "ScreenRegistry.h"

#include <gtest/gtest.h>

// What the screen table says of the list column-width files and the description objects.
namespace quillon {
namespace {

TEST(ScreenTable, DeviceScreensShareOneFileAndNumbersOutsideTheTableHaveNone)
{
    ASSERT_NE(FindScreenInfo(20), nullptr);
    EXPECT_STREQ(FindScreenInfo(20)->columnWidthFile, FindScreenInfo(22)->columnWidthFile);
    EXPECT_STREQ(FindScreenInfo(22)->columnWidthFile, FindScreenInfo(23)->columnWidthFile);
    EXPECT_STREQ(FindScreenInfo(24)->columnWidthFile, "ScreenGer 004.sav");
    EXPECT_EQ(FindScreenInfo(6)->listsStored, 3);
    EXPECT_EQ(FindScreenInfo(12)->objectCount, 35);
    EXPECT_EQ(FindScreenInfo(0), nullptr);
    EXPECT_EQ(FindScreenInfo(25), nullptr);
    for (int n = kFirstScreen; n <= kLastScreen; ++n)
        EXPECT_EQ(FindScreenInfo(n)->number, n);
}

} // namespace
} // namespace quillon
