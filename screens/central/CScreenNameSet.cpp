/*
 * Runs the screen that gives groups and devices their name texts. ShowImage loads the group
 * records from the memory image, then fills the tree (groups with their in-use members, then a
 * root holding every in-use device word) and the name list. Choosing a tree item marks that item's
 * current name in the list. It does this inside an OwnChange, so the list's change notice does not
 * assign. A change of list row made by the user calls Assign, which writes the new name number
 * into the group record or device word at once and relabels the tree. StoreEdits writes the group
 * records back.
 */
#include "CScreenNameSet.h"

#include "CMyStatic.h"
#include "CSpeicherManager.h"
#include "CentralNames.h"
#include "DeviceSlots.h"
#include "ControlPools.h"
#include "DisplayText.h"
#include "ScreenHost.h"
#include "ScreenMessages.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <initializer_list>

namespace quillon {

namespace {

// Object numbers in the screen's description, used with Text and ClaimList; object 0 also labels
// the all-devices root and any id that is neither a group nor a readable device.
constexpr int kAllDevicesObject = 0;
constexpr int kListObject = 1;
constexpr int kTreeCaptionObject = 2;
constexpr int kListCaptionObject = 3;
// The name list shows the name number in column 0 and the text in column 1, and each tree item
// keeps its id under the user role of column 0.
constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kIdRole = Qt::UserRole;
// Name number 1 stands in the list for "no own name"; devices keep that as 0.
constexpr int kDefaultNameNumber = 1;
// Real name texts start at number 2, so row 1 stays the only row that stands for a default name.
constexpr int kFirstFreeName = 2;
constexpr char kNoItemYet[] = "XX";

} // namespace

CScreenNameSet::CScreenNameSet(ScreenHost* host) : ImageEditScreen(host, 4) {}

int CScreenNameSet::ItemId(const QTreeWidgetItem* item)
{
    // A missing item counts as the all-devices root, so Assign does nothing when no tree item is
    // current.
    return item != nullptr ? item->data(0, kIdRole).toInt() : kAllDevicesItem;
}

std::vector<QWidget*> CScreenNameSet::ClaimScreenControls()
{
    // The tree comes from the dialog's tree pool and is registered by NoteClaim; the two captions
    // are claimed but left out of the returned controls.
    tree = dialog->Pools().tree.Claim();
    NoteClaim(tree);
    nameList = ClaimList(kListObject);
    treeCaption = ClaimLine();
    listCaption = ClaimLine();
    return {tree, nameList};
}

bool CScreenNameSet::ReadWord(int index, uint32_t& word) const
{
    // The index is checked against the word count before reading, and a negative result from
    // GetDeviceWord counts as a failed read.
    return index >= 0 && index < Memory().GetDeviceWordCount() && Memory().GetDeviceWord(index, &word) >= 0;
}

void CScreenNameSet::ShowImage()
{
    SetLine(treeCaption, Text(kTreeCaptionObject, 0));
    SetLine(listCaption, Text(kListCaptionObject, 0));
    // Without an image the records stay as they were built: no names, no members.
    static_cast<void>(LoadGroupEntries(Memory(), groups));
    // The groups must be loaded before FillTree, because the tree takes each group's member
    // indexes from them.
    FillTree();
    FillNames();
}

void CScreenNameSet::StoreEdits()
{
    static_cast<void>(StoreGroupEntries(Memory(), groups));
}

std::string CScreenNameSet::Label(int id) const
{
    // Ids below kGroups are groups and are named from their stored name number.
    if (id >= 0 && id < kGroups)
        return GroupLabel(Memory(), groups[static_cast<std::size_t>(id)].nameNumber(), id);
    uint32_t word = 0;
    const int index = id - kFirstDeviceItem;
    // A device id is 9 plus its word index; for example id 12 reads word 3 and is labelled as
    // device 3.
    if (id >= kFirstDeviceItem && ReadWord(index, word))
        return DeviceLabel(Memory(), word, index);
    return Text(kAllDevicesObject, 0);
}

void CScreenNameSet::FillTree()
{
    tree->clear();
    const auto add = [this](QTreeWidgetItem* parent, int id) {
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setData(0, kIdRole, id);
        item->setText(0, FromCp1252(Label(id)));
        return item;
    };
    const auto inUse = [this](int index) {
        uint32_t word = 0;
        return ReadWord(index, word) && quillon::DeviceWord(word).InUse();
    };
    // A device can appear twice: once under its group and once under the all-devices root. Member
    // slots holding a negative index or a device not in use are skipped.
    for (int g = 0; g < kGroups; ++g) {
        QTreeWidgetItem* group = add(nullptr, g);
        for (int slot = 0; slot < kMemberSlots; ++slot) {
            const int member = groups[static_cast<std::size_t>(g)].MemberIndex(slot);
            if (member >= 0 && inUse(member))
                add(group, kFirstDeviceItem + member);
        }
    }
    QTreeWidgetItem* all = add(nullptr, kAllDevicesItem);
    for (int index = 0; index < Memory().GetDeviceWordCount(); ++index)
        if (inUse(index))
            add(all, kFirstDeviceItem + index);
    tree->expandAll();
}

void CScreenNameSet::FillNames()
{
    nameList->clear();
    auto* first = new QTreeWidgetItem(nameList);
    first->setText(kNumberColumn, QString::number(kDefaultNameNumber));
    first->setText(kNameColumn, FromCp1252(Memory().GetName(kDefaultNameNumber, ImageCopy::Current) + kNoItemYet));
    // Empty name texts get no row, so row positions and name numbers can differ; this is why
    // ShowNameOf looks rows up by the number column.
    for (int name = kFirstFreeName; name < Memory().GetNameCount2(ImageCopy::Current); ++name) {
        const std::string text = Memory().GetName(name, ImageCopy::Current);
        if (text.empty())
            continue;
        auto* row = new QTreeWidgetItem(nameList);
        row->setText(kNumberColumn, QString::number(name));
        row->setText(kNameColumn, FromCp1252(text));
    }
}

void CScreenNameSet::RelabelTree()
{
    // Only the texts change, so the items, their ids and the current selection stay as they were.
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
        (*it)->setText(0, FromCp1252(Label(ItemId(*it))));
}

void CScreenNameSet::ShowNameOf(const QTreeWidgetItem* item)
{
    const int id = ItemId(item);
    int number = -1;
    std::string defaultName;
    uint32_t word = 0;
    if (id >= 0 && id < kGroups) {
        number = groups[static_cast<std::size_t>(id)].nameNumber();
        defaultName = DefaultGroupLabel(Memory(), id, " ");
    } else if (id >= kFirstDeviceItem && ReadWord(id - kFirstDeviceItem, word)) {
        number = quillon::DeviceWord(word).NameNumber();
        // A device stores 0 for "no own name", which the list shows as row 1.
        if (number == 0)
            number = kDefaultNameNumber;
        defaultName = DefaultDeviceLabel(Memory(), id - kFirstDeviceItem);
    }
    if (number < 0)
        return;
    // Marking the item's name is no choice of the user's: it assigns nothing.
    const OwnChange marking(*this);
    QTreeWidgetItem* row = nullptr;
    // The first row whose number column equals the item's name number is marked.
    for (int i = 0; i < nameList->topLevelItemCount() && row == nullptr; ++i)
        if (nameList->topLevelItem(i)->text(kNumberColumn).toInt() == number)
            row = nameList->topLevelItem(i);
    // If no row carries that number, the row at that position is taken, which can be null; the
    // scroll is then skipped.
    if (row == nullptr)
        row = nameList->topLevelItem(number);
    // Row 1 is relabelled with this item's default name, so it shows what the item would be called
    // without a name of its own.
    if (QTreeWidgetItem* first = nameList->topLevelItem(0))
        first->setText(kNameColumn, FromCp1252(defaultName));
    nameList->setCurrentItem(row);
    if (row != nullptr)
        nameList->scrollToItem(row);
}

void CScreenNameSet::OnTreeChoice()
{
    ShowNameOf(tree->currentItem());
    dialog->Post(MSG_UPDATE_CONTROLS, 0, 0);
}

void CScreenNameSet::OnTreeClick(const ControlNotice&, QTreeWidget* control)
{
    // The tree's change notices fire during the screen's own selection changes as well;
    // InOwnChange keeps those from counting as a choice.
    if (control == tree && !InOwnChange())
        OnTreeChoice();
}

void CScreenNameSet::OnTreeDoubleClick(const ControlNotice&, QTreeWidget* control)
{
    if (control == tree && !InOwnChange())
        OnTreeChoice();
}

void CScreenNameSet::OnTreeSelChanged(const ControlNotice&, QTreeWidget* control)
{
    if (control == tree && !InOwnChange())
        OnTreeChoice();
}

void CScreenNameSet::OnListClick(const ControlNotice&, QTreeWidget* list)
{
    if (list == nameList)
        UpdateControls();
}

void CScreenNameSet::OnListItemChanged(const ControlNotice&, QTreeWidget* list)
{
    // This guard is what keeps ShowNameOf's marking from writing a name.
    if (list == nameList && !InOwnChange())
        Assign();
}

void CScreenNameSet::Assign()
{
    const QTreeWidgetItem* chosen = tree->currentItem();
    const QTreeWidgetItem* row = nameList->currentItem();
    const int id = ItemId(chosen);
    // Nothing is assigned without a current row and tree item, or when the root of all devices is
    // chosen.
    if (row == nullptr || chosen == nullptr || id == kAllDevicesItem)
        return;
    // When editing cannot begin, the list is set back to the item's stored name.
    if (!BeginEdit()) {
        ShowNameOf(chosen);
        return;
    }
    const int number = row->text(kNumberColumn).toInt();
    if (id < kGroups) {
        GroupEntry& group = groups[static_cast<std::size_t>(id)];
        group.SetNameNumber(static_cast<uint8_t>(number));
        static_cast<void>(Memory().SetGroupRecord(id, group.ToRecord()));
    } else {
        const int index = id - kFirstDeviceItem;
        uint32_t word = 0;
        if (!ReadWord(index, word))
            return;
        // Row 1 is stored as 0 on the device word; every other number is stored as it is, for
        // example row 5 as 5.
        const uint8_t stored = number == kDefaultNameNumber ? 0 : static_cast<uint8_t>(number);
        quillon::DeviceWord named(word);
        named.SetNameNumber(stored);
        static_cast<void>(Memory().SetDeviceWord(index, named.value()));
    }
    // Every label is derived from the stored name numbers, so all tree texts are rebuilt after the
    // write.
    RelabelTree();
    UpdateControls();
}

void CScreenNameSet::UpdateControls()
{
    // All six controls stay shown and enabled; only Back, Next and the tabs follow the busy state.
    const bool idle = !Busy();
    for (QWidget* control : std::initializer_list<QWidget*>{tree, nameList, treeCaption, listCaption,
                                                            dialog->BackButton(), dialog->NextButton()}) {
        Show(control, true);
        Enable(control, true);
    }
    Enable(dialog->BackButton(), idle);
    Enable(dialog->NextButton(), idle);
    EnableTabs(idle);
}

void CScreenNameSet::Layout()
{
    treeCaption->setGeometry(100, 126, 280, 20);
    listCaption->setGeometry(400, 126, 280, 20);
    tree->setGeometry(100, 150, 280, 340);
    nameList->setGeometry(400, 150, 280, 340);
    nameList->setColumnWidth(kNumberColumn, 50);
    nameList->setColumnWidth(kNameColumn, 200);
}

void CScreenNameSet::OnButton(QWidget* focus)
{
    if (focus == dialog->BackButton())
        LeaveTo(BackScreen());
    else if (focus == dialog->NextButton())
        LeaveTo(NextScreen());
}

void CScreenNameSet::SaveViewState()
{
    // Only the name list's column widths are saved and restored.
    SaveColumnWidths({nameList});
}

void CScreenNameSet::RestoreViewState()
{
    RestoreColumnWidths({nameList});
}

} // namespace quillon
