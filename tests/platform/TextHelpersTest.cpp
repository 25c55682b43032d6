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

} // namespace
} // namespace quillon
