/*
 * Lists the devices in use in the host's memory in a tree and offers a combo box that narrows the
 * list by type name. Each row keeps its slot index as user data in the slot column, so Selected
 * reloads the slot from memory by that index instead of reading the shown text. The chosen row
 * number lives in the host, so it survives moving between screens. Attach must come before the
 * fill calls, because they use the attached controls.
 */
#include "DeviceChoice.h"

#include "CSpeicherManager.h"
#include "DisplayText.h"
#include "ListRows.h"
#include "ScreenServices.h"
#include "Status.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace quillon {

// Empty names are skipped, and a name already listed is dropped by the same test the list uses.
// For example, {"A", "", "B", "A"} gives {"A", "B"}.
std::vector<std::string> TypeFilterEntries(const std::vector<std::string>& typeNames)
{
    std::vector<std::string> entries;
    for (const std::string& name : typeNames)
        if (!name.empty() && std::none_of(entries.begin(), entries.end(),
                                          [&](const std::string& entry) { return PassesTypeFilter(name, entry); }))
            entries.push_back(name);
    return entries;
}

// An empty filter lets every type through.
bool PassesTypeFilter(const std::string& typeName, const std::string& filter)
{
    return filter.empty() || typeName == filter;
}

void DeviceChoice::Attach(QComboBox* filterCombo, QTreeWidget* deviceList)
{
    filter = filterCombo;
    list = deviceList;
}

void DeviceChoice::SetDefaultWidths() const
{
    // One width per column, in the order of Column.
    constexpr std::array<int, kColumnCount> kWidths{28, 74, 58, 66, 130};
    for (int c = 0; c < kColumnCount; ++c)
        list->setColumnWidth(c, kWidths[static_cast<std::size_t>(c)]);
}

std::vector<DeviceSlot> DeviceChoice::Slots() const
{
    // Without memory there are no devices, so the filter holds only its all-types entry and the
    // list stays empty.
    return host.Memory() != nullptr ? DevicesInUse(*host.Memory()) : std::vector<DeviceSlot>{};
}

std::string DeviceChoice::TypeNameOf(const DeviceSlot& slot) const
{
    return host.DescribeDevice(slot.Code(), NameSource::AnySource).typeName;
}

// The blocker keeps the rebuild from firing selection changes. The all-types entry carries an
// empty QString; every other entry carries its type name. The list is refilled even when there is
// no filter.
void DeviceChoice::FillFilter(const std::string& allTypes)
{
    if (filter != nullptr) {
        std::vector<std::string> names;
        for (const DeviceSlot& slot : Slots())
            names.push_back(TypeNameOf(slot));
        const QSignalBlocker quiet(filter);
        filter->clear();
        filter->addItem(FromCp1252(allTypes), QString());
        for (const std::string& name : TypeFilterEntries(names))
            filter->addItem(FromCp1252(name), FromCp1252(name));
        filter->setCurrentIndex(0);
    }
    FillList();
}

std::string DeviceChoice::FilterText() const
{
    // Index 0 always means all types, whatever data it carries.
    return filter != nullptr && filter->currentIndex() > 0 ? ToCp1252(filter->currentData().toString()) : std::string();
}

// The remembered value is a row position in the filtered list, not a slot. A position beyond the
// new row count falls back to row 0.
void DeviceChoice::FillList()
{
    ClearRows(list);
    const std::string shown = FilterText();
    for (const DeviceSlot& slot : Slots()) {
        const DeviceDescription description = host.DescribeDevice(slot.Code(), NameSource::AnySource);
        if (!PassesTypeFilter(description.typeName, shown))
            continue;
        AddRow(list, {std::to_string(slot.index), FormatHex32(slot.Code()), AddressText(slot.address),
                      description.description, description.typeName});
        // The row just added is the last one; its slot index is stored for Selected.
        list->topLevelItem(RowCount(list) - 1)->setData(kSlotColumn, Qt::UserRole, slot.index);
    }
    const int remembered = host.SelectedDeviceRow();
    SelectRow(list, remembered >= 0 && remembered < RowCount(list) ? remembered : 0);
}

int DeviceChoice::CurrentRow() const
{
    // The list's current row: a click makes a row current before it is selected.
    QTreeWidgetItem* item = list != nullptr ? list->currentItem() : nullptr;
    return item != nullptr ? list->indexOfTopLevelItem(item) : -1;
}

void DeviceChoice::RememberRow() const
{
    // Nothing is remembered while no row is current (-1).
    const int row = CurrentRow();
    if (row >= 0)
        host.SetSelectedDeviceRow(row);
}

// Returns none when no row is current, memory is missing, or the stored slot index no longer
// loads.
std::optional<ChosenDevice> DeviceChoice::Selected() const
{
    const int row = CurrentRow();
    if (row < 0)
        return std::nullopt;
    DeviceSlot slot;
    if (host.Memory() == nullptr || Failed(LoadDeviceSlot(*host.Memory(), list->topLevelItem(row)->data(kSlotColumn, Qt::UserRole).toInt(), slot)))
        return std::nullopt;
    // The channel as the device word stores it: channel 8 stays 8.
    return ChosenDevice{slot.index, slot.address, slot.word.Channel()};
}

} // namespace quillon
