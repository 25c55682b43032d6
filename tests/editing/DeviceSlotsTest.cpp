#include "DeviceSlots.h"
#include "EditingFixture.h"

#include "CSpeicher.h"
#include "Status.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(DeviceWordTest, ReadsTheBytesOfTheWordLowByteFirst)
{
    const DeviceWord word(0x5A039207);
    EXPECT_EQ(word.NameNumber(), 0x07);
    EXPECT_TRUE(word.InUse());
    EXPECT_TRUE(word.HasOption());
    EXPECT_EQ(word.RecordIndex(), 0x03);
    EXPECT_EQ(word.Action(TimeBlockKind::B), 0x5);
    EXPECT_EQ(word.Action(TimeBlockKind::A), 0xA);
    EXPECT_FALSE(DeviceWord(0x5A036F07).InUse());
    EXPECT_FALSE(DeviceWord(0x5A036F07).HasOption());
}

struct ActionCase {
    uint32_t before;
    TimeBlockKind kind;
    uint8_t action;
    uint32_t after;
};

class DeviceActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(DeviceActionTest, OnlyTheBlocksNibbleChanges)
{
    DeviceWord word(GetParam().before);
    word.SetAction(GetParam().kind, GetParam().action);
    EXPECT_EQ(word.value(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Actions, DeviceActionTest,
                         ::testing::Values(ActionCase{0x51008002, TimeBlockKind::A, 3, 0x53008002},
                                           ActionCase{0x51008002, TimeBlockKind::B, 12, 0xC1008002},
                                           ActionCase{0xFFFFFFFF, TimeBlockKind::A, 0, 0xF0FFFFFF},
                                           ActionCase{0x00000000, TimeBlockKind::B, 0x1F, 0xF0000000}));

TEST(DeviceWordTest, OptionAndRemovalTouchOneBitEach)
{
    DeviceWord word(0x51008002);
    word.SetOption(true);
    EXPECT_EQ(word.value(), 0x51009002u);
    word.SetOption(false);
    EXPECT_EQ(word.value(), 0x51008002u);
    word.Remove();
    EXPECT_EQ(word.value(), 0x51000002u);
}

TEST(DeviceWordTest, TheDeviceCodeIsTheAddressThenTheChannel)
{
    EXPECT_EQ(DeviceCode({0x41, 0x1A, 0x01}), 0x411A0100u);
    EXPECT_EQ(DeviceCode({0x69, 0x0A, 0x1B}, 3), 0x690A1B03u);
    EXPECT_EQ(AddressText({0x0A, 0xff, 0x00}), "0A FF 00");
}

struct OptionCase {
    TimeBlockKind kind;
    TimeOptions options;
    std::optional<uint8_t> chosen;
    uint16_t rowTime;
    uint8_t option;
};

class TimeOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(TimeOptionTest, ChosenElseTheRowsOwnWhereOptionsCanBeChosenElseTheDefault)
{
    EXPECT_EQ(OptionForTime(GetParam().kind, GetParam().options, GetParam().chosen, GetParam().rowTime),
              GetParam().option);
}

INSTANTIATE_TEST_SUITE_P(
    Options, TimeOptionTest,
    ::testing::Values(OptionCase{TimeBlockKind::B, TimeOptions::Fixed, std::nullopt, 0x3186, 14},
                      OptionCase{TimeBlockKind::A, TimeOptions::Fixed, uint8_t{2}, 0x3186, 15},
                      OptionCase{TimeBlockKind::A, TimeOptions::Chosen, std::nullopt, 0x3186, 3},
                      OptionCase{TimeBlockKind::B, TimeOptions::Chosen, uint8_t{6}, 0x3186, 6},
                      OptionCase{TimeBlockKind::B, TimeOptions::Chosen, uint8_t{0}, 0xE186, 0}));

class DeviceSlotsTest : public test::LoadedImages {
protected:
    void Put(int slot, uint32_t word) { ASSERT_EQ(manager_.SetDeviceWord(slot, word), kOk); }
};

TEST_F(DeviceSlotsTest, ListsTheSlotsInUseWhoseDeviceRecordExists)
{
    for (int i = 0; i < manager_.GetDeviceWordCount(); ++i)
        Put(i, 0);
    manager_.currentImage()->SetDeviceHex(4, "411A01");
    manager_.currentImage()->SetDeviceHex(80, "690A1B");
    Put(2, 0x00048000);  // record 4
    Put(5, 0x00040000);  // record 4, not in use
    Put(7, 0x00518000);  // record 81: outside the table
    Put(80, 0x00508001); // record 80, the last slot

    const std::vector<DeviceSlot> slots = DevicesInUse(manager_);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].index, 2);
    EXPECT_EQ(AddressText(slots[0].address), "41 1A 01");
    EXPECT_EQ(slots[1].index, 80);
    EXPECT_EQ(slots[1].word.NameNumber(), 1);
    EXPECT_EQ(AddressText(slots[1].address), "69 0A 1B");

    DeviceSlot slot;
    EXPECT_EQ(LoadDeviceSlot(manager_, 5, slot), kFailed);
    EXPECT_EQ(LoadDeviceSlot(manager_, 81, slot), kFailed);
}

TEST_F(DeviceSlotsTest, TheGeneralNameCarriesTheSlotNumber)
{
    ASSERT_EQ(manager_.SetName(0, "GERAET "), kOk);
    ASSERT_EQ(manager_.SetName(3, "KUECHE"), kOk);
    EXPECT_EQ(DeviceName(manager_, DeviceSlot{6, DeviceWord(0x00018000), {}}), "GERAET 07");
    EXPECT_EQ(DeviceName(manager_, DeviceSlot{6, DeviceWord(0x00018003), {}}), "KUECHE");
    ASSERT_EQ(manager_.SetName(0, "Geraet"), kOk);
    EXPECT_EQ(DeviceName(manager_, DeviceSlot{80, DeviceWord(0x00018000), {}}), "Geraet 81");
}

} // namespace
} // namespace quillon
