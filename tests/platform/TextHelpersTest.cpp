/*
 * Tests the text helpers. ParseHex32 and FormatHex32 handle 32-bit values written as
 * blank-separated byte pairs, and ReadHexField reads fixed-width data fields strictly. ReplaceAll,
 * FillPlaceholders and ReplaceMarker perform placeholder substitution, FormatInt and FormatReal
 * follow a printf-style description, and FormatRadioCode writes three-byte codes.
 */
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct Hex32Case {
    const char* text;
    uint32_t value;
};

class ParseHex32Test : public ::testing::TestWithParam<Hex32Case> {};

// Blanks are skipped and only the first eight hex digits count, so "123456789" reads as
// 0x12345678. Fewer digits fill the low end, so "1" is 1, and an empty text gives 0.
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
    // The output is upper case with one blank between the four bytes, which is the form ParseHex32
    // reads back.
    EXPECT_EQ(FormatHex32(2), "00 00 00 02");
    EXPECT_EQ(FormatHex32(0xDEADBEEF), "DE AD BE EF");
    EXPECT_EQ(ParseHex32(FormatHex32(0x01020304)), 0x01020304u);
}

struct HexFieldCase {
    const char* text;
    // Width of the field in hex digits.
    std::size_t digits;
    bool valid;
    uint32_t value;
};

class ReadHexFieldTest : public ::testing::TestWithParam<HexFieldCase> {};

// Data files may not turn a character that is no digit into 0; blanks and short fields stay allowed.
TEST_P(ReadHexFieldTest, RefusesFieldsWithoutDigitsOrWithOtherCharacters)
{
    // The sentinel shows that a refused field leaves the output value untouched.
    uint32_t value = 0xDEAD;
    EXPECT_EQ(ReadHexField(GetParam().text, GetParam().digits, value), GetParam().valid) << GetParam().text;
    EXPECT_EQ(value, GetParam().valid ? GetParam().value : 0xDEADu) << GetParam().text;
}

// Blanks anywhere are skipped, and fewer digits than the width are accepted ("1" in a two-digit
// field). A field with no digit at all, or with any other character such as G or '-', is refused.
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
    // The search resumes after each inserted value, so a value that holds the placeholder is
    // inserted only once. The fourth case shows the longer "%d%" being replaced while "%s" is left
    // alone.
    const Case cases[] = {
        {"%d of %d", "%d", "7", "7 of 7"},
        {"none here", "%d", "7", "none here"},
        {"%d%", "%d", "%d%", "%d%%"},     // the value holds the placeholder: replaced once
        {"%d%s", "%d%", "20.0", "20.0s"}, // the longer placeholder first, as the value texts use it
        {"a%sb", "%s", "", "ab"},
        {"text", "", "x", "text"},        // nothing to look for: nothing changes
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, because ReplaceAll edits the string in place.
        std::string text = c.text;
        ReplaceAll(text, c.placeholder, c.value);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.placeholder;
    }
}

TEST(FillPlaceholdersTest, ReplacesEachPlaceholderEverywherePairAfterPair)
{
    struct Case {
        std::string text;
        std::string d;
        std::string e;
        std::string expected;
    };
    // The pairs are applied in order and each replaces every occurrence. In the third case %d
    // first becomes %e, and the %e pair then turns it into x.
    const Case cases[] = {
        {"%d to %e", "10.0", "20.0", "10.0 to 20.0"},
        {"%d, %d and %e", "1", "2", "1, 1 and 2"},
        {"%d", "%e", "x", "x"}, // a later pair sees what an earlier one put in
        {"%e%d", "", "", ""},
        {"none", "1", "2", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, {{"%d", c.d}, {"%e", c.e}}), c.expected) << c.text;
}

TEST(ReplaceMarkerTest, ReplacesOnlyTheFirstMarker)
{
    struct Case {
        std::string text;
        std::string marker;
        std::string value;
        std::string expected;
    };
    // Only the first occurrence is replaced and the rest stay, so a text with repeated markers is
    // filled one call at a time, left to right.
    const Case cases[] = {
        {"%J-%M-%T", "%M", "07", "%J-07-%T"},
        {"%d of %d", "%d", "3", "3 of %d"},
        {"no marker", "%d", "3", "no marker"},
        {"%s%s", "%s", "", "%s"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceMarker(text, c.marker, c.value);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.marker;
    }
}

TEST(FormatNumberTest, FormatsAsTheDescriptionAsks)
{
    // The precision sets the minimum number of digits: %1.2d pads 7 to 07 and %2.2X gives 0A in
    // upper case, while the f forms give a fixed number of decimals.
    EXPECT_EQ(FormatInt("%1.1d", 7), "7");
    EXPECT_EQ(FormatInt("%1.2d", 7), "07");
    EXPECT_EQ(FormatInt("%4.4d", 2026), "2026");
    EXPECT_EQ(FormatInt("%2.2X", 10), "0A");
    EXPECT_EQ(FormatReal("%1.2f", 1.5), "1.50");
    EXPECT_EQ(FormatReal("%1.1f", -22.5), "-22.5");
}

struct RadioCodeCase {
    uint8_t type;
    uint8_t high;
    uint8_t low;
    const char* text;
};

class FormatRadioCodeTest : public ::testing::TestWithParam<RadioCodeCase> {};

TEST_P(FormatRadioCodeTest, WritesThreeBlankSeparatedUpperCasePairs)
{
    const RadioCodeCase& c = GetParam();
    EXPECT_EQ(FormatRadioCode(c.type, c.high, c.low), c.text);
    // The text must also parse back through ParseHex32 with type in bits 16 to 23, high in bits 8
    // to 15 and low in bits 0 to 7; for 69 0A 1B that is 0x690A1B.
    EXPECT_EQ(ParseHex32(c.text), (uint32_t{c.type} << 16) | (uint32_t{c.high} << 8) | c.low);
}

// Zero and 0xFF bytes both keep two digits, and a byte given in lower case in the source still
// prints as upper-case letters.
INSTANTIATE_TEST_SUITE_P(Codes, FormatRadioCodeTest,
                         ::testing::Values(RadioCodeCase{0x69, 0x0A, 0x1B, "69 0A 1B"},
                                           RadioCodeCase{0, 0, 0, "00 00 00"},
                                           RadioCodeCase{0xFF, 0xFF, 0xFF, "FF FF FF"},
                                           RadioCodeCase{0x41, 0xab, 0x01, "41 AB 01"}));

} // namespace
} // namespace quillon
