/*
 * Checks the revision-14 image class alone: raw access at the edges of the 0x10000-byte image, the
 * hex rules of the item setters, index bounds of every indexed operation, table addresses, typed
 * records, limited settings, text lookups, the refused old slots, flag conversion on storing group
 * records, and the CreateSpeicher factory. Most tests derive from Image14Test, which makes a fresh
 * revision-14 image and gives raw Poke, Peek and Snapshot access through test::ImageAccess.
 * Parameter tables describe the cases, and the captured message sink lets tests require that no
 * box appeared.
 */
#include "CSpeicher.h"
#include "ImageTestSupport.h"
#include "RecordingMessageSink.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The operations of the program's own revision 14.
namespace quillon {
namespace {

using test::Bytes;

class Image14Test : public ::testing::Test, public test::ImageAccess {
protected:
    void SetUp() override { CreateImage(14); }

    void PokeText(uint32_t address, const std::string& text) { Poke(address, Bytes(text.begin(), text.end())); }
};

TEST_F(Image14Test, StartsZeroFilledAndClearZeroesAgain)
{
    // A new image is all zeros, and Clear returns it to that state after writes at both ends.
    EXPECT_EQ(Snapshot(), Bytes(CSpeicher::kSize, 0));
    Poke(0, Bytes{1, 2, 3});
    Poke(0xFFFF, Bytes{9});
    image_->Clear();
    EXPECT_EQ(Snapshot(), Bytes(CSpeicher::kSize, 0));
}

// Write copies the part of the range that fits and fails only when the start lies outside; Read
// and GetPointer accept only ranges that end within the image.
struct RangeCase {
    uint32_t address;
    uint32_t length;
    bool writes;
    uint32_t copied; // bytes Write puts into the image
    bool reads;      // Read and GetPointer accept the range
};

class RangeTest : public Image14Test, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeTest, WriteCutsAtTheEndWhileReadAndPointerRefuse)
{
    const RangeCase c = GetParam();
    Bytes source(CSpeicher::kSize);
    for (std::size_t k = 0; k < source.size(); ++k)
        source[k] = static_cast<uint8_t>(k * 7 + 1);

    EXPECT_EQ(image_->Write(source.data(), c.address, c.length), c.writes ? kOk : kFailed);
    Bytes expected(CSpeicher::kSize, 0);
    // Copied bytes come from the start of source and land at the address; with nothing copied the
    // expected image stays zero.
    std::memcpy(expected.data() + (c.copied > 0 ? c.address : 0), source.data(), c.copied);
    EXPECT_EQ(Snapshot(), expected);

    // The destination is 64 bytes larger than the image and filled with 0xAA, so a refused read
    // that still copied would show.
    Bytes destination(CSpeicher::kSize + 64, 0xAA);
    EXPECT_EQ(image_->Read(destination.data(), c.address, c.length), c.reads ? kOk : kFailed);
    if (!c.reads) {
        EXPECT_EQ(destination, Bytes(destination.size(), 0xAA)) << "a refused read must not copy";
    }
    EXPECT_EQ(image_->GetPointer(c.address, c.length) != nullptr, c.reads);
}

// 0xFFF0 with length 32 copies 16 bytes but cannot be read back; 0x10 with length 0xFFFFFFFF must
// not wrap and copies the 0xFFF0 bytes up to the end; any start at or past 0x10000 fails, even
// with length 0.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeTest,
    ::testing::Values(RangeCase{0, 16, true, 16, true}, RangeCase{0xFFF0, 16, true, 16, true},
                      RangeCase{0xFFF0, 32, true, 16, false}, RangeCase{0xFFFF, 1, true, 1, true},
                      RangeCase{0xFFFF, 2, true, 1, false}, RangeCase{0x10, 0xFFFFFFFF, true, 0xFFF0, false},
                      RangeCase{0x10000, 0, false, 0, false}, RangeCase{0x10000, 1, false, 0, false},
                      RangeCase{0xFFFFFFFF, 2, false, 0, false}, RangeCase{0, 0x10000, true, 0x10000, true}));

TEST_F(Image14Test, ReadAndWriteRefuseMissingBuffers)
{
    EXPECT_EQ(image_->Read(nullptr, 0, 4), kFailed);
    EXPECT_EQ(image_->Write(nullptr, 0, 4), kFailed);
}

TEST_F(Image14Test, VersionOnlyWhenByte3HoldsFourteen)
{
    // Only 14 itself gives the version; 13, 0 and 0x8E give 0.
    for (const auto& [byte3, version] : std::vector<std::pair<uint8_t, int>>{{14, 14}, {13, 0}, {0, 0}, {0x8E, 0}}) {
        Poke(3, Bytes{byte3});
        EXPECT_EQ(image_->GetVersion(), version) << int(byte3);
    }
}

TEST_F(Image14Test, HeaderBytesAreBytes2And14)
{
    image_->SetFirmwareProgram(37);
    image_->SetFirmwareBuild(65);
    EXPECT_EQ(Peek(2, 1), Bytes{37});
    EXPECT_EQ(Peek(14, 1), Bytes{65});
    Poke(2, Bytes{0x11});
    Poke(14, Bytes{0x22});
    EXPECT_EQ(image_->GetFirmwareProgram(), 0x11);
    EXPECT_EQ(image_->GetFirmwareBuild(), 0x22);
}

// Pairs a hex getter and setter with the one fixed range they cover.
struct FixedHexCase {
    const char* name;
    std::string (CSpeicher::*get)() const;
    void (CSpeicher::*set)(std::string_view);
    uint32_t address;
    uint32_t length;
};

class FixedHexTest : public Image14Test, public ::testing::WithParamInterface<FixedHexCase> {};

TEST_P(FixedHexTest, CoversExactlyItsBytes)
{
    const FixedHexCase c = GetParam();
    // Bytes 0 to 63 are set to 0x5A, so a getter or setter reaching past its range would show.
    Poke(0, Bytes(64, 0x5A));
    Bytes stored(c.length);
    std::string hex;
    for (uint32_t k = 0; k < c.length; ++k) {
        stored[k] = static_cast<uint8_t>(0xA0 + k);
        // The digits "A0", "A1", ... match the stored bytes 0xA0, 0xA1, ...; lengths here stay
        // below 10, so each k gives one pair.
        hex += "A" + std::to_string(k);
    }
    Poke(c.address, stored);
    EXPECT_EQ(((*image_).*c.get)(), hex);

    Poke(c.address, Bytes(c.length, 0));
    ((*image_).*c.set)(hex + "FF");
    Bytes expected(64, 0x5A);
    std::copy(stored.begin(), stored.end(), expected.begin() + c.address);
    EXPECT_EQ(Peek(0, 64), expected);

    ((*image_).*c.set)("");
    EXPECT_EQ(Peek(0, 64), expected) << "an empty text changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Items, FixedHexTest,
    ::testing::Values(FixedHexCase{"Location", &CSpeicher::GetLocationHex, &CSpeicher::SetLocationHex, 5, 1},
                      FixedHexCase{"DisplayBrightness", &CSpeicher::GetDisplayBrightnessHex,
                                   &CSpeicher::SetDisplayBrightnessHex, 6, 1},
                      FixedHexCase{"Settings", &CSpeicher::GetSettingsHex, &CSpeicher::SetSettingsHex, 7, 5},
                      FixedHexCase{"OwnAddress", &CSpeicher::GetOwnAddressHex, &CSpeicher::SetOwnAddressHex, 16, 3},
                      FixedHexCase{"OptionFlags", &CSpeicher::GetOptionFlagsHex, &CSpeicher::SetOptionFlagsHex, 48,
                                   2}),
    [](const auto& info) { return std::string(info.param.name); });

struct HexRuleCase {
    const char* name;
    std::function<void(CSpeicher&, std::string_view)> set;
    uint32_t address;
    uint32_t length;
    const char* text;
    Bytes expected; // the range afterwards; it held 0xEE before
};

class HexRuleTest : public Image14Test, public ::testing::WithParamInterface<HexRuleCase> {};

TEST_P(HexRuleTest, StoresPairsFromTheStartOfTheRange)
{
    const HexRuleCase& c = GetParam();
    // The range and the byte after it are set to 0xEE, so untouched bytes and overruns both show.
    Poke(c.address, Bytes(c.length + 1, 0xEE));
    c.set(*image_, c.text);
    Bytes expected = c.expected;
    expected.push_back(0xEE);
    EXPECT_EQ(Peek(c.address, c.length + 1), expected);
}

const auto kSetLocation = [](CSpeicher& image, std::string_view text) { image.SetLocationHex(text); };
const auto kSetDevice3 = [](CSpeicher& image, std::string_view text) { image.SetDeviceHex(3, text); };
const auto kSetOwnAddress = [](CSpeicher& image, std::string_view text) { image.SetOwnAddressHex(text); };

// Traced rules: the text is cut to twice the range length, blanks are then dropped, digits are
// read in pairs from the start, and a lone last digit becomes its own byte. "12 34 56" cut to six
// characters is "12 34 ", giving 0x12 0x34; "1 23 " keeps all five, digits 123, bytes 0x12 0x03.
// Device 3 starts at 0x40 + 21; a short text leaves the rest of the range as it was.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexRuleTest,
    ::testing::Values(
        HexRuleCase{"FourDigitsIntoOneByte", kSetLocation, 5, 1, "ABCD", {0xAB}},
        HexRuleCase{"LowerCase", kSetLocation, 5, 1, "af", {0xAF}},
        HexRuleCase{"SingleDigit", kSetLocation, 5, 1, "7", {0x07}},
        HexRuleCase{"TenDigitsIntoDevice", kSetDevice3, 0x40 + 21, 7, "0102030405", {1, 2, 3, 4, 5, 0xEE, 0xEE}},
        HexRuleCase{"ThreeDigitsIntoDevice", kSetDevice3, 0x40 + 21, 7, "ABC", {0xAB, 0x0C, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        HexRuleCase{"BlanksCountForTheCut", kSetOwnAddress, 16, 3, "12 34 56", {0x12, 0x34, 0xEE}},
        HexRuleCase{"BlanksIgnoredWithinTheCut", kSetOwnAddress, 16, 3, "1 23 ", {0x12, 0x03, 0xEE}},
        HexRuleCase{"EmptyTextKeeps", kSetDevice3, 0x40 + 21, 7, "", Bytes(7, 0xEE)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every indexed operation: the last index works, indices beyond it or negative touch nothing.
struct IndexedCase {
    // getRefuses is true when the getter reports the index as out of range (empty text, kFailed or
    // 0); it is null when the operation has only a setter.
    const char* name;
    int count;
    std::function<bool(CSpeicher&, int)> getRefuses;
    std::function<void(CSpeicher&, int)> set; // null for getters without a setter
};

// Long enough for every setter, each of which stores only its own length.
const Bytes kFF(64, 0xFF);
const std::string kHexFF(128, 'F');

std::vector<IndexedCase> IndexedCases()
{
    // Counts follow revision 14: 81 devices, 9 groups, 5 languages, 60 names, 2 option flags; text
    // cases vary the language or the name, with the other index at 0.
    return {
        {"DeviceHex", 81, [](CSpeicher& s, int i) { return s.GetDeviceHex(i).empty(); },
         [](CSpeicher& s, int i) { s.SetDeviceHex(i, kHexFF); }},
        {"Device", 81, [](CSpeicher& s, int i) { DeviceRecord r; return s.GetDevice(i, &r) == kFailed; }, nullptr},
        {"GroupWeekHex", 9, [](CSpeicher& s, int i) { return s.GetGroupWeekHex(i).empty(); },
         [](CSpeicher& s, int i) { s.SetGroupWeekHex(i, kHexFF); }},
        {"GroupWeek", 9, [](CSpeicher& s, int i) { Bytes b(56); return s.GetGroupWeek(i, b.data()) == kFailed; },
         [](CSpeicher& s, int i) { s.SetGroupWeek(i, kFF.data()); }},
        {"TimeBlockAHex", 81, [](CSpeicher& s, int i) { return s.GetTimeBlockAHex(i).empty(); },
         [](CSpeicher& s, int i) { s.SetTimeBlockAHex(i, kHexFF); }},
        {"TimeBlockBHex", 81, [](CSpeicher& s, int i) { return s.GetTimeBlockBHex(i).empty(); },
         [](CSpeicher& s, int i) { s.SetTimeBlockBHex(i, kHexFF); }},
        {"TimeBlockA", 81, [](CSpeicher& s, int i) { Bytes b(16); return s.GetTimeBlock(i, b.data(), 0) == kFailed; },
         [](CSpeicher& s, int i) { s.SetTimeBlock(i, kFF.data(), 0); }},
        {"TimeBlockB", 81, [](CSpeicher& s, int i) { Bytes b(16); return s.GetTimeBlock(i, b.data(), 1) == kFailed; },
         [](CSpeicher& s, int i) { s.SetTimeBlock(i, kFF.data(), 1); }},
        {"GroupRecordHex", 9, [](CSpeicher& s, int i) { return s.GetGroupRecordHex(i).empty(); },
         [](CSpeicher& s, int i) { s.SetGroupRecordHex(i, kHexFF, 14); }},
        {"GroupRecord", 9, [](CSpeicher& s, int i) { GroupRecord r; return s.GetGroupRecord(i, &r) == kFailed; },
         [](CSpeicher& s, int i) { s.SetGroupRecord(i, GroupRecord{{1, 2, 3, 4, 5, 6, 7, 8}, 0xFFFF, 0xFF}); }},
        {"DeviceWordHex", 81, [](CSpeicher& s, int i) { return s.GetDeviceWordHex(i).empty(); },
         [](CSpeicher& s, int i) { s.SetDeviceWordHex(i, kHexFF); }},
        {"DeviceWord", 81, [](CSpeicher& s, int i) { uint32_t w; return s.GetDeviceWord(i, &w) == kFailed; },
         [](CSpeicher& s, int i) { s.SetDeviceWord(i, 0xFFFFFFFF); }},
        {"TextHexLanguage", 5, [](CSpeicher& s, int l) { return s.GetTextHex(l, 0).empty(); },
         [](CSpeicher& s, int l) { s.SetTextHex(l, 0, kHexFF); }},
        {"TextHexName", 60, [](CSpeicher& s, int n) { return s.GetTextHex(0, n).empty(); },
         [](CSpeicher& s, int n) { s.SetTextHex(0, n, kHexFF); }},
        {"TextLanguage", 5, [](CSpeicher& s, int l) { return s.GetText(l, 0).empty(); },
         [](CSpeicher& s, int l) { s.SetText(l, 0, "Z"); }},
        {"TextName", 60, [](CSpeicher& s, int n) { return s.GetText(0, n).empty(); },
         [](CSpeicher& s, int n) { s.SetText(0, n, "Z"); }},
        {"LanguageName", 5, [](CSpeicher& s, int l) { return s.GetLanguageName(l).empty(); }, nullptr},
        {"OptionFlag", 2, [](CSpeicher& s, int k) { return s.GetOptionFlag(k) == 0; },
         [](CSpeicher& s, int k) { s.SetOptionFlag(k, 0xFF); }},
        {"Language", 5, nullptr, [](CSpeicher& s, int l) { s.SetLanguage(l); }},
    };
}

class IndexedTest : public Image14Test, public ::testing::WithParamInterface<IndexedCase> {
protected:
    void SetUp() override
    {
        Image14Test::SetUp();
        // Every byte nonzero, so that a valid getter never looks like a refusing one.
        Bytes fill(CSpeicher::kSize, 0x41);
        ASSERT_EQ(image_->Write(fill.data(), 0, CSpeicher::kSize), kOk);
    }
};

TEST_P(IndexedTest, LastIndexWorksAndOthersTouchNothing)
{
    const IndexedCase& c = GetParam();
    // Negative, far and just-past indices must be refused without changing a byte or showing a
    // box.
    for (const int bad : {-1, INT_MIN, c.count, c.count + 1, INT_MAX}) {
        const Bytes before = Snapshot();
        if (c.getRefuses) {
            EXPECT_TRUE(c.getRefuses(*image_, bad)) << "index " << bad;
        }
        if (c.set)
            c.set(*image_, bad);
        EXPECT_EQ(Snapshot(), before) << "index " << bad;
    }
    EXPECT_TRUE(sink_.Messages().empty());
    // Index 0 and the last index must work; with every byte 0x41, each setter writes a different
    // value and so must change the image.
    for (const int good : {0, c.count - 1}) {
        if (c.getRefuses) {
            EXPECT_FALSE(c.getRefuses(*image_, good)) << "index " << good;
        }
        const Bytes before = Snapshot();
        if (c.set) {
            c.set(*image_, good);
            EXPECT_NE(Snapshot(), before) << "index " << good;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, IndexedTest, ::testing::ValuesIn(IndexedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Image14Test, TablesLieAtTheirAddresses)
{
    // Device records are 7 bytes apart from 0x40; device words are 4 bytes apart from 0x1300 and
    // stored little-endian, so 0x11223344 lands as 44 33 22 11, which the hex getter gives in
    // image order.
    image_->SetDeviceHex(80, "01020304050607");
    EXPECT_EQ(Peek(0x40 + 7 * 80, 7), (Bytes{1, 2, 3, 4, 5, 6, 7}));
    image_->SetDeviceWord(80, 0x11223344);
    EXPECT_EQ(Peek(0x1300 + 4 * 80, 4), (Bytes{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(image_->GetDeviceWordHex(80), "44332211");

    Bytes block(56);
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<uint8_t>(k + 1);
    // Group weeks are 56 bytes apart from 0x280.
    image_->SetGroupWeek(8, block.data());
    EXPECT_EQ(Peek(0x280 + 56 * 8, 56), block);
    Bytes back(56);
    ASSERT_EQ(image_->GetGroupWeek(8, back.data()), kOk);
    EXPECT_EQ(back, block);

    const Bytes timesA(block.begin(), block.begin() + 16);
    const Bytes timesB(block.begin() + 16, block.begin() + 32);
    // which 0 selects block A at 0x680 and any other value block B at 0xBC0, 16 bytes per device.
    image_->SetTimeBlock(80, timesA.data(), 0);
    image_->SetTimeBlock(80, timesB.data(), 5); // any which other than 0 is block B
    EXPECT_EQ(Peek(0x680 + 16 * 80, 16), timesA);
    EXPECT_EQ(Peek(0xBC0 + 16 * 80, 16), timesB);
    Bytes time(16);
    ASSERT_EQ(image_->GetTimeBlock(80, time.data(), 1), kOk);
    EXPECT_EQ(time, timesB);
    EXPECT_EQ(image_->GetTimeBlock(80, nullptr, 0), kFailed);
    EXPECT_EQ(image_->GetGroupWeek(0, nullptr), kFailed);
}

TEST_F(Image14Test, TypedRecordsAreLittleEndianSplits)
{
    // Device 2 starts at 0x40 + 14: head is bytes 0 to 3 little-endian, word bytes 4 and 5, tail
    // byte 6.
    Poke(0x40 + 7 * 2, Bytes{1, 2, 3, 4, 5, 6, 7});
    DeviceRecord device;
    ASSERT_EQ(image_->GetDevice(2, &device), kOk);
    EXPECT_EQ(device.head, 0x04030201u);
    EXPECT_EQ(device.word, 0x0605);
    EXPECT_EQ(device.tail, 7);
    EXPECT_EQ(image_->GetDevice(2, nullptr), kFailed);

    // Record 8 at 0x1100 + 128 is first filled with 0x99, so the 0x99 left in bytes 11 to 15 shows
    // SetGroupRecord writes only the field bytes, the word little-endian (AA BB) and the flags.
    Poke(0x1100 + 16 * 8, Bytes(16, 0x99));
    image_->SetGroupRecord(8, GroupRecord{{1, 2, 3, 4, 5, 6, 7, 8}, 0xBBAA, 0xCC});
    EXPECT_EQ(image_->GetGroupRecordHex(8), "0102030405060708AABBCC");
    EXPECT_EQ(Peek(0x1100 + 16 * 8 + 11, 5), Bytes(5, 0x99)) << "bytes 11..15 are not accessed";
    GroupRecord record;
    ASSERT_EQ(image_->GetGroupRecord(8, &record), kOk);
    EXPECT_EQ(record.word, 0xBBAA);
    EXPECT_EQ(record.flags, 0xCC);
    EXPECT_EQ(record.field[7], 8);
    EXPECT_EQ(image_->GetGroupRecord(8, nullptr), kFailed);

    uint32_t word = 0;
    Poke(0x1300, Bytes{0x78, 0x56, 0x34, 0x12});
    ASSERT_EQ(image_->GetDeviceWord(0, &word), kOk);
    EXPECT_EQ(word, 0x12345678u);
    EXPECT_EQ(image_->GetDeviceWord(0, nullptr), kFailed);
}

struct LimitCase {
    const char* name;
    void (CSpeicher::*set)(int);
    uint8_t (CSpeicher::*get)() const;
    uint32_t address;
    std::vector<int> accepted;
    std::vector<int> refused;
};

class LimitTest : public Image14Test, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, StoresOnlyValuesWithinTheLimits)
{
    const LimitCase& c = GetParam();
    for (const int value : c.accepted) {
        ((*image_).*c.set)(value);
        EXPECT_EQ(((*image_).*c.get)(), value);
        EXPECT_EQ(Peek(c.address, 1), Bytes{static_cast<uint8_t>(value)});
    }
    // The byte is preset to 1, inside every range, so a refused value shows as the 1 staying.
    Poke(c.address, Bytes{1});
    for (const int value : c.refused) {
        ((*image_).*c.set)(value);
        EXPECT_EQ(Peek(c.address, 1), Bytes{1}) << value;
    }
}

// Refused 256, 279, 258 and 264 have low bytes 0, 23, 2 and 8, which would be accepted, so each
// setter must check the whole int before storing a byte. Hour is byte 9, minute 10, key sound 11,
// contrast 7 with the range 1 to 8.
INSTANTIATE_TEST_SUITE_P(
    Settings, LimitTest,
    ::testing::Values(LimitCase{"Hour", &CSpeicher::SetHour, &CSpeicher::GetHour, 9, {0, 23}, {24, -1, 256, 279}},
                      LimitCase{"Minute", &CSpeicher::SetMinute, &CSpeicher::GetMinute, 10, {0, 59}, {60, -1, 256}},
                      LimitCase{"KeySound", &CSpeicher::SetKeySound, &CSpeicher::GetKeySound, 11, {0, 2}, {3, -1, 258}},
                      LimitCase{"DisplayContrast", &CSpeicher::SetDisplayContrast, &CSpeicher::GetDisplayContrast, 7,
                                {8, 2}, {0, 9, -1, 264}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Image14Test, LanguageIsRepairedWhenOutOfRange)
{
    // GetLanguage gives byte 8 while it is below 5; at 5 or more it returns 0 and also writes 0
    // back.
    Poke(8, Bytes{4});
    EXPECT_EQ(image_->GetLanguage(), 4);
    Poke(8, Bytes{7});
    EXPECT_EQ(image_->GetLanguage(), 0);
    EXPECT_EQ(Peek(8, 1), Bytes{0});
    Poke(8, Bytes{5});
    EXPECT_EQ(image_->GetLanguage(), 0);
    EXPECT_EQ(Peek(8, 1), Bytes{0});

    // SetLanguage stores 0 to 4 and leaves the byte for 5 or a negative value; every call shown
    // returns 5.
    EXPECT_EQ(image_->SetLanguage(3), 5);
    EXPECT_EQ(Peek(8, 1), Bytes{3});
    EXPECT_EQ(image_->SetLanguage(5), 5);
    EXPECT_EQ(image_->SetLanguage(-2), 5);
    EXPECT_EQ(Peek(8, 1), Bytes{3});
}

TEST_F(Image14Test, NamesAndOptionFlagsAtFixedPlaces)
{
    // Language names are 32-byte entries from 0x4740; one filling all 32 bytes ends there instead
    // of running into the next.
    PokeText(0x4740 + 32, "Deutsch");
    PokeText(0x4740 + 64, std::string(32, 'E') + "next");
    EXPECT_EQ(image_->GetLanguageName(1), "Deutsch");
    EXPECT_EQ(image_->GetLanguageName(2), std::string(32, 'E')) << "at most 32 characters";

    // Option flag k is byte 48 + k.
    image_->SetOptionFlag(1, 0x82);
    EXPECT_EQ(Peek(48, 2), (Bytes{0, 0x82}));
    Poke(48, Bytes{0x14});
    EXPECT_EQ(image_->GetOptionFlag(0), 0x14);
}

TEST_F(Image14Test, SetTextStoresAtMost32CharactersAndClearsTheRest)
{
    // Language 1 starts 188 texts after 0x7D80; "keep" in the following entry shows the
    // 40-character text stops at 32.
    const uint32_t entry5 = 0x7D80 + 32 * (188 * 1 + 5);
    PokeText(entry5 + 32, "keep");
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    image_->SetText(1, 5, forty);
    EXPECT_EQ(image_->GetText(1, 5), forty.substr(0, 32));
    EXPECT_EQ(image_->GetText(1, 6), "keep");

    image_->SetText(1, 5, "abc");
    EXPECT_EQ(image_->GetText(1, 5), "abc");
    // The hex getter gives all 32 bytes: "abc" and 29 zero bytes, 58 zero digits.
    EXPECT_EQ(image_->GetTextHex(1, 5), "616263" + std::string(58, '0'));
}

struct NumberedCase {
    int language;
    int number;
    std::string expected;
};

class NumberedTextTest : public Image14Test, public ::testing::WithParamInterface<NumberedCase> {
protected:
    void SetUp() override
    {
        Image14Test::SetUp();
        // Prefixes for numbers 0 to 99 are 32-byte entries from 0x4800, one per language. Numbers
        // 100 and above read a little-endian city index from 0x3D40, 2 bytes per number and 256
        // numbers per language; city names are 32 bytes each from 0x4040. City 1533 ends at 0x4040
        // + 32 * 1534 = 0x10000.
        PokeText(0x4800, "Postlei");                          // language 0: seven characters, zeros
        PokeText(0x4800 + 32, std::string(30, 'X'));          // language 1: first zero at 30
        PokeText(0x4800 + 64, std::string(29, 'Y'));          // language 2: first zero at 29
        PokeText(0x4800 + 96, std::string(32, 'Z') + "spill"); // language 3: no zero at all
        Poke(0x3D40 + 2 * 100, Bytes{3, 0});                  // language 0, number 100: city 3
        Poke(0x3D40 + 2 * 101, Bytes{0xFD, 0x05});            // city 1533, the last inside the image
        Poke(0x3D40 + 2 * 102, Bytes{0xFE, 0x05});            // city 1534 would end past the image
        PokeText(0x4040, "Nullstadt");
        PokeText(0x4040 + 32 * 3, "Hamburg");
        PokeText(0x4040 + 32 * 1533, "Ende");
    }
};

TEST_P(NumberedTextTest, GivesCityOrPostcodeLabel)
{
    const NumberedCase& c = GetParam();
    EXPECT_EQ(image_->GetNumberedText(c.language, c.number), c.expected);
}

// Numbers below 100 add two digits only when the prefix is shorter than 30 characters (29 'Y' get
// "07", 30 'X' get none); a prefix without a zero is cut at 32. A city ending past the image,
// numbers 256 and above, negative numbers and out-of-range languages give "", yet language INT_MAX
// with number 150 reads index 0 and so gives city 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberedTextTest,
    ::testing::Values(NumberedCase{0, 5, "Postlei05"}, NumberedCase{0, 42, "Postlei42"},
                      NumberedCase{0, 0, "Postlei00"}, NumberedCase{0, 99, "Postlei99"},
                      NumberedCase{1, 5, std::string(30, 'X')}, NumberedCase{2, 7, std::string(29, 'Y') + "07"},
                      NumberedCase{3, 5, std::string(32, 'Z')}, NumberedCase{0, 100, "Hamburg"},
                      NumberedCase{0, 101, "Ende"}, NumberedCase{0, 102, ""}, NumberedCase{0, 256, ""},
                      NumberedCase{0, -1, ""}, NumberedCase{INT_MAX, 5, ""}, NumberedCase{INT_MIN, 5, ""},
                      NumberedCase{INT_MAX, 150, "Nullstadt"}));

TEST_F(Image14Test, TextIndexIsZeroOutsideTheImage)
{
    // The index of language 2, number 200 lies at 0x3D40 + 2 * (256 * 2 + 200).
    Poke(0x3D40 + 512 * 2 + 2 * 200, Bytes{0x34, 0x12});
    EXPECT_EQ(image_->GetTextIndex(2, 200), 0x1234);
    Poke(0xFFFE, Bytes{0xCD, 0xAB});
    // lastN is (0xFFFE - 0x3D40) / 2 = 24927, whose two bytes are the image's last; one more, or
    // any index whose address falls before 0x3D40, gives 0.
    const int lastN = (0xFFFE - 0x3D40) / 2;
    EXPECT_EQ(image_->GetTextIndex(0, lastN), 0xABCD);
    EXPECT_EQ(image_->GetTextIndex(0, lastN + 1), 0);
    EXPECT_EQ(image_->GetTextIndex(INT_MAX, INT_MAX), 0);
    EXPECT_EQ(image_->GetTextIndex(INT_MIN, 0), 0);
    EXPECT_EQ(image_->GetTextIndex(0, -0x3D40 / 2 - 1), 0);
}

std::string NotAllowedText(int code)
{
    return "Not allowed function.\nError " + std::to_string(code) + "\nSystem will be unstable.";
}

TEST_F(Image14Test, OldTimeWordSlotsAreNotAllowed)
{
    // In revision 14 both old time-word slots show their box; the getter fails and the setter
    // stores nothing.
    Bytes buffer(16, 0x77);
    EXPECT_EQ(image_->GetTimeWordsOld(0, buffer.data(), 0), kFailed);
    const Bytes before = Snapshot();
    image_->SetTimeWordsOld(0, buffer.data(), 0);
    EXPECT_EQ(Snapshot(), before);

    const auto messages = sink_.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, NotAllowedText(65020));
    EXPECT_EQ(messages[1].text, NotAllowedText(65021));
    for (const Message& message : messages) {
        EXPECT_EQ(message.caption, "Error...");
        EXPECT_EQ(message.icon, MessageIcon::Error);
        EXPECT_EQ(message.topmost, Topmost::Yes);
    }
}

TEST_F(Image14Test, OldGroupBlockSlotsDoNothing)
{
    Bytes buffer(56, 0x77);
    // Unlike the time-word slots, the old group-block slot fails without any box.
    EXPECT_EQ(image_->GetGroupBlockOld(0, buffer.data()), kFailed);
    image_->SetGroupBlockOld(0, buffer.data());
    EXPECT_EQ(Snapshot(), Bytes(CSpeicher::kSize, 0));
    EXPECT_TRUE(sink_.Messages().empty());
}

TEST_F(Image14Test, CountsOfTheOwnRevision)
{
    EXPECT_EQ(image_->GetDeviceCount(), 81);
    EXPECT_EQ(image_->GetDeviceCountA(), 81);
    EXPECT_EQ(image_->GetDeviceCountB(), 81);
    EXPECT_EQ(image_->GetDeviceWordCount(), 81);
    EXPECT_EQ(image_->GetGroupCount(), 9);
    EXPECT_EQ(image_->GetGroupRecordCount(), 9);
    EXPECT_EQ(image_->GetLanguageCount(), 5);
    EXPECT_EQ(image_->GetNameCount(), 60);
    EXPECT_EQ(image_->GetNameCount2(), 54);
}

struct FlagCase {
    int sourceRevision;
    uint8_t stored;
    uint8_t expected;
};

class GroupFlagTest : public Image14Test, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(GroupFlagTest, OldFlagByteIsConvertedOnStore)
{
    const FlagCase& c = GetParam();
    // Builds the two hex digits of the flag byte, the second pair of the record text.
    const char* digits = "0123456789ABCDEF";
    const std::string flagHex{digits[c.stored >> 4], digits[c.stored & 0x0F]};
    image_->SetGroupRecordHex(4, "AA" + flagHex + "0102030405060708FF", c.sourceRevision);
    EXPECT_EQ(Peek(0x1100 + 16 * 4, 11), (Bytes{0xAA, c.expected, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF}));
}

// Conversion seen: 0x01 and 0x02 stay, 0x04 becomes 0x03, 0x08 becomes 0x04, 0x10 becomes 0x08,
// 0x20 becomes 0x0C, 0x40 and 0x80 stay; results combine by OR, so 0xFF gives 0xCF and revision
// 13's 0x24 gives 0x03 | 0x0C = 0x0F. From revision 14 the byte is stored unchanged.
INSTANTIATE_TEST_SUITE_P(
    Bits, GroupFlagTest,
    ::testing::Values(FlagCase{13, 0x24, 0x0F}, FlagCase{14, 0x24, 0x24}, FlagCase{1, 0x01, 0x01},
                      FlagCase{1, 0x02, 0x02}, FlagCase{1, 0x04, 0x03}, FlagCase{1, 0x08, 0x04},
                      FlagCase{12, 0x10, 0x08}, FlagCase{12, 0x20, 0x0C}, FlagCase{12, 0x40, 0x40},
                      FlagCase{12, 0x80, 0x80}, FlagCase{5, 0xFF, 0xCF}, FlagCase{14, 0xFF, 0xFF}));

TEST_F(Image14Test, FlagByteKeptByAShortTextIsNotConverted)
{
    // A single pair writes only byte 0, so the flag byte keeps 0x24 even with source revision 13.
    Poke(0x1100, Bytes{0x00, 0x24});
    image_->SetGroupRecordHex(0, "AA", 13);
    EXPECT_EQ(Peek(0x1100, 2), (Bytes{0xAA, 0x24}));
}

class FactoryTest : public ::testing::TestWithParam<int> {
protected:
    RecordingMessageSink sink_;
    ScopedMessageSink scoped_{sink_};
};

// The class follows the revision's low byte, and the image answers that byte as its version: 0x10E
// and -242 both have low byte 14, 0x7FFFFF01 has 1.
TEST_P(FactoryTest, CreatesTheClassOfTheLowByte)
{
    const int revision = GetParam();
    const auto image = CreateSpeicher(revision);
    ASSERT_NE(image, nullptr);
    const uint8_t low = static_cast<uint8_t>(revision & 0xFF);
    ASSERT_EQ(image->Write(&low, 3, 1), kOk);
    EXPECT_EQ(image->GetVersion(), low);
    EXPECT_TRUE(sink_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Revisions, FactoryTest,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 0x10E, 0x7FFFFF01, -242));

class FactoryRefusesTest : public FactoryTest {};

TEST_P(FactoryRefusesTest, ShowsAnErrorAndGivesNone)
{
    // Low bytes 0, 7, 8, 9, 15 and 255 have no class; 256 has low byte 0 and -1 low byte 255. Each
    // gives nullptr and exactly one error box.
    EXPECT_EQ(CreateSpeicher(GetParam()), nullptr);
    const auto messages = sink_.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "EE-Design nicht implementiert");
    EXPECT_EQ(messages[0].caption, "Fehler...");
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages[0].topmost, Topmost::Yes);
}

INSTANTIATE_TEST_SUITE_P(Revisions, FactoryRefusesTest, ::testing::Values(0, 7, 8, 9, 15, 255, 256, -1));

} // namespace
} // namespace quillon
