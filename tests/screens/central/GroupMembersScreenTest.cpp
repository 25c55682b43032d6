/*
 * Opens screen 6 and checks how the page lists a group's members, the devices not yet in it and
 * the group names, and what it stores when left. Slot values name devices: 9 is device word 0,
 * 0x0A the next, and E marks a free slot. Tests may write groups with StoreGroup before Open, act
 * with mouse clicks, leave by tab, back or next, and read back StoredGroup. A busy link job
 * refuses every edit with one box.
 */
#include "GroupScreenFixture.h"

#include "CMyButton.h"
#include "CSpeicherManager.h"
#include "LinkContext.h"
#include "LinkFlags.h"
#include "MessageTexts.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

// Screen 6: the members and names of the nine groups, edited in the page and stored when it is
// left.
namespace quillon {
namespace {

constexpr int kScreen = 6;
enum : int { kAdd = 0, kRemove = 1, kClear = 2 };
enum : int { kMembers = 0, kDevices = 1, kNames = 2 };
// Short alias that keeps the slot tables below readable.
constexpr uint8_t E = kEmptySlot;
using Slots = std::array<uint8_t, kMemberSlots>;

// Copies the nine slots into an array so whole groups compare in one expectation.
Slots SlotsOf(const GroupEntry& entry)
{
    Slots held{};
    for (int s = 0; s < kMemberSlots; ++s)
        held[static_cast<std::size_t>(s)] = entry.Slot(s);
    return held;
}

class GroupMembersScreenTest : public ::testing::Test, public test::GroupScreenFixture {
protected:
    // Nine more devices, 5..13, in use at the first device's address: enough for a full group
    // with devices left over.
    static void MoreDevices()
    {
        // Each write must succeed or the test stops. Words 4 to 12 are the devices numbered 5 to
        // 13.
        for (int i = 4; i < 13; ++i)
            ASSERT_EQ(SpeicherManager().SetDeviceWord(i, 0x00008000), 0);
    }
    void LeaveByTab()
    {
        // Leaving the page is what stores its edits, and processing events lets that finish before
        // the image is read.
        dialog->TabButton(0)->click();
        ProcessEvents();
    }
};

// Group 1 holds all four sample devices, so the device list is empty and row 4, the first free
// slot, is selected. Group 2 holds only device 1, leaving three to add.
TEST_F(GroupMembersScreenTest, ShowsEachGroupsMembersTheOtherDevicesAndTheNames)
{
    OpenOnSample(kScreen);

    EXPECT_EQ(Radio(0)->text().toStdString(), "Gruppe1");
    EXPECT_EQ(Radio(3)->text().toStdString(), "Gruppe4") << "no own name: name 1 and the group's number";
    EXPECT_TRUE(Radio(0)->IsChecked());
    // Slot 0 holds 9, which is device word 0: the device listed as number 1.
    EXPECT_EQ(RowTexts(List(kMembers), 0), (std::vector<std::string>{"1", "1", "Geraet 01", "41 1A 01"}));
    EXPECT_EQ(RowTexts(List(kMembers), 3), (std::vector<std::string>{"4", "4", "Geraet 04", "69 0A 1B"}));
    EXPECT_EQ(RowTexts(List(kMembers), 4), (std::vector<std::string>{"5", "", "", ""}));
    EXPECT_EQ(List(kMembers)->topLevelItemCount(), kMemberSlots);
    EXPECT_EQ(List(kDevices)->topLevelItemCount(), 0) << "all four devices are members";
    EXPECT_EQ(Selected(List(kMembers)), 4) << "an addition goes to the first free slot";
    EXPECT_EQ(RowTexts(List(kNames), 0), (std::vector<std::string>{"1", "Gruppe1"}));
    EXPECT_EQ(RowTexts(List(kNames), 1), (std::vector<std::string>{"2", "Kueche"}));
    EXPECT_EQ(Selected(List(kNames)), 0);

    MouseClick(Radio(1));
    EXPECT_TRUE(Radio(1)->IsChecked());
    EXPECT_FALSE(Radio(0)->IsChecked());
    EXPECT_EQ(RowTexts(List(kMembers), 0), (std::vector<std::string>{"1", "1", "Geraet 01", "41 1A 01"}));
    EXPECT_EQ(RowTexts(List(kMembers), 1), (std::vector<std::string>{"2", "", "", ""}));
    ASSERT_EQ(List(kDevices)->topLevelItemCount(), 3);
    EXPECT_EQ(RowTexts(List(kDevices), 0), (std::vector<std::string>{"2", "Geraet 02", "43 1A 02"}));
    EXPECT_EQ(Selected(List(kMembers)), 1);
    EXPECT_EQ(Selected(List(kDevices)), 0);
    EXPECT_EQ(RowTexts(List(kNames), 0), (std::vector<std::string>{"1", "Gruppe2"}));
    EXPECT_TRUE(boxes.Messages().empty());
}

// One addition: the group's slots before, the clicked rows, the slots expected after leaving, and
// whether the page refuses it as full.
struct AddCase {
    const char* what;
    int group;
    Slots before;
    int memberRow; // clicked before adding; -1 leaves the page's own choice
    int deviceRow; // of the device list
    Slots after;
    bool full;
};

class GroupAddTest : public GroupMembersScreenTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(GroupAddTest, AddingPutsTheDeviceWhereTheUserExpects)
{
    const AddCase& c = GetParam();
    // The slots are written into the image before the page opens, so the page starts from
    // c.before.
    LoadSample();
    MoreDevices();
    GroupEntry entry = StoredGroup(c.group);
    for (int s = 0; s < kMemberSlots; ++s)
        entry.SetSlot(s, c.before[static_cast<std::size_t>(s)]);
    StoreGroup(c.group, entry);
    Open();
    ASSERT_TRUE(GoTo(kScreen));
    MouseClick(Radio(c.group));
    if (c.memberRow >= 0)
        ClickRow(List(kMembers), c.memberRow);
    ClickRow(List(kDevices), c.deviceRow);
    // Counted before the click, so a refused addition can be shown to leave the device list as it
    // was.
    const int devicesBefore = List(kDevices)->topLevelItemCount();
    MouseClick(Button(kAdd));

    if (c.full) {
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{ScreenText(7, 0)});
        EXPECT_EQ(boxes.Messages().front().caption, MessageText(kTextInfoCaption));
        EXPECT_EQ(List(kDevices)->topLevelItemCount(), devicesBefore);
    } else {
        EXPECT_TRUE(boxes.Messages().empty());
    }
    LeaveByTab();
    const GroupEntry stored = StoredGroup(c.group);
    EXPECT_EQ(SlotsOf(stored), c.after);
    EXPECT_EQ(stored.nameNumber(), entry.nameNumber());
    if (c.full)
        EXPECT_EQ(stored, entry) << "a refused addition is no edit: nothing is stored";
    else
        EXPECT_TRUE(stored.HasFlag(kGroupHasMembers));
}

// Device rows count only devices outside the group. For group 1 holding 0x09, row 1 is the third
// device, 0x0B. A slot holding 0x30, which no listed device matches, counts as free ahead of later
// empty slots.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupAddTest,
    ::testing::Values(
        AddCase{"first free slot", 1, {0x09, E, E, E, E, E, E, E, E}, -1, 1, {0x09, 0x0B, E, E, E, E, E, E, E}, false},
        AddCase{"selected member replaced", 1, {0x09, 0x0A, E, E, E, E, E, E, E}, 0, 0,
                {0x0B, 0x0A, E, E, E, E, E, E, E}, false},
        AddCase{"slot of a device taken out", 2, {0x09, 0x30, 0x0A, E, E, E, E, E, E}, -1, 0,
                {0x09, 0x0B, 0x0A, E, E, E, E, E, E}, false},
        AddCase{"full group refused", 2, {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11}, -1, 0,
                {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11}, true}),
    [](const ::testing::TestParamInfo<AddCase>& info) {
        // Test names allow only letters, digits and underscores, so spaces become underscores.
        std::string name = info.param.what;
        for (char& c : name)
            c = c == ' ' ? '_' : c;
        return name;
    });

TEST_F(GroupMembersScreenTest, TheFullGroupBoxSpeaksTheChosenLanguage)
{
    LoadSample();
    MoreDevices();
    // Fills group 1 with the slot value GroupEntry gives for each slot, leaving no free slot.
    StoreGroup(0, [] {
        GroupEntry full;
        for (int s = 0; s < kMemberSlots; ++s)
            full.SetSlot(s, GroupEntry::SlotValueOf(s));
        return full;
    }());
    Open();
    // The language is chosen before going to the page so its box texts come in English.
    dialog->SelectLanguage(1);
    ASSERT_TRUE(GoTo(kScreen));
    boxes.Clear();
    MouseClick(Button(kAdd));
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "The group already has nine members.\nPlease choose the member to be replaced in the "
                             "list of members.");
    EXPECT_EQ(boxes.Messages()[0].caption, "Info...");
}

TEST_F(GroupMembersScreenTest, AfterAnAdditionTheNextFreeSlotAndTheSameDeviceRowAreSelected)
{
    OpenOnSample(kScreen);
    // After the first addition, the member selection moves to the next slot, and the device list
    // keeps row 1 although its row changed.
    MouseClick(Radio(2)); // empty group: slot 0 first
    ClickRow(List(kDevices), 1);
    MouseClick(Button(kAdd));
    EXPECT_EQ(RowTexts(List(kMembers), 0)[2], "Geraet 02");
    EXPECT_EQ(Selected(List(kMembers)), 1);
    EXPECT_EQ(Selected(List(kDevices)), 1) << "the device list keeps the selected position";
    ClickRow(List(kDevices), 2);
    MouseClick(Button(kAdd)); // the last row goes: the selection falls back to row 0
    EXPECT_EQ(RowTexts(List(kMembers), 1)[2], "Geraet 04");
    EXPECT_EQ(Selected(List(kDevices)), 0);
    EXPECT_EQ(Selected(List(kMembers)), 2);
}

// Removing slot 1 empties it and selects row 2. The image keeps 0x0A until Next leaves the page.
TEST_F(GroupMembersScreenTest, RemoveAndClearEmptySlotsAndTheMembersBitFollows)
{
    OpenOnSample(kScreen);
    ClickRow(List(kMembers), 1);
    MouseClick(Button(kRemove));
    EXPECT_EQ(RowTexts(List(kMembers), 1), (std::vector<std::string>{"2", "", "", ""}));
    EXPECT_EQ(Selected(List(kMembers)), 2) << "the next member after the removed one";
    EXPECT_EQ(List(kDevices)->topLevelItemCount(), 1);
    EXPECT_EQ(StoredGroup(0).Slot(1), 0x0A) << "nothing is stored before the page is left";

    Click(dialog->NextButton());
    EXPECT_EQ(SlotsOf(StoredGroup(0)), (Slots{0x09, E, 0x0B, 0x0C, E, E, E, E, E}));
    EXPECT_TRUE(StoredGroup(0).HasFlag(kGroupHasMembers));

    ASSERT_TRUE(GoTo(kScreen));
    MouseClick(Button(kClear));
    // Clearing returns all four devices and leaves nothing to remove or clear.
    EXPECT_EQ(List(kDevices)->topLevelItemCount(), 4);
    EXPECT_FALSE(Button(kClear)->isEnabled());
    EXPECT_FALSE(Button(kRemove)->isEnabled());
    LeaveByTab();
    const GroupEntry stored = StoredGroup(0);
    EXPECT_EQ(SlotsOf(stored), (Slots{E, E, E, E, E, E, E, E, E}));
    EXPECT_FALSE(stored.HasFlag(kGroupHasMembers));
    // Only the members bit changes, and the low seven flag bits keep 0x01.
    EXPECT_EQ(stored.flags() & 0x7F, 0x01) << "the time modes stay";
}

enum class Leave { Tab, Back, Next };

class GroupLeaveTest : public GroupMembersScreenTest, public ::testing::WithParamInterface<Leave> {};

// Group 2 gets name 3 and a second member. Group 5's name is changed and changed back, so name 1
// must be stored, and group 1 stays as it was. Each way out must store all of this.
TEST_P(GroupLeaveTest, EveryWayOutKeepsNameAndMembers)
{
    OpenOnSample(kScreen);
    MouseClick(Radio(1));
    ClickRow(List(kNames), 2); // name 3, "Wohnen"
    EXPECT_EQ(Radio(1)->text().toStdString(), "Wohnen");
    ClickRow(List(kDevices), 0);
    MouseClick(Button(kAdd));
    MouseClick(Radio(4));
    ClickRow(List(kNames), 4); // name 5, "Garten"
    ClickRow(List(kNames), 0); // and back to the default label
    EXPECT_EQ(Radio(4)->text().toStdString(), "Gruppe5");

    switch (GetParam()) {
    case Leave::Tab:
        Click(dialog->TabButton(0));
        break;
    case Leave::Back:
        Click(dialog->BackButton());
        break;
    case Leave::Next:
        Click(dialog->NextButton());
        break;
    }
    const GroupEntry second = StoredGroup(1);
    EXPECT_EQ(second.nameNumber(), 3);
    EXPECT_EQ(SlotsOf(second), (Slots{0x09, 0x0A, E, E, E, E, E, E, E}));
    EXPECT_TRUE(second.HasFlag(kGroupHasMembers));
    EXPECT_EQ(StoredGroup(4).nameNumber(), 1);
    EXPECT_EQ(SlotsOf(StoredGroup(0)), (Slots{0x09, 0x0A, 0x0B, 0x0C, E, E, E, E, E}));
    if (GetParam() != Leave::Back) { // screen 5 is another page's
        EXPECT_NE(dialog->ActiveScreen()->ScreenNumber(), kScreen);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, GroupLeaveTest, ::testing::Values(Leave::Tab, Leave::Back, Leave::Next));

// With BUSY_READ set, adding, choosing a name, removing and clearing each give one busy box.
// Clicking a member row is no edit, so four boxes appear.
TEST_F(GroupMembersScreenTest, WhileAJobHoldsTheImagesNoMemberOrNameChanges)
{
    OpenOnSample(kScreen);
    MouseClick(Radio(1));
    ClickRow(List(kDevices), 0);
    LinkContext& link = dialog->DeviceLink().Context();
    link.SetFlags(BUSY_READ);
    MouseClick(Button(kAdd));
    ClickRow(List(kNames), 3);
    ClickRow(List(kMembers), 0);
    MouseClick(Button(kRemove));
    MouseClick(Button(kClear));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(4, Entry(kTextLinkBusy)));
    EXPECT_EQ(Selected(List(kNames)), 0) << "the group keeps its name";
    EXPECT_EQ(Radio(1)->text().toStdString(), "Gruppe2");
    EXPECT_EQ(RowTexts(List(kMembers), 0)[2], "Geraet 01");
    EXPECT_EQ(List(kDevices)->topLevelItemCount(), 3);
    link.ClearFlags(BUSY_READ);

    // Once the flag is cleared, the same removal goes through without a box, and the device
    // returns to the list.
    boxes.Clear();
    MouseClick(Button(kRemove));
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(List(kDevices)->topLevelItemCount(), 4);
}

TEST_F(GroupMembersScreenTest, ColumnWidthsOfTheThreeListsOutliveThePage)
{
    OpenOnSample(kScreen);
    // The last column of each list fills the rest of its width.
    List(kMembers)->setColumnWidth(2, 123);
    List(kDevices)->setColumnWidth(1, 155);
    List(kNames)->setColumnWidth(0, 55);
    // Leaving stores the three lists' widths, and going back to the page restores them.
    LeaveByTab();
    ASSERT_TRUE(GoTo(kScreen));
    EXPECT_EQ(List(kMembers)->columnWidth(2), 123);
    EXPECT_EQ(List(kDevices)->columnWidth(1), 155);
    EXPECT_EQ(List(kNames)->columnWidth(0), 55);
}

} // namespace
} // namespace quillon
