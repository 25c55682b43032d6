/*
 * Checks ListDevices and AddressText against a loaded image whose device words the fixture clears
 * first. The expected results fix the word layout: bit 15 marks a slot in use, the low byte picks
 * the name and bits 16 to 23 pick the record. A record number past the table leaves the slot out
 * of the list.
 */
#include "DeviceSlots.h"
#include "EditingFixture.h"

#include "Status.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

constexpr uint32_t kDeviceRecords = 0x0040;
constexpr uint32_t kDeviceWords = 0x1300;

class DeviceSlotsTest : public test::LoadedImages {
protected:
    void SetUp() override
    {
        test::LoadedImages::SetUp();
        // 81 four-byte words are cleared, so every slot a test does not write reads as free.
        std::vector<uint8_t> zeros(81 * 4, 0);
        ASSERT_EQ(manager_.currentImage()->Write(zeros.data(), kDeviceWords, zeros.size()), kOk);
    }
    void Word(int index, uint32_t word) { ASSERT_EQ(manager_.SetDeviceWord(index, word), kOk); }
    void Address(int record, std::array<uint8_t, 3> address)
    {
        // Records lie seven bytes apart, and only their first three bytes, the address, are
        // written here.
        ASSERT_EQ(manager_.currentImage()->Write(address.data(), kDeviceRecords + 7 * record, 3), kOk);
    }
};

TEST_F(DeviceSlotsTest, ListsTheSlotsInUseWithNameAndAddressOfTheirRecord)
{
    Address(0, {0x41, 0x1A, 0x01});
    Address(5, {0x69, 0x0A, 0x1B});
    Word(0, 0x00058002); // name 2, in use, record 5
    Word(3, 0x00000000); // free
    Word(4, 0x00007F00); // free: every flag but the in-use bit
    Word(6, 0x00008000); // name 0, in use, record 0
    Word(7, 0x00518002); // in use, but record 81 does not exist
    // Bits 24 to 31 play no part: 0xFF008003 still lists as name 3, record 0.
    Word(80, 0xFF008003); // the last slot, record 0

    const std::vector<DeviceSlot> devices = ListDevices(manager_);
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].index, 0);
    EXPECT_EQ(devices[0].Number(), 1);
    EXPECT_EQ(devices[0].name, manager_.GetName(2, false));
    EXPECT_EQ(AddressText(devices[0].address), "69 0A 1B");
    EXPECT_EQ(devices[1].index, 6);
    // Name 0 falls back to name 0 followed by the two-digit slot number, here 07 for index 6.
    EXPECT_EQ(devices[1].name, manager_.GetName(0, false) + "07") << "a device without a name of its own";
    EXPECT_EQ(AddressText(devices[1].address), "41 1A 01");
    EXPECT_EQ(devices[2].Number(), 81);
    EXPECT_EQ(devices[2].word, 0xFF008003u);
    EXPECT_EQ(devices[2].name, manager_.GetName(3, false));
}

TEST_F(DeviceSlotsTest, NoImageNoDevices)
{
    Word(0, 0x00008000);
    manager_.DeleteCurrentImage();
    EXPECT_TRUE(ListDevices(manager_).empty());
}

TEST(DeviceSlotTextTest, AddressTextIsUpperCaseHexPairs)
{
    EXPECT_EQ(AddressText({0x00, 0xAB, 0x0F}), "00 AB 0F");
}

} // namespace
} // namespace quillon
