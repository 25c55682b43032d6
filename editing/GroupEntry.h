#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A group record as the group screens use its 11 bytes: byte 0 the name number, byte 1 the flag
// byte, bytes 2..10 nine member slots. The image hands the same bytes out as an 8-byte field, a
// 16-bit field and a flag byte; this view only renames them.
namespace quillon {

class CSpeicherManager;
struct GroupRecord;

inline constexpr int kGroups = 9;
inline constexpr int kMemberSlots = 9;
inline constexpr std::size_t kGroupEntrySize = 2 + kMemberSlots;

// Bits of the flag byte; bits 0..1 and 2..3 are the modes of the two time sets (GroupWeek).
inline constexpr uint8_t kGroupHasMembers = 0x80;
inline constexpr uint8_t kGroupOptionA = 0x40;
inline constexpr uint8_t kGroupOptionB = 0x20;

// A member slot holds 9 + the device word index of its device; 0xFF is an empty slot.
inline constexpr uint8_t kEmptySlot = 0xFF;
inline constexpr int kFirstMemberValue = 9;

class GroupEntry {
public:
    // Name 0 and nine empty slots: what the screens show without an image.
    GroupEntry();
    [[nodiscard]] static GroupEntry FromRecord(const GroupRecord& record);
    [[nodiscard]] GroupRecord ToRecord() const;

    [[nodiscard]] uint8_t nameNumber() const { return bytes_[0]; }
    void SetNameNumber(uint8_t number) { bytes_[0] = number; }
    [[nodiscard]] uint8_t flags() const { return bytes_[1]; }
    [[nodiscard]] uint8_t& flags() { return bytes_[1]; }
    [[nodiscard]] bool HasFlag(uint8_t bit) const { return (bytes_[1] & bit) != 0; }
    void SetFlag(uint8_t bit, bool on);

    // 0 for a slot outside 0..8.
    [[nodiscard]] uint8_t Slot(int slot) const;
    void SetSlot(int slot, uint8_t value);
    // The device word index a slot names, -1 for an empty slot or a value below the first member.
    [[nodiscard]] int MemberIndex(int slot) const;
    [[nodiscard]] static uint8_t SlotValueOf(int wordIndex)
    {
        return static_cast<uint8_t>(kFirstMemberValue + wordIndex);
    }

    [[nodiscard]] const std::array<uint8_t, kGroupEntrySize>& bytes() const { return bytes_; }
    friend bool operator==(const GroupEntry&, const GroupEntry&) = default;

private:
    std::array<uint8_t, kGroupEntrySize> bytes_{};
};

using GroupEntries = std::array<GroupEntry, kGroups>;

// All nine records of the current image; failure, and the entries as they were, when one cannot
// be read (no image).
[[nodiscard]] int LoadGroupEntries(const CSpeicherManager& manager, GroupEntries& entries);
[[nodiscard]] int StoreGroupEntries(CSpeicherManager& manager, const GroupEntries& entries);

// The group's own name when its name number names one (2 and above, below the name count);
// otherwise the default name (name 1) followed by the group number ("GRUPPE 4" for group 3).
[[nodiscard]] std::string GroupLabel(const CSpeicherManager& manager, uint8_t nameNumber, int group);
// `separator` stands between the name and the number.
[[nodiscard]] std::string DefaultGroupLabel(const CSpeicherManager& manager, int group, std::string_view separator = "");

} // namespace quillon
