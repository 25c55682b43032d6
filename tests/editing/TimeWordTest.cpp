/*
 * Checks the 16-bit time word and the two-byte time coding. The word keeps minutes since midnight
 * in its low twelve bits and an option in its top four. The byte coding puts the hour above the
 * minute. Both must format as hours, a colon and two minute digits, and parse back from that text.
 */
#include "TimeWord.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

struct ComposeCase {
    int hour;
    int minute;
    // Only its low four bits reach the word.
    uint8_t option;
    uint16_t word;
};

class ComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTest, PacksMinutesAndOption)
{
    const ComposeCase& c = GetParam();
    EXPECT_EQ(MakeTimeWord(c.hour, c.minute, c.option), c.word);
    EXPECT_EQ(ComposeTime(TimeCoding::Word, {c.hour, c.minute}, c.option), c.word);
    EXPECT_EQ(OptionOf(c.word), c.option & 0x0F);
}

// Example: 6:30 is 390 minutes, which is 0x186, and option 14 fills the top nibble with 0xE,
// giving 0xE186.
INSTANTIATE_TEST_SUITE_P(Words, ComposeTest,
                         ::testing::Values(ComposeCase{6, 30, 14, 0xE186}, ComposeCase{0, 0, 0, 0x0000},
                                           ComposeCase{23, 59, 15, 0xF59F}, ComposeCase{24, 0, 1, 0x15A0},
                                           ComposeCase{7, 0, 0x1E, 0xE1A4},  // only four option bits
                                           ComposeCase{68, 16, 3, 0x3000})); // 4096 minutes wrap to 0

struct FormatCase {
    TimeCoding coding;
    uint16_t value;
    const char* text;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, ShowsHoursAndTwoDigitMinutes)
{
    EXPECT_EQ(FormatTime(GetParam().coding, GetParam().value), GetParam().text);
}

// 0x0FFF is 4095 minutes, shown as 68:15. With the byte coding, 0x0712 is hour 7 and minute 0x12,
// which is 18.
INSTANTIATE_TEST_SUITE_P(Values, FormatTest,
                         ::testing::Values(FormatCase{TimeCoding::Word, 0xE186, "6:30"},
                                           FormatCase{TimeCoding::Word, 0x0000, "0:00"},
                                           FormatCase{TimeCoding::Word, 0xF59F, "23:59"},
                                           FormatCase{TimeCoding::Word, 0x15A0, "24:00"},
                                           FormatCase{TimeCoding::Word, 0x0FFF, "68:15"},
                                           FormatCase{TimeCoding::HourMinuteBytes, 0x0712, "7:18"},
                                           FormatCase{TimeCoding::HourMinuteBytes, 0x1705, "23:05"}));

// Every minute value a word can hold comes back from its text, with any option.
TEST(TimeWordTest, EveryWordSurvivesFormatAndParse)
{
    // The counter is 32-bit because a 16-bit one would wrap past 0xFFFF and never end the loop.
    // The step of 7 still reaches every option nibble.
    for (uint32_t word = 0; word <= 0xFFFF; word += 7) {
        const uint16_t w = static_cast<uint16_t>(word);
        const std::optional<TimeOfDay> parsed = ParseTime(FormatTime(TimeCoding::Word, w));
        ASSERT_TRUE(parsed.has_value()) << word;
        // The text drops the option, so it is taken back from the word itself before comparing.
        EXPECT_EQ(ComposeTime(TimeCoding::Word, *parsed, OptionOf(w)), w) << word;
    }
}

TEST(TimeWordTest, SensorBytesSurviveFormatAndParse)
{
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            const uint16_t value = ComposeTime(TimeCoding::HourMinuteBytes, {hour, minute}, 0);
            EXPECT_EQ(value, (hour << 8) | minute);
            EXPECT_EQ(ParseTime(FormatTime(TimeCoding::HourMinuteBytes, value)), (TimeOfDay{hour, minute}));
        }
    }
}

class ParseRejectsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseRejectsTest, RejectsWhatFormatNeverWrites)
{
    EXPECT_FALSE(ParseTime(GetParam()).has_value());
}

// Each text breaks the one shape FormatTime writes: a one-digit minute, minute 60, a surrounding
// space, a sign, a stray character or no colon.
INSTANTIATE_TEST_SUITE_P(Texts, ParseRejectsTest,
                         ::testing::Values("", ":", "6:3", "6:300", ":30", "6-30", "6:60", " 6:30", "6:30 ",
                                           "1234:00", "6:3x", "+6:30", "630"));

} // namespace
} // namespace quillon
