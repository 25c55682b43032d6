/*
 * Parameterized gtest suites fix how the catalogue answers in memory, with no catalogue file read.
 * They cover which record FindDeviceType and FindDeviceTypeOrDefault return for a type code and
 * channel mask, and how ReadFunctionValue assembles, masks, offsets and clamps payload bytes. They
 * also cover how FunctionValueText picks and fills a text, and how GetFunctionCommand turns a hex
 * entry into command bytes. Each suite builds its records with the Record and Reading helpers.
 * Each case struct carries a name that both PrintTo and the test-name lambda use, so a failing
 * case is reported under that name.
 */
#include "CatalogueTestSupport.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace quillon::test {
namespace {

using Payload = std::array<uint8_t, kLastPayloadByte + 1>;

// Sets only the type code, channel mask and name text number; flags, functions and every other
// field keep whatever a default DeviceTypeRecord holds, and each test sets the rest itself.
DeviceTypeRecord Record(uint8_t typeCode, uint8_t channelMask, uint32_t nameText = 0)
{
    DeviceTypeRecord record;
    record.typeCode = typeCode;
    record.channelMask = channelMask;
    record.nameText = nameText;
    return record;
}

// ---- Finding the record ----------------------------------------------------------------------

struct FindCase {
    // Becomes the gtest case name through the instantiation's name lambda, so it must be unique in
    // its suite and made of letters, digits and underscores only.
    const char* name;
    std::vector<DeviceTypeRecord> records;
    uint8_t typeCode;
    uint8_t channelMask;
    int found;        // index of the record FindDeviceType gives, -1 for none
    int foundDefault; // the same for FindDeviceTypeOrDefault
};

// gtest finds this overload by argument-dependent lookup and prints just the name, so a failure
// does not dump the whole record vector.
void PrintTo(const FindCase& c, std::ostream* out)
{
    *out << c.name;
}

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, GivesTheFirstMatchingRecord)
{
    DeviceCatalogue catalogue;
    // The records are copied into the catalogue before indexOf takes their address, so the
    // pointers the finders return can be compared against catalogue.records.data().
    catalogue.records = GetParam().records;
    // Turns a returned pointer into its position by pointer subtraction, which only means
    // something when the finder hands back a pointer into catalogue.records itself; nullptr
    // becomes -1 to match a case's "none".
    const auto indexOf = [&](const DeviceTypeRecord* record) {
        return record == nullptr ? -1 : static_cast<int>(record - catalogue.records.data());
    };
    EXPECT_EQ(indexOf(catalogue.FindDeviceType(GetParam().typeCode, GetParam().channelMask)), GetParam().found);
    EXPECT_EQ(indexOf(catalogue.FindDeviceTypeOrDefault(GetParam().typeCode, GetParam().channelMask)),
              GetParam().foundDefault);
}

// Two records of type 0x4D on masks 0x01 and 0x02, then a type-0 record with mask 0xFF that serves
// as the catch-all for FindDeviceTypeOrDefault.
const std::vector<DeviceTypeRecord> kTwoChannels{Record(0x4D, 0x01), Record(0x4D, 0x02), Record(0x00, 0xFF)};

// The cases agree with this rule: a record matches when its type equals the asked type and its
// mask shares a bit with the asked mask, mask 0 taking any record of the type, and the first match
// in vector order wins; the default lookup then takes the first type-0 record whose mask is not 0,
// so mask 0x04 on kTwoChannels gives index 2, and a catalogue whose only type-0 record has mask
// 0x00 gives none.
INSTANTIATE_TEST_SUITE_P(
    Lookups, FindTest,
    ::testing::Values(
        FindCase{"FirstChannel", kTwoChannels, 0x4D, 0x01, 0, 0},
        FindCase{"SecondChannel", kTwoChannels, 0x4D, 0x02, 1, 1},
        FindCase{"AnyChannelTakesTheFirst", kTwoChannels, 0x4D, 0x00, 0, 0},
        // Channel byte 3 used as a mask shares a bit with both; the first wins.
        FindCase{"MaskOfTwoBits", kTwoChannels, 0x4D, 0x03, 0, 0},
        FindCase{"NoRecordForTheChannel", kTwoChannels, 0x4D, 0x04, -1, 2},
        FindCase{"UnknownTypeFallsToTheCatchAll", kTwoChannels, 0x99, 0x01, -1, 2},
        FindCase{"CatchAllWithoutMaskIsNone", {Record(0x41, 0xFF), Record(0x00, 0x00)}, 0x99, 0x01, -1, -1},
        FindCase{"CatchAllAfterAMasklessOne", {Record(0x00, 0x00), Record(0x00, 0x10)}, 0x99, 0x01, -1, 1},
        // Type 0 is itself looked up first: a mask-0 record of type 0 answers for mask 0.
        FindCase{"TypeZeroAsked", {Record(0x00, 0x00), Record(0x00, 0xFF)}, 0x00, 0x00, 0, 0},
        FindCase{"EmptyCatalogue", {}, 0x41, 0x01, -1, -1}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// ---- Reading a value --------------------------------------------------------------------------

struct ValueCase {
    const char* name;
    // The record's flag word; each function is read only when its enable bit is set, and the cases
    // show which bit belongs to which function.
    uint32_t flags;
    int function;
    FunctionRecord f;
    // Copied in whole per case; bytes past the range a reading names are never looked at.
    Payload payload;
    // nullopt where ReadFunctionValue must refuse: flag bit clear, byte past the payload, or
    // minimum equal to maximum.
    std::optional<int32_t> expected;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << c.name;
}

// Builds a FunctionRecord from the byte range, shift, mask, offset and the clamping bounds; texts,
// divisor and commands keep their defaults.
FunctionRecord Reading(uint8_t first, uint8_t last, uint32_t shift, uint32_t mask, uint32_t offset, int32_t minimum,
                       int32_t maximum)
{
    FunctionRecord f;
    f.firstByte = first;
    f.lastByte = last;
    f.shift = shift;
    f.mask = mask;
    f.offset = offset;
    f.minimum = minimum;
    f.maximum = maximum;
    return f;
}

// The enable bit that the cases for function 15 set; the FormatFunctionValue test uses it with
// fn::kMainPos.
constexpr uint32_t kMainPosBit = 1u << 16;
// Every byte differs from the others, so each case's result shows exactly which bytes were taken.
constexpr Payload kBytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44, 0x55};

class ValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, AssemblesMasksOffsetsAndClamps)
{
    // Mask 0xFF and type 0x41: only flags and the one function record under test vary from case to
    // case.
    DeviceTypeRecord record = Record(0x41, 0xFF);
    record.flags = GetParam().flags;
    record.functions[static_cast<std::size_t>(GetParam().function)] = GetParam().f;
    EXPECT_EQ(ReadFunctionValue(record, GetParam().function, GetParam().payload), GetParam().expected);
}

// Worked numbers: two bytes 0x12 0x34 join big-endian to 0x1234; with shift 4 each byte keeps only
// its top four bits, so 0x1 and 0x3 join to 0x13; MaskThenOffset takes 0x34 & 0x0F = 0x4 plus 10 =
// 14; byte 4 (0x9A = 154) clamps to 100; 0x12 & 0x0F = 2 clamps up to 5; thirteen bytes keep
// 0x22334455, which the mask cuts to 0x4455; with both bits 15 and 14 set, function 14 reads 0x12
// as decimal 12, and 0x9A clamped to 0x37 reads as 37.
INSTANTIATE_TEST_SUITE_P(
    Readings, ValueTest,
    ::testing::Values(
        ValueCase{"FirstByteAlone", kMainPosBit, 15, Reading(0, 0, 0, 0xFFFF, 0, 0, 0xFFFF), kBytes, 0x12},
        ValueCase{"TwoBytesBigEndian", kMainPosBit, 15, Reading(0, 1, 0, 0xFFFF, 0, 0, 0xFFFF), kBytes, 0x1234},
        ValueCase{"LastPayloadByte", kMainPosBit, 15, Reading(12, 12, 0, 0xFF, 0, 0, 0xFF), kBytes, 0x55},
        // Shift 4 over 0x12 0x34: each byte loses its low four bits, none carries into the next.
        ValueCase{"ShiftDropsLowBitsOfEveryByte", kMainPosBit, 15, Reading(0, 1, 4, 0xFFFF, 0, 0, 0xFFFF), kBytes,
                  (0x1 << 4) | 0x3},
        ValueCase{"ShiftAndMaskPickABit", kMainPosBit, 15, Reading(2, 2, 4, 0x1, 0, 0, 1), kBytes, 1},
        ValueCase{"ShiftOfAWholeByte", kMainPosBit, 15, Reading(0, 1, 8, 0xFFFF, 0, 0, 0xFFFF), kBytes, 0},
        ValueCase{"LastBeforeFirstIsZero", kMainPosBit, 15, Reading(3, 2, 0, 0xFFFF, 7, 0, 100), kBytes, 7},
        ValueCase{"MaskThenOffset", kMainPosBit, 15, Reading(1, 1, 0, 0x0F, 10, 0, 100), kBytes, 0x4 + 10},
        ValueCase{"ClampedToTheMaximum", kMainPosBit, 15, Reading(4, 4, 0, 0xFF, 0, 0, 100), kBytes, 100},
        ValueCase{"ClampedToTheMinimum", kMainPosBit, 15, Reading(0, 0, 0, 0x0F, 0, 5, 100), kBytes, 5},
        ValueCase{"MinimumEqualsMaximum", kMainPosBit, 15, Reading(0, 0, 0, 0xFF, 0, 7, 7), kBytes, std::nullopt},
        ValueCase{"ByteBeyondThePayload", kMainPosBit, 15, Reading(13, 13, 0, 0xFF, 0, 0, 0xFF), kBytes, std::nullopt},
        ValueCase{"FlagBitClear", 1u << 15, 15, Reading(0, 0, 0, 0xFF, 0, 0, 0xFF), kBytes, std::nullopt},
        // Thirteen bytes do not fit 32 bits: only the last four stay.
        ValueCase{"MoreBytesThanTheValueHolds", kMainPosBit, 15, Reading(0, 12, 0, 0xFFFF, 0, 0, 0xFFFF), kBytes,
                  0x4455},
        ValueCase{"VersionByBit15Alone", 0x8000, 14, Reading(0, 0, 0, 0xFF, 0, 0, 0xFF), kBytes, 0x12},
        ValueCase{"VersionByBit14Alone", 0x4000, 14, Reading(0, 0, 0, 0xFF, 0, 0, 0xFF), kBytes, 0x12},
        ValueCase{"VersionAsDecimalNibbles", 0xC000, 14, Reading(0, 0, 0, 0xFF, 0, 0, 0xFF), kBytes, 12},
        ValueCase{"NibblesAfterClamping", 0xC000, 14, Reading(4, 4, 0, 0xFF, 0, 0, 0x37), kBytes, 37},
        ValueCase{"VentilationBitSharedByNineAndTen", 1u << 10, 9, Reading(0, 0, 0, 0xFF, 0, 0, 1), kBytes, 1},
        ValueCase{"RunTimeOnBit8", 1u << 8, 7, Reading(6, 6, 0, 0xFF, 0, 0, 0xFF), kBytes, 0xDE},
        ValueCase{"ResetOnBit31", 1u << 31, 30, Reading(7, 7, 0, 0xFF, 0, 0, 0xFF), kBytes, 0xF0}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// Bit 7 alone must enable no function at any index from 0 to kFunctionCount - 1; streaming f names
// the index that fails.
TEST(FunctionFlagsTest, Bit7EnablesNothing)
{
    for (int f = 0; f < kFunctionCount; ++f)
        EXPECT_FALSE(FunctionEnabled(0x80, f)) << f;
}

// ---- Value texts ------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    uint8_t typeCode;
    int function;
    // Each entry is one text number; how many there are decides how the range is split.
    std::vector<std::string> texts; // text numbers of the function
    int32_t minimum;
    int32_t maximum;
    // 1.0 means no division; any other divisor fills %f with the value divided by it.
    float divisor;
    int32_t value;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, PicksTheTextAndFillsItIn)
{
    // Built once for every case. The cases read text number n as entry n of the second list: 0 to
    // 2 are "Zu", "Halb" and "Offen", 3 is "%d %", 4 is "%f s", 5 is "%d%", 6 is "%d/%d" and 7 is
    // "%f %d".
    static const ScreenDescription kTexts =
        CommonTexts({}, {"Zu", "Halb", "Offen", "%d %", "%f s", "%d%", "%d/%d", "%f %d"});
    DeviceTypeRecord record = Record(GetParam().typeCode, 0xFF);
    // A reference into the record, so the assignments that follow change the function the call
    // reads.
    FunctionRecord& f = record.functions[static_cast<std::size_t>(GetParam().function)];
    f.texts = GetParam().texts;
    f.minimum = GetParam().minimum;
    f.maximum = GetParam().maximum;
    f.divisor = GetParam().divisor;
    EXPECT_EQ(FunctionValueText(record, GetParam().function, GetParam().value, kTexts), GetParam().expected);
}

// Text numbers 0, 1 and 2 written as four hex bytes; the cases that use "3" to "7" show that a
// single number is read as well.
const std::vector<std::string> kThree{"00 00 00 00", "00 00 00 01", "00 00 00 02"};

// The split agrees with index = (value - minimum) * (count - 1) / (maximum - minimum), truncated:
// 49 gives 98/100 = 0, 50 gives 1, 99 gives 1.98 = 1, 100 gives 2, and 11 in 10..12 gives 1.
// Minimum equal to maximum, no texts, or a number with no text give "". With divisor 10, 1805
// gives 180.5 and 1/3 rounds to 0.3. For type 0x73 under "%d%", 123 gives 123 / 2 - 40 = 21.5.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextTest,
    ::testing::Values(
        // Three texts over 0..100: 0..49, 50..99 and 100.
        TextCase{"RangeStart", 0x41, 15, kThree, 0, 100, 1.0f, 0, "Zu"},
        TextCase{"LastOfTheFirstText", 0x41, 15, kThree, 0, 100, 1.0f, 49, "Zu"},
        TextCase{"FirstOfTheSecondText", 0x41, 15, kThree, 0, 100, 1.0f, 50, "Halb"},
        TextCase{"LastOfTheSecondText", 0x41, 15, kThree, 0, 100, 1.0f, 99, "Halb"},
        TextCase{"RangeEnd", 0x41, 15, kThree, 0, 100, 1.0f, 100, "Offen"},
        TextCase{"OneTextEachValue", 0x41, 15, kThree, 10, 12, 1.0f, 11, "Halb"},
        TextCase{"NoTexts", 0x41, 15, {}, 0, 100, 1.0f, 50, ""},
        TextCase{"SingleValueRange", 0x41, 15, kThree, 5, 5, 1.0f, 5, ""},
        TextCase{"TextNumberWithoutText", 0x41, 15, {"00 00 00 63"}, 0, 100, 1.0f, 5, ""},
        TextCase{"Value", 0x41, 15, {"3"}, 0, 100, 1.0f, 40, "40 %"},
        TextCase{"EveryPlaceholder", 0x41, 15, {"6"}, 0, 100, 1.0f, 7, "7/7"},
        TextCase{"Divided", 0x43, 26, {"4"}, 0, 0x7FFF, 10.0f, 1805, "180.5 s"},
        TextCase{"DividedRoundsToOneDecimal", 0x43, 26, {"4"}, 0, 0x7FFF, 3.0f, 1, "0.3 s"},
        // With a divisor only %f is filled in.
        TextCase{"DividedLeavesTheValuePlaceholder", 0x43, 26, {"7"}, 0, 100, 2.0f, 5, "2.5 %d"},
        // Type 0x73, main position: half degrees from -40; the degree sign is one Latin-1 byte.
        TextCase{"Temperature", 0x73, 15, {"5"}, 0, 255, 1.0f, 123, "21.5\xB0" "C"},
        TextCase{"TemperatureBelowZero", 0x73, 15, {"5"}, 0, 255, 1.0f, 0, "-40.0\xB0" "C"},
        TextCase{"OtherTypeShowsThePercentage", 0x41, 15, {"5"}, 0, 255, 1.0f, 123, "123%"},
        TextCase{"OtherFunctionOfTheThermostat", 0x73, 14, {"5"}, 0, 255, 1.0f, 23, "23%"},
        TextCase{"TemperatureLeavesAPlainValue", 0x73, 15, {"6"}, 0, 255, 1.0f, 80, "%d/%d"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// FormatFunctionValue takes a channel number and looks up by its mask bit. Channel 1 reaches the
// 0x01 record and reads byte 3 (11), and channel 2 reaches the 0x02 record and reads byte 4 (22).
// Channels 0 and 9 fall to the first record, and channel 3 finds no record.
TEST(FormatFunctionValueTest, TurnsTheChannelIntoItsMaskBit)
{
    // "%d" as text number 0, so the result is the plain value that was read.
    const ScreenDescription texts = CommonTexts({}, {"%d"});
    DeviceCatalogue catalogue;
    for (uint8_t mask : {0x01, 0x02}) {
        DeviceTypeRecord record = Record(0x4D, mask);
        record.flags = kMainPosBit;
        record.functions[fn::kMainPos] = Reading(mask == 0x01 ? 3 : 4, mask == 0x01 ? 3 : 4, 0, 0xFF, 0, 0, 0xFF);
        record.functions[fn::kMainPos].texts = {"0"};
        catalogue.records.push_back(record);
    }
    // Only bytes 3 and 4 are read by these two records; the leading bytes are there to fill the
    // payload's start.
    const Payload payload{0x02, 0x0F, 0x60, 11, 22};
    EXPECT_EQ(catalogue.FormatFunctionValue(0x4D, 1, fn::kMainPos, payload, texts), "11");
    EXPECT_EQ(catalogue.FormatFunctionValue(0x4D, 2, fn::kMainPos, payload, texts), "22");
    EXPECT_EQ(catalogue.FormatFunctionValue(0x4D, 0, fn::kMainPos, payload, texts), "11"); // any channel
    EXPECT_EQ(catalogue.FormatFunctionValue(0x4D, 9, fn::kMainPos, payload, texts), "11"); // no channel bit
    EXPECT_EQ(catalogue.FormatFunctionValue(0x4D, 3, fn::kMainPos, payload, texts), "");   // no record
    EXPECT_EQ(catalogue.FormatFunctionValue(0x41, 1, fn::kMainPos, payload, texts), "");
    // Function 31 is outside the functions a record holds, so there is no text.
    EXPECT_EQ(catalogue.FormatFunctionValue(0x4D, 1, 31, payload, texts), "");
    // A payload shorter than 13 bytes reads as zeros beyond its end.
    EXPECT_EQ(catalogue.FormatFunctionValue(0x4D, 2, fn::kMainPos, std::span(payload).first(3), texts), "0");
}

// ---- Command telegrams ------------------------------------------------------------------------

struct CommandCase {
    const char* name;
    std::vector<std::string> commands; // of [MAIN_POS] of type 0x41 on channel 1
    int channel;
    int function;
    int index;
    // kOk or kFailed, as GetFunctionCommand returns it.
    int status;
    CommandBytes expected; // the buffer starts as all 0xEE
};

void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, CopiesTheEntryIntoTheBuffer)
{
    DeviceCatalogue catalogue;
    DeviceTypeRecord record = Record(0x41, 0x01);
    record.functions[fn::kMainPos].commands = GetParam().commands;
    catalogue.records.push_back(record);
    CommandBytes command;
    // Filling with 0xEE shows which bytes the call writes: every byte still 0xEE was left alone,
    // and each failing case expects the whole buffer unchanged.
    command.fill(0xEE);
    EXPECT_EQ(catalogue.GetFunctionCommand(0x41, GetParam().channel, GetParam().function, GetParam().index, command),
              GetParam().status);
    EXPECT_EQ(command, GetParam().expected);
}

constexpr uint8_t E = 0xEE;
// The buffer after a failing call; twelve bytes, the same count that CutAtTwelveBytes keeps.
constexpr CommandBytes kUntouched{E, E, E, E, E, E, E, E, E, E, E, E};

// Blanks are skipped anywhere and the digits are read in pairs. A trailing half pair is dropped,
// and bytes past the twelfth are cut. An entry with no whole pair fails, and so does one with a
// non-hex digit, and neither writes a byte. Channel 0 takes any record of the type, and channel 2
// finds none. A negative or too-large index, function 31, and a function with an empty command
// list all fail.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTest,
    ::testing::Values(
        CommandCase{"Packed", {"0102"}, 1, 15, 0, kOk, {0x01, 0x02, E, E, E, E, E, E, E, E, E, E}},
        CommandCase{"Spaced", {"01 02", "01 04 32"}, 1, 15, 1, kOk, {0x01, 0x04, 0x32, E, E, E, E, E, E, E, E, E}},
        // Seven characters allow three bytes, but only two pairs are there.
        CommandCase{"ShortOfItsLength", {"01 02  "}, 1, 15, 0, kOk, {0x01, 0x02, E, E, E, E, E, E, E, E, E, E}},
        // Blanks may stand anywhere, also inside a pair.
        CommandCase{"BlanksInsidePairs", {"0 1 0 2 03"}, 1, 15, 0, kOk,
                    {0x01, 0x02, 0x03, E, E, E, E, E, E, E, E, E}},
        // The entry's blanks count for nothing: only its pairs of digits become bytes.
        CommandCase{"FewPairsManyBlanks", {"0 1            "}, 1, 15, 0, kOk, {0x01, E, E, E, E, E, E, E, E, E, E, E}},
        CommandCase{"HalfAPairIsNoByte", {"01 02 0"}, 1, 15, 0, kOk, {0x01, 0x02, E, E, E, E, E, E, E, E, E, E}},
        CommandCase{"OneDigitOnly", {"  7  "}, 1, 15, 0, kFailed, kUntouched},
        CommandCase{"TwelvePairsAndTrailingBlanks", {"00 01 02 03 04 05 06 07 08 09 0A 0B          "}, 1, 15, 0, kOk,
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        CommandCase{"CutAtTwelveBytes", {"00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D"}, 1, 15, 0, kOk,
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        CommandCase{"AnyChannel", {"0102"}, 0, 15, 0, kOk, {0x01, 0x02, E, E, E, E, E, E, E, E, E, E}},
        CommandCase{"OtherChannel", {"0102"}, 2, 15, 0, kFailed, kUntouched},
        CommandCase{"FunctionBeyond30", {"0102"}, 1, 31, 0, kFailed, kUntouched},
        CommandCase{"IndexBeyondTheList", {"0102"}, 1, 15, 1, kFailed, kUntouched},
        CommandCase{"NegativeIndex", {"0102"}, 1, 15, -1, kFailed, kUntouched},
        CommandCase{"FunctionWithoutCommands", {"0102"}, 1, 16, 0, kFailed, kUntouched},
        CommandCase{"BlanksOnly", {"   "}, 1, 15, 0, kFailed, kUntouched},
        CommandCase{"NotHexadecimal", {"01 0X"}, 1, 15, 0, kFailed, kUntouched}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon::test
