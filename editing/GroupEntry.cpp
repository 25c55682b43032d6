/*
 * Holds a group record as 11 bytes and converts it to and from the image's GroupRecord. The 8-byte
 * field fills bytes 0..7, the 16-bit word fills bytes 8 and 9 low byte first, and the record's
 * flag byte becomes byte 10. Accessors read the name, the flags and the member slots by their
 * place in those bytes. Load and Store move all nine groups between the image and an array. The
 * label helpers pick a group's own name, or the default name with its number.
 */
#include "GroupEntry.h"

#include "CSpeicher.h"
#include "CSpeicherManager.h"
#include "Status.h"

#include <algorithm>
#include <cstdio>

namespace quillon {
namespace {

constexpr int kFirstSlotByte = 2;
constexpr std::size_t kFieldSize = 8;
constexpr int kDefaultName = 1;
constexpr int kFirstOwnName = 2;

} // namespace

GroupEntry::GroupEntry()
{
    // Bytes 0 and 1 stay 0, so the entry has name 0 and no flags; bytes 2..10 become empty slots.
    std::fill(bytes_.begin() + kFirstSlotByte, bytes_.end(), kEmptySlot);
}

GroupEntry GroupEntry::FromRecord(const GroupRecord& record)
{
    GroupEntry entry;
    // All 11 bytes are overwritten, so the defaults from the constructor do not survive.
    std::copy(record.field.begin(), record.field.end(), entry.bytes_.begin());
    entry.bytes_[kFieldSize] = static_cast<uint8_t>(record.word & 0xFF);
    entry.bytes_[kFieldSize + 1] = static_cast<uint8_t>(record.word >> 8);
    entry.bytes_[kFieldSize + 2] = record.flags;
    return entry;
}

GroupRecord GroupEntry::ToRecord() const
{
    GroupRecord record;
    std::copy_n(bytes_.begin(), kFieldSize, record.field.begin());
    // Bytes 8 and 9 holding 0x0A and 0x0B give the word 0x0B0A.
    record.word = static_cast<uint16_t>(bytes_[kFieldSize] | (bytes_[kFieldSize + 1] << 8));
    record.flags = bytes_[kFieldSize + 2];
    return record;
}

void GroupEntry::SetFlag(uint8_t bit, bool on)
{
    // The cast is needed because the bit operations yield an int.
    bytes_[1] = static_cast<uint8_t>(on ? bytes_[1] | bit : bytes_[1] & ~bit);
}

uint8_t GroupEntry::Slot(int slot) const
{
    // Slots 0..8 live in bytes 2..10. Reading outside that range gives 0, and SetSlot ignores such
    // a slot.
    return slot >= 0 && slot < kMemberSlots ? bytes_[static_cast<std::size_t>(kFirstSlotByte + slot)] : 0;
}

void GroupEntry::SetSlot(int slot, uint8_t value)
{
    if (slot >= 0 && slot < kMemberSlots)
        bytes_[static_cast<std::size_t>(kFirstSlotByte + slot)] = value;
}

int GroupEntry::MemberIndex(int slot) const
{
    const uint8_t value = Slot(slot);
    // A value of 0x0C gives word index 3. Values below 9 give -1, including the 0 returned for an
    // out-of-range slot.
    if (slot < 0 || slot >= kMemberSlots || value == kEmptySlot || value < kFirstMemberValue)
        return -1;
    return value - kFirstMemberValue;
}

int LoadGroupEntries(const CSpeicherManager& manager, GroupEntries& entries)
{
    // Records are read into a local copy, so a failed read leaves `entries` untouched.
    GroupEntries loaded;
    for (int g = 0; g < kGroups; ++g) {
        GroupRecord record;
        if (Failed(manager.GetGroupRecord(g, &record)))
            return kFailed;
        loaded[static_cast<std::size_t>(g)] = GroupEntry::FromRecord(record);
    }
    entries = loaded;
    return kOk;
}

int StoreGroupEntries(CSpeicherManager& manager, const GroupEntries& entries)
{
    int result = kOk;
    // Writing goes on after a failure, so every group that can be written is written. The result
    // only says whether any write failed.
    for (int g = 0; g < kGroups; ++g)
        if (Failed(manager.SetGroupRecord(g, entries[static_cast<std::size_t>(g)].ToRecord())))
            result = kFailed;
    return result;
}

std::string GroupLabel(const CSpeicherManager& manager, uint8_t nameNumber, int group)
{
    // Names 0 and 1 are general names, so only numbers from 2 count as a group's own name.
    if (nameNumber >= kFirstOwnName && nameNumber < manager.GetNameCount(ImageCopy::Current))
        return manager.GetName(nameNumber, ImageCopy::Current);
    return DefaultGroupLabel(manager, group);
}

std::string DefaultGroupLabel(const CSpeicherManager& manager, int group, std::string_view separator)
{
    char number[16];
    // Group 3 gives "4". With the default empty separator the number follows the name text
    // directly.
    std::snprintf(number, sizeof number, "%d", group + 1);
    return manager.GetName(kDefaultName, ImageCopy::Current) + std::string(separator) + number;
}

} // namespace quillon
