/*
 * Checks the typed views SensorRecords puts over the sensor image: the threshold header, the
 * general settings, the per-group threshold blocks, the code-list entries and the twilight times,
 * along with the sending-interval helpers. Each field case reads a value from the sample, writes a
 * new value, and compares the whole image with a snapshot changed only at the listed addresses, so
 * a write that touches any other byte fails. The refused cases use out-of-range groups, entries,
 * values or short spans and must leave the image unchanged. A manager without an image gives views
 * that do not exist.
 */
#include "SensorRecords.h"

#include "SensorOverviewFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>

// The views over the shipped sample sensor. Its threshold block of group g holds 10 * (g + 1) + i
// in byte i; the general settings hold 19 96 and then six zero bytes; the threshold header starts
// 1F 00; the code list holds 69 0A 1B, 41 1A 01, 43 1A 02 and 45 1A 03, then erased entries.
namespace quillon {
namespace {

using test::Bytes;
using Changes = std::map<uint32_t, uint8_t>; // address -> the byte it holds after the write

// Image addresses: the general settings start at 0x32 and the threshold header at 0x100.
constexpr uint32_t kGeneral = 0x0032;
constexpr uint32_t kHeader = 0x0100;

// The blocks follow the header at 22 bytes per group. For example, byte 13 of group 2 is at 0x106
// + 44 + 13 = 0x13F.
constexpr uint32_t BlockByte(int group, uint32_t byte)
{
    return 0x0106 + 22 * static_cast<uint32_t>(group) + byte;
}

// One field case: read returns the field's value, sampleValue is what the sample should give,
// write stores a new value and reports success, and after lists every byte the write may change.
struct FieldCase {
    const char* name;
    // Values are returned as int so that bool, byte and 16-bit fields share one comparison.
    std::function<int(CSpeicherManager&)> read;
    int sampleValue;
    std::function<bool(CSpeicherManager&)> write;
    Changes after;
};

const FieldCase kFields[] = {
    {"HeaderActive", [](CSpeicherManager& m) { return int{ThresholdHeaderOf(m).Active()}; }, 1,
     [](CSpeicherManager& m) { return ThresholdHeaderOf(m).SetActive(false); }, {{kHeader, 0x00}}},
    {"SetCountAndActiveStoresOne", [](CSpeicherManager& m) { return ThresholdHeaderOf(m).SetCount(); }, 0,
     [](CSpeicherManager& m) { return ThresholdHeaderOf(m).SetActive(true); }, {{kHeader, 0x01}}},
    {"Sensitivity", [](CSpeicherManager& m) { return int{GeneralSettingsOf(m).Expert(ExpertValue::Sensitivity)}; },
     0x19, [](CSpeicherManager& m) { return GeneralSettingsOf(m).SetExpert(ExpertValue::Sensitivity, 7); },
     {{kGeneral, 7}}},
    {"WindFactor", [](CSpeicherManager& m) { return int{GeneralSettingsOf(m).Expert(ExpertValue::WindFactor)}; },
     0x96, [](CSpeicherManager& m) { return GeneralSettingsOf(m).SetExpert(ExpertValue::WindFactor, 200); },
     {{kGeneral + 1, 200}}},
    {"MorningFactorsShareAByte",
     [](CSpeicherManager& m) { return GeneralSettingsOf(m).TwilightFactor(TwilightTime::Morning, 1); }, 0,
     [](CSpeicherManager& m) {
         // Morning factors of groups 0 and 1 share byte kGeneral + 2, with group 0 in the low
         // nibble and group 1 in the high one. The final 6 replaces only the low 5, which gives
         // 0xA6. && stops at the first failed write.
         SensorGeneralSettings general = GeneralSettingsOf(m);
         return general.SetTwilightFactor(TwilightTime::Morning, 0, 5) &&
                general.SetTwilightFactor(TwilightTime::Morning, 1, 0xA) &&
                general.SetTwilightFactor(TwilightTime::Morning, 0, 6);
     },
     {{kGeneral + 2, 0xA6}}},
    {"EveningFactorOfGroupThree",
     [](CSpeicherManager& m) { return GeneralSettingsOf(m).TwilightFactor(TwilightTime::Evening, 3); }, 0,
     [](CSpeicherManager& m) { return GeneralSettingsOf(m).SetTwilightFactor(TwilightTime::Evening, 3, 9); },
     {{kGeneral + 6, 0x90}}},
    {"MorningFactorOfGroupFour",
     [](CSpeicherManager& m) { return GeneralSettingsOf(m).TwilightFactor(TwilightTime::Morning, 4); }, 0,
     [](CSpeicherManager& m) { return GeneralSettingsOf(m).SetTwilightFactor(TwilightTime::Morning, 4, 15); },
     {{kGeneral + 4, 0x0F}}},
    {"SunOff", [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 0).IsOn(ThresholdSwitch::Sun)}; }, 1,
     [](CSpeicherManager& m) { return ThresholdBlockOf(m, 0).SetOn(ThresholdSwitch::Sun, false); },
     {{BlockByte(0, 0), 0}}},
    {"RainOnStoresOne", [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 3).IsOn(ThresholdSwitch::Rain)}; },
     1, [](CSpeicherManager& m) { return ThresholdBlockOf(m, 3).SetOn(ThresholdSwitch::Rain, true); },
     {{BlockByte(3, 4), 1}}},
    {"Brightness", [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 1).Get(ThresholdSetting::Brightness)}; },
     0x1B, [](CSpeicherManager& m) { return ThresholdBlockOf(m, 1).Set(ThresholdSetting::Brightness, 99); },
     {{BlockByte(1, 7), 99}}},
    {"SecondDelay",
     [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 2).Get(ThresholdSetting::SecondDelay)}; }, 0x2B,
     [](CSpeicherManager& m) { return ThresholdBlockOf(m, 2).Set(ThresholdSetting::SecondDelay, 29); },
     {{BlockByte(2, 13), 29}}},
    {"Temperature",
     [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 4).Get(ThresholdSetting::Temperature)}; }, 0x46,
     [](CSpeicherManager& m) { return ThresholdBlockOf(m, 4).Set(ThresholdSetting::Temperature, 3); },
     {{BlockByte(4, 20), 3}}},
    {"EveningDays",
     [](CSpeicherManager& m) {
         // The sample's group 0 byte 17 holds 10 + 17 = 0x1B.
         return int{ThresholdBlockOf(m, 0).Get(SensorThresholdBlock::TwilightDays(TwilightTime::Evening))};
     },
     0x1B,
     [](CSpeicherManager& m) {
         return ThresholdBlockOf(m, 0).Set(SensorThresholdBlock::TwilightDays(TwilightTime::Evening), 0x41);
     },
     {{BlockByte(0, 17), 0x41}}},
    {"MorningBrightness",
     [](CSpeicherManager& m) {
         // The sample's group 1 byte 14 holds 20 + 14 = 0x22.
         return int{ThresholdBlockOf(m, 1).Get(SensorThresholdBlock::TwilightBrightness(TwilightTime::Morning))};
     },
     0x22,
     [](CSpeicherManager& m) {
         return ThresholdBlockOf(m, 1).Set(SensorThresholdBlock::TwilightBrightness(TwilightTime::Morning), 0);
     },
     {{BlockByte(1, 14), 0}}},
    // Byte 2 of group 1 is 0x16: the evening bit is set, the morning bit clear.
    {"MorningTwilightOnKeepsTheOtherBits",
     [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 1).TwilightOn(TwilightTime::Morning)}; }, 0,
     [](CSpeicherManager& m) { return ThresholdBlockOf(m, 1).SetTwilightOn(TwilightTime::Morning, true); },
     {{BlockByte(1, 2), 0x17}}},
    {"EveningTwilightOff",
     [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 1).TwilightOn(TwilightTime::Evening)}; }, 1,
     [](CSpeicherManager& m) { return ThresholdBlockOf(m, 1).SetTwilightOn(TwilightTime::Evening, false); },
     {{BlockByte(1, 2), 0x06}}},
    {"BothTwilightsOnClearTheOtherBits",
     [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 4).TwilightOn(TwilightTime::Evening)}; }, 1,
     [](CSpeicherManager& m) { return ThresholdBlockOf(m, 4).SetTwilightBothOn(true); },
     {{BlockByte(4, 2), 0x11}}},
    {"BothTwilightsOff",
     [](CSpeicherManager& m) { return int{ThresholdBlockOf(m, 0).TwilightOn(TwilightTime::Morning)}; }, 0,
     [](CSpeicherManager& m) { return ThresholdBlockOf(m, 0).SetTwilightBothOn(false); },
     {{BlockByte(0, 2), 0x00}}},
    {"WindTenthsLowByteFirst", [](CSpeicherManager& m) { return ThresholdBlockOf(m, 2).WindTenths(); }, 0x3130,
     [](CSpeicherManager& m) { return ThresholdBlockOf(m, 2).SetWindTenths(320); },
     {{BlockByte(2, 18), 0x40}, {BlockByte(2, 19), 0x01}}},
};

class SensorRecordsTest : public test::SensorOverviewFixture {
protected:
    // A copy of the whole image, compared byte for byte.
    [[nodiscard]] Bytes Image() { return test::Snapshot(manager_.sensorImage()); }
};

class SensorFieldTest : public SensorRecordsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(SensorFieldTest, ReadsTheSampleAndWritesOnlyItsBytes)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(c.read(manager_), c.sampleValue);
    Bytes expected = Image();
    // The snapshot must cover the whole image so that an address can index it directly.
    ASSERT_EQ(expected.size(), CSpeicherUWS::kSize);
    // Only the listed addresses are changed in the expected copy. Any other byte the write touches
    // makes the comparison fail.
    for (const auto& [address, byte] : c.after)
        expected[address] = byte;
    EXPECT_TRUE(c.write(manager_));
    EXPECT_EQ(Image(), expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, SensorFieldTest, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

// One code-list entry: its 24-bit code, its address text and which names it should carry.
struct EntryCase {
    int entry;
    uint32_t code;
    const char* address;
    bool namesReceiver;
    bool namesRadioDevice;
};

class SensorCodeEntryTest : public SensorRecordsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SensorCodeEntryTest, ReadsTheSampleCodeList)
{
    const EntryCase& c = GetParam();
    // Code is the entry's 24-bit value. TypeCode is its top byte, and DeviceKey shifts it into the
    // 32-bit form that FindCodeListEntry compares.
    const SensorCodeEntry entry = CodeEntryOf(manager_, c.entry);
    ASSERT_TRUE(entry.Exists());
    EXPECT_EQ(entry.Code(), c.code);
    EXPECT_EQ(entry.TypeCode(), c.code >> 16);
    EXPECT_EQ(entry.DeviceKey(), c.code << 8);
    EXPECT_EQ(entry.AddressText(), c.address);
    EXPECT_EQ(entry.NamesReceiver(), c.namesReceiver);
    EXPECT_EQ(entry.NamesRadioDevice(), c.namesRadioDevice);
}

INSTANTIATE_TEST_SUITE_P(Entries, SensorCodeEntryTest,
                         ::testing::Values(EntryCase{0, 0x690A1B, "69 0A 1B", true, true},
                                           EntryCase{1, 0x411A01, "41 1A 01", true, true},
                                           EntryCase{3, 0x451A03, "45 1A 03", true, true},
                                           EntryCase{4, 0xFFFFFF, "FF FF FF", false, false}));

TEST_F(SensorRecordsTest, AnUnusedEntryNamesNothingAndATypeOutsideRadioDevicesNamesNoDevice)
{
    const std::array<uint8_t, 4> unused{0, 0, 0, 0};
    // The code list starts at 0x1200 with 4 bytes per entry. Entry 5 becomes all zero, entry 6
    // gets type 0x3F and entry 7 gets type 0x80.
    ASSERT_EQ(manager_.StoreSensorData(0x1200 + 4 * 5, 4, unused.data()), kOk);
    const std::array<uint8_t, 4> lowType{0x3F, 0x01, 0x02, 0};
    ASSERT_EQ(manager_.StoreSensorData(0x1200 + 4 * 6, 4, lowType.data()), kOk);
    const std::array<uint8_t, 4> highType{0x80, 0x01, 0x02, 0};
    ASSERT_EQ(manager_.StoreSensorData(0x1200 + 4 * 7, 4, highType.data()), kOk);

    // A zero entry names nothing. Types 0x3F and 0x80 name a receiver but not a radio device,
    // while the sample's types 0x41 to 0x69 name both.
    EXPECT_FALSE(CodeEntryOf(manager_, 5).NamesReceiver());
    EXPECT_FALSE(CodeEntryOf(manager_, 5).NamesRadioDevice());
    for (const int entry : {6, 7}) {
        EXPECT_TRUE(CodeEntryOf(manager_, entry).NamesReceiver()) << entry;
        EXPECT_FALSE(CodeEntryOf(manager_, entry).NamesRadioDevice()) << entry;
    }
}

// One twilight-table place: a group, a weekday row and the morning or evening time.
struct TwilightCase {
    int group;
    int row;
    TwilightTime time;
    TimeOfDay expected; // with byte i of the table holding i
};

class SensorTwilightTimesTest : public SensorRecordsTest, public ::testing::WithParamInterface<TwilightCase> {};

// The sample's table is empty; here every byte holds its own offset, so each time names its place.
TEST_P(SensorTwilightTimesTest, ReadsTheMinuteAndThenTheHourOfItsPlace)
{
    // Each byte holds its own offset, so a result shows which bytes were read: group 1, row 3,
    // evening reads minute 86 and hour 87.
    std::array<uint8_t, kTwilightTableSize> numbered{};
    for (std::size_t i = 0; i < numbered.size(); ++i)
        numbered[i] = static_cast<uint8_t>(i);
    // The twilight table starts at 0x0400 in sensor memory.
    ASSERT_EQ(manager_.StoreSensorData(0x0400, kTwilightTableSize, numbered.data()), kOk);
    const TwilightCase& c = GetParam();
    const SensorTwilightTimes table = TwilightTimesOf(manager_);
    ASSERT_TRUE(table.Exists());
    EXPECT_EQ(table.Time(c.group, c.row, c.time), c.expected);
}

// The places fit a layout of seven 20-byte day slots with Sunday (row 6) first, then Monday (row
// 0). Each slot holds five groups of 4 bytes: morning minute, hour, evening minute, hour. For
// example, group 4, row 5, evening is 6 * 20 + 16 + 2 = 138. Places out of range read {0, 0}.
INSTANTIATE_TEST_SUITE_P(
    Places, SensorTwilightTimesTest,
    ::testing::Values(TwilightCase{0, 6, TwilightTime::Morning, {1, 0}},      // Sunday leads the table
                      TwilightCase{0, 6, TwilightTime::Evening, {3, 2}},
                      TwilightCase{2, 0, TwilightTime::Morning, {29, 28}},    // Monday of group 2
                      TwilightCase{1, 3, TwilightTime::Evening, {87, 86}},
                      TwilightCase{4, 5, TwilightTime::Evening, {139, 138}},  // the table's last bytes
                      TwilightCase{5, 0, TwilightTime::Morning, {0, 0}},      // no group 5
                      TwilightCase{-1, 0, TwilightTime::Morning, {0, 0}},
                      TwilightCase{0, 7, TwilightTime::Evening, {0, 0}},      // no row 7
                      TwilightCase{0, -1, TwilightTime::Evening, {0, 0}}));

// Access the records do not have: nothing is read and nothing stored.
struct RefusedCase {
    // Names the instance.
    const char* name;
    std::function<bool(CSpeicherManager&)> attempt; // true when the view refused and read 0
};

const RefusedCase kRefused[] = {
    {"GroupBelowRange",
     [](CSpeicherManager& m) {
         // Groups run from 0 to 4, so -1 and 5 give views that do not exist. Their getters read 0
         // and their setters return false.
         SensorThresholdBlock block = ThresholdBlockOf(m, -1);
         return !block.Exists() && block.Get(ThresholdSetting::Brightness) == 0 &&
                !block.Set(ThresholdSetting::Brightness, 1) && !block.SetOn(ThresholdSwitch::Sun, true);
     }},
    {"GroupAboveRange",
     [](CSpeicherManager& m) {
         SensorThresholdBlock block = ThresholdBlockOf(m, 5);
         return !block.Exists() && block.WindTenths() == 0 && !block.SetWindTenths(100) &&
                !block.SetTwilightBothOn(true);
     }},
    {"EntryAboveRange",
     [](CSpeicherManager& m) {
         // Entries run from 0 to 44, so 45 and -1 do not exist.
         const SensorCodeEntry entry = CodeEntryOf(m, 45);
         return !entry.Exists() && entry.Code() == 0 && !entry.NamesReceiver();
     }},
    {"EntryBelowRange", [](CSpeicherManager& m) { return !CodeEntryOf(m, -1).Exists(); }},
    {"FactorOfGroupAboveRange",
     [](CSpeicherManager& m) {
         SensorGeneralSettings general = GeneralSettingsOf(m);
         // Factor groups run from 0 to 4 for either time.
         return general.TwilightFactor(TwilightTime::Morning, 5) == 0 &&
                !general.SetTwilightFactor(TwilightTime::Morning, 5, 1) &&
                !general.SetTwilightFactor(TwilightTime::Evening, -1, 1);
     }},
    {"FactorAboveANibble",
     [](CSpeicherManager& m) {
         SensorGeneralSettings general = GeneralSettingsOf(m);
         // A factor must fit a nibble, 0 to 15.
         return !general.SetTwilightFactor(TwilightTime::Morning, 0, 16) &&
                !general.SetTwilightFactor(TwilightTime::Morning, 0, -1);
     }},
    {"WindTenthsOutsideTwoBytes",
     [](CSpeicherManager& m) {
         SensorThresholdBlock block = ThresholdBlockOf(m, 0);
         // Wind tenths must fit two bytes, 0 to 0xFFFF.
         return block.Exists() && !block.SetWindTenths(0x10000) && !block.SetWindTenths(-1);
     }},
    {"BytesOfTheWrongLength",
     [](CSpeicherManager& m) {
         uint8_t* bytes = nullptr;
         // Without a block the case reports failure instead of building a span over a null
         // pointer.
         if (Failed(m.GetSensorThreshold(&bytes, 0)))
             return false;
         // A span one byte short of kSize gives a view that does not exist, and a set on it stores
         // nothing.
         SensorThresholdBlock block(std::span<uint8_t>(bytes, SensorThresholdBlock::kSize - 1));
         return !block.Exists() && !block.SetOn(ThresholdSwitch::Sun, false);
     }},
};

class SensorRefusedTest : public SensorRecordsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SensorRefusedTest, LeavesTheImageAlone)
{
    const Bytes before = Image();
    // The attempt must report a refusal, and the image must still match the snapshot.
    EXPECT_TRUE(GetParam().attempt(manager_));
    EXPECT_EQ(Image(), before);
}

INSTANTIATE_TEST_SUITE_P(Refused, SensorRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SensorRecordsWithoutImage, EveryViewIsEmpty)
{
    // A manager that never loaded an image.
    CSpeicherManager manager;
    EXPECT_FALSE(ThresholdHeaderOf(manager).Exists());
    // Writing through a view that does not exist returns false.
    EXPECT_FALSE(ThresholdHeaderOf(manager).SetActive(true));
    EXPECT_FALSE(GeneralSettingsOf(manager).Exists());
    EXPECT_FALSE(TwilightTimesOf(manager).Exists());
    EXPECT_FALSE(ThresholdBlockOf(manager, 0).Exists());
    EXPECT_FALSE(CodeEntryOf(manager, 0).Exists());
}

// A typed interval and the byte StoredSendingInterval should make of it.
struct IntervalCase {
    int typed;
    uint8_t stored;
};

class SendingIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SendingIntervalTest, TypedWholeNumberIsClampedAndStaysOn)
{
    const IntervalCase& c = GetParam();
    // Values above 100 are capped at 100, and values of 0 or below become 5. Every stored value
    // reads as switched on.
    EXPECT_EQ(StoredSendingInterval(c.typed), c.stored);
    EXPECT_TRUE(SendingIntervalOn(c.stored));
    // Switching off keeps the interval value readable and clears only the on state.
    EXPECT_EQ(SendingIntervalValue(SendingIntervalSwitchedOff(c.stored)), c.stored);
    EXPECT_FALSE(SendingIntervalOn(SendingIntervalSwitchedOff(c.stored)));
}

INSTANTIATE_TEST_SUITE_P(Typed, SendingIntervalTest,
                         ::testing::Values(IntervalCase{-3, 5}, IntervalCase{0, 5}, IntervalCase{1, 1},
                                           IntervalCase{100, 100}, IntervalCase{101, 100},
                                           IntervalCase{100000, 100}));

} // namespace
} // namespace quillon
