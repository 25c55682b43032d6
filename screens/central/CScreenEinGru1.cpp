/*
 * Edits which devices belong to each group and which name each group takes. ShowImage loads the
 * group records into the page's copy and collects the devices in use; Members wraps the current
 * group's record together with those devices, and each add, remove or clear first calls BeginEdit,
 * then ShowMembers redraws from the record. Choosing a name row sets the group's name number, and
 * StoreEdits writes the records back. After each change the selections are placed so that the next
 * add or remove works on a sensible row.
 */
#include "CScreenEinGru1.h"

#include "CMyButton.h"
#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "GroupMembers.h"
#include "ListRows.h"
#include "MessageTexts.h"
#include "ScreenHost.h"

#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

namespace quillon {

namespace {

// Objects of the description.
constexpr int kMemberHeaders = 0;
constexpr int kDeviceHeaders = 1;
constexpr int kNameHeaders = 2;
constexpr int kAddObject = 3;
constexpr int kRemoveObject = 4;
constexpr int kClearObject = 5;
constexpr int kCaptionObject = 6;
constexpr int kFullGroupObject = 7;
constexpr int kGroupFrameObject = 8;

// Columns: member list slot, number, name, address; device list number, name, address; name
// list number, name.
constexpr int kDeviceNumberColumn = 0;
constexpr int kNameTextColumn = 1;

// Layout in pixels: kButtonsLeft is 205 + 330 + 10 = 545, and kNamesLeft is 545 + 48 + 15 = 608.
constexpr int kButtonSize = 48;
constexpr int kCaptionHeight = 18;
constexpr int kListsLeft = 205;
constexpr int kMemberWidth = 330;
constexpr int kButtonsLeft = kListsLeft + kMemberWidth + 10;
constexpr int kNamesLeft = kButtonsLeft + kButtonSize + 15;

std::string Decimal(int value)
{
    char text[16];
    // Sixteen characters hold any 32-bit int in decimal, sign included.
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

void SetWidths(QTreeWidget* list, std::initializer_list<int> widths)
{
    int column = 0;
    // The widths go to columns 0, 1, 2 and so on, in order.
    for (const int width : widths)
        list->setColumnWidth(column++, width);
}

} // namespace

CScreenEinGru1::CScreenEinGru1(ScreenHost* host) : GroupPage(host, 6) {}

std::vector<QWidget*> CScreenEinGru1::ClaimScreenControls()
{
    // Tab order: the group radios first, then the member list, the three buttons, the device list
    // and the name list; the captions take no focus.
    std::vector<QWidget*> stops = ClaimGroupRadios(kGroupFrameObject);
    addButton = ClaimButton(kAddObject);
    removeButton = ClaimButton(kRemoveObject);
    clearButton = ClaimButton(kClearObject);
    memberList = ClaimList(kMemberHeaders);
    deviceList = ClaimList(kDeviceHeaders);
    nameList = ClaimList(kNameHeaders);
    memberCaption = ClaimLine();
    deviceCaption = ClaimLine();
    nameCaption = ClaimLine();
    stops.insert(stops.end(), {memberList, addButton, removeButton, clearButton, deviceList, nameList});
    return stops;
}

void CScreenEinGru1::FillTexts()
{
    SetLine(memberCaption, Text(kCaptionObject, 0));
    SetLine(deviceCaption, Text(kCaptionObject, 1));
    SetLine(nameCaption, Text(kCaptionObject, 2));
    // The defaults match the columns: four in the member list, three in the device list, two in
    // the name list. Restoring afterwards lets saved widths win.
    SetWidths(memberList, {45, 40, 140, 90});
    SetWidths(deviceList, {45, 170, 90});
    SetWidths(nameList, {35, 110});
    RestoreViewState();
}

void CScreenEinGru1::ShowImage()
{
    // Without an image the records stay as they were built: no names, no members.
    static_cast<void>(LoadGroupEntries(Memory(), groups));
    // The devices are collected again each time the image is shown.
    devices = DevicesInUse(Memory());
    FillNames();
    ShowGroup();
}

void CScreenEinGru1::StoreEdits()
{
    static_cast<void>(StoreGroupEntries(Memory(), groups));
}

GroupMembers CScreenEinGru1::Members()
{
    return GroupMembers(CurrentEntry(), devices);
}

void CScreenEinGru1::FillNames()
{
    ClearRows(nameList);
    // Row r offers name r + 1; name 0 belongs to the devices.
    for (int n = 1; n < Memory().GetNameCount(ImageCopy::Current); ++n)
        AddRow(nameList, {Decimal(n), Memory().GetName(n, ImageCopy::Current)});
}

int CScreenEinGru1::NameRowOfCurrentGroup() const
{
    // The row of the name the group's label shows: its own name, or the default name in row 0.
    const uint8_t name = CurrentEntry().nameNumber();
    // Example: with ten names, name 5 gives row 4, since row r offers name r + 1. Names 0 and 1,
    // and numbers past the count, all give row 0.
    return name >= 2 && name < Memory().GetNameCount(ImageCopy::Current) ? name - 1 : 0;
}

void CScreenEinGru1::ShowGroup()
{
    ShowGroupRadios();
    // Row 0 names the group as its label does when it has no name of its own.
    if (RowCount(nameList) > 0)
        SetRowTexts(nameList, 0, {Decimal(1), DefaultGroupLabel(Memory(), currentGroup)});
    SelectRow(nameList, NameRowOfCurrentGroup());
    ShowMembers();
    SelectFirstRows();
}

void CScreenEinGru1::SelectFirstRows()
{
    // An added device replaces the selected member: the list starts on the first free slot, so
    // adding right away never drops a member the user did not choose.
    SelectRow(memberList, Members().FirstEmpty());
    SelectRow(deviceList, 0);
}

void CScreenEinGru1::ShowMembers()
{
    GroupMembers members = Members();
    members.MarkMembers();
    // The rows are rebuilt only when their count differs, so the member selection survives an
    // ordinary redraw.
    if (RowCount(memberList) != kMemberSlots) {
        ClearRows(memberList);
        for (int slot = 0; slot < kMemberSlots; ++slot)
            AddRow(memberList, {Decimal(slot + 1)});
    }
    // A slot with no member keeps only its slot number; its other cells are left empty.
    for (int slot = 0; slot < kMemberSlots; ++slot) {
        const DeviceSlot* member = members.MemberOf(slot);
        if (member != nullptr)
            SetRowTexts(memberList, slot,
                        {Decimal(slot + 1), Decimal(member->index + 1), DeviceName(Memory(), *member), AddressText(member->address)});
        else
            SetRowTexts(memberList, slot, {Decimal(slot + 1)});
    }
    // The device list is always rebuilt and holds only non-members, so its selection is lost;
    // callers select a row again.
    ClearRows(deviceList);
    for (const DeviceSlot& device : devices)
        if (!members.IsMember(device))
            AddRow(deviceList, {Decimal(device.index + 1), DeviceName(Memory(), device), AddressText(device.address)});
}

const DeviceSlot* CScreenEinGru1::SelectedDevice() const
{
    const int row = SelectedRow(deviceList);
    if (row < 0)
        return nullptr;
    // The device is found through the number column, which shows index + 1.
    const int number = std::atoi(CellText(deviceList, row, kDeviceNumberColumn).c_str());
    for (const DeviceSlot& device : devices)
        if (device.index + 1 == number)
            return &device;
    return nullptr;
}

void CScreenEinGru1::OnAdd()
{
    const DeviceSlot* device = SelectedDevice();
    if (device == nullptr)
        return;
    GroupMembers members = Members();
    // AddTarget chooses the slot from the selected member row; a negative result means the group
    // has no room.
    const int target = members.AddTarget(SelectedRow(memberList));
    if (target < 0) {
        BoxWithText(Text(kFullGroupObject, 0), kTextInfoCaption, MessageIcon::Information, Topmost::Yes);
        return;
    }
    // The room check comes first, so a full group gets its message even when editing would be
    // refused.
    if (!BeginEdit())
        return;
    // The row is taken before the device list is rebuilt. The added device leaves the list, so the
    // same row then holds the next device; past the end it falls back to row 0. Example: of three
    // devices the one in row 2 is added, two rows remain, and row 0 is selected.
    const int deviceRow = SelectedRow(deviceList);
    members.Put(target, *device);
    ShowMembers();
    SelectRow(deviceList, deviceRow < RowCount(deviceList) ? deviceRow : 0);
    // Selecting the next free slot lets repeated adds fill the slots one after another.
    SelectRow(memberList, members.NextEmptyAfter(target));
    PostUpdateControls();
}

void CScreenEinGru1::OnRemove()
{
    const int slot = SelectedRow(memberList);
    GroupMembers members = Members();
    // Shows is false for an empty slot and for row -1, so nothing happens then.
    if (!members.Shows(slot) || !BeginEdit())
        return;
    members.Remove(slot);
    ShowMembers();
    // The selection moves on to the next member, ready for another removal.
    SelectRow(memberList, members.NextMemberAfter(slot));
    SelectRow(deviceList, 0);
    PostUpdateControls();
}

void CScreenEinGru1::OnClear()
{
    if (!BeginEdit())
        return;
    // ShowMembers then builds its view from the record again.
    Members().Clear();
    ShowMembers();
    SelectFirstRows();
    PostUpdateControls();
}

void CScreenEinGru1::ChooseName(int row)
{
    // The row the group already shows is no change, whichever "no own name" byte it holds.
    if (row < 0 || row == NameRowOfCurrentGroup())
        return;
    // Row r offers name r + 1.
    const uint8_t name = static_cast<uint8_t>(row + 1);
    if (!BeginEdit()) {
        // When editing is refused, the list goes back to the group's present name.
        SelectRow(nameList, NameRowOfCurrentGroup());
        return;
    }
    CurrentEntry().SetNameNumber(name);
    // The radios are redrawn because their labels carry the group's name.
    ShowGroupRadios();
}

void CScreenEinGru1::OnButton(QWidget* focus)
{
    // Back and Next leave the page; no other handling follows.
    if (LeaveByBackOrNext(focus))
        return;
    if (focus == addButton)
        OnAdd();
    else if (focus == removeButton)
        OnRemove();
    else if (focus == clearButton)
        OnClear();
}

void CScreenEinGru1::OnButtonC(QWidget* focus)
{
    const int group = GroupOfRadio(focus);
    if (group < 0)
        return;
    // The page holds all nine records: another group is only another view of its copy.
    currentGroup = group;
    ShowGroup();
    PostUpdateControls();
}

void CScreenEinGru1::OnListClick(const ControlNotice&, QTreeWidget* list)
{
    if (list == nameList)
        ChooseName(SelectedRow(nameList));
    PostUpdateControls();
}

void CScreenEinGru1::OnListItemChanged(const ControlNotice&, QTreeWidget* list)
{
    // The keyboard moves the selection without a click; the program's own selections are silent.
    if (list == nameList)
        ChooseName(SelectedRow(nameList));
    PostUpdateControls();
}

void CScreenEinGru1::UpdateControls()
{
    GroupMembers members = Members();
    bool anyMember = false;
    // The clear button needs at least one occupied slot.
    for (int slot = 0; slot < kMemberSlots; ++slot)
        anyMember = anyMember || members.Shows(slot);
    Enable(addButton, SelectedDevice() != nullptr);
    Enable(removeButton, members.Shows(SelectedRow(memberList)));
    Enable(clearButton, anyMember);
    // An empty device list is disabled.
    Enable(deviceList, RowCount(deviceList) > 0);
    for (QWidget* control : std::initializer_list<QWidget*>{addButton, removeButton, clearButton, memberList,
                                                            deviceList, nameList, memberCaption, deviceCaption,
                                                            nameCaption})
        Show(control, true);
    ShowCommonControls();
}

void CScreenEinGru1::Layout()
{
    PlaceGroupRadios();
    // The lists start 20 px below the top of the page, under their captions.
    const int memberTop = kPageTop + kCaptionHeight + 2;
    const int memberHeight = 212;
    memberCaption->setGeometry(kListsLeft, kPageTop, kMemberWidth, kCaptionHeight);
    memberList->setGeometry(kListsLeft, memberTop, kMemberWidth, memberHeight);
    int buttonTop = memberTop;
    for (CMyButton* button : {addButton, removeButton, clearButton}) {
        button->setGeometry(kButtonsLeft, buttonTop, kButtonSize, kButtonSize);
        // The buttons are stacked 58 px apart: 48 px of button and a 10 px gap.
        buttonTop += kButtonSize + 10;
    }
    const int deviceCaptionTop = memberTop + memberHeight + 10;
    const int deviceTop = deviceCaptionTop + kCaptionHeight + 2;
    // The device list spans the member list and the buttons: 545 + 48 - 205 = 388 px.
    const int deviceWidth = kButtonsLeft + kButtonSize - kListsLeft;
    deviceCaption->setGeometry(kListsLeft, deviceCaptionTop, deviceWidth, kCaptionHeight);
    deviceList->setGeometry(kListsLeft, deviceTop, deviceWidth, kPageBottom - deviceTop);
    nameCaption->setGeometry(kNamesLeft, kPageTop, kPageRight - kNamesLeft, kCaptionHeight);
    // The name list runs from the member list's top down to the bottom of the page.
    nameList->setGeometry(kNamesLeft, memberTop, kPageRight - kNamesLeft, kPageBottom - memberTop);
}

void CScreenEinGru1::SaveViewState()
{
    SaveColumnWidths({memberList, deviceList, nameList});
}

void CScreenEinGru1::RestoreViewState()
{
    RestoreColumnWidths({memberList, deviceList, nameList});
}

} // namespace quillon
