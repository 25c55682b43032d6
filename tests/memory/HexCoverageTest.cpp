/*
 * Tests FirstUncovered, which takes a HexImageData with a covered flag per address and a list of
 * needed spans, and returns the first run of needed but uncovered addresses, or nothing. It also
 * tests SpanText, which prints a span as a single address or as first..last.
 */
#include "HexCoverage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

struct GapCase {
    const char* name;
    std::vector<AddressSpan> covered;
    std::vector<AddressSpan> needed;
    std::optional<AddressSpan> gap;
};

class FirstUncoveredTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(FirstUncoveredTest, NamesTheFirstRunOfMissingAddresses)
{
    HexImageData file;
    // Marks every address of each covered span, so the file looks as if records had written them.
    for (const AddressSpan& span : GetParam().covered)
        for (uint32_t a = span.start; a < span.start + span.count; ++a)
            file.covered[a] = true;
    EXPECT_EQ(FirstUncovered(file, GetParam().needed), GetParam().gap);
}

// OneByteRecord covers only 0x10 of 0x10..0x13, so the gap is 0x11 with 3 bytes. SpansInTheirOrder
// checks needed spans in list order, so 0x30..0x3F is reported though 0..0x0F is also missing.
INSTANTIATE_TEST_SUITE_P(
    Files, FirstUncoveredTest,
    ::testing::Values(GapCase{"EmptyFile", {}, {kWholeImage}, kWholeImage},
                      GapCase{"WholeFile", {kWholeImage}, {kWholeImage}, std::nullopt},
                      GapCase{"OneByteRecord", {{0x10, 1}}, {{0x10, 4}}, AddressSpan{0x11, 3}},
                      GapCase{"HoleInTheMiddle", {{0, 0x100}, {0x200, 0xFE00}}, {kWholeImage}, AddressSpan{0x100, 0x100}},
                      GapCase{"GapOutsideTheNeededSpans", {{0, 0x40}, {0x1000, 0x20}}, {{0, 0x10}, {0x1000, 0x20}},
                              std::nullopt},
                      GapCase{"SpansInTheirOrder", {{0x20, 0x10}}, {{0x20, 0x20}, {0, 0x10}}, AddressSpan{0x30, 0x10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanTextTest, ShowsOneAddressOrARange)
{
    EXPECT_EQ(SpanText({0x0040, 1}), "0x0040");
    // The last address is start + count - 1, so 0x40 + 0xFFC0 - 1 = 0xFFFF.
    EXPECT_EQ(SpanText({0x0040, 0xFFC0}), "0x0040..0xFFFF");
}

} // namespace
} // namespace quillon
