/*
 * Checks that the screen registry's rows agree with each other. Each area has six tabs leading to
 * distinct screens, and back and next links stay inside their area. Screens above the sensor load
 * screen fall back to 9 when the link is lost. Only numbers 1 to 24 have rows, and every title is
 * distinct.
 */
#include "ScreenRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The table every part of the window reads: its rows must agree with each other.
namespace quillon {
namespace {

TEST(ScreenRegistryTest, EachAreaHasOneScreenPerTabAndItsFirstScreenOnTabZero)
{
    // These are the first screens of areas 0, 1 and 2.
    const int expectedFirst[] = {1, 9, 19};
    for (int area = 0; area < 3; ++area) {
        std::set<int> targets;
        for (int tab = 0; tab < 6; ++tab) {
            const int target = TabTarget(area, tab);
            ASSERT_NE(target, kNoScreen) << "area " << area << " tab " << tab;
            EXPECT_EQ(WorkAreaOf(target), area);
            EXPECT_EQ(FindScreenInfo(target)->tab, tab);
            targets.insert(target);
        }
        // Six distinct targets mean no two tabs of one area lead to the same screen.
        EXPECT_EQ(targets.size(), 6u) << "area " << area;
        EXPECT_EQ(FirstScreenOfArea(area), expectedFirst[area]);
    }
}

TEST(ScreenRegistryTest, BackAndNextStayInTheAreaAndLeadBothWays)
{
    for (int number = kFirstScreen; number <= kLastScreen; ++number) {
        const ScreenInfo& row = *FindScreenInfo(number);
        ASSERT_EQ(row.number, number);
        for (const int target : {row.back, row.next}) {
            if (target == kNoScreen)
                continue;
            ASSERT_NE(FindScreenInfo(target), nullptr) << number;
            EXPECT_EQ(FindScreenInfo(target)->workArea, row.workArea) << number << " -> " << target;
        }
        // Only next links must be mirrored: a screen's next must name it as its back, but a back
        // link need not be answered by a next.
        if (row.next != kNoScreen)
            EXPECT_EQ(FindScreenInfo(row.next)->back, number) << number << " -> " << row.next;
    }
}

struct LinkLossCase {
    int screen;
    int goesTo;
};

TEST(ScreenRegistryTest, ScreensAboveTheSensorLoadScreenFallBackToItWhenTheLinkIsLost)
{
    for (const LinkLossCase c : {LinkLossCase{1, kNoScreen}, {8, kNoScreen}, {9, kNoScreen}, {10, 9}, {12, 9},
                                 {18, 9}, {19, 9}, {24, 9}})
        EXPECT_EQ(FindScreenInfo(c.screen)->linkLostScreen, c.goesTo) << c.screen;
}

TEST(ScreenRegistryTest, OnlyScreensWithAClassAreBuilt)
{
    EXPECT_EQ(FindScreenInfo(0), nullptr);
    EXPECT_EQ(FindScreenInfo(25), nullptr);
    // A number outside the table still gets work area 0.
    EXPECT_EQ(WorkAreaOf(99), 0);
    int withClass = 0;
    for (int number = kFirstScreen; number <= kLastScreen; ++number)
        withClass += FindScreenInfo(number)->create != nullptr ? 1 : 0;
    EXPECT_EQ(withClass, 24) << "every screen: the transfer screens 1, 8, 9, 17 and 19, the central unit's pages 2 to "
                                "7, the sensor's pages 10 to 16 and 18, and the device screens 20 to 24";
}

TEST(ScreenRegistryTest, EveryScreenHasItsOwnEnglishTitle)
{
    std::set<std::string> titles;
    for (int number = kFirstScreen; number <= kLastScreen; ++number) {
        const ScreenInfo& row = *FindScreenInfo(number);
        ASSERT_NE(row.title, nullptr) << number;
        const std::string title = row.title;
        EXPECT_FALSE(title.empty()) << number;
        // The title must differ from the class name as well as from every other title.
        EXPECT_NE(title, row.className) << number;
        EXPECT_TRUE(titles.insert(title).second) << number << " repeats \"" << title << "\"";
    }
}

} // namespace
} // namespace quillon
