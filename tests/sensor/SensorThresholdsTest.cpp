/*
 * Checks, case by case, how StoreShifted turns a number shown on the threshold page into a stored
 * value bounded by a first and last limit, and the from and to bounds that DirectionRange and
 * HeightRange give for the sun. SCOPED_TRACE tags each row with its shown value or name, so a
 * failing row can be told apart from the rest of the loop.
 */
#include "SensorThresholds.h"

#include <gtest/gtest.h>

// How typed numbers become threshold bytes, and the sun's ranges the threshold page shows.
namespace quillon {
namespace {

// One row: the number as shown, the limit pair it is stored against, and the value StoreShifted
// must return for it.
struct ShiftCase {
    int shown;
    int first;
    int last;
    int stored;
};

TEST(SensorThresholdsTest, TypedNumbersAreClampedWholeNotCutToTheirLowByte)
{
    // Shown values 250 and 300 both store 99, so a number past the top limit is clamped as a whole
    // int, not wrapped through its low byte first. Below the bottom limit, -10 stores 0.
    for (const ShiftCase& c : {ShiftCase{0, kBrightnessFirst, kBrightnessLast, 0},
                               ShiftCase{1, kBrightnessFirst, kBrightnessLast, 0},
                               ShiftCase{250, kBrightnessFirst, kBrightnessLast, 99},
                               ShiftCase{300, kBrightnessFirst, kBrightnessLast, 99},  // not 43
                               ShiftCase{-10, kTemperatureFirst, kTemperatureLast, 0},
                               ShiftCase{30, kTemperatureFirst, kTemperatureLast, 31},
                               ShiftCase{20, kDelayFirst, kDelayLast, 19}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(StoreShifted(c.shown, c.first, c.last), c.stored);
    }
}

struct RangeCase {
    const char* name;
    AngleRange range;
    double from;
    double to;
};

TEST(SensorThresholdsTest, SunRangesWrapRoundNorthAndStayWithinTheSky)
{
    // A range whose from is larger than its to, such as 292.5 to 22.5, wraps through north at 0.
    // Height is capped at 90.
    for (const RangeCase& c : {RangeCase{"Direction15Width2", DirectionRange(15, 2), 292.5, 22.5},
                               RangeCase{"Direction0Width1", DirectionRange(0, 1), 337.5, 22.5},
                               RangeCase{"Direction8Width4", DirectionRange(8, 4), 90.0, 270.0},
                               RangeCase{"FineHeightClampedAt90", HeightRange(6, 2, 3), 52.0, 90.0},
                               RangeCase{"CoarseHeight", HeightRange(1, 1, 1), 14.5, 30.5}}) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.range.from, c.from);
        EXPECT_DOUBLE_EQ(c.range.to, c.to);
    }
}

} // namespace
} // namespace quillon
