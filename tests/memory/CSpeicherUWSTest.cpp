/*
 * Checks the revision-one sensor memory image through its base-class interface. It covers
 * bounds-checked raw access with GetPointer, Read and Write, byte and level fields at fixed
 * addresses, area and code-list pointers, and the CreateSensorSpeicher factory. Each test gets a
 * fresh CSpeicherEEUWS01 in the fixture, seeds bytes with Poke and compares whole-image snapshots,
 * which shows that only the expected bytes changed. Parameterised suites cover edge addresses,
 * lengths and indices, including negative values, INT_MIN and INT_MAX, each with its expected
 * outcome.
 */
#include "CSpeicherEEUWS01.h"
#include "CSpeicherUWS.h"

#include "MessageSink.h"
#include "RecordingMessageSink.h"
#include "Status.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace quillon {
namespace {

class CSpeicherUWSTest : public ::testing::Test {
protected:
    // ASSERT_EQ in a void helper returns only from the helper on failure, so the calling test
    // still runs; seeded data therefore relies on Write returning kOk.
    void Poke(uint32_t address, std::vector<uint8_t> bytes)
    {
        ASSERT_EQ(image_.Write(bytes.data(), address, static_cast<uint32_t>(bytes.size())), kOk);
    }
    // Asks GetPointer for the whole kSize span at once; the first range case shows that this full
    // span is accepted.
    std::vector<uint8_t> Snapshot()
    {
        const uint8_t* base = image_.GetPointer(0, CSpeicherUWS::kSize);
        return {base, base + CSpeicherUWS::kSize};
    }

    CSpeicherEEUWS01 image_;
};

TEST_F(CSpeicherUWSTest, NewImageIsZeroFilledAndClearZeroesItAgain)
{
    EXPECT_EQ(Snapshot(), std::vector<uint8_t>(CSpeicherUWS::kSize, 0));
    // Writes at the first address, a middle address and the last address show that Clear reaches
    // both ends of the image.
    Poke(0x0000, {1});
    Poke(0x1234, {2, 3});
    Poke(0xFFFF, {4});
    image_.Clear();
    EXPECT_EQ(Snapshot(), std::vector<uint8_t>(CSpeicherUWS::kSize, 0));
}

// Pairs a value for byte 0x31 with the result GetVersion must report for it.
struct VersionCase {
    uint8_t byte31;
    int version;
};

class CSpeicherUWSVersionTest : public CSpeicherUWSTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(CSpeicherUWSVersionTest, VersionIsOneOnlyWhenByte31SaysSo)
{
    Poke(0x30, {1});  // the neighbours must not count
    Poke(0x32, {1});
    Poke(0x31, {GetParam().byte31});
    // Only byte value 1 gives version 1: 2 gives 0, so a nonzero check would fail, and 0x81 and
    // 0xFF give 0 although their low bit is set.
    EXPECT_EQ(image_.GetVersion(), GetParam().version);
}

INSTANTIATE_TEST_SUITE_P(Bytes, CSpeicherUWSVersionTest,
                         ::testing::Values(VersionCase{0, 0}, VersionCase{1, 1}, VersionCase{2, 0},
                                           VersionCase{0x81, 0}, VersionCase{0xFF, 0}));

// pointer, read and write hold the expected success of GetPointer, Read and Write for this address
// and length.
struct RangeCase {
    uint32_t address;
    uint32_t length;
    bool pointer;
    bool read;
    bool write;
    uint32_t written; // bytes a successful write stores
};

class CSpeicherUWSRangeTest : public CSpeicherUWSTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CSpeicherUWSRangeTest, PointerReadAndWriteStayInsideTheImage)
{
    const RangeCase& c = GetParam();
    // The base pointer lets the test check that a returned pointer equals base plus address, not
    // just that it is non-null.
    uint8_t* const base = image_.GetPointer(0, 1);
    uint8_t* const pointer = image_.GetPointer(c.address, c.length);
    EXPECT_EQ(pointer != nullptr, c.pointer);
    if (pointer != nullptr) {
        EXPECT_EQ(pointer, base + c.address);
    }

    // The destination is as large as the whole image, so any read the image accepts fits in it.
    std::vector<uint8_t> destination(CSpeicherUWS::kSize);
    EXPECT_EQ(Succeeded(image_.Read(destination.data(), c.address, c.length)), c.read);

    // The image starts zeroed, so every byte stored from the 0xAB source differs from before, and
    // the count of changed bytes equals the count of stored bytes.
    const std::vector<uint8_t> source(CSpeicherUWS::kSize, 0xAB);
    const std::vector<uint8_t> before = Snapshot();
    EXPECT_EQ(Succeeded(image_.Write(source.data(), c.address, c.length)), c.write);
    const std::vector<uint8_t> after = Snapshot();
    uint32_t changed = 0;
    for (uint32_t i = 0; i < CSpeicherUWS::kSize; ++i)
        if (after[i] != before[i])
            ++changed;
    EXPECT_EQ(changed, c.write ? c.written : 0u);
    // Checking the last stored byte shows where the write ended: for 0xFFF0 with 16 stored, that
    // is after[0xFFFF].
    if (c.written > 0) {
        EXPECT_EQ(after[c.address + c.written - 1], 0xAB);
    }
}

// GetPointer and Read accept only spans that lie wholly inside the image. Write instead clips at
// the end: 0xFFF0 with length 32 stores 0x10000 − 0xFFF0 = 16 bytes, and 0xFFFF with 0xFFFFFFFF
// stores 1. A start at 0x10000 or above fails even with length 0.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CSpeicherUWSRangeTest,
    ::testing::Values(RangeCase{0x0000, 0x10000, true, true, true, 0x10000},
                      RangeCase{0x0000, 0x10001, false, false, true, 0x10000},
                      RangeCase{0x1200, 4, true, true, true, 4}, RangeCase{0xFFFF, 1, true, true, true, 1},
                      RangeCase{0xFFFF, 0, true, true, true, 0}, RangeCase{0xFFF0, 32, false, false, true, 16},
                      RangeCase{0xFFFF, 0xFFFFFFFF, false, false, true, 1},
                      RangeCase{0x10000, 0, false, false, false, 0}, RangeCase{0x10000, 1, false, false, false, 0},
                      RangeCase{0xFFFFFFFF, 2, false, false, false, 0}));

TEST_F(CSpeicherUWSTest, ReadCopiesOutAndNullBuffersFail)
{
    Poke(0x0500, {5, 6, 7});
    uint8_t out[3] = {};
    ASSERT_EQ(image_.Read(out, 0x0500, 3), kOk);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{5, 6, 7}));
    // A null destination or source gives a negative status rather than kOk.
    EXPECT_LT(image_.Read(nullptr, 0x0500, 3), 0);
    EXPECT_LT(image_.Write(nullptr, 0x0500, 3), 0);
}

TEST_F(CSpeicherUWSTest, SingleBytesAtTheirAddresses)
{
    Poke(0x0030, {0x30});
    Poke(0x0313, {0x13});
    EXPECT_EQ(image_.GetSoftwareRevision(), 0x30);
    EXPECT_EQ(image_.GetSendingInterval(), 0x13);

    // Comparing full snapshots proves that SetSendingInterval changes byte 0x0313 and no other
    // byte.
    const std::vector<uint8_t> before = Snapshot();
    image_.SetSendingInterval(0xC4);
    std::vector<uint8_t> expected = before;
    expected[0x0313] = 0xC4;
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_EQ(image_.GetSendingInterval(), 0xC4);
}

TEST_F(CSpeicherUWSTest, LevelsOfExistingGroupsOnly)
{
    // Guard bytes on both sides of the five level bytes.
    Poke(0x04BA, {9, 1, 2, 3, 4, 0, 9});
    // Level k is the byte at 0x04BB + k, so the seeded 1, 2, 3, 4, 0 come back for k = 0..4, and
    // the guard value 9 never shows up.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(image_.GetLevel(k), k < 4 ? k + 1 : 0) << k;
    // Indices outside 0..4, the extremes included, return 0 instead of reading a byte.
    for (int k : {-1, 5, INT_MIN, INT_MAX})
        EXPECT_EQ(image_.GetLevel(k), 0) << k;
}

struct SetLevelCase {
    int k;
    int value;
    // A result of 0 means the call was rejected and the image must stay unchanged.
    int result; // also the stored value when not 0
};

class CSpeicherUWSSetLevelTest : public CSpeicherUWSTest, public ::testing::WithParamInterface<SetLevelCase> {};

TEST_P(CSpeicherUWSSetLevelTest, StoresOnlyModesOneToFourOfGroupsZeroToFour)
{
    const SetLevelCase& c = GetParam();
    // Every accepted value in the cases differs from the prefilled 3, so a successful store is
    // visible in the snapshot.
    Poke(0x04BB, {3, 3, 3, 3, 3});
    std::vector<uint8_t> expected = Snapshot();
    if (c.result != 0)
        expected[0x04BB + static_cast<uint32_t>(c.k)] = static_cast<uint8_t>(c.value);

    EXPECT_EQ(image_.SetLevel(c.k, c.value), c.result);
    EXPECT_EQ(Snapshot(), expected);
}

// 257 is rejected rather than stored as 257 mod 256 = 1; modes outside 1..4 and groups outside
// 0..4 both give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSpeicherUWSSetLevelTest,
    ::testing::Values(SetLevelCase{0, 1, 1}, SetLevelCase{4, 4, 4}, SetLevelCase{2, 2, 2}, SetLevelCase{2, 5, 0},
                      SetLevelCase{2, 0, 0}, SetLevelCase{2, -1, 0}, SetLevelCase{2, 257, 0},
                      SetLevelCase{5, 1, 0}, SetLevelCase{-1, 1, 0}, SetLevelCase{INT_MIN, 2, 0},
                      SetLevelCase{INT_MAX, 2, 0}));

using AreaOperation = int (CSpeicherUWS::*)(uint8_t**);

// Holds an area getter as a member-function pointer and the address its output must point to; name
// becomes the test name.
struct AreaCase {
    const char* name;
    AreaOperation operation;
    uint32_t address;
};

class CSpeicherUWSAreaTest : public CSpeicherUWSTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(CSpeicherUWSAreaTest, PointsIntoTheImageAndNeedsAnOutParameter)
{
    // Binding a CSpeicherUWS reference lets the base-class member pointers be called through the
    // base type.
    CSpeicherUWS& image = image_;
    uint8_t* out = nullptr;
    ASSERT_EQ((image.*GetParam().operation)(&out), kOk);
    EXPECT_EQ(out, image.GetPointer(GetParam().address, 1));
    EXPECT_LT((image.*GetParam().operation)(nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, CSpeicherUWSAreaTest,
    ::testing::Values(AreaCase{"ThresholdHeader", &CSpeicherUWS::GetThresholdHeader, 0x0100},
                      AreaCase{"TwilightTimes", &CSpeicherUWS::GetTwilightTimes, 0x0400},
                      AreaCase{"Group", &CSpeicherUWS::GetGroupArea, 0x0500},
                      AreaCase{"General", &CSpeicherUWS::GetGeneralArea, 0x0032}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// The code list starts at 0x1200 with 4-byte entries, so entry 44 begins at 0x1200 + 176 = 0x12B0.
TEST_F(CSpeicherUWSTest, CodeListHasFortyFiveFourByteEntries)
{
    EXPECT_EQ(image_.GetCodeCount(), 45);
    for (int i : {0, 1, 44}) {
        uint8_t* out = nullptr;
        ASSERT_EQ(image_.GetCodePointer(i, &out), kOk) << i;
        EXPECT_EQ(out, image_.GetPointer(0x1200 + 4 * static_cast<uint32_t>(i), 4)) << i;
    }
}

TEST_F(CSpeicherUWSTest, CodePointerOutsideTheListFailsAndGivesNull)
{
    for (int i : {45, 46, -1, INT_MIN, INT_MAX}) {
        // Setting out to a non-null marker first proves that a failed call writes nullptr into it.
        uint8_t marker = 0;
        uint8_t* out = &marker;
        EXPECT_LT(image_.GetCodePointer(i, &out), 0) << i;
        EXPECT_EQ(out, nullptr) << i;
    }
    EXPECT_LT(image_.GetCodePointer(0, nullptr), 0);
}

TEST_F(CSpeicherUWSTest, CodeHexGivesTheThreeCodeBytesWithoutStatus)
{
    // GetCodeHex gives the first three bytes of an entry in uppercase hex and drops the fourth: 69
    // A1 0B 7F becomes "69A10B".
    Poke(0x1200 + 4 * 3, {0x69, 0xA1, 0x0B, 0x7F});
    Poke(0x1200 + 4 * 44, {0x00, 0xFF, 0x01, 0xEE});
    EXPECT_EQ(image_.GetCodeHex(3), "69A10B");
    EXPECT_EQ(image_.GetCodeHex(44), "00FF01");
    EXPECT_EQ(image_.GetCodeHex(0), "000000");
    for (int i : {45, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(image_.GetCodeHex(i), "") << i;
}

TEST_F(CSpeicherUWSTest, OwnCodeReadsFirstByteMostSignificant)
{
    Poke(0x030F, {0xEE, 0x69, 0x12, 0x34, 0xDD});
    // The own code comes from bytes 0x0310 to 0x0312, first byte highest: 0x69, 0x12, 0x34 give
    // 0x691234, and the guard bytes 0xEE and 0xDD are left out.
    EXPECT_EQ(image_.GetOwnCode(), 0x691234u);
}

// sink_ is declared before scope_, so it is built before the scope routes messages to it and
// destroyed after the scope ends.
class CreateSensorSpeicherTest : public ::testing::Test {
protected:
    RecordingMessageSink sink_;
    ScopedMessageSink scope_{sink_};
};

TEST_F(CreateSensorSpeicherTest, RevisionOneGivesTheRevisionOneImage)
{
    const std::unique_ptr<CSpeicherUWS> image = CreateSensorSpeicher(1);
    ASSERT_NE(image, nullptr);
    // dynamic_cast checks the concrete type behind the base pointer; success must report no
    // message.
    EXPECT_NE(dynamic_cast<CSpeicherEEUWS01*>(image.get()), nullptr);
    EXPECT_TRUE(sink_.Messages().empty());
}

TEST_F(CreateSensorSpeicherTest, OtherRevisionsShowTheErrorAndGiveNone)
{
    for (int revision : {2, 0, -1, 257}) {
        // The sink is cleared on each pass, so every revision must produce exactly one error
        // message by itself.
        sink_.Clear();
        EXPECT_EQ(CreateSensorSpeicher(revision), nullptr) << revision;
        const std::vector<Message> messages = sink_.Messages();
        ASSERT_EQ(messages.size(), 1u) << revision;
        EXPECT_EQ(messages[0].text, "EEUWS-Design nicht implementiert");
        EXPECT_EQ(messages[0].caption, "Fehler...");
        EXPECT_EQ(messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(messages[0].topmost, Topmost::Yes);
    }
}

} // namespace
} // namespace quillon
