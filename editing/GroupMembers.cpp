/*
 * Edits the member slots of one group entry against a list of the devices in use. A slot names its
 * member by device word index, and lookups search devices_, so a slot that points at a device
 * missing from the list yields no member. Put, Remove and Clear change only the slot bytes. The
 * has-members flag changes only when MarkMembers sets it from what Shows reports for the slots.
 */
#include "GroupMembers.h"

#include <algorithm>

namespace quillon {

const DeviceSlot* GroupMembers::MemberOf(int slot) const
{
    const int index = entry_.MemberIndex(slot);
    if (index < 0)
        return nullptr;
    // This is a linear search by word index. The pointer returned points into devices_ and is
    // valid only while that list is unchanged.
    const auto found =
        std::find_if(devices_.begin(), devices_.end(), [index](const DeviceSlot& d) { return d.index == index; });
    return found != devices_.end() ? &*found : nullptr;
}

bool GroupMembers::IsMember(const DeviceSlot& device) const
{
    // Only slot values are compared, whether or not the device appears in devices_.
    for (int slot = 0; slot < kMemberSlots; ++slot)
        if (entry_.MemberIndex(slot) == device.index)
            return true;
    return false;
}

void GroupMembers::MarkMembers()
{
    bool any = false;
    for (int slot = 0; slot < kMemberSlots; ++slot)
        any = any || Shows(slot);
    entry_.SetFlag(kGroupHasMembers, any);
}

// A valid selected slot is returned even when occupied, so an add there replaces its member.
// Without a selection the first slot that Shows reports as empty is used, or -1 when there is
// none.
int GroupMembers::AddTarget(int selectedSlot) const
{
    if (selectedSlot >= 0 && selectedSlot < kMemberSlots)
        return selectedSlot;
    for (int slot = 0; slot < kMemberSlots; ++slot)
        if (!Shows(slot))
            return slot;
    return -1;
}

void GroupMembers::Put(int slot, const DeviceSlot& device)
{
    // Device word 4 is stored as 13.
    entry_.SetSlot(slot, GroupEntry::SlotValueOf(device.index));
}

void GroupMembers::Remove(int slot)
{
    entry_.SetSlot(slot, kEmptySlot);
}

void GroupMembers::Clear()
{
    for (int slot = 0; slot < kMemberSlots; ++slot)
        entry_.SetSlot(slot, kEmptySlot);
}

int GroupMembers::NextEmptyAfter(int slot) const
{
    return NextAfter(slot, SlotHolds::Nothing);
}

int GroupMembers::NextMemberAfter(int slot) const
{
    return NextAfter(slot, SlotHolds::Member);
}

int GroupMembers::NextAfter(int slot, SlotHolds wanted) const
{
    for (int step = 1; step <= kMemberSlots; ++step) {
        // The second modulo keeps the result in 0..8 for a negative start, so slot -1 with step 1
        // gives 0. Steps 1..9 visit every slot once and the start slot last: from 8 the order is
        // 0, 1, ..., 8.
        const int candidate = ((slot + step) % kMemberSlots + kMemberSlots) % kMemberSlots;
        // SlotHolds::Nothing looks for slots that Shows reports as false, and SlotHolds::Member
        // for slots it reports as true.
        if (Shows(candidate) == (wanted == SlotHolds::Member))
            return candidate;
    }
    return -1;
}

} // namespace quillon
