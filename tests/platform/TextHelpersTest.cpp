#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct Hex32Case {
    const char* text;
    uint32_t value;
};

class ParseHex32Test : public ::testing::TestWithParam<Hex32Case> {};

TEST_P(ParseHex32Test, ReadsFourBytesMostSignificantFirst)
{
    EXPECT_EQ(ParseHex32(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseHex32Test,
                         ::testing::Values(Hex32Case{"2", 2}, Hex32Case{"00000002", 2}, Hex32Case{"00 00 00 02", 2},
                                           Hex32Case{"1", 1}, Hex32Case{"00 00 01 00", 256},
                                           Hex32Case{"123456789", 0x12345678}, Hex32Case{"", 0},
                                           Hex32Case{"ff ff ff ff", 0xFFFFFFFF}, Hex32Case{"  a b", 0xAB}));

TEST(FormatHex32Test, WritesFourBlankSeparatedBytes)
{
    EXPECT_EQ(FormatHex32(2), "00 00 00 02");
    EXPECT_EQ(FormatHex32(0xDEADBEEF), "DE AD BE EF");
    EXPECT_EQ(ParseHex32(FormatHex32(0x01020304)), 0x01020304u);
}

struct HexFieldCase {
    const char* text;
    std::size_t digits;
    bool valid;
    uint32_t value;
};

class ReadHexFieldTest : public ::testing::TestWithParam<HexFieldCase> {};

// Data files may not turn a character that is no digit into 0; blanks and short fields stay allowed.
TEST_P(ReadHexFieldTest, RefusesFieldsWithoutDigitsOrWithOtherCharacters)
{
    uint32_t value = 0xDEAD;
    EXPECT_EQ(ReadHexField(GetParam().text, GetParam().digits, value), GetParam().valid) << GetParam().text;
    EXPECT_EQ(value, GetParam().valid ? GetParam().value : 0xDEADu) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Fields, ReadHexFieldTest,
                         ::testing::Values(HexFieldCase{"0276", 4, true, 0x0276}, HexFieldCase{"7d80", 4, true, 0x7D80},
                                           HexFieldCase{" 02 76 ", 4, true, 0x0276}, HexFieldCase{"1", 2, true, 1},
                                           HexFieldCase{"ZZZZ", 4, false, 0}, HexFieldCase{"02G6", 4, false, 0},
                                           HexFieldCase{"", 4, false, 0}, HexFieldCase{"   ", 2, false, 0},
                                           HexFieldCase{"0-", 2, false, 0}));

TEST(ReplaceAllTest, ReplacesEveryPlaceholderButNeverInsideAValue)
{
    struct Case {
        std::string text;
        std::string placeholder;
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {"%d of %d", "%d", "7", "7 of 7"},
        {"none here", "%d", "7", "none here"},
        {"%d%", "%d", "%d%", "%d%%"},     // the value holds the placeholder: replaced once
        {"%d%s", "%d%", "20.0", "20.0s"}, // the longer placeholder first, as the value texts use it
        {"a%sb", "%s", "", "ab"},
        {"text", "", "x", "text"},        // nothing to look for: nothing changes
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.placeholder, c.value);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.placeholder;
    }
}

} // namespace
} // namespace quillon
