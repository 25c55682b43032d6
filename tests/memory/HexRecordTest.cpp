/*
 * Tests the single-record hex parser and its helpers. ParseHexLine takes the text after a line's
 * colon and fills a HexRecord's address, type, count, data and checksum. CleanHexLine produces
 * that text from a raw file line, and IsHexEndRecord judges a parsed record. The parse table
 * covers accepted records, zero padding of short data records and refusals. A separate test shows
 * that a refused over-long record writes nothing past the record.
 */
#include "HexRecord.h"

#include "ImageTestSupport.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>

namespace quillon {
namespace {

using test::Bytes;
using test::RecordLine;

// The text ParseHexLine gets: the line after its colon.
std::string Cleaned(const std::string& line)
{
    // Drops the leading colon that RecordLine puts first.
    return line.substr(1);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Changes the last digit to '0', or to '1' if it was '0', so the checksum always differs from the
// right one.
std::string WithChecksumOff(std::string text)
{
    char& last = text.back();
    last = last == '0' ? '1' : '0';
    return text;
}

// Bytes 0xA0, 0xA1 and so on wrap after 96 entries, so the 200-byte sequence also holds 0x00 to
// 0x67.
Bytes Sequence(std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t k = 0; k < count; ++k)
        bytes[k] = static_cast<uint8_t>(0xA0 + k);
    return bytes;
}

struct ParseCase {
    const char* name;
    std::string text;
    bool ok;
    // The fields after ok are checked only for accepted cases.
    uint16_t address = 0;
    uint8_t type = 0;
    uint8_t count = 0;
    Bytes data{}; // expected data bytes up to count
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name << " \"" << c.text << "\"";
}

std::vector<ParseCase> Cases()
{
    // Sixteen bytes at 0x1230, built by RecordLine so the checksum fits.
    const std::string sixteen = Cleaned(RecordLine(0x1230, 0, Sequence(16)));
    // In KnownLine the checksum 0x89 is the two's complement of 0x77, the low byte of 0x10 + 0xFF
    // + 0xF0 + 0x00 + (0 + ... + 15) = 0x277. Type 0 records with fewer than four data bytes come
    // back as count 4, padded with zeros, while the type 4 record keeps count 2. Counts above 200
    // are refused even with a correct checksum.
    return {
        {"SegmentRecordAsWritten", "020000020000FC", true, 0x0000, 2, 2, {0x00, 0x00}},
        {"EndRecord", "00000001FF", true, 0x0000, 1, 0, {}},
        {"SixteenBytes", sixteen, true, 0x1230, 0, 16, Sequence(16)},
        {"KnownLine", "10FFF000000102030405060708090A0B0C0D0E0F89", true, 0xFFF0, 0, 16,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"LowerCase", Lower(sixteen), true, 0x1230, 0, 16, Sequence(16)},
        {"TwoDataBytesPaddedToFour", Cleaned(RecordLine(0x0040, 0, {0xAB, 0xCD})), true, 0x0040, 0, 4,
         {0xAB, 0xCD, 0x00, 0x00}},
        {"NoDataBytesPaddedToFour", Cleaned(RecordLine(0x0040, 0, {})), true, 0x0040, 0, 4, {0, 0, 0, 0}},
        {"TwoBytesOfOtherTypeNotPadded", "020000040000FA", true, 0x0000, 4, 2, {0, 0}},
        {"TwoHundredBytes", Cleaned(RecordLine(0x0100, 0, Sequence(200))), true, 0x0100, 0, 200, Sequence(200)},
        {"Empty", "", false},
        {"ShorterThanFive", "0000", false},
        {"HeaderOnly", "00000001", false},
        {"OneDigitMissing", sixteen.substr(0, sixteen.size() - 1), false},
        {"OneDigitTooMany", sixteen + "0", false},
        {"CountSaysMoreThanGiven", "10123000A0A1", false},
        {"WrongChecksum", WithChecksumOff(sixteen), false},
        {"WrongDataDigit", "02004000AGCDE5", false},
        {"TrailingCarriageReturn", sixteen + "\r", false},
        {"MoreThanTwoHundredBytes", Cleaned(RecordLine(0x0000, 0, Sequence(201))), false},
        {"MaximumCount", Cleaned(RecordLine(0x0000, 0, Sequence(255))), false},
    };
}

class ParseHexLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseHexLineTest, ParsesOrRefuses)
{
    const ParseCase& c = GetParam();
    HexRecord record;
    record.data.fill(0x55); // a failed or short parse must not leave old bytes behind
    const int status = ParseHexLine(c.text, record);
    // For a refused line only the status is checked.
    ASSERT_EQ(Succeeded(status), c.ok);
    if (!c.ok)
        return;
    EXPECT_EQ(record.address, c.address);
    EXPECT_EQ(record.type, c.type);
    EXPECT_EQ(record.count, c.count);
    EXPECT_EQ(Bytes(record.data.begin(), record.data.begin() + record.count), c.data);
    // The parser clears the data bytes past count, overwriting the 0x55 filled in above.
    EXPECT_TRUE(std::all_of(record.data.begin() + record.count, record.data.end(), [](uint8_t b) { return b == 0; }));
    // The checksum field holds the line's last two hex digits as read, for example 0xFF for
    // 00000001FF.
    EXPECT_EQ(record.checksum, std::stoi(c.text.substr(c.text.size() - 2), nullptr, 16));
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseHexLineTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// A record beside other memory: an over-long record must not reach past the record's data.
TEST(ParseHexLineBoundsTest, OverLongRecordLeavesTheBytesAfterTheRecordAlone)
{
    // The array right after the record catches any write beyond the record's data; the empty
    // braces zero the record.
    struct Guarded {
        HexRecord record;
        std::array<uint8_t, 64> after;
    } guarded{};
    guarded.after.fill(0xEE);
    // 255 data bytes of 0x11, beyond the 200-byte limit.
    const std::string text = Cleaned(RecordLine(0x0000, 0, Bytes(255, 0x11)));
    EXPECT_EQ(ParseHexLine(text, guarded.record), kFailed);
    EXPECT_TRUE(std::all_of(guarded.after.begin(), guarded.after.end(), [](uint8_t b) { return b == 0xEE; }));
    // A refused record is left with count 0.
    EXPECT_EQ(guarded.record.count, 0);
}

struct CleanLineCase {
    const char* line;
    const char* cleaned;
};

class CleanHexLineTest : public ::testing::TestWithParam<CleanLineCase> {};

TEST_P(CleanHexLineTest, KeepsTheTextAfterTheFirstColonWithoutItsComment)
{
    // The cases show leading blanks and everything up to the first colon dropped, a // comment
    // removed while the blank before it stays, a line without a colon returned as it is, and only
    // the first of two colons removed.
    EXPECT_EQ(CleanHexLine(GetParam().line), GetParam().cleaned) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, CleanHexLineTest,
                         ::testing::Values(CleanLineCase{":00000001FF", "00000001FF"},
                                           CleanLineCase{"  :0400000012345678E8", "0400000012345678E8"},
                                           CleanLineCase{":00000001FF // end", "00000001FF "},
                                           CleanLineCase{"// :00000001FF", ""},
                                           CleanLineCase{"00000001FF", "00000001FF"},
                                           CleanLineCase{"::01", ":01"}, CleanLineCase{"", ""}));

struct EndCase {
    const char* line;
    bool end;
};

class HexEndRecordTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(HexEndRecordTest, OnlyTheZeroEndRecordEnds)
{
    HexRecord record;
    // Each line goes through CleanHexLine first, as a file line would.
    ASSERT_EQ(ParseHexLine(CleanHexLine(GetParam().line), record), kOk) << GetParam().line;
    // Only a record with count 0, address 0 and type 1 ends; the other three lines each differ in
    // address, count or type, with valid checksums.
    EXPECT_EQ(IsHexEndRecord(record), GetParam().end) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Records, HexEndRecordTest,
                         ::testing::Values(EndCase{":00000001FF", true}, EndCase{":00010001FE", false},
                                           EndCase{":0100000100FE", false}, EndCase{":0400000012345678E8", false}));

} // namespace
} // namespace quillon
