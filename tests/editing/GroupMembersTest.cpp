#include "GroupMembers.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace quillon {
namespace {

constexpr uint8_t E = kEmptySlot;
using Slots = std::array<uint8_t, kMemberSlots>;

// Devices in use in word slots 0, 1, 2, 5 and 9; slot values 0x09, 0x0A, 0x0B, 0x0E, 0x12.
std::vector<DeviceSlot> Devices()
{
    std::vector<DeviceSlot> devices;
    for (const int index : {0, 1, 2, 5, 9}) {
        DeviceSlot device;
        device.index = index;
        devices.push_back(device);
    }
    return devices;
}

GroupEntry Entry(const Slots& slots, uint8_t flags = 0)
{
    GroupEntry entry;
    for (int s = 0; s < kMemberSlots; ++s)
        entry.SetSlot(s, slots[static_cast<std::size_t>(s)]);
    entry.flags() = flags;
    return entry;
}

struct ShowCase {
    Slots slots;
    std::array<int, kMemberSlots> shown; // the device word each slot shows, -1 for none
};

class MemberShowTest : public ::testing::TestWithParam<ShowCase> {};

// A slot shows a member only when it names a device in use: 0xFF, values below 9 and devices
// taken out of the central (word 3, slot value 0x0C) are empty slots.
TEST_P(MemberShowTest, OnlyDevicesInUseAreMembers)
{
    const std::vector<DeviceSlot> devices = Devices();
    GroupEntry entry = Entry(GetParam().slots);
    GroupMembers members(entry, devices);
    for (int s = 0; s < kMemberSlots; ++s) {
        const DeviceSlot* member = members.MemberOf(s);
        EXPECT_EQ(member != nullptr ? member->index : -1, GetParam().shown[static_cast<std::size_t>(s)]) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, MemberShowTest,
                         ::testing::Values(ShowCase{{0x09, E, 0x12, 0x0C, 0x08, 0x00, 0x0E, 0x0A, 0x0B},
                                                    {0, -1, 9, -1, -1, -1, 5, 1, 2}},
                                           ShowCase{{E, E, E, E, E, E, E, E, E}, {-1, -1, -1, -1, -1, -1, -1, -1, -1}}));

TEST(GroupMembersTest, TheMembersBitFollowsWhatTheSlotsShow)
{
    const std::vector<DeviceSlot> devices = Devices();
    struct Case {
        Slots slots;
        uint8_t flags;
        uint8_t marked;
    };
    const std::vector<Case> cases{
        {{E, E, E, E, E, E, E, E, 0x0E}, 0x05, 0x85},
        {{E, E, E, E, E, E, E, E, E}, 0xE5, 0x65},
        // Only a device that is gone: no member the user could see.
        {{0x0C, E, E, E, E, E, E, E, E}, 0x80, 0x00},
    };
    for (const Case& c : cases) {
        GroupEntry entry = Entry(c.slots, c.flags);
        GroupMembers(entry, devices).MarkMembers();
        EXPECT_EQ(entry.flags(), c.marked) << int(c.flags);
    }
}

struct AddCase {
    Slots slots;
    int selected;  // member row selected, -1 for none
    int target;    // where the device goes, -1 for a full group
    int nextEmpty; // the row selected afterwards
};

class MemberAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(MemberAddTest, TheDeviceGoesToTheSelectedOrFirstEmptySlot)
{
    const std::vector<DeviceSlot> devices = Devices();
    GroupEntry entry = Entry(GetParam().slots);
    GroupMembers members(entry, devices);
    const int target = members.AddTarget(GetParam().selected);
    ASSERT_EQ(target, GetParam().target);
    if (target < 0)
        return;
    members.Put(target, devices[4]);
    Slots expected = GetParam().slots;
    expected[static_cast<std::size_t>(target)] = 0x12;
    for (int s = 0; s < kMemberSlots; ++s)
        EXPECT_EQ(entry.Slot(s), expected[static_cast<std::size_t>(s)]) << s;
    EXPECT_EQ(members.NextEmptyAfter(target), GetParam().nextEmpty);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, MemberAddTest,
    ::testing::Values(
        // Nothing selected: the first empty slot; the next empty one is searched onward.
        AddCase{{0x09, E, 0x0A, E, E, E, E, E, E}, -1, 1, 3},
        // A selected member is replaced.
        AddCase{{0x09, 0x0A, 0x0B, E, E, E, E, E, E}, 1, 1, 3},
        // The search for the next empty slot wraps to the start.
        AddCase{{E, 0x09, 0x0A, 0x0B, 0x0E, 0x09, 0x0A, 0x0B, E}, 8, 8, 0},
        // An empty group takes its first member in slot 0.
        AddCase{{E, E, E, E, E, E, E, E, E}, -1, 0, 1},
        // A slot naming a device the central no longer has is free for a new member.
        AddCase{{0x09, 0x0A, 0x0B, 0x0E, 0x09, 0x0A, 0x0C, 0x0B, 0x0E}, -1, 6, -1},
        // Nine members and none selected: full.
        AddCase{{0x09, 0x0A, 0x0B, 0x0E, 0x09, 0x0A, 0x0B, 0x0E, 0x09}, -1, -1, -1}));

TEST(GroupMembersTest, RemoveEmptiesTheSlotAndFindsTheNextMember)
{
    const std::vector<DeviceSlot> devices = Devices();
    GroupEntry entry = Entry({0x09, E, 0x0A, E, 0x0B, E, E, E, E});
    GroupMembers members(entry, devices);
    members.Remove(2);
    EXPECT_EQ(entry.Slot(2), E);
    EXPECT_EQ(members.NextMemberAfter(2), 4);
    members.Remove(4);
    EXPECT_EQ(members.NextMemberAfter(4), 0) << "onward, then from the start";
    members.Remove(0);
    EXPECT_EQ(members.NextMemberAfter(0), -1);
}

TEST(GroupMembersTest, ClearEmptiesAllNineSlotsAndNothingElse)
{
    const std::vector<DeviceSlot> devices = Devices();
    GroupEntry entry = Entry({0x09, 0x0C, 0x0A, 0x00, 0x0B, E, 0x0E, 0x12, 0x08}, 0xC6);
    entry.SetNameNumber(7);
    GroupMembers(entry, devices).Clear();
    EXPECT_EQ(entry.nameNumber(), 7);
    EXPECT_EQ(entry.flags(), 0xC6);
    for (int s = 0; s < kMemberSlots; ++s)
        EXPECT_EQ(entry.Slot(s), E) << s;
}

} // namespace
} // namespace quillon
