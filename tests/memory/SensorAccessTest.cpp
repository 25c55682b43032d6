/*
 * Tests the manager's sensor-image accessors on a fixture with a template loaded. It covers byte
 * getters and setters, pointers into fixed offsets and the bounds of raw transfers. It also covers
 * the design-loaded flag and image presence that gate them, and CheckSensorImage, which repairs
 * code ranges, the index list and duplicate codes. Poke and Peek go through StoreSensorData and
 * ReadSensor, so every test also exercises those two. The last tests check the message texts of
 * UWS_GetData and LoadSensorDefault.
 */
#include "TemplateManagerFixture.h"

#include "TextEncoding.h"

#include <string>
#include <vector>

namespace quillon {
namespace {

class SensorAccessTest : public test::TemplateManagerTest {
protected:
    void Poke(uint32_t address, const std::vector<uint8_t>& bytes)
    {
        // Stops the test at once unless the store returns 0.
        ASSERT_EQ(manager_.StoreSensorData(address, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
    }
    std::vector<uint8_t> Peek(uint32_t address, uint32_t length)
    {
        // ASSERT cannot be used in a function that returns a value, so a failed read is only
        // reported, and zeros come back.
        std::vector<uint8_t> bytes(length);
        EXPECT_EQ(manager_.ReadSensor(address, length, bytes.data()), 0);
        return bytes;
    }
    // A consistent image: own code 69 12 34 in entry 0, ranges 0..8, 9..17, ..., 36..44.
    void PokeConsistentImage()
    {
        Poke(0x310, {0x69, 0x12, 0x34});
        Poke(0x1200, {0x69, 0x12, 0x34, 0x00});
        Poke(0x4FF, {0});
        Poke(0x500, {0, 8, 9, 17, 18, 26, 27, 35, 36, 44});
        std::vector<uint8_t> list(45, 0xFF);
        list[0] = 0;
        // Index list at 0x50A: entry 0 set, the other 44 entries blank (0xFF).
        Poke(0x50A, list);
    }
    int CheckQuietly()
    {
        // Messages from the check go to sink_ while scoped lives.
        ScopedMessageSink scoped(sink_);
        return manager_.CheckSensorImage();
    }
};

TEST_F(SensorAccessTest, LevelZeroIsReportedAsOneAndOnlyValidLevelsAreStored)
{
    // Level index 2 holds 0 in the fresh image and reads as 1.
    EXPECT_EQ(manager_.GetSensorLevel(2), 1);
    // 5 is refused with a return of 0, and the byte at 0x4BD keeps its 0.
    EXPECT_EQ(manager_.SetSensorLevel(2, 5), 0);
    EXPECT_EQ(Peek(0x4BD, 1)[0], 0);
    EXPECT_EQ(manager_.SetSensorLevel(2, 3), 3);
    EXPECT_EQ(manager_.GetSensorLevel(2), 3);
    // Indexes 5 and -1 both read as 0.
    EXPECT_EQ(manager_.GetSensorLevel(5), 0);
    EXPECT_EQ(manager_.GetSensorLevel(-1), 0);
}

TEST_F(SensorAccessTest, PointersLeadToTheLayoutsPlaces)
{
    // The start of the whole sensor image, against which each returned pointer is compared.
    uint8_t* base = manager_.sensorImage()->GetPointer(0, CSpeicherUWS::kSize);
    uint8_t* out = nullptr;
    ASSERT_EQ(manager_.GetSensorGeneral(&out), 0);
    EXPECT_EQ(out, base + 0x32);
    ASSERT_EQ(manager_.GetSensorTwilightTimes(&out), 0);
    EXPECT_EQ(out, base + 0x400);
    ASSERT_EQ(manager_.GetSensorGroups(&out), 0);
    EXPECT_EQ(out, base + 0x500);
    ASSERT_EQ(manager_.GetSensorThresholdHeader(&out), 0);
    EXPECT_EQ(out, base + 0x100);
    for (int k = 0; k < 5; ++k) {
        ASSERT_EQ(manager_.GetSensorThreshold(&out, k), 0);
        // Five 22-byte thresholds follow a 6-byte header at 0x100.
        EXPECT_EQ(out, base + 0x106 + 22 * k);
    }
    // An index of 5 fails and clears the output pointer.
    EXPECT_LT(manager_.GetSensorThreshold(&out, 5), 0);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(manager_.GetSensorCode(44, &out), 0);
    // Code entries are 4 bytes each from 0x1200; with 45 entries, 44 is the last.
    EXPECT_EQ(out, base + 0x1200 + 4 * 44);
    EXPECT_LT(manager_.GetSensorCode(45, &out), 0);
    EXPECT_LT(manager_.GetSensorGeneral(nullptr), 0);
}

TEST_F(SensorAccessTest, BytesAndCodesComeFromTheImage)
{
    Poke(0x30, {0x23, 0x01});
    Poke(0x100, {0x01});
    Poke(0x310, {0x69, 0xA1, 0xB2});
    // 0x30 holds the software revision and 0x31 the version.
    EXPECT_EQ(manager_.GetSensorSoftwareRevision(), 0x23);
    EXPECT_EQ(manager_.GetSensorVersion(), 1);
    EXPECT_EQ(manager_.GetSensorThresholdsActive(), 1);
    // The three bytes at 0x310 form the own code, high byte first.
    EXPECT_EQ(manager_.GetSensorOwnCode(), 0x69A1B2u);
    EXPECT_EQ(manager_.GetSensorCodeCount(), 45);
    ASSERT_EQ(manager_.SetSensorSendingInterval(0x85), 0);
    EXPECT_EQ(manager_.GetSensorSendingInterval(), 0x85);
    // The interval is stored at 0x313, the byte after the own code.
    EXPECT_EQ(Peek(0x313, 1)[0], 0x85);
}

TEST_F(SensorAccessTest, DesignOperationsRefuseWithoutTheSensorDesign)
{
    Poke(0x4BB, {3});
    Poke(0x100, {1});
    Poke(0x313, {7});
    // With the design mark cleared, each design operation below refuses, and the poked bytes keep
    // their values.
    manager_.ClearSensorFlags(CSpeicherManager::kSensorDesignLoaded);
    uint8_t* out = nullptr;
    EXPECT_LT(manager_.GetSensorGeneral(&out), 0);
    EXPECT_LT(manager_.GetSensorGroups(&out), 0);
    EXPECT_LT(manager_.GetSensorThreshold(&out, 0), 0);
    EXPECT_EQ(manager_.GetSensorLevel(0), 0);
    EXPECT_LT(manager_.SetSensorLevel(0, 2), 0);
    EXPECT_EQ(manager_.GetSensorThresholdsActive(), 0);
    EXPECT_EQ(manager_.GetSensorSendingInterval(), 0);
    EXPECT_LT(manager_.SetSensorSendingInterval(1), 0);
    EXPECT_LT(manager_.ClearSensorStatus(), 0);
    EXPECT_LT(manager_.CheckSensorImage(), 0);
    EXPECT_EQ(Peek(0x4BB, 1)[0], 3);
    EXPECT_EQ(Peek(0x313, 1)[0], 7);
    // The operations without the design mark still answer.
    EXPECT_EQ(manager_.GetSensorCodeCount(), 45);
    EXPECT_EQ(manager_.GetSensorCode(0, &out), 0);
}

TEST_F(SensorAccessTest, NothingAnswersWithoutTheImage)
{
    manager_.DeleteSensorImage();
    EXPECT_EQ(manager_.sensorImage(), nullptr);
    uint8_t* out = nullptr;
    uint8_t byte = 0;
    EXPECT_EQ(manager_.GetSensorVersion(), 0);
    EXPECT_EQ(manager_.GetSensorCodeCount(), 0);
    EXPECT_EQ(manager_.GetSensorOwnCode(), 0u);
    EXPECT_LT(manager_.GetSensorCode(0, &out), 0);
    EXPECT_LT(manager_.GetSensorTwilightTimes(&out), 0);
    // Raw transfers fail too when there is no image.
    EXPECT_LT(manager_.StoreSensorData(0, 1, &byte), 0);
    EXPECT_LT(manager_.ReadSensor(0, 1, &byte), 0);
    EXPECT_LT(manager_.CheckSensorImage(), 0);
}

struct TransferCase {
    uint32_t address;
    uint32_t length;
    bool accepted;
};

TEST_F(SensorAccessTest, TransfersStayInsideTheImageAndBelowABlock)
{
    // A transfer is accepted only when address + length stays within 0x10000 and length is below
    // 0x100. 0xFF01 + 0xFF ends exactly at 0x10000, 0xFFFF + 2 goes past it, and even a
    // zero-length transfer at 0x10000 fails.
    const std::vector<TransferCase> cases = {
        {0xFFFF, 1, true}, {0xFF01, 0xFF, true}, {0xFFFF, 2, false}, {0x10000, 0, false}, {0, 0x100, false},
    };
    std::vector<uint8_t> buffer(0x100, 0xAB);
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(manager_.StoreSensorData(c.address, c.length, buffer.data()) == 0, c.accepted);
        EXPECT_EQ(manager_.ReadSensor(c.address, c.length, buffer.data()) == 0, c.accepted);
    }
    // A null buffer is refused even for one byte.
    EXPECT_LT(manager_.StoreSensorData(0, 1, nullptr), 0);
    EXPECT_LT(manager_.ReadSensor(0, 1, nullptr), 0);
}

TEST_F(SensorAccessTest, ClearStatusResetsTheStatusBytesOnly)
{
    // 18 bytes from 0x536 to 0x547, the status bytes plus one byte on each side.
    Poke(0x536, std::vector<uint8_t>(18, 0x5A));
    ASSERT_EQ(manager_.ClearSensorStatus(), 0);
    std::vector<uint8_t> expected(18, 0);
    expected.front() = 0x5A; // 0x536, the last index-list entry
    expected[15] = 0xFF;     // 0x545
    expected.back() = 0x5A;  // 0x547
    // 0x537 to 0x546 are cleared, with 0x545 then set to 0xFF.
    EXPECT_EQ(Peek(0x536, 18), expected);
}

TEST_F(SensorAccessTest, ForeignOwnCodeFailsAfterRepairingOnlyTheRanges)
{
    PokeConsistentImage();
    // The own code now differs from code entry 0.
    Poke(0x310, {0x68, 0x12, 0x34});
    Poke(0x500, {0, 8, 5, 17});     // range 1 starts inside range 0
    Poke(0x50A + 3, {0x30});        // an index beyond the code list
    Poke(0x1200 + 8, {0x69, 0x12, 0x34, 0x00}); // a duplicate code
    const std::vector<uint8_t> before = SensorSnapshot();
    EXPECT_LT(CheckQuietly(), 0);
    std::vector<uint8_t> expected = before;
    // Range 1 becomes 9 to 9, starting right after range 0's end; the bad index and the duplicate
    // code stay, and no message is shown.
    expected[0x502] = 9;
    expected[0x503] = 9;
    EXPECT_TRUE(SensorSnapshot() == expected);
    EXPECT_TRUE(sink_.Texts().empty());
}

TEST_F(SensorAccessTest, CheckRepairsRangesIndexListAndDuplicateCodes)
{
    PokeConsistentImage();
    Poke(0x1200, {0x69, 0x00, 0x00, 0x07});           // entry 0 not the own code
    Poke(0x1204, {0x11, 0x22, 0x33, 0x01});
    Poke(0x1210, {0x11, 0x22, 0x33, 0x02});           // duplicate of entry 1
    Poke(0x1214, {0xFF, 0xFF, 0xFF, 0x03});           // blanks may repeat
    Poke(0x1218, {0xFF, 0xFF, 0xFF, 0x04});
    Poke(0x50A, {7, 1, 2, 1, 45, 0xFF, 2});
    Poke(0x4FF, {3});
    Poke(0x500, {0, 8});                              // range 0 starts before the byte ahead of it ends
    ASSERT_EQ(CheckQuietly(), 0);

    // With 3 at 0x4FF, range 0 becomes 4 to 4.
    EXPECT_EQ(Peek(0x500, 2), (std::vector<uint8_t>{4, 4}));
    // Entry 0 takes the own code's three bytes and keeps its fourth byte.
    EXPECT_EQ(Peek(0x1200, 4), (std::vector<uint8_t>{0x69, 0x12, 0x34, 0x07}));
    EXPECT_EQ(Peek(0x1204, 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x01}));
    // The later copy of entry 1's code is cleared to 00 00 00 FF, while the earlier one stays.
    EXPECT_EQ(Peek(0x1210, 4), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(Peek(0x1214, 8), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x03, 0xFF, 0xFF, 0xFF, 0x04}));
    // The first index becomes 0; the repeated 1 and 2, the 45 past the 45-entry list and the blank
    // all end as 0xFF.
    EXPECT_EQ(Peek(0x50A, 7), (std::vector<uint8_t>{0, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF}));
}

struct LastRangeCase {
    uint8_t stored;
    uint8_t checked;
};

// 0x509 is the last range's end. Values below 44, the last code index, are raised to 44, while 45
// and 200 stay.
TEST_F(SensorAccessTest, LastRangeEndsAtTheLastCodeEntryWhenItEndsEarlier)
{
    for (const LastRangeCase c : {LastRangeCase{10, 44}, LastRangeCase{36, 44}, LastRangeCase{44, 44},
                                  LastRangeCase{45, 45}, LastRangeCase{200, 200}}) {
        SCOPED_TRACE(int{c.stored});
        // Each round restores the consistent image first.
        PokeConsistentImage();
        Poke(0x509, {c.stored});
        ASSERT_EQ(CheckQuietly(), 0);
        EXPECT_EQ(Peek(0x509, 1)[0], c.checked);
        // The nine range bytes before it are unchanged.
        EXPECT_EQ(Peek(0x500, 9), (std::vector<uint8_t>{0, 8, 9, 17, 18, 26, 27, 35, 36}));
    }
}

TEST_F(SensorAccessTest, UwsGetDataStoresThroughTheSensorDesign)
{
    ScopedMessageSink scoped(sink_);
    // InfoId 0xC0 with 4 stores the first two of the three given bytes at 0x508.
    ASSERT_EQ(manager_.UWS_GetData(0xC0, 4, "24 2C 99"), 0);
    EXPECT_EQ(Peek(0x508, 2), (std::vector<uint8_t>{0x24, 0x2C}));
    EXPECT_TRUE(sink_.Texts().empty());

    // The refusals come in this order: 0xC0 with 5, InfoId 193 (0xC1), 0x10, then 0x01 without the
    // design mark; each adds one message below.
    EXPECT_LT(manager_.UWS_GetData(0xC0, 5, "00"), 0);
    EXPECT_LT(manager_.UWS_GetData(193, 0, "00"), 0);
    EXPECT_LT(manager_.UWS_GetData(0x10, 0, "00"), 0); // an InfoId the design left empty
    manager_.ClearSensorFlags(CSpeicherManager::kSensorDesignLoaded);
    EXPECT_LT(manager_.UWS_GetData(0x01, 0, "01"), 0);
    EXPECT_EQ(sink_.Texts(), (std::vector<std::string>{
                                 "UWS_GetData - Element nicht identifiziert",
                                 "UWS_GetData - GetInfoData return NULL",
                                 "UWS_GetData - Element nicht identifiziert",
                                 "UWS_GetData - Speicher nicht initialisiert",
                             }));
}

TEST_F(SensorAccessTest, SensorDefaultFileUsesItsOwnNamesInMessages)
{
    // The third line is refused.
    const std::string path = File("default730.txt", "01 00 01\r\n04 02 00 01 02\r\nC0 05 00 01\r\n");
    ScopedMessageSink scoped(sink_);
    EXPECT_LT(manager_.LoadSensorDefault(path), 0);
    // The refused line gives the UWS_GetData message first and then a UWS_Default one quoting the
    // line's data.
    EXPECT_EQ(sink_.Texts(), (std::vector<std::string>{"UWS_GetData - Element nicht identifiziert",
                                                       "UWS_Default - Konnte Parameter nicht speichern:\n\"00 01\""}));
    // The failure on the third line leaves the values these reads find: version 1, and 00 01 02 at
    // 0x106 + 44.
    EXPECT_EQ(manager_.GetSensorVersion(), 1);
    EXPECT_EQ(Peek(0x106 + 44, 3), (std::vector<uint8_t>{0x00, 0x01, 0x02}));
}

} // namespace
} // namespace quillon
