/*
 * Tests LoadDeviceCatalogue on small texts written through ReadCatalogue and on the shipped file.
 * In the format these cases use, [ANZ] and its value give the number of records, [TYP], [NAME],
 * [FLAG] and [TYP_KANAL] fill the current record, and selectors such as [MAIN_POS] choose the
 * function that later attribute keys fill. [NEXT] moves on to the next record. Values go on the
 * lines after their key. Faults are collected by a RecordingFaults that lives for the scope of its
 * test.
 */
#include "CatalogueTestSupport.h"
#include "DeviceCatalogueFile.h"
#include "Paths.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quillon::test {
namespace {

const FunctionRecord& Function(const DeviceCatalogue& catalogue, std::size_t record, int function)
{
    // at() throws on a bad record or function index, so a wrong index fails the test instead of
    // reading past the vectors.
    return catalogue.records.at(record).functions.at(static_cast<std::size_t>(function));
}

// How a key line reads: compared as a whole line, without regard to case, after the comment is cut.
struct KeyLineCase {
    const char* name;
    std::string countKey;
    // 2 when the key line is taken as the count, 0 when it is not.
    std::size_t records; // records the file then holds
};

void PrintTo(const KeyLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyLineTest : public ::testing::TestWithParam<KeyLineCase> {};

TEST_P(KeyLineTest, DecidesWhetherTheCountIsRead)
{
    // The count is 2 but only one [TYP] follows, so only records[0] is checked.
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({GetParam().countKey, "2", "[TYP]", "41"}));
    ASSERT_EQ(catalogue.records.size(), GetParam().records);
    if (GetParam().records > 0) {
        EXPECT_EQ(catalogue.records[0].typeCode, 0x41);
    }
}

// Case does not matter and a comment right after the bracket is cut, but a blank before or after
// the key, even one before the comment, keeps the line from being the count, leaving no records.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyLineTest,
    ::testing::Values(KeyLineCase{"Exact", "[ANZ]", 2}, KeyLineCase{"LowerCase", "[anz]", 2},
                      KeyLineCase{"CommentDirectlyAfter", "[ANZ]// count", 2},
                      KeyLineCase{"TrailingBlank", "[ANZ] ", 0}, KeyLineCase{"BlankBeforeComment", "[ANZ] // count", 0},
                      KeyLineCase{"LeadingBlank", " [ANZ]", 0}),
    [](const ::testing::TestParamInfo<KeyLineCase>& info) { return std::string(info.param.name); });

// A 32-bit value: blanks removed, the first 8 digits, padded on the left; a byte: the first two.
struct HexValueCase {
    const char* name;
    std::string text;
    uint32_t expected;
};

void PrintTo(const HexValueCase& c, std::ostream* out)
{
    *out << c.name;
}

class HexValueTest : public ::testing::TestWithParam<HexValueCase> {};

TEST_P(HexValueTest, ReadsAsTheNameTextNumber)
{
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({"[ANZ]", "1", "[NAME]", GetParam().text}));
    ASSERT_EQ(catalogue.records.size(), 1u);
    EXPECT_EQ(catalogue.records[0].nameText, GetParam().expected);
}

// Traced: "00 00 01 2C" loses its blanks and reads "0000012C" = 300; "12C" is padded on the left
// to the same value; "123456789" keeps its first 8 digits, 0x12345678; "2C  " loses the trailing
// blanks and reads 0x2C.
INSTANTIATE_TEST_SUITE_P(
    Values, HexValueTest,
    ::testing::Values(HexValueCase{"FourBytes", "00 00 01 2C", 300}, HexValueCase{"ShortText", "12C", 300},
                      HexValueCase{"EightDigits", "0000012C", 300}, HexValueCase{"NineDigits", "123456789", 0x12345678},
                      HexValueCase{"TrailingBlanks", "2C  ", 0x2C}),
    [](const ::testing::TestParamInfo<HexValueCase>& info) { return std::string(info.param.name); });

TEST(DeviceCatalogueFileTest, ReadsARecordWithItsFunctions)
{
    // Here the four bytes of [SB_EB_SHIFT] give first byte 3, last byte 4 and shift 2. [FI_OF]
    // gives mask 0xFF and offset 5, and [MI_MA] gives minimum 0x0A = 10 and maximum 0x64 = 100.
    // [DIV] is a decimal. The value lines of [TEXT] and [MSG_BUT] are kept as written.
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({
        "// two types", "[ANZ]", "2",
        "[TYP]", "4",              // one digit: 0x04
        "[TYP_KANAL]", "03",
        "[NAME]", "00 00 00 02", "[FLAG]", "00 01 C0 7F",
        "[MAIN_POS]", "[SB_EB_SHIFT]", "03 04 00 02", "[FI_OF]", "00 FF 00 05", "[MI_MA]", "00 0A 00 64",
        "[DIV]", "2.5", "[TEXT]", "00 00 00 01", "2", "00 00 00 03", "[MSG_BUT]", "01 01", "01 02 32",
        "[NEXT]",
        "[TYP]", "45",
    }));
    ASSERT_EQ(catalogue.records.size(), 2u);
    const DeviceTypeRecord& first = catalogue.records[0];
    EXPECT_EQ(first.typeCode, 0x04);
    EXPECT_EQ(first.channelMask, 0x03);
    EXPECT_EQ(first.nameText, 2u);
    EXPECT_EQ(first.flags, 0x0001C07Fu);
    const FunctionRecord& main = first.functions[fn::kMainPos];
    EXPECT_EQ(main.firstByte, 3);
    EXPECT_EQ(main.lastByte, 4);
    EXPECT_EQ(main.shift, 2u);
    EXPECT_EQ(main.mask, 0xFFu);
    EXPECT_EQ(main.offset, 5u);
    EXPECT_EQ(main.minimum, 10);
    EXPECT_EQ(main.maximum, 100);
    EXPECT_FLOAT_EQ(main.divisor, 2.5f);
    EXPECT_EQ(main.texts, (std::vector<std::string>{"00 00 00 01", "2", "00 00 00 03"}));
    EXPECT_EQ(main.commands, (std::vector<std::string>{"01 01", "01 02 32"}));
    EXPECT_EQ(catalogue.records[1].typeCode, 0x45);
    EXPECT_EQ(catalogue.records[1].channelMask, 0xFF); // the default: every channel
}

// The current function survives [NEXT]: attributes before a record's first selector belong to it.
TEST(DeviceCatalogueFileTest, AttributesBeforeASelectorGoToTheFunctionSelectedLast)
{
    // [VER] is selected in record 0 and stays selected after [NEXT], so record 1's [MI_MA] 9 and
    // its text line go to kVer too, while kAutoZeit keeps maximum 0.
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({
        "[ANZ]", "2", "[VER]", "[MI_MA]", "00 00 00 01", "[NEXT]",
        "[MI_MA]", "00 00 00 09", "[TEXT]", "00 00 00 04",
    }));
    ASSERT_EQ(catalogue.records.size(), 2u);
    EXPECT_EQ(Function(catalogue, 0, fn::kVer).maximum, 1);
    EXPECT_EQ(Function(catalogue, 1, fn::kVer).maximum, 9);
    EXPECT_EQ(Function(catalogue, 1, fn::kVer).texts.size(), 1u);
    EXPECT_EQ(Function(catalogue, 1, fn::kAutoZeit).maximum, 0);
}

TEST(DeviceCatalogueFileTest, TheChannelMaskKeyResetsTheMaskBeforeItsValue)
{
    // The second key has no valid value: the mask stays as its key line left it.
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({"[ANZ]", "1", "[TYP_KANAL]", "01", "[TYP_KANAL]", "zz"}));
    ASSERT_EQ(catalogue.records.size(), 1u);
    // The first key line sets 0xFF before "01" is read; the second sets 0xFF again and "zz" leaves
    // it so.
    EXPECT_EQ(catalogue.records[0].channelMask, 0xFF);
}

TEST(DeviceCatalogueFileTest, ASecondCountDiscardsTheRecordsReadSoFar)
{
    // The second [ANZ] 1 drops both records read so far; the [NAME] 5 after it fills a new record
    // whose type code is 0.
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({
        "[ANZ]", "2", "[TYP]", "41", "[NEXT]", "[TYP]", "43",
        "[ANZ]", "1", "[NAME]", "5",
    }));
    ASSERT_EQ(catalogue.records.size(), 1u);
    EXPECT_EQ(catalogue.records[0].typeCode, 0); // a fresh record
    EXPECT_EQ(catalogue.records[0].nameText, 5u);
}

TEST(DeviceCatalogueFileTest, ValuesOutsideTheRecordsAreIgnoredAndToldOnce)
{
    RecordingFaults faults;
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({
        "[TYP]", "99", "[NAME]", "1",                                      // before any count
        "[ANZ]", "1", "[TYP]", "41", "[NEXT]", "[TYP]", "43", "[NAME]", "2", // beyond the count
    }));
    ASSERT_EQ(catalogue.records.size(), 1u);
    EXPECT_EQ(catalogue.records[0].typeCode, 0x41);
    EXPECT_EQ(catalogue.records[0].nameText, 0u);
    ASSERT_EQ(faults.faults.size(), 2u);
    EXPECT_EQ(faults.faults[0].line, 2);
    EXPECT_NE(faults.faults[0].text.find("ohne Datensatz"), std::string::npos);
    EXPECT_EQ(faults.faults[1].line, 11);
    EXPECT_NE(faults.faults[1].text.find("nach dem letzten Datensatz"), std::string::npos);
}

// Malformed values are skipped: the field keeps what it had, and the data check hears of it.
struct BadValueCase {
    const char* name;
    std::vector<std::string> lines; // after "[ANZ]", "1", "[MAIN_POS]"
    const char* fault;
    int line; // of the fault, from 1
};

void PrintTo(const BadValueCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadValueTest : public ::testing::TestWithParam<BadValueCase> {};

// Every field checked is still at its default: type 0, flags 0, first byte 0 and divisor 1.0.
TEST_P(BadValueTest, KeepsTheDefaultAndIsTold)
{
    RecordingFaults faults;
    std::vector<std::string> lines{"[ANZ]", "1", "[MAIN_POS]"};
    lines.insert(lines.end(), GetParam().lines.begin(), GetParam().lines.end());
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf(lines));
    ASSERT_EQ(catalogue.records.size(), 1u);
    const DeviceTypeRecord& record = catalogue.records[0];
    const FunctionRecord& main = record.functions[fn::kMainPos];
    EXPECT_EQ(record.typeCode, 0);
    EXPECT_EQ(record.flags, 0u);
    EXPECT_EQ(main.firstByte, 0);
    EXPECT_FLOAT_EQ(main.divisor, 1.0f);
    ASSERT_EQ(faults.faults.size(), 1u);
    EXPECT_NE(faults.faults[0].text.find(GetParam().fault), std::string::npos) << faults.faults[0].text;
    EXPECT_EQ(faults.faults[0].line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(BadValueCase{"LetterInType", {"[TYP]", "4G"}, "Hexzahl", 5},
                      BadValueCase{"LetterInFlags", {"[FLAG]", "0000C0O0"}, "Hexzahl", 5},
                      BadValueCase{"BlanksOnly", {"[SB_EB_SHIFT]", "   "}, "Hexzahl", 5},
                      BadValueCase{"DecimalComma", {"[DIV]", "0,5"}, "Teiler", 5},
                      BadValueCase{"NoNumber", {"[DIV]", "ten"}, "Teiler", 5},
                      BadValueCase{"ValueAfterSelector", {"[TEXT]", "1", "[JAL]", "1"}, "ohne Schl", 7},
                      // The values of an unknown key are told with the key.
                      BadValueCase{"UnknownKey", {"[HAUPT_POS]", "1"}, "Unbekannter", 4},
                      BadValueCase{"KeyWithABlank", {"[MAIN_POS] ", "1"}, "Leerzeichen", 4},
                      BadValueCase{"BracketInAValue", {"[TEXT]", "1]", "2"}, "Klammer", 5}),
    [](const ::testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

TEST(DeviceCatalogueFileTest, ADivisorIsScannedAsADecimalPrefix)
{
    // " +10.0 s" reads as 10: the leading blank and the sign are taken, and reading stops before "
    // s".
    const DeviceCatalogue catalogue = ReadCatalogue(CrLf({"[ANZ]", "1", "[TRP_CNT]", "[DIV]", " +10.0 s"}));
    ASSERT_EQ(catalogue.records.size(), 1u);
    EXPECT_FLOAT_EQ(Function(catalogue, 0, fn::kTrpCnt).divisor, 10.0f);
}

TEST(DeviceCatalogueFileTest, AnUnreasonableCountCreatesNothing)
{
    // A count of 0, a negative count, text that is no number and 100000000 all create no records,
    // so the [TYP] value lands nowhere.
    for (const char* count : {"0", "-3", "none", "100000000"}) {
        const DeviceCatalogue catalogue = ReadCatalogue(CrLf({"[ANZ]", count, "[TYP]", "41"}));
        EXPECT_TRUE(catalogue.Empty()) << count;
    }
}

TEST(DeviceCatalogueFileTest, AFileThatCannotBeOpenedLeavesTheCatalogueAsItWas)
{
    DeviceCatalogue catalogue = ReadCatalogue(CrLf({"[ANZ]", "1", "[TYP]", "41"}));
    ScratchFolder folder;
    // The load fails, and the record read earlier is still there, so a file that cannot be opened
    // does not clear the catalogue.
    EXPECT_EQ(LoadDeviceCatalogue(JoinPath(folder.ProgramPath(), "missing.cfg"), catalogue), kFailed);
    ASSERT_EQ(catalogue.records.size(), 1u);
    EXPECT_EQ(catalogue.records[0].typeCode, 0x41);
}

TEST(DeviceCatalogueFileTest, TheShippedFileReadsWithoutAFault)
{
    RecordingFaults faults;
    DeviceCatalogue catalogue;
    // Each fault noted while reading becomes a failure of its own, with its line and text.
    ASSERT_EQ(LoadDeviceCatalogue(ShippedCataloguePath(), catalogue), kOk);
    EXPECT_FALSE(catalogue.Empty());
    for (const RecordingFaults::Fault& fault : faults.faults)
        ADD_FAILURE() << "line " << fault.line << ": " << fault.text;
}

} // namespace
} // namespace quillon::test
