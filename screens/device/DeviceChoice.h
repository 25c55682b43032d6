#pragma once

#include "DeviceSlots.h"
#include "Telegrams.h"

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QTreeWidget;

// The device list of the device screens: the devices taught into the central (current image),
// narrowed by a type filter, with the row the window keeps selected while the user moves between
// the device screens.
namespace quillon {

class ScreenServices;

// A device of the list: its slot, radio code and channel as its device word stores them.
struct ChosenDevice {
    int slot = 0;
    RadioCode code{};
    int channel = 1;

    [[nodiscard]] uint8_t TypeCode() const { return code[0]; }
};

// The type filter's entries after its first: each type name once, in the order first met. The
// same equality decides what the filter lets through, so every entry lists its devices.
[[nodiscard]] std::vector<std::string> TypeFilterEntries(const std::vector<std::string>& typeNames);
// Whether a device of the type is listed under the filter entry (empty: all types).
[[nodiscard]] bool PassesTypeFilter(const std::string& typeName, const std::string& filter);

class DeviceChoice {
public:
    enum Column : int { kSlotColumn, kCodeColumn, kAddressColumn, kDescriptionColumn, kTypeColumn };
    static constexpr int kColumnCount = 5;

    explicit DeviceChoice(ScreenServices& host) : host(host) {}

    // The controls it fills; the filter may be null (all types).
    void Attach(QComboBox* filter, QTreeWidget* list);
    void SetDefaultWidths() const;
    // The filter with `allTypes` first and every type of the central's devices, then the list.
    void FillFilter(const std::string& allTypes);
    // The devices the filter lets through; the remembered row is selected (the first when that
    // row is no longer there).
    void FillList();
    // The user chose the selected row: the window keeps it for the other device screens.
    void RememberRow() const;

    [[nodiscard]] std::optional<ChosenDevice> Selected() const;

private:
    [[nodiscard]] std::vector<DeviceSlot> Slots() const;
    [[nodiscard]] int CurrentRow() const;
    [[nodiscard]] std::string TypeNameOf(const DeviceSlot& slot) const;
    [[nodiscard]] std::string FilterText() const;

    ScreenServices& host;
    QComboBox* filter = nullptr;
    QTreeWidget* list = nullptr;
};

} // namespace quillon
