#pragma once

#include "DeviceSlots.h"
#include "GroupEntry.h"

#include <vector>

// The members of one group as the member screen edits them. A slot shows a member when it names
// a device the central has in use; every other slot is empty to the user, whatever byte it holds
// (a device taken out of the central leaves its number behind in the groups).
namespace quillon {

class GroupMembers {
public:
    // Both must outlive this view; edits go straight into the entry.
    GroupMembers(GroupEntry& entry, const std::vector<DeviceSlot>& devices) : entry_(entry), devices_(devices) {}

    // The device the slot shows; null for an empty slot.
    [[nodiscard]] const DeviceSlot* MemberOf(int slot) const;
    [[nodiscard]] bool Shows(int slot) const { return MemberOf(slot) != nullptr; }
    [[nodiscard]] bool IsMember(const DeviceSlot& device) const;
    // Bit 7 of the flag byte says whether any slot shows a member.
    void MarkMembers();

    // Where an added device goes: the selected slot (it replaces that member), else the first
    // empty slot; -1 when nothing is selected and all nine slots show members.
    [[nodiscard]] int AddTarget(int selectedSlot) const;
    void Put(int slot, const DeviceSlot& device);
    void Remove(int slot);
    void Clear();

    // The first slot after `slot` that is empty (shows a member), searching onward and then from
    // the start; -1 when there is none.
    [[nodiscard]] int NextEmptyAfter(int slot) const;
    [[nodiscard]] int NextMemberAfter(int slot) const;
    // The first empty slot from slot 0 on, -1 in a full group.
    [[nodiscard]] int FirstEmpty() const { return NextEmptyAfter(kMemberSlots - 1); }

private:
    enum class SlotHolds { Nothing, Member };
    [[nodiscard]] int NextAfter(int slot, SlotHolds wanted) const;

    GroupEntry& entry_;
    const std::vector<DeviceSlot>& devices_;
};

} // namespace quillon
