/*
 * Table tests for reading numbers from the start of what the user typed, and for turning such text
 * into the bytes sent for slat run time, dead time and dimming time. Every case checks each reader
 * against the same text.
 */
#include "CommandPatches.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

struct ReadCase {
    const char* text;
    int integer;
    double fraction;
};

class EditReadingTest : public ::testing::TestWithParam<ReadCase> {};

// What the user typed is read from its start: a sign, digits and, for fractions, a point or comma.
TEST_P(EditReadingTest, TheLeadingNumberCounts)
{
    EXPECT_EQ(EditInteger(GetParam().text), GetParam().integer) << GetParam().text;
    EXPECT_DOUBLE_EQ(EditFraction(GetParam().text), GetParam().fraction) << GetParam().text;
}

// Traced: "12abc" stops at the letter and gives 12; "1,25" gives 1 as an integer but 1.25 as a
// fraction, so a comma counts as the point; "99999999999" stops the integer at 2147483647 while
// the fraction keeps the whole value; empty or letters-only text gives 0.
INSTANTIATE_TEST_SUITE_P(Table, EditReadingTest,
                         ::testing::Values(ReadCase{"", 0, 0.0}, ReadCase{"abc", 0, 0.0}, ReadCase{"12abc", 12, 12.0},
                                           ReadCase{" 7", 7, 7.0}, ReadCase{"-3", -3, -3.0},
                                           ReadCase{"1,25", 1, 1.25}, ReadCase{"0.9", 0, 0.9},
                                           ReadCase{"99999999999", 2147483647, 99999999999.0}));

struct LimitCase {
    const char* text;
    uint8_t slatRunTime;
    uint8_t deadTime;
    // Two bytes, high byte first.
    std::array<uint8_t, 2> dimmingTime;
};

class PatchLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Values beyond what a device takes, negative ones included, are sent as its largest.
TEST_P(PatchLimitTest, ValuesStopAtTheDevicesLimits)
{
    EXPECT_EQ(SlatRunTimeValue(GetParam().text), GetParam().slatRunTime) << GetParam().text;
    EXPECT_EQ(DeadTimeValue(GetParam().text), GetParam().deadTime) << GetParam().text;
    EXPECT_EQ(DimmingTimeValue(GetParam().text), GetParam().dimmingTime) << GetParam().text;
}

// The values count in tenths: "6.3" gives slat run time 63, and "1000" gives dimming {39, 16},
// that is 39 * 256 + 16 = 10000. "3276.7" gives {127, 255} = 32767, the largest, and "3276.6"
// gives one less. "0" gives dimming {0, 1}, not {0, 0}. "-1" reaches the largest slat and dimming
// values but dead time 0, while "-20" gives dead time 50. Dead time goes 0 for "19", 49 for "999"
// and 50 for "1000".
INSTANTIATE_TEST_SUITE_P(Table, PatchLimitTest,
                         ::testing::Values(LimitCase{"0", 0, 0, {0, 1}}, LimitCase{"6.3", 63, 0, {0, 63}},
                                           LimitCase{"6.4", 63, 0, {0, 64}}, LimitCase{"1000", 63, 50, {39, 16}},
                                           LimitCase{"3276.7", 63, 50, {127, 255}},
                                           LimitCase{"3276.6", 63, 50, {127, 254}}, LimitCase{"-1", 63, 0, {127, 255}}, LimitCase{"-20", 63, 50, {127, 255}},
                                           LimitCase{"19", 63, 0, {0, 190}}, LimitCase{"999", 63, 49, {39, 6}}));

} // namespace
} // namespace quillon
